/*
 * Declares the state register on the simple-register base. It has a country filter above the list,
 * fields for name, sigla and preposition, and country and region combos. It overrides filtering,
 * validation and the new and alter actions.
 */
#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QComboBox;
class QLineEdit;

// States, provinces and departments of a country, with the region they belong to.
class TfrmEstado : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmEstado(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    QComboBox *cbFiltroPais;
    QToolButton *btLimparFiltroPais;
    QLineEdit *edtNome, *edtSigla, *edtPreposicao;
    QComboBox *cbPais, *cbRegiao;
    QToolButton *btNovoPais, *btLimparRegiao;

protected:
    bool validar() override;
    void btNovoClick() override;
    void btAlterarClick() override;

private:
    // These private helpers fill the two combos and open a new country from the screen.
    void carregarPaises();
    void carregarRegioes();
    void btNovoPaisClick();
};
