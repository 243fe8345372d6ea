/*
 * Asks for a course and a range of the performance index. The course list is filled on first show
 * with courses that have enrolled students, leaving out one fixed id. The default button only
 * accepts; the caller then reads curso, minimo and maximo.
 */
#include "UnSelecionarAcademicoIDA.h"

#include "core/UnIdsFixos.h"
#include "core/UnListasReferencia.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// Each box holds one decimal from 1.0 to 10.0 in steps of 0.1 and starts at 1.0, so an untouched
// pair gives the range 1.0–1.0.
QDoubleSpinBox *caixaIDA(QWidget *pai, const char *nome)
{
    auto *c = new QDoubleSpinBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setDecimals(1);
    c->setRange(1.0, 10.0);
    c->setSingleStep(0.1);
    c->setValue(1.0);
    return c;
}
} // namespace

TfrmSelecionarAcademicoIDA::TfrmSelecionarAcademicoIDA(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btContinuar"), QStringLiteral("Continuar"), parent)
{
    setObjectName(QStringLiteral("frmSelecionarAcademicoIDA"));
    setWindowTitle(QStringLiteral("Selecionar curso e faixa de IDA"));
    cbCurso = new QComboBox(this);
    cbCurso->setObjectName(QStringLiteral("cbCurso"));
    cbCurso->setMinimumWidth(360);
    edtInicioIDA = caixaIDA(this, "edtInicioIDA");
    edtFimIDA = caixaIDA(this, "edtFimIDA");
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(edtInicioIDA);
    faixa->addWidget(new QLabel(QStringLiteral("e"), this));
    faixa->addWidget(edtFimIDA);
    faixa->addStretch();
    campos->addRow(QStringLiteral("Curso"), cbCurso);
    campos->addRow(QStringLiteral("IDA entre"), faixa);
}

void TfrmSelecionarAcademicoIDA::carregar()
{
    // The "excluido" parameter passes TIdsFixos::CursoForaDasListas, so that course is never
    // offered.
    preencherCaixa(cbCurso, sessao.Conexao, TListasReferencia::SqlCursosComMatriculados,
                   {{QStringLiteral("excluido"), TIdsFixos::CursoForaDasListas}});
}

// With no course chosen, currentData gives an invalid QVariant.
QVariant TfrmSelecionarAcademicoIDA::curso() const { return cbCurso->currentData(); }
double TfrmSelecionarAcademicoIDA::minimo() const { return edtInicioIDA->value(); }
double TfrmSelecionarAcademicoIDA::maximo() const { return edtFimIDA->value(); }
