#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;

// "Alterar CH/Seriado": the hour totals and the running dates of every registration of a course.
// "Alterar" opens the hours and dates to editing (never the id nor the name); the rows changed are
// stored together, so either all of them change or none does.
class TfrmRegistrosCurso : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // The grid's columns, in order: the key, the name, then those a person may change.
    static const QStringList &colunas();

    TfrmRegistrosCurso(TSessao &sessao, int curso, QWidget *parent = nullptr);

    QTableView *grid;
    QStandardItemModel *modelo;
    QPushButton *btAlterar, *btSalvar, *btSair;
    TPermissoes permissoes;

private:
    void carregar();
    void alterar();
    void salvar();
    // The first row whose end comes before its start, or -1.
    int linhaComDatasInvertidas() const;

    TSessao &FSessao;
    TDireitos FDireitos;
    int FCurso;
    bool FEditando = false;
};
