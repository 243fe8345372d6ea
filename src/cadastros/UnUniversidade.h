/*
 * Declares the universities register form, with public sigla and name edits and validar and gravar
 * overrides for its checks and saving.
 */
#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Universities students come from or go to.
class TfrmUniversidade : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmUniversidade(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtSigla, *edtNome;

protected:
    bool validar() override;
    void gravar() override;
};
