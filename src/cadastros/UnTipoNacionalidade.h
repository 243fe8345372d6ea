#pragma once

#include "forms/UnBaseSimplesCadastros.h"

class QLineEdit;

// Kinds of nationality (born Brazilian, naturalised, foreigner...).
class TfrmTipoNacionalidade : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    explicit TfrmTipoNacionalidade(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDescricao, *edtSigla;

protected:
    bool validar() override;
};
