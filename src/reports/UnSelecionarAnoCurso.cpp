#include "UnSelecionarAnoCurso.h"

#include "core/UnListasReferencia.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

TFrmSelecionarAnoCurso::TFrmSelecionarAnoCurso(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent)
{
    setObjectName(QStringLiteral("FrmSelecionarAnoCurso"));
    setWindowTitle(QStringLiteral("Gerar relatório"));
    cbCurso = new QComboBox(this);
    cbCurso->setObjectName(QStringLiteral("cbCurso"));
    cbCurso->setMinimumWidth(360);
    edtAno = new QSpinBox(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setRange(0, 9999);
    campos->addRow(QStringLiteral("Curso:"), cbCurso);
    campos->addRow(QStringLiteral("Ano:"), edtAno);
}

void TFrmSelecionarAnoCurso::carregar()
{
    // Proposed before the list is filled, so the year is set even while the course query runs.
    proporPeriodoAberto(edtAno);
    preencherCaixa(cbCurso, sessao.Conexao, TListasReferencia::SqlCursosEmFuncionamento,
                   {{QStringLiteral("faculdade"), 0}}, {{0, QStringLiteral("Todos...")}});
}

QVariant TFrmSelecionarAnoCurso::curso() const { return cbCurso->currentData(); }
// The spin box has no prefix or suffix, so its text is just the digits of the year.
QString TFrmSelecionarAnoCurso::ano() const { return edtAno->text(); }
