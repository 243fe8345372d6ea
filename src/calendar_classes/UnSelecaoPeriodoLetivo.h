#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class TSessao;

// "Selecionar Periodo Letivo": a regime, then one of its academic periods, newest first.
class TFrmSelecaoPeriodoLetivo : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSelecaoPeriodoLetivo(TSessao &sessao, QWidget *parent = nullptr);

    // 0 while none is chosen.
    int periodoId() const;

    QComboBox *cbRegime;
    QComboBox *cbPeriodo;
    QPushButton *btContinuar;
    QPushButton *btCancelar;

private:
    void cbRegimeChange(int indice);
    void btContinuarClick();

    TSessao &FSessao;
};
