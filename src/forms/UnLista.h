#pragma once

#include "db/UnConexao.h"

#include <QObject>
#include <QSqlRecord>

class QSqlQueryModel;
class QTableView;

// A screen's list: its query, the grid that shows it and the current row. The query runs through
// the session's connection with bound parameters; rows reach the grid as it scrolls.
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

    // Runs the query and selects the first row; throws ErroBanco.
    void abrir(const Parametros &parametros = {});
    void abrir(const QString &sql, const Parametros &parametros);
    // Runs the last query again and keeps the current row when it is still there.
    void atualizar();
    void limpar();

    bool temRegistro() const;
    int quantidade() const;
    QVariant chaveAtual() const { return valorAtual(FChave); }
    QVariant valorAtual(const QString &campo) const;
    QSqlRecord registroAtual() const;
    // The columns of the query, without values (for a new row).
    QSqlRecord campos() const;
    void mover(int passo);
    // Deletes the current row of the table by its key; throws ErroBanco when refused.
    void excluirAtual();

    QSqlQueryModel *modelo() const { return FModelo; }

    // "%" + the text with its own % _ \ taken literally + "%", for ILIKE :busca.
    static QString padraoContem(const QString &texto);
    // The text with the LIKE wildcards and the escape character taken literally: the one place every
    // search text passes through on its way to the server. Control characters are dropped, and the
    // look-alikes the server folds into a wildcard are escaped as that wildcard.
    static QString escaparLike(QString texto);

private:
    void executar();
    void aplicarColunas();
    void selecionar(int linha);

    TConexao &FConexao;
    QTableView *FGrade;
    QSqlQueryModel *FModelo;
    QString FSql, FTabela, FChave = QStringLiteral("id");
    Parametros FParametros;
    QList<Coluna> FColunas;
};
