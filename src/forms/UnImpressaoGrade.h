#pragma once

#include <QString>

class QTableView;

// Prints the visible columns and every row of a grid under a title, through the print preview.
void imprimirGrade(QTableView *grade, const QString &titulo);
