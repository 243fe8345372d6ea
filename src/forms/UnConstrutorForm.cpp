/*
 * Creates form widgets with their object names set. Each one is either added as a labelled row to
 * a QFormLayout, owned by the layout's parent widget, or placed under a given parent. Look comes
 * from the papel property read by the style sheet, except for legends, which set their palette
 * directly.
 */
#include "UnConstrutorForm.h"

#include <QColor>
#include <QFont>
#include <QPalette>

#include "UnIcones.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

namespace TConstrutorForm {

// Any maximo of 0 or below keeps QLineEdit's default limit; for example, 60 limits the field to 60
// characters.
QLineEdit *texto(QFormLayout *form, const char *nome, const QString &rotulo, int maximo)
{
    auto *e = new QLineEdit(form->parentWidget());
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    form->addRow(rotulo, e);
    return e;
}

QComboBox *lista(QFormLayout *form, const char *nome, const QString &rotulo, const char *nomeBotao,
                 const QString &textoBotao, QToolButton **botao)
{
    auto *c = new QComboBox(form->parentWidget());
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(260);
    // Without nomeBotao the combo takes the row alone and botao is left untouched; with it, the
    // combo stretches and the button keeps its natural width.
    if (!nomeBotao) {
        form->addRow(rotulo, c);
        return c;
    }
    auto *b = new QToolButton(form->parentWidget());
    b->setObjectName(QString::fromLatin1(nomeBotao));
    b->setText(textoBotao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *linha = new QHBoxLayout;
    linha->addWidget(c, 1);
    linha->addWidget(b);
    form->addRow(rotulo, linha);
    // botao may be null when the caller does not need the button.
    if (botao)
        *botao = b;
    return c;
}

QLabel *valor(QFormLayout *form, const char *nome, const QString &rotulo)
{
    auto *l = new QLabel(form->parentWidget());
    l->setObjectName(QString::fromLatin1(nome));
    l->setProperty("papel", QStringLiteral("valor"));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(rotulo, l);
    return l;
}

QLabel *legenda(const char *nome, const QString &texto, const QColor &fundo, const QColor &cor, bool negrito,
                QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    QPalette cores = l->palette();
    // An invalid colour leaves that palette role as it was. Background filling is turned on only
    // for a valid fundo, so otherwise the parent shows through.
    if (cor.isValid())
        cores.setColor(QPalette::WindowText, cor);
    if (fundo.isValid())
        cores.setColor(QPalette::Window, fundo);
    l->setPalette(cores);
    l->setAutoFillBackground(fundo.isValid());
    if (negrito) {
        QFont fonte = l->font();
        fonte.setBold(true);
        l->setFont(fonte);
    }
    return l;
}

QLabel *nota(QFormLayout *form, const QString &texto)
{
    auto *l = new QLabel(texto, form->parentWidget());
    l->setProperty("papel", QStringLiteral("nota"));
    l->setWordWrap(true);
    // The empty label keeps the note in the field column, under the row above.
    form->addRow(QString(), l);
    return l;
}

QGroupBox *grupo(const char *nome, const QString &titulo, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // An auto-default push button in a dialog becomes the default while focused, so Enter in a
    // nearby field would click it.
    b->setAutoDefault(false);
    return b;
}

QTableView *grade(const char *nome, QAbstractItemModel *modelo, QWidget *pai)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    // Editing, multi-selection and the row-number header are all switched off, so a click or
    // double-click picks one whole row.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QToolButton *limpar(const char *nome, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(icone(TIcone::Cancelar));
    b->setToolTip(QStringLiteral("Limpar"));
    b->setAutoRaise(true);
    return b;
}

// Both widgets move into a new container that takes the field's former parent. The caller places
// the returned widget where the field would have gone; zero margins keep it aligned with plain
// fields.
QWidget *comBotao(QWidget *campo, QToolButton *botao)
{
    auto *w = new QWidget(campo->parentWidget());
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    campo->setParent(w);
    botao->setParent(w);
    l->addWidget(campo, 1);
    l->addWidget(botao);
    return w;
}

} // namespace TConstrutorForm
