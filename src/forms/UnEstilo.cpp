#include "UnEstilo.h"

#include <QApplication>
#include <QFile>
#include <stdexcept>

// the resource lives in a static library: nothing would pull it into the program otherwise
static void carregarRecursos() { Q_INIT_RESOURCE(estilo); }

namespace TEstilo {

QString folha()
{
    carregarRecursos();
    QString texto;
    for (const QString &caminho : Folhas) {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::runtime_error("missing style sheet " + caminho.toStdString());
        texto += QString::fromUtf8(arquivo.readAll()) + QLatin1Char('\n');
    }
    return texto;
}

void aplicar() { qApp->setStyleSheet(folha()); }

} // namespace TEstilo
