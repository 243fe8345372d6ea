/*
 * Sends GET requests with size and time limits through one shared QNetworkAccessManager, and
 * reports each outcome to a callback when the reply finishes. obter attaches three watchers to the
 * reply: a declared Content-Length over the limit, a body that grows past it while being read, and
 * a deadline timer. Each watcher records its reason in shared state and aborts the reply. The
 * finished handler then turns that state into a Resposta.
 */
#include "UnHttp.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {
QNetworkAccessManager &rede()
{
    // Created on first use and never deleted, so every request shares one manager for the rest of
    // the program.
    static QNetworkAccessManager *gerenciador = new QNetworkAccessManager;
    return *gerenciador;
}
} // namespace

bool THttp::transporteSeguro(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress endereco(host);
    return !endereco.isNull() && endereco.isLoopback();
}

void THttp::obter(const QUrl &url, const Cabecalhos &cabecalhos, QObject *contexto,
                  std::function<void(const Resposta &)> aoTerminar, int tempoLimite, qint64 tamanhoLimite)
{
    QNetworkRequest pedido(url);
    pedido.setTransferTimeout(tempoLimite);
    // an account or token in the request never follows a redirect to another host or scheme
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    for (const auto &[nome, valor] : cabecalhos)
        pedido.setRawHeader(nome, valor);
    QNetworkReply *resposta = rede().get(pedido);

    // The body is read as it arrives, so the limit holds however the service sends it.
    struct Estado
    {
        QByteArray corpo;
        bool excedeu = false;
        bool esgotou = false;
    };
    // Shared by the watchers and the finished handler, which all outlive this call.
    auto estado = std::make_shared<Estado>();
    const auto abandonar = [resposta](bool Estado::*motivo, const std::shared_ptr<Estado> &e) {
        // The reason is recorded before abort(), because the finished handler reads it to decide
        // the outcome.
        e.get()->*motivo = true;
        resposta->abort();
    };
    QObject::connect(resposta, &QNetworkReply::metaDataChanged, resposta, [=] {
        const QVariant tamanho = resposta->header(QNetworkRequest::ContentLengthHeader);
        if (tamanho.isValid() && tamanho.toLongLong() > tamanhoLimite)
            abandonar(&Estado::excedeu, estado);
    });
    QObject::connect(resposta, &QIODevice::readyRead, resposta, [=] {
        // Reads at most one byte past the limit. With 65536 allowed and 70000 waiting, 65537 are
        // taken, and the size check then aborts.
        estado->corpo += resposta->read(tamanhoLimite + 1 - estado->corpo.size());
        if (estado->corpo.size() > tamanhoLimite)
            abandonar(&Estado::excedeu, estado);
    });
    // Cuts off a reply that keeps trickling bytes, which the transfer timeout alone would let run,
    // because each arrival resets it.
    QTimer::singleShot(tempoLimite, resposta, [=] { abandonar(&Estado::esgotou, estado); });
    if (contexto)
        QObject::connect(contexto, &QObject::destroyed, resposta, &QNetworkReply::abort);

    QPointer<QObject> guarda(contexto);
    QObject::connect(resposta, &QNetworkReply::finished, resposta,
                     [resposta, guarda, estado, tamanhoLimite, aoTerminar = std::move(aoTerminar)] {
                         resposta->deleteLater();
                         // The context is gone, so there is nobody to tell.
                         if (!guarda)
                             return;
                         Resposta r;
                         if (estado->excedeu) {
                             r.invalida = true;
                             r.erro = QStringLiteral("resposta maior que o permitido");
                         } else if (estado->esgotou) {
                             r.erro = QStringLiteral("tempo esgotado");
                         } else {
                             // Bytes that readyRead left unread are collected here, so the limit
                             // is checked again.
                             estado->corpo += resposta->readAll();
                             if (estado->corpo.size() > tamanhoLimite) {
                                 r.invalida = true;
                                 r.erro = QStringLiteral("resposta maior que o permitido");
                                 aoTerminar(r);
                                 return;
                             }
                             const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                             // Any HTTP status, even 404, counts as answered. No status means a
                             // network failure or an abort.
                             r.respondeu = status.isValid();
                             r.status = status.toInt();
                             r.corpo = estado->corpo;
                             if (!r.respondeu)
                                 r.erro = resposta->error() == QNetworkReply::OperationCanceledError
                                     ? QStringLiteral("tempo esgotado")
                                     : resposta->errorString();
                         }
                         aoTerminar(r);
                     });
}
