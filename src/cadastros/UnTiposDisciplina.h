#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Kinds of discipline of the curricula (compulsory, optional, elective...).
class TfrmTiposDisciplina : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmTiposDisciplina(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDescricao, *edtSigla;

protected:
    bool validar() override;
};
