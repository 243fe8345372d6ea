#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// Kinds of occurrence of a course bond (entry, enrolment, leave, end of bond, other). Only the
// rows of level 0 belong to this program.
class TfrmTipoOcorrencia : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmTipoOcorrencia(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    QComboBox *cbFiltroTipo;
    QLineEdit *edtSigla, *edtNome;
    QComboBox *cbTipo;
    QCheckBox *ckAtiva, *ckContabiliza;

protected:
    bool validar() override;
    void gravar() override;
};
