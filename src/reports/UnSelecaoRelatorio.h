#pragma once

#include "core/UnSessao.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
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

    // What an empty dependent list shows once its choice was made and brought nothing.
    static inline const QString NadaParaEscolher = QStringLiteral("Nada a escolher para a seleção acima");

protected:
    virtual void carregar() { }
    virtual void confirmar() { accept(); }
    // A "Cancelar" button beside the default one.
    QPushButton *adicionarCancelar();
    // A pick list (named nomeCaixa) in a row of the form with a small "Limpar Seleção" button
    // (nomeBotao) at its right; returns the list, the button through limpar.
    QComboBox *adicionarLista(const QString &rotulo, const QString &nomeCaixa, const QString &nomeBotao,
                              QToolButton *&limpar);
    // The same without the button.
    QComboBox *adicionarLista(const QString &rotulo, const QString &nomeCaixa);
    // A list filled only once another (depende) is chosen says so while empty: aviso (e.g. "Escolha o
    // regime") while depende has no choice, and that nothing is offered when the choice brought nothing.
    static void avisarEnquantoVazia(QComboBox *lista, QComboBox *depende, const QString &aviso);
    // Asks for the report and steps aside: the dialog closes (accepted) so the report's tab is not
    // covered, nor held behind a modal dialog.
    void pedirRelatorio(const QString &nome, const QString &titulo, const QString &parametros);
    // Puts the database's open period in the year box and, when given, the semester box.
    void proporPeriodoAberto(QSpinBox *ano, QSpinBox *semestre = nullptr);

    TSessao &sessao;

private:
    QHBoxLayout *FBotoes;
};
