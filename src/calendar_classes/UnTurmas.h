#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QComboBox;
class QLabel;
class QTabBar;
class QTableView;
class TLista;

// "Turmas": one teacher's classes, a tab per year and semester in which they teach, the latest
// chosen. A class is closed from here, and its reports asked for.
class TfrmTurmas : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    // professorId: the teacher's staff row.
    TfrmTurmas(TSessao &sessao, const QVariant &professorId, QWidget *parent = nullptr);

    // Lists the classes of the chosen tab and regime.
    void filtrar();
    // Closes the current row's class: stamped closed now, each group's enrolments given their results
    // and history rows, all in one transaction.
    void encerrarTurma();

    QTabBar *tabAnos;
    QComboBox *cbRegime;
    QTableView *grid;
    TLista *Lista;
    QLabel *lbId, *lbNome, *lbSiape, *lbSituacao, *lbLogin;
    QToolButton *btPlanoEnsino, *btFormula, *btNotas, *btRegistroAulas, *btFrequencia;
    QToolButton *btAlunosMatriculados, *btAtaFinal, *btEncerrarTurma, *btAcessoProfessor;

private:
    void montarCorpo();
    void montarBotoes();
    void carregarDocente();
    void carregarAnos();
    void atualizarBotoes();

    int FProfessor;
};
