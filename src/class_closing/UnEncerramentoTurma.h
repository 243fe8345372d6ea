#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TConexao;
class TProgressoLote;

// "Encerramento de turmas": the classes of a period, with how many are still open, closed or reopened
// in bulk by the office. A bulk run is one transaction: it closes (or reopens) every ticked class
// whole, all its groups, and either all of it is written or none.
class TfrmEncerramentoTurma : public QWidget
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    explicit TfrmEncerramentoTurma(TSessao &sessao, QWidget *parent = nullptr);

    // Columns of the grid.
    enum Coluna { ColSelecionado, ColTurmaId, ColGrupo, ColCodigoCurso, ColEncerrado, ColData, ColHora, ColCurso,
                  ColCodigoDisciplina, ColDisciplina, ColTurma, ColProfessores, ColHorarios, Colunas };

    void cbRegimeChange();
    void cbAnoChange();
    void cbPeriodoLetivoChange();
    // Lists the classes of the chosen period and course, and counts them.
    void filtrar();
    void marcarTodas(bool marcar);
    void encerrarSelecionadas();
    void reabrirSelecionadas();
    // Asks a run in progress to stop (it rolls back).
    void cancelarOperacao();
    // Ticks the rows of the group (by its id); false when it is not listed.
    bool marcarGrupo(int grupo, bool marcar = true);

    QComboBox *cbRegime, *cbAno, *cbPeriodoLetivo, *cbCurso;
    QCheckBox *chkApenasAbertas;
    QPushButton *btSelecionarTudo, *btDesmarcar, *btEncerrarSelecionadas, *btReabrirSelecionadas;
    QPushButton *btPlanosEnsino, *btNotas, *btMatriculas, *btRegistroAulas, *btVerPorProfessores, *btRelatorio,
        *btFecharJanela;
    QTableView *grid;
    QStandardItemModel *modelo;
    QLabel *lbTurmasOfertadas, *lbTurmasAbertas, *lbPercentualTurmas, *lbAlunosMatriculados, *lbTotalMatriculas,
        *lbMatriculasEncerradas, *lbPercentualMatriculas, *lbResumo;
    QProgressBar *pbProgresso;
    QPushButton *btCancelarOperacao;
    TPermissoes permissoes;

    static inline const QString MsgSemPermissao = QStringLiteral("Você não tem permissão para encerrar turmas");

private:
    // One class a bulk run changes, from the ticked rows.
    struct Alvo
    {
        int turma;
        int matriculas; // active enrolments of the class
        int historicos; // history entries its enrolments have
    };
    QWidget *montarFiltros();
    QWidget *montarBotoes();
    QWidget *montarEstatisticas();
    void carregarLista();
    void estatisticas();
    void atualizarBotoes();
    // Ticked classes whose "Encerrado ?" is encerrado ("Sim"/"Não"), each once.
    QList<Alvo> alvos(const QString &encerrado) const;
    // What the run of "Encerrar selecionadas" and "Reabrir selecionadas" would change, kept in sight.
    void resumir();
    // Runs acao on each ticked class whose "Encerrado ?" is encerrado, after the question, in one
    // transaction with the progress bar and the grid hidden. A cancel or a failure rolls back and is told.
    void executar(const QString &encerrado, const QString &nenhuma, const QString &pergunta,
                  bool (*acao)(TConexao &, int), const QString &sucesso, const QString &erro);
    void terminarLote(int linha);
    int grupoAtual() const;

    TSessao &FSessao;
    TDireitos FDireitos;
    TProgressoLote *FProgresso;
    QWidget *FConteudo;
};
