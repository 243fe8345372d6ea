#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;

// A discipline offered in a period: period, then faculty, course and discipline of the classes of
// that period, each list narrowing the next.
class TfrmSelecaoDisciplinaOfertada : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmSelecaoDisciplinaOfertada(TSessao &sessao, QWidget *parent = nullptr);

    // What was chosen; 0 where nothing is.
    struct Registro
    {
        int periodo_letivo_id = 0, faculdade_id = 0, curso_id = 0, disciplina_id = 0, ano = 0, semestre = 0,
            grade_id = 0;
    };
    const Registro &registro() const { return FRegistro; }

    QComboBox *cbPeriodo, *cbFaculdade, *cbCurso, *cbDisciplina;

protected:
    void carregar() override;

private:
    void periodoEscolhido();
    void faculdadeEscolhida();
    void cursoEscolhido();
    void disciplinaEscolhida();

    Registro FRegistro;
};
