/*
 * Declares the entry page. It exposes public widget pointers for the entry, transfer and
 * entrance-exam groups, and has three private builders that the constructor calls in order. It
 * overrides the hooks for filling lists, showing, saving and binding fields.
 */
#pragma once

#include "UnPaginaAcademico.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class TCampoCidade;

// "Ingresso": how the student came in; the transfer and entrance-exam groups show by the entry type.
class TPaginaAcademicoIngresso : public TPaginaAcademico
{
    Q_OBJECT
public:
    TPaginaAcademicoIngresso(TDadosAcademico &dados, QWidget *moldura);

    void preencherListas() override;
    void mostrar() override;
    void gravar() override;

    // The montar helpers create these boxes; mostrar shows or hides the transfer and exam groups
    // for each record.
    QGroupBox *gbIngresso, *gbTransferencia, *gbVestibular;
    QLineEdit *edtAnoIngresso, *edtSemestreIngresso, *edtTipoIngresso;
    QSpinBox *spTempoCurso, *spAnoOrigem, *spSemestreOrigem, *spAnoTrancamento, *spSemestreTrancamento;
    QLineEdit *edtInstSigla, *edtInstNome, *edtDisciplinasVestibular, *edtAnoIngressoTransf;
    TCampoCidade *cidInstituicao;
    QComboBox *cbPaisInstituicao;
    QDateEdit *dtVestibularInicio, *dtVestibularFim;
    QLineEdit *edtChamada, *edtPontos, *edtClassificacao, *edtVestibular, *edtFormaInscricao, *edtFormaMatricula;
    QCheckBox *chkCotista;

protected:
    void vincularCampos() override;

private:
    void montarIngresso();
    void montarTransferencia();
    void montarVestibular();
};
