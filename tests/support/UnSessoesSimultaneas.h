#pragma once

// Simulated clerks: statements run at the same moment from connections of their own, for the
// tests of the database rules under load.
#include "UnBancoTeste.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct Resultado
{
    bool ok = false;
    QString valor;    // first column of the first row
    QString sqlstate; // when it failed
    QString mensagem;
};

// Runs each statement in a session of its own, all released together; each commits when its
// statement succeeded and rolls back otherwise.
QList<Resultado> simultaneos(const TBancoTeste &banco, const QList<QByteArray> &instrucoes);

// Fails on a deadlock or on any failure whose message is not one of the expected refusals.
bool semFalhasInesperadas(const QList<Resultado> &resultados, const QStringList &recusasAceitas, QString &erro);

// Another clerk runs antes in a transaction of its own and keeps it open while passo runs here; it
// commits as soon as a session of the database waits on one of its locks (or after ten seconds), so
// passo meets the other clerk's work exactly as it happens. The other clerk's result comes back.
Resultado comColegaEmTransacao(const TBancoTeste &banco, const QByteArray &antes, const std::function<void()> &passo);
