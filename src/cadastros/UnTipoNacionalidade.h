/*
 * Declares the nationality kinds register form, with public description and sigla edits and a
 * validar override that holds its checks.
 */
#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Kinds of nationality (born Brazilian, naturalised, foreigner...).
class TfrmTipoNacionalidade : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmTipoNacionalidade(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDescricao, *edtSigla;

protected:
    bool validar() override;
};
