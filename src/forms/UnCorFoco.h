#pragma once

#include <QObject>

class QWidget;

// Paints the editor that has the focus light blue and the others white, inside one window. Each
// window has its own, so closing one leaves the colouring of the others alone.
class TCorFoco : public QObject
{
public:
    static void instalar(QWidget *janela);

private:
    explicit TCorFoco(QWidget *janela);
    void mudancaFoco(QWidget *antigo, QWidget *novo);
    QWidget *FJanela;
};
