/*
 * Panel listing the equivalences of one curriculum structure. Each row is an entry of that
 * structure on the "para" side, with the entries from other structures that count for it. carregar
 * remembers the structure, runs the query and fills one row per result: five text cells and a tick
 * cell that carries the equivalence id. Clicking the tick column's header ticks or unticks every
 * row, and clicking a tick cell flips that row; both are ignored while the widget is disabled.
 * remover gathers the ticked ids, asks, deletes them from the three equivalence tables in one
 * transaction, then reloads the remembered structure.
 */
#include "UnEquivalenciasEstrutura.h"

#include "core/UnMensagens.h"
#include "core/UnSessao.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Each discipline is named "[code] name - (c.h.: hours)".
const QString SqlEquivalencias = QStringLiteral(
    "SELECT eq.id, eq.tipo, "
    "'[' || COALESCE(dp.codigo, '') || '] ' || dp.nome || ' - (c.h.: ' || COALESCE(dp.ch_total::text, '') || ')' "
    "AS atual, "
    "(SELECT string_agg('[' || COALESCE(d.codigo, '') || '] ' || d.nome || ' - (c.h.: ' || "
    "  COALESCE(d.ch_total::text, '') || ')', chr(10) ORDER BY d.nome) "
    "  FROM secretaria.equivalencias_de de JOIN secretaria.estruturas_grades e ON e.id = de.estrutura_grade_id "
    "  JOIN secretaria.grade_disciplinar g ON g.id = e.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = g.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "  WHERE de.equivalencia_id = eq.id) AS equivalentes, "
    "(SELECT ec.ano || '/' || ec.numero FROM secretaria.equivalencias_de de "
    "  JOIN secretaria.estruturas_grades e ON e.id = de.estrutura_grade_id "
    "  JOIN secretaria.estruturas_curriculares ec ON ec.id = e.estrutura_curricular_id "
    "  JOIN secretaria.grade_disciplinar g ON g.id = e.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = g.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "  WHERE de.equivalencia_id = eq.id ORDER BY d.nome DESC LIMIT 1) AS estrutura "
    "FROM secretaria.equivalencias_para ep "
    "JOIN secretaria.estruturas_grades eg ON eg.id = ep.estrutura_grade_id "
    "JOIN secretaria.grade_disciplinar gp ON gp.id = eg.grade_disciplinar_id "
    "JOIN secretaria.ementas emp ON emp.id = gp.ementa_id "
    "JOIN secretaria.disciplinas dp ON dp.id = emp.disciplina_id "
    "JOIN secretaria.equivalencias eq ON eq.id = ep.equivalencia_id "
    "WHERE eg.estrutura_curricular_id = :id ORDER BY dp.nome, eq.id");
// The ids travel as one array value.
const QStringList SqlRemover = {
    QStringLiteral("DELETE FROM secretaria.equivalencias_de WHERE equivalencia_id = ANY (CAST(:ids AS integer[]))"),
    QStringLiteral("DELETE FROM secretaria.equivalencias_para WHERE equivalencia_id = ANY (CAST(:ids AS integer[]))"),
    QStringLiteral("DELETE FROM secretaria.equivalencias WHERE id = ANY (CAST(:ids AS integer[]))"),
};
} // namespace

TEquivalenciasEstrutura::TEquivalenciasEstrutura(TSessao &sessao, QWidget *parent) : QWidget(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("pgEquivalencia"));
    // The table starts empty with six columns; carregar inserts the rows.
    grid = new QTableWidget(0, 6, this);
    grid->setObjectName(QStringLiteral("gridEquivalencias"));
    grid->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Estrutura"),
                                     QStringLiteral("Disciplinas equivalentes"), QStringLiteral("Tipo"),
                                     QStringLiteral("Disciplina atual"), QStringLiteral("✓")});
    grid->horizontalHeaderItem(ColunaMarca)->setToolTip(QStringLiteral("Marcar ou desmarcar todas"));
    // Cells are not editable, and ticks change only through the click handlers below.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    // Column 0, the id, keeps its default width.
    for (const auto &[coluna, largura] : {std::pair{1, 80}, {2, 350}, {3, 30}, {4, 350}, {5, 35}})
        grid->setColumnWidth(coluna, largura);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(grid);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        if (coluna == ColunaMarca)
            marcarTodas();
    });
    // a click anywhere in the tick's cell toggles it, not only on the box
    connect(grid, &QTableWidget::cellClicked, this, [this](int linha, int coluna) {
        // The same widget-enabled check applies in marcarTodas, so a disabled panel keeps its
        // ticks as they are.
        if (coluna != ColunaMarca || !grid->isEnabled())
            return;
        // Every row that carregar inserts has a tick item in this column, so the pointer is not
        // null for loaded rows.
        QTableWidgetItem *marca = grid->item(linha, ColunaMarca);
        marca->setCheckState(marca->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

void TEquivalenciasEstrutura::carregar(int estrutura)
{
    // Kept so that remover can reload the same structure.
    FEstrutura = estrutura;
    QSqlQuery q = FSessao.Conexao.executar(SqlEquivalencias, {{QStringLiteral("id"), estrutura}});
    // Old rows are dropped before the refill, so reloading never duplicates lines.
    grid->setRowCount(0);
    while (q.next()) {
        const int l = grid->rowCount();
        grid->insertRow(l);
        // The query's columns are reordered to match the header: 0 id, 4 structure, 3 equivalent
        // disciplines, 1 type, 2 current discipline. The structure cell shows the year/number of
        // only one "de" entry, the one whose discipline sorts last by name.
        const QStringList textos{q.value(0).toString(), q.value(4).toString(), q.value(3).toString(),
                                 q.value(1).toString(), q.value(2).toString()};
        for (int c = 0; c < textos.size(); ++c)
            grid->setItem(l, c, new QTableWidgetItem(textos[c]));
        auto *marca = new QTableWidgetItem;
        // Without ItemIsUserCheckable, Qt does not toggle the box by itself. A click on the box
        // itself is therefore flipped once, by the cellClicked handler, and not twice.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        // The equivalence id is stored on the tick item so that marcadas can read it back.
        marca->setData(Qt::UserRole, q.value(0));
        grid->setItem(l, ColunaMarca, marca);
    }
    // Equivalent disciplines are joined with line breaks, so rows are resized to show every line.
    grid->resizeRowsToContents();
}

void TEquivalenciasEstrutura::marcarTodas()
{
    if (!grid->isEnabled())
        return;
    // If every row is ticked, all are unticked; otherwise all are ticked. With three rows and two
    // ticked, all three end up ticked. An empty grid changes nothing.
    bool todas = true;
    for (int l = 0; l < grid->rowCount(); ++l)
        todas = todas && grid->item(l, ColunaMarca)->checkState() == Qt::Checked;
    for (int l = 0; l < grid->rowCount(); ++l)
        grid->item(l, ColunaMarca)->setCheckState(todas ? Qt::Unchecked : Qt::Checked);
}

QList<int> TEquivalenciasEstrutura::marcadas() const
{
    QList<int> ids;
    for (int l = 0; l < grid->rowCount(); ++l) {
        const QTableWidgetItem *marca = grid->item(l, ColunaMarca);
        const int id = marca->data(Qt::UserRole).toInt();
        // One equivalence can appear on several rows when it has several "para" entries. Its id is
        // collected once.
        if (marca->checkState() == Qt::Checked && !ids.contains(id))
            ids << id;
    }
    return ids;
}

void TEquivalenciasEstrutura::remover()
{
    const QList<int> ids = marcadas();
    if (ids.isEmpty()
        || !TMensagens::confirmar(QStringLiteral("Exclusão"),
                                  QStringLiteral("Deseja realmente remover esta equivalência entre grades?")))
        return;
    QStringList lista;
    for (int id : ids)
        lista << QString::number(id);
    // The ids become one array literal, for example "{3,7}" for ids 3 and 7, which CAST(:ids AS
    // integer[]) accepts as a single parameter.
    const Parametros p{{QStringLiteral("ids"), u'{' + lista.join(u',') + u'}'}};
    {
        // The "de" and "para" rows go first, then the equivalences they refer to. confirmar
        // commits the three deletes together.
        TTransacao transacao(FSessao.Conexao);
        for (const QString &sql : SqlRemover)
            FSessao.Conexao.executar(sql, p);
        transacao.confirmar();
    }
    // The reload shows the remaining equivalences and clears all ticks.
    carregar(FEstrutura);
}
