/*
 * Builds the pieces the calendar registers share: labelled pick lists in a register's filter panel
 * or in a row of filters, title and date rows of a form, upper-case text fields, the handling of a
 * refused duplicate key on a post, and rights checks on other registers' controls. filtro only
 * creates an empty pick list; preencher then fills it with a first item keyed 0 followed by the
 * query's rows. Rights are loaded again from the session on every check, and nothing is cached
 * between calls.
 */
#include "UnCamposCalendario.h"

#include "core/UnClassePermissoes.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnRegistro.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace TCamposCalendario {

namespace {

// The server's code for a row whose unique key is already taken.
const QLatin1String ChaveRepetida("23505");

// Accepts any text after rewriting it in place, so a typed key is never refused; only its case
// changes.
class TValidadorMaiusculas : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &) const override
    {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// Loads the rights of the session's user on controle and area in this system.
TPermissoes direitos(TSessao &sessao, const QString &controle, const QString &area)
{
    TPermissoes p(sessao);
    p.carregar(sessao.Fusuario, controle, area, TSessao::NomeSistema);
    return p;
}

} // namespace

void gravarSemRepetir(TRegistro &registro, const QString &titulo, const QString &mensagem)
{
    try {
        registro.gravar();
    } catch (const ErroBanco &e) {
        // Only the unique-key refusal is handled here; any other database error is rethrown
        // unchanged.
        if (e.sqlstate() != ChaveRepetida)
            throw;
        TMensagens::erro(titulo, mensagem);
        // The message has already been shown, so a different exception goes up: the caller's save
        // still stops, and the database error is not passed on.
        throw ErroExplicado();
    }
}

QComboBox *filtro(TfrmBaseSimplesCadastros *cadastro, const QString &rotulo, const char *nome, const char *nomeLimpar,
                  QToolButton **limpar)
{
    // The label and then the row go below whatever the panel's vertical column already holds.
    QFrame *painel = cadastro->pFiltrar;
    auto *coluna = static_cast<QVBoxLayout *>(painel->layout());
    coluna->addWidget(new QLabel(rotulo, painel));
    auto *c = new QComboBox(painel);
    c->setObjectName(QString::fromLatin1(nome));
    auto *linha = new QHBoxLayout;
    linha->addWidget(c, 1);
    if (nomeLimpar) {
        auto *b = new QToolButton(painel);
        b->setObjectName(QString::fromLatin1(nomeLimpar));
        b->setText(QStringLiteral("x"));
        b->setToolTip(QStringLiteral("Limpar"));
        // Clearing leaves no item selected (index -1), which is not the same as the key-0 first
        // item that preencher adds.
        QObject::connect(b, &QToolButton::clicked, c, [c] { c->setCurrentIndex(-1); });
        linha->addWidget(b);
        // limpar is optional, and it is set only when a clear button is made.
        if (limpar)
            *limpar = b;
    }
    coluna->addLayout(linha);
    return c;
}

QComboBox *filtro(QHBoxLayout *linha, const QString &rotulo, const char *nome)
{
    // The row must already belong to a widget's layout, because both new widgets take that widget
    // as their parent.
    QWidget *pai = linha->parentWidget();
    linha->addWidget(new QLabel(rotulo, pai));
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    linha->addWidget(c);
    return c;
}

void preencher(QComboBox *lista, TSessao &sessao, const QString &sql, const Parametros &parametros,
               const QString &primeiro)
{
    // Without the blocker, handlers of the index change would run on a cleared or half-filled
    // list; it is released when the function returns.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    lista->addItem(primeiro, 0);
    QSqlQuery q = sessao.Conexao.executar(sql, parametros);
    // Column 0 of the statement is the key and column 1 is the text, as in SqlAnos.
    while (q.next())
        lista->addItem(q.value(1).toString(), q.value(0));
    lista->setCurrentIndex(0);
}

void titulo(QFormLayout *form, const QString &texto)
{
    auto *l = new QLabel(texto, form->parentWidget());
    // The dynamic property lets a style sheet pick out the title, and the label spans the whole
    // row.
    l->setProperty("papel", QStringLiteral("destaque"));
    form->addRow(l);
}

QDateEdit *data(QFormLayout *form, const char *nome, const QString &rotulo)
{
    // The box starts at today's date.
    auto *d = new QDateEdit(QDate::currentDate(), form->parentWidget());
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    form->addRow(rotulo, d);
    return d;
}

void maiusculas(QLineEdit *campo) { campo->setValidator(new TValidadorMaiusculas(campo)); }

bool algumDireito(TSessao &sessao, const QString &controle, const QString &area)
{
    const TPermissoes p = direitos(sessao, controle, area);
    return p.consultar || p.novo || p.editar || p.remover;
}

bool podeConsultar(TSessao &sessao, const QString &controle, const QString &area)
{
    return direitos(sessao, controle, area).consultar;
}

} // namespace TCamposCalendario
