#pragma once

#include "core/UnSessao.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QToolButton;

// A small modal picker shown before a report is asked for: its fields in a form and one default
// button that accepts it (or, in a dialog that asks for its report itself, does what confirmar says).
// The lists are filled when it is first shown.
class TfrmSelecaoRelatorio : public QDialog
{
    Q_OBJECT
public:
    // nomeBotao/textoBotao: e.g. "btVerRelatorio", "Ver relatório".
    TfrmSelecaoRelatorio(TSessao &sessao, const QString &nomeBotao, const QString &textoBotao, QWidget *parent);

    QFormLayout *campos;
    QPushButton *btOk;

protected:
    virtual void carregar() { }
    virtual void confirmar() { accept(); }
    void showEvent(QShowEvent *evento) override;
    // A "Cancelar" button beside the default one.
    QPushButton *adicionarCancelar();
    // A pick list (named nomeCaixa) in a row of the form with a small "Limpar Seleção" button
    // (nomeBotao) at its right; returns the list, the button through limpar.
    QComboBox *adicionarLista(const QString &rotulo, const QString &nomeCaixa, const QString &nomeBotao,
                              QToolButton *&limpar);
    // The same without the button.
    QComboBox *adicionarLista(const QString &rotulo, const QString &nomeCaixa);

    TSessao &sessao;

private:
    QHBoxLayout *FBotoes;
    bool FMostrado = false;
};
