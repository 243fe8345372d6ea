#pragma once

#include <QStringList>

class QSqlQuery;
class QStandardItemModel;
class QTableView;
class QWidget;

// The read-only grids of the class closing screens, filled from one statement each.
namespace TGradesEncerramento {

QStandardItemModel *modelo(const QStringList &cabecalhos, QWidget *pai);
// A grid of whole rows nobody edits, odd rows painted.
QTableView *grade(QWidget *pai, const char *nome, QStandardItemModel *modelo);
// Replaces the rows with those of q. When q has one field more than the model has columns, the first
// is the row's key (chave()), not shown.
void preencher(QStandardItemModel *modelo, QSqlQuery q);
int chave(const QStandardItemModel *modelo, int linha);

} // namespace TGradesEncerramento
