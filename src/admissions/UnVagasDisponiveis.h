#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class TLista;
class TSessao;

// "Vagas disponiveis": per course, the places of a process nobody has entered through yet, by the
// list type that holds them; "Imprimir" asks the report server for the same table.
class TfrmVagasDisponiveis : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmVagasDisponiveis(TSessao &sessao, int processo, QWidget *parent = nullptr);

    QLabel *lbTitulo;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btImprimir, *btFechar;

private:
    void imprimir();

    TSessao &FSessao;
    int FProcesso;
};
