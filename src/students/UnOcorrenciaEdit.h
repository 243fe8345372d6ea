#pragma once

#include "forms/UnBaseEdit.h"

#include <QVariant>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QSpinBox;

// Records or changes one occurrence of a bond, with the side effects its kind has on the bond's
// enrolments, its entry row and the student record's dates, all in one transaction.
class TfrmEditOcorrencias : public TfrmBaseEdit
{
    Q_OBJECT
public:
    // Without idOcorrencia a new occurrence of the bond is started.
    TfrmEditOcorrencias(TSessao &sessao, int cursaCursoId, const QVariant &idOcorrencia = {},
                        QWidget *parent = nullptr);

    static inline const QString MensagemDuplicada = QStringLiteral(
        "Não é possível adicionar ou alterar a ocorrência, pois já existe uma ocorrência com o mesmo ano, semestre, "
        "periodo letivo e tipo de ocorrência!");

    // An exclusion cancels the bond's enrolments still open in the period (:id the bond, :periodo);
    // those that already ended (cancelled, rejected, removed, copies) keep their own history.
    static inline const QString SqlCancelarMatriculas = QStringLiteral(
        "UPDATE secretaria.matriculas SET observacao = :obs, situacao = 2, data_cancelamento = CURRENT_DATE, "
        "       tipo_cancelamento = 'S' "
        " WHERE id IN (SELECT m.id FROM secretaria.matriculas m "
        "                JOIN secretaria.grupos g ON g.id = m.grupo_id "
        "                JOIN secretaria.turmas t ON t.id = g.turma_id "
        "               WHERE m.cursa_curso_id = :id AND t.periodo_letivo_id = :periodo "
        "                 AND m.situacao IN (0, 1, 5))");
    static inline const QString ObsExclusao =
        QStringLiteral("EXC.: Lançamento de EDE no sistema, cancelamento de matrícula automático!");

    // The server's text names the occurrences' uniqueness rule.
    static bool violacaoUnicidade(const QString &mensagemServidor);

    QDateEdit *dtData;
    QComboBox *cbPeriodo;
    QComboBox *cbTipo;
    QPlainTextEdit *edtObs;
    QSpinBox *edtOrdem;
    QSpinBox *edtAno;
    QSpinBox *edtSemestre;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void carregarListas();
    void cbPeriodoChange(int indice);
    QString siglaTipo() const;
    QString categoriaTipo() const;

    int FCursaCurso;
    bool FNovo;
    QLabel *lbOrdem;
    // decided by validar() for the gravar() that follows
    QString FCancelamento;
    bool FDatasDiploma = false;
    QVariant FColacao, FDiplomacao;
};
