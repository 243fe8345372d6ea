#pragma once

#include "forms/UnBaseEdit.h"

class QLabel;
class QLineEdit;

// "Alterar Login": changes the login of a staff member, opened by the teacher register.
class TfrmFuncionarioLogin : public TfrmBaseEdit
{
    Q_OBJECT
public:
    TfrmFuncionarioLogin(TSessao &sessao, const QString &nome, int funcionarioId, int pessoaId,
                         QWidget *parent = nullptr);

    QLabel *lbNome;
    QLineEdit *edtLogin;

protected:
    void gravar() override;

private:
    int FPessoaId;
};
