#pragma once

#include "UnProcessoAproveitamento.h"
#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QTableView;
class QTableWidget;
class QToolButton;
class TBarraFerramentas;
class TLista;

// "Conferir aproveitamento": one credit-transfer request's resolution, the disciplines credited
// under it and the refused ones. The credited disciplines are edited here; the analysis is closed
// (fixing the student's enrolments and progress) and reopened for the course coordination.
class TFrmConferirAproveitamento : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // ano and semestre: the request's period, for the history rows of newly credited disciplines.
    TFrmConferirAproveitamento(TSessao &sessao, int cursaCurso, int ano, int semestre, int resolucao,
                               QWidget *parent = nullptr);

    static inline const QString MsgSemDados = QStringLiteral(
        "O processo não pode ser encerrado pois está sem dados de resolução!");
    static inline const QString MsgFalha = QStringLiteral("Não foi possivel realizar esta operação");

    // Reads the resolution and its disciplines again and sets the buttons by its state.
    void carregar();
    int cursaCurso() const { return FProcesso.cursaCurso(); }

    QLabel *lbNome, *lbRga, *lbCurso, *lbEncerramento;
    QTableWidget *gridResolucao;
    QTableView *gridDeferidas, *gridIndeferidas;
    TLista *ListaDeferidas, *ListaIndeferidas;
    TBarraFerramentas *barra;
    QToolButton *btEncerrar, *btRejeitar, *btPendente, *btReabrir, *btHistorico, *btAnalise, *btAbrirEdicao,
        *btAdicionar, *btRemover, *btImprimir;
    QMenu *mnImprimir;
    QAction *mnAdReferendum, *mnConselho;
    TPermissoes permissoes, permissoesHistorico;

private:
    void montarBarra();
    void carregarResolucao();
    void habilitar();
    void editar(const QStringList &nomes);
    void abrirParaEdicao();
    void btRemoverClick();
    void mudarSituacao(int situacao, const QString &pergunta);
    void btEncerrarClick();
    void btReabrirClick();
    void imprimir(const QString &tipo, const QString &subtitulo);
    QStringList nomesDoGrupo() const;

    TSessao &FSessao;
    int FAno, FSemestre, FResolucao;
    TProcessoAproveitamento FProcesso;
    int FSituacao = 0;
    bool FTemDataResolucao = false, FTemDataConselho = false;
    TDireitos FDireitos;
};
