#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TSessao;

// "Reabertura de turmas...": the active enrolments of one closed class, some of which are opened
// again so their teacher can correct them. When every one ends open, the class is reopened as the
// bulk reopening does it; all in one transaction.
class TfrmReabrirTurmas : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    // grupo: any group of the class (the offering's row).
    TfrmReabrirTurmas(TSessao &sessao, const QVariant &grupo, QWidget *parent = nullptr);

    enum Coluna { ColMarca, ColId, ColOcorrencia, ColRga, ColNome, ColResultado, ColSituacao, Colunas };

    void marcarTodos(bool marcar);
    void reabrir();
    // Ticks the row of the enrolment; false when it is not listed or already open.
    bool marcarMatricula(int matricula);

    QLabel *lbDisciplina, *lbTurma, *lbCurso, *lbEncerrada;
    QTableView *grid;
    QStandardItemModel *modelo;
    QCheckBox *chkMarcarTodos;
    QPushButton *btReabrir, *btFechar;

private:
    void carregar();
    void pintar(int linha);

    TSessao &FSessao;
    int FGrupo;
    int FTurma = 0;
};
