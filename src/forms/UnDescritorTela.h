#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;
class TSessao;

// How a screen opens from the main window.
enum class ModoAbertura {
    Aba,            // a tab of the main window; hides the menu
    Modal,          // the factory returns a QDialog, run through TMensagens::executar and then destroyed
    Janela,         // an independent window that frees itself when closed; the menu is left alone
    JanelaCadastro, // as Janela, but the menu is hidden first and comes back when it is destroyed
    Relatorio,      // the factory shows any parameter dialog and returns the report viewer, opened as a tab
    Navegador,      // a web page in the system's browser (endereco instead of fabrica)
};

// Builds a screen with the given parent; nullptr when there is nothing to open (a dialog asked first
// was cancelled). Windows get Qt::Window and WA_DeleteOnClose from the main window.
using TFabricaTela = std::function<QWidget *(TSessao &, QWidget *pai)>;
// The web page a screen of the browser is.
using TEnderecoTela = std::function<QUrl(TSessao &)>;

// What a screen says about itself, written beside its class with designated initializers.
struct TDadosTela
{
    // every member has a default, so a declaration names only what it needs
    QStringList itens = {}; // main-window items that open it (none for screens opened by others)
    QString controle = {};  // its rights control and area; empty when it loads no rights of its own
    QString area = {};
    ModoAbertura modo = ModoAbertura::Aba;
    bool recusaEstagiario = false; // interns are refused every changing action
    TFabricaTela fabrica = {};
    TEnderecoTela endereco = {}; // Navegador only
};

// The factory of a screen built from the session and its parent.
template <typename Tela> QWidget *construirTela(TSessao &sessao, QWidget *pai) { return new Tela(sessao, pai); }
// The factory of a screen that others open on one record, declared here opening on a new one.
template <typename Tela> QWidget *construirFicha(TSessao &sessao, QWidget *pai)
{
    return new Tela(sessao, QVariant(), pai);
}

// A screen's declaration. It joins the registry while it lives: a static member of the screen's class
// declares it for the whole run, e.g.
//   const TDescritorTela TfrmEstadoCivil::Descritor({.itens = {"btEstadoCivil"}, .controle = "estado_civil",
//       .area = "Tabelas", .modo = ModoAbertura::JanelaCadastro, .fabrica = construirTela<TfrmEstadoCivil>});
class TDescritorTela : public TDadosTela
{
public:
    TDescritorTela(TDadosTela dados);
    ~TDescritorTela();
    TDescritorTela(const TDescritorTela &) = delete;
    TDescritorTela &operator=(const TDescritorTela &) = delete;

    // Every declared screen, in the order they joined.
    static const QList<const TDescritorTela *> &todas();
    // The screen a main-window item opens, or nullptr.
    static const TDescritorTela *doItem(const QString &item);
};
