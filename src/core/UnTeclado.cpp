/*
 * Makes Enter and Escape walk the focus chain forward and backward inside one form. It does this
 * through an application-wide event filter owned by the form, so the filter goes away when the
 * form does.
 */
#include "UnTeclado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TNavegacaoTeclado::TNavegacaoTeclado(QWidget *formulario) : QObject(formulario), FFormulario(formulario) { }

void TNavegacaoTeclado::instalar(QWidget *formulario)
{
    auto *filtro = new TNavegacaoTeclado(formulario);
    // An application filter sees the key before the focused control; it acts only inside this form.
    qApp->installEventFilter(filtro);
}

bool TNavegacaoTeclado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride)
        return false;
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || (w != FFormulario && !FFormulario->isAncestorOf(w)))
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Any modifier besides the keypad flag leaves the key alone, so Shift+Enter or Ctrl+Escape
    // keep their usual effect.
    if (tecla->modifiers() & ~Qt::KeypadModifier)
        return false;
    const int k = tecla->key();
    if (k != Qt::Key_Return && k != Qt::Key_Enter && k != Qt::Key_Escape)
        return false;
    if (evento->type() == QEvent::ShortcutOverride) {
        evento->accept(); // keep the key from becoming a shortcut
        return true;
    }
    // Falls back to the widget the key arrived at when the form has no focus widget.
    QWidget *foco = FFormulario->focusWidget() ? FFormulario->focusWidget() : w;
    QWidget *alvo = foco;
    // Skips controls without Tab focus, hidden in the form, disabled or outside it; coming back to
    // the starting control ends the walk.
    do {
        alvo = k == Qt::Key_Escape ? alvo->previousInFocusChain() : alvo->nextInFocusChain();
    } while (alvo && alvo != foco
             && (!(alvo->focusPolicy() & Qt::TabFocus) || !alvo->isVisibleTo(FFormulario) || !alvo->isEnabled()
                 || !FFormulario->isAncestorOf(alvo)));
    if (alvo)
        alvo->setFocus(k == Qt::Key_Escape ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}
