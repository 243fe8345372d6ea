/*
 * Asks for a year and a semester, both preset on first show from the database's open period; the
 * caller may hide the semester row.
 */
#include "UnSelecionarAnoSemestre.h"

#include <QFormLayout>
#include <QSpinBox>

TfrmSelecionarAnoSemestre::TfrmSelecionarAnoSemestre(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent)
{
    setObjectName(QStringLiteral("frmSelecionarAnoSemestre"));
    setWindowTitle(QStringLiteral("Selecionar ano e semestre"));
    edtAno = new QSpinBox(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setRange(0, 9999);
    edtSemestre = new QSpinBox(this);
    edtSemestre->setObjectName(QStringLiteral("edtSemestre"));
    // Semester 0 is accepted as well as 1 and 2.
    edtSemestre->setRange(0, 2);
    campos->addRow(QStringLiteral("Ano"), edtAno);
    campos->addRow(QStringLiteral("Semestre"), edtSemestre);
}

void TfrmSelecionarAnoSemestre::carregar() { proporPeriodoAberto(edtAno, edtSemestre); }

// setRowVisible hides or shows the label together with the box.
void TfrmSelecionarAnoSemestre::mostrarSemestre(bool visivel) { campos->setRowVisible(edtSemestre, visivel); }
