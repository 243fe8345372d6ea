#pragma once

#include "forms/UnDescritorTela.h"
#include "reports/UnSelecaoRelatorio.h"

#include <QObject>

class QPushButton;
class QStandardItemModel;
class QTableView;

// A grid of courses to tick, each ticked at first; the non-renewal screens pick their courses with it.
class TCursosMarcados : public QObject
{
    Q_OBJECT
public:
    // comQuantidade: a "Qtde" column beside the course.
    TCursosMarcados(QTableView *grade, bool comQuantidade, QObject *parent);

    // The courses of a query whose columns are the course id, its text and, when shown, the count.
    void carregar(QSqlQuery consulta);
    void limpar();
    void marcarTodos(bool marcar);
    // Ticks or clears a course by id; false when it is not listed.
    bool marcar(int curso, bool marcado);
    QList<int> marcados() const;
    // "0" followed by "," and the id of each ticked course, as the report takes them.
    QString parametro() const;

    QStandardItemModel *modelo;

private:
    QTableView *FGrade;
    bool FComQuantidade;
};

// "Cursos com alunos com matriculas não renovadas": a regime, one of its regular periods and the
// courses of its non-renewing students, for the report of those students.
class TfrmSelecaoCursoMatriculasNaoRenovadas : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // periodo: the period to open on (0: none chosen yet).
    TfrmSelecaoCursoMatriculasNaoRenovadas(TSessao &sessao, int periodo = 0, QWidget *parent = nullptr);

    void escolherRegime();
    void escolherPeriodo();

    QComboBox *cbRegime, *cbPeriodo;
    QTableView *gridCursos;
    TCursosMarcados *cursos;
    QPushButton *btSelecionarTodos, *btDesmarcarTodos, *btCancelar;

protected:
    void carregar() override;
    void confirmar() override;

private:
    int FPeriodo;
};
