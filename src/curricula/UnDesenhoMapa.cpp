/*
 * Draws a two-column map of labelled entries with lines joining pairs, and lets the user pick one
 * entry per column. definirColunas replaces both columns and clears selections, hover and links,
 * so definirLigacoes must follow it; a link whose ends are not both shown is dropped. areaNaLinha
 * gives each label's rectangle beside the central drawing area, one row per Passo, and the same
 * rectangles serve painting, hit testing in rotuloEm, hover, clicks and tooltips. A left click
 * stores the entry of the label hit and emits selecaoMudou.
 */
#include "UnDesenhoMapa.h"

#include "forms/UnIcones.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace {
// the platform's colour values FF8000, 027B09 and A3C1E0
const QColor CorTexto(0x00, 0x80, 0xFF);
const QColor CorSobMouse(0x09, 0x7B, 0x02);
const QColor FundoLigado(0xE0, 0xC1, 0xA3);
const QColor CorLinha(0x40, 0x40, 0x40);
constexpr int AlturaRotulo = 14, Marcador = 14;
} // namespace

TDesenhoMapa::TDesenhoMapa(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Desenho"));
    // Mouse tracking lets moves without a pressed button reach mouseMoveEvent, which drives the
    // hover underline.
    setMouseTracking(true);
    QFont f = font();
    f.setPixelSize(11); // one name every 15 pixels
    setFont(f);
}

void TDesenhoMapa::definirColunas(const QList<Rotulo> &esquerda, const QList<Rotulo> &direita)
{
    FEsquerda = esquerda;
    FDireita = direita;
    FSelEsquerda = FSelDireita = 0;
    FSobMouse = {false, -1};
    FLigacoes.clear();
    // The size hint depends on the row count, so geometry is refreshed and the widget resized to
    // it.
    updateGeometry();
    resize(sizeHint());
    update();
}

void TDesenhoMapa::definirLigacoes(const QList<Ligacao> &ligacoes)
{
    FLigacoes.clear();
    for (const Ligacao &l : ligacoes)
        if (!area(true, l.de).isEmpty() && !area(false, l.para).isEmpty())
            FLigacoes << l;
    update();
}

QSize TDesenhoMapa::sizeHint() const
{
    // Height follows the longer column with Topo above and below; example: 12 left and 5 right
    // names give Topo + 12 * Passo + Topo.
    const int linhas = std::max(FEsquerda.size(), FDireita.size());
    return {2 * (Margem + LarguraColuna) + LarguraDesenho, Topo + linhas * Passo + Topo};
}

QRect TDesenhoMapa::areaNaLinha(bool esquerda, int linha) const
{
    // Width is the elided text's width plus 6, the 3 pixels on each side that paintEvent takes off
    // again before drawing.
    const int largura = fontMetrics().horizontalAdvance(textoNaLinha(esquerda, linha)) + 6;
    const int y = Topo + linha * Passo;
    // the left names end at the drawing's left edge, the right ones start at its right edge
    return esquerda ? QRect(esquerdaDesenho() - largura, y, largura, AlturaRotulo)
                    : QRect(direitaDesenho(), y, largura, AlturaRotulo);
}

QString TDesenhoMapa::textoNaLinha(bool esquerda, int linha) const
{
    // a name longer than its column is cut with an ellipsis (the tooltip has it whole)
    return fontMetrics().elidedText((esquerda ? FEsquerda : FDireita)[linha].texto, Qt::ElideRight, LarguraColuna - 6);
}

// Looks an entry up by its id, not its row; an empty rectangle means the entry is not in that
// column.
QRect TDesenhoMapa::area(bool esquerda, int entrada) const
{
    const QList<Rotulo> &coluna = esquerda ? FEsquerda : FDireita;
    for (int i = 0; i < coluna.size(); ++i)
        if (coluna[i].entrada == entrada)
            return areaNaLinha(esquerda, i);
    return {};
}

QString TDesenhoMapa::textoSelecionado(bool esquerda) const
{
    const int entrada = selecionada(esquerda);
    for (const Rotulo &r : esquerda ? FEsquerda : FDireita)
        if (r.entrada == entrada)
            return r.texto;
    return {};
}

bool TDesenhoMapa::ligada(bool esquerda, int entrada) const
{
    return std::any_of(FLigacoes.cbegin(), FLigacoes.cend(),
                       [&](const Ligacao &l) { return (esquerda ? l.de : l.para) == entrada; });
}

std::pair<bool, int> TDesenhoMapa::rotuloEm(const QPoint &ponto) const
{
    const int linha = (ponto.y() - Topo) / Passo;
    // This check is needed because division rounds toward zero: a point 5 pixels above Topo would
    // otherwise give row 0.
    if (ponto.y() < Topo)
        return {false, -1};
    // The left column is tried first, and the point must fall inside the label's own rectangle,
    // not just its row; the result is the row, not the entry.
    for (bool esquerda : {true, false})
        if (linha < (esquerda ? FEsquerda : FDireita).size() && areaNaLinha(esquerda, linha).contains(ponto))
            return {esquerda, linha};
    return {false, -1};
}

void TDesenhoMapa::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int x0 = esquerdaDesenho(), x1 = direitaDesenho();
    // Links are drawn first so the labels' text lands on top of their shaded backgrounds.
    for (const Ligacao &l : std::as_const(FLigacoes)) {
        const QRect de = area(true, l.de), para = area(false, l.para);
        p.fillRect(de, FundoLigado);
        p.fillRect(para, FundoLigado);
        p.setPen(QPen(CorLinha, 1));
        // The line starts at the drawing's left edge at the left label's height, slants to 35
        // pixels short of the right edge at the right label's height, then runs straight in.
        p.drawPolyline(
            QPolygon({QPoint(x0, de.center().y()), QPoint(x1 - 35, para.center().y()), QPoint(x1, para.center().y())}));
        // the kind sits on the line's last stretch, above it
        p.drawText(QRect(x1 - 30, para.top() - 6, 30, AlturaRotulo), Qt::AlignLeft | Qt::AlignVCenter, l.tipo);
    }
    // Built once on first paint and kept; the left marker is the right one flipped horizontally.
    static const QPixmap marcaDireita = icone(TIcone::Voltar).pixmap(Marcador, Marcador);
    static const QPixmap marcaEsquerda = QPixmap::fromImage(marcaDireita.toImage().mirrored(true, false));
    for (bool esquerda : {true, false}) {
        const QList<Rotulo> &coluna = esquerda ? FEsquerda : FDireita;
        for (int i = 0; i < coluna.size(); ++i) {
            const QRect r = areaNaLinha(esquerda, i);
            const bool sob = FSobMouse == std::pair{esquerda, i};
            QFont f = font();
            f.setUnderline(sob);
            p.setFont(f);
            p.setPen(sob ? CorSobMouse : CorTexto);
            p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignHCenter, textoNaLinha(esquerda, i));
            // Selection is compared by entry id, so the marker follows the entry rather than a
            // row.
            if (coluna[i].entrada == selecionada(esquerda))
                p.drawPixmap(esquerda ? r.left() - Marcador - 2 : r.right() + 3, r.top(),
                             esquerda ? marcaEsquerda : marcaDireita);
        }
    }
}

void TDesenhoMapa::mouseMoveEvent(QMouseEvent *evento)
{
    const auto sob = rotuloEm(evento->position().toPoint());
    // Repaints only when the hovered label changes, not on every move.
    if (sob != FSobMouse) {
        FSobMouse = sob;
        if (sob.second >= 0)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        update();
    }
}

void TDesenhoMapa::leaveEvent(QEvent *)
{
    FSobMouse = {false, -1};
    unsetCursor();
    update();
}

void TDesenhoMapa::mousePressEvent(QMouseEvent *evento)
{
    const auto [esquerda, linha] = rotuloEm(evento->position().toPoint());
    // Misses and buttons other than the left are ignored; otherwise that column's selection
    // becomes the entry of the row hit.
    if (linha < 0 || evento->button() != Qt::LeftButton)
        return;
    (esquerda ? FSelEsquerda : FSelDireita) = (esquerda ? FEsquerda : FDireita)[linha].entrada;
    update();
    emit selecaoMudou();
}

bool TDesenhoMapa::event(QEvent *evento)
{
    // The tooltip shows the full, unelided name; returning true keeps the default tooltip handling
    // from running.
    if (evento->type() == QEvent::ToolTip) {
        auto *ajuda = static_cast<QHelpEvent *>(evento);
        const auto [esquerda, linha] = rotuloEm(ajuda->pos());
        if (linha >= 0)
            QToolTip::showText(ajuda->globalPos(), (esquerda ? FEsquerda : FDireita)[linha].texto, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(evento);
}
