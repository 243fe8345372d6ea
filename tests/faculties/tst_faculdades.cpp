/*
 * Drives the faculty register window through Qt Test against a test database. The checks cover
 * which faculties may be deleted, when a faculty counts as a duplicate, the 'F' unit row in
 * unidades_kwen that the Proprias mode writes, and the university that the Outras mode requires.
 * initTestCase seeds one user with rights on both faculty controls, plus a course whose faculty
 * (FUsada) gets a fixed code, acronym and name. After each test, cleanup deletes every faculty
 * with an id above FUsada, along with its unit rows, so each test starts with that single faculty.
 * abrir opens the window in a mode, and novaFaculdade fills and saves a new record through it.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "faculties/UnFaculdade.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The faculty register: what keeps a faculty from going, what makes two faculties the same, and the
// unit row that makes a faculty one of the university's own.
class TstFaculdades : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // Two rows: the seeded faculty that a course uses, which must stay, and a free one, which must
    // go; each row carries the exact second message expected.
    void exclusao_so_remove_faculdade_que_nada_usa_data();
    void exclusao_so_remove_faculdade_que_nada_usa();
    void faculdade_com_mesmo_nome_codigo_ou_sigla_e_recusada_data();
    void faculdade_com_mesmo_nome_codigo_ou_sigla_e_recusada();
    void faculdade_de_outra_universidade_fica_com_a_sua_universidade();
    void telas_tem_todos_os_controles_nomeados();

private:
    // Returns the window owned only by the pointer, shown and activated, or merely with a warning
    // if activation fails.
    std::unique_ptr<TfrmFaculdade> abrir(TfrmFaculdade::Modo modo);
    void novaFaculdade(TfrmFaculdade &t, const QString &codigo, const QString &sigla, const QString &nome);
    // Runs a single-value query and reads it as an int, e.g. a count(*).
    int contar(const QString &sql) const { return FBanco.valor(sql).toInt(); }

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // Id of the faculty the seeded course belongs to; cleanup treats every id above it as created
    // by a test.
    int FUsada = 0;
};

void TstFaculdades::initTestCase()
{
    // Without a database no test can run, so the whole suite stops here with the database's error.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("sec"), QStringLiteral("1001"));
    const int grupo = f.grupo(QStringLiteral("CADASTRO"), 1);
    f.membro(grupo, QStringLiteral("1001"));
    // The same group and user get full rights on both faculty controls, one for each window mode
    // the tests open.
    for (const char *controle : {"faculdades", "outras_faculdades"})
        f.direito(grupo, QStringLiteral("1001"), QString::fromLatin1(controle), QStringLiteral("Cadastro"), true, true,
                  true, true);
    // a faculty a course belongs to
    FUsada = f.cursoComEstrutura(QStringLiteral("ENG"), QStringLiteral("ENGENHARIA CIVIL")).faculdade;
    // Fixed values give the duplicate test something to collide with: code '10', acronym 'FAEN',
    // name 'FACULDADE DE ENGENHARIA'.
    FBanco.executar(QStringLiteral("UPDATE secretaria.faculdades SET codigo = '10', sigla = 'FAEN', nome = "
                                   "'FACULDADE DE ENGENHARIA', area_conhecimento = 'EXATAS' WHERE id = %1")
                        .arg(FUsada));
    // The session is opened last, once the user, group membership and rights are in place.
    FSessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("1001"));
}

void TstFaculdades::cleanup()
{
    // Unit rows are deleted before the faculties they point at; the id threshold keeps the seeded
    // faculty and its course.
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.unidades_kwen WHERE faculdade_id > %1;"
                                   "DELETE FROM secretaria.faculdades WHERE id > %1;")
                        .arg(FUsada));
}

std::unique_ptr<TfrmFaculdade> TstFaculdades::abrir(TfrmFaculdade::Modo modo)
{
    auto t = std::make_unique<TfrmFaculdade>(*FSessao, modo);
    // Closing must not delete the window, because the unique_ptr already owns it and would
    // otherwise delete it a second time.
    t->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!mostrarAtiva(t.get()))
        qWarning("register not active");
    return t;
}

void TstFaculdades::novaFaculdade(TfrmFaculdade &t, const QString &codigo, const QString &sigla, const QString &nome)
{
    // Novo must switch the stacked page to the edit page before any field is typed into.
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
    QTest::keyClicks(t.edtCodigo, codigo);
    QTest::keyClicks(t.edtSigla, sigla);
    // Name and area are plain-text editors, so their text is set directly instead of typed; the
    // area is always 'EXATAS'.
    t.memNome->setPlainText(nome);
    t.memArea->setPlainText(QStringLiteral("EXATAS"));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
}

void TstFaculdades::exclusao_so_remove_faculdade_que_nada_usa_data()
{
    QTest::addColumn<bool>("usada");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("um curso a usa") << true << "Erro:  / A faculdade não pode ser excluída, pois está sendo usada!";
    QTest::newRow("nada a usa") << false << "Sucesso:  / A Faculdade foi removida com sucesso!";
}

void TstFaculdades::exclusao_so_remove_faculdade_que_nada_usa()
{
    QFETCH(bool, usada);
    QFETCH(QString, mensagem);
    TFabricaTeste f(FBanco);
    // The used case reuses the seeded faculty; the free case creates one that nothing references.
    const int id = usada ? FUsada : f.faculdade(QStringLiteral("FACULDADE LIVRE"), QStringLiteral("FL"));
    TMensagensTeste msgs;
    auto t = abrir(TfrmFaculdade::Modo::Proprias);
    // A search by a word of the name, confirmed with Return, must land the list's current key on
    // the target faculty.
    t->txtProcurar->setText(usada ? QStringLiteral("ENGENHARIA") : QStringLiteral("LIVRE"));
    QTest::keyClick(t->txtProcurar, Qt::Key_Return);
    QCOMPARE(t->QueryLista->chaveAtual().toInt(), id);
    // Queued answer for the confirmation box that Remover raises.
    msgs.responder(QMessageBox::Ok);
    QTest::mouseClick(t->btRemover, Qt::LeftButton);
    // The confirmation comes first, then the row's error or success text, which must match
    // character for character.
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Cuidado: EXCLUSÃO / Deseja realmente excluir este registro?"),
                                         mensagem}));
    const QString onde = QStringLiteral(" WHERE faculdade_id = %1").arg(id);
    // The used faculty is still there (1); the free one is gone (0).
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.faculdades WHERE id = %1").arg(id)), usada ? 1 : 0);
    // a faculty that stays keeps the unit row that makes it one of ours
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.unidades_kwen") + onde + " AND tipo = 'F'"),
             usada ? 1 : 0);
}

void TstFaculdades::faculdade_com_mesmo_nome_codigo_ou_sigla_e_recusada_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("aceita");
    // Each refused row repeats one field of the seeded faculty; the third row differs from it only
    // in letter case, so the name comparison must ignore case.
    QTest::newRow("mesmo código, outro nome e sigla") << "10" << "FAMED" << "FACULDADE DE MEDICINA" << false;
    QTest::newRow("mesma sigla") << "11" << "FAEN" << "FACULDADE DE MEDICINA" << false;
    QTest::newRow("mesmo nome, noutra caixa") << "11" << "FAMED" << "Faculdade de Engenharia" << false;
    QTest::newRow("tudo diferente") << "11" << "FAMED" << "FACULDADE DE MEDICINA" << true;
}

void TstFaculdades::faculdade_com_mesmo_nome_codigo_ou_sigla_e_recusada()
{
    QFETCH(QString, codigo);
    QFETCH(QString, sigla);
    QFETCH(QString, nome);
    QFETCH(bool, aceita);
    TMensagensTeste msgs;
    auto t = abrir(TfrmFaculdade::Modo::Proprias);
    novaFaculdade(*t, codigo, sigla, nome);
    const QString recusa = QStringLiteral(
        "Erro: / ERRO: \n\nJá existe uma Faculdade com o mesmo nome, código ou sigla!");
    // A refusal shows only the error, and a success shows only the confirmation.
    QCOMPARE(msgs.textos(), QStringList{aceita ? QStringLiteral("Sucesso / Cadastro feito com sucesso!") : recusa});
    // A save returns to the list page, while a refusal keeps the form on the edit page for
    // correction.
    QCOMPARE(t->apcBase->currentWidget(), aceita ? t->atsLista : t->atsEdit);
    // The seeded faculty plus the new one gives 2; a refusal leaves only the seeded 1.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.faculdades")), aceita ? 2 : 1);
    if (!aceita)
        return;
    // a new faculty of this register is the university's own: unit row and university together
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.faculdades f JOIN secretaria.unidades_kwen u "
                                   "ON u.faculdade_id = f.id AND u.tipo = 'F' WHERE f.codigo = '11' AND "
                                   "f.universidade_id = 1")),
             1);
}

void TstFaculdades::faculdade_de_outra_universidade_fica_com_a_sua_universidade()
{
    // A second university for the Outras mode to pick from; the query returns its id.
    const int outra = FBanco.valor("INSERT INTO secretaria.universidades (sigla, nome) VALUES ('UFX', "
                                   "'UNIVERSIDADE X') RETURNING id")
                          .toInt();
    TMensagensTeste msgs;
    auto t = abrir(TfrmFaculdade::Modo::Outras);
    // Outras mode hides btTodos and never creates edtDiretor, so the pointer is null.
    QVERIFY(!t->btTodos->isVisible());
    QVERIFY(!t->edtDiretor);
    // without a university the faculty would vanish from the list, which shows each one with its own
    novaFaculdade(*t, QStringLiteral("20"), QStringLiteral("FX"), QStringLiteral("FACULDADE X"));
    // The first save is refused because no university has been chosen yet.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro: / ERRO: \n\nO campo Universidade está vazio!")});
    msgs.limpar();
    // The university is chosen by the id stored as item data, and the save is retried without
    // refilling the form.
    t->cbUniversidade->setCurrentIndex(t->cbUniversidade->findData(outra));
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso / Cadastro feito com sucesso!")});
    // Saved under the chosen university and with no unit row at all, unlike a faculty saved in
    // Proprias mode.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.faculdades WHERE codigo = '20' AND "
                                   "universidade_id = %1 AND NOT EXISTS (SELECT 1 FROM secretaria.unidades_kwen u "
                                   "WHERE u.faculdade_id = faculdades.id)")
                        .arg(outra)),
             1);
    t->txtProcurar->setText(QStringLiteral("FACULDADE X"));
    QTest::mouseClick(t->btProcurar, Qt::LeftButton);
    // Searching by name finds exactly the new faculty.
    QCOMPARE(t->QueryLista->quantidade(), 1);
}

void TstFaculdades::telas_tem_todos_os_controles_nomeados()
{
    TMensagensTeste msgs;
    auto t = abrir(TfrmFaculdade::Modo::Proprias);
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    // Unnamed widgets are collected on the edit page opened by Novo, before the screenshot, and
    // the list of them becomes the failure text.
    const QStringList sem = widgetsSemNome(t.get());
    capturarTela(t.get(), QStringLiteral("frmFaculdade-edicao"));
    QVERIFY2(sem.isEmpty(), qPrintable(sem.join(u'\n')));
    // Opening a new record must not raise any message box.
    QVERIFY(msgs.mostradas().isEmpty());
}

QTEST_MAIN(TstFaculdades)
#include "tst_faculdades.moc"
