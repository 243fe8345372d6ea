/*
 * Ties a list's search box and grid together through one event filter object per pair. instalar
 * creates the filter with the grid as parent, so it goes when the grid does, and installs it on
 * both widgets. A letter or digit typed in the grid is moved into the search box as a new search
 * text. Up or Down in the search box steps the list and hands the focus back to the grid.
 */
#include "UnTecladoLista.h"

#include "UnLista.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

TTecladoLista::TTecladoLista(QLineEdit *procurar, QTableView *grade, TLista *lista)
    : QObject(grade), FProcurar(procurar), FGrade(grade), FLista(lista)
{
}

void TTecladoLista::instalar(QLineEdit *procurar, QTableView *grade, TLista *lista)
{
    auto *t = new TTecladoLista(procurar, grade, lista);
    grade->installEventFilter(t);
    procurar->installEventFilter(t);
}

bool TTecladoLista::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    // Shift and keypad are masked out so capitals and number-pad digits still count. Ctrl or Alt
    // lets the key pass through untouched.
    const auto modificadores = tecla->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (objeto == FGrade) {
        const QString t = tecla->text();
        if (modificadores || t.size() != 1)
            return false;
        const char16_t c = t[0].unicode();
        const bool letraOuDigito = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        if (!letraOuDigito)
            return false;
        FProcurar->setFocus(Qt::OtherFocusReason);
        FProcurar->setText(t);
        // The typed key replaces any earlier search text, with the cursor after it so typing goes
        // on from there.
        FProcurar->setCursorPosition(1);
        return true;
    }
    if (objeto == FProcurar && !modificadores && (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down)) {
        FLista->mover(tecla->key() == Qt::Key_Up ? -1 : 1);
        FGrade->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}
