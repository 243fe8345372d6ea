/*
 * Checks TLogClass, which builds log content as "name->value;" pairs, separates records with a
 * single CR and writes the content as one row of secretaria.sys_torvelo_log through the session's
 * connection. A successful SalvarLog stores the session user, table, code, note and the server's
 * date and time, then empties the content. Empty content, or an insert the table refuses, returns
 * false and shows one error box; a refused insert keeps the content for a later attempt.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "core/UnLogClass.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

class TstLogClass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    // Each test starts from an empty log table, so its row counts see only its own writes.
    void init() { FBanco.executar("DELETE FROM secretaria.sys_torvelo_log"); }
    void registros_sao_separados_por_um_cr_sem_cr_nas_pontas();
    void salvar_grava_uma_linha_com_data_e_hora_do_servidor_e_esvazia();
    void conteudo_vazio_nao_grava_nada();
    void falha_ao_gravar_mantem_o_conteudo();

private:
    TBancoTeste FBanco;
};

void TstLogClass::registros_sao_separados_por_um_cr_sem_cr_nas_pontas()
{
    auto sessao = FBanco.novaSessao();
    QSqlQuery q = sessao->Conexao.executar(
        "SELECT * FROM (VALUES (1, 'Ana', 'x'), (2, 'Bia', 'y')) v(id, nome, extra) ORDER BY id");
    TLogClass log(*sessao);
    while (q.next())
        log.AdicionarConteudo(q.record(), 2);
    QCOMPARE(log.conteudoConcatenado(), QStringLiteral("id->1;nome->Ana;\rid->2;nome->Bia;"));
    // true opens a new record after a CR, while false appends to the current one; an empty value
    // is still written, as "x->;".
    log.ConcatenarConteudo("obs", "ok", true);
    log.ConcatenarConteudo("x", "", false);
    QCOMPARE(log.conteudoConcatenado(), QStringLiteral("id->1;nome->Ana;\rid->2;nome->Bia;\robs->ok;x->;"));
}

void TstLogClass::salvar_grava_uma_linha_com_data_e_hora_do_servidor_e_esvazia()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("Maria.Souza");
    TLogClass log(*sessao);
    log.ConcatenarConteudo("id", "7", false);
    QVERIFY(log.SalvarLog("academicos", "VI", "abertura"));
    QVERIFY(log.conteudoConcatenado().isEmpty());
    QVERIFY(msgs.mostradas().isEmpty());
    // Compares against the server's own clock: the date must equal CURRENT_DATE and the stored
    // HH:MM time must fall within 120 s of CURRENT_TIMESTAMP.
    QSqlQuery q = sessao->Conexao.executar(
        "SELECT usuario, conteudo, tabela, tipo, observacao, data = CURRENT_DATE, hora, "
        "abs(extract(epoch FROM (CURRENT_TIMESTAMP - (CURRENT_DATE + hora::time)))) < 120 "
        "FROM secretaria.sys_torvelo_log");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Maria.Souza"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("id->7;"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("academicos"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("VI"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("abertura"));
    QVERIFY(q.value(5).toBool());
    QVERIFY(QRegularExpression("^([01]\\d|2[0-3]):[0-5]\\d$").match(q.value(6).toString()).hasMatch());
    QVERIFY(q.value(7).toBool());
    QVERIFY(!q.next());
}

void TstLogClass::conteudo_vazio_nao_grava_nada()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao();
    TLogClass log(*sessao);
    QVERIFY(!log.SalvarLog("academicos", "VI", ""));
    QCOMPARE(msgs.textos(), QStringList{"Erro: / Não foi possível salvar o log pois o conteúdo está vazio!"});
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_torvelo_log").toInt(), 0);
}

void TstLogClass::falha_ao_gravar_mantem_o_conteudo()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao();
    TLogClass log(*sessao);
    log.ConcatenarConteudo("id", "7", false);
    QVERIFY(!log.SalvarLog("academicos", "ZZ", "")); // refused by the table's check on the code
    QCOMPARE(log.conteudoConcatenado(), QStringLiteral("id->7;"));
    // the log's own explanation is the one box
    QCOMPARE(msgs.textos(), QStringList{"Erro: / Não foi possível a conexão com o banco, para salvar o Log!"});
    // With a valid code, the content kept from the refused attempt is written, giving exactly one
    // row.
    QVERIFY(log.SalvarLog("academicos", "AL", ""));
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_torvelo_log").toInt(), 1);
}

QTEST_MAIN(TstLogClass)
#include "tst_logclass.moc"
