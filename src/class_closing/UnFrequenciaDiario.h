#pragma once

#include "forms/UnDescritorTela.h"

#include <QDate>
#include <QDialog>
#include <QSet>

class QPushButton;
class QStandardItemModel;
class QTabBar;
class QTableView;
class TCabecalhoTurma;
class TSessao;

// "Frequencia": a group's attendance, a tab per month of lessons; a student's lessons of the month
// (their group's and the theory's) marked present or absent. Read once, shown from memory.
class TfrmFrequenciaDiario : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    TfrmFrequenciaDiario(TSessao &sessao, const QVariant &grupo, QWidget *parent = nullptr);

    // Lists the current student's lessons of the chosen month.
    void mostrarFrequencia();

    TCabecalhoTurma *cabecalho;
    QTabBar *tabMeses;
    QTableView *gridAlunos, *gridFrequencia;
    QStandardItemModel *modeloAlunos, *modeloFrequencia;
    QPushButton *btSair;

private:
    struct Aula
    {
        int id;
        QDate data;
        QString hora, turma;
    };
    TSessao &FSessao;
    QList<Aula> FAulas;
    QSet<QPair<int, int>> FFaltas; // (lesson, enrolment)
};
