#pragma once

#include "UnConfiguracao.h"
#include "UnItensPrincipal.h"
#include "core/UnSessao.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class QTabBar;
class QToolButton;

// How an item opens its screen.
enum class ModoAbertura {
    Aba,            // a tab of the main window; hides the menu
    Modal,          // the factory returns a QDialog, run through TMensagens::executar and then destroyed
    Janela,         // an independent window that frees itself when closed; the menu is left alone
    JanelaCadastro, // as Janela, but the menu is hidden first and menuVisivel(0) runs when it is destroyed
    Relatorio,      // the factory shows any parameter dialog and returns the report viewer, opened as a tab
    Navegador,      // registered with registrarEndereco: a web page in the system's browser
};

// Builds an item's screen with the given parent; nullptr when there is nothing to open (a dialog
// asked first was cancelled). Windows get Qt::Window and WA_DeleteOnClose from the main window.
using TFabricaTela = std::function<QWidget *(TSessao &, QWidget *pai)>;
// The web page an item opens in the system's browser.
using TEnderecoItem = std::function<QUrl(TSessao &)>;

// The hub of the program: owns the session (connection and logged-in user), the menu of items
// and the tabs of the screens opened from them.
class TfrmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    // conf.cfg is read from and written to diretorioConfiguracao (the executable's folder).
    explicit TfrmPrincipal(const QString &diretorioConfiguracao, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    TSessao &sessao() { return FSessao; }
    TConexao &Conexao() { return FSessao.Conexao; }
    TConfiguracao &configuracao() { return FConfiguracao; }

    // Makes sure conf.cfg exists (asking for the settings when it does not) and puts its values on
    // the connection without connecting. False when there are no settings to read.
    bool lerConfiguracao();
    void gravarConfiguracao(const QString &servidor, const QString &banco, const QString &usuario,
                            const QString &senha);
    static QString Crypt(const QString &Opcao, const QString &dados) { return TConfiguracao::Crypt(Opcao, dados); }
    void ConexaoError(const ErroBanco &E);

    // Test ("homologação") runs: red tab bar.
    void aplicarEstiloHomologacao();

    // Wires an item to its screen; the item's enabled state still comes from the item table and rights.
    // An item nobody registered does nothing when clicked.
    void registrarItem(const QString &nome, ModoAbertura modo, TFabricaTela fabrica);
    void registrarEndereco(const QString &nome, TEnderecoItem endereco);

    // Enables the items for the logged-in user's bond kind and rights.
    void gerenciaMenus();
    // Shows the menu when exactly tipoMenuVisivel tabs are open.
    void menuVisivel(int tipoMenuVisivel);
    // The close button of a tab: closes its screen (which may refuse) and drops the tab.
    void tabClose(int indice);
    // Puts a screen built elsewhere in a new tab and brings it to front.
    void abrirAba(QWidget *tela, const QIcon &icone = {});
    void fecharTodasAbas();

    QTabBar *tabs;
    QToolButton *btMenu;
    QWidget *menu;
    QStackedWidget *paginas;
    bool encerrada() const { return FEncerrada; }
    // The item (card, list entry or report link) with this object name.
    QAbstractButton *item(const QString &nome) const { return FItens.value(nome); }
    // The screen of a tab.
    QWidget *telaDaAba(int indice) const;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    struct Registro
    {
        ModoAbertura modo;
        TFabricaTela fabrica;
        TEnderecoItem endereco;
    };

    void montarMenu();
    QWidget *montarColunaEsquerda();
    QWidget *montarPagina(TItensPrincipal::Pagina pagina, const QString &titulo);
    QWidget *montarGrupo(TItensPrincipal::Pagina pagina, const QString &grupo);
    QWidget *montarCadastros();
    void selecionarPagina(TItensPrincipal::Pagina pagina);
    void itemClicado(const QString &nome);
    void abrir(const QString &nome, const Registro &registro);
    void abrirPermissoes(const Registro &registro);
    void abrirOpcoes();
    void alternarMenu();
    void registrarTelas();
    void FormShow();
    // Asks for the settings in the configuration dialog and writes them; false when cancelled.
    bool configurarServidor();
    void encerrarAplicacao();

    TSessao FSessao;
    TConfiguracao FConfiguracao;
    QStackedWidget *FPilhaAbas;
    QButtonGroup *FSeletores;
    QHash<QString, QAbstractButton *> FItens;
    QHash<QString, Registro> FRegistros;
    QList<QPointer<QWidget>> FJanelasCadastro;
    bool FMostrada = false;
    bool FEncerrada = false;
};
