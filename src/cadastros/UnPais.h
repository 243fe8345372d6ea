#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Countries: name, sigla, the adjective of nationality, the census code and the preposition.
class TfrmPais : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmPais(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtNome, *edtSigla, *edtNacionalidade, *edtIso, *edtPreposicao;

protected:
    bool validar() override;
};
