// A clerk's day without restarting the program: through the real main window, headless, as the demo
// login, the student record is opened and closed over many bonds, the student list with a search and
// the occurrence screen; then every other screen the main window's items and a bond's menus reach.
// The resident memory is printed every 50 openings, and for each screen how much the process grew
// per opening once the first 50 (fonts, styles, caches) are behind it.
// Usage: bench_memoria HOST DBNAME [openings of each other screen [screens]]
//   screens: a regular expression; only the screens whose name it finds are opened
#include "UnBench.h"
#include "app/UnConfiguracao.h"
#include "app/UnPrincipal.h"
#include "forms/UnDescritorTela.h"
#include "students/UnDestinosAcademico.h"
#include "students/UnListaAcademicos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace {

constexpr int Aquecimento = 50; // openings before the growth is counted
constexpr int Intervalo = 50;   // openings between two prints

const QString SqlVinculos = QStringLiteral(
    "SELECT cc.id, cc.academico_id FROM secretaria.cursa_curso cc ORDER BY cc.id");
// Searches a clerk types in the student list, in turns: names, a broad one, a partial RGA.
const QStringList Buscas = {QStringLiteral("maria"),  QStringLiteral("joão silva"), QStringLiteral("conceicao"),
                            QStringLiteral("santos"), QStringLiteral("2024"),       QStringLiteral("ana")};

void falhar(const QString &texto)
{
    std::fprintf(stderr, "bench_memoria: %s\n", qPrintable(texto));
    std::exit(1);
}

// Deletes what closing left for later, as the event loop would between two clicks.
void assentar()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// Opens one screen through the main window and closes whatever it opened (tabs and windows);
// false when nothing opened and no dialog ran.
class TAbridor
{
public:
    TAbridor(TfrmPrincipal &principal, bench::TApresentadorMudo &mudo) : FPrincipal(principal), FMudo(mudo) { }

    // usar: what is done in the tab the screen opened, before it closes
    bool abrirEFechar(const std::function<void()> &abrir, const std::function<void(QWidget *aba)> &usar = {})
    {
        const QWidgetList antes = QApplication::topLevelWidgets();
        const int abas = FPrincipal.tabs->count(), dialogos = FMudo.dialogos;
        TMensagens::proteger(abrir);
        QWidgetList abertas;
        QWidget *aba = FPrincipal.tabs->count() > abas ? FPrincipal.telaDaAba(FPrincipal.tabs->count() - 1) : nullptr;
        if (aba)
            abertas << aba;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible())
                abertas << w;
        esperarPaginas(abertas);
        QApplication::processEvents();
        if (usar && aba)
            TMensagens::proteger([&] { usar(aba); });
        const bool abriu = !abertas.isEmpty() || FMudo.dialogos > dialogos;
        for (QWidget *w : std::as_const(abertas))
            if (w != aba) {
                w->setAttribute(Qt::WA_DeleteOnClose);
                w->close();
            }
        FPrincipal.fecharTodasAbas();
        assentar();
        return abriu;
    }

private:
    // A page (a report) is read before it is closed, so its load ends first: a browser page closed
    // while it loads costs Qt WebEngine far more than one that finished.
    static void esperarPaginas(const QWidgetList &telas)
    {
        QEventLoop laco;
        int carregando = 0;
        for (QWidget *tela : telas)
            for (QWebEngineView *v : tela->findChildren<QWebEngineView *>()) {
                ++carregando;
                QObject::connect(
                    v, &QWebEngineView::loadFinished, &laco,
                    [&] {
                        if (--carregando == 0)
                            laco.quit();
                    },
                    Qt::SingleShotConnection);
            }
        if (carregando == 0)
            return;
        QTimer::singleShot(10000, &laco, &QEventLoop::quit);
        laco.exec();
    }

    TfrmPrincipal &FPrincipal;
    bench::TApresentadorMudo &FMudo;
};

// One screen opened n times: resident memory every Intervalo openings, growth per opening after
// the warm-up.
struct Resultado
{
    QString tela;
    int aberturas = 0;
    long aposAquecimento = 0, fim = 0;
    double porAbertura() const
    {
        return aberturas > Aquecimento ? double(fim - aposAquecimento) / (aberturas - Aquecimento) : 0;
    }
};

// The screens of a run (all, unless the command line names some) and what each one measured.
struct TMedicoes
{
    QRegularExpression escolhidas;
    std::vector<Resultado> resultados;

    // abrir(i) opens and closes the screen for the i-th time and says whether it opened.
    void medir(const QString &tela, int n, const std::function<bool(int)> &abrir)
    {
        if (!escolhidas.match(tela).hasMatch())
            return;
        Resultado r{tela, n};
        std::printf("%s\n", qPrintable(tela));
        for (int i = 1; i <= n; ++i) {
            if (!abrir(i - 1))
                falhar(tela + QStringLiteral(": nothing opened"));
            if (i % Intervalo == 0 || i == n) {
                const long kb = bench::memoriaKb();
                if (i == Aquecimento)
                    r.aposAquecimento = kb;
                r.fim = kb;
                std::printf("  %5d openings  %8ld KiB  %6lld widgets\n", i, kb,
                            static_cast<long long>(QApplication::allWidgets().size()));
                std::fflush(stdout);
            }
        }
        resultados.push_back(r);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // glibc raises its threshold for serving a block from its own heap each time a large block is
    // freed, so the resident memory would move with whichever large pictures came and went: a fixed
    // threshold keeps what is measured to what the screens hold
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const auto app = bench::aplicacao(argc, argv);
    if (argc < 3)
        falhar(QStringLiteral("usage: bench_memoria HOST DBNAME [openings of each other screen [screens]]"));
    const int outras = argc > 3 ? std::max(Aquecimento + Intervalo, std::atoi(argv[3])) : 100;
    TMedicoes medicoes;
    medicoes.escolhidas.setPattern(argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
    bench::TApresentadorMudo mudo("bench_memoria");
    TMensagens::definirApresentador(&mudo);

    // the main window as the program leaves it after the login of the demo user
    QTemporaryDir dir;
    TConfiguracao(dir.path())
        .gravar(
            {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), QStringLiteral("postgres"), QString()});
    TfrmPrincipal principal(dir.path());
    if (!principal.lerConfiguracao())
        falhar(QStringLiteral("the settings were not read"));
    principal.Conexao().conectar();
    TSessao &sessao = principal.sessao();
    bench::entrarComoDemo(sessao);
    principal.resize(1366, 768);
    principal.show();
    assentar();
    TAbridor abridor(principal, mudo);

    std::vector<TVinculoAcademico> vinculos;
    QSqlQuery q = sessao.Conexao.executar(SqlVinculos);
    while (q.next())
        vinculos.push_back({q.value(1).toInt(), q.value(0).toInt()});
    if (vinculos.size() < 500)
        falhar(QStringLiteral("the demo has fewer than 500 bonds"));
    // bonds spread over the whole university, a different one each time
    const auto vinculo = [&](int i) { return vinculos[size_t(i) * vinculos.size() / 500 % vinculos.size()]; };
    const auto destino = [&](TDestinosAcademico::Abrir TDestinosAcademico::*qual, int i) {
        const TDestinosAcademico::Abrir &abrir = TDestinosAcademico::registrados().*qual;
        return abridor.abrirEFechar([&] { abrir(sessao, &principal, vinculo(i)); });
    };
    QAbstractButton *itemLista = principal.item(QStringLiteral("btAcademico"));

    std::printf("resident memory at start: %ld KiB, %lld widgets\n", bench::memoriaKb(),
                static_cast<long long>(QApplication::allWidgets().size()));
    medicoes.medir(QStringLiteral("student record"), 500,
                   [&](int i) { return destino(&TDestinosAcademico::registro, i); });
    medicoes.medir(QStringLiteral("student list + search"), 200, [&](int i) {
        return abridor.abrirEFechar([&] { itemLista->click(); },
                                    [&](QWidget *aba) {
                                        auto *lista = qobject_cast<TfrmListaAcademicos *>(aba);
                                        if (!lista || lista->grid->model()->rowCount() == 0)
                                            falhar(QStringLiteral("the student list did not open with its rows"));
                                        lista->txtBusca->setText(Buscas[i % Buscas.size()]);
                                        lista->filtrar();
                                    });
    });
    medicoes.medir(QStringLiteral("occurrences"), 200,
                   [&](int i) { return destino(&TDestinosAcademico::ocorrencias, i); });

    // every other screen a bond's menus reach, and every other screen a main-window item opens
    for (const auto &[nome, qual] : TDestinosAcademico::telasDoVinculo()) {
        if (qual == &TDestinosAcademico::registro || qual == &TDestinosAcademico::ocorrencias
            || !(TDestinosAcademico::registrados().*qual))
            continue;
        medicoes.medir(QStringLiteral("bond: ") + QLatin1String(nome), outras,
                       [&, qual = qual](int i) { return destino(qual, i); });
    }
    QStringList fora; // items the demo user does not see or may not use
    for (const TDescritorTela *d : TDescritorTela::todas()) {
        if (d->modo == ModoAbertura::Navegador || d->itens.isEmpty() || d->itens.contains(itemLista->objectName()))
            continue;
        QAbstractButton *item = principal.item(d->itens.first());
        if (!item || item->isHidden() || !item->isEnabled()) {
            fora << d->itens.first();
            continue;
        }
        medicoes.medir(d->itens.first(), outras, [&](int) { return abridor.abrirEFechar([&] { item->click(); }); });
    }

    std::printf("\n%-32s %9s %14s %10s %12s\n", "screen", "openings", "KiB after 50", "KiB end", "KiB/opening");
    for (const Resultado &r : medicoes.resultados) {
        std::printf("%-32s %9d %14ld %10ld %12.2f%s\n", qPrintable(r.tela), r.aberturas, r.aposAquecimento, r.fim,
                    r.porAbertura(), r.porAbertura() >= 1.0 ? "  <- grows" : "");
    }
    if (!fora.isEmpty())
        std::printf("not opened (hidden or disabled for the demo user): %s\n", qPrintable(fora.join(u' ')));
    mudo.textos.removeDuplicates();
    if (!mudo.textos.isEmpty())
        std::printf("boxes shown: %s\n", qPrintable(mudo.textos.join(QStringLiteral(", "))));
    TMensagens::definirApresentador(nullptr);
    return 0;
}
