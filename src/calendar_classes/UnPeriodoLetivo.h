#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QSpinBox;

// Academic periods (terms) of an academic year: the unit in which classes are offered.
class TfrmPeriodoLetivo : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmPeriodoLetivo(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    QComboBox *cbFiltroRegime, *cbFiltroAno;
    QComboBox *cbRegime, *cbAnoLetivo, *cbTipo;
    QToolButton *btNovoAnoLetivo;
    QLineEdit *edtDescricao;
    QSpinBox *edtSemestre;
    QDateEdit *dtInicio, *dtFim, *dtCadastro;
    QCheckBox *chkLiberarTurno;

protected:
    bool validar() override;
    void gravar() override;
    void btAlterarClick() override;

private:
    void montarCampos();
    void carregarFiltros();
    // The academic years of the chosen regime, "year - De start até end".
    void carregarAnos();
    void btNovoAnoLetivoClick();
};
