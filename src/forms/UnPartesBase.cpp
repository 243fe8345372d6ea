/*
 * Small helpers shared by the form bases: hooking a button or action to a handler, building the
 * stacked pages of a window, focusing the first field of an area, running code at a window's first
 * show and making menu actions with shortcuts. habilitarComMotivo enables or disables a control
 * and puts the reason for a refusal in its tooltip, saving the control's own tooltip in a property
 * and restoring it when enabled again. TDireitos binds controls to a right, loads the user's
 * permissions and reapplies them to every bound control through habilitarComMotivo.
 */
#include "UnPartesBase.h"

#include "UnEstagiario.h"
#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Filters the window's events until its first Show, then runs the action once; as a child of the
// window it is destroyed with it if that never comes.
class TPrimeiraExibicao : public QObject
{
public:
    TPrimeiraExibicao(QWidget *janela, std::function<void()> acao) : QObject(janela), FAcao(std::move(acao))
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == parent() && evento->type() == QEvent::Show) {
            // The filter is removed and the action moved into a local before deleteLater, so the
            // action runs from the local copy and a later Show does not run it again.
            objeto->removeEventFilter(this);
            const auto acao = std::move(FAcao);
            deleteLater();
            acao();
        }
        // Returning false lets the Show event continue to the window.
        return false;
    }

private:
    std::function<void()> FAcao;
};
} // namespace

// The connection lives only as long as contexto, as Qt drops a connection when its context object
// is destroyed; any control other than a button or action stops the program through qFatal.
void aoAcionar(QObject *controle, QObject *contexto, std::function<void()> acao)
{
    if (auto *b = qobject_cast<QAbstractButton *>(controle))
        QObject::connect(b, &QAbstractButton::clicked, contexto, std::move(acao));
    else if (auto *a = qobject_cast<QAction *>(controle))
        QObject::connect(a, &QAction::triggered, contexto, std::move(acao));
    else
        qFatal("aoAcionar: %s is neither a button nor an action", qPrintable(controle->objectName()));
}

// A layout with zero margins makes the stack fill the whole window.
QStackedWidget *criarPilhaPaginas(QWidget *janela, const QString &nome)
{
    auto *pilha = new QStackedWidget(janela);
    pilha->setObjectName(nome);
    auto *raiz = new QVBoxLayout(janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(pilha);
    return pilha;
}

QWidget *criarPagina(QStackedWidget *pilha, const QString &nome)
{
    auto *pagina = new QWidget(pilha);
    pagina->setObjectName(nome);
    pilha->addWidget(pagina);
    return pagina;
}

// Walks the focus chain from area until it wraps back to area or ends, taking the first descendant
// that accepts Tab focus, is visible within the window and is enabled.
void focarPrimeiroCampo(QWidget *area)
{
    QWidget *w = area;
    while ((w = w->nextInFocusChain()) && w != area)
        if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(area->window())
            && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void aoMostrarPrimeiraVez(QWidget *janela, std::function<void()> acao)
{
    new TPrimeiraExibicao(janela, std::move(acao));
}

// The action is added to alvo so its shortcuts work even without a menu; the menu is optional.
QAction *itemMenu(QWidget *alvo, QMenu *menu, const QString &nome, const QString &texto,
                  const QList<QKeySequence> &teclas, Qt::ShortcutContext contexto)
{
    auto *a = new QAction(texto, alvo);
    a->setObjectName(nome);
    a->setShortcuts(teclas);
    a->setShortcutContext(contexto);
    alvo->addAction(a);
    if (menu)
        menu->addAction(a);
    return a;
}

// E.g. acao "excluir" with controle "X" gives "Sem permissão: excluir (X)"; an empty controle
// leaves off the parentheses.
QString TMotivo::semPermissao(const QString &acao, const QString &controle)
{
    return QStringLiteral("Sem permissão: ") + acao + (controle.isEmpty() ? QString() : " (" + controle + u')');
}

namespace {
// The tooltip a control had before a reason replaced it.
const char *const DicaPropria = "dicaPropria";

QString dica(const QObject *controle)
{
    if (const auto *a = qobject_cast<const QAction *>(controle))
        // an action without a tooltip of its own shows its text
        return a->toolTip() == QString(a->text()).remove(u'&') ? QString() : a->toolTip();
    return static_cast<const QWidget *>(controle)->toolTip();
}

void definirDica(QObject *controle, const QString &texto)
{
    if (auto *a = qobject_cast<QAction *>(controle))
        a->setToolTip(texto);
    else
        static_cast<QWidget *>(controle)->setToolTip(texto);
}
} // namespace

// The first failing condition decides the reason shown; with none failing the control is enabled.
void habilitarComMotivo(QObject *controle, std::initializer_list<TCondicao> condicoes)
{
    const auto falha = std::find_if(condicoes.begin(), condicoes.end(), [](const TCondicao &c) { return !c.vale; });
    const bool habilitado = falha == condicoes.end();
    if (!habilitado) {
        // The own tooltip is saved only when no saved one exists, so disabling twice does not save
        // the first reason in its place.
        if (!controle->property(DicaPropria).isValid())
            controle->setProperty(DicaPropria, dica(controle));
        definirDica(controle, falha->motivo);
    } else if (const QVariant propria = controle->property(DicaPropria); propria.isValid()) {
        definirDica(controle, propria.toString());
        // The property is cleared once restored, so the next refusal saves the tooltip again.
        controle->setProperty(DicaPropria, QVariant());
    }
    if (auto *a = qobject_cast<QAction *>(controle))
        a->setEnabled(habilitado);
    else if (auto *w = qobject_cast<QWidget *>(controle))
        w->setEnabled(habilitado);
    else
        qFatal("habilitarComMotivo: %s is neither a widget nor an action", qPrintable(controle->objectName()));
}

QString TDireitos::nome(Direito direito)
{
    switch (direito) {
    case Direito::Novo:
        return QStringLiteral("novo");
    case Direito::Editar:
        return QStringLiteral("editar");
    case Direito::Remover:
        return QStringLiteral("remover");
    }
    return {};
}

// The control gets the right's name as its "direito" property and takes on the current permissions
// at once.
void TDireitos::vincular(std::initializer_list<QObject *> controles, Direito direito)
{
    for (QObject *c : controles) {
        c->setProperty("direito", nome(direito));
        FControles.append({c, direito});
    }
    aplicar();
}

// The permissions are read for the session's user, then reapplied to every control already bound.
void TDireitos::carregar(const QString &controle, const QString &area, const QString &sistema)
{
    FPermissoes.carregar(FSessao.Fusuario, controle, area, sistema);
    FControle = controle;
    aplicar();
}

bool TDireitos::permite(Direito direito) const
{
    switch (direito) {
    case Direito::Novo:
        return FPermissoes.novo;
    case Direito::Editar:
        return FPermissoes.editar;
    case Direito::Remover:
        return FPermissoes.remover;
    }
    return false;
}

QString TDireitos::semPermissao(Direito direito) const
{
    // Indexed by int(direito), so the entries follow the numbering of Direito: novo, editar,
    // remover.
    static const QString Acoes[] = {QStringLiteral("incluir"), QStringLiteral("alterar"), QStringLiteral("excluir")};
    return TMotivo::semPermissao(Acoes[int(direito)], FControle);
}

void TDireitos::aplicar() const
{
    // Each bound control gets a single condition, its right, with the refusal text as the reason.
    for (const auto &[controle, direito] : FControles)
        habilitarComMotivo(controle, {{permite(direito), semPermissao(direito)}});
}

// Calls the global recusarEstagiario only when bloquear is true; otherwise returns false without
// consulting the session.
bool TDireitos::recusarEstagiario(bool bloquear) const { return bloquear && ::recusarEstagiario(FSessao); }
