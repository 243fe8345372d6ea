#pragma once

#include "UnPaginaAcademico.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QToolButton;
class TCampoCidade;

// "Documentos": identity card, voter's card and military document; a foreigner has only the first.
class TPaginaAcademicoDocumentos : public TPaginaAcademico
{
    Q_OBJECT
public:
    TPaginaAcademicoDocumentos(TDadosAcademico &dados, QWidget *moldura);

    void preencherListas() override;
    void mostrar() override;
    void gravar() override;
    // Shows the documents that apply to the kind of nationality the record has now.
    void mostrarNacionalidade();

    QGroupBox *gbTitulo, *gbRg, *gbMilitar;
    QLineEdit *edtTituloNumero, *edtRgNumero, *edtMilitarNumero;
    QDateEdit *dtTituloEmissao, *dtRgEmissao, *dtMilitarEmissao;
    TCampoCidade *cidTitulo;
    QComboBox *cbRgOrgao, *cbRgEspecie, *cbRgUf, *cbMilitarEspecie, *cbMilitarOrgao, *cbMilitarUf;
    QToolButton *btLimparRgOrgao, *btLimparRgUf, *btLimparMilitarOrgao, *btLimparMilitarUf;

protected:
    void vincularCampos() override;

private:
    void montarTitulo();
    void montarRg();
    void montarMilitar();
};
