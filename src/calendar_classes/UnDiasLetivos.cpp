/*
 * Counts the school days between two dates by weekday, taking out the days off that fall inside
 * them, and lists where a recurring holiday lands.
 */
#include "UnDiasLetivos.h"

#include <numeric>

int TDiasLetivos::uteis() const { return std::accumulate(porDia.cbegin(), porDia.cend(), 0); }

TDiasLetivos TDiasLetivos::contar(const QDate &inicio, const QDate &fim, const QSet<QDate> &folgas)
{
    TDiasLetivos d;
    if (!inicio.isValid() || !fim.isValid() || inicio > fim)
        return d;
    // dayOfWeek gives Monday as 1, so Monday to Saturday fill slots 0 to 5. For example, a Monday
    // to the following Sunday adds 1 to each slot, and uteis gives 6.
    for (QDate dia = inicio; dia <= fim; dia = dia.addDays(1))
        if (dia.dayOfWeek() != Qt::Sunday)
            ++d.porDia[dia.dayOfWeek() - 1];
    for (const QDate &dia : folgas) {
        if (dia < inicio || dia > fim)
            continue;
        ++d.folgas;
        // A Sunday day off counts in folgas but takes nothing from porDia.
        if (dia.dayOfWeek() != Qt::Sunday)
            --d.porDia[dia.dayOfWeek() - 1];
    }
    return d;
}

QList<QDate> TDiasLetivos::datasDoFeriado(int dia, int mes, const QDate &inicio, const QDate &fim)
{
    QList<QDate> datas;
    for (int ano = inicio.year(); ano <= fim.year(); ++ano) {
        const QDate d(ano, mes, dia);
        if (d.isValid() && d >= inicio && d <= fim)
            datas << d;
    }
    return datas;
}
