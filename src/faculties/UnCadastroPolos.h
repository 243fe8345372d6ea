#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableView;
class TLista;

// "Cadastro de polos": the cities that hold a distance-learning pole, one pole per city. A pole some
// course uses stays.
class TfrmCadastroPolos : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmCadastroPolos(TSessao &sessao, QWidget *parent = nullptr);

    QComboBox *cbEstado, *cbCidade;
    QPushButton *btAdicionar, *btRemover, *btFechar;
    QTableView *grid;
    TLista *Lista;
    TPermissoes permissoes;

private:
    void estadoEscolhido();
    void adicionar();
    void remover();

    TSessao &FSessao;
    TDireitos FDireitos;
};
