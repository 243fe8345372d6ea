#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;
class TSessao;

// "Professores que não encerraram turmas": the active teachers responsible for open classes of a
// period (and course), and the open classes of the chosen one.
class TfrmProfessoresSemEncerrarTurmas : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    // curso 0: every course.
    TfrmProfessoresSemEncerrarTurmas(TSessao &sessao, int periodo, int curso, QWidget *parent = nullptr);

    // Lists the open classes of the teacher of the upper grid's current row.
    void listarTurmas();

    QTableView *gridProfessores, *gridTurmas;
    QStandardItemModel *modeloProfessores, *modeloTurmas;
    QPushButton *btFechar;

private:
    TSessao &FSessao;
    int FPeriodo, FCurso;
};
