#pragma once

#include <QLabel>

// A label that works as a link: blue, green bold and underlined under the mouse, with the hand cursor.
class TRotuloLink : public QLabel
{
    Q_OBJECT
public:
    TRotuloLink(const QString &nome, const QString &texto, QWidget *parent);

    void sobreLink();
    void saiuDoLink();

signals:
    void clicado();

protected:
    void enterEvent(QEnterEvent *evento) override;
    void leaveEvent(QEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
};
