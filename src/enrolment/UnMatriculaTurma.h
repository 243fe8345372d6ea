/*
 * Declares the dialog that lists one class group's enrolments, with the header labels, situation
 * filter, grid and action buttons it fills, and the messages its enrol checks show. The private
 * state holds the session, the group id and what the header query sets: the period key and whether
 * the group is cancelled.
 */
#pragma once

#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>
#include <QVariant>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TLista;

// "Acadêmicos matriculados...": the enrolments of one class group, where a student is enrolled in
// the group and enrolments are removed or cancelled.
class TfrmMatriculaTurma : public QDialog
{
    Q_OBJECT
public:
    // grupo: secretaria.grupos.id (an invalid value opens on no group)
    TfrmMatriculaTurma(TSessao &sessao, const QVariant &grupo, QWidget *parent = nullptr);

    void carregarLista();

    QLabel *lbGrupo, *lbTurma, *lbDisciplina, *lbCurso, *lbDocente, *lbChPratica, *lbChTeorica, *lbChTotal,
        *lbAvaliacao, *lbFrequencia, *lbEncerrada, *lbSemestre;
    QComboBox *cbSituacao;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btMatricularAluno, *btRemoverMatricula, *btCancelarMatricula;

    static const TDescritorTela Descritor;
    static inline const QString MensagemExclusao = QStringLiteral(
        "Este aluno possui ocorrência de exclusão, não é permitido realizar matriculas para alunos com exclusão");
    static inline const QString MensagemOfertaPosterior = QStringLiteral(
        "Não é possivel matricular este aluno. Esta disciplina foi ofertada após a exclusão do aluno");
    static inline const QString PerguntaSeriado = QStringLiteral(
        "Você esta matriculando um aluno do regime SERIADO, deseja matriculá-lo mesmo com possivel choque de "
        "horário?\rUtilize SIM para matricular sem verificar choque de horário e NÃO para matricular verificando "
        "choque de horário.");

private:
    void carregarCabecalho();
    void atualizarBotoes();
    bool recusar(bool exigirSelecao);
    void btMatricularAlunoClick();
    void btRemoverMatriculaClick();
    void btCancelarMatriculaClick();

    TSessao &FSessao;
    // 0 when the constructor's QVariant was invalid; atualizarBotoes then disables enrolling.
    int FGrupo;
    // Integer period key of the group from the header query; it stays 0 if that query finds no
    // row.
    int FChavePeriodo = 0;
    bool FCancelada = false;
    // Declared before FDireitos, which is constructed from it. Members initialise in declaration
    // order, so swapping the two would hand FDireitos an object not yet constructed.
    TPermissoes FPermissoes;
    TDireitos FDireitos;
};
