/*
 * Rewires the edit and delete commands set up by TfrmBase so they run this screen's own alterar
 * and excluir. Each runs only when the list has a current record, and inside TMensagens::proteger.
 * The constructor also adds "&Alterar" as a mirror of the "Ver" action and makes every key in the
 * search box re-run filtrar. It finds the search row so adicionarFiltro can place filter menus
 * beside the search.
 */
#include "UnListaComEditor.h"

#include "UnFiltroMenu.h"
#include "forms/UnBarraFerramentas.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

TfrmListaComEditor::TfrmListaComEditor(TSessao &sessao, QWidget *parent) : TfrmBase(sessao, parent)
{
    btAlterar = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btAlterar"), QStringLiteral("&Alterar"),
                                  TIcone::Editar);
    // "Alterar" is "Ver" by another way: the same right switches both
    btAlterar->setProperty("direito", mnEditar->property("direito"));
    // The button copies the action's enabled state and its tool tip (the reason it is off), and it
    // is re-evaluated each time the action's state changes.
    const auto seguirVer = [this] { habilitarComMotivo(btAlterar, {{mnEditar->isEnabled(), mnEditar->toolTip()}}); };
    seguirVer();
    connect(mnEditar, &QAction::enabledChanged, btAlterar, seguirVer);
    // A click goes through mnEditar, so the button and "Ver" share one path.
    connect(btAlterar, &QToolButton::clicked, mnEditar, &QAction::trigger);

    // the record opens in the screen's editor, and the delete is the screen's own
    disconnect(mnEditar, &QAction::triggered, this, nullptr);
    // seHouver wraps a member action so it runs only with a current record, guarded by proteger.
    const auto seHouver = [this](void (TfrmListaComEditor::*acao)()) {
        return [this, acao] {
            if (Lista->temRegistro())
                TMensagens::proteger([this, acao] { (this->*acao)(); });
        };
    };
    connect(mnEditar, &QAction::triggered, this, seHouver(&TfrmListaComEditor::alterar));
    disconnect(btExcluir, &QToolButton::clicked, this, nullptr);
    disconnect(btExcluir2, &QToolButton::clicked, this, nullptr);
    disconnect(mnExluir, &QAction::triggered, this, nullptr);
    const auto remover = [this, seHouver] {
        // The delete runs only when excluirP holds.
        if (excluirP)
            seHouver (&TfrmListaComEditor::excluir)();
    };
    connect(btExcluir, &QToolButton::clicked, this, remover);
    connect(mnExluir, &QAction::triggered, this, remover);
    // btExcluir2 has no handlers left after the disconnect, so it is hidden.
    btExcluir2->hide();

    // every key narrows the list, as the office is used to
    connect(txtProcurar, &QLineEdit::textEdited, this, [this] { TMensagens::proteger([this] { filtrar(); }); });
    // The base must hold a widget named "barraBusca" laid out in a horizontal box; the filters are
    // appended to that row.
    FLinhaBusca = qobject_cast<QHBoxLayout *>(findChild<QWidget *>(QStringLiteral("barraBusca"))->layout());
}

TFiltroMenu *TfrmListaComEditor::adicionarFiltro(const QString &nome, const QString &rotulo,
                                                 std::function<void()> antes)
{
    auto *filtro = new TFiltroMenu(nome, rotulo, FLinhaBusca->parentWidget());
    FLinhaBusca->addWidget(filtro);
    // antes runs first, for example to refill another filter, and then the list is filtered again.
    connect(filtro, &TFiltroMenu::escolhido, this, [this, antes] {
        TMensagens::proteger([this, antes] {
            if (antes)
                antes();
            filtrar();
        });
    });
    return filtro;
}

QToolButton *TfrmListaComEditor::adicionarBotao(const QString &nome, const QString &texto, TIcone figura,
                                                const QString &dica, std::function<void()> acao)
{
    QToolButton *b = barraLista->botao(QStringLiteral("Edição"), nome, texto, figura, dica);
    connect(b, &QToolButton::clicked, this, [this, acao] {
        // A click with an empty list does nothing.
        if (Lista->temRegistro())
            TMensagens::proteger(acao);
    });
    return b;
}
