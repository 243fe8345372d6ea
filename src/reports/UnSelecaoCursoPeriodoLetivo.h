#pragma once

#include "UnSelecaoRelatorio.h"

class QCheckBox;
class QComboBox;

// A regime, then one of its ten newest periods and one of its courses; the caller may show the
// "Todos os cursos" tick.
class TfrmSelecaoCursoPeriodoLetivo : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmSelecaoCursoPeriodoLetivo(TSessao &sessao, QWidget *parent = nullptr);

    QComboBox *cbRegime, *cbPeriodo, *cbCurso;
    QCheckBox *chkTodosCursos;

    void mostrarTodosCursos(bool visivel);
    // 0 while none is chosen.
    int periodo() const;
    int curso() const;
    bool todosCursos() const;

protected:
    void carregar() override;

private:
    void regimeEscolhido();
};
