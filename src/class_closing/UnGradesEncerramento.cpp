/*
 * Builds the read-only table models and views shared by the class closing screens and fills them
 * from a query. When a query carries a leading key field, preencher stores it on the first cell's
 * Qt::UserRole and chave reads it back by row.
 */
#include "UnGradesEncerramento.h"

#include "forms/UnGradeBusca.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>

namespace TGradesEncerramento {

QStandardItemModel *modelo(const QStringList &cabecalhos, QWidget *pai)
{
    auto *m = new QStandardItemModel(0, int(cabecalhos.size()), pai);
    m->setHorizontalHeaderLabels(cabecalhos);
    return m;
}

QTableView *grade(QWidget *pai, const char *nome, QStandardItemModel *modelo)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    TGradeBusca::pintarLinhasImpares(g);
    return g;
}

void preencher(QStandardItemModel *modelo, QSqlQuery q)
{
    modelo->removeRows(0, modelo->rowCount());
    const int campos = q.record().count();
    // A 2-column model with a 3-field query gives primeiro = 1: field 0 becomes the key and fields
    // 1 and 2 fill the columns. With equal counts every field is shown and no key is stored.
    const int primeiro = campos > modelo->columnCount() ? 1 : 0;
    while (q.next()) {
        QList<QStandardItem *> linha;
        for (int c = primeiro; c < campos; ++c)
            linha << new QStandardItem(q.value(c).toString());
        if (primeiro)
            linha.first()->setData(q.value(0), Qt::UserRole);
        modelo->appendRow(linha);
    }
}

// Rows filled without a key hold no UserRole data, so this returns 0 for them.
int chave(const QStandardItemModel *modelo, int linha) { return modelo->item(linha, 0)->data(Qt::UserRole).toInt(); }

} // namespace TGradesEncerramento
