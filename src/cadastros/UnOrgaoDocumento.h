#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Issuers of identity documents (SSP, DETRAN...); the sigla is unique.
class TfrmOrgaoDocumento : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmOrgaoDocumento(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtSigla, *edtDescricao;

protected:
    bool validar() override;
    void gravar() override;
};
