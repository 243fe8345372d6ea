/*
 * Opens separate libpq connections to the test database to play several clerks at once.
 * simultaneos opens one connection per statement and begins a transaction in each, then starts one
 * thread per connection. A barrier holds every thread until all have arrived, so the statements
 * reach the server together, and each connection then commits or rolls back on its own outcome.
 * semFalhasInesperadas judges those results, and comColegaEmTransacao keeps another connection's
 * transaction open while the caller's step runs.
 */
#include "UnSessoesSimultaneas.h"

#include <algorithm>
#include <barrier>
#include <chrono>
#include <libpq-fe.h>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {
// One connection of a simulated clerk.
class TSessaoPg
{
public:
    explicit TSessaoPg(const QString &banco, const QString &servidor)
    {
        // Connects as postgres on port 5432 to the given host and database; a failed connection
        // throws with libpq's error message.
        const QByteArray info =
            QStringLiteral("host='%1' port=5432 dbname='%2' user=postgres").arg(servidor, banco).toUtf8();
        FConexao = PQconnectdb(info.constData());
        if (PQstatus(FConexao) != CONNECTION_OK)
            throw std::runtime_error(PQerrorMessage(FConexao));
        // Notices below warning level are silenced for this connection.
        executar("SET client_min_messages = warning");
    }
    ~TSessaoPg() { PQfinish(FConexao); }
    TSessaoPg(const TSessaoPg &) = delete;
    TSessaoPg &operator=(const TSessaoPg &) = delete;

    Resultado executar(const QByteArray &sql)
    {
        PGresult *r = PQexec(FConexao, sql.constData());
        Resultado res;
        const ExecStatusType s = PQresultStatus(r);
        // Any status other than a completed command or a row set counts as failure, and only then
        // are the SQLSTATE and the primary message read.
        res.ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
        // valor takes the first column of the first row only; a query with no rows leaves it
        // empty.
        if (res.ok && PQntuples(r) > 0 && PQnfields(r) > 0)
            res.valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
        if (!res.ok) {
            res.sqlstate = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            res.mensagem = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
        }
        PQclear(r);
        return res;
    }

private:
    PGconn *FConexao;
};

} // namespace

QList<Resultado> simultaneos(const TBancoTeste &banco, const QList<QByteArray> &instrucoes)
{
    std::vector<std::unique_ptr<TSessaoPg>> sessoes;
    for (qsizetype i = 0; i < instrucoes.size(); ++i) {
        sessoes.push_back(std::make_unique<TSessaoPg>(banco.nome(), banco.servidor()));
        // Connections and transactions are all open before any thread starts, so connection time
        // does not spread the statements apart.
        sessoes.back()->executar("BEGIN");
    }
    QList<Resultado> resultados(instrucoes.size());
    // The barrier expects one arrival per statement; with n statements, no thread goes on until
    // all n have called arrive_and_wait.
    std::barrier largada(std::ptrdiff_t(instrucoes.size()));
    std::vector<std::thread> fios;
    for (qsizetype i = 0; i < instrucoes.size(); ++i)
        fios.emplace_back([&, i] {
            largada.arrive_and_wait();
            // Each thread writes only its own index of resultados and uses only its own
            // connection.
            resultados[i] = sessoes[i]->executar(instrucoes[i]);
            sessoes[i]->executar(resultados[i].ok ? "COMMIT" : "ROLLBACK");
        });
    for (auto &f : fios)
        f.join();
    return resultados;
}

bool semFalhasInesperadas(const QList<Resultado> &resultados, const QStringList &recusasAceitas, QString &erro)
{
    for (const Resultado &r : resultados) {
        if (r.ok)
            continue;
        // A deadlock (SQLSTATE 40P01) fails even when its message would match an accepted refusal.
        if (r.sqlstate == QLatin1String("40P01")) {
            erro = QStringLiteral("deadlock: ") + r.mensagem;
            return false;
        }
        // A refusal is accepted when its message starts with any of the given prefixes; successes
        // are skipped, and the first unexpected failure ends the check with its text in erro.
        const bool aceita = std::any_of(recusasAceitas.begin(), recusasAceitas.end(),
                                        [&](const QString &m) { return r.mensagem.startsWith(m); });
        if (!aceita) {
            erro = r.sqlstate + u' ' + r.mensagem;
            return false;
        }
    }
    return true;
}

Resultado comColegaEmTransacao(const TBancoTeste &banco, const QByteArray &antes, const std::function<void()> &passo)
{
    TSessaoPg colega(banco.nome(), banco.servidor());
    colega.executar("BEGIN");
    // antes runs inside the colleague's open transaction, and its result is returned whether it
    // succeeded or not.
    const Resultado r = colega.executar(antes);
    std::thread confirma([&] {
        TSessaoPg olhar(banco.nome(), banco.servidor());
        // A third connection polls pg_stat_activity up to 200 times, 50 ms apart (about ten
        // seconds), and stops as soon as any session of this database waits on a lock.
        for (int i = 0; i < 200; ++i) {
            if (olhar.executar("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                               "AND wait_event_type = 'Lock'")
                    .valor
                != QLatin1String("0"))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // The colleague ends its transaction from the watcher thread, releasing the locks that
        // passo may be waiting on in this thread.
        colega.executar(r.ok ? "COMMIT" : "ROLLBACK");
    });
    passo();
    // Joining only after passo returns lets passo block on the colleague's locks until the commit
    // or rollback above frees them.
    confirma.join();
    return r;
}
