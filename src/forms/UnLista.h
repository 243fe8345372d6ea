#pragma once

#include "UnModeloLista.h"
#include "db/UnConexao.h"

#include <QObject>
#include <QSqlRecord>

class QTableView;

// A screen's list: its query, the grid that shows it and the current row. The query runs through
// the session's connection with bound parameters; rows reach the grid as it scrolls. A large list
// reads its statement a page at a time: the next page loads when the grid reaches the last row.
class TLista : public QObject
{
    Q_OBJECT
public:
    struct Coluna
    {
        QString campo;
        QString titulo;
        int largura = 0; // 0: fitted to the contents
    };

    TLista(TConexao &conexao, QTableView *grade, QObject *parent);

    // The table whose rows the list deletes, and its key (fixed identifiers of the screen).
    void definirTabela(const QString &tabela, const QString &chave = QStringLiteral("id"));
    // Captions of the columns shown, in the query's order; other columns stay hidden.
    void definirColunas(const QList<Coluna> &colunas) { FColunas = colunas; }
    void definirSql(const QString &sql) { FSql = sql; }
    QString sql() const { return FSql; }
    // The ORDER BY the list puts after its statement, kept apart so that counting the rows sorts nothing.
    void definirOrdem(const QString &ordem) { FOrdem = ordem; }
    QString ordem() const { return FOrdem; }

    // The first screen of the large lists.
    static constexpr int Pagina = 500;
    // Reads the statement linhas rows at a time (0, the default: the whole result at once). The
    // statement then has no LIMIT and its order gives every row one place (a unique column last), so
    // each page continues where the last one stopped, without gaps or repeats.
    void definirPagina(int linhas) { FPagina = linhas; }
    // The statement in its order, from row inicio, linhas rows (LIMIT/OFFSET of numbers the program chose).
    static QString sqlPagina(const QString &sql, const QString &ordem, int inicio, int linhas);

    // Runs the query and selects the first row; throws ErroBanco.
    void abrir(const Parametros &parametros = {});
    void abrir(const QString &sql, const Parametros &parametros);
    // Runs the last query again and keeps the current row when it is still there.
    void atualizar();
    void limpar();

    bool temRegistro() const;
    // The rows read so far.
    int quantidade() const;
    // Whether rows remain to be read after the last one shown.
    bool temMais() const;
    // The rows of the whole result; -1 while more remain and they have not been counted yet.
    int total() const;
    // "N" when every row is read, else "N de T" ("N de …" until counted).
    QString textoQuantidade() const;
    QVariant chaveAtual() const { return valorAtual(FChave); }
    QVariant valorAtual(const QString &campo) const;
    QSqlRecord registroAtual() const;
    // The columns of the query, without values (for a new row).
    QSqlRecord campos() const;
    void mover(int passo);
    // Deletes the current row of the table by its key; throws ErroBanco when refused.
    void excluirAtual();

    TModeloLista *modelo() const { return FModelo; }

    // "%" + the text with its own % _ \ taken literally + "%", for ILIKE :busca.
    static QString padraoContem(const QString &texto);
    // The text with the LIKE wildcards and the escape character taken literally: the one place every
    // search text passes through on its way to the server. Control characters are dropped, and the
    // look-alikes the server folds into a wildcard are escaped as that wildcard.
    static QString escaparLike(QString texto);

signals:
    // More rows were read, or the whole result was counted.
    void quantidadeMudou();

private:
    // Reads the first linhas rows (the whole result when the list is not paged).
    void executar(int linhas);
    QSqlQuery ler(int inicio, int linhas);
    // After pedidas rows were asked for and lidas came: while pages come full, the grid's demand
    // reads the next one.
    void aposLer(int pedidas, int lidas);
    void continuar();
    void contar(int geracao);
    void aplicarColunas();
    void selecionar(int linha);

    TConexao &FConexao;
    QTableView *FGrade;
    TModeloLista *FModelo;
    QString FSql, FOrdem, FTabela, FChave = QStringLiteral("id");
    Parametros FParametros;
    QList<Coluna> FColunas;
    int FPagina = 0;
    int FTotal = -1;
    // each reading of the statement; a count asked for an older one is dropped
    int FGeracao = 0;
};
