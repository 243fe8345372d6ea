/*
 * Keeps the offer rows in FLinhas and mirrors each into a table row. carregar fills both from a
 * query, and celulaMudou writes a typed count back into FLinhas and redraws the row through
 * mostrarLinha. FMostrando is raised while the code itself writes cells, so the itemChanged
 * signals those writes raise are ignored instead of being taken for user edits.
 */
#include "UnGradeOferta.h"

#include "core/UnMensagens.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <numeric>

// Sum of the five list-type counts, e.g. 20 + 10 + 5 + 5 + 0 = 40.
int TGradeOferta::Linha::total() const { return std::accumulate(quantidades.begin(), quantidades.end(), 0); }

TGradeOferta::TGradeOferta(QWidget *parent) : QTableWidget(parent)
{
    // Ten columns: course, pole, course places, five counts (3 to 7), total (8) and balance (9).
    setColumnCount(Saldo + 1);
    setHorizontalHeaderLabels({QStringLiteral("Curso"), QStringLiteral("Polo"), QStringLiteral("Vagas do curso"),
                               QStringLiteral("Universal"), QStringLiteral("I.P.P Menor"),
                               QStringLiteral("Out. Menor"), QStringLiteral("I.P.P Maior"),
                               QStringLiteral("Out. Maior"), QStringLiteral("Total"), QStringLiteral("Saldo Rest.")});
    setColumnWidth(Curso, 320);
    setColumnWidth(Polo, 200);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Nothing is editable until carregar says otherwise.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::itemChanged, this, &TGradeOferta::celulaMudou);
}

void TGradeOferta::carregar(QSqlQuery &consulta, bool editavel)
{
    FLinhas.clear();
    while (consulta.next()) {
        const QSqlRecord r = consulta.record();
        Linha l;
        l.curso = r.value(QStringLiteral("curso")).toInt();
        l.registro = r.value(QStringLiteral("registro")).toInt();
        l.cursoPolo = r.value(QStringLiteral("curso_polo"));
        l.nome = r.value(QStringLiteral("nome")).toString();
        l.polo = r.value(QStringLiteral("polo")).toString();
        l.vagasCurso = r.value(QStringLiteral("vagas_curso")).toInt();
        // A query without a given qN leaves that count at 0, as for a new process.
        for (int i = 0; i < 5; ++i)
            if (r.indexOf(QStringLiteral("q%1").arg(i)) >= 0)
                l.quantidades[i] = r.value(QStringLiteral("q%1").arg(i)).toInt();
        FLinhas << l;
    }
    setEditTriggers(editavel ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    FMostrando = true;
    // Emptying first drops the previous load's items, so each cell is created anew and
    // mostrarLinha sets its editable flag.
    setRowCount(0);
    setRowCount(int(FLinhas.size()));
    for (int i = 0; i < FLinhas.size(); ++i)
        mostrarLinha(i);
    FMostrando = false;
}

void TGradeOferta::ajustarColunas(bool comPolo, bool soUniversal)
{
    setColumnHidden(Polo, !comPolo);
    // With soUniversal, only the first count column stays visible among columns 2 to 9; the course
    // column always shows.
    for (int c = VagasCurso; c <= Saldo; ++c)
        setColumnHidden(c, soUniversal && c != PrimeiraQuantidade);
}

void TGradeOferta::mostrarLinha(int linha)
{
    const Linha &l = FLinhas[linha];
    // The previous flag is restored, not cleared, so a call from carregar keeps it raised for the
    // rows still to come.
    const bool estado = FMostrando;
    FMostrando = true;
    const auto celula = [this, linha](int coluna, const QVariant &valor, bool editavel) {
        // an item already there is updated, not replaced: it may be the one being edited
        QTableWidgetItem *item = this->item(linha, coluna);
        if (!item) {
            item = new QTableWidgetItem;
            if (!editavel)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            setItem(linha, coluna, item);
        }
        item->setData(Qt::DisplayRole, valor);
    };
    celula(Curso, l.nome, false);
    celula(Polo, l.polo, false);
    celula(VagasCurso, l.vagasCurso, false);
    for (int i = 0; i < 5; ++i)
        celula(PrimeiraQuantidade + i, l.quantidades[i], true);
    celula(Total, l.total(), false);
    celula(Saldo, l.saldo(), false);
    // a course offering more than it has stands out; the others alternate white and light grey
    const bool excede = l.saldo() < 0;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem *item = this->item(linha, c);
        QFont fonte = item->font();
        fonte.setBold(excede);
        item->setFont(fonte);
        item->setForeground(excede ? QColor(139, 0, 0) : QColor(Qt::black));
        // Rows without excess alternate: odd row numbers light grey, even ones white.
        item->setBackground(excede ? QColor(255, 255, 224) : (linha % 2 ? QColor(240, 240, 240) : QColor(Qt::white)));
    }
    FMostrando = estado;
}

void TGradeOferta::celulaMudou(QTableWidgetItem *item)
{
    // Only the five count columns take user input; total and balance are derived.
    if (FMostrando || item->column() < PrimeiraQuantidade || item->column() >= Total)
        return;
    Linha &l = FLinhas[item->row()];
    bool ok = false;
    const int valor = item->data(Qt::DisplayRole).toString().toInt(&ok);
    // Text that is not a whole number, or a negative one, keeps the stored count, and the redraw
    // below puts that count back in the cell.
    if (!ok || valor < 0)
        TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("Informe um número de vagas igual ou maior que zero."));
    else
        l.quantidades[item->column() - PrimeiraQuantidade] = valor;
    mostrarLinha(item->row());
    // Warns only for an accepted value that leaves the balance below zero, and not while the grid
    // is hidden.
    if (ok && valor >= 0 && l.saldo() < 0 && isVisible())
        emit excedeu(l.nome);
}
