/*
 * Shows the results of one or more queries as a single table model. definir starts over with one
 * result, acrescentar appends another result after the last row, and each result is kept with the
 * list row it starts at. Cells are read on demand by seeking the result that holds the row;
 * fetchMore runs a continuation set from outside, which is how more pages arrive.
 */
#include "UnModeloLista.h"

#include <algorithm>

TModeloLista::TModeloLista(QObject *parent) : QAbstractTableModel(parent) { }

void TModeloLista::definir(QSqlQuery consulta)
{
    // The reset also drops captions and the continuation, so both must be set again after each
    // definir.
    beginResetModel();
    FTrechos.clear();
    FTitulos.clear();
    FContinuar = nullptr;
    FCampos = consulta.record();
    // A size of -1, when the driver cannot report one, gives 0 rows.
    FLinhas = qMax(consulta.size(), 0);
    FTrechos.push_back({0, std::move(consulta)});
    endResetModel();
}

void TModeloLista::acrescentar(QSqlQuery consulta)
{
    // An empty result is not stored and changes nothing, since an insert of zero rows would be an
    // empty row range.
    const int novas = qMax(consulta.size(), 0);
    if (novas == 0)
        return;
    beginInsertRows(QModelIndex(), FLinhas, FLinhas + novas - 1);
    FTrechos.push_back({FLinhas, std::move(consulta)});
    FLinhas += novas;
    endInsertRows();
}

void TModeloLista::clear()
{
    beginResetModel();
    FTrechos.clear();
    FTitulos.clear();
    FCampos = QSqlRecord();
    FLinhas = 0;
    FContinuar = nullptr;
    endResetModel();
}

// upper_bound finds the first result starting after linha and the one before it holds the row.
// E.g. results starting at 0 and 500 with linha 730: upper_bound returns the end, the previous
// result starts at 500, and it seeks to its row 230. The range check keeps this from running on an
// empty vector.
QSqlQuery *TModeloLista::posicionar(int linha) const
{
    if (linha < 0 || linha >= FLinhas)
        return nullptr;
    const auto depois = std::upper_bound(FTrechos.cbegin(), FTrechos.cend(), linha,
                                         [](int l, const Trecho &t) { return l < t.inicio; });
    const Trecho &t = *std::prev(depois);
    return t.consulta.seek(linha - t.inicio) ? &t.consulta : nullptr;
}

QSqlRecord TModeloLista::record(int linha) const
{
    const QSqlQuery *q = posicionar(linha);
    // Outside the rows, or when the seek fails, the columns without values are returned.
    return q ? q->record() : FCampos;
}

int TModeloLista::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : FLinhas; }

int TModeloLista::columnCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : FCampos.count(); }

QVariant TModeloLista::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    const QSqlQuery *q = posicionar(indice.row());
    return q ? q->value(indice.column()) : QVariant();
}

QVariant TModeloLista::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole) {
        const QVariant titulo = FTitulos.value(secao);
        // A column without a caption of its own shows its field name.
        return titulo.isValid() ? titulo : QVariant(FCampos.fieldName(secao));
    }
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool TModeloLista::setHeaderData(int secao, Qt::Orientation orientacao, const QVariant &valor, int papel)
{
    // Only horizontal captions in EditRole, within the columns, are accepted; anything else
    // returns false and changes nothing.
    if (orientacao != Qt::Horizontal || papel != Qt::EditRole || secao < 0 || secao >= FCampos.count())
        return false;
    FTitulos.insert(secao, valor);
    emit headerDataChanged(orientacao, secao, secao);
    return true;
}

bool TModeloLista::canFetchMore(const QModelIndex &pai) const { return !pai.isValid() && FContinuar != nullptr; }

void TModeloLista::fetchMore(const QModelIndex &pai)
{
    // the reading may end the continuation it runs from
    if (const std::function<void()> continuar = canFetchMore(pai) ? FContinuar : nullptr)
        continuar();
}
