#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class TLista;

// "Abertura de Operações do Sistema": the calendar of the windows in which the web systems open an
// operation, by kind and period.
class TfrmLiberacoes : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmLiberacoes(TSessao &sessao, QWidget *parent = nullptr);

    // The kinds present, then the periods of the chosen kind, then its rows.
    void carregarTipos();
    void escolherTipo();
    void escolherPeriodo();
    void novo();
    void alterar();
    void excluir();

    QListWidget *lstTipos, *lstPeriodos;
    QLabel *lbTitulo;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btNovo, *btExcluir, *btFechar;
    TPermissoes permissoes;

private:
    TSessao &FSessao;
    TDireitos FDireitos;
};
