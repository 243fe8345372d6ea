#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;
class TCabecalhoTurma;
class TSessao;

// "Notas": the grades of a group's active enrolments, one column per variable of the class's
// teaching plan ("nt_" + its name) before the means, read-only.
class TfrmNotas : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    TfrmNotas(TSessao &sessao, const QVariant &grupo, QWidget *parent = nullptr);

    TCabecalhoTurma *cabecalho;
    QTableView *grid;
    QStandardItemModel *modelo;
    QPushButton *btImprimirAtaFinal, *btSair;

private:
    void carregar();
    void imprimirAtaFinal();

    TSessao &FSessao;
    int FGrupo;
};
