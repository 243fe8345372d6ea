/*
 * Opens every declared screen that has a factory, and every screen of an academic bond, under four
 * sign-in profiles, then clicks each main-window item. initTestCase builds the fixture once: a
 * test database, the report server property, a configuration file, a student with a bond, two
 * groups with one employee per profile, every right for the first group, and the FTelas list that
 * the data rows index into. abrir diffs the top-level windows before and after opening a screen
 * and records the new ones in FAbertas, which cleanup deletes after every row. The item test
 * drives the real main window and accepts any of four ways a screen can appear.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnNavegadorTeste.h"
#include "app/UnBotaoItem.h"
#include "app/UnConfiguracao.h"
#include "app/UnItensPrincipal.h"
#include "app/UnPrincipal.h"
#include "forms/UnDescritorTela.h"
#include "students/UnDestinosAcademico.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Who opens a screen: a login, its SIAPE, its bond kind and whether its group holds every right.
struct Perfil
{
    const char *login, *siape, *vinculo;
    bool todosOsDireitos;
};
const Perfil SemDireitos{"sem.direitos", "7000001", "TECNICO", false};
const Perfil EstagiarioSemDireitos{"estagiario.sem", "7000002", "ESTAGIARIO", false};
const Perfil EstagiarioComDireitos{"estagiario.com", "7000003", "ESTAGIARIO", true};
const Perfil TodosOsDireitos{"todos.direitos", "7000004", "TECNICO", true};

// A screen the test opens: a declared one, or one of the bond's screens with the fixture bond.
struct Tela
{
    QString nome;
    bool temDireitos;      // loads rights of its own, so it must mark what they switch
    bool recusaEstagiario; // interns are refused every changing action
    std::function<void(TSessao &, QWidget *origem)> abrir;
};

// Collects every object carrying a "direito" property, searching each window's descendants first
// and then the window itself; an empty window list gives an empty result.
QList<QObject *> marcados(const QList<QWidget *> &janelas)
{
    QList<QObject *> r;
    for (QWidget *j : janelas) {
        for (QObject *o : j->findChildren<QObject *>())
            if (o->property("direito").isValid())
                r << o;
        if (j->property("direito").isValid())
            r << j;
    }
    return r;
}

// A QAction is judged by its own enabled state; any other marked object is treated as a widget.
bool ligado(QObject *o)
{
    if (auto *a = qobject_cast<QAction *>(o))
        return a->isEnabled();
    return static_cast<QWidget *>(o)->isEnabled();
}

// Gives the object name followed by its right in parentheses, so a failure names the control that
// is switched wrongly.
QString descrever(QObject *o)
{
    return o->objectName() + QStringLiteral(" (") + o->property("direito").toString() + u')';
}

} // namespace

// Every declared screen, opened by people with and without rights, and every main-window item: the
// walk follows the declarations, so a new screen is covered by being declared.
class TstTelas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void declaracoes_citam_itens_que_existem_uma_vez_cada();
    void tela_respeita_os_direitos_de_quem_abre_data();
    void tela_respeita_os_direitos_de_quem_abre();
    void item_abre_sua_tela_ou_esta_desligado_com_o_motivo();

private:
    std::unique_ptr<TSessao> sessao(const Perfil &perfil) const;
    // The windows the screen opened: the one it built, and any it showed on its own.
    QList<QWidget *> abrir(const Tela &tela, TSessao &sessao);

    // FDir holds the configuration file that the main-window test reads, and FAluno supplies the
    // bond for the bond screens.
    TBancoTeste FBanco;
    QTemporaryDir FDir;
    TFabricaTeste::Aluno FAluno;
    // Built once in initTestCase; data rows refer to screens by their position in this list, so
    // its order must not change between the data function and the test.
    QList<Tela> FTelas;
    // Guarded pointers: a window already destroyed with its parent reads as null, and deleting
    // null does nothing.
    QList<QPointer<QWidget>> FAbertas;
};

void TstTelas::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    const QString servidor = qEnvironmentVariable("REPORT_SERVER_URL");
    QVERIFY2(!servidor.isEmpty(), "the stand-in report server is not running: use scripts/test");
    TFabricaTeste f(FBanco);
    f.propriedade(QStringLiteral("Servidor Relatorio"), servidor);
    TConfiguracao(FDir.path()).gravar({FBanco.servidor(), FBanco.nome(), QStringLiteral("postgres"), QString()});
    const auto curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FAluno = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), curso, "2020ENG11");
    // The first group gets every right below; the second gets none, so its members see only what
    // needs no right.
    const int comDireitos = f.grupo("TODOS OS DIREITOS", 1), semDireitos = f.grupo("NENHUM DIREITO", 2);
    for (const Perfil &p : {SemDireitos, EstagiarioSemDireitos, EstagiarioComDireitos, TodosOsDireitos}) {
        f.funcionario(p.login, p.siape, QString(QChar::fromLatin1(p.vinculo[0])));
        f.membro(p.todosOsDireitos ? comDireitos : semDireitos, p.siape);
    }
    // every right on every control of the system, for the members of the first group
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.sys_permissoes (sys_controle_id, funcionario_grupo_grupo_id, "
                       "funcionario_grupo_siape,"
                       "  consultar, novo, editar, excluir)"
                       " SELECT c.id, fg.grupo_id, fg.siape, true, true, true, true FROM secretaria.sys_controles c"
                       " CROSS JOIN public.funcionario_grupo fg WHERE fg.grupo_id = %1"
                       " ON CONFLICT ON CONSTRAINT sys_permissoes_controle_grupo_siape_key"
                       " DO UPDATE SET consultar = true, novo = true, editar = true, excluir = true")
            .arg(comDireitos));

    // Descriptors without a factory open a web address instead and cannot be opened here; the name
    // joins the items with commas and appends the control, and a non-empty control means the
    // screen loads rights.
    for (const TDescritorTela *d : TDescritorTela::todas())
        if (d->fabrica)
            FTelas << Tela{d->itens.join(u',') + u' ' + d->controle, !d->controle.isEmpty(), d->recusaEstagiario,
                           [d](TSessao &s, QWidget *origem) {
                               // as the main window would: parented to it, each screen its own window here
                               if (QWidget *w = d->fabrica(s, origem)) {
                                   // Without the Window flag a widget parented to origem would be
                                   // a child, not a top-level window, and abrir would not find it.
                                   w->setWindowFlag(Qt::Window);
                                   w->show();
                               }
                           }};
    const TVinculoAcademico vinculo{FAluno.academico, FAluno.cursaCurso};
    // Each entry is a pointer to a member of the registered destinations; destinations left empty
    // are skipped.
    for (const auto &[nome, destino] : TDestinosAcademico::telasDoVinculo())
        if (const TDestinosAcademico::Abrir abrir = TDestinosAcademico::registrados().*destino)
            // a bond's screens change nothing for interns
            FTelas << Tela{QStringLiteral("vínculo: ") + QLatin1String(nome), true, true,
                           [abrir, vinculo](TSessao &s, QWidget *origem) { abrir(s, origem, vinculo); }};
    // Guards against the collection quietly finding too few screens.
    QVERIFY(FTelas.size() > 20);
}

void TstTelas::cleanup()
{
    // The screens are parented to origem, which comes first in FAbertas, so deleting it also
    // deletes them and nulls their pointers before their turn comes.
    for (const QPointer<QWidget> &w : std::as_const(FAbertas))
        delete w.data();
    FAbertas.clear();
}

std::unique_ptr<TSessao> TstTelas::sessao(const Perfil &perfil) const
{
    // unhandled database errors reach people as "Erro" boxes by default, as in the program
    return FBanco.novaSessao(perfil.login, perfil.siape, perfil.vinculo);
}

QList<QWidget *> TstTelas::abrir(const Tela &tela, TSessao &sessao)
{
    // Snapshot taken before opening, so only windows that appear during the call are counted.
    const QWidgetList antes = QApplication::topLevelWidgets();
    auto *origem = new QWidget;
    origem->setObjectName(QStringLiteral("origem"));
    FAbertas << origem;
    TMensagens::proteger([&] { tela.abrir(sessao, origem); });
    QList<QWidget *> novas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != origem && !antes.contains(w) && w->isVisible()) {
            novas << w;
            FAbertas << w;
        }
    return novas;
}

void TstTelas::declaracoes_citam_itens_que_existem_uma_vez_cada()
{
    QStringList itens;
    for (const TItensPrincipal::Item &i : TItensPrincipal::itens())
        itens << i.nome;
    QStringList citados;
    for (const TDescritorTela *d : TDescritorTela::todas()) {
        // A descriptor has exactly one way to open: a factory or an address, never both or
        // neither.
        QVERIFY2(bool(d->fabrica) != bool(d->endereco), qPrintable(d->itens.join(u',')));
        QCOMPARE(d->modo == ModoAbertura::Navegador, bool(d->endereco));
        for (const QString &item : d->itens) {
            QVERIFY2(itens.contains(item), qPrintable(item));
            // An item claimed by two descriptors would be ambiguous for TDescritorTela::doItem.
            QVERIFY2(!citados.contains(item), qPrintable(item + " is declared twice"));
            citados << item;
        }
    }
}

void TstTelas::tela_respeita_os_direitos_de_quem_abre_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("perfil");
    const QList<QPair<const char *, const Perfil *>> perfis = {{"sem direitos", &SemDireitos},
                                                               {"estagiário sem direitos", &EstagiarioSemDireitos},
                                                               {"estagiário com direitos", &EstagiarioComDireitos},
                                                               {"todos os direitos", &TodosOsDireitos}};
    // One row per screen and profile: with 30 screens that is 120 rows, named like "<screen>, sem
    // direitos".
    for (int i = 0; i < FTelas.size(); ++i)
        for (int p = 0; p < perfis.size(); ++p)
            QTest::addRow("%s, %s", qPrintable(FTelas[i].nome), perfis[p].first) << i << p;
}

void TstTelas::tela_respeita_os_direitos_de_quem_abre()
{
    QFETCH(int, indice);
    QFETCH(int, perfil);
    // Same order as the list in the data function, so perfil 2 is EstagiarioComDireitos.
    const Perfil &quem = *QList<const Perfil *>{&SemDireitos, &EstagiarioSemDireitos, &EstagiarioComDireitos,
                                                &TodosOsDireitos}[perfil];
    const Tela &tela = FTelas[indice];
    auto s = sessao(quem);
    TMensagensTeste msgs;
    // a report's picker is answered by cancelling it
    for (int i = 0; i < 3; ++i)
        msgs.aoAbrirDialogo([](QDialog &d) { d.reject(); });
    const QList<QWidget *> janelas = abrir(tela, *s);
    // Opening must show no message box to anyone, whatever their rights.
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join("; ")));
    const QList<QObject *> direitos = marcados(janelas);
    if (tela.temDireitos)
        QVERIFY2(!direitos.isEmpty(), "a screen with rights marks the controls they switch");

    // Without rights every marked control must stay disabled; rights holders, interns included, go
    // on.
    if (!quem.todosOsDireitos) {
        for (QObject *o : direitos)
            QVERIFY2(!ligado(o), qPrintable(descrever(o)));
        return;
    }
    QList<QObject *> ligados;
    for (QObject *o : direitos)
        if (ligado(o))
            ligados << o;
    if (tela.temDireitos)
        QVERIFY2(!ligados.isEmpty(), "every right enables some of what the rights switch");
    // Only an intern with rights on a screen that refuses interns reaches the click loop below.
    if (!tela.recusaEstagiario || QLatin1String(quem.vinculo) != QLatin1String("ESTAGIARIO"))
        return;
    // the intern is refused each changing action: one message, and not a statement reaches the database
    for (QObject *o : std::as_const(ligados)) {
        msgs.limpar();
        // The statement count before the click proves afterwards that nothing reached the
        // database.
        const int antes = s->Conexao.instrucoes();
        if (auto *a = qobject_cast<QAction *>(o))
            a->trigger();
        else if (auto *b = qobject_cast<QAbstractButton *>(o))
            b->click();
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Alerta / Você não tem acesso a este recurso.")});
        QCOMPARE(s->Conexao.instrucoes(), antes);
    }
}

void TstTelas::item_abre_sua_tela_ou_esta_desligado_com_o_motivo()
{
    TMensagensTeste msgs;
    // Reads the configuration file that initTestCase wrote into FDir.
    TfrmPrincipal p(FDir.path());
    QVERIFY(p.lerConfiguracao());
    // The session is filled in directly as the all-rights profile, without signing in.
    p.sessao().Fusuario = QLatin1String(TodosOsDireitos.login);
    p.sessao().Fsiape = QLatin1String(TodosOsDireitos.siape);
    p.sessao().FTipoVinculo = QLatin1String(TodosOsDireitos.vinculo);
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    TNavegadorTeste navegador;
    for (const TItensPrincipal::Item &i : TItensPrincipal::itens()) {
        QAbstractButton *item = p.item(i.nome);
        const TDescritorTela *tela = TDescritorTela::doItem(i.nome);
        // An item with no declared screen must be disabled and carry the SemTela tooltip as its
        // reason.
        if (!tela) {
            QVERIFY2(!item->isEnabled(), qPrintable(i.nome));
            QCOMPARE(item->toolTip(), TfrmPrincipal::SemTela);
            continue;
        }
        // A declared item is enabled exactly when the main window grants it to this session.
        QCOMPARE(item->isEnabled(), p.liberado(i.nome));
        QVERIFY2(item->toolTip() != TfrmPrincipal::SemTela, qPrintable(i.nome));
        if (!item->isEnabled())
            continue;
        // the screen opens: as a tab, a window, a dialog (a picker first, for most reports) or a web page
        int dialogos = 0;
        msgs.limpar();
        // Counts the dialogs and rejects each, so a picker opening counts as the screen opening.
        msgs.aoAbrirDialogo([&](QDialog &d) {
            ++dialogos;
            d.reject();
        });
        const int abas = p.tabs->count(), paginas = int(navegador.abertas.size());
        const QWidgetList antes = QApplication::topLevelWidgets();
        item->click();
        QWidget *janela = nullptr;
        // Keeps the last visible new top-level window, if any, to close it afterwards.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!antes.contains(w) && w->isVisible())
                janela = w;
        // Any one of a new tab, a new window, exactly one dialog or one new web page counts as the
        // screen opening.
        QVERIFY2(p.tabs->count() == abas + 1 || janela || dialogos == 1 || navegador.abertas.size() == paginas + 1,
                 qPrintable(i.nome));
        QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(i.nome + ": " + msgs.textos().join("; ")));
        delete janela;
        // Closes the tabs so the next item's tab count starts from the same base.
        p.fecharTodasAbas();
    }
}

QTEST_MAIN(TstTelas)
#include "tst_telas.moc"
