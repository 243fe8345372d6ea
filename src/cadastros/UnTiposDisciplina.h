#pragma once

#include "forms/UnBaseSimplesCadastros.h"

class QLineEdit;

// Kinds of discipline of the curricula (compulsory, optional, elective...).
class TfrmTiposDisciplina : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    explicit TfrmTiposDisciplina(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDescricao, *edtSigla;

protected:
    bool validar() override;
};
