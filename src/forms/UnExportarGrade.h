#pragma once

#include <QString>

class QTableView;

// Writes the visible columns and every row of a grid to an .xlsx workbook: titles in the first row
// (unless titulos is false: the rows start at the first), numbers as numbers and dates as dates.
// Throws std::runtime_error when the file cannot be written.
void exportarGrade(QTableView *grade, const QString &arquivo, const QString &planilha, bool titulos = true);

// Writes the visible columns and every row of a grid as one HTML table (UTF-8), which spreadsheet and
// word processors open when the file is named .xls or .doc. Throws std::runtime_error on failure.
void exportarGradeHtml(QTableView *grade, const QString &arquivo);
