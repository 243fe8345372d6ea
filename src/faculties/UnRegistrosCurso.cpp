/*
 * Edits the hour totals and running dates of every registration of one course, in a grid backed by
 * a QStandardItemModel. carregar stores each cell's value twice, as the edit value and under
 * PapelOriginal, and puts the row's xmin version on its key cell. alterar unlocks columns 2 to 7,
 * and the delegate supplies spin boxes and optional-date editors. salvar commits the open editor
 * and refuses rows whose end precedes their start. It then updates, in one transaction, only the
 * columns whose value differs from the original, guarded by the version, and throws on the first
 * row that matches nothing, so the dialog is accepted only when every update went through.
 */
#include "UnRegistrosCurso.h"

#include "UnPartesCursos.h"
#include "core/UnSessao.h"
#include "forms/UnCampoData.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnRegistro.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The first eight columns must come in the order of colunas(), because carregar reads them by
// position. versao is read by name and is the row's xmin as text, which changes whenever the row
// is written.
const QString SqlRegistros = QStringLiteral(
    "SELECT rc.id, rc.nome, ch_obrigatoria, ch_optativa, ch_cfe, ch_total, inicio_funcionamento, fim_funcionamento, "
    "rc.xmin::text AS versao FROM secretaria.registros_curso rc WHERE rc.curso_id = :cursoId ORDER BY id desc");
// Nothing written when someone else saved the row after it was read.
const QString SqlExiste = QStringLiteral("SELECT EXISTS (SELECT 1 FROM secretaria.registros_curso WHERE id = :id)");
// Bound to a smallint column.
constexpr int MaiorHora = 32767;
// Columns 0 and 1 (id and name) are never editable. Columns 2 to 4 are whole hours, 5 is the total
// with one decimal, and 6 and 7 are the dates.
constexpr int ColunaTotal = 5, ColunaInicio = 6, ColunaFim = 7, PrimeiraEditavel = 2;
// The value as read, to tell which cells a person changed.
constexpr int PapelOriginal = Qt::UserRole + 1;
// The row's version as read, on its key cell.
constexpr int PapelVersao = Qt::UserRole + 2;

// Hours in spin boxes, dates in boxes that stand for no date when blank (an open registration).
class TDelegadoRegistros : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A date cell shows as dd/MM/yyyy, and the invalid QDate that stands for a blank date shows as
    // empty text.
    QString displayText(const QVariant &valor, const QLocale &local) const override
    {
        if (valor.userType() == QMetaType::QDate)
            return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return QStyledItemDelegate::displayText(valor, local);
    }

    // Every column from ColunaInicio on gets a date editor. The total gets a decimal box from 0 to
    // 99999, and the remaining editable columns, 2 to 4, get a whole-number box capped at
    // MaiorHora.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &indice) const override
    {
        if (indice.column() >= ColunaInicio)
            return novaDataOpcional(QStringLiteral("dtCelula"), pai);
        if (indice.column() == ColunaTotal) {
            auto *s = new QDoubleSpinBox(pai);
            s->setObjectName(QStringLiteral("edtCelula"));
            s->setRange(0, 99999);
            s->setDecimals(1);
            return s;
        }
        auto *s = new QSpinBox(pai);
        s->setObjectName(QStringLiteral("edtCelula"));
        s->setRange(0, MaiorHora);
        return s;
    }

    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        const QVariant v = indice.data(Qt::EditRole);
        // A blank date opens the editor at its minimum date.
        if (auto *d = qobject_cast<QDateEdit *>(editor))
            d->setDate(v.toDate().isValid() ? v.toDate() : d->minimumDate());
        else if (auto *s = qobject_cast<QDoubleSpinBox *>(editor))
            s->setValue(v.toDouble());
        else if (auto *s = qobject_cast<QSpinBox *>(editor))
            s->setValue(v.toInt());
    }

    // When dataOuNulo gives null, the date is stored as an invalid QDate. That is the same blank
    // form carregar uses for a null date, so mesmoValor can match it against the original.
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        QVariant v;
        if (auto *d = qobject_cast<QDateEdit *>(editor))
            v = dataOuNulo(d).isNull() ? QVariant(QDate()) : QVariant(d->date());
        else if (auto *s = qobject_cast<QDoubleSpinBox *>(editor))
            v = s->value();
        else if (auto *s = qobject_cast<QSpinBox *>(editor))
            v = s->value();
        modelo->setData(indice, v, Qt::EditRole);
    }
};

// Null and equal values compare alike whatever their types (a number read as text, say).
bool mesmoValor(const QVariant &a, const QVariant &b)
{
    // An invalid date counts as null, so a date cleared back to blank over an original NULL
    // compares equal and is not written.
    const bool nuloA = a.isNull() || (a.userType() == QMetaType::QDate && !a.toDate().isValid());
    const bool nuloB = b.isNull() || (b.userType() == QMetaType::QDate && !b.toDate().isValid());
    if (nuloA || nuloB)
        return nuloA == nuloB;
    // If either side is a date, both are compared as dates; otherwise they are compared as
    // numbers. So "40" read as text equals the spin box's 40, and an edit typed back to the old
    // value is not written.
    if (a.userType() == QMetaType::QDate || b.userType() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    return a.toDouble() == b.toDouble();
}

QVariant paraGravar(const QVariant &v)
{
    // An invalid date becomes a null QVariant of date type, so the bound column is set to NULL
    // rather than to an invalid date.
    if (v.userType() == QMetaType::QDate && !v.toDate().isValid())
        return QVariant(QMetaType::fromType<QDate>());
    return v;
}
} // namespace

// Opened from the descriptor, the dialog gets course 0, so carregar returns and the grid stays
// empty; alterar then finds no rows.
const TDescritorTela TfrmRegistrosCurso::Descritor({.controle = QStringLiteral("cursos"),
                                                    .area = QStringLiteral("Cadastro"),
                                                    .modo = ModoAbertura::Modal,
                                                    .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                        return new TfrmRegistrosCurso(s, 0, pai);
                                                    }});

// Each index in this list is a grid column, and in salvar the name at that index is written into
// the UPDATE. The list must therefore follow the SELECT in SqlRegistros and the header labels.
const QStringList &TfrmRegistrosCurso::colunas()
{
    static const QStringList lista{"id",     "nome",     "ch_obrigatoria",       "ch_optativa",
                                   "ch_cfe", "ch_total", "inicio_funcionamento", "fim_funcionamento"};
    return lista;
}

TfrmRegistrosCurso::TfrmRegistrosCurso(TSessao &sessao, int curso, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes), FCurso(curso)
{
    setObjectName(QStringLiteral("frmRegistrosCurso"));
    setWindowTitle(QStringLiteral("Alterar CH/Seriado"));
    resize(860, 360);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    modelo = new QStandardItemModel(0, int(colunas().size()), this);
    modelo->setHorizontalHeaderLabels({QStringLiteral("#rc"), QStringLiteral("Descrição"),
                                       QStringLiteral("Ch Obrigatória"), QStringLiteral("Ch Optativa"),
                                       QStringLiteral("Ch CFE"), QStringLiteral("Ch Total"),
                                       QStringLiteral("Data Início"), QStringLiteral("Data Fim")});
    grid->setModel(modelo);
    grid->setItemDelegate(new TDelegadoRegistros(grid));
    // The grid starts read-only; alterar turns on editing.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setProperty("lista", true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 1, the name, takes the spare width.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    TGradeBusca::pintarLinhasImpares(grid);
    btAlterar = TConstrutorForm::botao("btAlterar", QStringLiteral("Alterar"), this);
    btSalvar = TConstrutorForm::botao("btSalvar", QStringLiteral("Salvar e Fechar"), this);
    btSair = TConstrutorForm::botao("btSair", QStringLiteral("Sair"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btAlterar);
    botoes->addStretch();
    botoes->addWidget(btSalvar);
    botoes->addWidget(btSair);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(grid, 1);
    raiz->addLayout(botoes);
    FDireitos.vincular({btAlterar}, TDireitos::Direito::Editar);
    conectarProtegido(btAlterar, &QPushButton::clicked, this, &TfrmRegistrosCurso::alterar);
    conectarProtegido(btSalvar, &QPushButton::clicked, this, &TfrmRegistrosCurso::salvar);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // Rights are loaded before carregar, so btAlterar follows them even when the course is 0 or
    // the load fails.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        carregar();
    });
    // Salvar stays off until alterar, with the reason that editing has not started.
    habilitarComMotivo(btSalvar, {{false, TMotivo::EmEdicao}});
}

void TfrmRegistrosCurso::carregar()
{
    if (FCurso == 0) // declared screen, opened on no course
        return;
    const auto [codigo, nome] = TPartesCursos::codigoNomeCurso(FSessao.Conexao, FCurso);
    setWindowTitle(codigo + QStringLiteral(" - ") + nome);
    // Old rows are removed first so that a reload does not append to them.
    modelo->removeRows(0, modelo->rowCount());
    QSqlQuery q = FSessao.Conexao.executar(SqlRegistros, {{QStringLiteral("cursoId"), FCurso}});
    while (q.next()) {
        QList<QStandardItem *> linha;
        for (int c = 0; c < int(colunas().size()); ++c) {
            QVariant v = q.value(c);
            // A null date is turned into an invalid QDate so that the delegate, mesmoValor and
            // linhaComDatasInvertidas all see one blank form.
            if (c >= ColunaInicio && v.isNull())
                v = QDate();
            auto *item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            // The edit value and the original start out equal, so a cell is written only after a
            // person changes it.
            item->setData(v, PapelOriginal);
            item->setEditable(false);
            linha << item;
        }
        // The version sits only on the key cell, column 0, where salvar reads it.
        linha.first()->setData(q.value(QStringLiteral("versao")), PapelVersao);
        modelo->appendRow(linha);
    }
}

void TfrmRegistrosCurso::alterar()
{
    // With no rows there is nothing to edit, and the buttons keep their state.
    if (modelo->rowCount() == 0)
        return;
    FEditando = true;
    // Only columns from PrimeiraEditavel on are unlocked, in every row; id and name stay
    // read-only.
    for (int l = 0; l < modelo->rowCount(); ++l)
        for (int c = PrimeiraEditavel; c < modelo->columnCount(); ++c)
            modelo->item(l, c)->setEditable(true);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Salvar is enabled and Alterar disabled, so Alterar cannot be pressed again while editing.
    habilitarComMotivo(btSalvar, {{true, QString()}});
    habilitarComMotivo(btAlterar, {{false, TMotivo::ForaEdicao}});
    grid->setFocus();
    grid->setCurrentIndex(modelo->index(0, PrimeiraEditavel));
}

int TfrmRegistrosCurso::linhaComDatasInvertidas() const
{
    for (int l = 0; l < modelo->rowCount(); ++l) {
        const QDate inicio = modelo->item(l, ColunaInicio)->data(Qt::EditRole).toDate();
        const QDate fim = modelo->item(l, ColunaFim)->data(Qt::EditRole).toDate();
        // Both dates must be set, so a row with either date blank is never reported. Example: a
        // start of 10/03/2020 with an end of 01/02/2020 returns that row; an end equal to the
        // start does not.
        if (inicio.isValid() && fim.isValid() && fim < inicio)
            return l;
    }
    return -1;
}

void TfrmRegistrosCurso::salvar()
{
    // Before Alterar nothing can have changed, so there is nothing to save.
    if (!FEditando)
        return;
    // leaving the current cell commits the one still open in its editor
    const QModelIndex atual = grid->currentIndex();
    grid->setCurrentIndex(QModelIndex());
    grid->setCurrentIndex(atual);
    // The row is named by its key cell text, the registration id, and nothing is written while any
    // row is inverted.
    if (const int l = linhaComDatasInvertidas(); l >= 0) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("O registro %1 termina antes de começar: corrija a Data Fim para prosseguir.")
                               .arg(modelo->item(l, 0)->text()));
        return;
    }
    {
        // Everything written for all rows belongs to this transaction. An exception thrown before
        // confirmar leaves the block without confirming it.
        TTransacao transacao(FSessao.Conexao);
        for (int l = 0; l < modelo->rowCount(); ++l) {
            QStringList pares;
            const QStandardItem *chave = modelo->item(l, 0);
            // Every row's parameters hold id and versao; each changed column adds a parameter
            // under its own name.
            Parametros p{{QStringLiteral("id"), chave->data(Qt::EditRole)},
                         {QStringLiteral("versao"), chave->data(PapelVersao)}};
            for (int c = PrimeiraEditavel; c < modelo->columnCount(); ++c) {
                const QStandardItem *item = modelo->item(l, c);
                // Unchanged cells are skipped, so the UPDATE names only the columns a person
                // changed.
                if (mesmoValor(item->data(Qt::EditRole), item->data(PapelOriginal)))
                    continue;
                const QString &coluna = colunas()[c];
                // Example: if only ch_optativa changed, the statement is "UPDATE
                // secretaria.registros_curso SET ch_optativa = :ch_optativa WHERE id = :id AND
                // xmin::text = :versao RETURNING id". Column names come only from colunas().
                pares << coluna + QStringLiteral(" = :") + coluna;
                p.insert(coluna, paraGravar(item->data(Qt::EditRole)));
            }
            // A row with nothing changed sends no statement, so its version is not checked.
            if (pares.isEmpty())
                continue;
            QSqlQuery q = FSessao.Conexao.executar(QStringLiteral("UPDATE secretaria.registros_curso SET ")
                                                       + pares.join(u',')
                                                       + QStringLiteral(" WHERE id = :id AND xmin::text = :versao "
                                                                        "RETURNING id"),
                                                   p);
            // No returned row means the version no longer matched or the row is gone; SqlExiste
            // tells the two apart for the message. The throw stops before confirmar and before
            // accept.
            if (!q.next())
                throw std::runtime_error(
                    (FSessao.Conexao.valor(SqlExiste, {{QStringLiteral("id"), p.value(QStringLiteral("id"))}}).toBool()
                         ? TRegistro::MsgAlteradoPorOutro
                         : TRegistro::MsgRemovidoPorOutro)
                        .toStdString());
        }
        // Reached only when every changed row was updated.
        transacao.confirmar();
    }
    // The dialog closes only after the commit.
    accept();
}
