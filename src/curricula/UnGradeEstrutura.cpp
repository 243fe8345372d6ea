/*
 * Fills a read-only, single-selection table from one query over a structure's active entries. A
 * bold header row spanning every column opens each unit group, and each entry gets one row with
 * the shown columns. The first cell of each row carries an index into FRegistros, which holds the
 * entries' full records, or -1 for a header. registro, valor, entrada and linhas all read through
 * that index. carregar runs the query before clearing, so a query that throws leaves the previous
 * grid as it was.
 */
#include "UnGradeEstrutura.h"

#include "students/UnConsultaAcademicos.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

namespace {
// The group label is built in SQL so that ORDER BY tipo_unidade sorts groups by their leading
// digit. carregar can then open a group whenever the label changes. For example, unit 'C' with
// tipo 'ELT' lands under "3 - ..." after all the obligatory entries. The search matches the
// accent-free name or the code. An empty or null :tipo admits every kind.
const QString SqlEntradas = QStringLiteral(
    "SELECT eg.id, EXISTS (SELECT 1 FROM secretaria.requisitos rq WHERE rq.grade_id = eg.id) AS requisito, "
    "d.codigo, d.nome, g.tipo, f.sigla AS lotacao, g.ch_pratica, g.ch_teorica, g.ch_extensao, d.ch_total, "
    "CASE WHEN g.frequencia_obrigatoria THEN 'Sim' ELSE 'Não' END AS frequencia, g.avaliacao, "
    "q.nome AS qualificacao, "
    "CASE WHEN g.tipo_unidade = 'F' THEN '1 - EIXO DE FORMAÇÃO COMUM À ÁREA' "
    "  WHEN g.tipo_unidade = 'C' AND g.tipo = 'OBR' THEN '2 - DISCIPLINAS OBRIGATÓRIAS' "
    "  WHEN g.tipo_unidade = 'C' AND g.tipo = 'ELT' THEN '3 - DISCIPLINAS ELETIVAS' "
    "  ELSE '4 - OUTRAS DISCIPLINAS' END AS tipo_unidade, "
    "CASE WHEN eg.complementar_formacao_professores THEN 'Sim' ELSE 'Não' END AS complementar, "
    "g.id AS grade_disciplinar_id, g.ementa_id, d.id AS disciplina_id "
    "FROM secretaria.estruturas_grades eg "
    "JOIN secretaria.grade_disciplinar g ON g.id = eg.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = g.ementa_id "
    "JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "LEFT JOIN secretaria.faculdades f ON f.id = d.faculdade_id "
    "LEFT JOIN secretaria.cursos_formacao cf ON cf.id = eg.curso_formacao_qualificacao_id "
    "LEFT JOIN secretaria.qualificacoes q ON q.id = cf.qualificacao_id "
    "WHERE eg.estrutura_curricular_id = :id AND eg.ativa "
    "AND (secretaria.f_unaccent(d.nome) ILIKE secretaria.f_unaccent(:busca) OR d.codigo ILIKE :busca) "
    "AND (COALESCE(:tipo, '') = '' OR g.tipo = :tipo) "
    "ORDER BY tipo_unidade, d.nome, eg.id");

// Columns shown: the statement's field and the header.
const QList<std::pair<const char *, const char *>> Colunas = {
    {"id", "#"},
    {"requisito", ""},
    {"codigo", "Código"},
    {"nome", "Nome"},
    {"tipo", "Tipo"},
    {"lotacao", "Lotação"},
    {"ch_pratica", "Prática"},
    {"ch_teorica", "Teórica"},
    {"ch_extensao", "Extensão"},
    {"ch_total", "Total"},
    {"frequencia", "Freq."},
    {"avaliacao", "Avaliação"},
    {"qualificacao", "Qualificação"},
    {"tipo_unidade", "Tipo unidade"},
    {"complementar", "Dsc. Complementar formação de professor"},
};

// Where the entry's record is kept on the first cell of its row; -1 on a group row.
constexpr int PapelRegistro = Qt::UserRole + 1;

// A discipline of another faculty than the course's, as the office has always seen it.
const QColor CorOutraFaculdade(0xE7, 0xE1, 0xB8);
} // namespace

TGradeEstrutura::TGradeEstrutura(TConexao &conexao, QTableView *grade, QObject *parent)
    : QObject(parent), FConexao(conexao), FGrade(grade), FModelo(new QStandardItemModel(this))
{
    FGrade->setModel(FModelo);
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrade->setWordWrap(false);
    FGrade->setTabKeyNavigation(false);
    FGrade->verticalHeader()->hide();
    // Each row is the font's height plus 10 pixels.
    FGrade->verticalHeader()->setDefaultSectionSize(FGrade->fontMetrics().height() + 10);
    FGrade->horizontalHeader()->setStretchLastSection(true);
    FGrade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starts with the column titles, so an empty grid still shows its header.
    limpar();
}

void TGradeEstrutura::limpar()
{
    // Clearing the model also drops its header labels, which is why they are set again below.
    // FEntradas counts entries only, never group rows.
    FModelo->clear();
    FRegistros.clear();
    FEntradas = 0;
    QStringList titulos;
    for (const auto &[campo, titulo] : Colunas)
        titulos << QString::fromUtf8(titulo);
    FModelo->setHorizontalHeaderLabels(titulos);
}

void TGradeEstrutura::carregar(int estrutura, const QString &busca, const QString &tipo, const QString &siglaCurso)
{
    // The query runs first: if it throws, limpar is never reached and the grid keeps its rows.
    QSqlQuery q = FConexao.executar(SqlEntradas,
                                    {{QStringLiteral("id"), estrutura},
                                     {QStringLiteral("busca"), TConsultaAcademicos::padraoBusca(busca)},
                                     {QStringLiteral("tipo"), tipo}});
    limpar();
    const QIcon marcador = QApplication::style()->standardIcon(QStyle::SP_ArrowRight);
    QString grupo;
    QList<int> linhasGrupo;
    while (q.next()) {
        const QSqlRecord r = q.record();
        // The CASE always yields a non-empty label, so the first entry always opens a group.
        // Because the query orders by the label first, each label opens exactly one group.
        if (r.value(QStringLiteral("tipo_unidade")).toString() != grupo) {
            grupo = r.value(QStringLiteral("tipo_unidade")).toString();
            auto *titulo = new QStandardItem(grupo);
            titulo->setData(-1, PapelRegistro);
            QFont negrito = titulo->font();
            negrito.setBold(true);
            titulo->setFont(negrito);
            linhasGrupo << FModelo->rowCount();
            FModelo->appendRow(titulo);
        }
        // A discipline with no faculty reads as empty and is never painted. One whose lotacao is
        // "X" while siglaCurso is "Y" is painted beige in every cell.
        const bool outraFaculdade = !r.value(QStringLiteral("lotacao")).toString().isEmpty()
            && r.value(QStringLiteral("lotacao")).toString() != siglaCurso;
        QList<QStandardItem *> celulas;
        for (const auto &[campo, titulo] : Colunas) {
            const QString nome = QString::fromLatin1(campo);
            auto *c = new QStandardItem;
            // The prerequisite flag is shown as an arrow icon with a tool tip, never as text.
            if (nome == QLatin1String("requisito")) {
                if (r.value(nome).toBool()) {
                    c->setIcon(marcador);
                    c->setToolTip(QStringLiteral("Tem pré-requisitos"));
                }
            } else {
                c->setText(r.value(nome).toString());
            }
            if (outraFaculdade)
                c->setBackground(CorOutraFaculdade);
            celulas << c;
        }
        // The index follows the entries, not the model rows. For example, the rows header, entry,
        // entry, header, entry carry -1, 0, 1, -1, 2.
        celulas.first()->setData(int(FRegistros.size()), PapelRegistro);
        FRegistros << r;
        FModelo->appendRow(celulas);
        ++FEntradas;
    }
    // A span can only be set once its row exists in the model, so spans are applied after all rows
    // are appended.
    for (int l : std::as_const(linhasGrupo))
        FGrade->setSpan(l, 0, 1, FModelo->columnCount());
    FGrade->resizeColumnsToContents();
    // the group labels span the row: their width is not the first column's
    FGrade->setColumnWidth(0, 60);
    // Makes the first entry current, skipping header rows. With entries present, row 0 is always a
    // header, so this is row 1. With none, no row is made current.
    for (int l = 0; l < FModelo->rowCount(); ++l)
        if (FModelo->item(l, 0)->data(PapelRegistro).toInt() >= 0) {
            FGrade->setCurrentIndex(FModelo->index(l, 0));
            break;
        }
}

QSqlRecord TGradeEstrutura::registro() const
{
    // With no current row, the result is an empty record, so valor gives a null value and entrada
    // gives 0.
    const QModelIndex atual = FGrade->currentIndex();
    if (!atual.isValid())
        return {};
    const int i = FModelo->item(atual.row(), 0)->data(PapelRegistro).toInt();
    // A header's -1, or an index beyond FRegistros, yields an empty record.
    return i >= 0 && i < FRegistros.size() ? FRegistros[i] : QSqlRecord();
}

QVariant TGradeEstrutura::valor(const QString &campo) const { return registro().value(campo); }

QStringList TGradeEstrutura::linhas() const
{
    QStringList r;
    for (int l = 0; l < FModelo->rowCount(); ++l) {
        const int i = FModelo->item(l, 0)->data(PapelRegistro).toInt();
        // A header contributes its label and an entry contributes its discipline's name, in grid
        // order.
        r << (i < 0 ? FModelo->item(l, 0)->text() : FRegistros[i].value(QStringLiteral("nome")).toString());
    }
    return r;
}
