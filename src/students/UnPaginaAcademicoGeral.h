/*
 * Declares the general page of the student record as a TPaginaAcademico. Its widgets are public
 * members, so code outside the page can reach them. The private montar helpers build its groups.
 * The overridden preencherListas, mostrar, gravar and gravado hooks fill the lists, show the
 * record, write it back and run after a save.
 */
#pragma once

#include "UnPaginaAcademico.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;
class TCampoCidade;

// "Geral": the bond (course, structure, registration, track, joint formation, previous bond), the
// court action and the student's schooling before the course.
class TPaginaAcademicoGeral : public TPaginaAcademico
{
    Q_OBJECT
public:
    TPaginaAcademicoGeral(TDadosAcademico &dados, QWidget *moldura);

    void preencherListas() override;
    void mostrar() override;
    void gravar() override;
    void gravado() override;

    QLineEdit *edtRga, *edtNomeGeral, *edtCurso, *edtCc, *edtOcorrencia, *edtNomeCivilGeral;
    QComboBox *cbAcaoJudicial, *cbEstrutura, *cbReconhecimento, *cbFormacao, *cbCursoAnterior;
    QPlainTextEdit *txtObsJudicial;
    QGroupBox *gbEnsinoMedio, *gbOutras, *gbCursoAnterior;
    QLabel *lbNomeEscola;
    QLineEdit *edtNomeEscola;
    QSpinBox *spAnoConclusao;
    TCampoCidade *cidEnsinoMedio;
    QComboBox *cbComoCursou, *cbTipoEscola, *cbNivelEscolar;
    QLabel *lbConclusao, *lbDiplomacao, *lbColacao;
    QDateEdit *dtConclusao, *dtDiplomacao, *dtColacao;
    QLineEdit *edtPolo, *edtFormacaoConjunta, *edtReconhecimentoMec, *edtAprovacaoKwen;
    QToolButton *btLimparFormacaoConjunta;

protected:
    // Qt calls eventFilter for each object the filter is installed on, and a true result stops the
    // event there.
    void vincularCampos() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Unlike the other builders, montarVinculo returns the widget it builds.
    QWidget *montarVinculo();
    void montarEnsinoMedio();
    void montarOutras();
    void montarCursoAnterior();
    void mostrarNomes();
    void formacaoEscolhida();
    void escolherFormacaoConjunta();
    void limparFormacaoConjunta();
};
