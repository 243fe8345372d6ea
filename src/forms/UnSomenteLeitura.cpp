#include "UnSomenteLeitura.h"

#include "UnCorFoco.h"
#include "UnPartesBase.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>

namespace {
// On the area and on each field it holds; the style sheet keys on it.
const char *const Propriedade = "somenteLeitura";
// On what definirSomenteLeitura changed, so only that is given back.
const char *const Tomado = "somenteLeituraTomado";

// Keeps a pick-list or a check box from changing while it is held, leaving the focus free to pass
// through it and its text to be copied.
class TTrava : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!objeto->property(Propriedade).toBool())
            return false;
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress: {
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            static const QList<int> Livres = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Return,
                                              Qt::Key_Enter};
            return !Livres.contains(tecla->key()) && !tecla->matches(QKeySequence::Copy);
        }
        default:
            return false;
        }
    }
};

void repintar(QWidget *w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

// A field with a read-only mode of its own.
template <typename Campo> void travarEditor(Campo *campo, bool somenteLeitura)
{
    if (somenteLeitura && !campo->isReadOnly()) {
        campo->setReadOnly(true);
        campo->setProperty(Tomado, true);
    } else if (!somenteLeitura && campo->property(Tomado).toBool()) {
        campo->setReadOnly(false);
        campo->setProperty(Tomado, QVariant());
    }
}

// A button among the fields: it would change a value.
void travarBotao(QAbstractButton *botao, bool somenteLeitura)
{
    if (somenteLeitura && botao->isEnabled()) {
        habilitarComMotivo(botao, {{false, TMotivo::EmEdicao}});
        botao->setProperty(Tomado, true);
    } else if (!somenteLeitura && botao->property(Tomado).toBool()) {
        habilitarComMotivo(botao, {});
        botao->setProperty(Tomado, QVariant());
    }
}

void travarEscolha(QWidget *campo, QWidget *area, bool somenteLeitura)
{
    // one per area, found by name: without its own meta-object it cannot be found by class
    static const QString Nome = QStringLiteral("travaSomenteLeitura");
    QObject *trava = area->findChild<QObject *>(Nome, Qt::FindDirectChildrenOnly);
    if (!trava) {
        trava = new TTrava(area);
        trava->setObjectName(Nome);
    }
    campo->removeEventFilter(trava);
    if (somenteLeitura)
        campo->installEventFilter(trava);
}

bool travar(QWidget *w, QWidget *area, bool somenteLeitura)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // the text box of a spin box follows its box, and its colour comes from it
        if (qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            return false;
        // an editable pick-list's own text box follows its list
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            travarEditor(e, somenteLeitura);
    } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
        travarEditor(s, somenteLeitura);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        travarEditor(p, somenteLeitura);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        travarEditor(t, somenteLeitura);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        travarEscolha(c, area, somenteLeitura);
        if (c->lineEdit()) {
            c->lineEdit()->setProperty(Propriedade, somenteLeitura);
            travarEscolha(c->lineEdit(), area, somenteLeitura);
        }
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (!b->isCheckable()) {
            travarBotao(b, somenteLeitura);
            return false;
        }
        travarEscolha(b, area, somenteLeitura);
    } else {
        return false;
    }
    return true;
}
} // namespace

void definirSomenteLeitura(QWidget *area, bool somenteLeitura)
{
    area->setProperty(Propriedade, somenteLeitura);
    const QList<QWidget *> filhos = area->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        if (!travar(w, area, somenteLeitura) || w->property(Propriedade).toBool() == somenteLeitura)
            continue;
        w->setProperty(Propriedade, somenteLeitura);
        // a field not yet shown reads the property when it is first polished
        if (w->testAttribute(Qt::WA_WState_Polished))
            repintar(w);
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            pintarCampo(w);
    }
}

bool emSomenteLeitura(const QWidget *area) { return area->property(Propriedade).toBool(); }
