/*
 * Exports a table view's visible columns in two formats: an .xlsx workbook written through
 * libxlsxwriter, and a plain HTML table saved through QSaveFile. Both first fetch every row the
 * model can still load, so the file holds the whole result and not only the rows already loaded.
 * The workbook writer chooses number, date, date-time or text for each cell, and uses the list
 * model's record to recognise numeric columns whose values arrive as text.
 */
#include "UnExportarGrade.h"

#include "UnModeloLista.h"

#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QTableView>
#include <memory>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {

// Only integer and floating types count; numeric columns delivered as strings are caught through
// the record's field type instead.
bool numerico(QMetaType tipo)
{
    switch (tipo.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Splits a date-time into libxlsxwriter's fields, folding milliseconds into fractional seconds:
// 12:30:05.250 gives second 5.25.
lxw_datetime dataPlanilha(const QDateTime &d)
{
    const QDate dia = d.date();
    const QTime hora = d.time();
    return lxw_datetime{dia.year(),  dia.month(),   dia.day(),
                        hora.hour(), hora.minute(), hora.second() + hora.msec() / 1000.0};
}

} // namespace

void exportarGrade(QTableView *grade, const QString &arquivo, const QString &planilha, bool titulos)
{
    QAbstractItemModel *m = grade->model();
    // Loads every remaining batch so that rowCount() below covers the whole result.
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    // numeric columns arrive as text (high precision); the record still knows their type
    const auto *sql = qobject_cast<TModeloLista *>(m);
    const QSqlRecord campos = sql ? sql->record() : QSqlRecord();

    const QByteArray caminho = arquivo.toLocal8Bit();
    // The deleter closes the workbook if an exception leaves before the final close; release() at
    // the end hands it to the explicit close, whose error is checked.
    std::unique_ptr<lxw_workbook, lxw_error (*)(lxw_workbook *)> livro(workbook_new(caminho.constData()),
                                                                       workbook_close);
    if (!livro)
        throw std::runtime_error("Não foi possível criar o arquivo " + arquivo.toStdString());
    const QByteArray nomePlanilha = planilha.toUtf8();
    lxw_worksheet *folha = workbook_add_worksheet(livro.get(), nomePlanilha.constData());
    lxw_format *titulo = workbook_add_format(livro.get());
    format_set_bold(titulo);
    lxw_format *formatoData = workbook_add_format(livro.get());
    format_set_num_format(formatoData, "dd/mm/yyyy");
    lxw_format *formatoDataHora = workbook_add_format(livro.get());
    format_set_num_format(formatoDataHora, "dd/mm/yyyy hh:mm");

    // Counts only the columns written, so hidden grid columns leave no gap in the sheet.
    lxw_col_t coluna = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grade->isColumnHidden(c))
            continue;
        if (titulos)
            worksheet_write_string(folha, 0, coluna,
                                   m->headerData(c, Qt::Horizontal).toString().toUtf8().constData(), titulo);
        // Width in characters is the grid's pixel width divided by 7, never below 8: 140 px gives
        // 20, 35 px gives 8.
        worksheet_set_column(folha, coluna, coluna, qMax(8.0, grade->columnWidth(c) / 7.0), nullptr);
        for (int l = 0; l < m->rowCount(); ++l) {
            const QVariant v = m->index(l, c).data();
            const lxw_row_t linha = lxw_row_t(titulos ? l + 1 : l);
            // A null value leaves the cell empty instead of writing an empty text.
            if (v.isNull())
                continue;
            bool ok = false;
            const double numero = v.toDouble(&ok);
            // A value is a number when its own type is numeric, or when it converts to double and
            // the record types column c as numeric; without a TModeloLista the record is empty and
            // only the first test applies.
            if (numerico(v.metaType()) || (ok && c < campos.count() && numerico(campos.field(c).metaType()))) {
                worksheet_write_number(folha, linha, coluna, numero, nullptr);
            } else if (v.metaType().id() == QMetaType::QDate) {
                // A plain date is written at midnight with the date-only format.
                lxw_datetime d = dataPlanilha(v.toDate().startOfDay());
                worksheet_write_datetime(folha, linha, coluna, &d, formatoData);
            } else if (v.metaType().id() == QMetaType::QDateTime) {
                lxw_datetime d = dataPlanilha(v.toDateTime());
                worksheet_write_datetime(folha, linha, coluna, &d, formatoDataHora);
            } else {
                worksheet_write_string(folha, linha, coluna, v.toString().toUtf8().constData(), nullptr);
            }
        }
        ++coluna;
    }
    // libxlsxwriter writes the file on close, so this error is the one that tells whether the
    // export succeeded.
    const lxw_error erro = workbook_close(livro.release());
    if (erro != LXW_NO_ERROR)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(arquivo, QString::fromUtf8(lxw_strerror(erro)))
                                     .toStdString());
}

void exportarGradeHtml(QTableView *grade, const QString &arquivo)
{
    QAbstractItemModel *m = grade->model();
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    // Every cell is written as its toString() text, HTML-escaped, with no type detection; hidden
    // columns are skipped in the header and in each row alike.
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table border=\"1\">\n<tr>");
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grade->isColumnHidden(c))
            html += QStringLiteral("<th>") + m->headerData(c, Qt::Horizontal).toString().toHtmlEscaped()
                + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    for (int l = 0; l < m->rowCount(); ++l) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grade->isColumnHidden(c))
                html += QStringLiteral("<td>") + m->index(l, c).data().toString().toHtmlEscaped()
                    + QStringLiteral("</td>");
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table></body></html>\n");
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(html.toUtf8()) < 0 || !f.commit())
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()).toStdString());
}
