#pragma once

#include "forms/UnDescritorTela.h"

#include <QDate>
#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTabBar;
class QTableView;
class TCabecalhoTurma;
class TSessao;

// "Aulas...": the lessons of a class, all its groups, a tab per month in which it had lessons.
class TfrmAulas : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    TfrmAulas(TSessao &sessao, const QVariant &grupo, QWidget *parent = nullptr);

    // Lists the lessons of the chosen month.
    void mostrarMes();

    TCabecalhoTurma *cabecalho;
    QTabBar *tabMeses;
    QTableView *grid;
    QStandardItemModel *modelo;
    QPushButton *btSair;

private:
    struct Aula
    {
        QDate data;
        QString turma, docente, conteudo;
    };
    TSessao &FSessao;
    QList<Aula> FAulas; // read once, in date order
};
