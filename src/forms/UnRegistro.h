#pragma once

#include "db/UnConexao.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QSqlRecord>
#include <QWidget>

// The record a screen edits: opened by its SELECT (or taken from a list row), shown in the editors
// bound to its columns, and posted as one INSERT or UPDATE of one table with bound values.
// The row's version (PostgreSQL's xmin) is read with the row and compared in the UPDATE, so a save
// never overwrites what someone else saved after the row was read.
class TRegistro
{
public:
    enum class Estado { Fechado, Navegando, Editando, Inserindo };

    static inline const QString MsgAlteradoPorOutro = QStringLiteral(
        "Este registro foi alterado por outra pessoa depois que você o abriu. Feche e abra novamente "
        "para ver a versão atual.");
    static inline const QString MsgRemovidoPorOutro = QStringLiteral(
        "O registro não foi encontrado: outra pessoa pode tê-lo removido.");

    explicit TRegistro(TConexao &conexao);

    // Fixed identifiers of the screen, e.g. ("secretaria.paises", "id").
    void definirTabela(const QString &tabela, const QString &chave = QStringLiteral("id"));
    QString tabela() const { return FTabela; }
    QString nomeChave() const { return FChave; }
    // SELECT of the record with :name placeholders; without one, the whole row by its key.
    void definirSql(const QString &sql) { FSql = sql; }
    // A table or a SELECT was given.
    bool definido() const { return !FTabela.isEmpty() || !FSql.isEmpty(); }
    void definirParametros(const Parametros &parametros) { FParametros = parametros; }
    // Values every appended record starts with (keys handed in by the caller).
    void definirPadroes(const QVariantMap &padroes) { FPadroes = padroes; }

    // The editor shows this column and its value is written on post. Line edits, text edits,
    // combo boxes (item data when items have it, else the text), check boxes, spin and date boxes;
    // a spin or date box with a specialValueText stands for NULL at its minimum.
    void vincular(QWidget *editor, const QString &coluna);

    // Runs the SELECT; true when a row came back (then browsing it), false leaves an empty record.
    // The SELECT must give the table's key column under its own name.
    bool abrir();
    // Browses a row of a list (edited in place).
    void carregar(const QSqlRecord &linha);
    // Starts editing. A row taken from a list is read again first (it carries no version), so the
    // editing starts from the row as stored now; throws when it is gone.
    void editar();
    // Appends a new record; campos gives the columns when nothing was opened yet.
    void inserir(const QSqlRecord &campos = QSqlRecord());
    // Posts the pending changes; throws ErroBanco and keeps editing when the server refuses, and
    // std::runtime_error (MsgAlteradoPorOutro, MsgRemovidoPorOutro) when the row changed or went away
    // since it was read: then nothing is written.
    void gravar();
    void cancelar();
    void fechar();
    // Shows the current values in the bound editors again (after their pick-lists were filled).
    void mostrar();

    Estado estado() const { return FEstado; }
    bool editando() const { return FEstado == Estado::Editando || FEstado == Estado::Inserindo; }
    QVariant valor(const QString &coluna) const;
    // Sets a column (shown in its editor, if bound) and marks it to be written.
    void definirValor(const QString &coluna, const QVariant &valor);
    QVariant chave() const { return valor(FChave); }
    // Every column with its current value (the editors' while editing).
    QSqlRecord registro() const;

    // What a post changes, so that a failed transaction around it can put it back.
    struct Situacao
    {
        Estado estado;
        QSqlRecord atual;
        QSqlRecord original;
        QSet<QString> definidos;
        QString versao;
    };
    Situacao situacao() const { return {FEstado, FAtual, FOriginal, FDefinidos, FVersao}; }
    void restaurar(const Situacao &s);
    // Runs a save (this record's post and whatever the screen writes with it); when it throws, the
    // record is as before it, still editing, and the error goes on to the caller.
    void gravarCom(const std::function<void()> &gravacao);

private:
    struct Vinculo
    {
        QPointer<QWidget> editor;
        QString coluna;
    };
    void lerEditores();
    QStringList colunasGravadas() const;
    // The SELECT with the version of the table's row beside each row it gives.
    QString comVersao(const QString &sql) const;
    // Runs a SELECT made by comVersao; the row found (without the version), or an empty record.
    QSqlRecord ler(const QString &sql, const Parametros &parametros, bool &achou);
    void lerDeNovo();
    // The UPDATE of the pending columns, refused when the row is no longer the version read.
    void atualizar(const QStringList &pares, Parametros parametros);

    TConexao &FConexao;
    QString FTabela, FChave = QStringLiteral("id"), FSql;
    Parametros FParametros;
    QVariantMap FPadroes;
    QList<Vinculo> FVinculos;
    QSet<QString> FDefinidos;
    QSqlRecord FAtual, FOriginal;
    // xmin of the row as read or last written (text); empty when not known
    QString FVersao;
    Estado FEstado = Estado::Fechado;
};

// Quotes a fixed identifier ("schema.tabela" or "coluna") after checking its shape.
QString identificadorSql(const QString &nome);
