// Times the client's own path for the student searches (TConexao::executar with bound parameters,
// every row read as a grid model reads it) next to the same SQL sent raw through libpq, the two
// in turns, and prints the ratio and the client's peak resident memory per case (and its growth
// over what the process held before). The "lista" cases run the statements the student list
// builds itself.
// Usage: bench_busca HOST DBNAME [repetitions]
#include "UnBench.h"
#include "forms/UnLista.h"
#include "students/UnConsultaAcademicos.h"

#include <QCoreApplication>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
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
const QString SqlBuscaCpf = QStringLiteral("SELECT cc.id, cc.rga, p.nome FROM public.pessoas p "
                                           "JOIN public.estatus e ON e.pessoa_id = p.id "
                                           "JOIN secretaria.academicos a ON a.estatus_id = e.id "
                                           "JOIN secretaria.cursa_curso cc ON cc.academico_id = a.id "
                                           "WHERE p.documento = :busca");
const QString SqlBuscaRga = QStringLiteral("SELECT cc.id, cc.rga, a.nome FROM secretaria.cursa_curso cc "
                                           "JOIN secretaria.academicos a ON a.id = cc.academico_id "
                                           "WHERE cc.rga LIKE :busca ORDER BY cc.rga LIMIT 500");

struct Caso
{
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
    const auto c = TConsultaAcademicos::montar(
        texto, filtros, QStringLiteral("ORDER BY ") + TConsultaAcademicos::OrdemPadrao + QStringLiteral(" ASC"));
    return {nome, TLista::sqlPagina(c.sql, c.ordem, 0, TLista::Pagina), c.parametros};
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
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int repeticoes = bench::repeticoes(argc, argv, "bench_busca");
    TConexao conexao;
    bench::conectar(conexao, argv[1], argv[2]);
    bench::TLibpq pg(conexao);

    // A CPF and an RGA that exist, so those searches find their row.
    const QString cpf = conexao
                            .valor(QStringLiteral("SELECT a.documento FROM secretaria.academicos a ORDER BY a.id "
                                                  "OFFSET (SELECT count(*) / 2 FROM secretaria.academicos) LIMIT 1"))
                            .toString();
    const QString rga = conexao
                            .valor(QStringLiteral("SELECT rga FROM secretaria.cursa_curso ORDER BY id OFFSET (SELECT "
                                                  "count(*) / 2 FROM secretaria.cursa_curso) LIMIT 1"))
                            .toString();
    const qlonglong vinculos = conexao.valor(QStringLiteral("SELECT count(*) FROM secretaria.cursa_curso"))
                                   .toLongLong();

    // three stacked filters of the list: active bonds of the largest faculty that entered by its
    // most common entry kind
    const int faculdade =
        conexao
            .valor(QStringLiteral(
                "SELECT c.faculdade_id FROM secretaria.cursa_curso cc JOIN secretaria.registros_curso rc "
                "ON rc.id = cc.registro_curso_id JOIN secretaria.cursos c ON c.id = rc.curso_id "
                "GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))
            .toInt();
    const int ingresso =
        conexao
            .valor(QStringLiteral(
                "SELECT t.id FROM secretaria.ingressos i JOIN secretaria.tipos_ocorrencia t ON t.sigla = i.tipo "
                "AND t.tipo = 'ING' GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))
            .toInt();
    const QList<TTipoFiltro> tresFiltros{
        TTipoFiltro(1, true, QStringLiteral("TO"), QStringLiteral("ATIVOS")),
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
    std::printf("%-24s %7s %12s %12s %7s %10s %8s\n", "case", "rows", "client ms", "raw ms", "ratio", "peak KiB",
                "+KiB");
    for (const Caso &c : casos) {
        int linhasCliente = 0, linhasRaw = 0;
        // the peak of one client run alone: what the case itself makes the process hold
        const long antes = bench::memoriaKb();
        bench::zerarPico();
        viaCliente(conexao, c);
        const long pico = bench::picoMemoriaKb();
        const TInstrucaoPg raw = bench::preparar(c.sql, c.parametros);
        const auto [cliente, direto] = bench::cronometrarLadoALado(
            repeticoes, [&] { return viaCliente(conexao, c); }, [&] { return pg.executar(raw); }, linhasCliente,
            linhasRaw);
        if (linhasCliente != linhasRaw) {
            std::fprintf(stderr, "%s: the client read %d rows, libpq %d\n", c.nome, linhasCliente, linhasRaw);
            return 1;
        }
        std::printf("%-24s %7d %12.2f %12.2f %6.2fx %10ld %8ld\n", c.nome, linhasCliente, cliente, direto,
                    cliente / direto, pico, pico - antes);
    }
    return 0;
}
