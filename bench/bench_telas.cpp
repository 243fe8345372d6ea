// Times the student screens headless, as the demo login: the student list ("Acadêmicos") opening
// with its first screen and then searching, the student record ("Cadastro de acadêmico")
// opening for a few kinds of bond, and the structure editor opening the demo's biggest structure:
// construction, show (they load as they first show) and the events that follow. Next to each, the statements the window
// ran, replayed raw through libpq; and how many statements it ran, which must not depend on the size of the university
// or of a history. Usage: bench_telas HOST DBNAME [repetitions]
#include "UnBench.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "curricula/UnEstruturaCurso.h"
#include "curricula/UnGradeEstrutura.h"
#include "enrolment/UnMatricular.h"
#include "forms/UnLista.h"
#include "history/UnHistoricos.h"
#include "students/UnAcademicoForm.h"
#include "students/UnListaAcademicos.h"
#include "students/UnPaginaAcademicoGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

// Bonds whose records differ in what they drag along: the longest history, a student with
// several bonds, a graduate, the newest entrant.
const QString SqlMaisHistorico = QStringLiteral(
    "SELECT cursa_curso_id FROM secretaria.historicos GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
const QString SqlVariosVinculos = QStringLiteral(
    "SELECT min(cc.id) FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "WHERE a.documento IN (SELECT documento FROM secretaria.academicos GROUP BY 1 HAVING count(*) > 1 "
    "ORDER BY count(*) DESC, 1 LIMIT 1)");
const QString SqlFormado = QStringLiteral("SELECT min(id) FROM secretaria.cursa_curso WHERE ultima_ocorrencia_id = 8");
const QString SqlMaisNovo = QStringLiteral("SELECT max(id) FROM secretaria.cursa_curso");
const QString SqlHistorico = QStringLiteral("SELECT count(*) FROM secretaria.historicos WHERE cursa_curso_id = :cc");
// The bond with the most enrolments, and how many it has.
const QString SqlMaisMatriculas = QStringLiteral(
    "SELECT cursa_curso_id FROM secretaria.matriculas GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
const QString SqlMatriculas = QStringLiteral("SELECT count(*) FROM secretaria.matriculas WHERE cursa_curso_id = :cc");
// The structure with the most active entries, and how many it has.
const QString SqlMaiorEstrutura = QStringLiteral(
    "SELECT estrutura_curricular_id FROM secretaria.estruturas_grades WHERE ativa GROUP BY 1 "
    "ORDER BY count(*) DESC, 1 LIMIT 1");
const QString SqlEntradas = QStringLiteral(
    "SELECT count(*) FROM secretaria.estruturas_grades WHERE ativa AND estrutura_curricular_id = :id");

struct Instrucao
{
    QString sql;
    Parametros parametros;
};

// One timed use of a window: what it ran, how long its construction and the whole took.
struct Medida
{
    double construir = 0, total = 0;
    int instrucoes = 0;
    std::vector<Instrucao> executadas;
};

// Runs acao (which times its own construction into m.construir when it has one) and the events
// that follow, recording every statement it ran.
template <typename F> Medida medir(TSessao &sessao, F &&acao)
{
    Medida m;
    sessao.Conexao.definirObservador([&m](const QString &sql, const Parametros &p) {
        m.executadas.push_back({sql, p});
    });
    const int antes = sessao.Conexao.instrucoes();
    QElapsedTimer t;
    t.start();
    acao(m, t);
    QApplication::processEvents();
    m.total = t.nsecsElapsed() / 1e6;
    m.instrucoes = sessao.Conexao.instrucoes() - antes;
    sessao.Conexao.definirObservador(nullptr);
    return m;
}

void falhar(const char *texto, int valor)
{
    std::fprintf(stderr, "bench_telas: %s (%d)\n", texto, valor);
    std::exit(1);
}

// Builds a window on one record, shows it and lets the events that follow run; carregou tells
// whether it loaded what it shows (when not, the figures would lie and the run ends).
template <typename Tela, typename Carregou>
Medida abrirJanela(TSessao &sessao, int id, Carregou &&carregou, const char *semDados)
{
    Tela *janela = nullptr;
    const Medida m = medir(sessao, [&](Medida &m, QElapsedTimer &t) {
        janela = new Tela(sessao, id);
        m.construir = t.nsecsElapsed() / 1e6;
        janela->show();
    });
    if (!carregou(*janela))
        falhar(semDados, id);
    delete janela;
    QApplication::processEvents();
    return m;
}

Medida abrirFicha(TSessao &sessao, int cursaCurso)
{
    return abrirJanela<TfrmAcademicoForm>(
        sessao, cursaCurso, [](TfrmAcademicoForm &f) { return !f.paginaGeral()->edtRga->text().isEmpty(); },
        "a bond's record opened without its RGA");
}

Medida abrirHistorico(TSessao &sessao, int cursaCurso)
{
    return abrirJanela<TfrmHistoricos>(
        sessao, cursaCurso, [](TfrmHistoricos &h) { return h.Lista->quantidade() > 0; },
        "the history opened without its entries");
}

Medida abrirMatriculas(TSessao &sessao, int cursaCurso)
{
    return abrirJanela<TFrmMatricular>(
        sessao, cursaCurso, [](TFrmMatricular &m) { return m.tabPeriodos->count() > 0; },
        "the enrolment screen opened without its periods");
}

Medida abrirEstrutura(TSessao &sessao, int estrutura)
{
    return abrirJanela<TfrmEstruturaCurso>(
        sessao, estrutura, [](TfrmEstruturaCurso &e) { return !e.Grade->linhas().isEmpty(); },
        "the structure opened without its entries");
}

int linhas(const TfrmListaAcademicos &lista) { return lista.grid->model()->rowCount(); }

// The client and the raw replay of what it ran, in turns, after one use that is not counted;
// peak memory of one client run alone.
struct Comparacao
{
    double cliente = 0, raw = 0, construir = 0;
    long pico = 0, crescimento = 0;
    Medida ultima;
};

template <typename F> Comparacao comparar(int repeticoes, bench::TLibpq &pg, F &&usar)
{
    Comparacao c;
    usar(); // the first use loads fonts and styles and stores the list's column widths once
    const long antes = bench::memoriaKb();
    bench::zerarPico();
    c.ultima = usar();
    c.pico = bench::picoMemoriaKb();
    c.crescimento = c.pico - antes;
    std::vector<TInstrucaoPg> replay;
    for (const Instrucao &i : c.ultima.executadas)
        replay.push_back(bench::preparar(i.sql, i.parametros));
    std::vector<double> construcoes;
    int nada = 0, nadaRaw = 0;
    std::tie(c.cliente, c.raw) = bench::cronometrarLadoALado(
        repeticoes,
        [&] {
            c.ultima = usar();
            construcoes.push_back(c.ultima.construir);
            return c.ultima.instrucoes;
        },
        [&] {
            for (const TInstrucaoPg &i : replay)
                pg.executar(i);
            return 0;
        },
        nada, nadaRaw);
    c.construir = bench::mediana(construcoes);
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::aplicacao(argc, argv);
    const int repeticoes = bench::repeticoes(argc, argv, "bench_telas");
    bench::TApresentadorMudo mudo("bench_telas");
    TMensagens::definirApresentador(&mudo);
    TSessao sessao;
    bench::conectar(sessao.Conexao, argv[1], argv[2]);
    bench::entrarComoDemo(sessao);
    bench::TLibpq pg(sessao.Conexao);

    const qlonglong vinculos = sessao.Conexao.valor(QStringLiteral("SELECT count(*) FROM secretaria.cursa_curso"))
                                   .toLongLong();
    std::printf("%lld bonds, median of %d runs; build = construct only, client = construct + show + load\n", vinculos,
                repeticoes);

    // the student list: opening (its first screen loads as it shows), then searches in the open list
    std::printf("%-24s %8s %6s %9s %12s %12s %7s %10s %8s\n", "student list", "rows", "stmts", "build ms", "client ms",
                "raw ms", "ratio", "peak KiB", "+KiB");
    const auto mostrar = [](const char *nome, int n, const Comparacao &c) {
        std::printf("%-24s %8d %6d %9.2f %12.2f %12.2f %6.2fx %10ld %8ld\n", nome, n, c.ultima.instrucoes, c.construir,
                    c.cliente, c.raw, c.cliente / c.raw, c.pico, c.crescimento);
    };
    {
        int n = 0;
        const Comparacao c = comparar(repeticoes, pg, [&] {
            TfrmListaAcademicos *lista = nullptr;
            const Medida m = medir(sessao, [&](Medida &m, QElapsedTimer &t) {
                lista = new TfrmListaAcademicos(sessao);
                m.construir = t.nsecsElapsed() / 1e6;
                lista->show();
            });
            n = linhas(*lista);
            delete lista;
            QApplication::processEvents();
            return m;
        });
        if (n == 0)
            falhar("the student list opened empty", n);
        mostrar("open", n, c);
    }
    {
        TfrmListaAcademicos lista(sessao);
        lista.show();
        QApplication::processEvents();
        for (const char *texto : {"joão", "conceicao", "maria silva"}) {
            int n = 0;
            const Comparacao c = comparar(repeticoes, pg, [&] {
                return medir(sessao, [&](Medida &, QElapsedTimer &) {
                    lista.txtBusca->setText(QString::fromUtf8(texto));
                    lista.filtrar();
                    n = linhas(lista);
                });
            });
            mostrar(qPrintable(QStringLiteral("search \"%1\"").arg(QString::fromUtf8(texto))), n, c);
        }
    }

    std::printf("\n%-24s %8s %6s %9s %12s %12s %7s %10s %8s\n", "student record", "history", "stmts", "build ms",
                "client ms", "raw ms", "ratio", "peak KiB", "+KiB");
    const std::vector<std::pair<const char *, QString>> escolhas = {{"longest history", SqlMaisHistorico},
                                                                    {"several bonds", SqlVariosVinculos},
                                                                    {"graduate (EDI)", SqlFormado},
                                                                    {"newest entrant", SqlMaisNovo}};
    std::vector<Instrucao> maisHistorico;
    for (const auto &[nome, sql] : escolhas) {
        const QVariant id = sessao.Conexao.valor(sql);
        if (id.isNull()) {
            std::printf("%-24s (no such bond in this demo)\n", nome);
            continue;
        }
        const int cc = id.toInt();
        const int historico = sessao.Conexao.valor(SqlHistorico, {{QStringLiteral("cc"), cc}}).toInt();
        const Comparacao c = comparar(repeticoes, pg, [&] { return abrirFicha(sessao, cc); });
        mostrar(nome, historico, c);
        if (maisHistorico.empty())
            maisHistorico = c.ultima.executadas;
    }

    // the structure editor on the biggest structure: its tabs, header, entries grouped by unit and minimum hours
    std::printf("\n%-24s %8s %6s %9s %12s %12s %7s %10s %8s\n", "structure editor", "entries", "stmts", "build ms",
                "client ms", "raw ms", "ratio", "peak KiB", "+KiB");
    if (const QVariant maior = sessao.Conexao.valor(SqlMaiorEstrutura); maior.isNull()) {
        std::printf("%-24s (no structure in this demo)\n", "biggest structure");
    } else {
        const int entradas = sessao.Conexao.valor(SqlEntradas, {{QStringLiteral("id"), maior}}).toInt();
        const Comparacao c = comparar(repeticoes, pg, [&] { return abrirEstrutura(sessao, maior.toInt()); });
        mostrar("biggest structure", entradas, c);
    }

    // the history screen on the longest history: equivalences rebuilt, header, grouped list, hours, workload
    std::printf("\n%-24s %8s %6s %9s %12s %12s %7s %10s %8s\n", "history screen", "history", "stmts", "build ms",
                "client ms", "raw ms", "ratio", "peak KiB", "+KiB");
    if (const QVariant cc = sessao.Conexao.valor(SqlMaisHistorico); cc.isNull()) {
        std::printf("%-24s (no such bond in this demo)\n", "longest history");
    } else {
        const int historico = sessao.Conexao.valor(SqlHistorico, {{QStringLiteral("cc"), cc}}).toInt();
        const Comparacao c = comparar(repeticoes, pg, [&] { return abrirHistorico(sessao, cc.toInt()); });
        mostrar("longest history", historico, c);
    }

    // the enrolment screen of the bond with the most enrolments: header, rights, periods, newest timetable
    std::printf("\n%-24s %8s %6s %9s %12s %12s %7s %10s %8s\n", "enrolment screen", "enrolled", "stmts", "build ms",
                "client ms", "raw ms", "ratio", "peak KiB", "+KiB");
    if (const QVariant cc = sessao.Conexao.valor(SqlMaisMatriculas); cc.isNull()) {
        std::printf("%-24s (no such bond in this demo)\n", "most enrolments");
    } else {
        const int matriculas = sessao.Conexao.valor(SqlMatriculas, {{QStringLiteral("cc"), cc}}).toInt();
        const Comparacao c = comparar(repeticoes, pg, [&] { return abrirMatriculas(sessao, cc.toInt()); });
        mostrar("most enrolments", matriculas, c);
    }

    // what the first case ran, statement by statement (a repeated one shows its count)
    std::vector<std::pair<QString, std::pair<int, double>>> porInstrucao;
    for (const Instrucao &i : maisHistorico) {
        int nada = 0;
        const TInstrucaoPg raw = bench::preparar(i.sql, i.parametros);
        const double ms = bench::cronometrar(
            repeticoes, [&] { return pg.executar(raw); }, nada);
        const QString texto = i.sql.simplified().left(80);
        auto it = std::find_if(porInstrucao.begin(), porInstrucao.end(),
                               [&](const auto &p) { return p.first == texto; });
        if (it == porInstrucao.end())
            porInstrucao.push_back({texto, {1, ms}});
        else
            it->second = {it->second.first + 1, it->second.second + ms};
    }
    std::sort(porInstrucao.begin(), porInstrucao.end(),
              [](const auto &a, const auto &b) { return a.second.second > b.second.second; });
    std::printf("statements of the first case: times run, raw ms in all\n");
    for (const auto &[texto, n] : porInstrucao)
        std::printf("  %3d %8.2f  %s\n", n.first, n.second, qPrintable(texto));
    mudo.textos.removeDuplicates();
    if (!mudo.textos.isEmpty())
        std::printf("boxes shown while opening: %s\n", qPrintable(mudo.textos.join(QStringLiteral(", "))));
    TMensagens::definirApresentador(nullptr);
    return 0;
}
