#include "UnMatricularEmLoteProgresso.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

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
}

bool TProgressoLote::avancar(int passos)
{
    FBarra->setValue(FBarra->value() + passos);
    QCoreApplication::processEvents();
    return !FCancelado;
}

void TProgressoLote::terminar()
{
    FRodando = false;
    FBarra->reset();
    FBarra->hide();
    FEspera->setEnabled(true);
}
