#pragma once

#include "core/UnLogClass.h"
#include "forms/UnBaseEdit.h"

#include <QVariant>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Alteração de histórico...": one entry of a bond's history with the curriculum grade entries it
// satisfies. The links are kept in a working list and written with the entry, in one transaction.
class TfrmEditHistorico : public TfrmBaseEdit
{
    Q_OBJECT
public:
    // Without idHistorico (or with one that finds no row) a new entry is started; nomeAluno goes
    // into the audit text.
    TfrmEditHistorico(TSessao &sessao, int estruturaId, const QVariant &idHistorico, int cursaCursoId,
                      const QString &nomeAluno, QWidget *parent = nullptr);

    static inline const QString MsgFaltas = QStringLiteral("A quantidade de faltas não pode ser menor que ZERO!");
    static inline const QString MsgNotaMaior = QStringLiteral("A nota não pode ser maior que DEZ!");
    static inline const QString MsgNotaMenor = QStringLiteral("A nota não pode ser menor que ZERO!");

    // Appends a grade entry of "Disciplina selecionada" to the working list.
    void btAdicionarClick();
    // Asks, then takes the current row out of the working list.
    void mnRemoverClick();
    // The grade entry ids of the working list, in its order.
    QList<int> equivalencias() const;

    QSpinBox *edtAno, *edtSemestre, *edtCargaHoraria, *edtFaltas;
    QLineEdit *edtCodigo;
    QPlainTextEdit *edtDisciplina;
    QComboBox *cbTipo, *cbResultado, *cbAvaliacao, *cbDisciplinaSelecionada;
    QDateEdit *dtProcessamento;
    QDoubleSpinBox *edtNota;
    QTableWidget *gridEquivalencias;
    QPushButton *btAdicionar;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void montarCampos();
    void montarEquivalencias();
    void carregarEquivalencias();
    void adicionarLinha(const QString &tipo, const QString &codigo, const QString &nome, int ch, int grade,
                        const QString &avaliacao);
    void linhaAtualMudou(int linha);
    // The range messages of a field left with a value out of range (the save checks them again).
    void conferirFaltas();
    void conferirNota();
    QStringList errosFaixa() const;

    int FEstrutura, FCursaCurso;
    QString FNomeAluno;
    TLogClass FLog;
};
