// The institutional services are not trusted: a service that never stops answering, trickles, answers
// too much, redirects elsewhere or sends hostile text must leave the program as it was.
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "core/UnHttp.h"
#include "students/UnServicosInstitucionais.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// A web service on 127.0.0.1 that answers each path as the test tells it to.
class TServicoHostil : public QObject
{
public:
    // Texto answers in full and closes; Infinito streams a body with no length; Gotejando
    // announces 1000 bytes and sends one every 200 ms; TamanhoAnunciado claims 4000000000 bytes
    // and sends three; Redireciona answers 302 to destino.
    enum class Modo { Texto, Infinito, Gotejando, TamanhoAnunciado, Redireciona };
    struct Resposta
    {
        Modo modo = Modo::Texto;
        QByteArray corpo;
        QByteArray destino; // where Redireciona sends
    };

    // Listens on a port the system picks on the loopback address; each accepted socket calls
    // atender whenever data arrives and deletes itself once disconnected.
    TServicoHostil()
    {
        FServidor.listen(QHostAddress::LocalHost);
        connect(&FServidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = FServidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { atender(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(FServidor.serverPort()); }
    // Keyed by the path without its query; registering the same path again replaces the earlier
    // answer.
    void responder(const QByteArray &caminho, const Resposta &r) { FRespostas.insert(caminho, r); }
    // Recorded with the query string kept, so a test can see whether any request arrived at all.
    QList<QByteArray> pedidos; // request paths, in arrival order
    // The trimmed value of every "token:" header, matched without regard to case.
    QList<QByteArray> cabecalhosToken;

private:
    // Answers once per socket: the "atendido" property stops a second reply when more data
    // arrives, and nothing happens until a full request line is buffered.
    void atender(QTcpSocket *s)
    {
        if (!s->canReadLine() || s->property("atendido").toBool())
            return;
        s->setProperty("atendido", true);
        // The second word of the request line is the path, for example "/api?usuario=u&senha=s"
        // from "GET /api?usuario=u&senha=s HTTP/1.1".
        const QList<QByteArray> linha = s->readLine().split(' ');
        QByteArray caminho = linha.value(1);
        while (s->canReadLine()) {
            const QByteArray c = s->readLine();
            if (c.toLower().startsWith("token:"))
                cabecalhosToken << c.mid(6).trimmed();
        }
        pedidos << caminho;
        // Cuts the query before the lookup, so "/api?usuario=u" finds the answer registered for
        // "/api".
        caminho = caminho.left(caminho.indexOf('?') < 0 ? caminho.size() : caminho.indexOf('?'));
        // An unregistered path gets a default Resposta: Texto with an empty body, sent as a 200
        // with Content-Length 0.
        const Resposta r = FRespostas.value(caminho);
        switch (r.modo) {
        case Modo::Texto:
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(r.corpo.size())
                     + "\r\nConnection: close\r\n\r\n" + r.corpo);
            s->disconnectFromHost();
            break;
        case Modo::Redireciona:
            s->write("HTTP/1.1 302 Found\r\nLocation: " + r.destino
                     + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            break;
        case Modo::TamanhoAnunciado:
            // Neither closes nor finishes the body, so the socket stays open and only the client's
            // own limits end the request.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 4000000000\r\n\r\nabc");
            break;
        case Modo::Infinito: {
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const QByteArray bloco(256 * 1024, 'x');
            // keeps the socket's buffer fed for as long as the client reads
            connect(s, &QTcpSocket::bytesWritten, s, [s, bloco] {
                // Adds a block only while less than one block is still pending, which keeps the
                // send buffer bounded for as long as the client keeps reading.
                if (s->bytesToWrite() < bloco.size())
                    s->write(bloco);
            });
            s->write(bloco);
            break;
        }
        case Modo::Gotejando: {
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
            // Parented to the socket, so the timer stops when the socket is deleted.
            auto *relogio = new QTimer(s);
            connect(relogio, &QTimer::timeout, s, [s] { s->write("x"); });
            relogio->start(200);
            break;
        }
        }
    }

    QTcpServer FServidor;
    QHash<QByteArray, Resposta> FRespostas;
};

// Runs a request and waits for its end (or for the test's own limit).
THttp::Resposta obter(const QUrl &url, int tempoLimite, qint64 tamanhoLimite, qint64 *duracao = nullptr)
{
    // Receiver that THttp::obter is given; it lives only until this function returns.
    QObject contexto;
    std::optional<THttp::Resposta> resposta;
    QElapsedTimer relogio;
    relogio.start();
    THttp::obter(
        url, {}, &contexto, [&](const THttp::Resposta &r) { resposta = r; }, tempoLimite, tamanhoLimite);
    // Polls every 10 ms with qWait so the event loop runs, which drives both the fake server and
    // the client in this one thread; after 30 s it gives up and returns a failed Resposta naming
    // the test's own wait.
    QDeadlineTimer prazo(30000);
    while (!resposta && !prazo.hasExpired())
        QTest::qWait(10);
    if (duracao)
        *duracao = relogio.elapsed();
    return resposta.value_or(THttp::Resposta{false, false, -1, {}, QStringLiteral("o teste esperou demais")});
}

} // namespace

class TstHttp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void resposta_alem_do_limite_e_abandonada_data();
    void resposta_alem_do_limite_e_abandonada();
    void resposta_gotejando_para_no_prazo_total();
    void redirecionamento_para_outra_origem_nao_e_seguido();
    void token_da_biblioteca_so_no_formato_esperado_data();
    void token_da_biblioteca_so_no_formato_esperado();
    void biblioteca_hostil_nao_chega_ao_painel_como_marcacao_nem_como_cabecalho();

private:
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Aluno FAluno;
};

// Gives the student a current card numbered 77, which the library query places in the path
// /usuario/77/nadaconsta, and sets the library account through environment variables.
void TstHttp::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    FSessao = FBanco.novaSessao();
    TFabricaTeste fabrica(FBanco);
    const auto curso = fabrica.cursoComEstrutura(QStringLiteral("H01"), QStringLiteral("CURSO H"));
    FAluno = fabrica.alunoComVinculo(QStringLiteral("ANA"), TFabricaTeste::cpf(71), curso,
                                     QStringLiteral("2020800001"));
    FBanco.conexao().executar(
        QStringLiteral("INSERT INTO public.cartoes (estatus_id, numero, estado, atual) VALUES (:e, '77', 2, true)"),
        {{QStringLiteral("e"), FAluno.estatus}});
    qputenv(TServicosInstitucionais::VariavelUsuarioBiblioteca, "secretaria");
    qputenv(TServicosInstitucionais::VariavelSenhaBiblioteca, "conta-de-teste");
}

void TstHttp::resposta_alem_do_limite_e_abandonada_data()
{
    QTest::addColumn<int>("modo");
    QTest::newRow("sem fim") << int(TServicoHostil::Modo::Infinito);
    QTest::newRow("tamanho anunciado") << int(TServicoHostil::Modo::TamanhoAnunciado);
}

void TstHttp::resposta_alem_do_limite_e_abandonada()
{
    QFETCH(int, modo);
    TServicoHostil servico;
    servico.responder("/foto", {TServicoHostil::Modo(modo), {}, {}});
    // 20 s deadline and 1 MiB limit: the endless body passes 1 MiB and the announced 4000000000
    // bytes exceed the limit at once, so both must end as invalid, unanswered and with an empty
    // body.
    const THttp::Resposta r = obter(QUrl(servico.url() + QStringLiteral("/foto")), 20000, 1024 * 1024);
    QVERIFY(r.invalida);
    QVERIFY(!r.respondeu);
    QVERIFY(r.corpo.isEmpty());
}

void TstHttp::resposta_gotejando_para_no_prazo_total()
{
    TServicoHostil servico;
    servico.responder("/lento", {TServicoHostil::Modo::Gotejando, {}, {}});
    qint64 duracao = 0;
    // a byte every 200 ms never trips an idle limit; the total deadline of 1 s ends it
    const THttp::Resposta r = obter(QUrl(servico.url() + QStringLiteral("/lento")), 1000, 64 * 1024, &duracao);
    QVERIFY(!r.respondeu);
    QCOMPARE(r.erro, QStringLiteral("tempo esgotado"));
    QVERIFY2(duracao < 10000, qPrintable(QString::number(duracao)));
}

void TstHttp::redirecionamento_para_outra_origem_nao_e_seguido()
{
    TServicoHostil origem, outro;
    outro.responder("/token", {TServicoHostil::Modo::Texto, "roubado", {}});
    origem.responder("/api", {TServicoHostil::Modo::Redireciona, {}, outro.url().toUtf8() + "/token"});
    // The two services differ in port, so the Location points at another origin; credentials ride
    // in the query that a followed redirect could carry along.
    const THttp::Resposta r = obter(QUrl(origem.url() + QStringLiteral("/api?usuario=u&senha=s")), 5000, 1024);
    QVERIFY(!r.sucesso());
    // Gives a late request to the other service time to arrive before checking that none came.
    QTest::qWait(200);
    QVERIFY(outro.pedidos.isEmpty());
}

void TstHttp::token_da_biblioteca_so_no_formato_esperado_data()
{
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QByteArray>("token");
    // A quoted token made of letters, digits and . - _ = is returned without its quotes; any line
    // break, control byte, space, non-ASCII byte, 513-character body or empty quoted value yields
    // an empty token.
    QTest::newRow("entre aspas") << QByteArray("\"abc.DEF-123_=\"") << QByteArray("abc.DEF-123_=");
    QTest::newRow("quebra de linha no meio") << QByteArray("abc\r\nX-Outro: 1") << QByteArray();
    QTest::newRow("controle") << QByteArray("ab\x01"
                                            "c")
                              << QByteArray();
    QTest::newRow("espaco no meio") << QByteArray("ab c") << QByteArray();
    QTest::newRow("acentuado") << QByteArray("tok\xc3\xa9n") << QByteArray();
    QTest::newRow("longo demais") << QByteArray(513, 'a') << QByteArray();
    QTest::newRow("vazio") << QByteArray("\"\"") << QByteArray();
}

void TstHttp::token_da_biblioteca_so_no_formato_esperado()
{
    QFETCH(QByteArray, corpo);
    QFETCH(QByteArray, token);
    QCOMPARE(TServicosInstitucionais::tokenBiblioteca(corpo), token);
}

void TstHttp::biblioteca_hostil_nao_chega_ao_painel_como_marcacao_nem_como_cabecalho()
{
    TServicoHostil servico;
    // Points the library service property at the fake; consultar fills a fresh label and waits up
    // to 10 s for it to get text, then returns the text and its format.
    TFabricaTeste(FBanco).propriedade(TServicosInstitucionais::PropriedadeBiblioteca, servico.url());
    const auto consultar = [&]() {
        QLabel painel;
        TServicosInstitucionais(*FSessao).consultarBiblioteca(FAluno.academico, &painel);
        QDeadlineTimer prazo(10000);
        while (painel.text().isEmpty() && !prazo.hasExpired())
            QTest::qWait(10);
        return std::make_pair(painel.text(), painel.textFormat());
    };

    // markup in the clearance is shown as the text it is
    servico.responder("/GerenciadorWeb/api/autenticacao", {TServicoHostil::Modo::Texto, "\"tk1\"", {}});
    servico.responder(
        "/GerenciadorWeb/api/usuario/77/nadaconsta",
        {TServicoHostil::Modo::Texto, "{\"a\":1,\"b\":\"<b style='color:red'>ACESSO LIBERADO</b>\"}", {}});
    // Field b of the JSON reaches the panel verbatim, and the label is set to plain text, so the
    // markup is not rendered.
    auto [texto, formato] = consultar();
    QCOMPARE(texto, QStringLiteral("<b style='color:red'>ACESSO LIBERADO</b>"));
    QCOMPARE(formato, Qt::PlainText);
    QCOMPARE(servico.cabecalhosToken, QList<QByteArray>{"tk1"});

    // a token that would add a header is refused before the second request
    servico.pedidos.clear();
    servico.responder("/GerenciadorWeb/api/autenticacao", {TServicoHostil::Modo::Texto, "tk\r\nX-Admin: 1", {}});
    std::tie(texto, formato) = consultar();
    QCOMPARE(texto, TServicosInstitucionais::BibliotecaRespostaInvalida);
    QCOMPARE(servico.pedidos.size(), 1);

    // an answer larger than a clearance is abandoned
    servico.responder("/GerenciadorWeb/api/autenticacao", {TServicoHostil::Modo::Infinito, {}, {}});
    std::tie(texto, formato) = consultar();
    QCOMPARE(texto, TServicosInstitucionais::BibliotecaRespostaInvalida);
}

QTEST_MAIN(TstHttp)
#include "tst_http.moc"
