/*
 * Helpers the course screens share: builders of labelled form widgets (shift list, fixed choices,
 * capitalised text, years), the layout of the small course dialogs, and the lookup of a course's
 * title. Each builder adds its widget to the given form and returns it for the caller to keep.
 */
#include "UnPartesCursos.h"

#include "db/UnConexao.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSqlQuery>

namespace TPartesCursos {

const QList<std::pair<QString, QString>> &turnos()
{
    // The list order is the order the shift box shows.
    static const QList<std::pair<QString, QString>> lista{
        {QStringLiteral("NSMT"), QStringLiteral("Noturno, Sábado Manhã e Tarde")},
        {QStringLiteral("MSMT"), QStringLiteral("Manhã, Sábado Manhã e Tarde")},
        {QStringLiteral("MA"), QStringLiteral("Matutino")},
        {QStringLiteral("NO"), QStringLiteral("Noturno")},
        {QStringLiteral("IN"), QStringLiteral("Integral")},
        {QStringLiteral("LIVRE"), QStringLiteral("Livre")},
        {QStringLiteral("VE"), QStringLiteral("Vespertino")},
        {QStringLiteral("VSMT"), QStringLiteral("Vespertino, Sábado Manhã e Tarde")}};
    return lista;
}

QComboBox *listaTurnos(QFormLayout *form, const char *nome, const QString &rotulo)
{
    QComboBox *c = TConstrutorForm::lista(form, nome, rotulo);
    for (const auto &[codigo, texto] : turnos())
        c->addItem(texto, codigo);
    return c;
}

void mostrarTurno(QComboBox *caixa, const QString &codigo)
{
    // A code missing from the list is appended with the code as its text: "XY" gets its own item
    // and is selected. An empty code matches no item, so the index becomes -1.
    if (!codigo.isEmpty() && caixa->findData(codigo) < 0)
        caixa->addItem(codigo, codigo);
    caixa->setCurrentIndex(caixa->findData(codigo));
}

QComboBox *opcoes(QFormLayout *form, const char *nome, const QString &rotulo,
                  const QList<std::pair<QString, QVariant>> &itens)
{
    QComboBox *c = TConstrutorForm::lista(form, nome, rotulo);
    for (const auto &[texto, valor] : itens)
        c->addItem(texto, valor);
    return c;
}

QLineEdit *maiusculas(QFormLayout *form, const char *nome, const QString &rotulo, int maximo)
{
    QLineEdit *e = TConstrutorForm::texto(form, nome, rotulo, maximo);
    // textEdited fires only on user edits, so the setText inside does not loop. The cursor is
    // restored because setText moves it to the end.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &texto) {
        const int cursor = e->cursorPosition();
        e->setText(texto.toUpper());
        e->setCursorPosition(cursor);
    });
    return e;
}

QDoubleSpinBox *anos(QFormLayout *form, const char *nome, const QString &rotulo)
{
    auto *s = new QDoubleSpinBox(form->parentWidget());
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(0, 30);
    s->setDecimals(1);
    form->addRow(rotulo, s);
    return s;
}

QString tituloCurso(const QVariant &codigo, const QVariant &nome)
{
    // Code 123 and name Direito give "[123]Direito".
    return u'[' + codigo.toString() + u']' + nome.toString();
}

void disporDialogo(QDialog *janela, QLabel *titulo, std::initializer_list<QWidget *> linha, QTableView *grid,
                   QPushButton *fechar)
{
    auto *botoes = new QHBoxLayout;
    for (QWidget *w : linha)
        botoes->addWidget(w, qobject_cast<QComboBox *>(w) ? 1 : 0);
    auto *raiz = new QVBoxLayout(janela);
    raiz->addWidget(titulo);
    raiz->addLayout(botoes);
    raiz->addWidget(grid, 1);
    raiz->addWidget(fechar, 0, Qt::AlignRight);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QDialog::accept);
}

std::pair<QString, QString> codigoNomeCurso(TConexao &conexao, int curso)
{
    QSqlQuery q = conexao.executar(QStringLiteral("SELECT c.codigo, r.nome FROM secretaria.cursos c LEFT JOIN "
                                                  "secretaria.registros_curso r ON r.id = c.registro_atual "
                                                  "WHERE c.id = :curso"),
                                   {{QStringLiteral("curso"), curso}});
    // No such course gives an empty pair; a course without a current registration gives an empty
    // name.
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString()};
}

} // namespace TPartesCursos
