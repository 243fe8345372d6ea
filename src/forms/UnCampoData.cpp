/*
 * Creates date boxes whose minimum, 01/01/1900 shown as a blank, means "no date", and turns that
 * minimum back into a null QDate variant.
 */
#include "UnCampoData.h"

#include <QDateEdit>

QDateEdit *novaDataOpcional(const QString &nome, QWidget *parent)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(nome);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    // the minimum stands for "no date"
    e->setMinimumDate(QDate(1900, 1, 1));
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(e->minimumDate());
    return e;
}

QVariant dataOuNulo(const QDateEdit *data)
{
    return data->date() == data->minimumDate() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(data->date());
}
