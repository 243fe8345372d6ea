#pragma once

#include <QString>

class TConexao;

// The writes of a credit-transfer review on its resolution: its state, closing and reopening the
// analysis, and the student's progress figures they change.
class TProcessoAproveitamento
{
public:
    TProcessoAproveitamento(TConexao &conexao, int cursaCurso, int resolucao);

    enum Situacao { Pendente = 0, Indeferido = 1, Deferido = 2, Analise = 3, DeferidoParcialmente = 4 };
    static QString textoSituacao(int situacao);
    // Closed analyses: refused, granted or partly granted.
    static bool encerrada(int situacao)
    {
        return situacao == Indeferido || situacao == Deferido || situacao == DeferidoParcialmente;
    }

    // Resolutions recorded before the history workloads followed the curriculum offering.
    static constexpr int LimiteReprocessamento = 5020;

    int situacao();
    // Whether the resolution names any resolution or council decision, or their dates.
    bool temDadosResolucao();
    void definirSituacao(int situacao);

    // Gives every history row of the resolution the hours of its curriculum offering.
    void reprocessarCargas();
    // Closes the analysis: its state from the request disciplines (all granted 2, some 4, none 1),
    // the student's active enrolments in the credited disciplines cancelled, progress stored.
    // The caller holds the transaction.
    void encerrar();

    // The bond the student studies now, when another record of the same entry is active in
    // another course (0 when none); rga, nome and curso describe it.
    struct NovoVinculo
    {
        int cursaCurso = 0;
        QString rga, nome, curso;
    };
    NovoVinculo vinculoAtual();
    // Moves every request and resolution of this bond to the new one; the process follows it.
    void moverPara(int novoCursaCurso);
    // Returns a closed resolution to pending: the decision fields, the request disciplines'
    // decisions and every credited discipline and history row of it are erased; progress stored.
    // The caller holds the transaction.
    void reabrir();

    // Stores the bond's progress with and without its current enrolments.
    void gravarPorcentagem();

    int cursaCurso() const { return FCursaCurso; }

private:
    TConexao &FConexao;
    int FCursaCurso, FResolucao;
};
