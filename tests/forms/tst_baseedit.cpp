/*
 * Qt Test suite for TfrmEditItem, a dialog built from a session and a row id, over a fixture
 * rebuilt before each test. abrir shows the dialog and keeps it in a QPointer that cleanup
 * deletes. The tests cover the insert and edit states of QueryEdit, saving, save-and-new, focus
 * keys, refused saves, the focus colour and the TRotuloLink label.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnTelasTeste.h"
#include "UnVistoriaTeste.h"
#include "forms/UnRotuloLink.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TstBaseEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    void init() { TTelasTeste::criarFixture(FBanco); }
    // The QPointer is null if the dialog is already gone, and the delete is then a no-op.
    void cleanup() { delete FDialogo; }

    void parametros_sem_registro_comecam_um_novo();
    void registro_encontrado_e_editado_e_salvo();
    void enter_e_esc_movem_o_foco_e_nunca_descartam();
    void salvar_e_novo_segue_o_direito_novo_data();
    void salvar_e_novo_segue_o_direito_novo();
    void gravacao_recusada_mantem_o_dialogo_e_o_banco();
    void campo_com_foco_fica_azul_em_cada_janela();
    void rotulo_link_muda_sob_o_mouse_e_avisa_o_clique();

private:
    TfrmEditItem *abrir(const QVariant &id);

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    QPointer<TfrmEditItem> FDialogo;
};

// Replaces the session before building. If mostrarAtiva fails, the test only warns and goes on.
TfrmEditItem *TstBaseEdit::abrir(const QVariant &id)
{
    FSessao = TTelasTeste::sessaoAna(FBanco);
    FDialogo = new TfrmEditItem(*FSessao, id);
    if (!mostrarAtiva(FDialogo))
        qWarning("dialog not active");
    return FDialogo;
}

// Id -1 matches no row, so the dialog starts in Inserindo with an empty name that holds the focus.
// Salvar then accepts the dialog and hides it.
void TstBaseEdit::parametros_sem_registro_comecam_um_novo()
{
    TMensagensTeste msgs;
    auto *d = abrir(-1);
    QCOMPARE(d->QueryEdit.estado(), TRegistro::Estado::Inserindo);
    QVERIFY(d->edtNome->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), d->edtNome);
    QTest::keyClicks(d->edtNome, "Delta");
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!d->isVisible());
    // the empty code went in as NULL and the new key came back
    QCOMPARE(FBanco.valor("SELECT count(*) FROM public.teste_itens WHERE nome = 'Delta' AND codigo IS NULL").toInt(),
             1);
    QCOMPARE(d->QueryEdit.chave(), FBanco.valor("SELECT id FROM public.teste_itens WHERE nome = 'Delta'"));
    QVERIFY(msgs.mostradas().isEmpty());
}

// Eight names remain, so saving a found row updated it instead of inserting a new one.
void TstBaseEdit::registro_encontrado_e_editado_e_salvo()
{
    TMensagensTeste msgs;
    auto *d = abrir(FBanco.valor("SELECT id FROM public.teste_itens WHERE nome = 'Casa'"));
    QCOMPARE(d->QueryEdit.estado(), TRegistro::Estado::Editando);
    QCOMPARE(d->edtCodigo->text(), QStringLiteral("C1"));
    d->edtNome->setText("Casa grande");
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(TTelasTeste::nomes(FBanco).size(), 8);
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Casa grande"));
}

// Return moves on to the code field and Escape moves back. Escape in the first field neither
// closes nor discards, so Beta! stays typed and the state stays Editando. Only Cancel rejects, and
// the stored name is still Beta.
void TstBaseEdit::enter_e_esc_movem_o_foco_e_nunca_descartam()
{
    TMensagensTeste msgs;
    auto *d = abrir(FBanco.valor("SELECT id FROM public.teste_itens WHERE nome = 'Beta'"));
    QCOMPARE(QApplication::focusWidget(), d->edtNome);
    QTest::keyClick(d->edtNome, Qt::Key_End);
    QTest::keyClicks(d->edtNome, "!");
    QTest::keyClick(d->edtNome, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), d->edtCodigo);
    QTest::keyClick(d->edtCodigo, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), d->edtNome);
    QTest::keyClick(d->edtNome, Qt::Key_Escape);
    QVERIFY(d->isVisible());
    QCOMPARE(d->edtNome->text(), QStringLiteral("Beta!"));
    QCOMPARE(d->QueryEdit.estado(), TRegistro::Estado::Editando);

    QTest::mouseClick(d->btCancelar, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Beta"));
}

void TstBaseEdit::salvar_e_novo_segue_o_direito_novo_data()
{
    QTest::addColumn<bool>("novo");
    QTest::newRow("com novo") << true;
    QTest::newRow("sem novo") << false;
}

// Without novo the button is off and the test stops. With it, each Salvar e novo saves and reopens
// the dialog empty in Inserindo. Beta becomes Beta 2, Epsilon is added and the discarded text is
// not, so 8 rows plus Epsilon gives 9.
void TstBaseEdit::salvar_e_novo_segue_o_direito_novo()
{
    QFETCH(bool, novo);
    TMensagensTeste msgs;
    TTelasTeste::definirDireitos(FBanco, novo, true, true);
    auto *d = abrir(FBanco.valor("SELECT id FROM public.teste_itens WHERE nome = 'Beta'"));
    QCOMPARE(d->btSalvarNovo->isEnabled(), novo);
    if (!novo)
        return;
    d->edtNome->setText("Beta 2");
    QTest::mouseClick(d->btSalvarNovo, Qt::LeftButton);
    QVERIFY(d->isVisible());
    QCOMPARE(d->QueryEdit.estado(), TRegistro::Estado::Inserindo);
    QVERIFY(d->edtNome->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), d->edtNome);
    QTest::keyClicks(d->edtNome, "Epsilon");
    QTest::mouseClick(d->btSalvarNovo, Qt::LeftButton);
    QTest::keyClicks(d->edtNome, "descartado");
    QTest::mouseClick(d->btCancelar, Qt::LeftButton);
    // something was saved: the opener must refresh
    QCOMPARE(d->result(), int(QDialog::Accepted));
    const QStringList nomes = TTelasTeste::nomes(FBanco);
    QVERIFY(nomes.contains("Beta 2") && nomes.contains("Epsilon") && !nomes.contains("descartado"));
    QCOMPARE(nomes.size(), 9);
}

// C1 is Casa's code, so the first save is refused with one Erro box, and the dialog keeps its
// state and text. Changing the code to C9 lets the same insert through, and 8 rows become 9.
void TstBaseEdit::gravacao_recusada_mantem_o_dialogo_e_o_banco()
{
    TMensagensTeste msgs;
    auto *d = abrir(-1);
    d->edtNome->setText("Outra casa");
    d->edtCodigo->setText("C1");
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.titulos(), QStringList{"Erro"});
    QVERIFY(d->isVisible());
    QCOMPARE(d->QueryEdit.estado(), TRegistro::Estado::Inserindo);
    QCOMPARE(d->edtNome->text(), QStringLiteral("Outra casa"));
    QCOMPARE(TTelasTeste::nomes(FBanco).size(), 8);
    d->edtCodigo->setText("C9");
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(TTelasTeste::nomes(FBanco).size(), 9);
}

// A second dialog is opened, focused and deleted before the first is checked. Each field takes the
// blue base colour while focused and goes back to white when the focus leaves.
void TstBaseEdit::campo_com_foco_fica_azul_em_cada_janela()
{
    TMensagensTeste msgs;
    const QColor azul(205, 228, 254);
    auto *d = abrir(-1);
    auto *outro = new TfrmEditItem(*FSessao, -1);
    outro->show();
    // The window is made active first so that setFocus delivers focus events to the field.
    QApplication::setActiveWindow(outro);
    QVERIFY(QTest::qWaitForWindowActive(outro));
    outro->edtCodigo->setFocus();
    QCOMPARE(outro->edtCodigo->palette().color(QPalette::Base), azul);
    delete outro; // closing one window leaves the others' colouring on

    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->edtNome->setFocus();
    QCOMPARE(d->edtNome->palette().color(QPalette::Base), azul);
    d->edtCodigo->setFocus();
    QCOMPARE(d->edtCodigo->palette().color(QPalette::Base), azul);
    QCOMPARE(d->edtNome->palette().color(QPalette::Base), QColor(Qt::white));
}

// A Leave event sets a known starting state. Enter turns the text colour to 9,123,2 with bold and
// underline, Leave restores 0,128,255 with plain text, and one left click emits clicado once.
void TstBaseEdit::rotulo_link_muda_sob_o_mouse_e_avisa_o_clique()
{
    QWidget janela;
    auto *link = new TRotuloLink("lbLink", "Ver estrutura", &janela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QSignalSpy clicado(link, &TRotuloLink::clicado);
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(link, &saida);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 128, 255));
    QEnterEvent entrada(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(link, &entrada);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(9, 123, 2));
    QVERIFY(link->font().bold() && link->font().underline());
    QApplication::sendEvent(link, &saida);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 128, 255));
    QVERIFY(!link->font().bold() && !link->font().underline());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(clicado.size(), 1);
}

QTEST_MAIN(TstBaseEdit)
#include "tst_baseedit.moc"
