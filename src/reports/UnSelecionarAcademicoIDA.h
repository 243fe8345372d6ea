#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QDoubleSpinBox;

// Course and range of the performance index (IDA) for the list of students within it.
class TfrmSelecionarAcademicoIDA : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmSelecionarAcademicoIDA(TSessao &sessao, QWidget *parent = nullptr);

    QComboBox *cbCurso;
    QDoubleSpinBox *edtInicioIDA, *edtFimIDA;

    QVariant curso() const;
    double minimo() const;
    double maximo() const;

protected:
    void carregar() override;
};
