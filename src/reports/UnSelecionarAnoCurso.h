#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QSpinBox;

// Course (or "Todos...") and year of a report.
class TFrmSelecionarAnoCurso : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TFrmSelecionarAnoCurso(TSessao &sessao, QWidget *parent = nullptr);

    QComboBox *cbCurso;
    QSpinBox *edtAno;

    // 0 for "Todos...".
    QVariant curso() const;
    QString ano() const;

protected:
    void carregar() override;
};
