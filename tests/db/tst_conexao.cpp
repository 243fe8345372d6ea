#include "UnBancoTeste.h"

#include <QSqlQuery>
#include <QTest>

class TstConexao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    void init();
    void placeholders_ignoram_literais_comentarios_e_casts_data();
    void placeholders_ignoram_literais_comentarios_e_casts();
    void parametro_sem_placeholder_ou_placeholder_sem_valor_falha_antes_do_servidor();
    void erro_do_servidor_chega_sem_o_envoltorio_e_passa_pelo_tratador();
    void transacao_nao_confirmada_desfaz_tudo();
    void confirmar_depois_de_um_erro_falha_e_nada_fica();
    void savepoint_desfaz_so_o_que_veio_depois_dele();
    void numeric_chega_com_todos_os_digitos();
    void cada_instrucao_e_contada_e_mostrada_ao_observador();

private:
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
};

void TstConexao::init()
{
    FBanco.executar("DROP TABLE IF EXISTS t; CREATE TABLE t (id int PRIMARY KEY, nome text NOT NULL)");
    FSessao = FBanco.novaSessao();
}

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

void TstConexao::erro_do_servidor_chega_sem_o_envoltorio_e_passa_pelo_tratador()
{
    QStringList vistos;
    FSessao->Conexao.definirTratadorErro([&](const ErroBanco &e) { vistos << e.mensagem(); });
    FBanco.executar("CREATE OR REPLACE FUNCTION falha(p text) RETURNS void LANGUAGE plpgsql AS $$ "
                    "BEGIN RAISE EXCEPTION 'Aluno % está bloqueado (100%%)', p USING DETAIL = 'detalhe', HINT = 'dica'; END $$");
    try {
        FSessao->Conexao.executar("SELECT falha(:p)", {{"p", "Ana"}});
        QFAIL("no error raised");
    } catch (const ErroBanco &e) {
        QCOMPARE(e.mensagem(), QStringLiteral("Aluno Ana está bloqueado (100%)"));
        QCOMPARE(e.sqlstate(), QStringLiteral("P0001"));
        QVERIFY(e.conectado());
    }
    QCOMPARE(vistos, QStringList{"Aluno Ana está bloqueado (100%)"});

    FSessao->Conexao.executar("INSERT INTO t VALUES (1, 'a')");
    QVERIFY_THROWS_EXCEPTION(ErroBanco, FSessao->Conexao.executar("INSERT INTO t VALUES (1, 'b')"));
    QVERIFY(vistos.last().contains("t_pkey"));
}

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

void TstConexao::savepoint_desfaz_so_o_que_veio_depois_dele()
{
    TConexao &c = FSessao->Conexao;
    TTransacao tr(c);
    c.executar("INSERT INTO t VALUES (1, 'a')");
    for (int id : {2, 3}) {
        TSavepoint sp(c, "salvar_matricula");
        try {
            c.executar("INSERT INTO t VALUES (:id, :nome)", {{"id", id}, {"nome", id == 2 ? QVariant() : QVariant("c")}});
            sp.liberar();
        } catch (const ErroBanco &) {
        }
    }
    tr.confirmar();
    QCOMPARE(c.valor("SELECT string_agg(id::text, ',' ORDER BY id) FROM t").toString(), QStringLiteral("1,3"));
}

void TstConexao::numeric_chega_com_todos_os_digitos()
{
    QCOMPARE(FSessao->Conexao.valor("SELECT 12345678901234567.89::numeric").toString(),
             QStringLiteral("12345678901234567.89"));
}

void TstConexao::cada_instrucao_e_contada_e_mostrada_ao_observador()
{
    TConexao &c = FSessao->Conexao;
    QStringList vistas;
    c.definirObservador([&](const QString &sql, const Parametros &p) { vistas << sql + " " + p.value("id").toString(); });
    const int antes = c.instrucoes();
    c.executar("SELECT :id::int", {{"id", 7}});
    c.valor("SELECT 1");
    QCOMPARE(c.instrucoes() - antes, 2);
    QCOMPARE(vistas, (QStringList{"SELECT :id::int 7", "SELECT 1 "}));
    c.definirObservador({});
}

QTEST_MAIN(TstConexao)
#include "tst_conexao.moc"
