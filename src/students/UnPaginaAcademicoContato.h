/*
 * Declares the contact page: nine bound text editors and one city field, with mostrar and gravar
 * overridden for the city and vincularCampos for the bound columns.
 */
#pragma once

#include "UnPaginaAcademico.h"

class QLineEdit;
class TCampoCidade;

// "Contato": address, phones and e-mails.
class TPaginaAcademicoContato : public TPaginaAcademico
{
    Q_OBJECT
public:
    TPaginaAcademicoContato(TDadosAcademico &dados, QWidget *moldura);

    void mostrar() override;
    void gravar() override;

    QLineEdit *edtEndereco, *edtNumero, *edtBairro, *edtComplemento, *edtCep, *edtCelular, *edtFoneRes, *edtEmail,
        *edtEmailAlternativo;
    TCampoCidade *cidEndereco;

protected:
    void vincularCampos() override;
};
