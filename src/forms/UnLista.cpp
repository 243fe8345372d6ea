/*
 * Runs a screen's list query and ties its result to a table view through a TModeloLista. abrir or
 * atualizar call executar, which reads the first page (or everything when the list is not paged),
 * sets the columns, then lets aposLer decide whether the model gets a continuation; the grid's
 * fetchMore then calls continuar for the next page with OFFSET at the rows already read. While
 * rows remain, a count of the whole result runs from the event loop, and a generation number makes
 * a count started for an older reading do nothing. Current-row access, moving and deleting all go
 * through the grid's current index.
 */
#include "UnLista.h"

#include "UnModeloLista.h"
#include "UnRegistro.h"
#include "core/UnMensagens.h"

#include <QHeaderView>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

TLista::TLista(TConexao &conexao, QTableView *grade, QObject *parent)
    : QObject(parent), FConexao(conexao), FGrade(grade), FModelo(new TModeloLista(this))
{
    // The grid is set up once here for read-only single-row selection.
    FGrade->setModel(FModelo);
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrade->setAlternatingRowColors(true);
    FGrade->setShowGrid(false);
    FGrade->setWordWrap(false);
    FGrade->setTabKeyNavigation(false);
    FGrade->verticalHeader()->hide();
    // Row height follows the font: the font's line height plus 10 pixels.
    FGrade->verticalHeader()->setDefaultSectionSize(FGrade->fontMetrics().height() + 10);
    FGrade->horizontalHeader()->setStretchLastSection(true);
    FGrade->horizontalHeader()->setHighlightSections(false);
    FGrade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // its look comes from the bases' style rules
    FGrade->setProperty("lista", true);
}

// Both names pass through identificadorSql before being kept, and excluirAtual passes them through
// it again when building its DELETE.
void TLista::definirTabela(const QString &tabela, const QString &chave)
{
    identificadorSql(tabela);
    identificadorSql(chave);
    FTabela = tabela;
    FChave = chave;
}

QString TLista::escaparLike(QString texto)
{
    // control characters never reach the server: a NUL would cut the text there
    texto.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    // the server's accent folding turns these look-alikes into the wildcards and their escape: each is
    // taken as the character it becomes, and then escaped like it
    static constexpr std::pair<char16_t, char16_t> Parecidos[] = {{u'\uff05', u'%'},  {u'\ufe6a', u'%'},
                                                                  {u'\uff3f', u'_'},  {u'\uff3c', u'\\'},
                                                                  {u'\u2216', u'\\'}, {u'\ufe68', u'\\'}};
    for (const auto &[parecido, caractere] : Parecidos)
        texto.replace(QChar(parecido), QChar(caractere));
    return texto.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'%', QStringLiteral("\\%"))
        .replace(u'_', QStringLiteral("\\_"));
}

QString TLista::padraoContem(const QString &texto) { return u'%' + escaparLike(texto) + u'%'; }

// E.g. ordem "ORDER BY nome, id", inicio 500 and linhas 500 give the statement, then ORDER BY
// nome, id, then LIMIT 500 OFFSET 500; linhas 0 leaves the statement and its order without a
// limit.
QString TLista::sqlPagina(const QString &sql, const QString &ordem, int inicio, int linhas)
{
    const QString ordenado = ordem.isEmpty() ? sql : sql + u'\n' + ordem;
    return linhas > 0 ? ordenado + QStringLiteral("\nLIMIT %1 OFFSET %2").arg(linhas).arg(inicio) : ordenado;
}

// executar(FPagina) reads the first page, or the whole result when FPagina is 0.
void TLista::abrir(const Parametros &parametros)
{
    FParametros = parametros;
    executar(FPagina);
    selecionar(0);
}

void TLista::abrir(const QString &sql, const Parametros &parametros)
{
    FSql = sql;
    abrir(parametros);
}

void TLista::atualizar()
{
    if (FSql.isEmpty())
        return;
    // The row and key are taken before executar, which resets the model and loses the current
    // index.
    const int linha = FGrade->currentIndex().row();
    const QVariant chave = chaveAtual();
    // the rows the person had reached stay within reach
    executar(FPagina > 0 ? qMax(FModelo->rowCount(), FPagina) : 0);
    if (chave.isValid()) {
        const int coluna = FModelo->record().indexOf(FChave);
        // The old key is searched in the key column; without that column in the result the loop
        // does not run and the old row number is used.
        for (int i = 0; coluna >= 0 && i < FModelo->rowCount(); ++i)
            if (FModelo->index(i, coluna).data() == chave) {
                selecionar(i);
                return;
            }
    }
    // Falls back to the old row number kept within the rows; an empty result gives -1 here, which
    // selecionar ignores.
    selecionar(qMin(qMax(linha, 0), FModelo->rowCount() - 1));
}

QSqlQuery TLista::ler(int inicio, int linhas)
{
    return FConexao.executar(sqlPagina(FSql, FOrdem, inicio, linhas), FParametros);
}

void TLista::executar(int linhas)
{
    if (FSql.isEmpty())
        throw std::logic_error("TLista: no SQL");
    QSqlQuery q = ler(0, linhas);
    // q.size() is -1 when the driver does not report a size; aposLer then finds lidas below the
    // rows asked for and gives no continuation.
    const int lidas = q.size();
    // A new generation makes any count still pending from an earlier reading return without
    // effect.
    const int geracao = ++FGeracao;
    // The old total is dropped before aposLer, which would otherwise compare the new rows with a
    // count of the old result.
    FTotal = -1;
    // definir also removes the model's continuation, so aposLer decides afresh whether more pages
    // follow.
    FModelo->definir(std::move(q));
    aplicarColunas();
    aposLer(linhas, lidas);
    // the count waits for the grid to show the first rows
    if (temMais())
        QTimer::singleShot(0, this, [this, geracao] { TMensagens::proteger([&] { contar(geracao); }); });
}

void TLista::aposLer(int pedidas, int lidas)
{
    // More pages follow only when the list is paged and the page came full, e.g. 500 asked and 500
    // read; a page of 320 ends the list. When the total is known, reaching it ends the list too. A
    // full last page is followed by one more reading that returns no rows and so ends it.
    const bool mais = pedidas > 0 && lidas >= pedidas && (FTotal < 0 || FModelo->rowCount() < FTotal);
    if (mais)
        FModelo->definirContinuacao([this] { TMensagens::proteger([this] { continuar(); }); });
    else
        FModelo->definirContinuacao(nullptr);
    emit quantidadeMudou();
}

void TLista::continuar()
{
    // The next page starts at the rows already held, so OFFSET equals rowCount.
    QSqlQuery q = ler(FModelo->rowCount(), FPagina);
    const int lidas = q.size();
    FModelo->acrescentar(std::move(q));
    aposLer(FPagina, lidas);
}

void TLista::contar(int geracao)
{
    // Skipped when a newer reading or limpar has changed the generation, or when the pages have
    // already run out.
    if (geracao != FGeracao || !temMais())
        return;
    // without its order: sorting the whole result would cost more than counting it
    FTotal = FConexao
                 .valor(QStringLiteral("SELECT count(*) FROM (\n") + FSql + QStringLiteral("\n) AS lista"), FParametros)
                 .toInt();
    // When the pages read already hold the counted total, the continuation is removed so the grid
    // asks for no empty page.
    if (FModelo->rowCount() >= FTotal)
        FModelo->definirContinuacao(nullptr);
    emit quantidadeMudou();
}

void TLista::limpar()
{
    // Raising the generation drops a pending count that would otherwise set a total for the
    // emptied list.
    ++FGeracao;
    FTotal = -1;
    FModelo->clear();
    emit quantidadeMudou();
}

// Without a column list every column is shown and fitted to its contents. With one, a column of
// the result is shown only when a Coluna names its field; it then gets that caption and the given
// width, or a width fitted to its contents when the width is 0.
void TLista::aplicarColunas()
{
    const QSqlRecord r = FModelo->record();
    for (int i = 0; i < r.count(); ++i) {
        if (FColunas.isEmpty()) {
            FGrade->setColumnHidden(i, false);
            continue;
        }
        auto it = std::find_if(FColunas.cbegin(), FColunas.cend(),
                               [&](const Coluna &c) { return c.campo == r.fieldName(i); });
        FGrade->setColumnHidden(i, it == FColunas.cend());
        if (it == FColunas.cend())
            continue;
        FModelo->setHeaderData(i, Qt::Horizontal, it->titulo);
        if (it->largura > 0)
            FGrade->setColumnWidth(i, it->largura);
        else
            FGrade->resizeColumnToContents(i);
    }
    if (FColunas.isEmpty())
        FGrade->resizeColumnsToContents();
}

// The current index goes on the first column not hidden, so the grid can show it; when every
// column before the last is hidden, the last column is used even if hidden.
void TLista::selecionar(int linha)
{
    if (linha < 0 || linha >= FModelo->rowCount())
        return;
    int coluna = 0;
    while (coluna < FModelo->columnCount() - 1 && FGrade->isColumnHidden(coluna))
        ++coluna;
    FGrade->setCurrentIndex(FModelo->index(linha, coluna));
}

bool TLista::temRegistro() const
{
    const QModelIndex i = FGrade->currentIndex();
    // The row check also rejects an index left over from rows the model no longer has.
    return i.isValid() && i.row() < FModelo->rowCount();
}

int TLista::quantidade() const { return FModelo->rowCount(); }

bool TLista::temMais() const { return FModelo->canFetchMore(); }

// While pages remain this is the counted total, or -1 before the count arrives; afterwards it
// equals the rows read.
int TLista::total() const { return temMais() ? FTotal : quantidade(); }

QString TLista::textoQuantidade() const
{
    const QString lidas = QString::number(quantidade());
    if (!temMais())
        return lidas;
    return lidas + QStringLiteral(" de ") + (FTotal >= 0 ? QString::number(FTotal) : QStringLiteral("…"));
}

QVariant TLista::valorAtual(const QString &campo) const
{
    if (!temRegistro())
        return {};
    return FModelo->record(FGrade->currentIndex().row()).value(campo);
}

QSqlRecord TLista::registroAtual() const
{
    return temRegistro() ? FModelo->record(FGrade->currentIndex().row()) : QSqlRecord();
}

QSqlRecord TLista::campos() const { return FModelo->record(); }

// Moves the current row by passo, clamped to the rows. E.g. with 500 rows read, at row 498 and
// passo 10, the next page is read first, so with 1000 rows the selection lands on 508 instead of
// stopping at 499.
void TLista::mover(int passo)
{
    if (FModelo->rowCount() == 0)
        return;
    // With no current row the move counts from the first row.
    const int atual = temRegistro() ? FGrade->currentIndex().row() : 0;
    if (passo > 0 && atual + passo >= FModelo->rowCount() && FModelo->canFetchMore())
        FModelo->fetchMore();
    selecionar(qBound(0, atual + passo, FModelo->rowCount() - 1));
}

// Throws std::logic_error when no table was set, does nothing without a current row, and leaves
// the rows shown unchanged after the DELETE.
void TLista::excluirAtual()
{
    if (FTabela.isEmpty())
        throw std::logic_error("TLista::excluirAtual without a table");
    if (!temRegistro())
        return;
    FConexao.executar(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :chave").arg(identificadorSql(FTabela), identificadorSql(FChave)),
        {{QStringLiteral("chave"), chaveAtual()}});
}
