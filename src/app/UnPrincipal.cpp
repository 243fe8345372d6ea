/*
 * Runs the main window. It builds the menu, connects to the database when the window is first
 * shown, and then enables menu items from the user's bond type and database rights. Clicking an
 * item looks up its screen descriptor and opens the screen as a browser address, a tab, a modal
 * dialog or a free window. Database errors from anywhere reach ConexaoError, which can reopen the
 * server settings and reread them into the session's connection. The "liberado" property on each
 * item keeps the right-based enabled state apart from disabling for lack of a screen.
 */
#include "UnPrincipal.h"

#include "core/UnRelatorioClass.h"

#include "UnConfigurarServidor.h"
#include "UnItensPrincipal.h"
#include "UnOpcoesSistema.h"
#include "core/UnEndereco.h"
#include "core/UnMensagens.h"
#include "forms/UnPartesBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace {
// Any right on any control of any system: the item table decides which names matter.
const QString SqlPermissoesMenu = QStringLiteral(
    "SELECT nome, area, consultar FROM secretaria.sys_permissoes p "
    "JOIN secretaria.sys_controles c ON p.sys_controle_id = c.id "
    "WHERE funcionario_grupo_siape = :siape "
    "AND (consultar = TRUE OR editar = TRUE OR excluir = TRUE OR novo = TRUE) ORDER BY nome");
} // namespace

TfrmPrincipal::TfrmPrincipal(const QString &diretorioConfiguracao, QWidget *parent)
    : QMainWindow(parent), FConfiguracao(diretorioConfiguracao)
{
    // FormShow runs on the first show, so the connection attempt and the rights pass happen with
    // the window already on screen.
    aoMostrarPrimeiraVez(this, [this] { FormShow(); });
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowState(windowState() | Qt::WindowMaximized);
    montarMenu();
    // Both global handlers capture this, which is why the destructor clears them.
    TMensagens::definirTratadorErroBanco([this](const ErroBanco &e) { ConexaoError(e); });
    // report viewers opened from any screen become tabs of this window
    TRelatorioClass::definirAbridorAba([this](QWidget *visualizador) { abrirAba(visualizador); });
}

TfrmPrincipal::~TfrmPrincipal()
{
    TRelatorioClass::definirAbridorAba({});
    TMensagens::definirTratadorErroBanco({});
    // Children die after this object: their last signals must not reach it.
    disconnect(FPilhaAbas, nullptr, this, nullptr);
    for (const QPointer<QWidget> &janela : std::as_const(FJanelasCadastro))
        if (janela)
            disconnect(janela, nullptr, this, nullptr);
}

// Returns false if the dialog is cancelled. Otherwise it returns whatever proteger reports for the
// write.
bool TfrmPrincipal::configurarServidor()
{
    TfrmConfigurarServidor dlg(FConfiguracao, this);
    if (TMensagens::executar(dlg) != QDialog::Accepted)
        return false;
    return TMensagens::proteger(
        [&] { gravarConfiguracao(dlg.servidor->text(), dlg.banco->text(), dlg.usuario->text(), dlg.senha->text()); });
}

// When no settings file exists, it offers the dialog first and then reads in any case. It returns
// false only when ler yields nothing, and in that case the connection is left as it was.
bool TfrmPrincipal::lerConfiguracao()
{
    if (!FConfiguracao.existe())
        configurarServidor();
    const auto dados = FConfiguracao.ler();
    if (!dados)
        return false;
    FSessao.Conexao.definirServidor(dados->servidor);
    FSessao.Conexao.definirBanco(dados->banco);
    FSessao.Conexao.definirUsuario(dados->usuario);
    FSessao.Conexao.definirSenha(dados->senha);
    return true;
}

void TfrmPrincipal::gravarConfiguracao(const QString &servidor, const QString &banco, const QString &usuario,
                                       const QString &senha)
{
    FConfiguracao.gravar({servidor, banco, usuario, senha});
}

// If the connection is still up, the error is only shown. If the connection was lost, it offers
// the settings dialog, and the settings are reread whatever the answer.
void TfrmPrincipal::ConexaoError(const ErroBanco &E)
{
    if (E.conectado()) {
        TMensagens::erro(QStringLiteral("Erro"), E.mensagem());
        return;
    }
    if (TMensagens::confirmar(
            QStringLiteral("Erro"),
            QStringLiteral("Impossivel realizar conexão com o banco de dados. Deseja verificar as configurações?")))
        configurarServidor();
    lerConfiguracao();
}

void TfrmPrincipal::itemClicado(const QString &nome)
{
    // An item with no descriptor does nothing. desligarItensSemTela also disables such items.
    const TDescritorTela *tela = TDescritorTela::doItem(nome);
    if (!tela)
        return;
    TMensagens::proteger([&] {
        if (nome == QLatin1String("btPermissoes"))
            abrirPermissoes(*tela);
        else
            abrir(nome, *tela);
    });
}

void TfrmPrincipal::abrir(const QString &nome, const TDescritorTela &tela)
{
    switch (tela.modo) {
    case ModoAbertura::Navegador:
        TEndereco::abrir(tela.endereco(FSessao));
        return;
    case ModoAbertura::Aba:
    case ModoAbertura::Relatorio: {
        QWidget *aba = tela.fabrica(FSessao, FPilhaAbas);
        if (!aba)
            return;
        // A screen with no title of its own takes its menu item's caption, for example as its tab
        // text.
        if (aba->windowTitle().isEmpty())
            aba->setWindowTitle(item(nome)->text());
        abrirAba(aba, item(nome)->icon());
        return;
    }
    case ModoAbertura::Modal: {
        // unique_ptr deletes the dialog once executar returns. If the factory builds any widget
        // other than a QDialog, it throws, and the widget is still deleted.
        std::unique_ptr<QWidget> modal(tela.fabrica(FSessao, this));
        if (!modal)
            return;
        auto *dialogo = qobject_cast<QDialog *>(modal.get());
        if (!dialogo)
            throw std::logic_error("a modal item must build a QDialog");
        TMensagens::executar(*dialogo);
        return;
    }
    case ModoAbertura::Janela:
    case ModoAbertura::JanelaCadastro: {
        QWidget *janela = tela.fabrica(FSessao, this);
        if (!janela)
            return;
        janela->setWindowFlag(Qt::Window);
        janela->setAttribute(Qt::WA_DeleteOnClose);
        if (tela.modo == ModoAbertura::JanelaCadastro) {
            menu->hide();
            // Entries whose windows were already destroyed are dropped before the new window is
            // added.
            FJanelasCadastro.removeIf([](const QPointer<QWidget> &j) { return j.isNull(); });
            FJanelasCadastro.append(janela);
            // When a register window closes and is deleted, the menu comes back only if no tab is
            // open.
            connect(janela, &QObject::destroyed, this, [this] { menuVisivel(0); });
        }
        janela->show();
        return;
    }
    }
}

void TfrmPrincipal::abrirPermissoes(const TDescritorTela &tela)
{
    // The editor may change this very user's rights: nothing opened under the old ones stays.
    fecharTodasAbas();
    abrir(QStringLiteral("btPermissoes"), tela);
    // The rights are recomputed after abrir returns.
    gerenciaMenus();
}

void TfrmPrincipal::abrirOpcoes()
{
    TFrmOpcoesSistema dlg(FConfiguracao, this);
    TMensagens::executar(dlg);
}

// The tab is inserted at the index the stack assigned to the screen, which keeps the two in step.
void TfrmPrincipal::abrirAba(QWidget *tela, const QIcon &icone)
{
    tela->setAttribute(Qt::WA_DeleteOnClose);
    const int indice = FPilhaAbas->addWidget(tela);
    tabs->insertTab(indice, icone, tela->windowTitle());
    if (QWidget *fechar = tabs->tabButton(indice, QTabBar::RightSide)) {
        fechar->setObjectName(QStringLiteral("btFecharAba"));
        fechar->setToolTip(QStringLiteral("Fechar a janela"));
    }
    // The index is looked up again on each title change, because closing earlier tabs shifts it.
    connect(tela, &QWidget::windowTitleChanged, this, [this, tela](const QString &titulo) {
        const int i = FPilhaAbas->indexOf(tela);
        if (i >= 0)
            tabs->setTabText(i, titulo);
    });
    tabs->setCurrentIndex(indice);
    FPilhaAbas->setCurrentIndex(indice);
    menu->hide();
}

QWidget *TfrmPrincipal::telaDaAba(int indice) const { return FPilhaAbas->widget(indice); }

// The screen may refuse close(). In that case both the screen and its tab stay.
void TfrmPrincipal::tabClose(int indice)
{
    QWidget *tela = FPilhaAbas->widget(indice);
    if (!tela || !tela->close())
        return;
    // The tab goes with the screen (widgetRemoved); the screen itself is deleted by its close.
    FPilhaAbas->removeWidget(tela);
}

void TfrmPrincipal::fecharTodasAbas()
{
    // Tabs are closed from the last one down, so closing one never shifts the index of a tab still
    // waiting to close.
    for (int i = tabs->count() - 1; i >= 0; --i)
        tabClose(i);
}

// Shows the menu only when the tab count equals the argument. The callers here pass 0, meaning "no
// tab left".
void TfrmPrincipal::menuVisivel(int tipoMenuVisivel)
{
    if (tabs->count() == tipoMenuVisivel) {
        menu->show();
        menu->raise();
    }
}

void TfrmPrincipal::alternarMenu()
{
    menu->setHidden(!menu->isHidden());
    if (!menu->isHidden())
        menu->raise();
}

// The pass first restores each item's last right-based state. For TECNICO or DOCENTE it disables
// Limpo items, hides the server-only links and then enables the items of each control in the
// user's rights. For an intern it enables btAcademico and disables a fixed list. Finally
// desligarItensSemTela runs.
void TfrmPrincipal::gerenciaMenus()
{
    using namespace TItensPrincipal;
    // the rights start from what they made last time, not from the items switched off for lacking a screen
    for (QAbstractButton *b : std::as_const(FItens))
        if (const QVariant v = b->property("liberado"); v.isValid())
            b->setEnabled(v.toBool());
    const QString &vinculo = FSessao.FTipoVinculo;
    if (vinculo == QLatin1String("TECNICO") || vinculo == QLatin1String("DOCENTE")) {
        for (const Item &i : itens())
            if (i.estado & Limpo)
                item(i.nome)->setEnabled(false);
        for (const QString &nome : linksOcultosServidores())
            item(nome)->hide();
        // Each row holds nome in column 0 and consultar in column 2.
        QSqlQuery q = FSessao.Conexao.executar(SqlPermissoesMenu, {{QStringLiteral("siape"), FSessao.Fsiape}});
        while (q.next()) {
            const QString nome = q.value(0).toString();
            for (const Controle &c : controles()) {
                if (c.nome != nome)
                    continue;
                // A soConsultar control enables its items only when the consultar right is true.
                // Any other control enables them for any granted right.
                if (!c.soConsultar || q.value(2).toBool())
                    for (const QString &n : c.itens)
                        item(n)->setEnabled(true);
                break;
            }
        }
    } else if (FSessao.estagiario()) {
        item(QStringLiteral("btAcademico"))->setEnabled(true);
        for (const QString &nome : itensDesligadosEstagiario())
            item(nome)->setEnabled(false);
    }
    desligarItensSemTela();
}

// Stores each button's current enabled state as "liberado", then applies two conditions: the item
// must have a descriptor (otherwise SemTela) and must be liberado (otherwise the no-permission
// reason). Example: an enabled item without a screen stores true and ends up disabled with
// SemTela.
void TfrmPrincipal::desligarItensSemTela()
{
    for (auto i = FItens.cbegin(); i != FItens.cend(); ++i) {
        const bool liberado = i.value()->isEnabled();
        i.value()->setProperty("liberado", liberado);
        habilitarComMotivo(i.value(),
                           {{TDescritorTela::doItem(i.key()) != nullptr, SemTela},
                            {liberado, TMotivo::semPermissao(QStringLiteral("abrir esta tela"))}});
    }
}

// Before the first desligarItensSemTela call, no "liberado" property exists, so the button's own
// enabled state is used.
bool TfrmPrincipal::liberado(const QString &nome) const
{
    const QAbstractButton *b = item(nome);
    const QVariant v = b->property("liberado");
    return v.isValid() ? v.toBool() : b->isEnabled();
}

void TfrmPrincipal::FormShow()
{
    for (const QString &nome : TItensPrincipal::itensOcultosAoMostrar())
        item(nome)->hide();
    // btMenu stays hidden during the connection attempt. On failure, the settings question comes
    // first, then the error, then exit code 1.
    btMenu->hide();
    menu->show();
    try {
        FSessao.Conexao.conectar();
    } catch (const ErroBanco &e) {
        // the settings question first, so the next start can reach the server
        ConexaoError(e);
        TMensagens::erro(QStringLiteral("ERRO"), QStringLiteral("Não foi possível conectar a base de dados!"));
        encerrarAplicacao();
        return;
    }
    btMenu->show();
    selecionarPagina(TItensPrincipal::Pagina::Gerencia);
    TMensagens::proteger([this] { gerenciaMenus(); });
}

// FEncerrada lets closeEvent accept without asking for confirmation.
void TfrmPrincipal::encerrarAplicacao()
{
    FEncerrada = true;
    QCoreApplication::exit(1);
}

void TfrmPrincipal::closeEvent(QCloseEvent *evento)
{
    if (FEncerrada) {
        evento->accept();
        return;
    }
    if (TMensagens::perguntar(QStringLiteral("Alerta"), QStringLiteral("Deseja mesmo encerrar a aplicação?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No, TMensagens::Icone::Aviso)
        != QMessageBox::Yes) {
        evento->ignore();
        return;
    }
    // The flag is set before quit, so any close that follows is accepted without a second
    // question.
    FEncerrada = true;
    evento->accept();
    QCoreApplication::quit();
}
