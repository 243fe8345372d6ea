/*
 * Qt Test suite that drives the coordinator list, the coordinator-term editor and the
 * faculty-secretary editor against a test database. initTestCase builds the fixture once: a
 * secretary user and its rights, a course with its registration, and three teachers, the first
 * placed in a sector of the course's faculty. init wipes terms, the registration's pointer,
 * secretary accesses and any refusing trigger before every test and data row, so each one starts
 * from no terms. The helpers termo, apontado and fimDo write and read rows directly, bypassing the
 * screens. novoTermo returns an editor filled in but not yet saved.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "faculties/UnCoordenadores.h"
#include "faculties/UnEditCoordenadores.h"
#include "faculties/UnSecretarioFaculdade.h"
#include "faculties/UnSelecaoFuncionario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// Coordination terms chain: one term of a registration is in force at a time and the registration
// points at it, whatever is saved or removed. Secretaries hold one open access at a time.
class TstCoordenadores : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test, and aborts the whole run if the database cannot start; the
    // session is opened last, after the user and its rights exist.
    void initTestCase();
    // Runs before each test function and each data row, so rows never see terms left by earlier
    // ones.
    void init();

    void remover_termo_so_devolve_o_curso_quando_era_o_vigente_data();
    void remover_termo_so_devolve_o_curso_quando_era_o_vigente();
    void novo_termo_fecha_os_outros_e_passa_a_vigorar();
    void termo_que_falha_ao_apontar_o_curso_deixa_os_outros_abertos();
    void secretario_com_acesso_aberto_nao_ganha_outro_data();
    void secretario_com_acesso_aberto_nao_ganha_outro();
    void telas_tem_todos_os_controles_nomeados();

private:
    // A term of the fixture's registration; fim empty: open.
    int termo(int docente, const QString &inicio, const QString &fim = QString()) const;
    // Reads the registration's coordenador_id; the tests treat a null result as a registration
    // pointing at no term.
    QVariant apontado() const;
    // Reads a term's data_fim; the tests treat a null result as an open term.
    QVariant fimDo(int termo) const;
    // Builds a shown editor for a new term of the fixture's registration with doc3 and the given
    // start, unsaved; the caller owns it and saves it by clicking btSalvar.
    std::unique_ptr<TfrmEditCoordenadores> novoTermo(const QDate &inicio);

    TBancoTeste FBanco;
    // Session of user "sec", shared by every screen the tests open.
    std::unique_ptr<TSessao> FSessao;
    // Ids of the fixture course; the tests use its registro and faculdade.
    TFabricaTeste::Curso FCurso;
    int FDocente1 = 0, FDocente2 = 0, FDocente3 = 0;
};

void TstCoordenadores::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("sec"), QStringLiteral("1001"));
    const int grupo = f.grupo(QStringLiteral("CADASTRO"), 1);
    f.membro(grupo, QStringLiteral("1001"));
    f.direito(grupo, QStringLiteral("1001"), QStringLiteral("coordenadores"), QStringLiteral("Cadastro"), true, true,
              true, true);
    f.direito(grupo, QStringLiteral("1001"), QStringLiteral("permissoes"), QStringLiteral("Gerência"), true, true,
              true, true);
    FCurso = f.cursoComEstrutura(QStringLiteral("ENG"), QStringLiteral("ENGENHARIA CIVIL"));
    FDocente1 = f.funcionario(QStringLiteral("doc1"), QStringLiteral("2001"), QStringLiteral("D"));
    FDocente2 = f.funcionario(QStringLiteral("doc2"), QStringLiteral("2002"), QStringLiteral("D"));
    FDocente3 = f.funcionario(QStringLiteral("doc3"), QStringLiteral("2003"), QStringLiteral("D"));
    // doc1 works in a sector of the course's faculty ("ENG"), so it may be its secretary
    FBanco.executar(QStringLiteral("INSERT INTO public.setor (id, set_sigla, set_nome) VALUES (501, 'ENG/SEC', "
                                   "'SECRETARIA'); UPDATE cogep.funcionarios SET setor_funcional_setor_id = 501 "
                                   "WHERE id = %1")
                        .arg(FDocente1));
    FSessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("1001"));
}

void TstCoordenadores::init()
{
    // The trigger from the failing-save test is dropped here because that test does not remove it.
    // The pointer is cleared before the terms are deleted, so it never refers to a removed row.
    FBanco.executar(QStringLiteral("DROP TRIGGER IF EXISTS recusar ON secretaria.registros_curso;"
                                   "UPDATE secretaria.registros_curso SET coordenador_id = NULL;"
                                   "DELETE FROM secretaria.coordenadores; DELETE FROM secretaria.faculdades_usuarios;"));
}

int TstCoordenadores::termo(int docente, const QString &inicio, const QString &fim) const
{
    // An empty fim is sent as a null QVariant, so data_fim is stored as NULL and the term is open.
    // The vice is always 0. The new row's id is returned through RETURNING.
    return FBanco.conexao()
        .valor(QStringLiteral("INSERT INTO secretaria.coordenadores (registro_curso_id, coordenador_id, "
                              "vice_coordenador_id, data_inicio, data_fim) VALUES (:r, :d, 0, CAST(:i AS date), "
                              "CAST(:f AS date)) RETURNING id"),
               {{"r", FCurso.registro}, {"d", docente}, {"i", inicio}, {"f", fim.isEmpty() ? QVariant() : fim}})
        .toInt();
}

QVariant TstCoordenadores::apontado() const
{
    return FBanco.valor(
        QStringLiteral("SELECT coordenador_id FROM secretaria.registros_curso WHERE id = %1").arg(FCurso.registro));
}

QVariant TstCoordenadores::fimDo(int termo) const
{
    return FBanco.valor(QStringLiteral("SELECT data_fim FROM secretaria.coordenadores WHERE id = %1").arg(termo));
}

void TstCoordenadores::remover_termo_so_devolve_o_curso_quando_era_o_vigente_data()
{
    // Example for row "o termo vigente": terms doc1 2018–2019, doc2 2020–2021 and doc3 from 2022
    // open. Removing index 2 must reopen index 1 and point the registration at it. Removing index
    // 1 instead leaves the pointer on index 2.
    QTest::addColumn<int>("removido"); // index of the term removed: 0 oldest, 2 the one in force
    QTest::addColumn<int>("vigente");  // index of the term in force afterwards, -1 none
    QTest::addColumn<int>("termos");   // terms the registration had
    QTest::newRow("um termo já encerrado") << 1 << 2 << 3;
    QTest::newRow("o termo vigente") << 2 << 1 << 3;
    // With the only term removed, no term is left in force and the registration must point at
    // nothing.
    QTest::newRow("o único termo") << 0 << -1 << 1;
}

void TstCoordenadores::remover_termo_so_devolve_o_curso_quando_era_o_vigente()
{
    QFETCH(int, removido);
    QFETCH(int, vigente);
    QFETCH(int, termos);
    QList<int> ids;
    if (termos == 1) {
        ids << termo(FDocente1, "2022-01-01");
    } else {
        ids << termo(FDocente1, "2018-01-01", "2019-12-31") << termo(FDocente2, "2020-01-01", "2021-12-31")
            << termo(FDocente3, "2022-01-01");
    }
    // Points the registration at the last, open term, which is the one in force before removal.
    FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = %1 WHERE id = %2")
                        .arg(ids.last())
                        .arg(FCurso.registro));
    // Ends are captured before removal. value() returns 0 past the end of a one-term list, and
    // that entry is never compared because index 0 is the removed one.
    const QList<QVariant> finsAntes = {fimDo(ids.value(0)), fimDo(ids.value(1))};

    TMensagensTeste msgs;
    TfrmCoordenadores lista(*FSessao);
    QVERIFY(mostrarAtiva(&lista));
    const int linhas = lista.Lista->quantidade();
    QCOMPARE(linhas, termos);
    // Selects the grid row holding the term to remove; chaveAtual is then checked to confirm the
    // selection reached the list.
    for (int i = 0; i < linhas; ++i)
        if (lista.Lista->modelo()->record(i).value("id").toInt() == ids[removido])
            lista.grid->setCurrentIndex(lista.Lista->modelo()->index(i, 0));
    QCOMPARE(lista.Lista->chaveAtual().toInt(), ids[removido]);
    // The answer is queued before the click, since the confirmation box opens during the click.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(lista.btExcluir, Qt::LeftButton);
    // Exactly two messages are expected: the confirmation, then the success notice.
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Atenção / Deseja realmente remover este coordenador?"),
                                         QStringLiteral("Sucesso: / O Coordenador foi removido!")}));
    QCOMPARE(lista.Lista->quantidade(), termos - 1);
    if (vigente < 0)
        QVERIFY(apontado().isNull());
    else
        QCOMPARE(apontado().toInt(), ids[vigente]);
    for (int i = 0; i < ids.size(); ++i) {
        if (i == removido)
            continue;
        // the term in force is open; every other one keeps the end it had
        const QVariant fim = fimDo(ids[i]);
        if (i == vigente)
            QVERIFY2(fim.isNull(), qPrintable(QString::number(i)));
        else
            QCOMPARE(fim, i < 2 ? finsAntes[i] : QVariant());
    }
}

std::unique_ptr<TfrmEditCoordenadores> TstCoordenadores::novoTermo(const QDate &inicio)
{
    auto editor = std::make_unique<TfrmEditCoordenadores>(*FSessao, QVariant(), true);
    // Turning off delete-on-close keeps the unique_ptr the only owner, so closing the editor after
    // a save cannot delete it a second time.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    editor->show();
    // A window that is never exposed only logs a warning here; the test goes on.
    if (!QTest::qWaitForWindowExposed(editor.get()))
        qWarning("editor not shown");
    // Course entries carry the registration id as their data.
    editor->cbCurso->setCurrentIndex(editor->cbCurso->findData(FCurso.registro));
    editor->edtCoordenador->definir(FSessao->Conexao, FDocente3);
    editor->dtInicio->setDate(inicio);
    return editor;
}

void TstCoordenadores::novo_termo_fecha_os_outros_e_passa_a_vigorar()
{
    const int antigo = termo(FDocente1, "2018-01-01", "2019-12-31"), aberto = termo(FDocente2, "2020-01-01");
    // The UPDATE has no WHERE, so every registration is pointed at the open term.
    FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = %1").arg(aberto));
    TMensagensTeste msgs;
    auto editor = novoTermo(QDate(2024, 3, 1));
    // The chosen teacher is shown as registration number, then name.
    QCOMPARE(editor->edtCoordenador->text(), QStringLiteral("2003 - SERVIDOR DOC3"));
    QTest::mouseClick(editor->btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / O coordenador foi adicionado!")});
    const int novo = FBanco.valor("SELECT max(id) FROM secretaria.coordenadores").toInt();
    QCOMPARE(apontado().toInt(), novo);
    // The open term is closed the day before the new start: 2024-03-01 minus one day gives
    // 2024-02-29, a leap day. The already-closed term keeps its end.
    QCOMPARE(fimDo(aberto).toDate(), QDate(2024, 2, 29));
    QCOMPARE(fimDo(antigo).toDate(), QDate(2019, 12, 31));
    QVERIFY(fimDo(novo).isNull());
    // no vice: stored as 0, as the lists expect
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT vice_coordenador_id FROM secretaria.coordenadores WHERE id = %1")
                              .arg(novo))
                 .toInt(),
             0);
}

void TstCoordenadores::termo_que_falha_ao_apontar_o_curso_deixa_os_outros_abertos()
{
    const int aberto = termo(FDocente2, "2020-01-01");
    FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = %1").arg(aberto));
    // the registration refuses to be re-pointed, the last step of the save
    FBanco.executar("CREATE OR REPLACE FUNCTION public.recusar_teste() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$BEGIN RAISE EXCEPTION 'curso bloqueado'; END$$;"
                    "CREATE TRIGGER recusar BEFORE UPDATE ON secretaria.registros_curso "
                    "FOR EACH ROW EXECUTE FUNCTION public.recusar_teste();");
    TMensagensTeste msgs;
    auto editor = novoTermo(QDate(2024, 3, 1));
    QTest::mouseClick(editor->btSalvar, Qt::LeftButton);
    // The raised text reaches the user. The editor stays open, the open term keeps a null end, no
    // new term exists and the pointer is unchanged, so nothing from the failed save remains.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro / curso bloqueado")});
    QVERIFY(editor->isVisible());
    QVERIFY(fimDo(aberto).isNull());
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.coordenadores").toInt(), 1);
    QCOMPARE(apontado().toInt(), aberto);
}

void TstCoordenadores::secretario_com_acesso_aberto_nao_ganha_outro_data()
{
    QTest::addColumn<bool>("editando"); // the second access is an edit of a closed one, not a new one
    QTest::addColumn<bool>("outroAberto");
    QTest::addColumn<bool>("aceita");
    // Rows are accepted exactly when doc1 has no other open access, whether the save creates an
    // access or reopens a closed one.
    QTest::newRow("novo, com outro aberto") << false << true << false;
    QTest::newRow("reabrir um encerrado, com outro aberto") << true << true << false;
    QTest::newRow("reabrir um encerrado, sem outro aberto") << true << false << true;
    QTest::newRow("novo, sem outro aberto") << false << false << true;
}

void TstCoordenadores::secretario_com_acesso_aberto_nao_ganha_outro()
{
    QFETCH(bool, editando);
    QFETCH(bool, outroAberto);
    QFETCH(bool, aceita);
    const QString acesso = TfrmSecretarioFaculdade::Acesso;
    // Placeholders: %1 employee, %2 faculty, %3 SQL end expression, %4 access kind; the
    // two-argument arg fills %3 and %4 together.
    const QString inserir = QStringLiteral(
        "INSERT INTO secretaria.faculdades_usuarios (funcionario_id, faculdade_id, data_inicio, data_fim, acesso) "
        "VALUES (%1, %2, DATE '2020-01-01', %3, '%4') RETURNING id");
    if (outroAberto)
        FBanco.executar(inserir.arg(FDocente1).arg(FCurso.faculdade).arg("NULL", acesso));
    // For edit rows, a closed access is inserted and its id is handed to the editor; new rows pass
    // a null key.
    const QVariant encerrado =
        editando ? FBanco.valor(inserir.arg(FDocente1).arg(FCurso.faculdade).arg("DATE '2019-01-01'", acesso))
                 : QVariant();
    TMensagensTeste msgs;
    TfrmSecretarioFaculdade editor(*FSessao, encerrado);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // A new access needs faculty and employee picked; an edited one loads them from its row, which
    // the next check confirms.
    if (!editando) {
        editor.cbFaculdade->setCurrentIndex(editor.cbFaculdade->findData(FCurso.faculdade));
        editor.cbFuncionario->setCurrentIndex(editor.cbFuncionario->findData(FDocente1));
    }
    QCOMPARE(editor.cbFuncionario->currentData().toInt(), FDocente1);
    editor.dtFim->setDate(editor.dtFim->minimumDate()); // no end: open
    QTest::mouseClick(editor.btSalvar, Qt::LeftButton);
    // The expected alert text is compared verbatim, including its double space.
    QCOMPARE(msgs.textos(), aceita ? QStringList() : QStringList{QStringLiteral("Alerta /  Este funcionário ja esta cadastrado.")});
    // A refusal leaves only the earlier open access; an accepted save leaves its own access as the
    // one open row.
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT count(*) FROM secretaria.faculdades_usuarios WHERE data_fim IS NULL "
                                         "AND acesso = '%1'")
                              .arg(acesso))
                 .toInt(),
             outroAberto ? 1 : (aceita ? 1 : 0));
}

// Opens the list, the term editor and the secretary editor together, and collects every widget
// with no object name. It also captures the list and the editor, and fails if any unnamed widget
// or any message appeared.
void TstCoordenadores::telas_tem_todos_os_controles_nomeados()
{
    TMensagensTeste msgs;
    TfrmCoordenadores lista(*FSessao);
    QVERIFY(mostrarAtiva(&lista));
    auto editor = novoTermo(QDate(2024, 3, 1));
    TfrmSecretarioFaculdade secretario(*FSessao, QVariant());
    secretario.show();
    QStringList sem;
    for (QWidget *w : {static_cast<QWidget *>(&lista), static_cast<QWidget *>(editor.get()),
                       static_cast<QWidget *>(&secretario)})
        sem << widgetsSemNome(w);
    capturarTela(&lista, QStringLiteral("frmCoordenadores"));
    capturarTela(editor.get(), QStringLiteral("frmEditCoordenadores"));
    QVERIFY2(sem.isEmpty(), qPrintable(sem.join(u'\n')));
    QVERIFY(msgs.mostradas().isEmpty());
}

QTEST_MAIN(TstCoordenadores)
#include "tst_coordenadores.moc"
