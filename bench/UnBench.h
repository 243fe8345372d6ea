#pragma once

// What every benchmark shares: the program's connection and a raw libpq one to the same database,
// the median of timed runs, and the process's memory high-water mark per case.
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "db/UnConexao.h"
#include "db/UnResultadoPg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <libpq-fe.h>
#include <memory>
#include <utility>
#include <vector>

namespace bench {

// The command line every benchmark takes: HOST DBNAME [repetitions]. Returns the repetitions
// (15 by default); prints the usage and ends the program when host or database is missing.
int repeticoes(int argc, char **argv, const char *programa);

// The session's user as after the login of the demo's staff member, who holds every right
// (db/demo/staff.sql).
void entrarComoDemo(TSessao &sessao);

// Host and database from argv[1], argv[2]; user postgres, as scripts/bench starts the server.
void conectar(TConexao &conexao, const char *host, const char *banco);

// A statement as libpq takes it, made before any timing starts.
TInstrucaoPg preparar(const QString &sql, const Parametros &parametros);

// The raw side: the statement sent straight through libpq, every value of the result read once. It runs on
// the program's own connection, so both sides meet the same server process and session settings
// and the difference is the program's own work.
class TLibpq
{
public:
    explicit TLibpq(TConexao &conexao) : FConexao(conexao) { }
    int executar(const TInstrucaoPg &instrucao);

private:
    TConexao &FConexao;
};

double mediana(std::vector<double> v);

// A warm-up run (caches and plans), then the median in ms of `repeticoes` timed runs; linhas gets
// what the last run returned.
template <typename F> double cronometrar(int repeticoes, F &&f, int &linhas)
{
    linhas = f();
    std::vector<double> tempos;
    for (int i = 0; i < repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        linhas = f();
        tempos.push_back(t.nsecsElapsed() / 1e6);
    }
    return mediana(tempos);
}

// The client and the raw side timed in turns (a warm-up run of each, then `repeticoes` rounds that
// alternate which side goes first), so a burst of load on the machine falls on both alike. Returns
// the two medians in ms; linhas* get what the last runs returned.
template <typename C, typename R>
std::pair<double, double> cronometrarLadoALado(int repeticoes, C &&cliente, R &&raw, int &linhasCliente, int &linhasRaw)
{
    linhasCliente = cliente();
    linhasRaw = raw();
    std::vector<double> tc, tr;
    for (int i = 0; i < repeticoes; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
            const bool vezDoCliente = (lado == 0) == (i % 2 == 0);
            QElapsedTimer t;
            t.start();
            if (vezDoCliente)
                linhasCliente = cliente();
            else
                linhasRaw = raw();
            (vezDoCliente ? tc : tr).push_back(t.nsecsElapsed() / 1e6);
        }
    }
    return {mediana(tc), mediana(tr)};
}

// Boxes raised while a screen opens are kept and answered with their default, and dialogs are
// cancelled; an error means the screen did not open and the figures would lie, so it ends the run.
class TApresentadorMudo : public TMensagens::Apresentador
{
public:
    explicit TApresentadorMudo(const char *programa) : FPrograma(programa) { }
    QStringList textos;
    int dialogos = 0; // dialogs run, each cancelled at once
    QMessageBox::StandardButton caixa(TMensagens::Icone icone, const QString &titulo, const QString &texto,
                                      QMessageBox::StandardButtons, QMessageBox::StandardButton padrao) override;
    std::optional<QString> entrada(const QString &, const QString &, const QString &, QLineEdit::EchoMode) override
    {
        return std::nullopt;
    }
    int executar(QDialog &) override
    {
        ++dialogos;
        return QDialog::Rejected;
    }
    std::optional<QString> arquivoSalvar(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> arquivoAbrir(const QString &, const QString &) override { return std::nullopt; }

private:
    const char *FPrograma;
};

// The application of a benchmark of screens, set up as the program's (style, locale, style sheet),
// headless unless QT_QPA_PLATFORM says otherwise, without the offscreen platform's warnings, and
// with the report viewer's browser engine unsandboxed (it refuses to start as root otherwise).
std::unique_ptr<QApplication> aplicacao(int &argc, char **argv);

// Resident memory now and its peak since the last zerarPico() (Linux: VmRSS / VmHWM), in KiB.
long memoriaKb();
long picoMemoriaKb();
void zerarPico();

} // namespace bench
