#pragma once

#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"
#include "forms/UnPartesBase.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QListWidget;
class QTabBar;
class QTableWidget;
class QToolButton;
class TBarraFerramentas;
class TPainelAdicionarMatricula;

// "Matricular": one bond's weekly timetable per academic period, and the registrar's operations on
// its enrolments (add, remove, cancel, process the grade, open the class, print).
class TFrmMatricular : public QDialog
{
    Q_OBJECT
public:
    TFrmMatricular(TSessao &sessao, int cursaCurso, QWidget *parent = nullptr);

    // The screen of a bond, modal over its window, freeing itself when closed.
    static TFrmMatricular *abrir(TSessao &sessao, int cursaCurso, QWidget *pai);
    // The enrolment screen showing among the program's windows, if any: the offering list enrols
    // into it.
    static TFrmMatricular *mostrada();

    // Enrols this screen's student in the group with the add panel's justification, under the add
    // button's rules, and shows the group's period.
    void matricularNoGrupo(int grupo);
    // Reads the periods again and shows the one with this id (the first when absent).
    void recarregar(int periodo = 0);

    int cursaCurso() const { return FCursaCurso; }
    int periodoAtual() const;
    // The enrolment of the selected cell or line without time; 0 when none.
    int matriculaSelecionada() const;

    TBarraFerramentas *barra;
    QToolButton *btAdicionarMatricula, *btRemoverMatricula, *btCancelarMatricula, *btAbrirTurma, *btImprimirHorario,
        *btImprimirAtestado, *btProcessarNota;
    QLabel *lbAcademico, *lbRga, *lbCurso, *lbAviso;
    QLabel *lbDetalheCurso, *lbDetalheDisciplina, *lbDetalheTurma, *lbDetalheDocente, *lbDetalheData;
    QTabBar *tabPeriodos;
    QTableWidget *gridHorario;
    QListWidget *lstSemHorario;
    TPainelAdicionarMatricula *pnAdicionar;

    static inline const QString MensagemExclusao = QStringLiteral(
        "Este aluno já possui ocorrencia de exclusão e não é possivel realizar matriculas");
    static inline const QString ForaDoPeriodo = QStringLiteral("Disponível apenas no período letivo em andamento");
    static inline const QString TurmaForaDoPeriodo = QStringLiteral(
        "Esta turma não pertence a um período letivo em andamento: não é possível matricular.");

private:
    struct Detalhe
    {
        int grupo = 0;
        int notaFechada = 0;
        QString curso, disciplina, turma, docente, data;
    };
    struct Periodo
    {
        int id = 0;
        bool atual = false;
    };

    QWidget *montarCorpo();
    void carregarCabecalho();
    void carregarHorario();
    void mostrarDetalhe();
    void atualizarBotoes();
    bool periodoCorrente() const;

    void btAdicionarMatriculaClick();
    void btMatricularClick();
    void btRemoverMatriculaClick();
    void btCancelarMatriculaClick();
    void btAbrirTurmaClick();
    void btProcessarNotaClick();
    void imprimirHorario();
    void imprimirAtestado();
    // True (after the message) for an intern or without a selection, when selecao is asked.
    bool recusar(bool exigirSelecao);

    TSessao &FSessao;
    int FCursaCurso;
    QString FNome;
    bool FMatriculavel = false;
    QList<Periodo> FPeriodos;
    QHash<int, Detalhe> FDetalhes;
    TPermissoes FPermMatriculas, FPermTurmas, FPermNota;
    TDireitos FDireitosMatriculas, FDireitosTurmas, FDireitosNota;
};
