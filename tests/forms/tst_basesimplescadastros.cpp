/*
 * Qt Test suite for TfrmCadastroItens, a register with a list page (atsLista) and an edit page
 * (atsEdit) in apcBase, letter filter buttons, a search box and an optional change log. It runs
 * over a fixture rebuilt before each test. abrir builds the screen with or without the log for a
 * session of the given link type, and selecionar picks a grid row by name. The tests compare
 * pages, tipo, message texts, rights, the database rows and secretaria.sys_torvelo_log.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnTelasTeste.h"
#include "UnVistoriaTeste.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TstBaseSimplesCadastros : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    // Rebuilt before every test, so each one starts from the same eight rows and an empty log.
    void init() { TTelasTeste::criarFixture(FBanco); }
    void cleanup() { delete FTela; }

    void abre_com_a_lista_e_24_letras();
    void letra_filtra_e_o_botao_de_busca_limpa_a_letra();
    void novo_salva_com_mensagem_de_sucesso_e_volta_a_lista();
    void salvar_e_novo_fica_na_pagina_de_edicao();
    void alterar_edita_a_linha_e_cancelar_descarta();
    void gravacao_recusada_mantem_a_linha_e_a_edicao();
    void excluir_so_com_sim_data();
    void excluir_so_com_sim();
    void exclusao_recusada_pelo_banco_mantem_a_linha();
    void log_grava_in_al_e_ex_com_os_valores_da_linha();
    void sem_log_nada_e_gravado();
    void teclas_da_janela_dependem_da_pagina();
    void direitos_ligam_botoes_data();
    void direitos_ligam_botoes();
    void estagiario_e_recusado_quando_a_tela_pede();
    void filtrar_mostra_e_esconde_o_painel();
    void imprimir_lista_abre_a_previa_com_o_titulo_lista();

private:
    TfrmCadastroItens *abrir(bool comLog = false, const QString &tipoVinculo = QStringLiteral("TECNICO"));
    QStringList nomesNaGrade() const;
    void selecionar(const QString &nome);

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    QPointer<TfrmCadastroItens> FTela;
};

// The log is off and the link type is TECNICO by default. FTela is a QPointer, so a window that
// frees itself leaves it null for cleanup.
TfrmCadastroItens *TstBaseSimplesCadastros::abrir(bool comLog, const QString &tipoVinculo)
{
    FSessao = TTelasTeste::sessaoAna(FBanco, tipoVinculo);
    FTela = new TfrmCadastroItens(*FSessao, comLog);
    if (!mostrarAtiva(FTela))
        qWarning("register not active");
    return FTela;
}

// Returns the nome values of QueryLista's model in row order.
QStringList TstBaseSimplesCadastros::nomesNaGrade() const
{
    return valoresDaColuna(FTela->QueryLista->modelo(), QStringLiteral("nome"));
}

// Looks the name up in the grid's nome column, selects that row at column 1 and focuses the grid.
// A failing QVERIFY here only returns from the helper, and the calling test goes on.
void TstBaseSimplesCadastros::selecionar(const QString &nome)
{
    const int linha = nomesNaGrade().indexOf(nome);
    QVERIFY(linha >= 0);
    FTela->grid->setCurrentIndex(FTela->QueryLista->modelo()->index(linha, 1));
    FTela->grid->setFocus();
}

// Unlike TfrmItens, this screen lists all eight rows at once. The 24 letter buttons run from a to
// z without t and v: 26 minus 2.
void TstBaseSimplesCadastros::abre_com_a_lista_e_24_letras()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QCOMPARE(t->apcBase->currentWidget(), t->atsLista);
    QCOMPARE(t->tipo, 1);
    QCOMPARE(nomesNaGrade().size(), 8);
    QString letras;
    for (auto *b : t->letras)
        letras += b->text();
    QCOMPARE(letras, QStringLiteral("abcdefghijklmnopqrsuwxyz"));
    QVERIFY(msgs.mostradas().isEmpty());
}

// The letter C keeps Casa and Cobre. Enter with sa still applies the letter. btProcurar clears the
// letter and its button but keeps the sa search, and % is still matched literally.
void TstBaseSimplesCadastros::letra_filtra_e_o_botao_de_busca_limpa_a_letra()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QTest::mouseClick(t->findChild<QToolButton *>("btLetraC"), Qt::LeftButton);
    QVERIFY(t->filtroLetra);
    QCOMPARE(t->letra, QStringLiteral("c"));
    QCOMPARE(nomesNaGrade(), (QStringList{"Casa", "Cobre"}));
    // Enter in the search box keeps the letter
    QTest::keyClicks(t->txtProcurar, "sa");
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    QCOMPARE(nomesNaGrade(), QStringList{"Casa"});
    QTest::mouseClick(t->btProcurar, Qt::LeftButton);
    QVERIFY(!t->filtroLetra);
    QVERIFY(t->letra.isEmpty());
    QVERIFY(!t->findChild<QToolButton *>("btLetraC")->isChecked());
    QCOMPARE(nomesNaGrade(), QStringList{"Casa"});
    t->txtProcurar->setText("%");
    QTest::mouseClick(t->btProcurar, Qt::LeftButton);
    QCOMPARE(nomesNaGrade(), QStringList{"100% algodão"});
}

// tipo is 0 on the edit page and 1 on the list page. A successful save shows one success box and
// returns to the list with Delta listed.
void TstBaseSimplesCadastros::novo_salva_com_mensagem_de_sucesso_e_volta_a_lista()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QCOMPARE(t->apcBase->currentWidget(), t->atsEdit);
    QCOMPARE(t->lbTituloEdicao->text(), QStringLiteral("Novo"));
    QCOMPARE(t->tipo, 0);
    QCOMPARE(QApplication::focusWidget(), t->edtNome);
    QTest::keyClicks(t->edtNome, "Delta");
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    QCOMPARE(t->apcBase->currentWidget(), t->atsLista);
    QCOMPARE(t->tipo, 1);
    QVERIFY(nomesNaGrade().contains("Delta"));
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Delta"));
}

// Salvar e novo saves Delta and stays on atsEdit in Inserindo with an empty name. Salvar then
// saves Eta too, so there are two success boxes, and 8 plus 2 gives 10 rows.
void TstBaseSimplesCadastros::salvar_e_novo_fica_na_pagina_de_edicao()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QTest::keyClicks(t->edtNome, "Delta");
    QTest::mouseClick(t->btSalvarNovo, Qt::LeftButton);
    QCOMPARE(t->apcBase->currentWidget(), t->atsEdit);
    QCOMPARE(t->Registro.estado(), TRegistro::Estado::Inserindo);
    QVERIFY(t->edtNome->text().isEmpty());
    QVERIFY(nomesNaGrade().contains("Delta"));
    // still editing: Escape moves the focus and never closes the window over the new row
    QTest::keyClicks(t->edtNome, "Eta");
    QTest::keyClick(t->edtNome, Qt::Key_Escape);
    QVERIFY(t->isVisible());
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList(2, "Sucesso / Cadastro feito com sucesso!"));
    QCOMPARE(TTelasTeste::nomes(FBanco).size(), 10);
}

// Enter on the grid and btAlterar both open the edit page titled Editar with the row's values.
// Cancel returns without writing, and Salvar renames the row without adding one.
void TstBaseSimplesCadastros::alterar_edita_a_linha_e_cancelar_descarta()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    selecionar("Beta");
    QTest::keyClick(t->grid, Qt::Key_Return);
    QCOMPARE(t->apcBase->currentWidget(), t->atsEdit);
    QCOMPARE(t->lbTituloEdicao->text(), QStringLiteral("Editar"));
    QCOMPARE(t->edtCodigo->text(), QStringLiteral("B1"));
    t->edtNome->setText("Beta descartada");
    QTest::mouseClick(t->btCancelar, Qt::LeftButton);
    QCOMPARE(t->apcBase->currentWidget(), t->atsLista);
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Beta"));

    selecionar("Beta");
    QTest::mouseClick(t->btAlterar, Qt::LeftButton);
    t->edtNome->setText("Beta nova");
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Beta nova"));
    QCOMPARE(TTelasTeste::nomes(FBanco).size(), 8);
}

// With the log on, a refused save shows one Erro box, stays on atsEdit with the row's values, and
// writes no log entry.
void TstBaseSimplesCadastros::gravacao_recusada_mantem_a_linha_e_a_edicao()
{
    TMensagensTeste msgs;
    auto *t = abrir(true);
    selecionar("Beta");
    QTest::mouseClick(t->btAlterar, Qt::LeftButton);
    t->edtNome->clear(); // nome is NOT NULL
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.titulos(), QStringList{"Erro"});
    QCOMPARE(t->apcBase->currentWidget(), t->atsEdit);
    QCOMPARE(t->edtCodigo->text(), QStringLiteral("B1"));
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Beta"));
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_torvelo_log").toInt(), 0);
}

void TstBaseSimplesCadastros::excluir_so_com_sim_data()
{
    QTest::addColumn<int>("resposta");
    QTest::newRow("sim") << int(QMessageBox::Yes);
    QTest::newRow("não") << int(QMessageBox::No);
    QTest::newRow("cancelar") << int(QMessageBox::Cancel);
}

// Only Yes removes the row. No and Cancel both leave Beta in the database and the grid, with the
// question as the only box. Texts are compared exactly, including the trailing space of the Ok
// title.
void TstBaseSimplesCadastros::excluir_so_com_sim()
{
    QFETCH(int, resposta);
    TMensagensTeste msgs;
    auto *t = abrir();
    selecionar("Beta");
    msgs.responder(QMessageBox::StandardButton(resposta));
    QTest::keyClick(t->grid, Qt::Key_Delete);
    const bool sim = resposta == QMessageBox::Yes;
    QStringList esperado{"CUIDADO / Deseja realmente remover este registro?"};
    if (sim)
        esperado << "Ok  / O registro foi removido com sucesso!";
    QCOMPARE(msgs.textos(), esperado);
    QCOMPARE(TTelasTeste::nomes(FBanco).contains("Beta"), !sim);
    QCOMPARE(nomesNaGrade().contains("Beta"), !sim);
}

// The delete of Gama is refused, so nothing is removed, and with the log on no entry is written.
void TstBaseSimplesCadastros::exclusao_recusada_pelo_banco_mantem_a_linha()
{
    TMensagensTeste msgs;
    auto *t = abrir(true);
    selecionar("Gama");
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t->btRemover, Qt::LeftButton);
    // the screen explains the refusal itself: that is the one box, not the server's text besides
    QCOMPARE(msgs.textos(),
             (QStringList{"CUIDADO / Deseja realmente remover este registro?",
                          "Erro / Não foi possível remover o registro!"}));
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Gama"));
    QVERIFY(nomesNaGrade().contains("Gama"));
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_torvelo_log").toInt(), 0);
}

// One insert, one update and one delete with the log on leave three entries in id order. concat_ws
// joins user, table, kind, note and content, and the content lists each column as name->value. The
// insert's id is empty, the update carries Beta's id, and the delete carries Casa's id 3 with its
// old values.
void TstBaseSimplesCadastros::log_grava_in_al_e_ex_com_os_valores_da_linha()
{
    TMensagensTeste msgs;
    auto *t = abrir(true);
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QTest::keyClicks(t->edtNome, "Delta");
    QTest::keyClicks(t->edtCodigo, "D1");
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    selecionar("Beta");
    QTest::mouseClick(t->btAlterar, Qt::LeftButton);
    t->edtCodigo->setText("B2");
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    selecionar("Casa");
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t->btRemover, Qt::LeftButton);

    const QString id = FBanco.valor("SELECT id FROM public.teste_itens WHERE nome = 'Beta'").toString();
    QCOMPARE(
        FBanco
            .valor(
                "SELECT string_agg(concat_ws(' | ', usuario, tabela, tipo, observacao, conteudo), E'\\n' ORDER BY id)"
                " FROM secretaria.sys_torvelo_log")
            .toString(),
        QStringLiteral(
            "ana | public.teste_itens | IN | Inserção em Cadastro de Teste | id->;nome->Delta;codigo->D1;\n"
            "ana | public.teste_itens | AL | Alteração em Cadastro de Teste | id->%1;nome->Beta;codigo->B2;\n"
            "ana | public.teste_itens | EX | Exclusão em Cadastro de Teste | id->3;nome->Casa;codigo->C1;")
            .arg(id));
    // Two success boxes for the insert and the update come first, then the question and the
    // removal notice.
    QCOMPARE(msgs.titulos(), (QStringList{"Sucesso", "Sucesso", "CUIDADO", "Ok "}));
}

// Without the log, a delete and an insert still take effect, so 8 minus 1 plus 1 gives 8, and the
// log stays empty.
void TstBaseSimplesCadastros::sem_log_nada_e_gravado()
{
    TMensagensTeste msgs;
    auto *t = abrir(false);
    selecionar("Casa");
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t->btRemover, Qt::LeftButton);
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QTest::keyClicks(t->edtNome, "Delta");
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    QCOMPARE(TTelasTeste::nomes(FBanco).size(), 8);
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_torvelo_log").toInt(), 0);
}

// On the edit page, Return and Escape only move the focus, and fechado stays silent. After Cancel,
// a letter in the grid goes to the search box. Escape there closes the screen, emits fechado once
// and leaves the rows untouched.
void TstBaseSimplesCadastros::teclas_da_janela_dependem_da_pagina()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QSignalSpy fechado(t, &TfrmBaseSimplesCadastros::fechado);
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), t->edtNome);
    QTest::keyClick(t->edtNome, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), t->edtCodigo);
    QTest::keyClick(t->edtCodigo, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), t->edtNome);
    QTest::keyClick(t->edtNome, Qt::Key_Escape);
    QVERIFY(t->isVisible());
    QCOMPARE(fechado.size(), 0);
    QTest::mouseClick(t->btCancelar, Qt::LeftButton);

    t->grid->setFocus();
    QTest::keyClick(t->grid, Qt::Key_M);
    QCOMPARE(QApplication::focusWidget(), t->txtProcurar);
    QCOMPARE(t->txtProcurar->text(), QStringLiteral("m"));
    QTest::keyClick(t->txtProcurar, Qt::Key_Escape);
    QCOMPARE(fechado.size(), 1);
    // Polls while processing events until the window is gone, so cleanup then deletes nothing.
    QTRY_VERIFY(FTela.isNull()); // the window frees itself
    QCOMPARE(TTelasTeste::nomes(FBanco).size(), 8);
}

void TstBaseSimplesCadastros::direitos_ligam_botoes_data() { TTelasTeste::linhasDeDireitos(); }

// btSalvarNovo and mnNovo follow novo together with btNovo, and btFiltrar is on in every row. A
// doubleClicked signal and Enter on Beta each open atsEdit only with editar, and Cancel returns
// between them.
void TstBaseSimplesCadastros::direitos_ligam_botoes()
{
    QFETCH(bool, novo);
    QFETCH(bool, editar);
    QFETCH(bool, excluir);
    TMensagensTeste msgs;
    TTelasTeste::definirDireitos(FBanco, novo, editar, excluir);
    auto *t = abrir();
    QCOMPARE(t->btNovo->isEnabled(), novo);
    QCOMPARE(t->btSalvarNovo->isEnabled(), novo);
    QCOMPARE(t->mnNovo->isEnabled(), novo);
    QCOMPARE(t->btAlterar->isEnabled(), editar);
    QCOMPARE(t->mnAlterar->isEnabled(), editar);
    QCOMPARE(t->btRemover->isEnabled(), excluir);
    QCOMPARE(t->mnExcluir->isEnabled(), excluir);
    QCOMPARE(TTelasTeste::divergentesDosDireitos(t, novo, editar, excluir), QStringList());
    QVERIFY(t->btFiltrar->isEnabled());
    // Enter and double-click open the edit page only with "editar"
    selecionar("Beta");
    emit t->grid->doubleClicked(t->grid->currentIndex());
    QCOMPARE(t->apcBase->currentWidget() == t->atsEdit, editar);
    if (editar)
        QTest::mouseClick(t->btCancelar, Qt::LeftButton);
    selecionar("Beta");
    QTest::keyClick(t->grid, Qt::Key_Return);
    QCOMPARE(t->apcBase->currentWidget() == t->atsEdit, editar);
    QVERIFY(msgs.mostradas().isEmpty());
}

// With bloquearEstagiario set, each of Novo, Alterar and Remover gives the alert, three in all.
// The screen stays on the list and Beta is kept.
void TstBaseSimplesCadastros::estagiario_e_recusado_quando_a_tela_pede()
{
    TMensagensTeste msgs;
    auto *t = abrir(false, QStringLiteral("ESTAGIARIO"));
    t->bloquearEstagiario = true;
    selecionar("Beta");
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QTest::mouseClick(t->btAlterar, Qt::LeftButton);
    QTest::mouseClick(t->btRemover, Qt::LeftButton);
    QCOMPARE(t->apcBase->currentWidget(), t->atsLista);
    QCOMPARE(msgs.textos(), QStringList(3, "Alerta / Você não tem acesso a este recurso."));
    QVERIFY(TTelasTeste::nomes(FBanco).contains("Beta"));
}

// btFiltrar is checkable, and each click toggles pFiltrar, which starts hidden.
void TstBaseSimplesCadastros::filtrar_mostra_e_esconde_o_painel()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    QVERIFY(!t->pFiltrar->isVisible());
    QTest::mouseClick(t->btFiltrar, Qt::LeftButton);
    QVERIFY(t->btFiltrar->isChecked());
    QVERIFY(t->pFiltrar->isVisible());
    QTest::mouseClick(t->btFiltrar, Qt::LeftButton);
    QVERIFY(!t->pFiltrar->isVisible());
}

// The dialog hook records the title of the dialog that opens, and Ctrl+P in the grid must open one
// titled Lista.
void TstBaseSimplesCadastros::imprimir_lista_abre_a_previa_com_o_titulo_lista()
{
    TMensagensTeste msgs;
    QString titulo;
    msgs.aoAbrirDialogo([&](QDialog &d) { titulo = d.windowTitle(); });
    auto *t = abrir();
    t->grid->setFocus();
    QTest::keyClick(t->grid, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(titulo, QStringLiteral("Lista"));
    QVERIFY(msgs.roteiroCumprido());
}

QTEST_MAIN(TstBaseSimplesCadastros)
#include "tst_basesimplescadastros.moc"
