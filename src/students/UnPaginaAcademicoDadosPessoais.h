#pragma once

#include "UnPaginaAcademico.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;
class TCampoCidade;

// "Dados pessoais": the person's names (civil and social), parents, CPF, birth and the census fields.
class TPaginaAcademicoDadosPessoais : public TPaginaAcademico
{
    Q_OBJECT
public:
    TPaginaAcademicoDadosPessoais(TDadosAcademico &dados, QWidget *moldura);

    static inline const QString MsgCpfInvalido = QStringLiteral("CPF não informado ou inválido!");
    static inline const QString MsgSemNascimento = QStringLiteral("O campo data de nascimento não pode ficar vazio!");

    void preencherListas() override;
    void mostrar() override;
    void definirEdicao(bool editando) override;
    void validar(TValidacao &v) const override;
    void gravar() override;
    // The CPF (as typed, or as stored) and the birth date: checked on every save, also when the page
    // was never built.
    static void validarDocumentos(const TDadosAcademico &dados, const QString &cpf, TValidacao &v);

    QLineEdit *edtNomeSocial, *edtNomePai, *edtNomeMae, *edtAcademicoId, *edtCpf, *edtNomeCivil, *edtJustificativa;
    QComboBox *cbNacionalidade, *cbTipoNacionalidade, *cbEstadoCivil, *cbNecessidades, *cbRacaCor, *cbSexo;
    QDateEdit *dtNascimento;
    QToolButton *btLimparNecessidades;
    TCampoCidade *cidNascimento, *cidOrigem;
    QLabel *lbCpfInvalido;
    QCheckBox *chkNomeSocial, *chkQuilombola;

signals:
    // The kind of nationality changed: the documents that apply change with it.
    void tipoNacionalidadeAlterado();

protected:
    void vincularCampos() override;

private:
    QWidget *montarNomes();
    QWidget *montarPessoa();
    // The CPF as it will be saved: the stored one, unless the field is open because that was invalid.
    QString cpf() const;
    void mostrarCpf();
    void cpfEditado();
    void nomeSocialMarcado(bool marcado);
};
