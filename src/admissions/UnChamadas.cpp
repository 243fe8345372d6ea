/*
 * Implements the period checks shared by the call screens and the form row that edits one end of a
 * call's period. errosPeriodo only gathers the messages, and validarPeriodo shows them together in
 * one error box.
 */
#include "UnChamadas.h"

#include "core/UnMensagens.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>

QStringList TChamadas::errosPeriodo(const QDate &inicio, const QDate &fim)
{
    QStringList erros;
    if (!inicio.isValid())
        erros << QStringLiteral("O campo data de início não pode ficar vazio!");
    if (!fim.isValid())
        erros << QStringLiteral("O campo data de fim não pode ficar vazio!");
    // The order check runs only when both dates are valid, so an empty date yields just its own
    // message. Equal dates pass.
    if (inicio.isValid() && fim.isValid() && fim < inicio)
        erros << QStringLiteral("O campo data de inicio não pode ser maior que a data de fim!");
    return erros;
}

bool TChamadas::validarPeriodo(const QDate &inicio, const QDate &fim)
{
    const QStringList erros = errosPeriodo(inicio, fim);
    if (erros.isEmpty())
        return true;
    TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("ERRO:\n\n") + erros.join(u'\n'));
    return false;
}

void TChamadas::linhaPeriodo(QFormLayout *form, const QString &rotulo, const char *nomeData, QDateEdit *&data,
                             const char *nomeHora, QTimeEdit *&hora)
{
    // Both pickers are parented to the form's widget, the date starts at today, and the hint label
    // repeats the time tooltip beside them.
    QWidget *pai = form->parentWidget();
    data = new QDateEdit(pai);
    data->setObjectName(QString::fromLatin1(nomeData));
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data->setCalendarPopup(true);
    data->setDate(QDate::currentDate());
    hora = new QTimeEdit(pai);
    hora->setObjectName(QString::fromLatin1(nomeHora));
    hora->setDisplayFormat(FormatoHora);
    const QString dica = QStringLiteral("(HH:mm - 24h)");
    hora->setToolTip(dica);
    auto *linha = new QHBoxLayout;
    linha->addWidget(data);
    linha->addWidget(hora);
    linha->addWidget(new QLabel(dica, pai));
    linha->addStretch();
    form->addRow(rotulo, linha);
}
