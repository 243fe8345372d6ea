// Times the client's own path for the student searches (TConexao::executar with bound parameters,
// every row read as a grid model reads it) next to the same SQL sent raw through libpq, and prints
// the ratio. Usage: bench_busca HOST DBNAME [repetitions]
#include "db/UnConexao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <sys/resource.h>
#include <vector>

namespace {
// The search the student list runs: persons joined to their bonds, name compared without accents.
const QString SqlBuscaNome = QStringLiteral(
    "SELECT cc.id, COALESCE(cc.rga, cc.rga_anterior) AS rga, p.nome, p.documento "
    "FROM public.pessoas p "
    "JOIN public.estatus e ON e.pessoa_id = p.id "
    "JOIN secretaria.academicos a ON a.estatus_id = e.id "
    "JOIN secretaria.cursa_curso cc ON cc.academico_id = a.id "
    "WHERE public.unaccent(p.nome) ILIKE public.unaccent(:busca) "
    "ORDER BY p.nome LIMIT 500");
const QString SqlBuscaCpf = QStringLiteral(
    "SELECT cc.id, cc.rga, p.nome FROM public.pessoas p "
    "JOIN public.estatus e ON e.pessoa_id = p.id "
    "JOIN secretaria.academicos a ON a.estatus_id = e.id "
    "JOIN secretaria.cursa_curso cc ON cc.academico_id = a.id "
    "WHERE p.documento = :busca");
const QString SqlBuscaRga = QStringLiteral(
    "SELECT cc.id, cc.rga, a.nome FROM secretaria.cursa_curso cc "
    "JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "WHERE cc.rga LIKE :busca ORDER BY cc.rga LIMIT 500");

struct Caso {
    const char *nome;
    QString sql;
    QString busca;
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

long picoMemoriaKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The client's path: bound parameters, every column of every row read into a QVariant.
int viaCliente(TConexao &conexao, const Caso &c)
{
    QSqlQuery q = conexao.executar(c.sql, {{QStringLiteral("busca"), c.busca}});
    const int colunas = q.record().count();
    int linhas = 0;
    while (q.next()) {
        for (int i = 0; i < colunas; ++i)
            (void)q.value(i);
        ++linhas;
    }
    return linhas;
}

// The same statement straight through libpq, values read as text.
int viaLibpq(PGconn *pg, const Caso &c)
{
    const QByteArray sql = QString(c.sql).replace(QStringLiteral(":busca"), QStringLiteral("$1")).toUtf8();
    const QByteArray busca = c.busca.toUtf8();
    const char *valores[] = {busca.constData()};
    PGresult *r = PQexecParams(pg, sql.constData(), 1, nullptr, valores, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "libpq: %s", PQerrorMessage(pg));
        std::exit(1);
    }
    const int linhas = PQntuples(r), colunas = PQnfields(r);
    for (int l = 0; l < linhas; ++l)
        for (int i = 0; i < colunas; ++i)
            (void)PQgetvalue(r, l, i);
    PQclear(r);
    return linhas;
}

template <typename F> double cronometrar(int repeticoes, F &&f, int &linhas)
{
    linhas = f(); // warm-up: caches and plans
    std::vector<double> tempos;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        linhas = f();
        tempos.push_back(t.nsecsElapsed() / 1e6);
    }
    return mediana(tempos);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_busca HOST DBNAME [repetitions]\n");
        return 2;
    }
    const int repeticoes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    TConexao conexao;
    conexao.definirServidor(QString::fromLocal8Bit(argv[1]));
    conexao.definirBanco(QString::fromLocal8Bit(argv[2]));
    conexao.definirUsuario(QStringLiteral("postgres"));
    conexao.conectar();

    const QByteArray info =
        QStringLiteral("host=%1 port=%2 dbname=%3 user=postgres").arg(argv[1]).arg(TConexao::Porta).arg(argv[2]).toUtf8();
    PGconn *pg = PQconnectdb(info.constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        std::fprintf(stderr, "libpq: %s", PQerrorMessage(pg));
        return 1;
    }

    // A CPF and an RGA that exist, so those searches find their row.
    const QString cpf = conexao.valor(QStringLiteral(
        "SELECT a.documento FROM secretaria.academicos a ORDER BY a.id OFFSET (SELECT count(*) / 2 FROM secretaria.academicos) LIMIT 1")).toString();
    const QString rga = conexao.valor(QStringLiteral(
        "SELECT rga FROM secretaria.cursa_curso ORDER BY id OFFSET (SELECT count(*) / 2 FROM secretaria.cursa_curso) LIMIT 1")).toString();
    const qlonglong vinculos = conexao.valor(QStringLiteral("SELECT count(*) FROM secretaria.cursa_curso")).toLongLong();

    const std::vector<Caso> casos = {
        {"nome \"joão\"", SqlBuscaNome, QStringLiteral("%joão%")},
        {"nome \"conceicao\"", SqlBuscaNome, QStringLiteral("%conceicao%")},
        {"nome \"maria silva\"", SqlBuscaNome, QStringLiteral("%maria%silva%")},
        {"CPF", SqlBuscaCpf, cpf},
        {"RGA (prefixo)", SqlBuscaRga, rga.left(rga.size() - 2) + QLatin1Char('%')},
    };

    std::printf("%lld bonds, median of %d runs\n", vinculos, repeticoes);
    std::printf("%-22s %7s %12s %12s %7s\n", "case", "rows", "client ms", "raw ms", "ratio");
    for (const Caso &c : casos) {
        int linhasCliente = 0, linhasRaw = 0;
        const double cliente = cronometrar(repeticoes, [&] { return viaCliente(conexao, c); }, linhasCliente);
        const double raw = cronometrar(repeticoes, [&] { return viaLibpq(pg, c); }, linhasRaw);
        if (linhasCliente != linhasRaw) {
            std::fprintf(stderr, "%s: the client read %d rows, libpq %d\n", c.nome, linhasCliente, linhasRaw);
            return 1;
        }
        std::printf("%-22s %7d %12.2f %12.2f %6.2fx\n", c.nome, linhasCliente, cliente, raw, cliente / raw);
    }
    std::printf("peak memory: %ld KiB\n", picoMemoriaKb());
    PQfinish(pg);
    return 0;
}
