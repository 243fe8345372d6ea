#pragma once

#include "core/UnSessao.h"
#include "forms/UnPartesBase.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TLista;

// The history screen's page of the bond's complementary hours: the programmes of its hours
// records, and their removal.
class THorasComplementaresPagina : public QWidget
{
    Q_OBJECT
public:
    // direitos: the history screen's, which also rule the removal here
    THorasComplementaresPagina(TSessao &sessao, int cursaCursoId, const TDireitos &direitos, QWidget *parent);
    void carregar();
    // Removes the current programme and, with it, an hours record left without any, in one transaction.
    void btExcluirClick();

    static inline const QString MsgFalha = QStringLiteral("Ocorreu um erro ao realizar esta operação");

    QToolButton *btNovo, *btExcluir;
    QTableView *grid;
    TLista *Lista;

signals:
    // The hours changed: the bond's consolidated workload must follow.
    void horasMudaram();

private:
    TSessao &FSessao;
    int FCursaCurso;
    const TDireitos &FDireitos;
};

// The teacher-training course's page of complementary disciplines, capped in hours.
class TFormacaoProfessoresPagina : public QWidget
{
    Q_OBJECT
public:
    TFormacaoProfessoresPagina(TSessao &sessao, int cursaCursoId, QWidget *parent);

    static inline const QString CodigoCurso = QStringLiteral("0616");
    static constexpr int LimiteHoras = 360;
    static inline const QString MsgLimite = QStringLiteral(
        "O limite de carga horária desta modalidade de disciplinas já foi atingido(360 horas).");

    void carregar();
    void btAdicionarClick();
    void btExcluirClick();
    int totalHoras() const { return FTotal; }

    QComboBox *cbDisciplina, *cbPeriodo;
    QLineEdit *edtObservacao;
    QPushButton *btAdicionar, *btExcluir;
    QTableView *grid;
    TLista *Lista;
    QLabel *lbTotalHoras;

private:
    TSessao &FSessao;
    int FCursaCurso;
    int FTotal = 0;
};
