// Many clerks at once, each on a connection of their own (the program's TConexao, one thread each),
// walking the road a clerk walks all day for a fixed time: a search by name as the student list runs
// it, a student record opened (the statements the record window reads its rows and lists with), an
// occurrence recorded through the record layer and then removed, each in its own transaction.
// Prints the roads per second, the median and 95th percentile of each step, and every error; at the
// end every occurrence recorded must have been removed (nothing lost, nothing left behind).
// Usage: bench_carga HOST DBNAME CLERKS SECONDS [LABEL]
#include "UnBench.h"
#include "core/UnSessao.h"
#include "forms/UnRegistro.h"
#include "students/UnConsultaAcademicos.h"
#include "students/UnDadosAcademico.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlRecord>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

using Relogio = std::chrono::steady_clock;

// What every clerk draws from: names to search, and bonds with the period their occurrence goes in.
struct Amostra
{
    QStringList nomes;
    struct Vinculo
    {
        int cursaCurso, periodo, ano, semestre;
    };
    QList<Vinculo> vinculos;
    int tipoOcorrencia = 0;
};

// Bonds whose course has a period in the open semester and that have no "OUT" occurrence in it yet.
const QString SqlVinculos = QStringLiteral(
    "SELECT cc.id, p.id, al.ano, p.semestre FROM secretaria.cursa_curso cc "
    "JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id JOIN secretaria.cursos c ON c.id = r.curso_id "
    "JOIN secretaria.anos_letivos al ON al.regime_id = c.regime_id AND al.ano = 2026 "
    "JOIN secretaria.periodos_letivos p ON p.ano_letivo_id = al.id AND p.semestre = 2 AND p.tipo = 'RL' "
    "WHERE NOT EXISTS (SELECT 1 FROM secretaria.ocorrencias o WHERE o.cursa_curso_id = cc.id "
    "  AND o.periodo_letivo_id = p.id AND o.tipo_ocorrencia_id = :tipo) "
    "ORDER BY md5(cc.id::text) LIMIT :quantos");
// a clerk looking for one student types a first name and a surname
const QString SqlNomes = QStringLiteral(
    "SELECT DISTINCT split_part(nome, ' ', 1) || ' ' || regexp_replace(nome, '^.* ', '') FROM "
    "(SELECT nome FROM secretaria.academicos ORDER BY md5(id::text) LIMIT 400) a");
const QString SqlRemover = QStringLiteral("DELETE FROM secretaria.ocorrencias WHERE id = :id");
const QString MarcaOcorrencia = QStringLiteral("bench_carga");
const QString SqlSobras = QStringLiteral("SELECT count(*) FROM secretaria.ocorrencias WHERE obs = :marca");

enum Passo { Busca, Ficha, Lancar, Remover, Passos };
const char *const NomesPassos[Passos] = {"search by name", "open a record", "record an occurrence", "remove it"};

struct Resultado
{
    std::vector<double> tempos[Passos];
    long estradas = 0;
    QStringList erros;
};

Amostra amostrar(TConexao &conexao, int balconistas)
{
    Amostra a;
    a.tipoOcorrencia = conexao.valor(QStringLiteral("SELECT id FROM secretaria.tipos_ocorrencia WHERE sigla = 'OUT'"))
                           .toInt();
    QSqlQuery nomes = conexao.executar(SqlNomes);
    while (nomes.next())
        a.nomes << nomes.value(0).toString();
    QSqlQuery v = conexao.executar(
        SqlVinculos, {{QStringLiteral("tipo"), a.tipoOcorrencia}, {QStringLiteral("quantos"), balconistas * 40}});
    while (v.next())
        a.vinculos.push_back({v.value(0).toInt(), v.value(1).toInt(), v.value(2).toInt(), v.value(3).toInt()});
    return a;
}

class TBalconista
{
public:
    TBalconista(const char *host, const char *banco, const Amostra &amostra, int numero, int total)
        : FAmostra(amostra), FSorteio(numero)
    {
        FSessao.Fusuario = QStringLiteral("bench");
        bench::conectar(FSessao.Conexao, host, banco);
        // each clerk has bonds of their own: two clerks never record the same occurrence
        for (qsizetype i = numero; i < amostra.vinculos.size(); i += total)
            FVinculos << amostra.vinculos[i];
    }

    void trabalhar(Relogio::time_point fim, Resultado &r)
    {
        if (FVinculos.isEmpty()) {
            r.erros << QStringLiteral("no bond to work on");
            return;
        }
        while (Relogio::now() < fim) {
            const Amostra::Vinculo &v = FVinculos[FSorteio() % FVinculos.size()];
            int ocorrencia = 0;
            try {
                medir(r, Busca, [&] { buscar(FAmostra.nomes[FSorteio() % FAmostra.nomes.size()]); });
                medir(r, Ficha, [&] { abrirFicha(v.cursaCurso); });
                medir(r, Lancar, [&] { ocorrencia = lancar(v); });
                medir(r, Remover, [&] { remover(ocorrencia); });
                ++r.estradas;
            } catch (const std::exception &e) {
                r.erros << QString::fromUtf8(e.what());
            }
        }
    }

private:
    template <typename F> static void medir(Resultado &r, Passo passo, F &&f)
    {
        const auto inicio = Relogio::now();
        f();
        r.tempos[passo].push_back(std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count());
    }

    void buscar(const QString &nome)
    {
        const auto c = TConsultaAcademicos::montar(
            nome, {}, QStringLiteral("ORDER BY ") + TConsultaAcademicos::OrdemPadrao + QStringLiteral(" ASC"));
        QSqlQuery q = FSessao.Conexao.executar(c.sql, c.parametros);
        const int colunas = q.record().count();
        while (q.next())
            for (int i = 0; i < colunas; ++i)
                q.value(i);
    }

    // what the record window reads as it opens
    void abrirFicha(int cursaCurso)
    {
        TDadosAcademico dados(FSessao, cursaCurso);
        dados.abrirAcademico();
        dados.carregarListas();
        dados.abrirIngresso();
        dados.abrirVinculo();
        dados.carregarListasCurso();
        dados.carregarOcorrencias();
        dados.carregarCidades();
    }

    int lancar(const Amostra::Vinculo &v)
    {
        TRegistro ocorrencia(FSessao.Conexao);
        ocorrencia.definirTabela(QStringLiteral("secretaria.ocorrencias"));
        ocorrencia.definirPadroes({{QStringLiteral("cursa_curso_id"), v.cursaCurso}});
        ocorrencia.inserir();
        const QDate hoje = QDate::currentDate();
        ocorrencia.definirValor(QStringLiteral("data"), hoje);
        ocorrencia.definirValor(QStringLiteral("data_cadastro"), hoje);
        ocorrencia.definirValor(QStringLiteral("ano"), v.ano);
        ocorrencia.definirValor(QStringLiteral("semestre"), v.semestre);
        ocorrencia.definirValor(QStringLiteral("periodo_letivo_id"), v.periodo);
        ocorrencia.definirValor(QStringLiteral("tipo_ocorrencia_id"), FAmostra.tipoOcorrencia);
        ocorrencia.definirValor(QStringLiteral("obs"), MarcaOcorrencia);
        TTransacao transacao(FSessao.Conexao);
        ocorrencia.gravar();
        transacao.confirmar();
        const int id = ocorrencia.chave().toInt();
        if (id <= 0)
            throw std::runtime_error("the occurrence came back without its key");
        return id;
    }

    void remover(int ocorrencia)
    {
        TTransacao transacao(FSessao.Conexao);
        QSqlQuery q = FSessao.Conexao.executar(SqlRemover, {{QStringLiteral("id"), ocorrencia}});
        if (q.numRowsAffected() != 1)
            throw std::runtime_error("the occurrence just recorded was not there to remove");
        transacao.confirmar();
    }

    const Amostra &FAmostra;
    TSessao FSessao;
    QList<Amostra::Vinculo> FVinculos;
    std::minstd_rand FSorteio;
};

double percentil(std::vector<double> &v, double p)
{
    if (v.empty())
        return 0;
    const auto n = std::min(v.size() - 1, size_t(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + long(n), v.end());
    return v[n];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_carga HOST DBNAME CLERKS SECONDS [LABEL]\n");
        return 2;
    }
    const char *host = argv[1], *banco = argv[2];
    const int balconistas = std::max(1, std::atoi(argv[3])), segundos = std::max(1, std::atoi(argv[4]));
    const char *rotulo = argc > 5 ? argv[5] : "direct";

    TConexao preparo;
    bench::conectar(preparo, host, banco);
    const Amostra amostra = amostrar(preparo, balconistas);
    const int ocorrenciasAntes = preparo.valor(QStringLiteral("SELECT count(*) FROM secretaria.ocorrencias")).toInt();

    // every clerk connects first; the clock starts when all are in
    std::vector<Resultado> resultados(balconistas);
    Relogio::time_point inicio, fim;
    std::barrier largada(balconistas, [&]() noexcept {
        inicio = Relogio::now();
        fim = inicio + std::chrono::seconds(segundos);
    });
    std::vector<std::thread> fios;
    for (int i = 0; i < balconistas; ++i)
        fios.emplace_back([&, i] {
            std::unique_ptr<TBalconista> b;
            try {
                b = std::make_unique<TBalconista>(host, banco, amostra, i, balconistas);
            } catch (const std::exception &e) {
                resultados[i].erros << QStringLiteral("connect: ") + QString::fromUtf8(e.what());
            }
            largada.arrive_and_wait();
            if (b)
                b->trabalhar(fim, resultados[i]);
        });
    for (auto &f : fios)
        f.join();
    const double decorrido = std::chrono::duration<double>(Relogio::now() - inicio).count();

    Resultado total;
    for (Resultado &r : resultados) {
        for (int p = 0; p < Passos; ++p)
            total.tempos[p].insert(total.tempos[p].end(), r.tempos[p].begin(), r.tempos[p].end());
        total.estradas += r.estradas;
        total.erros << r.erros;
    }
    const int sobras = preparo.valor(SqlSobras, {{QStringLiteral("marca"), MarcaOcorrencia}}).toInt();
    const int ocorrenciasDepois = preparo.valor(QStringLiteral("SELECT count(*) FROM secretaria.ocorrencias")).toInt();

    std::printf("%4d clerks, %-10s %3d s: %7ld roads %8.1f roads/s  %5lld errors  occurrences left behind: %d, "
                "count %+d\n",
                balconistas, rotulo, segundos, total.estradas, double(total.estradas) / decorrido,
                qlonglong(total.erros.size()), sobras, ocorrenciasDepois - ocorrenciasAntes);
    for (int p = 0; p < Passos; ++p)
        std::printf("      %-22s %8zu   p50 %8.2f ms   p95 %8.2f ms\n", NomesPassos[p], total.tempos[p].size(),
                    percentil(total.tempos[p], 0.50), percentil(total.tempos[p], 0.95));
    total.erros.removeDuplicates();
    for (const QString &e : total.erros.mid(0, 10))
        std::printf("      error: %s\n", qPrintable(e));
    return total.erros.isEmpty() && sobras == 0 && ocorrenciasDepois == ocorrenciasAntes ? 0 : 1;
}
