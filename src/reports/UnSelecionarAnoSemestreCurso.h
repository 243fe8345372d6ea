#pragma once

#include "UnSelecaoRelatorio.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

// Faculty, course, year and semester of a report; the caller hides what its report does not use and
// may show the "Todos os cursos" tick.
class TFrmSelecionarAnoSemestreCurso : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TFrmSelecionarAnoSemestreCurso(TSessao &sessao, QWidget *parent = nullptr);

    QComboBox *cbFaculdade, *cbCurso;
    QSpinBox *edtAno, *edtSemestre;
    QCheckBox *chkTodosCursos;

    void mostrarAnoSemestre(bool visivel);
    void mostrarTodosCursos(bool visivel);
    // 0 for "Todos...".
    QVariant curso() const;
    bool todosCursos() const;

protected:
    void carregar() override;

private:
    void faculdadeEscolhida();
};
