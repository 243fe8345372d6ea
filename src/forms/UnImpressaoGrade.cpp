/*
 * Prints a table view as an HTML table through a print preview dialog. It first makes the model
 * read all its rows, builds a table of the columns the grid does not hide, with the model's header
 * captions and cell display texts escaped as HTML, then hands the document to the dialog to paint
 * on request.
 */
#include "UnImpressaoGrade.h"

#include "core/UnMensagens.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>

void imprimirGrade(QTableView *grade, const QString &titulo)
{
    QAbstractItemModel *m = grade->model();
    // With a model that reads in pages, every fetchMore reads one more page; the loop keeps going
    // until the model reports nothing left, so the print holds the whole result and not only the
    // rows scrolled to.
    while (m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    QString html = QStringLiteral(
                       "<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>")
                       .arg(titulo.toHtmlEscaped());
    // The shown column numbers are kept so every row prints its cells in the same columns as the
    // header.
    QList<int> colunas;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!grade->isColumnHidden(c)) {
            colunas << c;
            html += QStringLiteral("<th bgcolor=\"#e8edf3\">%1</th>")
                        .arg(m->headerData(c, Qt::Horizontal).toString().toHtmlEscaped());
        }
    html += QStringLiteral("</tr>");
    for (int l = 0; l < m->rowCount(); ++l) {
        html += QStringLiteral("<tr>");
        for (int c : colunas)
            html += QStringLiteral("<td>%1</td>").arg(m->index(l, c).data().toString().toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");

    QTextDocument documento;
    documento.setHtml(html);
    QPrintPreviewDialog previa(grade->window());
    previa.setObjectName(QStringLiteral("dlgImprimirLista"));
    previa.setWindowTitle(titulo);
    // The lambda holds documento by reference; documento is declared before previa, so it is
    // destroyed after the dialog and still exists whenever the dialog asks to paint.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                     [&documento](QPrinter *impressora) { documento.print(impressora); });
    TMensagens::executar(previa);
}
