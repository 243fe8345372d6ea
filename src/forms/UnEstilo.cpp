#include "UnEstilo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <stdexcept>

// the resource lives in a static library: nothing would pull it into the program otherwise
static void carregarRecursos() { Q_INIT_RESOURCE(estilo); }

namespace {
// The style sheet's style keeps, per widget, the rules it looked up for it, and forgets them when the
// widget is destroyed; but it does not watch the text box inside a spin box or an editable pick-list
// (that box takes its look from its container), so the entry made while the text box was built stays
// behind: about 1.6 KiB for every date field of every form ever opened. A style sheet of its own, even
// a blank one, makes the style watch it like any other widget; it is given one when it is first
// polished.
class TVigiaEstilo : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Polish)
            if (auto *texto = qobject_cast<QLineEdit *>(objeto); texto && texto->styleSheet().isEmpty()) {
                const QWidget *caixa = texto->parentWidget();
                if (qobject_cast<const QAbstractSpinBox *>(caixa) || qobject_cast<const QComboBox *>(caixa))
                    texto->setStyleSheet(QStringLiteral(" "));
            }
        return false;
    }
};
} // namespace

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

void aplicar()
{
    qApp->setStyleSheet(folha());
    static QObject *vigia = nullptr;
    if (!vigia) {
        vigia = new TVigiaEstilo(qApp);
        qApp->installEventFilter(vigia);
    }
}

} // namespace TEstilo
