#pragma once

#include "forms/UnDescritorTela.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class TSessao;

// The resolution that cancels an offering: its text and date (today unless changed).
class TfrmInformarResolucao : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    explicit TfrmInformarResolucao(TSessao &sessao, QWidget *parent = nullptr);

    QString resolucao() const;
    QDate dataResolucao() const;

    QLineEdit *edtResolucao;
    QDateEdit *edtDataResolucao;
    QPushButton *btContinuar, *btCancelar;

private:
    void btContinuarClick();
};
