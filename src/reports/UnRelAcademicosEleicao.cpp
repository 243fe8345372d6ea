#include "UnRelAcademicosEleicao.h"

#include "UnListasRelatorios.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QToolButton>

namespace {
const QString SqlRegimes = QStringLiteral(
    "SELECT DISTINCT r.id, r.descricao FROM secretaria.regimes r JOIN secretaria.cursos c ON c.regime_id = r.id "
    "WHERE c.faculdade_id = :faculdade ORDER BY r.descricao, r.id");
const QString SqlCursos = QStringLiteral(
    "SELECT c.id, c.codigo || ' - ' || rc.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "WHERE c.faculdade_id = :faculdade AND c.regime_id = :regime "
    "AND EXISTS (SELECT 1 FROM secretaria.unidades_kwen u WHERE u.curso_id = c.id AND u.tipo = 'C') "
    "ORDER BY rc.nome, c.id");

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
    connect(cbFaculdade, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { faculdadeEscolhida(); }); });
    connect(cbRegime, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { regimeEscolhido(); }); });
    connect(btLimparFaculdade, &QToolButton::clicked, this, &TfrmRelAcademicosMatriculadosParaEleicao::limparFaculdade);
    connect(btLimparRegime, &QToolButton::clicked, this, &TfrmRelAcademicosMatriculadosParaEleicao::limparRegime);
    connect(btLimparCurso, &QToolButton::clicked, this, [this] { cbCurso->setCurrentIndex(-1); });
}

void TfrmRelAcademicosMatriculadosParaEleicao::carregar()
{
    preencherCaixa(cbFaculdade, sessao.Conexao, TListasRelatorios::SqlFaculdadesEstatistica,
                   {{QStringLiteral("regime"), 0}, {QStringLiteral("excluida"), 0}});
    cbFaculdade->setFocus();
}

void TfrmRelAcademicosMatriculadosParaEleicao::faculdadeEscolhida()
{
    preencherCaixa(cbRegime, sessao.Conexao, SqlRegimes, {{QStringLiteral("faculdade"), chave(cbFaculdade)}});
    cbCurso->clear();
}

void TfrmRelAcademicosMatriculadosParaEleicao::regimeEscolhido()
{
    preencherCaixa(cbCurso, sessao.Conexao, SqlCursos,
                   {{QStringLiteral("faculdade"), chave(cbFaculdade)}, {QStringLiteral("regime"), chave(cbRegime)}});
}

void TfrmRelAcademicosMatriculadosParaEleicao::limparFaculdade()
{
    cbFaculdade->setCurrentIndex(-1);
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
    R relatorio(sessao);
    relatorio.ShowRelatorio(QStringLiteral("AcademicosEleicao"),
                            QStringLiteral("Relatório de Acadêmicos Matriculados para Eleição"),
                            relatorio.usuario() + R::parametro(QStringLiteral("rId"), chave(cbRegime))
                                + R::parametro(QStringLiteral("fId"), chave(cbFaculdade))
                                + R::parametro(QStringLiteral("cId"), chave(cbCurso)));
}
