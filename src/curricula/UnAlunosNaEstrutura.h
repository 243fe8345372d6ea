#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QPushButton;
class QTableView;
class TLista;

// "Alunos na estrutura": the students whose bond follows one structure, by name; those who hold the
// "editar" right on the structures bring more bonds onto it.
class TFrmAlunosNaEstrutura : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TFrmAlunosNaEstrutura(TSessao &sessao, int estrutura, QWidget *parent = nullptr);

    QTableView *grid;
    TLista *Lista;
    QPushButton *btAdicionarAcademico, *btFechar;
    TPermissoes permissoes;

private:
    void adicionar();

    TSessao &FSessao;
    int FEstrutura;
    TDireitos FDireitos;
};
