#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QWidget>

class QLabel;
class QTableView;
class QToolButton;
class TBarraFerramentas;
class TLista;

// "Estrutura do eixo": the disciplines common to the whole university (offerings of unit "U" whose
// syllabus is current) with their hours summed below; they are added, changed and retired here.
class TfrmEstruturaEixo : public QWidget
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmEstruturaEixo(TSessao &sessao, QWidget *parent = nullptr);

    // Reads the list again and sums its hours.
    void carregar();

    TBarraFerramentas *barra;
    QToolButton *btAdicionarDisciplina, *btAlterarDisciplina, *btDesativarDisciplina, *btVerEmenta;
    QTableView *grid;
    TLista *Lista;
    QLabel *lbTotal;
    TPermissoes permissoes;

private:
    void abrirEditor(const QVariant &disciplina, const QVariant &ementa, const QVariant &grade);
    void desativar();
    void verEmenta();

    TSessao &FSessao;
    TDireitos FDireitos;
};
