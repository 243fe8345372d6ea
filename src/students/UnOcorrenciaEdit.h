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
