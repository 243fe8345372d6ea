#include "UnDescritorTela.h"

namespace {
QList<const TDescritorTela *> &registro()
{
    static QList<const TDescritorTela *> lista;
    return lista;
}
} // namespace

TDescritorTela::TDescritorTela(TDadosTela dados) : TDadosTela(std::move(dados))
{
    Q_ASSERT_X(bool(fabrica) != bool(endereco), "TDescritorTela", qPrintable(itens.join(u',')));
    registro().append(this);
}

TDescritorTela::~TDescritorTela() { registro().removeOne(this); }

const QList<const TDescritorTela *> &TDescritorTela::todas() { return registro(); }

const TDescritorTela *TDescritorTela::doItem(const QString &item)
{
    // the last one declared wins, so a test may stand in for a screen while its declaration lives
    const QList<const TDescritorTela *> &lista = registro();
    for (auto i = lista.crbegin(); i != lista.crend(); ++i)
        if ((*i)->itens.contains(item))
            return *i;
    return nullptr;
}
