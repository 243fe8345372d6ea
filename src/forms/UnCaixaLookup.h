#pragma once

#include "db/UnConexao.h"

#include <QList>
#include <utility>

class QComboBox;

// Fills a pick list from a query whose first column is the row's key (kept as the item's data) and
// whose second is the text shown. Rows in primeiros (such as "Todos..." with key 0) come first.
// Nothing is chosen afterwards unless primeiros holds a row, then that one is.
void preencherCaixa(QComboBox *caixa, TConexao &conexao, const QString &sql, const Parametros &parametros = {},
                    const QList<std::pair<QVariant, QString>> &primeiros = {});
