#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QToolButton;

// Report 1.2: enrolled students for an election, by faculty, then regime, then course (each optional).
class TfrmRelAcademicosMatriculadosParaEleicao : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelAcademicosMatriculadosParaEleicao(TSessao &sessao, QWidget *parent = nullptr);

    QComboBox *cbFaculdade, *cbRegime, *cbCurso;
    QToolButton *btLimparFaculdade, *btLimparRegime, *btLimparCurso;

protected:
    void carregar() override;
    void confirmar() override;

private:
    void faculdadeEscolhida();
    void regimeEscolhido();
    void limparFaculdade();
    void limparRegime();
};
