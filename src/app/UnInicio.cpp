/*
 * Starts the secretariat program. executar creates the QApplication and runs prepararAplicacao,
 * which sets the locale, style, Qt's translations and the report viewer factory. With
 * "--gravar-configuracao" it writes conf.cfg from standard input and exits with 0, 1 or 2.
 * Otherwise iniciar builds the main window, reads the connection settings, runs the login dialog
 * and copies its results into the session. It then chooses the production or homologation title
 * and style from the connected server name, and executar enters the event loop.
 */
#include "UnInicio.h"

#include "UnConfiguracao.h"
#include "UnLogin.h"
#include "UnPrincipal.h"
#include "core/UnMensagens.h"
#include "core/UnProcesso.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnEstilo.h"
#include "reports/UnRelatorios.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>
#include <QTextStream>
#include <QTranslator>
#include <cstdio>

namespace TInicio {

// QStringLiteral takes only a string literal, so the macro must expand to one.
QString nomeServidorProducao() { return QStringLiteral(TORVELO_SERVIDOR_PRODUCAO); }

bool servidorProducao(const QString &servidor) { return servidor == nomeServidorProducao(); }

void prepararAplicacao()
{
    QCoreApplication::setApplicationName(QStringLiteral("TORVELO-Secretaria"));
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // The default locale is set before the widget check, so processes without widgets still format
    // numbers and dates the Brazilian way.
    QLocale::setDefault(brasil);
    // a process without widgets (a database test) takes only the locale
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Unlike the translator below, the style is created and set again on every call.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Qt's own texts (standard buttons, context menus, print dialog) in Brazilian Portuguese, once
    static QTranslator *traducao = nullptr;
    // The static pointer means repeated calls load the translator at most once; parenting it to
    // qApp ties its lifetime to the application object.
    if (!traducao) {
        traducao = new QTranslator(qApp);
        // QTranslator tries names built from prefix, separator and locale, such as qtbase_pt_BR
        // and then qtbase_pt, in Qt's translations directory.
        if (traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(traducao);
        else
            qWarning("Qt's Brazilian Portuguese texts were not found; standard buttons stay in English");
    }
    TEstilo::aplicar();
    // Core report code opens its viewer through this factory, so it must be registered before any
    // report is shown.
    TRelatorioClass::definirFabricaVisualizador(&TfrmRelatorios::criar);
}

namespace {
// Not being able to keep the name costs the next login some typing, not this one.
void lembrarUsuario(const TConfiguracao &configuracao, const QString &usuario)
{
    // Only std::runtime_error is caught; any other exception from lembrarUsuario still propagates
    // out of start-up.
    try {
        configuracao.lembrarUsuario(usuario);
    } catch (const std::runtime_error &e) {
        qWarning("the last user name was not kept: %s", e.what());
    }
}
} // namespace

std::unique_ptr<TfrmPrincipal> iniciar(const QString &diretorioConfiguracao)
{
    // An empty display name keeps Qt from adding the application name to window titles, so titles
    // are exactly what setWindowTitle gives.
    QApplication::setApplicationDisplayName(QString());
    // The production title is set first and replaced below once the connected server is known.
    qApp->setProperty("titulo", TituloAplicacao);
    auto principal = std::make_unique<TfrmPrincipal>(diretorioConfiguracao);
    // The connection is dropped and its database name cleared, so nothing from before the settings
    // are read stays in it.
    principal->Conexao().desconectar();
    principal->Conexao().definirBanco(QString());

    // Missing settings end the run: the caller gets an empty pointer and executar returns 1.
    if (!principal->lerConfiguracao()) {
        TMensagens::erro(QStringLiteral("Erro"),
                         QStringLiteral("As configurações de conexão com o banco de dados não foram informadas. "
                                        "O programa será encerrado."));
        return nullptr;
    }

    {
        // The dialog lives only inside this block, so it is destroyed, and its done has already
        // wiped the password, before the main window goes on.
        TfrmLogin login(principal->sessao());
        // the last user name of this workstation is proposed, never a password
        login.edtUsuario->setText(principal->configuracao().ultimoUsuario());
        // Cancel, Escape or closing the window all give something other than Accepted and end the
        // run.
        if (TMensagens::executar(login) != QDialog::Accepted)
            return nullptr;
        TSessao &sessao = principal->sessao();
        sessao.Fusuario = login.edtUsuario->text();
        sessao.Fsiape = login.siape;
        sessao.FTipoVinculo = login.tipoVinculo;
        // The name is kept only after a successful login, so a failed attempt never replaces the
        // remembered user.
        lembrarUsuario(principal->configuracao(), sessao.Fusuario);
    }

    QString titulo = TituloAplicacao;
    const TConexao &con = principal->Conexao();
    // Any server other than the production one gets the homologation title and style, plus a
    // warning naming the server and database.
    if (!servidorProducao(con.servidor())) {
        titulo = TituloHomologacao;
        principal->aplicarEstiloHomologacao();
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Atenção, você esta acessando o banco de dados de teste[%1:%2]")
                               .arg(con.servidor(), con.banco()));
    }
    qApp->setProperty("titulo", titulo);
    principal->setWindowTitle(titulo);
    return principal;
}

namespace {
// Exit codes: 2 when a value fails valorGravavel, 1 when writing throws, 0 on success. Input
// ending early gives empty values for the missing lines.
int gravarConfiguracaoDaEntrada(const QString &diretorio)
{
    QTextStream entrada(stdin);
    entrada.setEncoding(QStringConverter::Utf8);
    TDadosConexao d;
    d.servidor = entrada.readLine();
    d.banco = entrada.readLine();
    d.usuario = entrada.readLine();
    d.senha = entrada.readLine();
    // All four values are checked before gravar is called, so one bad value leaves the file
    // untouched.
    for (const QString &v : {d.servidor, d.banco, d.usuario, d.senha})
        if (!TConfiguracao::valorGravavel(v)) {
            std::fputs("conf.cfg: a value holds a character the file cannot store\n", stderr);
            return 2;
        }
    try {
        TConfiguracao(diretorio).gravar(d);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
} // namespace

int executar(int argc, char **argv)
{
    TProcesso::desligarDespejoDeMemoria();
    // the report viewer's browser shares GL contexts; it must be said before the application exists
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    prepararAplicacao();
    const QString diretorio = QCoreApplication::applicationDirPath();
    // This branch returns before iniciar, so no window or login appears; prepararAplicacao has
    // already run.
    if (app.arguments().contains(QStringLiteral("--gravar-configuracao")))
        return gravarConfiguracaoDaEntrada(diretorio);

    auto principal = iniciar(diretorio);
    if (!principal)
        return 1;
    // the full screen also where no window manager maximises (kiosk sessions, virtual displays)
    if (QScreen *tela = QGuiApplication::primaryScreen())
        principal->setGeometry(tela->availableGeometry());
    // setGeometry first gives the window the screen's available area, and maximising then covers
    // environments that do honour it.
    principal->showMaximized();
    // A main window that reports itself encerrada right after being shown ends the run with 1
    // without entering the event loop.
    if (principal->encerrada())
        return 1;
    return app.exec();
}

} // namespace TInicio
