#include "UnHttp.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {
QNetworkAccessManager &rede()
{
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
                  std::function<void(const Resposta &)> aoTerminar, int tempoLimite)
{
    QNetworkRequest pedido(url);
    pedido.setTransferTimeout(tempoLimite);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[nome, valor] : cabecalhos)
        pedido.setRawHeader(nome, valor);
    QNetworkReply *resposta = rede().get(pedido);
    QPointer<QObject> guarda(contexto);
    QObject::connect(resposta, &QNetworkReply::finished, resposta, [resposta, guarda, aoTerminar = std::move(aoTerminar)] {
        resposta->deleteLater();
        if (!guarda)
            return;
        Resposta r;
        const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        r.respondeu = status.isValid();
        r.status = status.toInt();
        r.corpo = resposta->readAll();
        if (!r.respondeu)
            r.erro = resposta->error() == QNetworkReply::OperationCanceledError
                ? QStringLiteral("tempo esgotado") : resposta->errorString();
        aoTerminar(r);
    });
}
