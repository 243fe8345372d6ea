#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Kinds of court action that may bind a student's record.
class TfrmTipoAcaoJudicial : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmTipoAcaoJudicial(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDescricao;

protected:
    bool validar() override;
};
