/*
 * Declares the marital-state register: one description field on the simple-register base, with
 * validar checking it.
 */
#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Marital states a person may declare.
class TfrmEstadoCivil : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmEstadoCivil(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDescricao;

protected:
    bool validar() override;
};
