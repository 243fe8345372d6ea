#pragma once

#include "UnPaginaAcademico.h"

class QGroupBox;
class QPlainTextEdit;

// "Observações": the bond's remarks printed on the transcript and, once they apply, on the
// graduation and conclusion statements. Each is a row of its own kind, not a column of the bond.
class TPaginaAcademicoObservacoes : public TPaginaAcademico
{
    Q_OBJECT
public:
    TPaginaAcademicoObservacoes(TDadosAcademico &dados, QWidget *moldura);

    void mostrar() override;
    void gravar() override;

    QPlainTextEdit *txtObsHistorico, *txtObsColacao, *txtObsConclusao;
    QGroupBox *gbObsColacao, *gbObsConclusao;
};
