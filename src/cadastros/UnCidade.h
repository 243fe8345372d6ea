#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QComboBox;
class QLineEdit;

// Cities of a state, with their census code. New countries and states can be added from here.
class TfrmCidade : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmCidade(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    QComboBox *cbFiltroPais, *cbFiltroEstado;
    QToolButton *btLimparFiltroPais, *btLimparFiltroEstado;
    QLineEdit *edtNome, *edtCodigoPingifes;
    QComboBox *cbPais, *cbEstado;
    QToolButton *btNovoPais, *btNovoEstado, *btNovosItens;
    QAction *mnNovoPais, *mnNovoEstado;

protected:
    bool validar() override;
    void btNovoClick() override;
    void btAlterarClick() override;

private:
    void carregarPaises();
    void carregarEstados(QComboBox *estados, const QComboBox *pais);
    void cbFiltroPaisChange();
    void cbPaisChange();
    // Edit page: the countries, this one chosen, and its states.
    void mostrarPais(const QVariant &pais);
    void btNovoPaisClick();
    void btNovoEstadoClick();
};
