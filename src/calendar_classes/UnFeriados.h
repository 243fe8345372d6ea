#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QLineEdit;

// Holidays that fall on the same day every year; the school-day count of the academic years
// leaves them out.
class TfrmFeriados : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmFeriados(TSessao &sessao, QWidget *parent = nullptr);

    QLineEdit *edtDia, *edtMes, *edtDescricao;

protected:
    bool validar() override;
    void gravar() override;
};
