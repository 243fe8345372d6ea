#include "UnFotoAcademico.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

TFotoAcademico::TFotoAcademico(QWidget *parent) : QLabel(parent), FRede(new QNetworkAccessManager(this))
{
    setObjectName(QStringLiteral("imgFoto"));
    setFixedSize(Largura, Altura);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("QLabel#imgFoto { background: #eef1f5; border: 1px solid #cfd6df; border-radius: 4px; }"));
    mostrarSubstituta();
}

QString TFotoAcademico::url(const QString &base, const QString &hash)
{
    QString b = base.trimmed();
    while (b.endsWith(u'/'))
        b.chop(1);
    return b + QStringLiteral("/foto/") + QString::fromLatin1(QUrl::toPercentEncoding(hash))
        + QStringLiteral("/%1/%2").arg(Largura).arg(Altura);
}

void TFotoAcademico::carregar(const QString &base, const QString &hash)
{
    if (FPendente) {
        FPendente->disconnect(this);
        FPendente->abort();
        FPendente->deleteLater();
        FPendente = nullptr;
    }
    mostrarSubstituta();
    const QUrl endereco(url(base, hash));
    if (base.trimmed().isEmpty() || hash.trimmed().isEmpty() || !endereco.isValid()) {
        emit carregada(false);
        return;
    }
    QNetworkRequest pedido(endereco);
    pedido.setTransferTimeout(TempoLimiteMs);
    FPendente = FRede->get(pedido);
    connect(FPendente, &QNetworkReply::finished, this, [this, r = FPendente] { respondida(r); });
}

void TFotoAcademico::respondida(QNetworkReply *resposta)
{
    if (resposta == FPendente)
        FPendente = nullptr;
    resposta->deleteLater();
    QPixmap foto;
    if (resposta->error() == QNetworkReply::NoError && foto.loadFromData(resposta->readAll()) && !foto.isNull()) {
        setPixmap(foto.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        FTemFoto = true;
        emit carregada(true);
        return;
    }
    emit carregada(false);
}

void TFotoAcademico::mostrarSubstituta()
{
    FTemFoto = false;
    QPixmap figura(Largura - 4, Altura - 4);
    figura.fill(Qt::transparent);
    QPainter p(&figura);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 199, 210));
    const qreal cx = figura.width() / 2.0;
    p.drawEllipse(QPointF(cx, figura.height() * 0.36), 26, 30);
    p.drawRoundedRect(QRectF(cx - 46, figura.height() * 0.62, 92, 60), 30, 30);
    p.setPen(QColor(110, 120, 132));
    p.drawText(QRectF(0, figura.height() - 22, figura.width(), 18), Qt::AlignCenter, QStringLiteral("Sem foto"));
    p.end();
    setPixmap(figura);
}
