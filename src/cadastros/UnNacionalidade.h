/*
 * Declares the nationality register: description and sigla fields on the simple-register base,
 * with validar checking them.
 */
#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Nationalities a person may hold.
class TfrmNacionalidade : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmNacionalidade(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDescricao, *edtSigla;

protected:
    bool validar() override;
};
