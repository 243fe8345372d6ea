#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TLista;
class TSessao;

// The distance-learning poles of one EAD course. A link some student bond used is ended (its
// removal date set), never deleted.
class TfrmPoloCurso : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmPoloCurso(TSessao &sessao, int curso, QWidget *parent = nullptr);

    QLabel *lbCurso;
    QComboBox *cbPolo;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btAdicionar, *btRemover, *btFechar;

private:
    void abrir();
    void adicionar();
    void remover();

    TSessao &sessao;
    int FCurso;
};
