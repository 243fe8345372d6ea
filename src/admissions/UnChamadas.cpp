#include "UnChamadas.h"

#include "core/UnMensagens.h"

#include <QDateEdit>
#include <QTimeEdit>

QStringList TChamadas::errosPeriodo(const QDate &inicio, const QDate &fim)
{
    QStringList erros;
    if (!inicio.isValid())
        erros << QStringLiteral("O campo data de início não pode ficar vazio!");
    if (!fim.isValid())
        erros << QStringLiteral("O campo data de fim não pode ficar vazio!");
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

QDateEdit *TChamadas::novaData(const char *nome, QWidget *pai)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setDate(QDate::currentDate());
    return d;
}

QTimeEdit *TChamadas::novaHora(const char *nome, QWidget *pai)
{
    auto *t = new QTimeEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setDisplayFormat(FormatoHora);
    t->setToolTip(QStringLiteral("(HH:mm - 24h)"));
    return t;
}
