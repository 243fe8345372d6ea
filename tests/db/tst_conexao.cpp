/*
 * Exercises the connection layer over a real server: how TConexao finds named placeholders,
 * rejects mismatched parameters before sending, turns server errors into ErroBanco, and how
 * TMensagens::proteger shows or hands them on. It also covers TTransacao and TSavepoint rollback
 * rules, value round-trips compared with Qt's own prepared PostgreSQL queries, result navigation,
 * statement counting and reconnecting after the server process is lost. init gives every test a
 * fresh empty table t and a new session; the session's Conexao is what is tested, while
 * FBanco.executar prepares data and terminates the session's backend from outside.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTest>

class TstConexao : public QObject
{
    Q_OBJECT
private slots:
    // Connects to the test database once for the whole class; a failure aborts every test with the
    // server's error.
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    void init();
    void placeholders_ignoram_literais_comentarios_e_casts_data();
    void placeholders_ignoram_literais_comentarios_e_casts();
    void parametro_sem_placeholder_ou_placeholder_sem_valor_falha_antes_do_servidor();
    void erro_do_servidor_chega_sem_o_envoltorio_e_so_a_guarda_o_mostra();
    void falha_de_programacao_mostra_mensagem_em_portugues_e_registra_o_detalhe();
    void transacao_nao_confirmada_desfaz_tudo();
    void confirmar_depois_de_um_erro_falha_e_nada_fica();
    void savepoint_desfaz_so_o_que_veio_depois_dele();
    void numeric_chega_com_todos_os_digitos();
    void cada_instrucao_e_contada_e_mostrada_ao_observador();
    void valores_ida_e_volta_como_o_driver_do_qt_data();
    void valores_ida_e_volta_como_o_driver_do_qt();
    void resultado_percorre_e_conta_linhas_como_o_driver();
    void conexao_perdida_chega_ao_tratador_como_nao_conectada_e_a_seguinte_reconecta();

private:
    TBancoTeste FBanco;
    // Replaced in init before each test, so the previous session's connection is released and no
    // transaction or observer leaks from one test into the next.
    std::unique_ptr<TSessao> FSessao;
};

// Runs before every test function and data row; the primary key on id and NOT NULL on nome supply
// the errors that later tests provoke on purpose: a repeated id 1 and a NULL nome.
void TstConexao::init()
{
    FBanco.executar("DROP TABLE IF EXISTS t; CREATE TABLE t (id int PRIMARY KEY, nome text NOT NULL)");
    FSessao = FBanco.novaSessao();
}

// Each row lists the names expected once each, in order of first appearance: ":p" used twice
// counts once, and colons inside '::integer' casts, quoted literals with doubled quotes,
// double-quoted identifiers, comments, dollar-quoted bodies and time literals are not
// placeholders.
void TstConexao::placeholders_ignoram_literais_comentarios_e_casts_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("simples") << "SELECT * FROM t WHERE id = :id AND nome ILIKE :busca" << QStringList{"id", "busca"};
    QTest::newRow("repetido") << "SELECT :p::int + :p::int" << QStringList{"p"};
    QTest::newRow("cast") << "SELECT '1'::integer + :n" << QStringList{"n"};
    QTest::newRow("literal") << "SELECT 'a:b', ':x''s:y' || :z" << QStringList{"z"};
    QTest::newRow("identificador") << "SELECT \"a:b\" FROM t WHERE id = :id" << QStringList{"id"};
    QTest::newRow("comentarios") << "SELECT 1 -- :nao\n/* :nem */ + :sim" << QStringList{"sim"};
    QTest::newRow("dolar") << "DO $f$ BEGIN x := 1; END $f$; SELECT :a" << QStringList{"a"};
    QTest::newRow("hora") << "SELECT '2024-01-02 10:11:12'::timestamp" << QStringList{};
}

void TstConexao::placeholders_ignoram_literais_comentarios_e_casts()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, nomes);
    QCOMPARE(TConexao::nomesParametros(sql), nomes);
}

// The unspaced slice [1:2] is expected to be rejected because ":2" is read as a placeholder with
// no value, while the spaced form runs and returns {1,2}; a query with no row gives an invalid
// QVariant.
void TstConexao::parametro_sem_placeholder_ou_placeholder_sem_valor_falha_antes_do_servidor()
{
    TConexao &c = FSessao->Conexao;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, c.executar("SELECT :id", {}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, c.executar("SELECT :id", {{"id", 1}, {"nome", "x"}}));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, c.executar("SELECT (ARRAY[1,2,3])[1:2]", {}));
    QCOMPARE(c.valor("SELECT (ARRAY[1,2,3])[1 : 2]::text").toString(), QStringLiteral("{1,2}"));
    QCOMPARE(c.valor("SELECT :a::int * :b::int", {{"a", 6}, {"b", 7}}).toInt(), 42);
    QVERIFY(!c.valor("SELECT 1 WHERE false").isValid());
}

// The function builds its message from a % parameter and a %% escape, so "Ana" and "(100%)" show
// that formatting happened on the server; P0001 is PL/pgSQL's default SQLSTATE for RAISE
// EXCEPTION.
void TstConexao::erro_do_servidor_chega_sem_o_envoltorio_e_so_a_guarda_o_mostra()
{
    TMensagensTeste msgs;
    FBanco.executar(
        "CREATE OR REPLACE FUNCTION falha(p text) RETURNS void LANGUAGE plpgsql AS $$ "
        "BEGIN RAISE EXCEPTION 'Aluno % está bloqueado (100%%)', p USING DETAIL = 'detalhe', HINT = 'dica'; END $$");
    try {
        FSessao->Conexao.executar("SELECT falha(:p)", {{"p", "Ana"}});
        QFAIL("no error raised");
    } catch (const ErroBanco &e) {
        QCOMPARE(e.mensagem(), QStringLiteral("Aluno Ana está bloqueado (100%)"));
        QCOMPARE(e.sqlstate(), QStringLiteral("P0001"));
        QVERIFY(e.conectado());
    }
    // the connection only throws: nothing was shown on the way
    QVERIFY(msgs.mostradas().isEmpty());

    // nobody catches it: the guard shows it once, by default the server's message under "Erro"
    FSessao->Conexao.executar("INSERT INTO t VALUES (1, 'a')");
    // The duplicate id 1 violates t_pkey; proteger catches the error and returns false, and the
    // message shown carries the server's text without its "ERROR" severity prefix.
    QVERIFY(!TMensagens::proteger([&] { FSessao->Conexao.executar("INSERT INTO t VALUES (1, 'b')"); }));
    QCOMPARE(msgs.titulos(), QStringList{"Erro"});
    QVERIFY2(msgs.mostradas().first().texto.contains("t_pkey"), qPrintable(msgs.textos().first()));
    QVERIFY(!msgs.mostradas().first().texto.startsWith("ERROR"));
}

// ignoreMessage both expects and silences the critical log line, so the test fails if the
// technical detail is never logged.
void TstConexao::falha_de_programacao_mostra_mensagem_em_portugues_e_registra_o_detalhe()
{
    TMensagensTeste msgs;
    // the developer's words go to the log, never to the person
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("parameters disagree with the statement"));
    QVERIFY(!TMensagens::proteger([&] { FSessao->Conexao.executar("SELECT :id", {}); }));
    // textos joins title and text with " / ", so the person sees only the fixed internal-failure
    // message under "Erro".
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro / ") + TMensagens::MensagemFalhaInterna});
}

// A TTransacao destroyed without confirmar rolls back both inserts; after a confirmed one is
// destroyed, the connection is no longer inside a transaction.
void TstConexao::transacao_nao_confirmada_desfaz_tudo()
{
    TConexao &c = FSessao->Conexao;
    {
        TTransacao tr(c);
        c.executar("INSERT INTO t VALUES (1, 'a')");
        c.executar("INSERT INTO t VALUES (2, 'b')");
    } // left without confirmar(): an exception on the way out would do the same
    QCOMPARE(c.valor("SELECT count(*) FROM t").toInt(), 0);
    {
        TTransacao tr(c);
        c.executar("INSERT INTO t VALUES (3, 'c')");
        tr.confirmar();
    }
    QCOMPARE(c.valor("SELECT count(*) FROM t").toInt(), 1);
    QVERIFY(!c.emTransacao());
}

// The NOT NULL failure leaves the server transaction aborted, so confirmar throws and even row 1
// is lost; the count runs while tr is still in scope, so the failed confirmar has already taken
// the connection out of the aborted transaction.
void TstConexao::confirmar_depois_de_um_erro_falha_e_nada_fica()
{
    TConexao &c = FSessao->Conexao;
    TTransacao tr(c);
    c.executar("INSERT INTO t VALUES (1, 'a')");
    try {
        c.executar("INSERT INTO t VALUES (2, NULL)");
    } catch (const ErroBanco &) {
    }
    QVERIFY_THROWS_EXCEPTION(ErroBanco, tr.confirmar());
    QCOMPARE(c.valor("SELECT count(*) FROM t").toInt(), 0);
}

// Id 2 with a NULL nome fails before liberar, so the savepoint's destructor undoes only that
// insert; id 3 succeeds and is released, and the outer transaction keeps 1 and 3. The same
// savepoint name is reused on each pass.
void TstConexao::savepoint_desfaz_so_o_que_veio_depois_dele()
{
    TConexao &c = FSessao->Conexao;
    TTransacao tr(c);
    c.executar("INSERT INTO t VALUES (1, 'a')");
    for (int id : {2, 3}) {
        TSavepoint sp(c, "salvar_matricula");
        try {
            c.executar("INSERT INTO t VALUES (:id, :nome)",
                       {{"id", id}, {"nome", id == 2 ? QVariant() : QVariant("c")}});
            sp.liberar();
        } catch (const ErroBanco &) {
        }
    }
    tr.confirmar();
    QCOMPARE(c.valor("SELECT string_agg(id::text, ',' ORDER BY id) FROM t").toString(), QStringLiteral("1,3"));
}

// The value has 19 significant digits, more than a double holds, so it must arrive as exact text
// rather than through a floating-point conversion.
void TstConexao::numeric_chega_com_todos_os_digitos()
{
    QCOMPARE(FSessao->Conexao.valor("SELECT 12345678901234567.89::numeric").toString(),
             QStringLiteral("12345678901234567.89"));
}

// The observer receives each statement with its parameters, and instrucoes counts executar and
// valor alike; the second entry ends in a space because it has no "id" value.
void TstConexao::cada_instrucao_e_contada_e_mostrada_ao_observador()
{
    TConexao &c = FSessao->Conexao;
    QStringList vistas;
    c.definirObservador(
        [&](const QString &sql, const Parametros &p) { vistas << sql + " " + p.value("id").toString(); });
    const int antes = c.instrucoes();
    c.executar("SELECT :id::int", {{"id", 7}});
    c.valor("SELECT 1");
    QCOMPARE(c.instrucoes() - antes, 2);
    QCOMPARE(vistas, (QStringList{"SELECT :id::int 7", "SELECT 1 "}));
    // Cleared before the test returns, because the observer captures the local list by reference
    // and would be left pointing at it after the test ends.
    c.definirObservador({});
}

// The connection sends values apart from the statement and reads results itself; what comes back
// must be what the Qt driver's own prepared path gives for the same statement and value.
void TstConexao::valores_ida_e_volta_como_o_driver_do_qt_data()
{
    // The rows cover cases where types and conversions can differ: a varchar(5) cast cuts
    // "abcdefgh" to "abcde", one name used as both int and text, a null versus an empty string, an
    // invalid date, and bytes including NUL, a quote and 0xff.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("valor");
    QTest::newRow("int") << "SELECT :v::int" << QVariant(42);
    QTest::newRow("smallint") << "SELECT :v::smallint" << QVariant(-7);
    QTest::newRow("bigint positivo") << "SELECT :v::bigint" << QVariant(qlonglong(9000000000LL));
    QTest::newRow("bigint negativo") << "SELECT :v::bigint" << QVariant(qlonglong(-5));
    QTest::newRow("numeric") << "SELECT :v::numeric(20,2)" << QVariant(QStringLiteral("12345678901234567.89"));
    QTest::newRow("numeric de double") << "SELECT :v::numeric" << QVariant(7.25);
    QTest::newRow("double") << "SELECT :v::float8" << QVariant(0.1);
    QTest::newRow("double grande") << "SELECT :v::float8" << QVariant(1.2345678901234567e300);
    QTest::newRow("real") << "SELECT :v::real" << QVariant(2.5);
    QTest::newRow("bool") << "SELECT :v::boolean" << QVariant(true);
    QTest::newRow("bool falso") << "SELECT NOT :v" << QVariant(false);
    QTest::newRow("texto") << "SELECT :v::text" << QVariant(QStringLiteral("D'Ávila \\ \"João\" ; DROP TABLE t; --"));
    QTest::newRow("texto sem tipo") << "SELECT :v" << QVariant(QStringLiteral("conceição"));
    QTest::newRow("varchar") << "SELECT CAST(:v AS varchar(5))" << QVariant(QStringLiteral("abcdefgh"));
    QTest::newRow("inteiro como texto") << "SELECT :v::text" << QVariant(15);
    QTest::newRow("texto como inteiro") << "SELECT :v::int + 1" << QVariant(QStringLiteral("41"));
    QTest::newRow("um nome, dois tipos") << "SELECT :v + 1, :v || 'a'" << QVariant(41);
    QTest::newRow("like") << "SELECT 'Maria da Silva' ILIKE :v" << QVariant(QStringLiteral("%maria%silva%"));
    QTest::newRow("string nula") << "SELECT :v::text IS NULL, :v::text" << QVariant(QString());
    QTest::newRow("string vazia") << "SELECT :v::text IS NULL, :v::text" << QVariant(QStringLiteral(""));
    QTest::newRow("variant nulo") << "SELECT :v::int IS NULL, :v::int" << QVariant();
    QTest::newRow("data") << "SELECT :v::date, :v::date + 1" << QVariant(QDate(2026, 12, 12));
    QTest::newRow("data nula") << "SELECT :v::date" << QVariant(QDate());
    QTest::newRow("hora") << "SELECT :v::time" << QVariant(QTime(10, 11, 12, 345));
    QTest::newRow("timestamp") << "SELECT :v::timestamp" << QVariant(QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6, 7)));
    QTest::newRow("timestamptz") << "SELECT :v::timestamptz"
                                 << QVariant(
                                        QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6), Qt::OffsetFromUTC, -4 * 3600));
    QTest::newRow("bytea") << "SELECT :v::bytea, length(:v::bytea)" << QVariant(QByteArray("a\0b\\c'\xff", 7));
    QTest::newRow("json") << "SELECT json_build_object('a', :v::int)" << QVariant(3);
    QTest::newRow("array") << "SELECT ARRAY[:v::int, 2]" << QVariant(1);
}

// conectar is called first so the session's QSqlDatabase is open before Qt's own prepared query
// uses it as the reference result.
void TstConexao::valores_ida_e_volta_como_o_driver_do_qt()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, valor);
    TConexao &c = FSessao->Conexao;
    c.conectar();
    QSqlQuery doQt(c.database());
    QVERIFY(doQt.prepare(sql));
    doQt.bindValue(QStringLiteral(":v"), valor);
    QVERIFY2(doQt.exec(), qPrintable(doQt.lastError().text()));
    QVERIFY(doQt.next());

    QSqlQuery nosso = c.executar(sql, {{"v", valor}});
    QVERIFY(nosso.next());
    QCOMPARE(nosso.record().count(), doQt.record().count());
    // Field names, declared types, nullness, value types and values must all match column by
    // column; the final check makes sure no extra row comes back.
    for (int i = 0; i < doQt.record().count(); ++i) {
        QCOMPARE(nosso.record().field(i).name(), doQt.record().field(i).name());
        QCOMPARE(nosso.record().field(i).metaType(), doQt.record().field(i).metaType());
        QCOMPARE(nosso.isNull(i), doQt.isNull(i));
        QCOMPARE(nosso.value(i).metaType(), doQt.value(i).metaType());
        QCOMPARE(nosso.value(i), doQt.value(i));
    }
    QVERIFY(!nosso.next());
}

// Rows 3, 4 and 5 have id above 2, so the update reports 3 affected rows; the select with id >= 2
// returns 4 rows, numbered 0 to 3 for seek, which is why seek(4) fails.
void TstConexao::resultado_percorre_e_conta_linhas_como_o_driver()
{
    TConexao &c = FSessao->Conexao;
    c.executar("INSERT INTO t SELECT g, 'n' || g FROM generate_series(1, 5) g");
    QSqlQuery q = c.executar("UPDATE t SET nome = nome || :s WHERE id > :id", {{"s", "!"}, {"id", 2}});
    QCOMPARE(q.numRowsAffected(), 3);
    QVERIFY(!q.isSelect());

    q = c.executar("SELECT id, nome FROM t WHERE id >= :id ORDER BY id", {{"id", 2}});
    QCOMPARE(q.size(), 4);
    QVERIFY(q.last());
    QCOMPARE(q.value("nome").toString(), QStringLiteral("n5!"));
    QVERIFY(q.seek(0));
    QCOMPARE(q.value(0).toInt(), 2);
    QVERIFY(q.next());
    QCOMPARE(q.value(1).toString(), QStringLiteral("n3!"));
    QVERIFY(!q.seek(4));

    // a grid model reads the same result
    QSqlQueryModel modelo;
    modelo.setQuery(c.executar("SELECT id, nome FROM t WHERE nome LIKE :p ORDER BY id DESC", {{"p", "%!"}}));
    QCOMPARE(modelo.rowCount(), 3);
    QCOMPARE(modelo.data(modelo.index(0, 1)).toString(), QStringLiteral("n5!"));
    QCOMPARE(modelo.record().fieldName(0), QStringLiteral("id"));

    // text keeps every character on its way in and out
    const QString acentos = QStringLiteral("ESCOLA ESTADUAL SÃO JOSÉ – Ç ü 😀");
    c.executar("INSERT INTO t VALUES (:id, :nome)", {{"id", 9}, {"nome", acentos}});
    QCOMPARE(c.valor("SELECT nome FROM t WHERE id = 9").toString(), acentos);
    QCOMPARE(c.valor("SELECT nome = 'ESCOLA ESTADUAL SÃO JOSÉ – Ç ü 😀' FROM t WHERE id = :id", {{"id", 9}}).toBool(),
             true);
    c.executar("DELETE FROM t WHERE id = 9");

    // several statements without values still run as one script
    c.executar("DELETE FROM t WHERE id = 1; DELETE FROM t WHERE id = 2");
    QCOMPARE(c.valor("SELECT count(*) FROM t").toInt(), 3);
}

// The backend is terminated from outside while a transaction is open; the next statement fails as
// not connected, the installed handler takes it instead of a message box, and the statement after
// that reconnects on a new backend.
void TstConexao::conexao_perdida_chega_ao_tratador_como_nao_conectada_e_a_seguinte_reconecta()
{
    TConexao &c = FSessao->Conexao;
    const int pid = c.valor("SELECT pg_backend_pid()").toInt();
    TMensagensTeste msgs;
    QList<bool> vistos;
    // as the main window does: its handler takes the place of the "Erro" box
    TMensagens::definirTratadorErroBanco([&](const ErroBanco &e) { vistos << e.conectado(); });
    // The scope guard restores the default handler even when a failed check returns early, so
    // later tests get the usual "Erro" box again.
    const auto restaurar = qScopeGuard([] { TMensagens::definirTratadorErroBanco({}); });
    c.iniciarTransacao();
    FBanco.executar(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    QVERIFY(!TMensagens::proteger([&] { c.executar("SELECT :id::int", {{"id", 1}}); }));
    QCOMPARE(vistos, QList<bool>{false});
    QVERIFY(msgs.mostradas().isEmpty());
    QVERIFY(!c.emTransacao());
    QVERIFY(!c.conectado());
    // the next statement connects again
    QCOMPARE(c.valor("SELECT :id::int", {{"id", 5}}).toInt(), 5);
    QVERIFY(c.valor("SELECT pg_backend_pid()").toInt() != pid);
}

// Creates the application object that Qt Test chooses for this configuration before running the
// test functions.
QTEST_MAIN(TstConexao)
#include "tst_conexao.moc"
