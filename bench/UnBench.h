#pragma once

// What every benchmark shares: the program's connection and a raw libpq one to the same database,
// the median of timed runs, and the process's memory high-water mark per case.
#include "db/UnConexao.h"

#include <QElapsedTimer>
#include <libpq-fe.h>
#include <vector>

namespace bench {

// Host and database from argv[1], argv[2]; user postgres, as scripts/bench starts the server.
void conectar(TConexao &conexao, const char *host, const char *banco);

// The raw side: each :name of a statement sent as $n, values as text (NULL stays NULL), every
// value of the result read once.
class TLibpq
{
public:
    TLibpq(const char *host, const char *banco);
    ~TLibpq();
    TLibpq(const TLibpq &) = delete;
    TLibpq &operator=(const TLibpq &) = delete;
    int executar(const QString &sql, const Parametros &parametros);

private:
    PGconn *FPg;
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

// Resident memory now and its peak since the last zerarPico() (Linux: VmRSS / VmHWM), in KiB.
long memoriaKb();
long picoMemoriaKb();
void zerarPico();

} // namespace bench
