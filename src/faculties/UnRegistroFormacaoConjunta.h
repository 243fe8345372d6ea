#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class TLista;

// "Cadastro dos dados da formação conjunta": the registrations of a joint-degree course, newest first.
// One that students are bound to stays.
class TfrmRegistroFormacaoConjunta : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmRegistroFormacaoConjunta(TSessao &sessao, int curso, QWidget *parent = nullptr);

    QLabel *lbCurso;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btNovo, *btAlterar, *btExcluir, *btFechar;
    TPermissoes permissoes;

private:
    void editar(const QVariant &id);
    void excluir();

    TSessao &FSessao;
    TDireitos FDireitos;
    int FCurso;
};
