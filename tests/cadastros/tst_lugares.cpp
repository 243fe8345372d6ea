/*
 * Tests the country, state and city registers and the city pick-list dialog against the seeded
 * places. init runs before every test function and every data row: it clears what earlier rows
 * left behind and reinserts the state AMAMBAY in PARAGUAI with two cities, plus ESCAMPADO in the
 * state with sigla GO. The tests cover duplicate checks, required-field messages, combos that
 * follow the record, filters, accent-insensitive search, and how the pick-list narrows and returns
 * its choice. One session, opened in initTestCase, is shared by every test.
 */
#include "UnBancoTeste.h"
#include "UnCadastrosTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "cadastros/UnCidade.h"
#include "cadastros/UnEstado.h"
#include "cadastros/UnPais.h"
#include "cadastros/UnSelecionarCidade.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace TCadastrosTeste;

// Countries, states and cities: their uniqueness rules, the city register's combos and the
// registers it opens, and the city pick-list.
class TstLugares : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void pais_repetido_e_recusado_data();
    void pais_repetido_e_recusado();
    void estado_de_mesmo_nome_so_em_outro_pais_data();
    void estado_de_mesmo_nome_so_em_outro_pais();
    void novo_estado_da_cidade_entra_no_combo_da_cidade();
    void cidade_valida_na_ordem_e_alterar_escolhe_pais_e_estado();
    void filtros_da_cidade_por_pais_e_estado();
    void busca_e_letra_dos_cadastros_ignoram_acentos_data();
    void busca_e_letra_dos_cadastros_ignoram_acentos();
    void selecao_de_cidade_estreita_a_cada_tecla();
    void selecao_de_cidade_com_duas_palavras_data();
    void selecao_de_cidade_com_duas_palavras();
    void selecao_de_cidade_devolve_a_linha_escolhida();

private:
    QStringList cidades(const TfrmSelecionarCidade &dlg) const;
    TBancoTeste FBanco;
    // Opened once and shared by every screen the tests build.
    std::unique_ptr<TSessao> FSessao;
};

void TstLugares::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    operador(FBanco, true, true, true);
    FSessao = sessao(FBanco);
}

// Cities of TESTE states are removed before the states themselves. A MATO GROSSO DO SUL outside
// country 1 is also removed, which undoes the accepted row of the state test.
void TstLugares::init()
{
    // the seed's places plus a foreign country with a state and cities of its own
    FBanco.executar(
        "DELETE FROM public.cidade WHERE nome IN ('ESCAMPADO', 'PEDRO JUAN CABALLERO', 'BELLA VISTA', 'ÉDEN')"
        " OR nome LIKE 'XLIM%' OR estado_id IN (SELECT id FROM public.estado WHERE nome LIKE 'TESTE%');"
        "DELETE FROM public.estado WHERE nome IN ('AMAMBAY') OR nome LIKE 'TESTE%'"
        " OR (upper(nome) = 'MATO GROSSO DO SUL' AND pais_id <> 1);"
        "INSERT INTO public.estado (nome, sigla, pais_id) SELECT 'AMAMBAY', 'AM', id FROM public.pais WHERE nome = "
        "'PARAGUAI';"
        "INSERT INTO public.cidade (nome, estado_id) SELECT c, e.id FROM public.estado e,"
        " unnest(ARRAY['PEDRO JUAN CABALLERO', 'BELLA VISTA']) c WHERE e.nome = 'AMAMBAY';"
        "INSERT INTO public.cidade (nome, estado_id) SELECT 'ESCAMPADO', id FROM public.estado WHERE sigla = 'GO';");
}

void TstLugares::pais_repetido_e_recusado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<bool>("aceito");
    // "Brasil" is refused because names compare without case. The sigla BR is refused because it
    // repeats an existing one, while "br" is accepted, so siglas compare with case. Both refused
    // rows expect the same message about the name.
    QTest::newRow("nome em outra caixa") << "Brasil"
                                         << "BRZ" << false;
    QTest::newRow("sigla repetida") << "BRASILIA"
                                    << "BR" << false;
    QTest::newRow("sigla em outra caixa conta como outra") << "NOVA ZELÂNDIA"
                                                           << "br" << true;
    QTest::newRow("novo") << "NOVA ZELÂNDIA"
                          << "NZ" << true;
}

void TstLugares::pais_repetido_e_recusado()
{
    QFETCH(QString, nome);
    QFETCH(QString, sigla);
    QFETCH(bool, aceito);
    // Removes NOVA ZELÂNDIA left by an earlier accepted row, so the count below is 0 or 1.
    FBanco.executar("DELETE FROM public.pais WHERE nome = 'NOVA ZELÂNDIA'");
    TMensagensTeste msgs;
    TfrmPais t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    QTest::keyClicks(t.edtNome, nome);
    QTest::keyClicks(t.edtSigla, sigla);
    QTest::keyClicks(t.edtNacionalidade, "TESTE");
    QTest::keyClicks(t.edtIso, "TST");
    QTest::keyClicks(t.edtPreposicao, "da");
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    const int paises = FBanco.valor("SELECT count(*) FROM public.pais WHERE nome = 'NOVA ZELÂNDIA'").toInt();
    if (aceito) {
        QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
        QCOMPARE(paises, 1);
        return;
    }
    QCOMPARE(msgs.textos(), QStringList{"Erro: / ERRO: \n\nJá existe um País com o mesmo nome!"});
    // A refused save keeps the form on the edit page.
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
    // Counts countries matching the typed name without case. It is 1 for Brasil, the existing
    // country, and 0 for BRASILIA, which was never saved.
    QCOMPARE(FBanco.valor("SELECT count(*) FROM public.pais WHERE upper(nome) = upper(" + QString("'%1')").arg(nome))
                 .toInt(),
             nome == "Brasil" ? 1 : 0);

    // the record being edited is not its own duplicate; empty fields are listed in their order
    QTest::mouseClick(t.btCancelar, Qt::LeftButton);
    t.txtProcurar->setFocus();
    t.txtProcurar->setText("BRASIL");
    QTest::keyClick(t.txtProcurar, Qt::Key_Return);
    // Alter edits the current row, which still has the name and sigla already stored. Saving must
    // not flag the row as a duplicate of itself, and only the two cleared fields are reported, in
    // form order.
    QTest::mouseClick(t.btAlterar, Qt::LeftButton);
    QCOMPARE(t.edtSigla->text(), QStringLiteral("BR"));
    t.edtNacionalidade->clear();
    t.edtIso->clear();
    msgs.limpar();
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             QStringList{"Erro: / ERRO: \n\nO campo \"Nacionalidade\" está vazio!\nO campo \"Iso\" está vazio!"});
}

void TstLugares::estado_de_mesmo_nome_so_em_outro_pais_data()
{
    QTest::addColumn<QString>("pais");
    QTest::addColumn<bool>("aceito");
    // The seed already has this state in BRASIL. The mixed-case name typed in the form must still
    // clash there, and it is accepted only in another country, which makes 2 rows instead of 1.
    QTest::newRow("outro país") << "PARAGUAI" << true;
    QTest::newRow("mesmo país") << "BRASIL" << false;
}

void TstLugares::estado_de_mesmo_nome_so_em_outro_pais()
{
    QFETCH(QString, pais);
    QFETCH(bool, aceito);
    TMensagensTeste msgs;
    TfrmEstado t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    QTest::keyClicks(t.edtNome, "Mato Grosso do Sul");
    QTest::keyClicks(t.edtPreposicao, "de");
    t.cbPais->setCurrentIndex(t.cbPais->findText(pais));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             QStringList{aceito ? "Sucesso / Cadastro feito com sucesso!"
                                : "Erro: / ERRO: \n\nJá existe um Estado com o mesmo nome e país!"});
    QCOMPARE(FBanco.valor("SELECT count(*) FROM public.estado WHERE upper(nome) = 'MATO GROSSO DO SUL'").toInt(),
             aceito ? 2 : 1);
}

void TstLugares::novo_estado_da_cidade_entra_no_combo_da_cidade()
{
    TMensagensTeste msgs;
    TfrmCidade t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    QCOMPARE(t.btNovo->text(), QStringLiteral("Nova Cidade"));
    // A new city defaults to BRASIL, lists that country's 27 states and has no state chosen.
    QCOMPARE(t.cbPais->currentText(), QStringLiteral("BRASIL")); // country 1
    QCOMPARE(t.cbEstado->count(), 27);
    QCOMPARE(t.cbEstado->currentIndex(), -1);

    // Set inside the handler and checked after it, because a failing check inside the lambda
    // cannot stop the test.
    bool pronto = false;
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *e = qobject_cast<TfrmEstado *>(&d);
        QVERIFY(e);
        // opened by another screen: straight on a new record
        pronto = e->apcBase->currentWidget() == e->atsEdit && e->Registro.estado() == TRegistro::Estado::Inserindo;
        e->edtNome->insert("TESTELÂNDIA");
        QTest::keyClicks(e->edtSigla, "TL");
        QTest::keyClicks(e->edtPreposicao, "de");
        e->cbPais->setCurrentIndex(e->cbPais->findText("BRASIL"));
        QTest::mouseClick(e->btSalvar, Qt::LeftButton);
        QTest::keyClick(e->txtProcurar, Qt::Key_Escape); // the list shows: Escape closes
    });
    QTest::mouseClick(t.btNovoEstado, Qt::LeftButton);
    QVERIFY(msgs.roteiroCumprido());
    QVERIFY(pronto);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    // still the city being written, and the new state can be chosen
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
    // The city's state combo is reloaded after the state dialog closes, so the new state can be
    // chosen there.
    const int i = t.cbEstado->findText("TESTELÂNDIA");
    QVERIFY(i >= 0);
    t.cbEstado->setCurrentIndex(i);
    QTest::keyClicks(t.edtNome, "CIDADE NOVA");
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(FBanco
                 .valor("SELECT e.nome FROM public.cidade c JOIN public.estado e ON e.id = c.estado_id"
                        " WHERE c.nome = 'CIDADE NOVA'")
                 .toString(),
             QStringLiteral("TESTELÂNDIA"));
    // Only the city is removed here. The state TESTELÂNDIA is removed by init, since its name
    // matches TESTE%.
    FBanco.executar("DELETE FROM public.cidade WHERE nome = 'CIDADE NOVA'");
}

void TstLugares::cidade_valida_na_ordem_e_alterar_escolhe_pais_e_estado()
{
    TMensagensTeste msgs;
    TfrmCidade t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // Clearing the country leaves the state unchosen too, so all three missing fields are
    // reported, in the order name, country, state.
    t.cbPais->setCurrentIndex(-1);
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             QStringList{"Erro: / ERRO: \n\nO campo \"Nome da Cidade\" está vazio!\n"
                         "O campo \"País\" não foi selecionado!\nO campo \"Estado\" não foi selecionado!"});
    QTest::mouseClick(t.btCancelar, Qt::LeftButton);

    t.txtProcurar->setFocus();
    t.txtProcurar->setText("BELLA VISTA");
    QTest::keyClick(t.txtProcurar, Qt::Key_Return);
    QCOMPARE(t.QueryLista->quantidade(), 1);
    t.grid->setFocus();
    // Return on the grid opens the row for editing, with focus on the name field. Both combos
    // follow the record, and the state combo holds only that country's states: AMAMBAY is the only
    // state init gives PARAGUAI.
    QTest::keyClick(t.grid, Qt::Key_Return);
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
    QCOMPARE(QApplication::focusWidget(), t.edtNome);
    QCOMPARE(t.cbPais->currentText(), QStringLiteral("PARAGUAI"));
    QCOMPARE(t.cbEstado->currentText(), QStringLiteral("AMAMBAY"));
    QCOMPARE(t.cbEstado->count(), 1);
    t.edtCodigoPingifes->setText("12345");
    msgs.limpar();
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    QCOMPARE(FBanco.valor("SELECT codigo_pingifes FROM public.cidade WHERE nome = 'BELLA VISTA'").toInt(), 12345);
}

void TstLugares::filtros_da_cidade_por_pais_e_estado()
{
    TMensagensTeste msgs;
    TfrmCidade t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // Counts every city with no filter, for comparison after the filters are cleared.
    const int todas = t.QueryLista->quantidade();
    QVERIFY(todas > 30);
    t.cbFiltroPais->setCurrentIndex(t.cbFiltroPais->findText("PARAGUAI"));
    // PARAGUAI holds only the two cities added by init, and choosing it narrows the state filter
    // to AMAMBAY.
    QCOMPARE(t.QueryLista->quantidade(), 2);
    QCOMPARE(t.cbFiltroEstado->count(), 1);
    t.cbFiltroPais->setCurrentIndex(t.cbFiltroPais->findText("BRASIL"));
    t.cbFiltroEstado->setCurrentIndex(t.cbFiltroEstado->findText("GOIÁS"));
    QCOMPARE(t.QueryLista->quantidade(), 2); // GOIÂNIA and ESCAMPADO
    // The state filter is cleared before the country filter, and together they bring back the full
    // count.
    QTest::mouseClick(t.btLimparFiltroEstado, Qt::LeftButton);
    QTest::mouseClick(t.btLimparFiltroPais, Qt::LeftButton);
    QCOMPARE(t.QueryLista->quantidade(), todas);
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstLugares::busca_e_letra_dos_cadastros_ignoram_acentos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("letra");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("sem acento") << "goiania" << QString() << "GOIÂNIA";
    QTest::newRow("minúsculas com acento") << QStringLiteral("goiânia") << QString() << "GOIÂNIA";
    // Here the circumflex is a separate combining mark after the a, so the search must fold this
    // spelling as well.
    QTest::newRow("acento decomposto") << QStringLiteral("Goia\u0302nia") << QString() << "GOIÂNIA";
    // The letter button E must also list ÉDEN, whose first letter is accented.
    QTest::newRow("letra sem acento") << QString() << "E" << QStringLiteral("ÉDEN");
}

void TstLugares::busca_e_letra_dos_cadastros_ignoram_acentos()
{
    QFETCH(QString, texto);
    QFETCH(QString, letra);
    QFETCH(QString, esperada);
    // ÉDEN is inserted for every row, and init removes it before the next one.
    FBanco.executar(
        "INSERT INTO public.cidade (nome, estado_id) SELECT 'ÉDEN', id FROM public.estado WHERE sigla = 'GO'");
    TMensagensTeste msgs;
    TfrmCidade t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    if (!letra.isEmpty()) {
        // The letter buttons are found by name, btLetra followed by the letter.
        auto *b = t.findChild<QToolButton *>(QStringLiteral("btLetra") + letra);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    } else {
        t.txtProcurar->setText(texto);
        QTest::keyClick(t.txtProcurar, Qt::Key_Return);
    }
    QStringList nomes;
    for (int l = 0; l < t.QueryLista->modelo()->rowCount(); ++l)
        nomes << t.QueryLista->modelo()->record(l).value("nome").toString();
    QVERIFY2(nomes.contains(esperada), qPrintable(nomes.join(u',')));
    QVERIFY(msgs.mostradas().isEmpty());
}

QStringList TstLugares::cidades(const TfrmSelecionarCidade &dlg) const
{
    QStringList r;
    // Reads the "cidade" column of every row in the pick-list's model.
    for (int l = 0; l < dlg.QProcurar->modelo()->rowCount(); ++l)
        r << dlg.QProcurar->modelo()->record(l).value("cidade").toString();
    return r;
}

void TstLugares::selecao_de_cidade_estreita_a_cada_tecla()
{
    // 120 matching cities are inserted, and the list below stops at 100 of them.
    FBanco.executar(
        "INSERT INTO public.cidade (nome, estado_id) SELECT 'XLIM ' || g, 1 FROM generate_series(1, 120) g");
    TMensagensTeste msgs;
    TfrmSelecionarCidade dlg(*FSessao);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Selecionar cidade..."));
    QCOMPARE(dlg.QProcurar->quantidade(), 0); // nothing typed, nothing listed
    // One letter lists cities containing C. The second letter must narrow that set while still
    // matching inside names: ESCAMPADO has CA mid-word and PEDRO JUAN CABALLERO has it in a later
    // word.
    QTest::keyClick(dlg.txtProcurar, Qt::Key_C);
    const int comC = dlg.QProcurar->quantidade();
    QTest::keyClick(dlg.txtProcurar, Qt::Key_A);
    const QStringList comCa = cidades(dlg);
    QVERIFY(comCa.size() < comC);
    QVERIFY(comCa.contains("ESCAMPADO"));
    QVERIFY(comCa.contains("PEDRO JUAN CABALLERO"));
    QVERIFY(comCa.contains("CAMPO GRANDE"));
    // from the third letter: names starting with the text
    QTest::keyClick(dlg.txtProcurar, Qt::Key_M);
    // With three letters the match becomes a prefix of the name, so only CAMPO GRANDE is left.
    QCOMPARE(cidades(dlg), QStringList{"CAMPO GRANDE"});
    QCOMPARE(dlg.statusBar->currentMessage(), QStringLiteral("Registros encontrados:1 registros"));
    QTest::keyClick(dlg.txtProcurar, Qt::Key_Backspace);
    // Backspace goes back to the two-letter rule and gives exactly the earlier list.
    QCOMPARE(cidades(dlg), comCa);
    dlg.txtProcurar->clear();
    QTest::keyClicks(dlg.txtProcurar, "xlim");
    // 120 XLIM cities match, but at most 100 rows are listed.
    QCOMPARE(dlg.QProcurar->quantidade(), 100);
    QTest::keyClick(dlg.txtProcurar, Qt::Key_Backspace);
    dlg.txtProcurar->setText(QString());
    // A key released on an empty box empties the list again.
    QTest::keyClick(dlg.txtProcurar, Qt::Key_Backspace);
    QCOMPARE(dlg.QProcurar->quantidade(), 0);
    QVERIFY(widgetsSemNome(&dlg).isEmpty());
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstLugares::selecao_de_cidade_com_duas_palavras_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperadas");
    // Each word matches the start of a word in the same order, and a later word can match further
    // along, as in PEDRO JUAN CABALLERO. Text from the comma on is ignored, and words out of order
    // find nothing.
    QTest::newRow("duas palavras") << "cam gr" << QStringList{"CAMPO GRANDE"};
    QTest::newRow("até a vírgula") << "campo grande, ms" << QStringList{"CAMPO GRANDE"};
    QTest::newRow("segunda palavra depois") << "pe cab" << QStringList{"PEDRO JUAN CABALLERO"};
    QTest::newRow("palavras fora de ordem") << "grande campo" << QStringList{};
    // %, _ and the fullwidth percent sign are taken as plain characters, not wildcards, so each of
    // these rows finds nothing.
    QTest::newRow("curinga digitado é texto") << "%%%" << QStringList{};
    QTest::newRow("sublinhado digitado é texto") << "c_mpo" << QStringList{};
    // accents, case and decomposed spellings fold as in every other search box
    QTest::newRow("sem acento acha com acento") << "joao pes" << QStringList{"JOÃO PESSOA"};
    QTest::newRow("acento decomposto") << QStringLiteral("Joa\u0303o pes") << QStringList{"JOÃO PESSOA"};
    QTest::newRow("porcento largo é texto") << QStringLiteral("\uff05\uff05\uff05a") << QStringList{};
}

void TstLugares::selecao_de_cidade_com_duas_palavras()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, esperadas);
    TMensagensTeste msgs;
    TfrmSelecionarCidade dlg(*FSessao);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // pasted, then the last letter typed (the search runs as a key is released)
    dlg.txtProcurar->setText(texto.chopped(1));
    QTest::keyClicks(dlg.txtProcurar, texto.right(1));
    QCOMPARE(cidades(dlg), esperadas);
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstLugares::selecao_de_cidade_devolve_a_linha_escolhida()
{
    TMensagensTeste msgs;
    TfrmSelecionarCidade dlg(*FSessao);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClicks(dlg.txtProcurar, "zzz");
    // With no rows, Return leaves the dialog open.
    QTest::keyClick(dlg.txtProcurar, Qt::Key_Return);
    QVERIFY(dlg.isVisible()); // nothing to choose
    dlg.txtProcurar->clear();
    QTest::keyClicks(dlg.txtProcurar, "pedro");
    // "pedro" lists a single city, and Return accepts it. The dialog then holds the ids and siglas
    // of that city, its state and its country, and toString gives "city - state - country".
    QTest::keyClick(dlg.txtProcurar, Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.toString(), QStringLiteral("PEDRO JUAN CABALLERO - AMAMBAY - PARAGUAI"));
    QCOMPARE(dlg.estadoSigla, QStringLiteral("AM"));
    QCOMPARE(dlg.paisSigla, QStringLiteral("PY"));
    QCOMPARE(dlg.cidadeId, FBanco.valor("SELECT id FROM public.cidade WHERE nome = 'PEDRO JUAN CABALLERO'").toInt());
    QCOMPARE(dlg.estadoId, FBanco.valor("SELECT id FROM public.estado WHERE nome = 'AMAMBAY'").toInt());
    QCOMPARE(dlg.paisId, FBanco.valor("SELECT id FROM public.pais WHERE nome = 'PARAGUAI'").toInt());
}

QTEST_MAIN(TstLugares)
#include "tst_lugares.moc"
