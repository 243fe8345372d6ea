#pragma once

#include <QStyledItemDelegate>
#include <functional>

// Marks the rows of a list (TLista) whose field campo holds valor: pintar changes how each of their
// cells is drawn (a grey text, a background). The field is read from the list's own model, so it
// may be a hidden column.
class TDestaqueLinhas : public QStyledItemDelegate
{
public:
    using Pintar = std::function<void(QStyleOptionViewItem &)>;

    TDestaqueLinhas(const QString &campo, const QString &valor, Pintar pintar, QObject *parent);

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    QString FCampo, FValor;
    Pintar FPintar;
};
