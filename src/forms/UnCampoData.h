#pragma once

#include <QString>
#include <QVariant>

class QDateEdit;
class QWidget;

// A date box that stands for NULL when blank (its minimum), shown day/month/year; the record layer
// reads and writes it as NULL at that minimum.
QDateEdit *novaDataOpcional(const QString &nome, QWidget *parent);
// Its value: a null date when blank.
QVariant dataOuNulo(const QDateEdit *data);
