#pragma once

#include "core/UnMensagens.h"

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <initializer_list>
#include <type_traits>

class QAction;
class QMenu;
class QStackedWidget;
class QWidget;
class TPermissoes;
class TSessao;

// Small parts every form base is built from.

// An action of the screen run through the guard, so a failure becomes one message
// (TMensagens::proteger). The action is a member function of dono or a callable without arguments.
template <typename Dono, typename Acao> std::function<void()> protegido(Dono *dono, Acao acao)
{
    return [dono, acao] {
        TMensagens::proteger([dono, acao] {
            if constexpr (std::is_member_function_pointer_v<Acao>)
                (dono->*acao)();
            else
                acao();
        });
    };
}

// Connects a signal to a guarded action of dono.
template <typename Emissor, typename Sinal, typename Dono, typename Acao>
QMetaObject::Connection conectarProtegido(Emissor *emissor, Sinal sinal, Dono *dono, Acao acao)
{
    return QObject::connect(emissor, sinal, dono, protegido(dono, acao));
}

// A click of a button or the trigger of an action runs acao (while contexto lives).
void aoAcionar(QObject *controle, QObject *contexto, std::function<void()> acao);

// Each of the buttons and actions (a toolbar button and its menu item, say) runs the guarded action.
template <typename Dono, typename Acao>
void acionarProtegido(std::initializer_list<QObject *> controles, Dono *dono, Acao acao)
{
    for (QObject *c : controles)
        aoAcionar(c, dono, protegido(dono, acao));
}

// A stack of pages (named nome) filling janela edge to edge.
QStackedWidget *criarPilhaPaginas(QWidget *janela, const QString &nome);

// Gives the focus to the first editor of area that a person can reach with Tab.
void focarPrimeiroCampo(QWidget *area);

// A new page (named nome) at the end of pilha.
QWidget *criarPagina(QStackedWidget *pilha, const QString &nome);

// Runs acao once, when janela is first shown (the screens' "FormShow").
void aoMostrarPrimeiraVez(QWidget *janela, std::function<void()> acao);

// An action named for the tests, in menu (when given) and answering its keys while alvo or one of
// its children has the focus.
QAction *itemMenu(QWidget *alvo, QMenu *menu, const QString &nome, const QString &texto,
                  const QList<QKeySequence> &teclas = {},
                  Qt::ShortcutContext contexto = Qt::WidgetWithChildrenShortcut);

// Why a control is off, in its tooltip: nothing a person sees is disabled without a reason.
namespace TMotivo {
inline const QString SemTela = QStringLiteral("Esta tela ainda não está disponível nesta versão do sistema.");
inline const QString EmEdicao = QStringLiteral("Disponível quando o registro estiver em edição");
inline const QString ForaEdicao = QStringLiteral("Disponível quando a edição for gravada ou cancelada");
inline const QString ComRegistro = QStringLiteral("Disponível quando houver um registro selecionado");
// "Sem permissão: " + the action ("incluir", "alterar", ...) and, when known, the control whose right it is.
QString semPermissao(const QString &acao, const QString &controle = {});
} // namespace TMotivo

// A condition a control needs, and the reason given while it does not hold.
struct TCondicao
{
    bool vale;
    QString motivo;
};
// Enables controle (a widget or an action) when every condition holds; otherwise disables it with
// the first failing condition's reason as its tooltip. Enabled again, it gets its own tooltip back.
void habilitarComMotivo(QObject *controle, std::initializer_list<TCondicao> condicoes);

// Binds controls (widgets or actions) to a right of the screen's TPermissoes: each carries the
// dynamic property "direito" ("novo", "editar" or "remover") and is enabled only while the person
// holds that right, its tooltip saying "Sem permissão: ..." otherwise. It also keeps the intern rule
// of the screen's changing actions.
class TDireitos
{
public:
    enum class Direito { Novo, Editar, Remover };

    TDireitos(TSessao &sessao, TPermissoes &permissoes) : FSessao(sessao), FPermissoes(permissoes) { }

    void vincular(std::initializer_list<QObject *> controles, Direito direito);
    // Reads the person's rights on the control and applies them.
    void carregar(const QString &controle, const QString &area, const QString &sistema);
    // Enables each bound control by its right (all disabled before carregar).
    void aplicar() const;
    bool permite(Direito direito) const;
    // The reason a control bound to direito is off while the person lacks it.
    QString semPermissao(Direito direito) const;
    // With bloquear set, an intern is refused with "Você não tem acesso a este recurso.": true then.
    bool recusarEstagiario(bool bloquear) const;

    static QString nome(Direito direito);

private:
    TSessao &FSessao;
    TPermissoes &FPermissoes;
    QString FControle;
    QList<QPair<QObject *, Direito>> FControles;
};
