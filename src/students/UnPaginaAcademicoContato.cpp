/*
 * Builds the contact page as two form columns, the address on the left and phones and e-mails on
 * the right, and binds the text fields to the student row. The address city is kept out of the
 * binding: mostrar shows the stored city id through the shared data, and gravar writes back only a
 * city that was actually chosen.
 */
#include "UnPaginaAcademicoContato.h"

#include "cadastros/UnCampoCidade.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>

using namespace TCamposAcademico;

TPaginaAcademicoContato::TPaginaAcademicoContato(TDadosAcademico &dados, QWidget *moldura)
    : TPaginaAcademico(dados, QStringLiteral("tsContato"), moldura)
{
    auto *grade = new QGridLayout(this);
    auto *esq = new QWidget(this);
    auto *dir = new QWidget(this);
    auto *fe = formulario(esq);
    auto *fd = formulario(dir);
    edtEndereco = texto("edtEndereco", esq);
    edtNumero = texto("edtNumero", esq);
    // Number and CEP take at most 8 characters each.
    edtNumero->setMaxLength(8);
    edtBairro = texto("edtBairro", esq);
    edtComplemento = texto("edtComplemento", esq);
    edtCep = texto("edtCep", esq);
    edtCep->setMaxLength(8);
    // The city field is not in the bound list; its value goes in through mostrar and out through
    // gravar.
    cidEndereco = new TCampoCidade(FDados.sessao, QStringLiteral("cidEndereco"), esq);
    edtCelular = texto("edtCelular", dir);
    edtFoneRes = texto("edtFoneRes", dir);
    edtEmail = texto("edtEmail", dir);
    edtEmailAlternativo = texto("edtEmailAlternativo", dir);
    fe->addRow(QStringLiteral("Endereço:"), edtEndereco);
    fe->addRow(QStringLiteral("Número:"), edtNumero);
    fe->addRow(QStringLiteral("Bairro:"), edtBairro);
    fe->addRow(QStringLiteral("Complemento:"), edtComplemento);
    fe->addRow(QStringLiteral("CEP:"), edtCep);
    fe->addRow(QStringLiteral("Cidade:"), cidEndereco);
    fd->addRow(QStringLiteral("Celular:"), edtCelular);
    fd->addRow(QStringLiteral("Fone Residencial:"), edtFoneRes);
    fd->addRow(QStringLiteral("E-mail:"), edtEmail);
    fd->addRow(QStringLiteral("E-mail alternativo:"), edtEmailAlternativo);
    grade->addWidget(esq, 0, 0);
    grade->addWidget(dir, 0, 1);
    // An empty stretching row below the two columns keeps them at the top of the page.
    grade->setRowStretch(1, 1);
}

void TPaginaAcademicoContato::vincularCampos()
{
    // Only the student row is used here; cidade_endereco_id is deliberately absent and handled by
    // mostrar and gravar.
    vincular(FDados.rgAcademico,
             {{edtEndereco, "endereco"},
              {edtNumero, "numero"},
              {edtBairro, "bairro"},
              {edtComplemento, "complemento"},
              {edtCep, "cep"},
              {edtCelular, "fone_celular"},
              {edtFoneRes, "fone_res"},
              {edtEmail, "email"},
              {edtEmailAlternativo, "email_alternativo"}});
}

void TPaginaAcademicoContato::mostrar()
{
    // The raw column value is passed on, so a student with no address city hands mostrarCidade a
    // null value.
    FDados.mostrarCidade(cidEndereco, FDados.rgAcademico.valor(QStringLiteral("cidade_endereco_id")));
}

void TPaginaAcademicoContato::gravar()
{
    // the address keeps its city when none is chosen
    if (cidEndereco->cidadeId() > 0)
        FDados.rgAcademico.definirValor(QStringLiteral("cidade_endereco_id"), cidEndereco->cidadeId());
}
