#pragma once

#include <QElapsedTimer>
#include <QObject>

class QCloseEvent;
class QProgressBar;
class QWidget;

// The progress of a long write over many rows: the bar advances and the window keeps painting between
// rows, while the rest of the screen waits (disabled) and only the cancel button answers. Cancelling
// is a request the loop reads at its next step, so the work in hand rolls back as a whole.
class TProgressoLote : public QObject
{
    Q_OBJECT
public:
    // espera: the part of the screen that waits while the work runs; cancelar may be null.
    TProgressoLote(QProgressBar *barra, QWidget *espera, QObject *parent);

    void iniciar(int total);
    // One more row done; false once a cancel was asked for.
    bool avancar(int passos = 1);
    void terminar();
    void pedirCancelamento() { FCancelado = true; }
    bool rodando() const { return FRodando; }
    bool cancelado() const { return FCancelado; }
    // Closing the window mid-run cancels the run instead (the window stays until it has rolled back):
    // true when the close was refused.
    bool adiarFechamento(QCloseEvent *evento);

private:
    QProgressBar *FBarra;
    QWidget *FEspera;
    QElapsedTimer FPintura; // since the window last handled its events
    bool FRodando = false;
    bool FCancelado = false;
};
