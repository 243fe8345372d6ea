/*
 * Runs the query first, then refills the combo without emitting signals: the fixed rows come
 * first, then each result row with column 1 as the shown text and column 0 as the data.
 */
#include "UnCaixaLookup.h"

#include <QComboBox>
#include <QSignalBlocker>

void preencherCaixa(QComboBox *caixa, TConexao &conexao, const QString &sql, const Parametros &parametros,
                    const QList<std::pair<QVariant, QString>> &primeiros)
{
    QSqlQuery q = conexao.executar(sql, parametros);
    const QSignalBlocker quieto(caixa);
    caixa->clear();
    for (const auto &[chave, texto] : primeiros)
        caixa->addItem(texto, chave);
    while (q.next())
        caixa->addItem(q.value(1).toString(), q.value(0));
    // Index -1 leaves nothing chosen when there are no fixed rows.
    caixa->setCurrentIndex(primeiros.isEmpty() ? -1 : 0);
}
