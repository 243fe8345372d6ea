/*
 * Provides a faculty-and-course filter dialog whose course query, extra query parameters and
 * excluded faculty are fixed by each subclass at construction. Loading fills faculties and then
 * courses, and activating or clearing the faculty reloads courses for it. Subclasses differ only
 * in the report they request and the fields they place before faculdadeECurso's faculty and
 * course.
 */
#include "UnRelFaculdadeCurso.h"

#include "core/UnIdsFixos.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QToolButton>

namespace {
using R = TRelatorioClass;
} // namespace

TfrmRelBaseFaculdadeCurso::TfrmRelBaseFaculdadeCurso(TSessao &sessao, QWidget *parent, const QString &sqlCursos,
                                                     const Parametros &extras, int faculdadeExcluida)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent),
      FSqlCursos(sqlCursos), FExtras(extras), FFaculdadeExcluida(faculdadeExcluida)
{
    cbFaculdade = adicionarLista(QStringLiteral("Faculdade:"), QStringLiteral("cbFaculdade"),
                                 QStringLiteral("btLimparFaculdade"), btLimparFaculdade);
    cbCurso = adicionarLista(QStringLiteral("Curso:"), QStringLiteral("cbCurso"), QStringLiteral("btLimparCurso"),
                             btLimparCurso);
    connect(cbFaculdade, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { carregarCursos(); }); });
    // Clearing the index in code does not emit activated, so the course reload is called here
    // explicitly.
    connect(btLimparFaculdade, &QToolButton::clicked, this, [this] {
        TMensagens::proteger([this] {
            cbFaculdade->setCurrentIndex(-1);
            carregarCursos();
        });
    });
    connect(btLimparCurso, &QToolButton::clicked, this, [this] { cbCurso->setCurrentIndex(-1); });
}

void TfrmRelBaseFaculdadeCurso::carregar()
{
    // The regime is fixed at 0 here, while the excluded faculty comes from the subclass.
    preencherCaixa(cbFaculdade, sessao.Conexao, TListasReferencia::SqlFaculdadesEstatistica,
                   {{QStringLiteral("regime"), 0}, {QStringLiteral("excluida"), FFaculdadeExcluida}});
    // Runs after the faculty fill so the course query sees the fresh faculty selection.
    carregarCursos();
}

void TfrmRelBaseFaculdadeCurso::carregarCursos()
{
    // Copies FExtras so each reload adds the current faculty without changing the stored extras;
    // with no faculty chosen, 0 is sent, which the header reads as every faculty.
    Parametros p = FExtras;
    p.insert(QStringLiteral("faculdade"), cbFaculdade->currentIndex() < 0 ? QVariant(0) : cbFaculdade->currentData());
    preencherCaixa(cbCurso, sessao.Conexao, FSqlCursos, p);
}

QString TfrmRelBaseFaculdadeCurso::faculdadeECurso() const
{
    QString p;
    // Faculty and course are checked independently: when both are chosen, both are appended,
    // faculty first.
    if (cbFaculdade->currentIndex() >= 0)
        p += R::parametro(QStringLiteral("faculdade"), cbFaculdade->currentData());
    if (cbCurso->currentIndex() >= 0)
        p += R::parametro(QStringLiteral("curso"), cbCurso->currentData());
    return p;
}

// Leaves FaculdadeForaDasListas out of the faculty list through the constructor argument and out
// of the course list through the extras' excluida.
TfrmRelAcademicosCursoSexo::TfrmRelAcademicosCursoSexo(TSessao &sessao, QWidget *parent)
    : TfrmRelBaseFaculdadeCurso(
        sessao, parent, TListasReferencia::SqlCursosEstatistica,
        {{QStringLiteral("regime"), 0}, {QStringLiteral("excluida"), TIdsFixos::FaculdadeForaDasListas}},
        TIdsFixos::FaculdadeForaDasListas)
{
    setObjectName(QStringLiteral("frmRelAcademicosCursoSexo"));
    setWindowTitle(QStringLiteral("Filtros do relatório..."));
}

void TfrmRelAcademicosCursoSexo::confirmar()
{
    // Sends report number 6, then the user part, then the optional faculty and course.
    pedirRelatorio(QStringLiteral("Estatisticas"), QStringLiteral("Total de Acadêmicos Ativos por Curso e Sexo"),
                   R::parametro(QStringLiteral("numero"), 6) + TRelatorioClass(sessao).usuario() + faculdadeECurso());
}

TfrmRelAcademicosEspeciais::TfrmRelAcademicosEspeciais(TSessao &sessao, QWidget *parent)
    : TfrmRelBaseFaculdadeCurso(
        sessao, parent, TListasReferencia::SqlCursosEstatistica,
        {{QStringLiteral("regime"), 0}, {QStringLiteral("excluida"), TIdsFixos::FaculdadeForaDasListas}},
        TIdsFixos::FaculdadeForaDasListas)
{
    setObjectName(QStringLiteral("frmRelAcademicosEspeciais"));
    setWindowTitle(QStringLiteral("Filtros do relatório..."));
    // The year of entry is sent as is, including 0.
    edtAno = new QSpinBox(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setRange(0, 9999);
    campos->addRow(QStringLiteral("Ano de Ingresso:"), edtAno);
}

void TfrmRelAcademicosEspeciais::confirmar()
{
    pedirRelatorio(
        QStringLiteral("AcademicosEspeciais"), QStringLiteral("Relação de Acadêmicos com Necessidades Especiais"),
        TRelatorioClass(sessao).usuario() + R::parametro(QStringLiteral("ano"), edtAno->value()) + faculdadeECurso());
}

// Courses come from SqlCursosQualquerRegistro with no extras and no faculty excluded, so only
// :faculdade reaches that query.
TfrmRelAcademicosComPendencias::TfrmRelAcademicosComPendencias(TSessao &sessao, QWidget *parent)
    : TfrmRelBaseFaculdadeCurso(sessao, parent, TListasReferencia::SqlCursosQualquerRegistro, {}, 0)
{
    setObjectName(QStringLiteral("frmRelAcademicosComPendencias"));
    setWindowTitle(QStringLiteral("Relatório de Acadêmicos com pendências na Biblioteca"));
}

void TfrmRelAcademicosComPendencias::carregar()
{
    TfrmRelBaseFaculdadeCurso::carregar();
    // Focus is set after the base load, once the faculty box has been filled.
    cbFaculdade->setFocus();
}

void TfrmRelAcademicosComPendencias::confirmar()
{
    pedirRelatorio(QStringLiteral("AcademicosComPendencias"),
                   QStringLiteral("Relatório de Acadêmicos com pendências na Biblioteca"),
                   TRelatorioClass(sessao).usuario() + faculdadeECurso());
}
