#pragma once

#include "UnSelecaoRelatorio.h"

class QSpinBox;

// Year and semester of a report; the caller may hide the semester.
class TfrmSelecionarAnoSemestre : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmSelecionarAnoSemestre(TSessao &sessao, QWidget *parent = nullptr);

    QSpinBox *edtAno, *edtSemestre;

    void mostrarSemestre(bool visivel);

protected:
    void carregar() override;
};
