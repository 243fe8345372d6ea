#include "UnCorFoco.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
const QColor CorFoco(205, 228, 254);

// The editor a focused widget belongs to (the line edit inside a combo or spin box is its part).
QWidget *editor(QWidget *w)
{
    if (!w)
        return nullptr;
    if (auto *pai = w->parentWidget(); pai && (qobject_cast<QComboBox *>(pai) || qobject_cast<QAbstractSpinBox *>(pai)))
        return pai;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
        || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
        return w;
    if (auto *pai = w->parentWidget();
        pai && (qobject_cast<QPlainTextEdit *>(pai->parentWidget()) || qobject_cast<QTextEdit *>(pai->parentWidget())))
        return pai->parentWidget(); // the viewport of a text edit
    return nullptr;
}

void pintar(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    if (qobject_cast<QComboBox *>(w))
        p.setColor(QPalette::Button, cor);
    w->setPalette(p);
}
} // namespace

TCorFoco::TCorFoco(QWidget *janela) : QObject(janela), FJanela(janela)
{
    connect(qApp, &QApplication::focusChanged, this, &TCorFoco::mudancaFoco);
}

void TCorFoco::instalar(QWidget *janela) { new TCorFoco(janela); }

void TCorFoco::mudancaFoco(QWidget *antigo, QWidget *novo)
{
    if (QWidget *e = editor(antigo); e && FJanela->isAncestorOf(e))
        pintar(e, Qt::white);
    if (QWidget *e = editor(novo); e && FJanela->isAncestorOf(e))
        pintar(e, CorFoco);
}
