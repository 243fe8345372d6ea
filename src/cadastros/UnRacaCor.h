/*
 * Declares the race/colour register form, with public name and code edits and a validar override
 * that holds its own checks.
 */
#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Race/colour as the census codes it.
class TfrmRacaCor : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmRacaCor(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtNome, *edtCodigo;

protected:
    bool validar() override;
};
