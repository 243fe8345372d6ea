#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

class QObject;

// GET requests to the institutional web services. Answers arrive on the GUI thread through the
// event loop, so a slow or absent service never freezes a screen. A service is not trusted: every
// request has a total deadline (a trickling answer is cut like a silent one), an answer larger than
// what it may carry is abandoned, and a redirect is followed only to the same scheme, host and port.
class THttp
{
public:
    struct Resposta
    {
        bool respondeu = false; // the server answered completely, within the limits (any status)
        bool invalida = false;  // it answered, but more than the request allows: abandoned
        int status = 0;
        QByteArray corpo; // also the body of an error answer
        QString erro;     // why there was no answer
        bool sucesso() const { return respondeu && status >= 200 && status < 300; }
    };
    using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

    static constexpr int TempoLimitePadrao = 8000;
    // A JSON or text answer of the institutional services is a few hundred bytes.
    static constexpr qint64 TamanhoLimitePadrao = 64 * 1024;

    // aoTerminar runs once, unless contexto is destroyed first (the request is then abandoned).
    // tempoLimite (ms) bounds the whole request; tamanhoLimite (bytes) the answer's body.
    static void obter(const QUrl &url, const Cabecalhos &cabecalhos, QObject *contexto,
                      std::function<void(const Resposta &)> aoTerminar, int tempoLimite = TempoLimitePadrao,
                      qint64 tamanhoLimite = TamanhoLimitePadrao);

    // Only this machine may be reached over plain http; everything else must be https.
    static bool transporteSeguro(const QUrl &url);
};
