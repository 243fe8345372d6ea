#pragma once

#include "forms/UnBaseSimplesCadastros.h"

class QLineEdit;

// Issuers of identity documents (SSP, DETRAN...); the sigla is unique.
class TfrmOrgaoDocumento : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    explicit TfrmOrgaoDocumento(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtSigla, *edtDescricao;

protected:
    bool validar() override;
    void gravar() override;
};
