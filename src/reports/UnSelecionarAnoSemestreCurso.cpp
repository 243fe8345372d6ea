#include "UnSelecionarAnoSemestreCurso.h"

#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "forms/UnCaixaLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {
const QList<std::pair<QVariant, QString>> Todos{{0, QStringLiteral("Todos...")}};
} // namespace

TFrmSelecionarAnoSemestreCurso::TFrmSelecionarAnoSemestreCurso(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent)
{
    setObjectName(QStringLiteral("FrmSelecionarAnoSemestreCurso"));
    cbFaculdade = new QComboBox(this);
    cbFaculdade->setObjectName(QStringLiteral("cbFaculdade"));
    cbCurso = new QComboBox(this);
    cbCurso->setObjectName(QStringLiteral("cbCurso"));
    cbCurso->setMinimumWidth(360);
    edtAno = new QSpinBox(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setRange(0, 9999);
    edtSemestre = new QSpinBox(this);
    edtSemestre->setObjectName(QStringLiteral("edtSemestre"));
    // Unlike the plain year/semester picker, semester 0 is not allowed here.
    edtSemestre->setRange(1, 2);
    chkTodosCursos = new QCheckBox(QStringLiteral("Todos os cursos"), this);
    chkTodosCursos->setObjectName(QStringLiteral("chkTodosCursos"));
    campos->addRow(QStringLiteral("Faculdade:"), cbFaculdade);
    campos->addRow(QStringLiteral("Cursos:"), cbCurso);
    campos->addRow(QStringLiteral("Ano:"), edtAno);
    campos->addRow(QStringLiteral("Semestre:"), edtSemestre);
    campos->addRow(QString(), chkTodosCursos);
    // Hidden by default; only callers that want the tick call mostrarTodosCursos(true).
    mostrarTodosCursos(false);
    // activated fires only on a user's pick, not when carregar fills the list, so loading does not
    // trigger a course query.
    connect(cbFaculdade, &QComboBox::activated, this,
            [this] { TMensagens::proteger([this] { faculdadeEscolhida(); }); });
}

void TFrmSelecionarAnoSemestreCurso::mostrarAnoSemestre(bool visivel)
{
    campos->setRowVisible(edtAno, visivel);
    campos->setRowVisible(edtSemestre, visivel);
}

void TFrmSelecionarAnoSemestreCurso::mostrarTodosCursos(bool visivel)
{
    campos->setRowVisible(chkTodosCursos, visivel);
}

void TFrmSelecionarAnoSemestreCurso::carregar()
{
    proporPeriodoAberto(edtAno, edtSemestre);
    preencherCaixa(cbFaculdade, sessao.Conexao, TListasReferencia::SqlFaculdades, {}, Todos);
    cbCurso->clear();
    cbCurso->addItem(Todos.first().second, Todos.first().first);
}

void TFrmSelecionarAnoSemestreCurso::faculdadeEscolhida()
{
    // "Todos..." (0) would list every faculty's courses: before a faculty is chosen only "Todos..." is offered
    const int faculdade = cbFaculdade->currentData().toInt();
    if (faculdade == 0) {
        cbCurso->clear();
        cbCurso->addItem(Todos.first().second, Todos.first().first);
        return;
    }
    preencherCaixa(cbCurso, sessao.Conexao, TListasReferencia::SqlCursosEmFuncionamento,
                   {{QStringLiteral("faculdade"), faculdade}}, Todos);
}

QVariant TFrmSelecionarAnoSemestreCurso::curso() const { return cbCurso->currentData(); }
// Meaningful only when the tick was shown; hidden, it keeps its unchecked start.
bool TFrmSelecionarAnoSemestreCurso::todosCursos() const { return chkTodosCursos->isChecked(); }
