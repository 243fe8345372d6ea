#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TSessao;

// "Listar candidatos chamados": one of the courses a call called, or (when the caller offers it)
// all of them at once, for the call's listings.
class TfrmSelecaoCursoListaChamada : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // The result of "Gerar lista de todos os curso".
    static constexpr int Todos = 6;

    TfrmSelecaoCursoListaChamada(TSessao &sessao, const QVariant &chamada, bool ofereceTodos,
                                 QWidget *parent = nullptr);

    // The chosen course (cursos.id), or 0.
    int curso() const;
    // The chosen course's name.
    QString nomeCurso() const;

    QComboBox *cbCurso;
    QPushButton *btGerar, *btTodos, *btCancelar;
};
