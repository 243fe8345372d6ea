#pragma once

#include "db/UnConexao.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QSqlRecord>
#include <QWidget>

// The record a screen edits: opened by its SELECT (or taken from a list row), shown in the editors
// bound to its columns, and posted as one INSERT or UPDATE of one table with bound values.
class TRegistro
{
public:
    enum class Estado { Fechado, Navegando, Editando, Inserindo };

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
    bool abrir();
    // Browses a row of a list (edited in place).
    void carregar(const QSqlRecord &linha);
    void editar();
    // Appends a new record; campos gives the columns when nothing was opened yet.
    void inserir(const QSqlRecord &campos = QSqlRecord());
    // Posts the pending changes; throws ErroBanco and keeps editing when the server refuses.
    void gravar();
    void cancelar();
    void fechar();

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
    };
    Situacao situacao() const { return {FEstado, FAtual, FOriginal, FDefinidos}; }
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
    void mostrar();
    QStringList colunasGravadas() const;

    TConexao &FConexao;
    QString FTabela, FChave = QStringLiteral("id"), FSql;
    Parametros FParametros;
    QVariantMap FPadroes;
    QList<Vinculo> FVinculos;
    QSet<QString> FDefinidos;
    QSqlRecord FAtual, FOriginal;
    Estado FEstado = Estado::Fechado;
};

// Quotes a fixed identifier ("schema.tabela" or "coluna") after checking its shape.
QString identificadorSql(const QString &nome);
