/*
 * Runs the actions the enrolment screens take on one enrolment: enrolling through a server
 * function, deleting or cancelling, and processing its grade into the history. `remover` and
 * `cancelar` both read what depends on the enrolment through `lerPendencias`, then word their
 * questions from it. Both end in `gravarCancelamento` when the user picks cancellation. Each write
 * runs inside a `TTransacao` that is confirmed only after its last statement. The confirmations
 * and messages go through `TMensagens`, so every public method returns false when the user
 * declines.
 */
#include "UnMatricularOperacoes.h"

#include "core/UnMensagens.h"
#include "core/UnSessao.h"

#include <QSqlQuery>

namespace {
// Used when the timetable clash is checked; the literal 'S' is passed to both enrolment functions.
const QString SqlMatricular = QStringLiteral("SELECT secretaria.matricular_aluno_2(:cc, :grupo, 'S', :justificativa)");
const QString SqlMatricularSemChoque = QStringLiteral(
    "SELECT secretaria.matricular_sem_choque_horario(:cc, :grupo, 'S', :justificativa)");
// What hangs on an enrolment; FOR UPDATE keeps a grade from arriving between the count and the delete.
const QString SqlPendencias = QStringLiteral(
    "SELECT (SELECT count(*) FROM secretaria.notas n WHERE n.matricula_id = m.id) AS notas, "
    "       (SELECT count(*) FROM secretaria.faltas f WHERE f.matricula_id = m.id) AS faltas, "
    "       (SELECT count(*) FROM secretaria.matricula_acoes a WHERE a.matricula_id = m.id) AS acoes, "
    "       EXISTS (SELECT 1 FROM secretaria.historicos h WHERE h.matricula_id = m.id) AS historico "
    "  FROM secretaria.matriculas m WHERE m.id = :id");
// Appended only when `travar` is set, so `remover` locks the enrolment row while it decides, and
// `cancelar` reads without a lock.
const QString TravarLinha = QStringLiteral(" FOR UPDATE OF m");
const QString SqlExcluir = QStringLiteral("DELETE FROM secretaria.matriculas WHERE id = :id");
// The user name is concatenated into the stored justification, so each cancellation records who
// made it.
const QString SqlCancelar = QStringLiteral(
    "UPDATE secretaria.matriculas SET situacao = 2, data_cancelamento = NOW(), tipo_cancelamento = 'S', "
    "       justificativa = 'Matricula cancelada pela secretaria (' || :usuario || ')' "
    " WHERE id = :id");
// Both link deletions find their rows through the history entries of the enrolment, so they must
// run before `SqlExcluirHistorico` removes those entries; run after it, the subqueries would match
// nothing.
const QString SqlExcluirLigacoes = QStringLiteral(
    "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id IN "
    "(SELECT h.id FROM secretaria.historicos h WHERE h.matricula_id = :id)");
const QString SqlExcluirDispensas = QStringLiteral(
    "DELETE FROM secretaria.dispensas_historico WHERE historico_id IN "
    "(SELECT h.id FROM secretaria.historicos h WHERE h.matricula_id = :id)");
const QString SqlExcluirHistorico = QStringLiteral("DELETE FROM secretaria.historicos WHERE matricula_id = :id");
const QString SqlProcessar = QStringLiteral("SELECT secretaria.processar_nota_matricula(:id, :usuario)");

// Shared by `remover` and `cancelar` as the warning line for an existing history entry.
const QString LinhaHistorico = QStringLiteral(" Foi gerado o historico desta matricula. ");

// `existe` stays false when the enrolment row is not found, and every count then stays zero.
struct Pendencias
{
    bool existe = false;
    int notas = 0, faltas = 0, acoes = 0;
    bool historico = false;
};

Pendencias lerPendencias(TConexao &conexao, int matricula, bool travar)
{
    // Parameters by name; the values are read back by column position, in the order the SELECT
    // lists them.
    QSqlQuery q = conexao.executar(SqlPendencias + (travar ? TravarLinha : QString()),
                                   {{QStringLiteral("id"), matricula}});
    Pendencias p;
    if (!q.next())
        return p;
    p.existe = true;
    p.notas = q.value(0).toInt();
    p.faltas = q.value(1).toInt();
    p.acoes = q.value(2).toInt();
    p.historico = q.value(3).toBool();
    return p;
}
} // namespace

void TOperacoesMatricula::matricular(int cursaCurso, int grupo, const QString &justificativa, bool verificarChoque)
{
    // `verificarChoque` true picks `SqlMatricular`; false picks the function that skips the clash
    // test. Refusals come back as exceptions from `executar`, so nothing is returned.
    FSessao.Conexao.executar(verificarChoque ? SqlMatricular : SqlMatricularSemChoque,
                             {{QStringLiteral("cc"), cursaCurso},
                              {QStringLiteral("grupo"), grupo},
                              {QStringLiteral("justificativa"), justificativa}});
}

TOperacoesMatricula::TextosRemocao TOperacoesMatricula::textosAluno()
{
    return {QStringLiteral("Tem certeza que deseja excluir a matricula deste aluno?"),
            QStringLiteral(" Este aluno possui nota registrada \r"),
            QStringLiteral(" Este aluno possui faltas registrada "), QString()};
}

TOperacoesMatricula::TextosRemocao TOperacoesMatricula::textosTurma(const QString &nomeAluno)
{
    return {QStringLiteral("Tem certeza que deseja excluir a matricula do aluno, ") + nomeAluno + u'?',
            QStringLiteral(" Este aluno possui nota(s) registrada(s) \r"),
            QStringLiteral(" Este aluno possui falta(s) registrada(s) "),
            QStringLiteral(" Esta matrícula possui ações de alteração registrada(s) ")};
}

bool TOperacoesMatricula::remover(int matricula, const TextosRemocao &textos)
{
    if (!TMensagens::confirmar(QStringLiteral("Confirmação"), textos.pergunta))
        return false;
    QString linhas;
    {
        // The lock from `lerPendencias` is taken inside this transaction. The count and the delete
        // therefore see the same rows.
        TTransacao transacao(FSessao.Conexao);
        const Pendencias p = lerPendencias(FSessao.Conexao, matricula, true);
        if (!p.existe)
            return false;
        if (p.notas > 0)
            linhas += textos.nota + u'\n';
        if (p.faltas > 0)
            linhas += textos.faltas + u'\n';
        // An empty `acoes` text turns off this check: `textosAluno` leaves it empty, so the action
        // count is ignored there.
        if (!textos.acoes.isEmpty() && p.acoes > 0)
            linhas += textos.acoes + u'\n';
        // deleting it would leave its history entry pointing at nothing
        if (p.historico)
            linhas += LinhaHistorico + u'\n';
        // Deletes only when no refusal line was gathered. Any line at all moves the flow to the
        // cancellation offer below.
        if (linhas.isEmpty()) {
            FSessao.Conexao.executar(SqlExcluir, {{QStringLiteral("id"), matricula}});
            transacao.confirmar();
            return true;
        }
    }
    // This question comes after the transaction's block has closed, so the user answers with no
    // transaction open here. The cancellation then opens its own transaction.
    if (!TMensagens::confirmar(QStringLiteral("Alerta"),
                               QStringLiteral("Impossivel realizar esta operação.\r") + linhas
                                   + QStringLiteral(" Deseja cancelar esta matricula em vez de excluir?")))
        return false;
    gravarCancelamento(matricula);
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Matricula cancelada"));
    return true;
}

bool TOperacoesMatricula::cancelar(int matricula)
{
    if (!TMensagens::confirmar(QStringLiteral("Confirmação"),
                               QStringLiteral("Tem certeza que deseja cancelar a matricula deste aluno?")))
        return false;
    // Unlike `remover`, the enrolment is not locked, and the warnings only inform: the user may
    // still go ahead.
    const Pendencias p = lerPendencias(FSessao.Conexao, matricula, false);
    if (!p.existe)
        return false;
    QString avisos;
    if (p.notas > 0)
        avisos += QStringLiteral(" Este aluno possui nota registrada \n");
    if (p.historico)
        avisos += LinhaHistorico + u'\n';
    if (p.faltas > 0)
        avisos += QStringLiteral(" Este aluno possui faltas registrada \n");
    // With no warnings the cancellation goes ahead after the first confirmation alone; with
    // warnings, anything but Ok stops it.
    if (!avisos.isEmpty()
        && TMensagens::perguntar(QStringLiteral("Alerta"),
                                 avisos + QStringLiteral(" Deseja realmente cancelar esta matricula?"),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, TMensagens::Icone::Aviso)
            != QMessageBox::Ok)
        return false;
    gravarCancelamento(matricula);
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Matricula cancelada"));
    return true;
}

void TOperacoesMatricula::gravarCancelamento(int matricula)
{
    const Parametros id{{QStringLiteral("id"), matricula}};
    // the enrolment, its history entry and the entry's links go together or not at all
    TTransacao transacao(FSessao.Conexao);
    // The enrolment row is updated first, then the history links and the entries themselves are
    // removed. All four statements share one confirmation.
    FSessao.Conexao.executar(SqlCancelar,
                             {{QStringLiteral("id"), matricula}, {QStringLiteral("usuario"), FSessao.Fusuario}});
    FSessao.Conexao.executar(SqlExcluirLigacoes, id);
    FSessao.Conexao.executar(SqlExcluirDispensas, id);
    FSessao.Conexao.executar(SqlExcluirHistorico, id);
    transacao.confirmar();
}

bool TOperacoesMatricula::processarNota(int matricula)
{
    if (!TMensagens::confirmar(
            QStringLiteral("Confirmar"),
            QStringLiteral(
                "Tem certeza que deseja processar a nota desta disciplina e registra-la no historico do aluno?")))
        return false;
    bool processada = false;
    try {
        TTransacao transacao(FSessao.Conexao);
        // The server function's boolean result tells whether something was written; false leads to
        // `MensagemJaEncerrada` below.
        processada = FSessao.Conexao
                         .valor(SqlProcessar,
                                {{QStringLiteral("id"), matricula}, {QStringLiteral("usuario"), FSessao.Fusuario}})
                         .toBool();
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Erro ao realizar esta operação\n") + e.mensagem());
        throw ErroExplicado();
    }
    if (!processada) {
        TMensagens::avisar(QStringLiteral("Atenção"), MensagemJaEncerrada);
        return false;
    }
    TMensagens::informar(QStringLiteral("Sucesso"), QStringLiteral("Operação realizada com sucesso"));
    return true;
}
