#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

// One registration of a joint-degree course: its recognition, approval, modality and the half-years
// it runs from and to.
class TFrmCadastroFormacaoConjunta : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // A null id starts a new registration of the course.
    TFrmCadastroFormacaoConjunta(TSessao &sessao, const QVariant &id, int curso, QWidget *parent = nullptr);

    QLineEdit *edtReconhecimentoMec, *edtAprovacaoKwen, *edtDescricao;
    QSpinBox *edtAnoInicio, *edtAnoFim;
    QComboBox *cbSemestreInicio, *cbSemestreFim, *cbModalidade;

protected:
    bool validar() override;
};
