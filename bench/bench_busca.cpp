// Times the client's own path for the student searches (TConexao::executar with bound parameters,
// every row read as a grid model reads it) next to the same SQL sent raw through libpq, and prints
// the ratio. The "lista" cases run the statements the student list builds itself.
// Usage: bench_busca HOST DBNAME [repetitions]
#include "db/UnConexao.h"
#include "students/UnConsultaAcademicos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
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
    Parametros parametros;
};

Caso busca(const char *nome, const QString &sql, const QString &valor)
{
    return {nome, sql, {{QStringLiteral("busca"), valor}}};
}

// The first screen of the student list and its searches, as the list itself builds them.
Caso lista(const char *nome, const QString &texto, const QList<TTipoFiltro> &filtros = {})
{
    const auto c = TConsultaAcademicos::montar(texto, filtros,
                                               QStringLiteral("ORDER BY ") + TConsultaAcademicos::OrdemPadrao
                                                   + QStringLiteral(" ASC"));
    return {nome, c.sql, c.parametros};
}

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
    QSqlQuery q = conexao.executar(c.sql, c.parametros);
    const int colunas = q.record().count();
    int linhas = 0;
    while (q.next()) {
        for (int i = 0; i < colunas; ++i)
            (void)q.value(i);
        ++linhas;
    }
    return linhas;
}

// The same statement straight through libpq, each :name as $n, values sent and read as text.
int viaLibpq(PGconn *pg, const Caso &c)
{
    QStringList nomes;
    QString sql = c.sql;
    static const QRegularExpression marcador(QStringLiteral("(?<!:):([A-Za-z_][A-Za-z0-9_]*)"));
    sql.replace(marcador, QStringLiteral("\x01\\1\x01"));
    QStringList partes = sql.split(QChar(1));
    for (int i = 1; i < partes.size(); i += 2) {
        if (!nomes.contains(partes[i]))
            nomes << partes[i];
        partes[i] = QStringLiteral("$%1").arg(nomes.indexOf(partes[i]) + 1);
    }
    const QByteArray texto = partes.join(QString()).toUtf8();
    std::vector<QByteArray> valores;
    std::vector<const char *> ponteiros;
    for (const QString &n : nomes)
        valores.push_back(c.parametros.value(n).toString().toUtf8());
    for (const QByteArray &v : valores)
        ponteiros.push_back(v.constData());
    PGresult *r = PQexecParams(pg, texto.constData(), int(ponteiros.size()), nullptr, ponteiros.data(), nullptr,
                               nullptr, 0);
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

    // three stacked filters of the list: active bonds of the largest faculty that entered by its
    // most common entry kind
    const int faculdade = conexao.valor(QStringLiteral(
        "SELECT c.faculdade_id FROM secretaria.cursa_curso cc JOIN secretaria.registros_curso rc "
        "ON rc.id = cc.registro_curso_id JOIN secretaria.cursos c ON c.id = rc.curso_id "
        "GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")).toInt();
    const int ingresso = conexao.valor(QStringLiteral(
        "SELECT t.id FROM secretaria.ingressos i JOIN secretaria.tipos_ocorrencia t ON t.sigla = i.tipo "
        "AND t.tipo = 'ING' GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")).toInt();
    const QList<TTipoFiltro> tresFiltros{TTipoFiltro(1, true, QStringLiteral("TO"), QStringLiteral("ATIVOS")),
                                        TTipoFiltro(faculdade, true, QStringLiteral("F"), QStringLiteral("F")),
                                        TTipoFiltro(ingresso, true, QStringLiteral("IN"), QStringLiteral("INGRESSO:"))};

    const std::vector<Caso> casos = {
        busca("nome \"joão\"", SqlBuscaNome, QStringLiteral("%joão%")),
        busca("nome \"conceicao\"", SqlBuscaNome, QStringLiteral("%conceicao%")),
        busca("nome \"maria silva\"", SqlBuscaNome, QStringLiteral("%maria%silva%")),
        busca("CPF", SqlBuscaCpf, cpf),
        busca("RGA (prefixo)", SqlBuscaRga, rga.left(rga.size() - 2) + QLatin1Char('%')),
        lista("lista: primeira tela", QString()),
        lista("lista: \"joão\"", QStringLiteral("joão")),
        lista("lista: \"conceicao\"", QStringLiteral("conceicao")),
        lista("lista: \"maria silva\"", QStringLiteral("maria silva")),
        lista("lista: CPF", cpf),
        lista("lista: RGA", rga),
        lista("lista: 3 filtros", QString(), tresFiltros),
    };

    std::printf("%lld bonds, median of %d runs\n", vinculos, repeticoes);
    std::printf("%-24s %7s %12s %12s %7s\n", "case", "rows", "client ms", "raw ms", "ratio");
    for (const Caso &c : casos) {
        int linhasCliente = 0, linhasRaw = 0;
        const double cliente = cronometrar(repeticoes, [&] { return viaCliente(conexao, c); }, linhasCliente);
        const double raw = cronometrar(repeticoes, [&] { return viaLibpq(pg, c); }, linhasRaw);
        if (linhasCliente != linhasRaw) {
            std::fprintf(stderr, "%s: the client read %d rows, libpq %d\n", c.nome, linhasCliente, linhasRaw);
            return 1;
        }
        std::printf("%-24s %7d %12.2f %12.2f %6.2fx\n", c.nome, linhasCliente, cliente, raw, cliente / raw);
    }
    std::printf("peak memory: %ld KiB\n", picoMemoriaKb());
    PQfinish(pg);
    return 0;
}
