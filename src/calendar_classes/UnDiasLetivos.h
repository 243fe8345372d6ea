#pragma once

#include <QDate>
#include <QList>
#include <QSet>

#include <array>

// The school days of an academic year: Monday to Saturday, less its days off.
struct TDiasLetivos
{
    std::array<int, 6> porDia{}; // Monday .. Saturday
    int folgas = 0;              // days off inside the year, each day once, Sundays included

    int uteis() const;

    // Counts the days from inicio to fim, both included; nothing when inicio is after fim.
    // A day off is taken out of its weekday once, however many reasons it has.
    static TDiasLetivos contar(const QDate &inicio, const QDate &fim, const QSet<QDate> &folgas);
    // The dates a holiday of every year (day and month) falls on from inicio to fim: one in each
    // calendar year the span reaches.
    static QList<QDate> datasDoFeriado(int dia, int mes, const QDate &inicio, const QDate &fim);
};
