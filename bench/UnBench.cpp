/*
 * Shared helpers for the benchmarks: command-line check, the demo login, the connection, statement
 * preparation, a raw libpq runner on the program's own connection, a headless application, the
 * median, and memory readings from /proc/self. For a memory figure, call zerarPico before the run
 * being measured and picoMemoriaKb right after it.
 */
#include "UnBench.h"

#include "app/UnInicio.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

int repeticoes(int argc, char **argv, const char *programa)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s HOST DBNAME [repetitions]\n", programa);
        std::exit(2);
    }
    // A count below one, or text that is not a number, becomes 1: "0" gives 1. With no third
    // argument the count is 15.
    return argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
}

void entrarComoDemo(TSessao &sessao)
{
    sessao.Fusuario = QStringLiteral("demo");
    sessao.Fsiape = QStringLiteral("9000001");
    sessao.FTipoVinculo = QStringLiteral("TECNICO");
}

void conectar(TConexao &conexao, const char *host, const char *banco)
{
    conexao.definirServidor(QString::fromLocal8Bit(host));
    conexao.definirBanco(QString::fromLocal8Bit(banco));
    conexao.definirUsuario(QStringLiteral("postgres"));
    conexao.conectar();
}

TInstrucaoPg preparar(const QString &sql, const Parametros &parametros)
{
    QStringList ocorrencias;
    // The occurrence list is passed to instrucaoPg and never read here.
    return TConexao::instrucaoPg(sql, parametros, ocorrencias);
}

int TLibpq::executar(const TInstrucaoPg &instrucao)
{
    PGconn *pg = FConexao.nativa();
    PGresult *r = TResultadoPg::enviar(pg, instrucao);
    const ExecStatusType estado = PQresultStatus(r);
    // Any status other than rows or a finished command prints the libpq message and ends the
    // process, so a failed statement is never timed as a fast one.
    if (estado != PGRES_TUPLES_OK && estado != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "libpq: %s", PQerrorMessage(pg));
        std::exit(1);
    }
    const int linhas = PQntuples(r), colunas = PQnfields(r);
    // Each value is fetched so the raw side pays the same per-cell cost as a client that reads
    // every column.
    for (int l = 0; l < linhas; ++l)
        for (int i = 0; i < colunas; ++i)
            (void)PQgetvalue(r, l, i);
    PQclear(r);
    return linhas;
}

QMessageBox::StandardButton TApresentadorMudo::caixa(TMensagens::Icone icone, const QString &titulo,
                                                     const QString &texto, QMessageBox::StandardButtons,
                                                     QMessageBox::StandardButton padrao)
{
    if (icone == TMensagens::Icone::Erro) {
        std::fprintf(stderr, "%s: the screen showed an error: %s\n", FPrograma, qPrintable(titulo + u'/' + texto));
        std::exit(1);
    }
    // Other boxes only record their title, and the caller goes on as if its default button had
    // been pressed.
    textos << titulo;
    return padrao;
}

namespace {
// The offscreen platform warns about size hints on every show and about its runtime folder: not a
// benchmark's news.
void mensagemQt(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    // Only warnings containing one of these two texts are dropped; every other message is printed.
    if (tipo == QtWarningMsg
        && (texto.contains(QLatin1String("propagateSizeHints")) || texto.contains(QLatin1String("XDG_RUNTIME_DIR"))))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(texto));
}
} // namespace

std::unique_ptr<QApplication> aplicacao(int &argc, char **argv)
{
    qInstallMessageHandler(mensagemQt);
    // An unset or empty value becomes offscreen, and any other value is kept; this has to happen
    // before QApplication reads the platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    auto app = std::make_unique<QApplication>(argc, argv);
    TInicio::prepararAplicacao();
    return app;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    // With an even count this takes the upper middle: [1,2,3,4] gives 3.
    return v[v.size() / 2];
}

namespace {
long campoStatus(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefixo = QByteArray(campo) + ':';
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(prefixo))
            return linha.mid(prefixo.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}
} // namespace

long memoriaKb() { return campoStatus("VmRSS"); }

long picoMemoriaKb() { return campoStatus("VmHWM"); }

void zerarPico()
{
    // "5" resets the peak resident size to the current one (Linux 4.0 and later)
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    // If the file cannot be opened, nothing is reset and the peak still reflects earlier runs.
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace bench
