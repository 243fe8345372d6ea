#pragma once

#include <QAbstractButton>
#include <QIcon>
#include <QLayout>

// A clickable item of the main window's menu, painted in one of three shapes: a large card with its
// icon above the title, a list entry with a bold title over a line of examples, or a report link.
// text() is the item's caption; the title and detail are only what is drawn.
class TBotaoItem : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Forma { Cartao, Entrada, Link };

    TBotaoItem(Forma forma, const QString &legenda, const QString &titulo, const QString &detalhe, const QIcon &icone,
               QWidget *pai);

    Forma forma() const { return FForma; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return FForma == Forma::Link; }
    int heightForWidth(int largura) const override;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void enterEvent(QEnterEvent *evento) override;
    void leaveEvent(QEvent *evento) override;

private:
    Forma FForma;
    QString FTitulo;
    QString FDetalhe;
    bool FSobre = false;
};

// Lays widgets left to right and wraps to the next row, so groups of items fill any window width.
class TLayoutFluxo : public QLayout
{
public:
    explicit TLayoutFluxo(QWidget *pai, int espaco);
    ~TLayoutFluxo() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(FItens.size()); }
    QLayoutItem *itemAt(int indice) const override { return FItens.value(indice); }
    QLayoutItem *takeAt(int indice) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override { return dispor(QRect(0, 0, largura, 0), false); }
    void setGeometry(const QRect &area) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

private:
    int dispor(const QRect &area, bool aplicar) const;
    QList<QLayoutItem *> FItens;
    int FEspaco;
};
