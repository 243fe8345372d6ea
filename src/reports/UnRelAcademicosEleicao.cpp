/*
 * A filter dialog for the report of students enrolled for an election, with three chained lists.
 * Choosing a faculty fills the regimes, choosing a regime fills the courses, and clearing a list
 * empties the lists below it. confirmar sends the three keys together with the user piece from
 * TRelatorioClass.
 */
#include "UnRelAcademicosEleicao.h"

#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QToolButton>

namespace {

// Returns the key of the list's current row, or 0 when nothing is selected (index -1). An empty or
// cleared list therefore still gives the queries and the request a number.
QVariant chave(const QComboBox *caixa) { return caixa->currentIndex() < 0 ? QVariant(0) : caixa->currentData(); }
} // namespace

TfrmRelAcademicosMatriculadosParaEleicao::TfrmRelAcademicosMatriculadosParaEleicao(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent)
{
    setObjectName(QStringLiteral("frmRelAcademicosMatriculadosParaEleicao"));
    setWindowTitle(QStringLiteral("Relatório de Acadêmicos Matriculados para Eleição"));
    cbFaculdade = adicionarLista(QStringLiteral("Faculdade:"), QStringLiteral("cbFaculdade"),
                                 QStringLiteral("btLimparFaculdade"), btLimparFaculdade);
    cbRegime = adicionarLista(QStringLiteral("Regime:"), QStringLiteral("cbRegime"), QStringLiteral("btLimparRegime"),
                              btLimparRegime);
    cbCurso = adicionarLista(QStringLiteral("Curso:"), QStringLiteral("cbCurso"), QStringLiteral("btLimparCurso"),
                             btLimparCurso);
    avisarEnquantoVazia(cbRegime, cbFaculdade, QStringLiteral("Escolha a faculdade"));
    avisarEnquantoVazia(cbCurso, cbRegime, QStringLiteral("Escolha o regime"));
    // activated fires only on a user's choice, not on the setCurrentIndex calls of the clear
    // buttons, so clearing never refills the lists below. TMensagens::proteger wraps each refill.
    connect(cbFaculdade, &QComboBox::activated, this,
            [this] { TMensagens::proteger([this] { faculdadeEscolhida(); }); });
    connect(cbRegime, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { regimeEscolhido(); }); });
    connect(btLimparFaculdade, &QToolButton::clicked, this, &TfrmRelAcademicosMatriculadosParaEleicao::limparFaculdade);
    connect(btLimparRegime, &QToolButton::clicked, this, &TfrmRelAcademicosMatriculadosParaEleicao::limparRegime);
    connect(btLimparCurso, &QToolButton::clicked, this, [this] { cbCurso->setCurrentIndex(-1); });
}

void TfrmRelAcademicosMatriculadosParaEleicao::carregar()
{
    // Faculties load with regime and excluida both bound to 0; the faculty list then takes the
    // focus.
    preencherCaixa(cbFaculdade, sessao.Conexao, TListasReferencia::SqlFaculdadesEstatistica,
                   {{QStringLiteral("regime"), 0}, {QStringLiteral("excluida"), 0}});
    cbFaculdade->setFocus();
}

void TfrmRelAcademicosMatriculadosParaEleicao::faculdadeEscolhida()
{
    preencherCaixa(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimesDaFaculdade,
                   {{QStringLiteral("faculdade"), chave(cbFaculdade)}});
    // The courses depend on the regime, so they stay empty until a regime is chosen again.
    cbCurso->clear();
}

void TfrmRelAcademicosMatriculadosParaEleicao::regimeEscolhido()
{
    preencherCaixa(cbCurso, sessao.Conexao, TListasReferencia::SqlCursosDasUnidades,
                   {{QStringLiteral("faculdade"), chave(cbFaculdade)}, {QStringLiteral("regime"), chave(cbRegime)}});
}

void TfrmRelAcademicosMatriculadosParaEleicao::limparFaculdade()
{
    cbFaculdade->setCurrentIndex(-1);
    // The lower lists are emptied, not just deselected, so they offer no rows of a faculty that is
    // no longer chosen.
    cbRegime->clear();
    cbCurso->clear();
}

void TfrmRelAcademicosMatriculadosParaEleicao::limparRegime()
{
    cbRegime->setCurrentIndex(-1);
    cbCurso->clear();
}

void TfrmRelAcademicosMatriculadosParaEleicao::confirmar()
{
    using R = TRelatorioClass;
    // The user piece comes first, then regime, faculty and course as rId, fId and cId. Any list
    // left without a choice goes as 0 through chave.
    pedirRelatorio(QStringLiteral("AcademicosEleicao"),
                   QStringLiteral("Relatório de Acadêmicos Matriculados para Eleição"),
                   R(sessao).usuario() + R::parametro(QStringLiteral("rId"), chave(cbRegime))
                       + R::parametro(QStringLiteral("fId"), chave(cbFaculdade))
                       + R::parametro(QStringLiteral("cId"), chave(cbCurso)));
}
