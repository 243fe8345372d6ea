/*
 * Holds the shared behaviour of a record page and the small widget builders its pages use. iniciar
 * runs in a fixed order. Lists are filled first, so their items exist when binding puts the row's
 * value into each combo. Fields are bound before mostrar, and the edit mode comes last so it
 * reaches every editor already in place. The builders only create and set up widgets under a
 * parent given by the caller.
 */
#include "UnPaginaAcademico.h"

#include "forms/UnIcones.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

TPaginaAcademico::TPaginaAcademico(TDadosAcademico &dados, const QString &nome, QWidget *moldura)
    : QWidget(moldura), FDados(dados)
{
    setObjectName(nome);
}

void TPaginaAcademico::iniciar()
{
    preencherListas();
    vincularCampos();
    mostrar();
    definirEdicao(FDados.editando);
}

void TPaginaAcademico::vincular(TRegistro &registro, const Campos &campos)
{
    for (const auto &[editor, nome] : campos) {
        const QString coluna = QString::fromLatin1(nome);
        // read before binding: once bound, an editing row reads its value from the (still empty) editor
        const QVariant atual = registro.valor(coluna);
        registro.vincular(editor, coluna);
        // Writing the saved value back pushes it into the editor that was just bound, so the
        // editor shows the row instead of its own empty state.
        registro.definirValor(coluna, atual);
    }
}

namespace TCamposAcademico {

QLineEdit *texto(const char *nome, QWidget *pai, bool somenteLeitura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    return e;
}

QComboBox *combo(const char *nome, QWidget *pai, const TDadosAcademico::Lista &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const auto &i : itens)
        c->addItem(i.first, i.second);
    return c;
}

QSpinBox *ano(const char *nome, QWidget *pai, int minimo, int maximo)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    // The range starts one below minimo so that this lowest value shows the blank special text.
    // For ano(..., 1900, 2100) the box holds 1899 to 2100, and 1899 shows as blank.
    s->setRange(minimo - 1, maximo);
    s->setSpecialValueText(QStringLiteral(" "));
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return s;
}

QFormLayout *formulario(QWidget *pai)
{
    auto *f = new QFormLayout(pai);
    f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    f->setHorizontalSpacing(10);
    f->setVerticalSpacing(6);
    return f;
}

void preencher(QComboBox *c, const TDadosAcademico::Lista &itens)
{
    // The choice is kept by its data, not its index, because the refill can shift positions. A
    // choice no longer in the list (findData gives -1) falls to index 0, the empty item.
    const QVariant escolhido = c->currentData();
    c->clear();
    c->addItem(QString());
    for (const auto &i : itens)
        c->addItem(i.first, i.second);
    if (escolhido.isValid())
        c->setCurrentIndex(qMax(0, c->findData(escolhido)));
}

// Any id of 0 or below becomes a null QVariant: 0 gives NULL, 7 gives 7.
QVariant idOuNulo(int id) { return id > 0 ? QVariant(id) : QVariant(); }

} // namespace TCamposAcademico
