#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Report 4.10: classes of a period closed or not by the office, for the ticked courses or for one teacher.
class TfrmSelecaoRel4_10 : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmSelecaoRel4_10(TSessao &sessao, QWidget *parent = nullptr);

    QComboBox *cbRegime, *cbPeriodo, *cbProfessor;
    QRadioButton *rbPorCurso, *rbPorDocente;
    QTableWidget *grdCursos;
    QPushButton *btMarcarTodos, *btDesmarcarTodos;

    // "0" and ",id" for every ticked course.
    QString cursosMarcados() const;

protected:
    void carregar() override;
    void confirmar() override;

private:
    void regimeEscolhido();
    void periodoEscolhido();
    void marcarTodos(bool marcar);
    void filtroMudou();
};
