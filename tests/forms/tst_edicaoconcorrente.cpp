// Two clerks on one row, each in a session of their own, through each base that edits a record: the
// first save wins, the second is refused with one message, writes nothing and keeps what was typed.
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnTelasTeste.h"
#include "UnVistoriaTeste.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// How a test drives one base: open the row "Alfa" for editing, type a name, save, and whether the
// screen is still editing afterwards.
struct Base
{
    // Builds the screen in the session it is given, shows it and leaves it editing the row "Alfa".
    // The test adds the widget to FTelas so that cleanup deletes it before the sessions go.
    std::function<QWidget *(TSessao &)> abrirEditando;
    // The cast is only valid for a widget that came from the same Base's abrirEditando.
    std::function<QLineEdit *(QWidget *)> campoNome;
    std::function<void(QWidget *)> salvar;
    std::function<bool(QWidget *)> editando;
};

void selecionarAlfa(QTableView *grade, const TModeloLista *modelo)
{
    // If no row in the column "nome" is "Alfa", indexOf gives -1 and qMax turns it into 0, so the
    // first row is selected instead. The current index is placed in column 1.
    const int linha = valoresDaColuna(modelo, QStringLiteral("nome")).indexOf(QStringLiteral("Alfa"));
    grade->setCurrentIndex(modelo->index(qMax(linha, 0), 1));
}

const Base Edicao{[](TSessao &s) -> QWidget * {
                      // The id is read through the session's own connection, so the dialog opens
                      // by key and not from a list selection.
                      const QVariant id = s.Conexao.valor(
                          QStringLiteral("SELECT id FROM public.teste_itens WHERE nome = 'Alfa'"));
                      auto *d = new TfrmEditItem(s, id);
                      mostrarAtiva(d);
                      return d;
                  },
                  [](QWidget *w) { return static_cast<TfrmEditItem *>(w)->edtNome; },
                  [](QWidget *w) { QTest::mouseClick(static_cast<TfrmEditItem *>(w)->btSalvar, Qt::LeftButton); },
                  [](QWidget *w) { return w->isVisible(); }};

const Base CadastroSimples{
    [](TSessao &s) -> QWidget * {
        auto *t = new TfrmCadastroItens(s);
        mostrarAtiva(t);
        selecionarAlfa(t->grid, t->QueryLista->modelo());
        QTest::mouseClick(t->btAlterar, Qt::LeftButton);
        return t;
    },
    [](QWidget *w) { return static_cast<TfrmCadastroItens *>(w)->edtNome; },
    [](QWidget *w) { QTest::mouseClick(static_cast<TfrmCadastroItens *>(w)->btSalvar, Qt::LeftButton); },
    [](QWidget *w) {
        auto *t = static_cast<TfrmCadastroItens *>(w);
        // Editing here needs both things at once: the stacked page is the edit page and the record
        // is in its editing state.
        return t->apcBase->currentWidget() == t->atsEdit && t->Registro.editando();
    }};

const Base ListaComDetalhe{[](TSessao &s) -> QWidget * {
                               auto *t = new TfrmItens(s);
                               mostrarAtiva(t);
                               // The list is filtered by typing "alfa" and Return. The menu action
                               // and the edit button then put the detail into editing.
                               QTest::keyClicks(t->txtProcurar, "alfa");
                               QTest::keyClick(t->txtProcurar, Qt::Key_Return);
                               t->mnEditar->trigger();
                               QTest::mouseClick(t->btEditar, Qt::LeftButton);
                               return t;
                           },
                           [](QWidget *w) { return static_cast<TfrmItens *>(w)->edtNome; },
                           [](QWidget *w) { QTest::mouseClick(static_cast<TfrmItens *>(w)->btGravar, Qt::LeftButton); },
                           [](QWidget *w) { return static_cast<TfrmItens *>(w)->btGravar->isEnabled(); }};

// Each entry names one data row and points at its Base. The data function passes the position in
// this list as "base".
const QList<QPair<const char *, const Base *>> Bases = {
    {"diálogo de edição", &Edicao}, {"cadastro simples", &CadastroSimples}, {"lista com detalhe", &ListaComDetalhe}};

} // namespace

class TstEdicaoConcorrente : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    void init() { TTelasTeste::criarFixture(FBanco); }
    // A screen already destroyed leaves a null QPointer, and deleting null does nothing. The
    // screens are deleted first because they still use the sessions that FSessoes owns.
    void cleanup()
    {
        // the screens go before the sessions they use
        for (const QPointer<QWidget> &w : std::as_const(FTelas))
            delete w.data();
        FTelas.clear();
        FSessoes.clear();
    }

    void primeira_gravacao_vence_e_a_segunda_e_recusada_data();
    void primeira_gravacao_vence_e_a_segunda_e_recusada();
    void linha_da_lista_e_lida_de_novo_ao_alterar();
    void linha_removida_por_outra_pessoa_nao_abre_para_edicao();

private:
    QString itens() const
    {
        // Gives one string for the whole table: "id=nome/codigo" joined by ';' in id order, with a
        // null codigo written as empty. For example, row 3 named X with no code reads "3=X/".
        // Comparing two calls shows whether any row changed.
        return FBanco
            .valor("SELECT string_agg(id || '=' || nome || '/' || coalesce(codigo, ''), ';' ORDER BY id)"
                   " FROM public.teste_itens")
            .toString();
    }

    TSessao &sessao()
    {
        // Each call opens a new session and keeps ownership in FSessoes. The returned reference
        // stays valid when the vector grows, because the unique_ptr keeps the object where it is.
        FSessoes.push_back(TTelasTeste::sessaoAna(FBanco));
        return *FSessoes.back();
    }

    TBancoTeste FBanco;
    std::vector<std::unique_ptr<TSessao>> FSessoes;
    QList<QPointer<QWidget>> FTelas;
};

void TstEdicaoConcorrente::primeira_gravacao_vence_e_a_segunda_e_recusada_data()
{
    QTest::addColumn<int>("base");
    // One data row per Base, named by its label.
    for (int i = 0; i < Bases.size(); ++i)
        QTest::newRow(Bases[i].first) << i;
}

void TstEdicaoConcorrente::primeira_gravacao_vence_e_a_segunda_e_recusada()
{
    QFETCH(int, base);
    const Base &b = *Bases[base].second;
    TMensagensTeste msgs;
    // Each screen gets a session of its own: sessaoB is opened here and A's session inline on the
    // next line.
    TSessao &sessaoB = sessao();
    QWidget *a = b.abrirEditando(sessao());
    QWidget *bb = b.abrirEditando(sessaoB);
    FTelas << a << bb;
    // Both screens must already be editing before anyone saves, so B's read comes before A's
    // write.
    QVERIFY(b.editando(a) && b.editando(bb));
    b.campoNome(a)->setText("Alfa de A");
    b.campoNome(bb)->setText("Alfa de B");

    b.salvar(a);
    // A's save must raise no "Erro" message and must keep the code A1 next to the new name.
    // Clearing msgs afterwards leaves only B's messages to count.
    QVERIFY2(!msgs.titulos().contains("Erro"), qPrintable(msgs.textos().join('\n')));
    const QString depoisDeA = itens();
    QVERIFY2(depoisDeA.contains("=Alfa de A/A1"), qPrintable(depoisDeA));
    msgs.limpar();

    b.salvar(bb);
    // B's save must give exactly one message, titled "Erro", with MsgAlteradoPorOutro. The table
    // must be unchanged, B still editing with its typed text, and B's connection not left inside a
    // transaction.
    QCOMPARE(msgs.textos(), QStringList{"Erro / " + TRegistro::MsgAlteradoPorOutro});
    QCOMPARE(itens(), depoisDeA);
    QVERIFY(b.editando(bb));
    QCOMPARE(b.campoNome(bb)->text(), QStringLiteral("Alfa de B"));
    QVERIFY(!sessaoB.Conexao.emTransacao());
}

void TstEdicaoConcorrente::linha_da_lista_e_lida_de_novo_ao_alterar()
{
    // the list was read before the other clerk saved; the edit starts from the row as it is now
    TMensagensTeste msgs;
    auto *b = new TfrmCadastroItens(sessao());
    FTelas << b;
    mostrarAtiva(b);
    selecionarAlfa(b->grid, b->QueryLista->modelo());
    QWidget *a = CadastroSimples.abrirEditando(sessao());
    FTelas << a;
    CadastroSimples.campoNome(a)->setText("Alfa de A");
    CadastroSimples.salvar(a);

    // B selected Alfa before A saved. Clicking Alterar must show A's name, and saving a new code
    // on top of it must succeed.
    QTest::mouseClick(b->btAlterar, Qt::LeftButton);
    QCOMPARE(b->edtNome->text(), QStringLiteral("Alfa de A"));
    b->edtCodigo->setText("A9");
    QTest::mouseClick(b->btSalvar, Qt::LeftButton);
    QVERIFY2(!msgs.titulos().contains("Erro"), qPrintable(msgs.textos().join('\n')));
    QVERIFY2(itens().contains("=Alfa de A/A9"), qPrintable(itens()));
}

void TstEdicaoConcorrente::linha_removida_por_outra_pessoa_nao_abre_para_edicao()
{
    TMensagensTeste msgs;
    auto *t = new TfrmCadastroItens(sessao());
    FTelas << t;
    mostrarAtiva(t);
    selecionarAlfa(t->grid, t->QueryLista->modelo());
    // The row is deleted through FBanco after the selection, so the screen's list still shows it.
    FBanco.executar("DELETE FROM public.teste_itens WHERE nome = 'Alfa'");
    QTest::mouseClick(t->btAlterar, Qt::LeftButton);
    // Alterar must refuse with MsgRemovidoPorOutro, stay on the list page and not start editing.
    QCOMPARE(msgs.textos(), QStringList{"Erro / " + TRegistro::MsgRemovidoPorOutro});
    QCOMPARE(t->apcBase->currentWidget(), t->atsLista);
    QVERIFY(!t->Registro.editando());
}

QTEST_MAIN(TstEdicaoConcorrente)
#include "tst_edicaoconcorrente.moc"
