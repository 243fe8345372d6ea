/*
 * A label that acts as a link: it switches to a green, bold, underlined look while the mouse is
 * over it, returns to plain blue when the mouse leaves, and emits clicado on a left-button release
 * inside it.
 */
#include "UnRotuloLink.h"

#include <QMouseEvent>

TRotuloLink::TRotuloLink(const QString &nome, const QString &texto, QWidget *parent) : QLabel(texto, parent)
{
    setObjectName(nome);
    setCursor(Qt::PointingHandCursor);
    // Starts in the resting look, before any mouse event.
    saiuDoLink();
}

void TRotuloLink::sobreLink()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(9, 123, 2));
    setPalette(p);
    QFont f = font();
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
}

void TRotuloLink::saiuDoLink()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 128, 255));
    setPalette(p);
    QFont f = font();
    f.setBold(false);
    f.setUnderline(false);
    setFont(f);
}

void TRotuloLink::enterEvent(QEnterEvent *evento)
{
    QLabel::enterEvent(evento);
    sobreLink();
}

void TRotuloLink::leaveEvent(QEvent *evento)
{
    QLabel::leaveEvent(evento);
    saiuDoLink();
}

void TRotuloLink::mouseReleaseEvent(QMouseEvent *evento)
{
    QLabel::mouseReleaseEvent(evento);
    // The release must fall inside the label, so pressing and dragging out before letting go emits
    // nothing.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        emit clicado();
}
