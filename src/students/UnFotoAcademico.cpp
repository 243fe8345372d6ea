/*
 * Shows a student's photo in a fixed 130 by 190 label. The constructor and each load first draw a
 * placeholder, then carregar builds the service URL and asks THttp for it asynchronously. Each
 * request takes a new number from FPedido, and the reply callback drops any answer whose number is
 * no longer the latest, so a slow earlier reply cannot replace a newer photo or placeholder.
 */
#include "UnFotoAcademico.h"

#include "core/UnHttp.h"
#include "core/UnPropriedadesSistema.h"
#include "core/UnSessao.h"

#include <QPainter>
#include <QPixmap>
#include <QUrl>

TFotoAcademico::TFotoAcademico(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("imgFoto"));
    setFixedSize(Largura, Altura);
    setAlignment(Qt::AlignCenter);
    mostrarSubstituta();
}

QString TFotoAcademico::url(const QString &base, const QString &hash)
{
    // The key is percent-encoded so that a key containing "/" or spaces stays a single path
    // segment, followed by the widget's width and height.
    return semBarraFinal(base) + QStringLiteral("/foto/") + QString::fromLatin1(QUrl::toPercentEncoding(hash))
        + QStringLiteral("/%1/%2").arg(Largura).arg(Altura);
}

void TFotoAcademico::carregar(const QString &base, const QString &hash)
{
    // Numbering before anything else means a reply still pending from an earlier call now carries
    // a smaller number and is ignored by the check in the callback.
    const int pedido = ++FPedido;
    FTemFoto = false;
    mostrarSubstituta();
    const QUrl endereco(url(base, hash));
    // A blank base or key ends at once with carregada(false) and leaves the placeholder drawn just
    // above.
    if (base.trimmed().isEmpty() || hash.trimmed().isEmpty() || !endereco.isValid()) {
        emit carregada(false);
        return;
    }
    THttp::obter(
        endereco, {}, this,
        [this, pedido](const THttp::Resposta &r) {
            if (pedido != FPedido)
                return;
            QPixmap foto;
            const bool ok = r.sucesso() && foto.loadFromData(r.corpo) && !foto.isNull();
            if (ok) {
                // Scaled to 4 px less than the label each way, the same size as the placeholder,
                // keeping the photo's proportions.
                setPixmap(foto.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
                FTemFoto = true;
            }
            // Any other answer clears the tooltip, including an ordinary failure.
            setToolTip(r.invalida ? RespostaInvalida : QString());
            emit carregada(ok);
        },
        TempoLimiteMs, TamanhoLimite);
}

void TFotoAcademico::carregar(TSessao &sessao, const QString &hash)
{
    carregar(propriedadeSistema(sessao.Conexao, QStringLiteral("Servidor Foto")), hash);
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
