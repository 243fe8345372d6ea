/*
 * Helpers the faculty screens share: finding a list screen's search row, and a delegate that
 * colours one column by whether its text equals a given value.
 */
#include "UnPartesFaculdades.h"

#include "forms/UnBase.h"
#include "forms/UnModeloLista.h"

#include <QHBoxLayout>

namespace TPartesFaculdades {

QHBoxLayout *linhaBusca(TfrmBase *tela)
{
    // The result is null when the search bar's layout is not a horizontal one.
    return qobject_cast<QHBoxLayout *>(tela->findChild<QWidget *>(QStringLiteral("barraBusca"))->layout());
}

} // namespace TPartesFaculdades

TDelegadoAtivo::TDelegadoAtivo(const QString &campo, const QString &sim, QObject *parent)
    : QStyledItemDelegate(parent), FCampo(campo), FSim(sim)
{
}

void TDelegadoAtivo::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const auto *modelo = qobject_cast<const TModeloLista *>(indice.model());
    // Only cells of the column named FCampo in a TModeloLista are restyled; all others keep the
    // default style.
    if (!modelo || modelo->record().fieldName(indice.column()) != FCampo)
        return;
    opcao->font.setBold(true);
    // The text must equal FSim exactly to be shown green.
    opcao->backgroundBrush = indice.data().toString() == FSim ? QColor(128, 255, 128) : QColor(255, 113, 113);
}
