#pragma once

#include "UnConfiguracao.h"
#include "UnItensPrincipal.h"
#include "core/UnSessao.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class QTabBar;
class QToolButton;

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

    // Enables the items for the logged-in user's bond kind and rights; then an item whose screen is not
    // declared (TDescritorTela) is disabled, with the reason in its tooltip.
    void gerenciaMenus();
    // What the item table and the rights made of an item, whether or not its screen exists.
    bool liberado(const QString &nome) const;
    static inline const QString &SemTela = TMotivo::SemTela;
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
    void closeEvent(QCloseEvent *evento) override;

private:
    void montarMenu();
    QWidget *montarColunaEsquerda();
    QWidget *montarPagina(TItensPrincipal::Pagina pagina, const QString &titulo);
    QWidget *montarGrupo(TItensPrincipal::Pagina pagina, const QString &grupo);
    QWidget *montarCadastros();
    void selecionarPagina(TItensPrincipal::Pagina pagina);
    void itemClicado(const QString &nome);
    void abrir(const QString &nome, const TDescritorTela &tela);
    void abrirPermissoes(const TDescritorTela &tela);
    void abrirOpcoes();
    void alternarMenu();
    void desligarItensSemTela();
    void FormShow();
    // Asks for the settings in the configuration dialog and writes them; false when cancelled.
    bool configurarServidor();
    void encerrarAplicacao();

    TSessao FSessao;
    TConfiguracao FConfiguracao;
    QStackedWidget *FPilhaAbas;
    QButtonGroup *FSeletores;
    QHash<QString, QAbstractButton *> FItens;
    QList<QPointer<QWidget>> FJanelasCadastro;
    bool FEncerrada = false;
};
