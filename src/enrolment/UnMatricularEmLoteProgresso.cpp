#include "UnMatricularEmLoteProgresso.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

namespace {
// How often a run lets the window handle its events: often enough to paint and take a cancel at
// once, rarely enough that a run of short statements does not spend its time repainting.
constexpr int IntervaloPinturaMs = 40;
} // namespace

TProgressoLote::TProgressoLote(QProgressBar *barra, QWidget *espera, QObject *parent)
    : QObject(parent), FBarra(barra), FEspera(espera)
{
    FBarra->hide();
}

void TProgressoLote::iniciar(int total)
{
    FRodando = true;
    FCancelado = false;
    FEspera->setEnabled(false);
    FBarra->setRange(0, qMax(total, 1));
    FBarra->setValue(0);
    FBarra->show();
    QCoreApplication::processEvents();
    FPintura.start();
}

bool TProgressoLote::avancar(int passos)
{
    FBarra->setValue(FBarra->value() + passos);
    if (FPintura.elapsed() >= IntervaloPinturaMs) {
        QCoreApplication::processEvents();
        FPintura.restart();
    }
    return !FCancelado;
}

void TProgressoLote::terminar()
{
    FRodando = false;
    FBarra->reset();
    FBarra->hide();
    FEspera->setEnabled(true);
}

bool TProgressoLote::adiarFechamento(QCloseEvent *evento)
{
    if (!FRodando)
        return false;
    FCancelado = true;
    evento->ignore();
    return true;
}
