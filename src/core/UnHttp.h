#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

// GET requests to the institutional web services. Answers arrive on the GUI thread through the
// event loop, so a slow or absent service never freezes a screen; every request has a time limit.
class THttp
{
public:
    struct Resposta
    {
        bool respondeu = false; // the server answered (any status)
        int status = 0;
        QByteArray corpo;       // also the body of an error answer
        QString erro;           // why there was no answer
        bool sucesso() const { return respondeu && status >= 200 && status < 300; }
    };
    using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

    static constexpr int TempoLimitePadrao = 8000;

    // aoTerminar runs once, unless contexto is destroyed first.
    static void obter(const QUrl &url, const Cabecalhos &cabecalhos, QObject *contexto,
                      std::function<void(const Resposta &)> aoTerminar, int tempoLimite = TempoLimitePadrao);

    // Only this machine may be reached over plain http; everything else must be https.
    static bool transporteSeguro(const QUrl &url);
};
