/*
 * Qt Test suite for TfrmItens, a list screen with a search box, a grid and a detail page in
 * PageControle, run against a database fixture rebuilt before every test. abrir makes a session
 * for a link type, builds the screen and shows it. FTela is a QPointer, so cleanup deletes the
 * screen, or nothing if it is already gone. The tests drive keys and clicks, then compare the
 * grid, the page shown, enabled states, the recorded message boxes and the database rows.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnTelasTeste.h"
#include "UnVistoriaTeste.h"
#include "forms/UnPartesBase.h"
#include "forms/UnSomenteLeitura.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TstBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    // Rebuilt before each test, so the deletions and edits made by one test never reach the next.
    void init() { TTelasTeste::criarFixture(FBanco); }
    void cleanup() { delete FTela; }

    void letra_no_grid_vai_para_a_busca_e_enter_procura_em_maiusculas();
    void texto_da_busca_e_procurado_literalmente_data();
    void texto_da_busca_e_procurado_literalmente();
    void busca_vazia_nao_consulta_e_setas_andam_na_lista();
    void direitos_ligam_botoes_e_itens_do_menu_data();
    void direitos_ligam_botoes_e_itens_do_menu();
    void enter_e_duplo_clique_abrem_o_detalhe_so_com_editar_data();
    void enter_e_duplo_clique_abrem_o_detalhe_so_com_editar();
    void teclas_do_grid_data();
    void teclas_do_grid();
    void excluir_pergunta_e_so_ok_remove_data();
    void excluir_pergunta_e_so_ok_remove();
    void exclusao_recusada_pelo_banco_mantem_a_linha_e_mostra_o_erro();
    void detalhe_altera_salva_e_cancela();
    void gravacao_recusada_mantem_a_edicao_e_o_banco();
    void estagiario_e_recusado_quando_a_tela_pede();

private:
    TfrmItens *abrir(const QString &tipoVinculo = QStringLiteral("TECNICO"));
    QStringList nomesNaGrade() const;

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    QPointer<TfrmItens> FTela;
};

// Replaces FSessao first, so the screen is built over the new session. A window that does not
// become active only warns, and the later key checks are the ones that fail.
TfrmItens *TstBase::abrir(const QString &tipoVinculo)
{
    FSessao = TTelasTeste::sessaoAna(FBanco, tipoVinculo);
    FTela = new TfrmItens(*FSessao);
    FTela->resize(800, 500);
    if (!mostrarAtiva(FTela))
        qWarning("list screen not active");
    return FTela;
}

// Reads the nome column of the grid's model in row order, so the comparisons below check order as
// well as content.
QStringList TstBase::nomesNaGrade() const { return valoresDaColuna(FTela->Lista->modelo(), QStringLiteral("nome")); }

// Of the eight fixture names, the search for a returns six, every name holding an a or A. Cobre
// and O'Brien hold neither, so the search ignores case.
void TstBase::letra_no_grid_vai_para_a_busca_e_enter_procura_em_maiusculas()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    t->grid->setFocus();
    QTest::keyClick(t->grid, Qt::Key_A);
    QCOMPARE(t->txtProcurar->text(), QStringLiteral("a"));
    QCOMPARE(QApplication::focusWidget(), t->txtProcurar);
    QCOMPARE(t->txtProcurar->cursorPosition(), 1);
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    QCOMPARE(nomesNaGrade(), (QStringList{"100% algodão", "Alfa", "Beta", "Casa", "Gama", "Zebra_1"}));
    QVERIFY(msgs.mostradas().isEmpty());
}

// Each text would mean something in SQL quoting or LIKE, and the expected lists prove it is
// matched literally. For example, r_ finds nothing, while _ as a wildcard would match Cobre and
// O'Brien.
void TstBase::texto_da_busca_e_procurado_literalmente_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("apóstrofo") << "o'b" << QStringList{"O'Brien"};
    QTest::newRow("porcento") << "%" << QStringList{"100% algodão"};
    QTest::newRow("sublinhado") << "a_1" << QStringList{"Zebra_1"};
    QTest::newRow("sublinhado não é curinga") << "r_" << QStringList{};
    QTest::newRow("barra invertida") << "\\" << QStringList{};
    QTest::newRow("injeção") << "' OR '1'='1" << QStringList{};
}

// The empty message list also proves that none of these texts raised a database error.
void TstBase::texto_da_busca_e_procurado_literalmente()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, esperado);
    TMensagensTeste msgs;
    auto *t = abrir();
    QTest::keyClicks(t->txtProcurar, texto);
    QTest::mouseClick(t->btProcurar, Qt::LeftButton);
    QCOMPARE(nomesNaGrade(), esperado);
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join('\n')));
}

// The screen opens with an empty grid and the focus in the search box, and Enter on an empty
// search leaves the grid empty. The c search gives Casa, then Cobre. Down in the box both moves
// the focus to the grid and advances one row, and Up goes back.
void TstBase::busca_vazia_nao_consulta_e_setas_andam_na_lista()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QCOMPARE(t->Lista->quantidade(), 0);
    QCOMPARE(QApplication::focusWidget(), t->txtProcurar);
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    QCOMPARE(t->Lista->quantidade(), 0);
    QTest::keyClicks(t->txtProcurar, "c");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    QCOMPARE(t->Lista->valorAtual("nome").toString(), QStringLiteral("Casa"));
    QTest::keyClick(t->txtProcurar, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), t->grid);
    QCOMPARE(t->Lista->valorAtual("nome").toString(), QStringLiteral("Cobre"));
    t->txtProcurar->setFocus();
    QTest::keyClick(t->txtProcurar, Qt::Key_Up);
    QCOMPARE(t->Lista->valorAtual("nome").toString(), QStringLiteral("Casa"));
}

void TstBase::direitos_ligam_botoes_e_itens_do_menu_data() { TTelasTeste::linhasDeDireitos(); }

// The rights are in place before the screen is built. The loop checks both states of editar(pode),
// and after the final click novos must match whether Novo was enabled.
void TstBase::direitos_ligam_botoes_e_itens_do_menu()
{
    QFETCH(bool, novo);
    QFETCH(bool, editar);
    QFETCH(bool, excluir);
    TMensagensTeste msgs;
    TTelasTeste::definirDireitos(FBanco, novo, editar, excluir);
    auto *t = abrir();
    QCOMPARE(t->btNovo->isEnabled(), novo);
    QCOMPARE(t->mnNovo->isEnabled(), novo);
    QCOMPARE(t->mnEditar->isEnabled(), editar);
    QCOMPARE(t->btExcluir->isEnabled(), excluir);
    QCOMPARE(t->mnExluir->isEnabled(), excluir);
    QCOMPARE(t->editarP, editar);
    QCOMPARE(t->excluirP, excluir);
    QCOMPARE(TTelasTeste::divergentesDosDireitos(t, novo, editar, excluir), QStringList());
    for (bool pode : {false, true}) {
        t->editar(pode);
        // The detail buttons split by state. Excluir2 and Editar also need their right, Voltar
        // needs only editing off, and Gravar and Cancelar need only editing on.
        QCOMPARE(t->btExcluir2->isEnabled(), !pode && excluir);
        QCOMPARE(t->btEditar->isEnabled(), !pode && editar);
        QCOMPARE(t->btVoltar->isEnabled(), !pode);
        QCOMPARE(t->btGravar->isEnabled(), pode);
        QCOMPARE(t->btCancelar->isEnabled(), pode);
        // what the state switches off says when it comes back, and drops the reason once on again
        QCOMPARE((pode ? t->btVoltar : t->btGravar)->toolTip(), pode ? TMotivo::ForaEdicao : TMotivo::EmEdicao);
        // The enabled counterpart carries no reason text beginning with Disponível.
        QVERIFY(!(pode ? t->btGravar : t->btVoltar)->toolTip().startsWith(QStringLiteral("Disponível")));
        if (!editar)
            QVERIFY(t->btEditar->toolTip().startsWith(QStringLiteral("Sem permissão: alterar")));
        // outside editing the fields stay readable: read-only, not disabled
        QCOMPARE(emSomenteLeitura(t->scroll), !pode);
        QCOMPARE(t->edtNome->isReadOnly(), !pode);
        QVERIFY(t->edtNome->isEnabled());
    }
    // novos counts how often Novo took effect, so a click on a disabled Novo leaves it at 0.
    QCOMPARE(t->novos, 0);
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QCOMPARE(t->novos, novo ? 1 : 0);
}

void TstBase::enter_e_duplo_clique_abrem_o_detalhe_so_com_editar_data()
{
    QTest::addColumn<bool>("editar");
    QTest::newRow("com editar") << true;
    QTest::newRow("sem editar") << false;
}

// Enter in the grid and a doubleClicked signal on the current index each open PageView only with
// editar. When editar is set, Voltar returns to pageLista between the two checks.
void TstBase::enter_e_duplo_clique_abrem_o_detalhe_so_com_editar()
{
    QFETCH(bool, editar);
    TMensagensTeste msgs;
    TTelasTeste::definirDireitos(FBanco, true, editar, true);
    auto *t = abrir();
    QTest::keyClicks(t->txtProcurar, "a");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    t->grid->setFocus();
    QTest::keyClick(t->grid, Qt::Key_Return);
    QCOMPARE(t->PageControle->currentWidget() == t->PageView, editar);
    if (editar)
        QTest::mouseClick(t->btVoltar, Qt::LeftButton);
    QCOMPARE(t->PageControle->currentWidget(), t->pageLista);
    emit t->grid->doubleClicked(t->grid->currentIndex());
    QCOMPARE(t->PageControle->currentWidget() == t->PageView, editar);
}

// Columns are key, modifiers, expected search text, whether the detail opens, and message boxes
// shown. A digit or letter replaces the c already searched (c then 7 gives 7); the other keys
// leave c.
void TstBase::teclas_do_grid_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<int>("modificadores");
    QTest::addColumn<QString>("busca");
    QTest::addColumn<bool>("detalhe");
    QTest::addColumn<int>("perguntas");
    QTest::newRow("Ctrl+Delete é ignorado") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << "c" << false << 0;
    QTest::newRow("dígito vai para a busca") << int(Qt::Key_7) << 0 << "7" << false << 0;
    QTest::newRow("letra vai para a busca") << int(Qt::Key_B) << 0 << "b" << false << 0;
    QTest::newRow("Enter abre o detalhe") << int(Qt::Key_Return) << 0 << "c" << true << 0;
    QTest::newRow("Delete pergunta") << int(Qt::Key_Delete) << 0 << "c" << false << 1;
    QTest::newRow("Insert é Novo") << int(Qt::Key_Insert) << 0 << "c" << false << 0;
}

void TstBase::teclas_do_grid()
{
    QFETCH(int, tecla);
    QFETCH(int, modificadores);
    QFETCH(QString, busca);
    QFETCH(bool, detalhe);
    QFETCH(int, perguntas);
    TMensagensTeste msgs;
    // Cancel answers the Delete row's question, so no row is removed and all eight remain at the
    // end.
    msgs.responder(QMessageBox::Cancel);
    auto *t = abrir();
    QTest::keyClicks(t->txtProcurar, "c");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    t->grid->setFocus();
    QTest::keyClick(t->grid, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
    QCOMPARE(t->txtProcurar->text(), busca);
    QCOMPARE(t->PageControle->currentWidget() == t->PageView, detalhe);
    QCOMPARE(msgs.mostradas().size(), perguntas);
    QCOMPARE(t->novos, tecla == Qt::Key_Insert ? 1 : 0);
    if (detalhe)
        QCOMPARE(t->edtNome->text(), QStringLiteral("Casa"));
    QCOMPARE(TTelasTeste::nomes(FBanco).size(), 8);
}

void TstBase::excluir_pergunta_e_so_ok_remove_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("pelaPaginaDeDetalhe");
    QTest::newRow("ok") << int(QMessageBox::Ok) << false;
    QTest::newRow("cancelar") << int(QMessageBox::Cancel) << false;
    QTest::newRow("ok no detalhe") << int(QMessageBox::Ok) << true;
}

// After the empty-grid click, the beta search lists only Beta. Ok removes it from the database and
// the grid and ends on pageLista. Cancel keeps it, and the detail-page path then stays on
// PageView.
void TstBase::excluir_pergunta_e_so_ok_remove()
{
    QFETCH(int, resposta);
    QFETCH(bool, pelaPaginaDeDetalhe);
    TMensagensTeste msgs;
    auto *t = abrir();
    QTest::mouseClick(t->btExcluir, Qt::LeftButton); // empty list: no question
    QVERIFY(msgs.mostradas().isEmpty());

    QTest::keyClicks(t->txtProcurar, "beta");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    if (pelaPaginaDeDetalhe) {
        t->mnEditar->trigger();
        QCOMPARE(t->PageControle->currentWidget(), t->PageView);
    }
    msgs.responder(QMessageBox::StandardButton(resposta));
    QTest::mouseClick(pelaPaginaDeDetalhe ? t->btExcluir2 : t->btExcluir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Cuidado: EXCLUSÃO / Deseja realmente excluir este registro?"});
    const bool removido = resposta == QMessageBox::Ok;
    QCOMPARE(TTelasTeste::nomes(FBanco).contains("Beta"), !removido);
    QCOMPARE(nomesNaGrade(), removido ? QStringList{} : QStringList{"Beta"});
    // The screen shows pageLista unless the delete made from the detail page was cancelled.
    QCOMPARE(t->PageControle->currentWidget() == t->pageLista, removido || !pelaPaginaDeDetalhe);
}

// Gama has rows in teste_filhos, so the database refuses the delete. The confirmation is followed
// by an Erro box naming that table, and Gama stays in both the database and the grid.
void TstBase::exclusao_recusada_pelo_banco_mantem_a_linha_e_mostra_o_erro()
{
    TMensagensTeste msgs;
    msgs.responder(QMessageBox::Ok);
    auto *t = abrir();
    QTest::keyClicks(t->txtProcurar, "gama");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    t->grid->setFocus();
    QTest::keyClick(t->grid, Qt::Key_Delete);
    QCOMPARE(msgs.titulos(), (QStringList{"Cuidado: EXCLUSÃO", "Erro"}));
    QVERIFY2(msgs.textos().last().contains("teste_filhos"), qPrintable(msgs.textos().last()));
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Gama"));
    QCOMPARE(nomesNaGrade(), QStringList{"Gama"});
}

// The detail page opens read-only, and only Editar unlocks it. Cancel brings back the stored name.
// Saving with the code cleared stores NULL, which coalesce shows as the text NULL. Voltar reruns
// the alfa search, which now matches Alfa nova.
void TstBase::detalhe_altera_salva_e_cancela()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QTest::keyClicks(t->txtProcurar, "alfa");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    t->grid->setFocus();
    QTest::keyClick(t->grid, Qt::Key_Return);
    QCOMPARE(t->edtCodigo->text(), QStringLiteral("A1"));
    QVERIFY(emSomenteLeitura(t->scroll));

    QTest::mouseClick(t->btEditar, Qt::LeftButton);
    QVERIFY(!emSomenteLeitura(t->scroll));
    t->edtNome->setText("Alfa descartada");
    QTest::mouseClick(t->btCancelar, Qt::LeftButton);
    QCOMPARE(t->edtNome->text(), QStringLiteral("Alfa"));
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Alfa"));

    QTest::mouseClick(t->btEditar, Qt::LeftButton);
    t->edtNome->setText("Alfa nova");
    t->edtCodigo->clear();
    QTest::mouseClick(t->btGravar, Qt::LeftButton);
    QVERIFY(emSomenteLeitura(t->scroll));
    QCOMPARE(
        FBanco.valor("SELECT nome || '/' || coalesce(codigo, 'NULL') FROM public.teste_itens WHERE nome LIKE 'Alfa%'")
            .toString(),
        QStringLiteral("Alfa nova/NULL"));
    QTest::mouseClick(t->btVoltar, Qt::LeftButton);
    QCOMPARE(t->PageControle->currentWidget(), t->pageLista);
    QCOMPARE(nomesNaGrade(), QStringList{"Alfa nova"}); // the list ran its search again
    QVERIFY(msgs.mostradas().isEmpty());
}

// A1 belongs to Alfa, so the save is refused with one Erro box. The screen stays in editing with
// Gravar on and the typed code kept, the row still holds B1, and Cancel restores it.
void TstBase::gravacao_recusada_mantem_a_edicao_e_o_banco()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QTest::keyClicks(t->txtProcurar, "beta");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    t->mnEditar->trigger();
    QTest::mouseClick(t->btEditar, Qt::LeftButton);
    t->edtCodigo->setText("A1"); // Alfa's
    QTest::mouseClick(t->btGravar, Qt::LeftButton);
    QCOMPARE(msgs.titulos(), QStringList{"Erro"});
    QVERIFY(t->btGravar->isEnabled());
    QCOMPARE(t->edtCodigo->text(), QStringLiteral("A1"));
    QCOMPARE(FBanco.valor("SELECT codigo FROM public.teste_itens WHERE nome = 'Beta'").toString(),
             QStringLiteral("B1"));
    QTest::mouseClick(t->btCancelar, Qt::LeftButton);
    QCOMPARE(t->edtCodigo->text(), QStringLiteral("B1"));
}

// Unblocked, an intern's Novo takes effect. With bloquearEstagiario set, the four later actions
// yield three alerts, novos stays 1, the fields stay read-only and Beta survives.
void TstBase::estagiario_e_recusado_quando_a_tela_pede()
{
    TMensagensTeste msgs;
    auto *t = abrir(QStringLiteral("ESTAGIARIO"));
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QCOMPARE(t->novos, 1); // only when the screen asks for it
    t->bloquearEstagiario = true;
    QTest::keyClicks(t->txtProcurar, "beta");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QTest::mouseClick(t->btExcluir, Qt::LeftButton);
    t->mnEditar->trigger();
    QTest::mouseClick(t->btEditar, Qt::LeftButton);
    QCOMPARE(t->novos, 1);
    QVERIFY(emSomenteLeitura(t->scroll));
    QCOMPARE(msgs.textos(), QStringList(3, "Alerta / Você não tem acesso a este recurso."));
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Beta"));
}

QTEST_MAIN(TstBase)
#include "tst_base.moc"
