/*
 * Tests the login path. TfrmLogin checks the typed user against an LDAP directory through
 * TDiretorio and then against the staff and group tables, and TInicio::iniciar records who logged
 * in. The directory, its CA files and its log come from variables set by the test script.
 * bindsDesde reads that log from a saved offset to list the bind names that reached the directory
 * and whether each came over TLS, so each case checks both what the user saw and what was sent.
 * TAmbiente changes the directory variables for one case and puts them back afterwards. The
 * directory answers asynchronously, so entrarEAguardar waits for respostaDiretorio before anything
 * is checked.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "app/UnConfiguracao.h"
#include "app/UnInicio.h"
#include "app/UnLogin.h"
#include "app/UnPrincipal.h"
#include "core/UnDiretorio.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThreadPool>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Appended to 'uid=<login>' to form the bind name that appears in the directory log.
const QString Base = QStringLiteral(",ou=people,dc=torvelo,dc=test");
// Expected messages in the 'title / text' form that msgs.textos() returns.
const QString AcessoNegado = QStringLiteral("ERRO DE ACESSO / Você não tem acesso ao sistema TORVELO - Secretaria!");
const QString Invalida = QStringLiteral("ERRO DE ACESSO / Nome de usúario ou senha inválida");
const QString Indisponivel = QStringLiteral(
    "ERRO DE ACESSO / Não foi possivel realizar conexão com o servidor de login no momento, tente novamente mais "
    "tarde ou entre em contato com o suporte");
const QString SemSenha = QStringLiteral("TORVELO-Secretaria / Senha não informada");

// Sets environment variables for one test and puts the previous values back.
class TAmbiente
{
public:
    ~TAmbiente()
    {
        // Puts back the value each name had before its first definir. Names are kept in a map, so
        // the restore order is by name, not by definition order.
        for (auto it = FAntes.cbegin(); it != FAntes.cend(); ++it)
            qputenv(it.key(), it.value());
    }
    void definir(const char *nome, const QString &valor)
    {
        // Only the first value seen for a name is saved. Defining the same name twice still
        // restores what existed before this object.
        if (!FAntes.contains(nome))
            FAntes.insert(nome, qgetenv(nome));
        qputenv(nome, valor.toUtf8());
    }

private:
    QMap<QByteArray, QByteArray> FAntes;
};

// Counts the paint events a widget receives.
class TContadorPintura : public QObject
{
public:
    // Not parented to the widget: the caller's stack object owns the filter, and it has to outlive
    // its use.
    explicit TContadorPintura(QWidget *widget) { widget->installEventFilter(this); }
    int pinturas = 0;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++pinturas;
        // Returns false, so each counted paint event still reaches the widget.
        return false;
    }
};

// Shows the dialog with a user name and password typed in.
bool mostrarComCredenciais(TfrmLogin &dlg, const char *usuario, const char *senha)
{
    dlg.show();
    if (!QTest::qWaitForWindowExposed(&dlg))
        return false;
    // keyClicks handles ASCII only, so callers pass plain credentials. The function returns false
    // when the window is never exposed.
    QTest::keyClicks(dlg.edtUsuario, usuario);
    QTest::keyClicks(dlg.edtSenha, senha);
    return true;
}

// Presses "Entrar" and, when the directory was asked, waits for the dialog to act on its answer.
bool entrarEAguardar(TfrmLogin &dlg)
{
    // The spy is created before the click, so an answer that arrives during the click is not
    // missed.
    QSignalSpy resposta(&dlg, &TfrmLogin::respostaDiretorio);
    QTest::mouseClick(dlg.btEntrar, Qt::LeftButton);
    // If the dialog is not waiting after the click, for example because it refused an empty
    // password itself, there is nothing to wait for. Otherwise it waits up to 30 s for the answer.
    return !dlg.aguardandoDiretorio() || resposta.wait(30000);
}

// Types text key by key, accents included (QTest::keyClicks takes ASCII only).
void digitar(QWidget *campo, const QString &texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
} // namespace

class TstLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void entrar_data();
    void entrar();
    void diretorio_data();
    void diretorio();
    void enter_avanca_ou_entra_e_escape_cancela_nos_dois_campos();
    void exibir_mostra_a_senha_so_enquanto_o_botao_esquerdo_esta_pressionado();
    void banco_inacessivel_pergunta_e_entrar_pode_ser_pressionado_de_novo();
    void diretorio_silencioso_nao_congela_a_janela();
    void cancelar_com_o_diretorio_calado_fecha_e_a_resposta_tardia_e_ignorada();
    void inicio_guarda_o_usuario_como_digitado_com_siape_e_vinculo();
    void inicio_propoe_o_ultimo_usuario_desta_estacao_e_nunca_a_senha();
    void login_cancelado_encerra_sem_janela_e_sem_aviso();

private:
    // Binds the directory received since the log had this size: the bind name, plus " tls" when
    // the connection was inside StartTLS.
    QStringList bindsDesde(qint64 inicio) const;
    // Taken before each case, so bindsDesde sees only the log lines that case produced.
    qint64 tamanhoLog() const { return QFileInfo(FLog).size(); }

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    QString FLog;
};

void TstLogin::initTestCase()
{
    for (const char *v : {"TORVELO_LDAP_URI", "TORVELO_LDAP_BIND", "TORVELO_LDAP_CACERT",
                          "TORVELO_TESTE_LDAP_CA_ALHEIA", "TORVELO_TESTE_SLAPD_LOG"})
        if (qEnvironmentVariableIsEmpty(v))
            QFAIL(qPrintable(QStringLiteral("%1 is not set: run the tests through scripts/test").arg(v)));
    FLog = qEnvironmentVariable("TORVELO_TESTE_SLAPD_LOG");
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // Directory users (scripts/services/test-slapd.sh): tecnico, docente, estagiario, desconhecido,
    // semgrupo, espacos. "tecnico" also has an intern row, stored first.
    FBanco.executar(R"SQL(
        INSERT INTO public.sistema (id, nome) VALUES (10, 'OUTRO SISTEMA');
        INSERT INTO public.grupo (id, nome, sistema, nivel) VALUES (101, 'Secretaria', 9, 1), (102, 'Outro', 10, 1);
        INSERT INTO cogep.funcionarios (siape, login, ativo, tecnico_docente_estagiario) VALUES
            ('1000002', 'tecnico', true, 'E'),
            ('1000001', 'Tecnico', true, 'T'),
            ('2000001', 'docente', true, 'D'),
            ('3000001', 'estagiario', true, 'E'),
            ('4000001', 'semgrupo', true, 'T'),
            ('5000001', 'espacos', true, 'T');
        INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES
            (101, '1000001'), (101, '1000002'), (101, '2000001'), (101, '3000001'), (102, '4000001'),
            (101, '5000001');
    )SQL");
    FSessao = FBanco.novaSessao();
}

QStringList TstLogin::bindsDesde(qint64 inicio) const
{
    QFile f(FLog);
    // A failure gives a one-item list that never equals an expected list, empty or not, so the
    // comparison fails and shows a readable reason.
    if (!f.open(QIODevice::ReadOnly) || !f.seek(inicio))
        return {QStringLiteral("log not readable")};
    static const QRegularExpression tls(QStringLiteral("conn=(\\d+) fd=\\d+ TLS established"));
    static const QRegularExpression bind(QStringLiteral("conn=(\\d+) op=\\d+ BIND dn=\"(.*)\" method=128"));
    QSet<QString> comTls;
    QStringList r;
    // Only lines after inicio are scanned, so a connection whose TLS line came earlier is not
    // marked. Each bind on a marked connection gets the ' tls' suffix.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString &linha : linhas) {
        if (const auto m = tls.match(linha); m.hasMatch())
            comTls.insert(m.captured(1));
        else if (const auto b = bind.match(linha); b.hasMatch())
            r << b.captured(2) + (comTls.contains(b.captured(1)) ? QStringLiteral(" tls") : QString());
    }
    return r;
}

void TstLogin::entrar_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QStringList>("textos");
    // A non-empty siape means the login is accepted; tipo then holds the expected type of link.
    QTest::addColumn<QString>("siape"); // empty: the dialog stays open
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("binds");

    // Every user that reaches the directory is bound by uid under Base, inside StartTLS.
    const auto bindDe = [](const QString &uid) { return QStringList{"uid=" + uid + Base + " tls"}; };
    // 'tecnico' has an intern row, siape 1000002, inserted before the 'Tecnico' technician row,
    // siape 1000001. The expected 1000001 and TECNICO show which row the login picks.
    QTest::newRow("tecnico com linha de estagiario") << "tecnico"
                                                     << "tecnico123" << QStringList() << "1000001"
                                                     << "TECNICO" << bindDe("tecnico");
    // Typed as 'TecNICO' but bound as 'uid=tecnico': the name reaches the directory in lower case,
    // and the database row is still found.
    QTest::newRow("maiusculas chegam ao diretorio em minusculas") << "TecNICO"
                                                                  << "tecnico123" << QStringList() << "1000001"
                                                                  << "TECNICO" << bindDe("tecnico");
    QTest::newRow("docente") << "docente"
                             << "docente123" << QStringList() << "2000001"
                             << "DOCENTE" << bindDe("docente");
    QTest::newRow("estagiario") << "estagiario"
                                << "estagiario123" << QStringList() << "3000001"
                                << "ESTAGIARIO" << bindDe("estagiario");
    // Leading and trailing blanks and the accent reach the directory unchanged and are accepted.
    QTest::newRow("senha com brancos e acentos vai como digitada")
        << "espacos"
        << "  senha com espaço  " << QStringList() << "5000001"
        << "TECNICO" << bindDe("espacos");
    // The same password without its outer blanks is refused, which shows the password is never
    // trimmed.
    QTest::newRow("senha sem os brancos nao serve") << "espacos"
                                                    << "senha com espaço" << QStringList{Invalida} << ""
                                                    << "" << bindDe("espacos");
    QTest::newRow("senha errada") << "tecnico"
                                  << "tecnico12" << QStringList{Invalida} << ""
                                  << "" << bindDe("tecnico");
    QTest::newRow("usuario que o diretorio nao conhece") << "ninguem"
                                                         << "tecnico123" << QStringList{Invalida} << ""
                                                         << "" << bindDe("ninguem");
    // The directory accepts this bind, but no staff row exists for the user, so the database
    // refuses access.
    QTest::newRow("usuario que o banco nao conhece") << "desconhecido"
                                                     << "desconhecido123" << QStringList{AcessoNegado} << ""
                                                     << "" << bindDe("desconhecido");
    // semgrupo belongs only to group 102, whose system is 10. Access needs a group of system 9,
    // such as group 101.
    QTest::newRow("sem grupo do sistema 9") << "semgrupo"
                                            << "semgrupo123" << QStringList{AcessoNegado} << ""
                                            << "" << bindDe("semgrupo");
    // An empty password, or one made only of blanks, is refused by the dialog itself. The empty
    // binds list shows nothing reached the directory.
    QTest::newRow("senha vazia nao chega ao diretorio") << "tecnico"
                                                        << "" << QStringList{SemSenha} << ""
                                                        << "" << QStringList();
    QTest::newRow("senha so de brancos nao chega ao diretorio") << "tecnico"
                                                                << "   " << QStringList{SemSenha} << ""
                                                                << "" << QStringList();
}

void TstLogin::entrar()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QStringList, textos);
    QFETCH(QString, siape);
    QFETCH(QString, tipo);
    QFETCH(QStringList, binds);
    TMensagensTeste msgs;
    TfrmLogin dlg(*FSessao);
    // A leftover password must be gone by the time the dialog shows.
    dlg.edtSenha->setText(QStringLiteral("antiga"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.edtUsuario);
    QCOMPARE(dlg.edtSenha->text(), QString());
    // The offset is read after the dialog opens, so only this case's binds are counted.
    const qint64 inicio = tamanhoLog();
    digitar(dlg.edtUsuario, usuario);
    dlg.edtSenha->setFocus();
    digitar(dlg.edtSenha, senha);
    QVERIFY(entrarEAguardar(dlg));

    QCOMPARE(msgs.textos(), textos);
    QCOMPARE(bindsDesde(inicio), binds);
    const bool aceito = !siape.isEmpty();
    // An accepted dialog closes. A refused one stays open, with the Rejected result.
    QCOMPARE(dlg.isVisible(), !aceito);
    QCOMPARE(dlg.result(), aceito ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(dlg.siape, siape);
    QCOMPARE(dlg.tipoVinculo, tipo);
    QCOMPARE(dlg.edtUsuario->text(), usuario);
    // the password is gone once the dialog closes; after a refusal it is selected for the next try
    if (aceito) {
        QCOMPARE(dlg.edtSenha->text(), QString());
    } else {
        QCOMPARE(QApplication::focusWidget(), dlg.edtSenha);
        QCOMPARE(dlg.edtSenha->text(), senha);
        QCOMPARE(dlg.edtSenha->selectedText(), senha);
    }
}

void TstLogin::diretorio_data()
{
    QTest::addColumn<QString>("uri");   // local, outro (127.0.0.2), fechada (nothing listens)
    QTest::addColumn<QString>("ca");    // certa, alheia, nenhuma
    QTest::addColumn<QString>("forma"); // empty: the one scripts/test set
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    // The return value of verificarUsuario in these cases: 1 when accepted, 0 for a refused or
    // unusable user or password, and -1 when no acceptable connection was made.
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QStringList>("binds");

    const QString tecnico = "uid=tecnico" + Base;
    // With the right CA on the local URI, the bind happens inside StartTLS and is accepted.
    QTest::newRow("aceito dentro do StartTLS") << "local"
                                               << "certa"
                                               << ""
                                               << "tecnico"
                                               << "tecnico123" << 1 << QStringList{tecnico + " tls"};
    QTest::newRow("credencial recusada") << "local"
                                         << "certa"
                                         << ""
                                         << "tecnico"
                                         << "outra" << 0 << QStringList{tecnico + " tls"};
    // The server's certificate does not match the configured CA, so the result is -1 and no bind
    // is logged: the password never left.
    QTest::newRow("certificado de outra CA") << "local"
                                             << "alheia"
                                             << ""
                                             << "tecnico"
                                             << "tecnico123" << -1 << QStringList();
    QTest::newRow("nome que o certificado nao traz") << "outro"
                                                     << "certa"
                                                     << ""
                                                     << "tecnico"
                                                     << "tecnico123" << -1 << QStringList();
    // Without a CA, the remote-looking address gets no bind at all.
    QTest::newRow("maquina remota sem CA nunca recebe a senha em claro") << "outro"
                                                                         << "nenhuma"
                                                                         << ""
                                                                         << "tecnico"
                                                                         << "tecnico123" << -1 << QStringList();
    // Without a CA, the local address gets a simple bind, and the log shows it without ' tls'.
    QTest::newRow("esta maquina sem CA aceita bind simples") << "local"
                                                             << "nenhuma"
                                                             << ""
                                                             << "tecnico"
                                                             << "tecnico123" << 1 << QStringList{tecnico};
    // The port comes from the listener that diretorio opens and closes, so nothing answers there
    // and the result is -1.
    QTest::newRow("ninguem escutando") << "fechada"
                                       << "certa"
                                       << ""
                                       << "tecnico"
                                       << "tecnico123" << -1 << QStringList();
    // An empty password gives 0 without any bind, even when no CA is configured.
    QTest::newRow("senha vazia nunca sai") << "local"
                                           << "nenhuma"
                                           << ""
                                           << "tecnico"
                                           << "" << 0 << QStringList();
    // names no directory holds are a wrong user, refused before any bind
    QTest::newRow("nome vazio") << "local"
                                << "certa"
                                << ""
                                << ""
                                << "tecnico123" << 0 << QStringList();
    QTest::newRow("nome de 10.000 letras") << "local"
                                           << "certa"
                                           << "" << QString(10000, u'a') << "tecnico123" << 0 << QStringList();
    QTest::newRow("nome com controle") << "local"
                                       << "certa"
                                       << ""
                                       << "tec\nnico"
                                       << "tecnico123" << 0 << QStringList();
    // "uid=servico,uid=x" + Base is a real entry with this password: an unescaped login reaches it
    QTest::newRow("a entrada abaixo de x existe")
        << "local"
        << "certa"
        << "uid=servico,uid=%1" + Base << "x"
        << "servico123" << 1 << QStringList{"uid=servico,uid=x" + Base + " tls"};
    // The comma and the equals sign in the login are sent as \2C and \3D. The bind name stays a
    // single uid value under Base, and the directory refuses it.
    QTest::newRow("injecao no nome nao muda a estrutura")
        << "local"
        << "certa"
        << ""
        << "servico,uid=x"
        << "servico123" << 0 << QStringList{"uid=servico\\2Cuid\\3Dx" + Base + " tls"};
    QTest::newRow("sufixo injetado") << "local"
                                     << "certa"
                                     << ""
                                     << "x,dc=evil"
                                     << "x123" << 0 << QStringList{"uid=x\\2Cdc\\3Devil" + Base + " tls"};
    // The name is lower-cased ('UID' becomes 'uid') and only '=' is escaped. '*' and the
    // parentheses pass unchanged into the bind name, which is refused.
    QTest::newRow("filtro injetado") << "local"
                                     << "certa"
                                     << ""
                                     << "*)(UID=*"
                                     << "tecnico123" << 0 << QStringList{"uid=*)(uid\\3D*" + Base + " tls"};
}

void TstLogin::diretorio()
{
    QFETCH(QString, uri);
    QFETCH(QString, ca);
    QFETCH(QString, forma);
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(int, resultado);
    QFETCH(QStringList, binds);
    TAmbiente ambiente;
    const QString local = qEnvironmentVariable("TORVELO_LDAP_URI");
    if (uri == "outro") {
        ambiente.definir("TORVELO_LDAP_URI", QString(local).replace("127.0.0.1", "127.0.0.2"));
    } else if (uri == "fechada") {
        // Listening on an OS-chosen port and closing it right away gives a port that nothing
        // listens on during the case.
        QTcpServer livre;
        QVERIFY(livre.listen(QHostAddress::LocalHost));
        const quint16 porta = livre.serverPort();
        livre.close();
        ambiente.definir("TORVELO_LDAP_URI", QStringLiteral("ldap://127.0.0.1:%1").arg(porta));
    }
    if (ca == "alheia")
        ambiente.definir("TORVELO_LDAP_CACERT", qEnvironmentVariable("TORVELO_TESTE_LDAP_CA_ALHEIA"));
    else if (ca == "nenhuma")
        ambiente.definir("TORVELO_LDAP_CACERT", QString());
    if (!forma.isEmpty())
        ambiente.definir("TORVELO_LDAP_BIND", forma);

    const qint64 inicio = tamanhoLog();
    // verificarUsuario is called directly, with no dialog, so only its return value and the logged
    // binds are compared.
    QCOMPARE(TDiretorio::verificarUsuario(usuario, senha), resultado);
    QCOMPARE(bindsDesde(inicio), binds);
}

void TstLogin::enter_avanca_ou_entra_e_escape_cancela_nos_dois_campos()
{
    TMensagensTeste msgs;
    {
        TfrmLogin dlg(*FSessao);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClicks(dlg.edtUsuario, "tecnico");
        // Return in the user box moves focus to the password and shows no message.
        QTest::keyClick(dlg.edtUsuario, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dlg.edtSenha);
        QVERIFY(msgs.textos().isEmpty());
        // Enter in the password presses "Entrar": without a password that is its message
        QTest::keyClick(dlg.edtSenha, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(msgs.textos(), QStringList{SemSenha});
        QVERIFY(dlg.isVisible());
    }
    msgs.limpar();
    for (const char *campo : {"edtUsuario", "edtSenha"}) {
        TfrmLogin dlg(*FSessao);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto *edit = dlg.findChild<QLineEdit *>(campo);
        edit->setFocus();
        QTest::keyClicks(edit, "tecnico");
        // In either box, Escape closes the dialog with Rejected and shows no message, whatever was
        // typed.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY2(!dlg.isVisible(), campo);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
    QVERIFY(msgs.textos().isEmpty());
}

void TstLogin::exibir_mostra_a_senha_so_enquanto_o_botao_esquerdo_esta_pressionado()
{
    TfrmLogin dlg(*FSessao);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.btExibir->toolTip(),
             QStringLiteral("Pressione e segure o botão esquerdo do mouse para exibir a senha digitada"));
    QCOMPARE(dlg.edtSenha->echoMode(), QLineEdit::Password);
    // Only the left button reveals the password. A right press changes nothing, and releasing the
    // left button masks it again.
    QTest::mousePress(dlg.btExibir, Qt::RightButton);
    QCOMPARE(dlg.edtSenha->echoMode(), QLineEdit::Password);
    QTest::mouseRelease(dlg.btExibir, Qt::RightButton);
    QTest::mousePress(dlg.btExibir, Qt::LeftButton);
    QCOMPARE(dlg.edtSenha->echoMode(), QLineEdit::Normal);
    QTest::mouseRelease(dlg.btExibir, Qt::LeftButton);
    QCOMPARE(dlg.edtSenha->echoMode(), QLineEdit::Password);
}

void TstLogin::banco_inacessivel_pergunta_e_entrar_pode_ser_pressionado_de_novo()
{
    QTemporaryDir dir;
    TConfiguracao conf(dir.path());
    // The database name is unknown, so after Entrar the login cannot reach the database. Answering
    // No keeps the dialog open for another try.
    conf.gravar({FBanco.servidor(), "banco_que_nao_existe", "postgres", ""});
    TfrmPrincipal principal(dir.path());
    QVERIFY(principal.lerConfiguracao());
    TMensagensTeste msgs;
    msgs.responder(QMessageBox::No);
    TfrmLogin dlg(principal.sessao());
    QVERIFY(mostrarComCredenciais(dlg, "docente", "docente123"));
    QVERIFY(entrarEAguardar(dlg));
    QCOMPARE(msgs.textos(),
             QStringList{"Erro / Impossivel realizar conexão com o banco de dados. Deseja verificar "
                         "as configurações?"});
    QVERIFY(dlg.isVisible());

    // the settings were read again after the question: fixed in the file, the next press works
    conf.gravar({FBanco.servidor(), FBanco.nome(), "postgres", ""});
    // The file is fixed and re-read. The same dialog, with the credentials already typed, logs in
    // on the next press, and no second message appears.
    QVERIFY(principal.lerConfiguracao());
    QVERIFY(entrarEAguardar(dlg));
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.siape, QStringLiteral("2000001"));
    QCOMPARE(msgs.textos().size(), 1);
}

void TstLogin::diretorio_silencioso_nao_congela_a_janela()
{
    // a directory that takes the connection and never answers
    QTcpServer calado;
    // The listener accepts the connection but never answers, so the dialog's wait can be watched.
    QVERIFY(calado.listen(QHostAddress::LocalHost));
    QSignalSpy conexoes(&calado, &QTcpServer::newConnection);
    TMensagensTeste msgs;
    TfrmLogin dlg(*FSessao);
    QVERIFY(mostrarComCredenciais(dlg, "tecnico", "tecnico123"));
    {
        TAmbiente ambiente;
        ambiente.definir("TORVELO_LDAP_URI", QStringLiteral("ldap://127.0.0.1:%1").arg(calado.serverPort()));
        QSignalSpy resposta(&dlg, &TfrmLogin::respostaDiretorio);
        QTest::mouseClick(dlg.btEntrar, Qt::LeftButton);
        // While waiting, Entrar is disabled, both boxes are read-only and the cursor is busy.
        QVERIFY(dlg.aguardandoDiretorio());
        QVERIFY(!dlg.btEntrar->isEnabled());
        QVERIFY(dlg.edtUsuario->isReadOnly() && dlg.edtSenha->isReadOnly());
        QCOMPARE(dlg.cursor().shape(), Qt::BusyCursor);
        // Exactly one connection reached the listener.
        QTRY_COMPARE(conexoes.size(), 1);
        capturarTela(&dlg, QStringLiteral("login-aguardando-diretorio"));

        // the event loop runs on: a timer ticks and the dialog paints while the directory is silent
        int tiques = 0;
        QTimer relogio;
        connect(&relogio, &QTimer::timeout, [&] { ++tiques; });
        relogio.start(20);
        QTRY_VERIFY(tiques >= 5);
        QVERIFY(dlg.aguardandoDiretorio());
        TContadorPintura pintura(&dlg);
        dlg.update();
        QTRY_VERIFY(pintura.pinturas > 0);
        QVERIFY(dlg.aguardandoDiretorio());
        // Enter in the password while the directory is asked starts no second login
        QTest::keyClick(dlg.edtSenha, Qt::Key_Return);
        QVERIFY(msgs.textos().isEmpty());

        QVERIFY(resposta.wait(30000));
        // 100 ticks of a 20 ms timer means at least 2 s of running event loop during the wait.
        QVERIFY(tiques > 100); // ten seconds of a 20 ms timer, give or take a busy machine
        QCOMPARE(conexoes.size(), 1);
        // Once the wait ends, the unavailable-server message appears and every waiting state is
        // undone: Entrar is enabled, the boxes are editable and the cursor is an arrow again.
        QCOMPARE(msgs.textos(), QStringList{Indisponivel});
        QVERIFY(dlg.isVisible());
        QVERIFY(!dlg.aguardandoDiretorio());
        QVERIFY(dlg.btEntrar->isEnabled());
        QVERIFY(!dlg.edtUsuario->isReadOnly() && !dlg.edtSenha->isReadOnly());
        QCOMPARE(dlg.cursor().shape(), Qt::ArrowCursor);
    }
    // the directory is back: the same dialog logs in
    msgs.limpar();
    // TAmbiente went out of scope and restored the URI, so the same dialog now reaches the real
    // directory.
    QVERIFY(entrarEAguardar(dlg));
    QVERIFY(msgs.textos().isEmpty());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.siape, QStringLiteral("1000001"));
}

void TstLogin::cancelar_com_o_diretorio_calado_fecha_e_a_resposta_tardia_e_ignorada()
{
    QTcpServer calado;
    QVERIFY(calado.listen(QHostAddress::LocalHost));
    TAmbiente ambiente;
    ambiente.definir("TORVELO_LDAP_URI", QStringLiteral("ldap://127.0.0.1:%1").arg(calado.serverPort()));
    TMensagensTeste msgs;
    TfrmLogin dlg(*FSessao);
    QVERIFY(mostrarComCredenciais(dlg, "tecnico", "tecnico123"));
    QSignalSpy resposta(&dlg, &TfrmLogin::respostaDiretorio);
    QTest::mouseClick(dlg.btEntrar, Qt::LeftButton);
    QVERIFY(dlg.aguardandoDiretorio());
    QVERIFY(dlg.btCancelar->isEnabled());
    // Escape while waiting must close the dialog at once with Rejected, clear the waiting state
    // and restore the arrow cursor.
    QTest::keyClick(dlg.edtSenha, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.aguardandoDiretorio());
    QCOMPARE(dlg.cursor().shape(), Qt::ArrowCursor);
    // the directory's late answer (after its time limit) neither shows a message nor accepts
    QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
    QCoreApplication::processEvents();
    QCOMPARE(resposta.size(), 0);
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

void TstLogin::inicio_guarda_o_usuario_como_digitado_com_siape_e_vinculo()
{
    QTemporaryDir dir;
    TConfiguracao(dir.path()).gravar({FBanco.servidor(), FBanco.nome(), "postgres", ""});
    TMensagensTeste msgs;
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto &login = static_cast<TfrmLogin &>(d);
        QCOMPARE(login.windowTitle(), QStringLiteral("Entrar no TORVELO"));
        // 'TecNico' is typed with mixed case to check below that it is stored as typed.
        QTest::keyClicks(login.edtUsuario, "TecNico");
        QTest::keyClicks(login.edtSenha, "tecnico123");
        QVERIFY(entrarEAguardar(login));
    });
    auto principal = TInicio::iniciar(dir.path());
    QVERIFY(msgs.roteiroCumprido());
    QVERIFY2(principal, qPrintable(msgs.textos().join('\n')));
    // The session keeps the name as typed, with the siape and type found in the database. The
    // single 'Alerta' is the only message allowed.
    QCOMPARE(principal->sessao().Fusuario, QStringLiteral("TecNico"));
    QCOMPARE(principal->sessao().Fsiape, QStringLiteral("1000001"));
    QCOMPARE(principal->sessao().FTipoVinculo, QStringLiteral("TECNICO"));
    QCOMPARE(msgs.titulos(), QStringList{"Alerta"});
}

void TstLogin::inicio_propoe_o_ultimo_usuario_desta_estacao_e_nunca_a_senha()
{
    QTemporaryDir dir;
    TConfiguracao conf(dir.path());
    const TDadosConexao dados{FBanco.servidor(), FBanco.nome(), "postgres", "senha-do-banco"};
    conf.gravar(dados);
    // One start-up: checks what the login proposes, types a user and password, tells whether it went in.
    const auto iniciar = [&](const QString &proposto, const char *usuario, const char *senha) {
        TMensagensTeste msgs;
        msgs.aoAbrirDialogo([&](QDialog &d) {
            auto &login = static_cast<TfrmLogin &>(d);
            QCOMPARE(login.edtUsuario->text(), proposto);
            QCOMPARE(QApplication::focusWidget(), proposto.isEmpty() ? login.edtUsuario : login.edtSenha);
            QCOMPARE(login.edtSenha->text(), QString());
            login.edtUsuario->setText(QString::fromLatin1(usuario));
            QTest::keyClicks(login.edtSenha, senha);
            QVERIFY(entrarEAguardar(login));
        });
        // True only when iniciar built a main window, which is what a refused login must not do.
        return TInicio::iniciar(dir.path()) != nullptr;
    };
    // a file written by another installation (the four settings alone) proposes nobody
    QVERIFY(iniciar(QString(), "TecNico", "tecnico123"));
    // After the first successful start, the file remembers 'TecNico', and the next start proposes
    // it.
    QCOMPARE(conf.ultimoUsuario(), QStringLiteral("TecNico"));
    QVERIFY(iniciar("TecNico", "TecNico", "tecnico123"));
    // a refused login changes nothing
    QVERIFY(!iniciar("TecNico", "docente", "errada"));
    QCOMPARE(conf.ultimoUsuario(), QStringLiteral("TecNico"));
    QVERIFY(iniciar("TecNico", "docente", "docente123"));
    QCOMPARE(conf.ultimoUsuario(), QStringLiteral("docente"));

    // the settings are as written, their readers still find the password as the fourth field, and the
    // file holds the last name and nothing else of the logins
    const auto lido = conf.ler();
    QVERIFY(lido);
    QCOMPARE(QStringList({lido->servidor, lido->banco, lido->usuario, lido->senha}),
             QStringList({dados.servidor, dados.banco, dados.usuario, dados.senha}));
    QFile arquivo(conf.caminho());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    // The raw bytes are read as UTF-16 (half as many code units as bytes) and then descrambled.
    const QString plano = TConfiguracao::Crypt("DECRYPT", QString::fromUtf16(
                                                              reinterpret_cast<const char16_t *>(bytes.constData()),
                                                              bytes.size() / 2));
    // Expected content: the four settings joined by Separador, then Terminador, Separador and the
    // last user. Readers that take only four fields still find the password fourth.
    QCOMPARE(plano, QStringList({dados.servidor, dados.banco, dados.usuario, dados.senha}).join(
                        TConfiguracao::Separador) + TConfiguracao::Terminador + TConfiguracao::Separador + "docente");
    // new settings keep the name
    conf.gravar({FBanco.servidor(), FBanco.nome(), "outro", "outra"});
    // Writing new settings keeps 'docente' and replaces the connection user.
    QCOMPARE(conf.ultimoUsuario(), QStringLiteral("docente"));
    QCOMPARE(conf.ler()->usuario, QStringLiteral("outro"));
}

void TstLogin::login_cancelado_encerra_sem_janela_e_sem_aviso()
{
    QTemporaryDir dir;
    TConfiguracao(dir.path()).gravar({FBanco.servidor(), FBanco.nome(), "postgres", ""});
    TMensagensTeste msgs;
    msgs.aoAbrirDialogo([](QDialog &d) { QTest::mouseClick(static_cast<TfrmLogin &>(d).btCancelar, Qt::LeftButton); });
    // Cancelling the login makes iniciar return nothing and show no message.
    QVERIFY(!TInicio::iniciar(dir.path()));
    QVERIFY(msgs.roteiroCumprido());
    QVERIFY(msgs.textos().isEmpty());
    // Either no top-level widgets remain, or none of them is visible. Hidden ones are allowed.
    QVERIFY(QApplication::topLevelWidgets().isEmpty()
            || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                            [](QWidget *w) { return w->isVisible(); }));
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
