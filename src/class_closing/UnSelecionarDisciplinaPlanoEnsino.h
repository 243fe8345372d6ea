#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class TSessao;

// The teaching plans of the disciplines a student passed in one course bond, some of which are chosen
// to be printed together.
class TfrmSelecionarDisciplinaPlanoEnsino : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    // cursaCurso: the student's course bond.
    TfrmSelecionarDisciplinaPlanoEnsino(TSessao &sessao, const QVariant &cursaCurso, QWidget *parent = nullptr);

    // Moves the current entry (or every entry) from one list to the other.
    void adicionar();
    void retirar();
    void adicionarTodos();
    void limparTodos();
    void imprimir();
    // "-1" followed by "," and the id of each chosen plan.
    QString planosEscolhidos() const;

    QLabel *lbNome, *lbRga, *lbCurso;
    QListWidget *lstDisponiveis, *lstEscolhidos;
    QPushButton *btAdicionar, *btRetirar, *btAdicionarTodos, *btLimparTodos, *btImprimir, *btFechar;

private:
    void carregar();

    TSessao &FSessao;
    int FCursaCurso;
};
