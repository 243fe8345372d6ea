/*
 * Tests how the program keeps and uses its connection settings: the Crypt scrambling used to store
 * them, the file TConfiguracao writes and reads, the TfrmConfigurarServidor dialog that edits it,
 * and how TInicio::iniciar and TfrmPrincipal behave when the file is missing, names a test or
 * production server, or the connection fails. Each test writes its own file into a QTemporaryDir,
 * so no two tests share settings. FBanco is started once in initTestCase and supplies the real
 * server and database name for the cases that must connect. TMensagensTeste records the messages
 * shown and runs the callbacks queued with aoAbrirDialogo on the dialogs the code under test
 * opens, and roteiroCumprido is checked once the call returns.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "app/UnConfiguracao.h"
#include "app/UnConfigurarServidor.h"
#include "app/UnInicio.h"
#include "app/UnOpcoesSistema.h"
#include "app/UnPrincipal.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {
// These tests are about the settings: the login (tested in tst_login) is simply accepted.
void aceitarLogin(QDialog &login)
{
    // Queued wherever iniciar reaches the login step. The title check makes the run fail if some
    // other dialog opens in that place in the script.
    QCOMPARE(login.windowTitle(), QStringLiteral("Entrar no TORVELO"));
    login.accept();
}
} // namespace

class TstConfiguracao : public QObject
{
    Q_OBJECT
private slots:
    // Every test below needs the test server running, so a failed start stops the whole case, with
    // the server's error text as the failure message.
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    void crypt_devolve_qualquer_texto_latin1();
    void arquivo_tem_dois_bytes_por_caractere_e_so_o_dono_le();
    void dialogo_mostra_servidor_banco_e_usuario_mas_nunca_a_senha();
    void dialogo_recusa_o_separador_e_caracteres_fora_do_latin1();
    void enter_e_esc_movem_o_foco_sem_fechar();
    void sem_arquivo_e_cancelar_encerra_sem_conectar();
    void sem_arquivo_gravar_cria_o_arquivo_e_avisa_banco_de_teste();
    void servidor_de_producao_nao_avisa_mas_a_caixa_das_letras_conta();
    void erro_com_conexao_aberta_mostra_a_mensagem_do_servidor();
    void falha_ao_conectar_pergunta_e_rele_as_configuracoes();
    void opcoes_do_sistema_gravam_novas_configuracoes();

private:
    TBancoTeste FBanco;
};

// Every Latin-1 code point (0 to 255), 2000 random ones, accented text and the empty string must
// survive CRYPT followed by DECRYPT. Each must keep its length and stay at or below 0xFF, so the
// scrambled text still fits in the file's Latin-1 range.
void TstConfiguracao::crypt_devolve_qualquer_texto_latin1()
{
    QString todos;
    for (int c = 0; c < 256; ++c)
        todos += QChar(c);
    QString aleatorio;
    // The global generator is not seeded here, so this sample changes from run to run and covers
    // different mixes over time.
    for (int i = 0; i < 2000; ++i)
        aleatorio += QChar(QRandomGenerator::global()->bounded(256));
    for (const QString &plano : {todos, aleatorio, QStringLiteral("São Paulo§çÁ-ÿ"), QString()}) {
        const QString cifrado = TConfiguracao::Crypt("CRYPT", plano);
        QCOMPARE(cifrado.size(), plano.size());
        for (QChar c : cifrado)
            QVERIFY(c.unicode() <= 0xFF);
        QCOMPARE(TConfiguracao::Crypt("DECRYPT", cifrado), plano);
    }
    // The full 0 to 255 string must actually change, so a Crypt that returned its input unchanged
    // could not pass the round trips above.
    QVERIFY(TConfiguracao::Crypt("CRYPT", todos) != todos);
}

void TstConfiguracao::arquivo_tem_dois_bytes_por_caractere_e_so_o_dono_le()
{
    QTemporaryDir dir;
    TConfiguracao conf(dir.path());
    QVERIFY(!conf.existe());
    QVERIFY(!conf.ler());
    // Username with an accent and a password with a space, an accent and '@', so both the
    // scrambling and the size check meet characters outside ASCII.
    const TDadosConexao d{"bd.exemplo.br", "secretaria", "usuário", "s3nh@ çé"};
    conf.gravar(d);
    // The four fields joined by '§' and followed by '§-------'. At two bytes per character, the
    // file must be exactly twice this length, so it holds nothing besides this text.
    const QString plano = "bd.exemplo.br§secretaria§usuário§s3nh@ çé§-------";
    QCOMPARE(QFileInfo(conf.caminho()).size(), 2 * plano.size());
    // Masks the group-read, other-read and other-write bits. All three must be clear; the owner's
    // own bits are not checked.
    QCOMPARE(QFile::permissions(conf.caminho()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    const auto lido = conf.ler();
    QVERIFY(lido);
    QCOMPARE(lido->servidor, d.servidor);
    QCOMPARE(lido->banco, d.banco);
    QCOMPARE(lido->usuario, d.usuario);
    QCOMPARE(lido->senha, d.senha);
    // the file holds the scrambled text as UTF-16LE, never the password in clear
    QFile f(conf.caminho());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The password's first four letters in UTF-16LE, each followed by a zero byte, must not appear
    // anywhere, so the stored text is scrambled rather than clear.
    QVERIFY(!bytes.contains("s\0003\000n\000h\000"));
    // Every odd byte must be zero. In UTF-16LE the high byte of each character sits at an odd
    // offset, and it is zero only because Crypt keeps its output at or below 0xFF.
    for (qsizetype i = 1; i < bytes.size(); i += 2)
        QCOMPARE(bytes[i], '\0');
}

void TstConfiguracao::dialogo_mostra_servidor_banco_e_usuario_mas_nunca_a_senha()
{
    QTemporaryDir dir;
    TConfiguracao conf(dir.path());
    // The stored password is 'segredo'. The dialog must show the other three fields but leave the
    // password box empty and masked, with focus on the server box.
    conf.gravar({"srv", "banco1", "joao", "segredo"});
    TfrmConfigurarServidor dlg(conf);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.servidor->text(), QStringLiteral("srv"));
    QCOMPARE(dlg.banco->text(), QStringLiteral("banco1"));
    QCOMPARE(dlg.usuario->text(), QStringLiteral("joao"));
    QCOMPARE(dlg.senha->text(), QString());
    QCOMPARE(dlg.senha->echoMode(), QLineEdit::Password);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Configurar banco de dados"));
    QCOMPARE(QApplication::focusWidget(), dlg.servidor);
}

// '§' is the field separator in the file and '€' lies outside Latin-1, so both must be refused.
// The Gravar click leaves the dialog open and not accepted. It shows one 'Erro' message that names
// the "Senha" field without echoing the password, and no file is written by either try.
void TstConfiguracao::dialogo_recusa_o_separador_e_caracteres_fora_do_latin1()
{
    QTemporaryDir dir;
    TConfiguracao conf(dir.path());
    for (const QString &senha : {QStringLiteral("ab§cd"), QStringLiteral("senha€")}) {
        // A fresh TMensagensTeste and dialog for each password, so the count of one message
        // belongs to that try alone.
        TMensagensTeste msgs;
        TfrmConfigurarServidor dlg(conf);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.servidor->setText("srv");
        dlg.senha->setText(senha);
        QTest::mouseClick(dlg.findChild<QPushButton *>("btGravar"), Qt::LeftButton);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(msgs.mostradas().size(), 1);
        QCOMPARE(msgs.mostradas().first().titulo, QStringLiteral("Erro"));
        QVERIFY(msgs.mostradas().first().texto.contains("\"Senha\""));
        QVERIFY(!msgs.mostradas().first().texto.contains(senha));
    }
    QVERIFY(!conf.existe());
}

// Return and keypad Enter move focus forward, and Escape moves it one field back. None of them
// accepts or rejects the dialog the way a plain QDialog would.
void TstConfiguracao::enter_e_esc_movem_o_foco_sem_fechar()
{
    QTemporaryDir dir;
    TConfiguracao conf(dir.path());
    TfrmConfigurarServidor dlg(conf);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(dlg.servidor, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.banco);
    QTest::keyClick(dlg.banco, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), dlg.usuario);
    QTest::keyClick(dlg.usuario, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), dlg.banco);
    QVERIFY(dlg.isVisible());
}

// With no conf.cfg, iniciar opens the configuration dialog first. Cancelling it must make iniciar
// return nothing and show exactly one 'Erro' whose text contains "encerrado", and no file may be
// created.
void TstConfiguracao::sem_arquivo_e_cancelar_encerra_sem_conectar()
{
    QTemporaryDir dir;
    TMensagensTeste msgs;
    msgs.aoAbrirDialogo([](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Configurar banco de dados"));
        QTest::mouseClick(d.findChild<QPushButton *>("btCancelar"), Qt::LeftButton);
    });
    QVERIFY(!TInicio::iniciar(dir.path()));
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(msgs.mostradas().size(), 1);
    QCOMPARE(msgs.mostradas().first().titulo, QStringLiteral("Erro"));
    QVERIFY(msgs.mostradas().first().texto.contains("encerrado"));
    QVERIFY(!QFile::exists(dir.filePath("conf.cfg")));
}

void TstConfiguracao::sem_arquivo_gravar_cria_o_arquivo_e_avisa_banco_de_teste()
{
    QTemporaryDir dir;
    TMensagensTeste msgs;
    const QString servidor = FBanco.servidor();
    // The dialog receives the test server, the test database and user 'postgres', and Gravar
    // writes conf.cfg. The next queued step, aceitarLogin, then handles the login dialog.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *dlg = static_cast<TfrmConfigurarServidor *>(&d);
        dlg->servidor->setText(servidor);
        dlg->banco->setText(FBanco.nome());
        dlg->usuario->setText("postgres");
        QTest::mouseClick(d.findChild<QPushButton *>("btGravar"), Qt::LeftButton);
    });
    msgs.aoAbrirDialogo(aceitarLogin);
    auto principal = TInicio::iniciar(dir.path());
    QVERIFY(principal);
    QVERIFY(msgs.roteiroCumprido());
    QVERIFY(QFile::exists(dir.filePath("conf.cfg")));
    QCOMPARE(principal->Conexao().servidor(), servidor);
    QCOMPARE(principal->Conexao().banco(), FBanco.nome());
    QCOMPARE(principal->Conexao().usuario(), QStringLiteral("postgres"));
    // iniciar returns with the connection still closed. Only the window's first show opens it, as
    // checked at the end of this test.
    QVERIFY(!principal->Conexao().conectado());
    QCOMPARE(principal->windowTitle(), TInicio::TituloHomologacao);
    QCOMPARE(principal->tabs->property("homologacao").toBool(), true);
    // The single message is the test-database alert, with the server and database filled into the
    // brackets. Because the server is not the production one, the window also carries the
    // homologation title and the 'homologacao' tab property.
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Alerta / Atenção, você esta acessando o banco de dados de teste[%1:%2]")
                             .arg(servidor, FBanco.nome())});
    QCOMPARE(msgs.mostradas().first().icone, TMensagens::Icone::Aviso);
    // the main window's first show connects
    principal->show();
    QVERIFY(principal->Conexao().conectado());
    QVERIFY(!principal->encerrada());
}

void TstConfiguracao::servidor_de_producao_nao_avisa_mas_a_caixa_das_letras_conta()
{
    // Both loops go through iniciar from a stored file. The exact production name must give the
    // application title and no message. The upper-case copy counts as a different server, so it
    // gets the homologation title and one 'Alerta'; the name comparison is case-sensitive.
    const QString producao = TInicio::nomeServidorProducao();
    for (const QString &servidor : {producao, producao.toUpper()}) {
        QTemporaryDir dir;
        TConfiguracao(dir.path()).gravar({servidor, "b", "u", "s"});
        TMensagensTeste msgs;
        msgs.aoAbrirDialogo(aceitarLogin);
        auto principal = TInicio::iniciar(dir.path());
        QVERIFY(principal);
        const bool teste = servidor != producao;
        QCOMPARE(principal->windowTitle(), teste ? TInicio::TituloHomologacao : TInicio::TituloAplicacao);
        QCOMPARE(msgs.titulos(), teste ? QStringList{"Alerta"} : QStringList{});
    }
}

void TstConfiguracao::erro_com_conexao_aberta_mostra_a_mensagem_do_servidor()
{
    QTemporaryDir dir;
    // The settings point at the real test database with an empty password. With the connection
    // open, a failing query inside TMensagens::proteger must make it return false and show the
    // server's own error text. The connection must still answer the next query.
    TConfiguracao(dir.path()).gravar({FBanco.servidor(), FBanco.nome(), "postgres", ""});
    TMensagensTeste msgs;
    TfrmPrincipal principal(dir.path());
    QVERIFY(principal.lerConfiguracao());
    principal.Conexao().conectar();
    QVERIFY(!TMensagens::proteger([&] { principal.Conexao().executar("SELECT 1/0"); }));
    QCOMPARE(msgs.textos(), QStringList{"Erro / division by zero"});
    QCOMPARE(principal.Conexao().valor("SELECT 2").toInt(), 2);
}

void TstConfiguracao::falha_ao_conectar_pergunta_e_rele_as_configuracoes()
{
    QTemporaryDir dir;
    TConfiguracao conf(dir.path());
    // The database name is unknown, so the first connect fails with a question. Answering Yes
    // opens the settings dialog, which writes the correct name, and the connection picks it up:
    // its banco() now reports the fixed name.
    conf.gravar({FBanco.servidor(), "banco_que_nao_existe", "postgres", ""});
    TMensagensTeste msgs;
    TfrmPrincipal principal(dir.path());
    QVERIFY(principal.lerConfiguracao());
    // Yes: the dialog fixes the database name; the settings are read again for the next try
    msgs.responder(QMessageBox::Yes);
    msgs.aoAbrirDialogo([&](QDialog &d) {
        static_cast<TfrmConfigurarServidor &>(d).banco->setText(FBanco.nome());
        QTest::mouseClick(d.findChild<QPushButton *>("btGravar"), Qt::LeftButton);
    });
    // proteger still reports failure, because the failing call does not retry on its own. The
    // second conectar below succeeds with the re-read name, on the same TfrmPrincipal.
    QVERIFY(!TMensagens::proteger([&] { principal.Conexao().conectar(); }));
    QCOMPARE(msgs.titulos(), QStringList{"Erro"});
    QCOMPARE(msgs.mostradas().first().texto,
             QStringLiteral("Impossivel realizar conexão com o banco de dados. Deseja verificar as configurações?"));
    QCOMPARE(principal.Conexao().banco(), FBanco.nome());
    principal.Conexao().conectar();
    QVERIFY(principal.Conexao().conectado());
    QVERIFY(msgs.roteiroCumprido());

    // first show with a server that cannot be reached ends the program
    conf.gravar({FBanco.servidor(), "banco_que_nao_existe", "postgres", ""});
    // A second window over the same broken file. With No as the answer there is nothing to retry,
    // so its first show must end the window, and the last message must be the connection error.
    TfrmPrincipal outra(dir.path());
    QVERIFY(outra.lerConfiguracao());
    // Clears what the first half recorded, so the last-message check below sees only this window's
    // messages.
    msgs.limpar();
    msgs.responder(QMessageBox::No);
    outra.show();
    QVERIFY(outra.encerrada());
    QCOMPARE(msgs.textos().last(), QStringLiteral("ERRO / Não foi possível conectar a base de dados!"));
}

void TstConfiguracao::opcoes_do_sistema_gravam_novas_configuracoes()
{
    QTemporaryDir dir;
    TConfiguracao conf(dir.path());
    // Old settings, so the dialog can be shown to open with the stored server 'antigo' before it
    // is changed.
    conf.gravar({"antigo", "b", "u", "s"});
    TMensagensTeste msgs;
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto &dlg = static_cast<TfrmConfigurarServidor &>(d);
        QCOMPARE(dlg.servidor->text(), QStringLiteral("antigo"));
        dlg.servidor->setText("novo");
        dlg.senha->setText("nova");
        QTest::mouseClick(d.findChild<QPushButton *>("btGravar"), Qt::LeftButton);
    });
    TFrmOpcoesSistema opcoes(conf);
    opcoes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opcoes));
    QCOMPARE(opcoes.windowTitle(), QStringLiteral("FrmOpcoesSistema"));
    // The first top-level item of the options tree opens the configuration dialog. Emitting
    // itemDoubleClicked directly reaches the same handler as a real double-click, without needing
    // the item's position on screen.
    QTreeWidgetItem *item = opcoes.opcoes->topLevelItem(0);
    opcoes.opcoes->setCurrentItem(item);
    emit opcoes.opcoes->itemDoubleClicked(item, 0);
    QVERIFY(msgs.roteiroCumprido());
    // Read back from the file after Gravar: both the server and the password hold the new values.
    QCOMPARE(conf.ler()->servidor, QStringLiteral("novo"));
    QCOMPARE(conf.ler()->senha, QStringLiteral("nova"));
}

QTEST_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
