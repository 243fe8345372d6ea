/*
 * Draws the main menu's clickable items in one of three shapes, and lays them out in rows that
 * wrap. TBotaoItem keeps only its shape, the drawn title and detail, and a hover flag that the
 * enter and leave events set before a repaint. The Link shape wraps its text, so it reports a
 * height for each width. TLayoutFluxo asks each item for its size and that height through dispor,
 * both to place the items and to tell its parent how tall a given width makes it.
 */
#include "UnBotaoItem.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace {
constexpr int LarguraCartao = 156;
constexpr int AlturaCartao = 112;
constexpr int TamanhoIcone = 36;
constexpr int LarguraLink = 480;
constexpr int Margem = 8;

const QColor CorTexto(0x1f, 0x2d, 0x3d);
const QColor CorApagada(0x9a, 0xa3, 0xad);
const QColor CorLink(0x1a, 0x5f, 0xb4);
const QColor CorBorda(0xd5, 0xdd, 0xe7);
const QColor CorSobre(0xe8, 0xf1, 0xfc);
const QColor CorDestaque(0x3b, 0x7d, 0xd8);
} // namespace

// The drawn title falls back to the caption when none is given. The caption stays the button's
// text and accessible name.
TBotaoItem::TBotaoItem(Forma forma, const QString &legenda, const QString &titulo, const QString &detalhe,
                       const QIcon &icone, QWidget *pai)
    : QAbstractButton(pai), FForma(forma), FTitulo(titulo.isEmpty() ? legenda : titulo), FDetalhe(detalhe)
{
    setText(legenda);
    setAccessibleName(legenda);
    setIcon(icone);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    // Links keep a fixed height but ask for height-for-width, so the layout can give wrapped text
    // its extra rows.
    if (FForma == Forma::Link) {
        QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    } else if (FForma == Forma::Entrada) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // A tooltip is set only when the drawn text differs from the caption or adds a detail, so that
    // the caption can still be read.
    if (FTitulo != legenda || !FDetalhe.isEmpty())
        setToolTip(legenda);
}

// A card is always 156×112. An entry is 280 wide, and 52 tall when the detail line needs room
// below the title, 40 without it.
QSize TBotaoItem::sizeHint() const
{
    switch (FForma) {
    case Forma::Cartao:
        return {LarguraCartao, AlturaCartao};
    case Forma::Entrada:
        return {280, FDetalhe.isEmpty() ? 40 : 52};
    case Forma::Link:
        break;
    }
    // A link is as wide as its one-line text plus the two margins, capped at 480. For example,
    // text 600 px wide gets 480, then wraps inside 464 px.
    const int largura = qMin(fontMetrics().horizontalAdvance(text()) + 2 * Margem, LarguraLink);
    return {largura, heightForWidth(largura)};
}

// Returns -1 for cards and entries, which means they have no height-for-width.
int TBotaoItem::heightForWidth(int largura) const
{
    if (FForma != Forma::Link)
        return -1;
    // The 10000 px tall box only stops the height from being clipped. The +6 matches the 3 px
    // insets that paintEvent uses above and below the link text.
    const QRect r = fontMetrics().boundingRect(QRect(0, 0, qMax(1, largura - 2 * Margem), 10000), Qt::TextWordWrap,
                                               text());
    return r.height() + 6;
}

void TBotaoItem::enterEvent(QEnterEvent *evento)
{
    FSobre = true;
    update();
    QAbstractButton::enterEvent(evento);
}

void TBotaoItem::leaveEvent(QEvent *evento)
{
    FSobre = false;
    update();
    QAbstractButton::leaveEvent(evento);
}

void TBotaoItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ativo = isEnabled();
    // The hover look is dropped while the button is disabled, even though FSobre may still be set.
    const bool sobre = ativo && FSobre;
    const QIcon::Mode modo = ativo ? QIcon::Normal : QIcon::Disabled;

    if (FForma == Forma::Link) {
        QFont f = font();
        f.setUnderline(sobre || hasFocus());
        p.setFont(f);
        p.setPen(ativo ? (isDown() ? CorDestaque.darker(130) : CorLink) : CorApagada);
        p.drawText(rect().adjusted(Margem, 3, -Margem, -3), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter,
                   text());
        return;
    }

    // The 1.5 px inset keeps the 2 px focus pen, which is centred on the outline, inside the
    // widget.
    const QRectF caixa = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath contorno;
    contorno.addRoundedRect(caixa, 8, 8);
    QColor fundo = !ativo ? QColor(0xf3, 0xf5, 0xf8) : (isDown() ? CorSobre.darker(106) : sobre ? CorSobre : Qt::white);
    p.fillPath(contorno, fundo);
    p.setPen(QPen(sobre || hasFocus() ? CorDestaque : CorBorda, hasFocus() ? 2 : 1));
    p.drawPath(contorno);

    QFont negrito = font();
    negrito.setBold(true);
    p.setPen(ativo ? CorTexto : CorApagada);
    if (FForma == Forma::Cartao) {
        // For a 112 px card, the icon takes y 12 to 47, and the title box starts at 55 and is 53
        // px tall.
        const QRect areaIcone(0, 12, width(), TamanhoIcone);
        icon().paint(&p, areaIcone, Qt::AlignCenter, modo);
        p.setFont(negrito);
        const QRect areaTexto(Margem, areaIcone.bottom() + 8, width() - 2 * Margem, height() - areaIcone.bottom() - 12);
        p.drawText(areaTexto, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, FTitulo);
        // The detail is skipped when it repeats the title. It starts 2 px below the height that
        // the wrapped bold title actually takes.
        if (!FDetalhe.isEmpty() && FDetalhe != FTitulo) {
            QFont pequeno = font();
            pequeno.setPointSizeF(font().pointSizeF() * 0.85);
            p.setFont(pequeno);
            p.setPen(ativo ? CorApagada.darker(140) : CorApagada);
            const int h = QFontMetrics(negrito).boundingRect(areaTexto, Qt::TextWordWrap, FTitulo).height();
            p.drawText(areaTexto.adjusted(0, h + 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                       FDetalhe);
        }
        return;
    }

    // list entry: small icon, bold title, examples underneath
    const QRect areaIcone(10, 0, 24, height());
    icon().paint(&p, areaIcone, Qt::AlignCenter, modo);
    const QRect areaTexto(areaIcone.right() + 10, 4, width() - areaIcone.right() - 20, height() - 8);
    p.setFont(negrito);
    // Without a detail, the title is centred vertically. With one, the title sits at the top and
    // the detail is cut to a single line at the bottom.
    if (FDetalhe.isEmpty()) {
        p.drawText(areaTexto, Qt::AlignLeft | Qt::AlignVCenter, FTitulo);
        return;
    }
    p.drawText(areaTexto, Qt::AlignLeft | Qt::AlignTop, FTitulo);
    QFont pequeno = font();
    pequeno.setPointSizeF(font().pointSizeF() * 0.9);
    p.setFont(pequeno);
    p.setPen(ativo ? CorApagada.darker(140) : CorApagada);
    p.drawText(areaTexto, Qt::AlignLeft | Qt::AlignBottom,
               QFontMetrics(pequeno).elidedText(FDetalhe, Qt::ElideRight, areaTexto.width()));
}

TLayoutFluxo::TLayoutFluxo(QWidget *pai, int espaco) : QLayout(pai), FEspaco(espaco) { setContentsMargins(0, 0, 0, 0); }

// The layout owns its items and deletes them here. takeAt returns null once the list is empty,
// which ends the loop.
TLayoutFluxo::~TLayoutFluxo()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void TLayoutFluxo::addItem(QLayoutItem *item) { FItens.append(item); }

QLayoutItem *TLayoutFluxo::takeAt(int indice)
{
    if (indice < 0 || indice >= FItens.size())
        return nullptr;
    return FItens.takeAt(indice);
}

void TLayoutFluxo::setGeometry(const QRect &area)
{
    QLayout::setGeometry(area);
    dispor(area, true);
}

// The preferred size puts every visible item on one row, with spacing only between items. Hidden
// items add nothing.
QSize TLayoutFluxo::sizeHint() const
{
    // everything on one row; narrower areas wrap
    int largura = 0;
    int altura = 0;
    for (QLayoutItem *item : FItens)
        if (!item->isEmpty()) {
            largura += (largura ? FEspaco : 0) + item->sizeHint().width();
            altura = qMax(altura, item->sizeHint().height());
        }
    const QMargins m = contentsMargins();
    return {largura + m.left() + m.right(), altura + m.top() + m.bottom()};
}

// The minimum is the largest single item, so the layout may shrink to one item per row.
QSize TLayoutFluxo::minimumSize() const
{
    QSize s;
    for (QLayoutItem *item : FItens)
        if (!item->isEmpty())
            s = s.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Places the items left to right, or only measures them when aplicar is false, and returns the
// height used including margins. Each width is clamped to the area. A new row starts when an item
// would pass the right edge and the current row already holds something, so the first item of a
// row never wraps. For example, with 500 px, 156 px cards and a spacing of 8, cards sit at x 0,
// 164 and 328, and the fourth wraps.
int TLayoutFluxo::dispor(const QRect &area, bool aplicar) const
{
    const QMargins m = contentsMargins();
    const QRect util = area.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = util.x();
    int y = util.y();
    int alturaLinha = 0;
    for (QLayoutItem *item : FItens) {
        if (item->isEmpty())
            continue;
        QSize s = item->sizeHint();
        s.setWidth(qMin(s.width(), util.width()));
        if (x + s.width() > util.right() + 1 && alturaLinha > 0) {
            x = util.x();
            y += alturaLinha + FEspaco;
            alturaLinha = 0;
        }
        // Height-for-width items get their height at the clamped width, so a link narrowed by the
        // clamp grows taller.
        const int altura = item->hasHeightForWidth() ? item->heightForWidth(s.width()) : s.height();
        if (aplicar)
            item->setGeometry(QRect(QPoint(x, y), QSize(s.width(), altura)));
        x += s.width() + FEspaco;
        alturaLinha = qMax(alturaLinha, altura);
    }
    return y + alturaLinha - util.y() + m.top() + m.bottom();
}
