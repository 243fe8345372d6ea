// Times opening the student record window ("Cadastro de acadêmico") headless: construction, show
// (the record loads as the window first shows) and the events that follow, for a few kinds of bond.
// Next to it, the statements the window ran, replayed raw through libpq; and how many statements
// it ran, which must not depend on how long the student's history is.
// Usage: bench_ficha HOST DBNAME [repetitions]
#include "UnBench.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "students/UnAcademicoForm.h"

#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The demo's staff login, with every right (db/demo/staff.sql).
const QString UsuarioDemo = QStringLiteral("demo");
const QString SiapeDemo = QStringLiteral("9000001");

// Bonds whose records differ in what they drag along: the longest history, a student with
// several bonds, a graduate, the newest entrant.
const QString SqlMaisHistorico = QStringLiteral(
    "SELECT cursa_curso_id FROM secretaria.historicos GROUP BY 1 ORDER BY count(*) DESC, 1 LIMIT 1");
const QString SqlVariosVinculos = QStringLiteral(
    "SELECT min(cc.id) FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "WHERE a.documento IN (SELECT documento FROM secretaria.academicos GROUP BY 1 HAVING count(*) > 1 "
    "ORDER BY count(*) DESC, 1 LIMIT 1)");
const QString SqlFormado = QStringLiteral(
    "SELECT min(id) FROM secretaria.cursa_curso WHERE ultima_ocorrencia_id = 8");
const QString SqlMaisNovo = QStringLiteral("SELECT max(id) FROM secretaria.cursa_curso");
const QString SqlHistorico = QStringLiteral("SELECT count(*) FROM secretaria.historicos WHERE cursa_curso_id = :cc");

// Boxes raised while a record opens are kept and answered with their default; an error means the
// record did not open and the figures would lie.
class TApresentadorMudo : public TMensagens::Apresentador
{
public:
    QStringList textos;
    QMessageBox::StandardButton caixa(TMensagens::Icone icone, const QString &titulo, const QString &texto,
                                      QMessageBox::StandardButtons, QMessageBox::StandardButton padrao) override
    {
        if (icone == TMensagens::Icone::Erro) {
            std::fprintf(stderr, "bench_ficha: the record showed an error: %s\n", qPrintable(titulo + u'/' + texto));
            std::exit(1);
        }
        textos << titulo;
        return padrao;
    }
    std::optional<QString> entrada(const QString &, const QString &, const QString &, QLineEdit::EchoMode) override
    {
        return std::nullopt;
    }
    int executar(QDialog &) override { return QDialog::Rejected; }
    std::optional<QString> arquivoSalvar(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

struct Instrucao {
    QString sql;
    Parametros parametros;
};

struct Abertura {
    double construir = 0, total = 0;
    int instrucoes = 0;
    std::vector<Instrucao> executadas;
};

Abertura abrir(TSessao &sessao, int cursaCurso)
{
    Abertura a;
    sessao.Conexao.definirObservador([&a](const QString &sql, const Parametros &p) { a.executadas.push_back({sql, p}); });
    const int antes = sessao.Conexao.instrucoes();
    QElapsedTimer t;
    t.start();
    auto *janela = new TfrmAcademicoForm(sessao, cursaCurso);
    a.construir = t.nsecsElapsed() / 1e6;
    janela->show();
    QApplication::processEvents();
    a.total = t.nsecsElapsed() / 1e6;
    a.instrucoes = sessao.Conexao.instrucoes() - antes;
    sessao.Conexao.definirObservador(nullptr);
    if (janela->edtRga->text().isEmpty()) {
        std::fprintf(stderr, "bench_ficha: bond %d opened without its RGA\n", cursaCurso);
        std::exit(1);
    }
    delete janela;
    QApplication::processEvents();
    return a;
}

// The offscreen platform warns about size hints on every show and about its runtime folder: not the
// benchmark's news.
void mensagemQt(QtMsgType tipo, const QMessageLogContext &, const QString &texto)
{
    if (tipo == QtWarningMsg && (texto.contains(QLatin1String("propagateSizeHints")) || texto.contains(QLatin1String("XDG_RUNTIME_DIR"))))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(texto));
}

} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(mensagemQt);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_ficha HOST DBNAME [repetitions]\n");
        return 2;
    }
    const int repeticoes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;
    TApresentadorMudo mudo;
    TMensagens::definirApresentador(&mudo);
    TSessao sessao;
    bench::conectar(sessao.Conexao, argv[1], argv[2]);
    sessao.Fusuario = UsuarioDemo;
    sessao.Fsiape = SiapeDemo;
    sessao.FTipoVinculo = QStringLiteral("TECNICO");
    bench::TLibpq pg(argv[1], argv[2]);

    const qlonglong vinculos = sessao.Conexao.valor(QStringLiteral("SELECT count(*) FROM secretaria.cursa_curso")).toLongLong();
    const std::vector<std::pair<const char *, QString>> escolhas = {
        {"longest history", SqlMaisHistorico}, {"several bonds", SqlVariosVinculos},
        {"graduate (EDI)", SqlFormado}, {"newest entrant", SqlMaisNovo}};

    std::printf("%lld bonds, median of %d runs; build = construct only, client = construct + show + load\n", vinculos,
                repeticoes);
    std::printf("%-24s %8s %6s %9s %12s %12s %7s %10s %8s\n", "case", "history", "stmts", "build ms", "client ms",
                "raw ms", "ratio", "peak KiB", "+KiB");
    std::vector<Instrucao> maisHistorico;
    for (const auto &[nome, sql] : escolhas) {
        const QVariant id = sessao.Conexao.valor(sql);
        if (id.isNull()) {
            std::printf("%-24s (no such bond in this demo)\n", nome);
            continue;
        }
        const int cc = id.toInt();
        const int historico = sessao.Conexao.valor(SqlHistorico, {{QStringLiteral("cc"), cc}}).toInt();
        Abertura ultima;
        std::vector<double> construcoes;
        const long antes = bench::memoriaKb();
        bench::zerarPico();
        // the peak of one opening alone, then openings and their raw replay in turns
        ultima = abrir(sessao, cc);
        const long pico = bench::picoMemoriaKb();
        // every statement the window ran, in its order, with its values
        std::vector<bench::TInstrucaoRaw> replay;
        for (const Instrucao &i : ultima.executadas)
            replay.push_back(bench::preparar(i.sql, i.parametros));
        int nada = 0, nadaRaw = 0;
        const auto [cliente, raw] = bench::cronometrarLadoALado(
            repeticoes,
            [&] {
                ultima = abrir(sessao, cc);
                construcoes.push_back(ultima.construir);
                return ultima.instrucoes;
            },
            [&] {
                for (const bench::TInstrucaoRaw &i : replay)
                    pg.executar(i);
                return 0;
            },
            nada, nadaRaw);
        std::printf("%-24s %8d %6d %9.2f %12.2f %12.2f %6.2fx %10ld %8ld\n", nome, historico, ultima.instrucoes,
                    bench::mediana(construcoes), cliente, raw, cliente / raw, pico, pico - antes);
        if (maisHistorico.empty())
            maisHistorico = ultima.executadas;
    }

    // what the first case ran, statement by statement (a repeated one shows its count)
    std::vector<std::pair<QString, std::pair<int, double>>> porInstrucao;
    for (const Instrucao &i : maisHistorico) {
        int nada = 0;
        const bench::TInstrucaoRaw raw = bench::preparar(i.sql, i.parametros);
        const double ms = bench::cronometrar(repeticoes, [&] { return pg.executar(raw); }, nada);
        const QString texto = i.sql.simplified().left(80);
        auto it = std::find_if(porInstrucao.begin(), porInstrucao.end(), [&](const auto &p) { return p.first == texto; });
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
