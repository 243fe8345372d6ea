/*
 * Qt Test suite that opens the item list, the item register, the item edit dialog and the
 * TfrmFuncionarioLogin dialog, each driven into a chosen state. The database fixture and the
 * session are built once for the whole run. Each data row then checks that widgetsSemNome finds
 * nothing, saves a capture named after the row, and checks that no message box was shown. A second
 * test compares icon cache keys across two screens.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnTelasTeste.h"
#include "UnVistoriaTeste.h"
#include "admin/UnFuncionarioLogin.h"

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Every base, as a derived screen shows it: every control a person or a test touches has its
// name, and (with TORVELO_CAPTURAS set) a picture of each page for a person to look at.
class TstAparenciaBases : public QObject
{
    Q_OBJECT
private slots:
    // The fixture and session are made here once, not per test, so every row reads the same rows.
    // This must succeed before any screen is built.
    void initTestCase()
    {
        QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
        TTelasTeste::criarFixture(FBanco);
        FSessao = TTelasTeste::sessaoAna(FBanco);
    }
    void cada_base_tem_todos_os_controles_nomeados_data();
    void cada_base_tem_todos_os_controles_nomeados();
    void cada_figura_e_desenhada_uma_vez_e_compartilhada();

private:
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
};

// There are six rows: lista and cadastro on pages 0 and 1, then edicao and the login dialog. The
// last tag is alterar-login, but its tela is login, which only the final else branch handles.
void TstAparenciaBases::cada_base_tem_todos_os_controles_nomeados_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<int>("pagina");
    for (const char *t : {"lista", "cadastro"})
        for (int p : {0, 1})
            QTest::addRow("%s-%d", t, p) << QString::fromLatin1(t) << p;
    QTest::newRow("edicao") << "edicao" << 0;
    QTest::newRow("alterar-login") << "login" << 0;
}

void TstAparenciaBases::cada_base_tem_todos_os_controles_nomeados()
{
    QFETCH(QString, tela);
    QFETCH(int, pagina);
    TMensagensTeste msgs;
    std::unique_ptr<QWidget> w;
    if (tela == "lista") {
        auto *l = new TfrmItens(*FSessao);
        // Turned off so the window cannot free itself on close while w still owns it.
        l->setAttribute(Qt::WA_DeleteOnClose, false);
        l->txtProcurar->setText("a");
        w.reset(l);
        l->resize(900, 520);
        l->show();
        QVERIFY(QTest::qWaitForWindowExposed(l));
        // Page 1 walks into the detail page and focuses a field, so the name check and the picture
        // cover that page's controls too.
        if (pagina == 1) {
            l->grid->setFocus();
            l->mnEditar->trigger();
            l->btEditar->click();
            l->edtNome->setFocus();
        }
    } else if (tela == "cadastro") {
        auto *c = new TfrmCadastroItens(*FSessao);
        c->setAttribute(Qt::WA_DeleteOnClose, false);
        w.reset(c);
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        // The letter C filter runs on both pages; page 1 then edits the selected row, and page 0
        // opens the filter panel.
        c->findChild<QToolButton *>("btLetraC")->click();
        if (pagina == 1) {
            c->btAlterar->click();
            c->edtNome->setFocus();
        } else {
            c->btFiltrar->click();
        }
    } else if (tela == "edicao") {
        auto *e = new TfrmEditItem(*FSessao, FBanco.valor("SELECT id FROM public.teste_itens WHERE nome = 'Casa'"));
        w.reset(e);
        e->resize(420, 200);
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e));
    } else {
        auto *f = new TfrmFuncionarioLogin(*FSessao, "Ana Teste", 900, 900);
        w.reset(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }
    const QStringList semNome = widgetsSemNome(w.get());
    QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join('\n')));
    capturarTela(w.get(), QStringLiteral("%1-%2").arg(tela).arg(pagina));
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join('\n')));
}

void TstAparenciaBases::cada_figura_e_desenhada_uma_vez_e_compartilhada()
{
    TMensagensTeste msgs;
    TfrmItens lista(*FSessao);
    TfrmCadastroItens cadastro(*FSessao);
    // the same drawing behind every button of a kind, so Qt's pixmap cache holds it once
    QCOMPARE(lista.btNovo->icon().cacheKey(), cadastro.btNovo->icon().cacheKey());
    QCOMPARE(lista.btImprimir->icon().cacheKey(), cadastro.btImprimir->icon().cacheKey());
    // Different keys here show that the equalities above do not come from one icon shared by every
    // button.
    QVERIFY(lista.btNovo->icon().cacheKey() != lista.btImprimir->icon().cacheKey());
    QVERIFY(msgs.mostradas().isEmpty());
}

QTEST_MAIN(TstAparenciaBases)
#include "tst_aparenciabases.moc"
