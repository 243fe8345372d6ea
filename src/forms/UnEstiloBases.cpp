#include "UnEstiloBases.h"

#include <QApplication>
#include <QFile>

// The resource lives in a static library: it must be pulled in by name (outside any namespace).
static void carregarRecurso() { Q_INIT_RESOURCE(UnBases); }

QString TEstiloBases::regras()
{
    static const QString texto = [] {
        carregarRecurso();
        QFile f(QStringLiteral(":/estilo/UnBases.qss"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("the style of the form bases is missing from the resources");
        return QString::fromUtf8(f.readAll());
    }();
    return texto;
}

void TEstiloBases::aplicar()
{
    static bool aplicado = false;
    if (aplicado || !qApp)
        return;
    aplicado = true;
    qApp->setStyleSheet(qApp->styleSheet() + u'\n' + regras());
}
