#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// Academic regimes: the grading rules (pass marks, exam, absences, substitute exam) that courses
// and academic years share.
class TfrmRegime : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmRegime(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDescricao, *edtTipoPi;
    QDoubleSpinBox *edtMediaAprovacao, *edtMaximoFaltas, *edtMediaAprovacaoExame;
    QDoubleSpinBox *edtLimiteInferiorExame, *edtLimiteSuperiorExame;
    QSpinBox *edtModulo;
    QGroupBox *gbExame;
    QCheckBox *chkAplicacaoExame, *chkSubstitutivaObrigatorio, *chkSubstitutivaAutomatico;
    QComboBox *cbFormulaMediaFinal;
    QToolButton *btHorarioAulas, *btCursos;

protected:
    bool validar() override;
    void gravar() override;
    void btAlterarClick() override;
    void novoRegistro() override;

private:
    void montarCampos();
    void montarExame(QWidget *pai);
    // The exam check box shows the record's value and enables the exam interval.
    void mostrarExame(bool aplica);
    void chkAplicacaoExameClick(bool aplica);
    void btHorarioAulasClick();
    void btCursosClick();
};
