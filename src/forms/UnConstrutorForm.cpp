#include "UnConstrutorForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace TConstrutorForm {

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

QLabel *nota(QFormLayout *form, const QString &texto)
{
    auto *l = new QLabel(texto, form->parentWidget());
    l->setProperty("papel", QStringLiteral("nota"));
    l->setWordWrap(true);
    form->addRow(QString(), l);
    return l;
}

} // namespace TConstrutorForm
