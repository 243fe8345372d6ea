/*
 * Checks that a screen operation fails as a unit: it runs the operation once whole, then once per
 * statement with that statement made to fail. Each try resets the key sequences of the touched
 * tables, opens a fresh session and screen, and records every statement through the connection's
 * observer. It also takes sorted text snapshots of the tables before and after. A try that failed
 * before any COMMIT must leave the tables unchanged and show exactly one error box. One that got
 * past a COMMIT, or ran to the end, must match the whole run's stable snapshot.
 */
#include "UnFalhaTeste.h"

#include "forms/UnRegistro.h"

#include <QSqlQuery>
#include <QTest>
#include <libpq-fe.h>

namespace {

struct Sequencia
{
    QString nome;
    QVariant valor; // last value handed out; null when none was yet
};

// The sequences behind the tables' keys, with where they stand now.
QList<Sequencia> sequencias(const TBancoTeste &banco, const QStringList &tabelas)
{
    QList<Sequencia> r;
    for (const QString &t : tabelas) {
        // Each column's owning sequence comes from pg_get_serial_sequence; pg_sequence_last_value
        // is null for a sequence never called.
        QSqlQuery q = banco.conexao().executar(
            QStringLiteral("SELECT s, pg_sequence_last_value(s::regclass) FROM (SELECT pg_get_serial_sequence(:t, "
                           "attname) AS s FROM pg_attribute WHERE attrelid = :t::regclass AND attnum > 0 AND NOT "
                           "attisdropped) c WHERE s IS NOT NULL"),
            {{QStringLiteral("t"), t}});
        while (q.next())
            r << Sequencia{q.value(0).toString(), q.value(1)};
    }
    return r;
}

// Every try draws the same keys, so that the rows of two whole runs compare equal.
void voltar(const TBancoTeste &banco, const QList<Sequencia> &lista)
{
    // A null value gives setval(s, 1, false), so the next key is 1; otherwise setval(s, v, true),
    // so the next key is v + 1.
    for (const Sequencia &s : lista)
        banco.conexao().executar(QStringLiteral("SELECT setval(:s::regclass, :v, :chamada)"),
                                 {{QStringLiteral("s"), s.nome},
                                  {QStringLiteral("v"), s.valor.isNull() ? QVariant(1) : s.valor},
                                  {QStringLiteral("chamada"), !s.valor.isNull()}});
}

struct Tentativa
{
    bool falhou = false;
    // a COMMIT ran before the statement that failed
    bool confirmada = false;
    // antes and depois cover all columns; depoisEstavel leaves out time-typed and hora_ columns,
    // whose values differ between runs.
    QStringList antes, depois, depoisEstavel;
    QStringList instrucoes; // what the step ran, in order
    QList<TMensagensTeste::Mostrada> mostradas;
    QStringList textos;
    bool ociosa = true; // the session is outside any transaction afterwards
};

int erros(const Tentativa &t)
{
    return int(std::count_if(t.mostradas.cbegin(), t.mostradas.cend(),
                             [](const auto &m) { return m.icone == TMensagens::Icone::Erro; }));
}

// Boxes that tell the person something (the questions on the way are part of the step).
int avisos(const Tentativa &t)
{
    return int(std::count_if(t.mostradas.cbegin(), t.mostradas.cend(), [](const auto &m) { return !m.pergunta; }));
}

// One try with the n-th statement of the person's step failing (0: none).
Tentativa tentar(const TBancoTeste &banco, const TOperacaoFalha &op, const QString &usuario,
                 const QList<Sequencia> &chaves, int n)
{
    Tentativa t;
    voltar(banco, chaves);
    auto sessao = banco.novaSessao(usuario);
    TMensagensTeste msgs;
    std::unique_ptr<QWidget> tela = op.preparar(*sessao);
    // The snapshot is taken after preparar, so rows that preparar itself writes count as already
    // there.
    t.antes = TFalhaTeste::foto(banco, op.tabelas, false);
    // Boxes shown while preparing are dropped, so the counts cover only agir.
    msgs.limpar();
    sessao->Conexao.definirObservador([&](const QString &sql, const Parametros &) { t.instrucoes << sql.trimmed(); });
    sessao->Conexao.falharNaInstrucao(n);
    op.agir(*tela, msgs);
    // With n set, the try counts as failed once the connection no longer reports the failure as
    // pending.
    t.falhou = n > 0 && !sessao->Conexao.falhaPendente();
    sessao->Conexao.falharNaInstrucao(0);
    sessao->Conexao.definirObservador(nullptr);
    // Only the statements before the failing one count: for n = 3, statements 1 and 2 are searched
    // for COMMIT.
    t.confirmada = t.instrucoes.mid(0, n - 1).contains(QStringLiteral("COMMIT"), Qt::CaseInsensitive);
    t.mostradas = msgs.mostradas();
    t.textos = msgs.textos();
    // The session counts as idle only if the wrapper reports no transaction and, where there is a
    // libpq handle, libpq reports PQTRANS_IDLE.
    t.ociosa = !sessao->Conexao.emTransacao()
        && (!sessao->Conexao.nativa() || PQtransactionStatus(sessao->Conexao.nativa()) == PQTRANS_IDLE);
    // The screen is destroyed before the after-snapshots, so anything written while it closes is
    // captured.
    tela.reset();
    t.depois = TFalhaTeste::foto(banco, op.tabelas, false);
    t.depoisEstavel = TFalhaTeste::foto(banco, op.tabelas, true);
    return t;
}

QString diferenca(const QStringList &esperado, const QStringList &obtido)
{
    for (qsizetype i = 0; i < esperado.size(); ++i)
        if (esperado[i] != obtido.value(i))
            return QStringLiteral("expected:\n%1\ngot:\n%2").arg(esperado[i], obtido.value(i));
    return {};
}

} // namespace

QStringList TFalhaTeste::foto(const TBancoTeste &banco, const QStringList &tabelas, bool estaveis)
{
    QStringList r;
    for (const QString &tabela : tabelas) {
        // Stable snapshots list only the non-time columns, quoted and in column order; otherwise
        // every column is selected.
        const QString colunas = estaveis
            ? banco.conexao()
                  .valor(QStringLiteral(
                             "SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) FROM "
                             "pg_attribute WHERE attrelid = :t::regclass AND attnum > 0 AND NOT attisdropped "
                             "AND atttypid NOT IN ('timestamp'::regtype, 'timestamptz'::regtype, 'time'::regtype, "
                             "'timetz'::regtype) AND attname NOT LIKE 'hora\\_%'"),
                         {{QStringLiteral("t"), tabela}})
                  .toString()
            : QStringLiteral("*");
        // Each table reads like "secretaria.turmas: 2 rows" followed by its rows as text, sorted,
        // so row order does not affect comparisons.
        r << tabela + QStringLiteral(": ")
                + banco.conexao()
                      .valor(QStringLiteral("SELECT count(*) || E' rows\\n' || coalesce(string_agg(x::text, E'\\n' "
                                            "ORDER BY x::text), '') FROM (SELECT %1 FROM %2) x")
                                 .arg(colunas, identificadorSql(tabela)))
                      .toString();
    }
    return r;
}

void TFalhaTeste::verificar(const TBancoTeste &banco, const TOperacaoFalha &op, const QString &usuario)
{
    const QList<Sequencia> chaves = sequencias(banco, op.tabelas);
    const Tentativa inteira = tentar(banco, op, usuario, chaves, 0);
    QVERIFY2(erros(inteira) == 0, qPrintable(op.nome + ": " + inteira.textos.join("; ")));
    QVERIFY2(inteira.depois != inteira.antes, qPrintable(op.nome + ": the operation changed none of its tables"));
    QVERIFY2(inteira.instrucoes.contains(QStringLiteral("COMMIT"), Qt::CaseInsensitive),
             qPrintable(op.nome + ": several tables written outside a transaction"));
    // A whole run of 4 statements gives tries n = 1 to 5. Tries 1 to 4 must fail; try 5 arms a
    // failure past the end and must run clean.
    for (int n = 1; n <= inteira.instrucoes.size() + 1; ++n) {
        const Tentativa t = tentar(banco, op, usuario, chaves, n);
        const QString onde = op.nome
            + QStringLiteral(", statement %1 (%2): ").arg(n).arg(inteira.instrucoes.value(n - 1).left(60));
        QVERIFY2(t.ociosa, qPrintable(onde + "the session was left inside a transaction"));
        // every statement of the whole run fails in its turn, and only those
        QVERIFY2(t.falhou == (n <= inteira.instrucoes.size()),
                 qPrintable(onde
                            + QStringLiteral("the step ran %1 statements, the whole run %2")
                                  .arg(t.instrucoes.size())
                                  .arg(inteira.instrucoes.size())));
        if (!t.falhou) {
            // ran to its end: a whole run again
            QVERIFY2(erros(t) == 0, qPrintable(onde + t.textos.join("; ")));
            QVERIFY2(t.depoisEstavel == inteira.depoisEstavel,
                     qPrintable(onde + diferenca(inteira.depoisEstavel, t.depoisEstavel)));
            // This try armed a failure past the last statement and ran to completion, so no
            // further statement is left to test.
            return;
        }
        QVERIFY2(erros(t) == 1, qPrintable(onde + "one error box expected, shown: " + t.textos.join("; ")));
        // Once a COMMIT has run, the data must equal the whole run's, because the committed work
        // cannot be undone.
        if (t.confirmada) {
            QVERIFY2(t.depoisEstavel == inteira.depoisEstavel,
                     qPrintable(onde + "after its COMMIT, " + diferenca(inteira.depoisEstavel, t.depoisEstavel)));
        } else {
            QVERIFY2(avisos(t) == 1, qPrintable(onde + "only the error, shown: " + t.textos.join("; ")));
            QVERIFY2(t.depois == t.antes, qPrintable(onde + diferenca(t.antes, t.depois)));
        }
    }
}
