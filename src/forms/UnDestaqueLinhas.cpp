/*
 * Fills each cell's style option as usual, then hands it to the caller's painter when the row's
 * named field holds exactly the given text.
 */
#include "UnDestaqueLinhas.h"

#include "UnModeloLista.h"

TDestaqueLinhas::TDestaqueLinhas(const QString &campo, const QString &valor, Pintar pintar, QObject *parent)
    : QStyledItemDelegate(parent), FCampo(campo), FValor(valor), FPintar(std::move(pintar))
{
}

void TDestaqueLinhas::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const auto *modelo = qobject_cast<const TModeloLista *>(indice.model());
    // Any other model, or a field the record lacks, gives -1, so no row is marked.
    const int coluna = modelo ? modelo->record().indexOf(FCampo) : -1;
    if (coluna >= 0 && indice.siblingAtColumn(coluna).data().toString() == FValor)
        FPintar(*opcao);
}
