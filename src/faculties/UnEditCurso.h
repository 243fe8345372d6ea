#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

// A course and its current registration, saved together in one transaction. A new course of the EAD
// regime gets its poles before the transaction commits, so a course never exists half made.
class TfrmEditCurso : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // The first code of the faculty not held by any course: its code and a number of at least two
    // digits, counted from the faculty's courses plus one and skipping the numbers in use.
    static QString proporCodigo(TConexao &conexao, const QVariant &faculdade);

    // A null id starts a new course.
    TfrmEditCurso(TSessao &sessao, const QVariant &curso, QWidget *parent = nullptr);
    bool alterar() const { return FAlterar; }

    QComboBox *cbFaculdade, *cbRegime, *cbTipoCurso, *cbAtivo, *cbFormato, *cbArea, *cbTurno, *cbModalidade,
        *cbFormacaoConjunta;
    QToolButton *btFormacao;
    QLineEdit *edtCodigo, *edtNome, *edtReconhecimentoMec, *edtAprovacaoKwen;
    QCheckBox *ckFormacaoConjunta, *ckEnade;
    QDoubleSpinBox *edtLimiteMinimo, *edtLimiteMaximo;
    QSpinBox *edtVagas;
    QDateEdit *dtInicio, *dtFim;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void montarCampos();
    void faculdadeEscolhida();
    void gravarRegistros();
    // The course's formations a joint course may name, read again after the formation dialog.
    void carregarFormacoesConjuntas();
    void formacaoConjuntaMudou();
    void abrirFormacoes();

    TRegistro FRegistro;
    QVariant FCurso;
    bool FAlterar;
};
