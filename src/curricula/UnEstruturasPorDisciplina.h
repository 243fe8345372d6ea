#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class TLista;
class TSessao;

// "Estruturas curriculares": the structures holding an offering of any syllabus of one discipline,
// by course name and year; a double-click opens one in the structure editor.
class TfrmEstruturasPorDisciplina : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmEstruturasPorDisciplina(TSessao &sessao, int disciplina, QWidget *parent = nullptr);

    QLabel *lbDisciplina, *lbCodigo;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btFechar;
};
