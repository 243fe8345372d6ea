#pragma once

#include "core/UnSessao.h"

#include <QDialog>

class QFormLayout;
class QHBoxLayout;
class QPushButton;

// A small modal picker shown before a report is asked for: its fields in a form and one default
// button that accepts it. The lists are filled when it is first shown.
class TfrmSelecaoRelatorio : public QDialog
{
    Q_OBJECT
public:
    // nomeBotao/textoBotao: e.g. "btVerRelatorio", "Ver relatório".
    TfrmSelecaoRelatorio(TSessao &sessao, const QString &nomeBotao, const QString &textoBotao, QWidget *parent);

    QFormLayout *campos;
    QPushButton *btOk;

protected:
    virtual void carregar() {}
    void showEvent(QShowEvent *evento) override;
    // A "Cancelar" button beside the default one.
    QPushButton *adicionarCancelar();

    TSessao &sessao;

private:
    QHBoxLayout *FBotoes;
    bool FMostrado = false;
};
