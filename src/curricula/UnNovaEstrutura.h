#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;
class TSessao;

// "Nova Estrutura curricular...": a new structure, open for editing, for a course whose registration
// is running, with the year, the semester (which numbers it) and the minimum hours typed here.
class TfrmNovaEstrutura : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmNovaEstrutura(TSessao &sessao, QWidget *parent = nullptr);

    // The structure created, after OK.
    int estrutura() const { return FEstrutura; }

    QComboBox *cbCurso, *cbSemestre;
    QSpinBox *edtAno;
    QList<QSpinBox *> edtHoras; // in the order of CamposHorasMinimas
    QPushButton *btSalvar, *btCancelar;

public slots:
    void accept() override;

private:
    void proporSemestre();
    // Inserts the structure and its audit record in one transaction.
    void criar();

    TSessao &FSessao;
    int FEstrutura = 0;
};
