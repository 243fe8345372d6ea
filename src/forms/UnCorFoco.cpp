#include "UnCorFoco.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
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

const QColor CorSomenteLeitura(0xf1, 0xf3, 0xf6);

// A palette with every role set, so a field that takes it keeps its key instead of getting a copy of
// its own; a pick-list's face is its button, so it takes the colour there too.
const QPalette &paleta(const QColor &fundo, bool botao)
{
    static QHash<QPair<QRgb, bool>, QPalette> feitas;
    const auto chave = qMakePair(fundo.rgb(), botao);
    auto it = feitas.find(chave);
    if (it == feitas.end()) {
        QPalette p = QApplication::palette();
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r)
                p.setBrush(QPalette::ColorGroup(g), QPalette::ColorRole(r),
                           p.brush(QPalette::ColorGroup(g), QPalette::ColorRole(r)));
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Base, fundo);
            if (botao)
                p.setColor(g, QPalette::Button, fundo);
        }
        it = feitas.insert(chave, p);
    }
    return *it;
}
} // namespace

void pintarCampo(QWidget *campo)
{
    const bool lista = qobject_cast<QComboBox *>(campo);
    const bool caixa = qobject_cast<QAbstractSpinBox *>(campo);
    const QWidget *foco = QApplication::focusWidget();
    QPalette cores;
    if (foco && (foco == campo || campo->isAncestorOf(foco)))
        cores = paleta(CorFoco, lista);
    else if (campo->property("somenteLeitura").toBool() && (lista || caixa))
        cores = paleta(CorSomenteLeitura, lista);
    campo->setPalette(cores);
    // a spin box's text box paints its own background and keeps the palette it had when the box was polished
    if (caixa)
        for (QLineEdit *texto : campo->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly))
            texto->setPalette(cores);
}

TCorFoco::TCorFoco(QWidget *janela) : QObject(janela), FJanela(janela)
{
    connect(qApp, &QApplication::focusChanged, this, &TCorFoco::mudancaFoco);
}

void TCorFoco::instalar(QWidget *janela) { new TCorFoco(janela); }

void TCorFoco::mudancaFoco(QWidget *antigo, QWidget *novo)
{
    if (QWidget *e = editor(antigo); e && FJanela->isAncestorOf(e))
        pintarCampo(e);
    if (QWidget *e = editor(novo); e && FJanela->isAncestorOf(e))
        pintarCampo(e);
}
