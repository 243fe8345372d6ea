#pragma once

#include <QObject>

class QWidget;

// Gives a field its background: light blue while it has the focus, the read-only grey while its
// area is held read-only ("somenteLeitura"), or else the one it inherits. The style draws pick-lists
// and spin boxes once per palette and keeps the drawing in Qt's pixmap cache under the palette's key,
// so a palette made for each field (or for each paint, as a style-sheet background does) leaves new
// drawings behind at every opening of a form; these colours are a few palettes made once and shared.
void pintarCampo(QWidget *campo);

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
