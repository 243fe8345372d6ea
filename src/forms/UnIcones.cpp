/*
 * Draws the toolbar pictures as vector line art and turns each kind into a QIcon. desenhar holds
 * the drawing of every kind on a 24 x 24 grid, and icone paints it into pixmaps of four sizes by
 * scaling that grid, adding a faded copy of each size for the disabled state. The finished icons
 * are kept in a static hash keyed by the kind, so later calls return the stored icon without
 * painting again.
 */
#include "UnIcones.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The four ink colours the drawings share; blue marks the main shape, green an addition, red a
// removal and grey neutral parts.
const QColor Azul(37, 99, 165);
const QColor Verde(46, 140, 72);
const QColor Vermelho(196, 52, 52);
const QColor Cinza(90, 98, 110);

// Draws on a 24 x 24 grid.
void desenhar(QPainter &p, TIcone qual)
{
    // Every stroke goes through this pen: round caps and joins keep line ends smooth when the grid
    // is scaled down to 16 pixels, and it resets the brush to none so a fill set for one shape
    // does not leak into the next.
    auto caneta = [&](const QColor &c, qreal largura = 2.0) {
        p.setPen(QPen(c, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
    };
    switch (qual) {
    case TIcone::Novo:
        caneta(Azul);
        // A sheet with its top right corner cut off; the two lines after it draw the folded corner
        // from (14, 3) down to (14, 8) and across to (19, 8).
        p.drawPath([] {
            QPainterPath c;
            c.moveTo(6, 3);
            c.lineTo(14, 3);
            c.lineTo(19, 8);
            c.lineTo(19, 21);
            c.lineTo(6, 21);
            c.closeSubpath();
            return c;
        }());
        p.drawLine(QPointF(14, 3), QPointF(14, 8));
        p.drawLine(QPointF(14, 8), QPointF(19, 8));
        // A thicker green plus centred near (12.5, 14.5), inside the sheet.
        caneta(Verde, 2.4);
        p.drawLine(QPointF(12.5, 11), QPointF(12.5, 18));
        p.drawLine(QPointF(9, 14.5), QPointF(16, 14.5));
        break;
    case TIcone::Editar:
        caneta(Azul);
        p.drawPath([] {
            QPainterPath c;
            c.moveTo(5, 19);
            c.lineTo(6, 15);
            c.lineTo(16, 5);
            c.lineTo(19, 8);
            c.lineTo(9, 18);
            c.closeSubpath();
            return c;
        }());
        p.drawLine(QPointF(14, 7), QPointF(17, 10));
        caneta(Cinza, 1.6);
        p.drawLine(QPointF(4, 21.5), QPointF(20, 21.5));
        break;
    case TIcone::Excluir:
        caneta(Vermelho);
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        // The lid's handle and the bin's body are open paths without closeSubpath, so they draw as
        // three sided outlines and stay unfilled.
        p.drawPath([] {
            QPainterPath c;
            c.moveTo(9, 6.5);
            c.lineTo(9.5, 3.5);
            c.lineTo(14.5, 3.5);
            c.lineTo(15, 6.5);
            return c;
        }());
        p.drawPath([] {
            QPainterPath c;
            c.moveTo(6, 6.5);
            c.lineTo(7, 21);
            c.lineTo(17, 21);
            c.lineTo(18, 6.5);
            return c;
        }());
        p.drawLine(QPointF(10, 10), QPointF(10.3, 17.5));
        p.drawLine(QPointF(14, 10), QPointF(13.7, 17.5));
        break;
    case TIcone::Imprimir:
        caneta(Cinza);
        p.drawRect(QRectF(7, 3, 10, 5));
        p.drawRoundedRect(QRectF(3, 8, 18, 9), 2, 2);
        // The white brush makes the paper rectangle cover the printer body's lines behind it; the
        // caneta call below turns the brush off again.
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 13, 10, 8));
        caneta(Azul, 1.4);
        p.drawLine(QPointF(9, 16), QPointF(15, 16));
        p.drawLine(QPointF(9, 18.5), QPointF(13, 18.5));
        break;
    case TIcone::Fechar:
        caneta(Cinza);
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3, 3);
        caneta(Vermelho, 2.4);
        p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
        p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
        break;
    // Both save kinds share the disk; SalvarNovo only adds the badge in the lower right corner.
    case TIcone::Salvar:
    case TIcone::SalvarNovo:
        caneta(Azul);
        p.drawPath([] {
            QPainterPath c;
            c.moveTo(4, 4);
            c.lineTo(17, 4);
            c.lineTo(20, 7);
            c.lineTo(20, 20);
            c.lineTo(4, 20);
            c.closeSubpath();
            return c;
        }());
        p.drawRect(QRectF(8, 4, 7, 5));
        p.drawRect(QRectF(7, 13, 10, 7));
        if (qual == TIcone::SalvarNovo) {
            // A white disc without an outline first wipes the disk's lines under the badge, so the
            // green plus stands on a clean patch.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(18, 18), 5.5, 5.5);
            caneta(Verde, 2.2);
            p.drawLine(QPointF(18, 14.5), QPointF(18, 21.5));
            p.drawLine(QPointF(14.5, 18), QPointF(21.5, 18));
        }
        break;
    case TIcone::Cancelar:
        caneta(Vermelho, 2.2);
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawLine(QPointF(6, 18), QPointF(18, 6));
        break;
    case TIcone::Voltar:
        caneta(Azul, 2.4);
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
        break;
    case TIcone::Filtrar:
        caneta(Azul);
        p.drawPath([] {
            QPainterPath c;
            c.moveTo(3.5, 4.5);
            c.lineTo(20.5, 4.5);
            c.lineTo(14, 12.5);
            c.lineTo(14, 19.5);
            c.lineTo(10, 21);
            c.lineTo(10, 12.5);
            c.closeSubpath();
            return c;
        }());
        break;
    case TIcone::Procurar:
        caneta(Cinza, 2.2);
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    }
}

} // namespace

// Builds the icon from pixmaps at 16, 24, 32 and 48 pixels, so a QIcon can pick the nearest size
// for each button.
QIcon icone(TIcone qual)
{
    // each kind is drawn once per process and shared by every button; QIcon copies share the pixmaps
    static QHash<int, QIcon> desenhados;
    // A kind already drawn returns the stored icon; the cache keys on the enum's integer value.
    const auto pronto = desenhados.constFind(int(qual));
    if (pronto != desenhados.cend())
        return *pronto;
    QIcon resultado;
    for (int lado : {16, 24, 32, 48}) {
        QPixmap pm(lado, lado);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The drawings use 24 x 24 coordinates; the scale maps them to the pixmap, e.g. at 16
        // pixels the factor is 16 / 24 = 0.667, so the point (12, 12) lands on (8, 8).
        p.scale(lado / 24.0, lado / 24.0);
        desenhar(p, qual);
        // The painter must end before the pixmap is copied into the icon, or the pixmap is still
        // being painted.
        p.end();
        resultado.addPixmap(pm);
        // a disabled button shows the same drawing faded
        QPixmap apagado(pm.size());
        apagado.fill(Qt::transparent);
        QPainter q(&apagado);
        // The normal pixmap drawn at 30 % opacity onto a transparent one gives the faded copy.
        q.setOpacity(0.3);
        q.drawPixmap(0, 0, pm);
        q.end();
        resultado.addPixmap(apagado, QIcon::Disabled);
    }
    // Stored only after all four sizes are added, so a cached icon always has every size.
    desenhados.insert(int(qual), resultado);
    return resultado;
}
