#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <stdexcept>

// A failure reported by the database server (or the failure to reach it). The text is the
// server's primary message, without the ERROR:/DETAIL/CONTEXT wrapping.
class ErroBanco : public std::runtime_error
{
public:
    ErroBanco(const QString &mensagem, const QString &sqlstate, bool conectado);
    QString mensagem() const { return FMensagem; }
    QString sqlstate() const { return FSqlstate; }
    // False when the error came from an attempt to connect.
    bool conectado() const { return FConectado; }

private:
    QString FMensagem;
    QString FSqlstate;
    bool FConectado;
};

using Parametros = QVariantMap;
struct pg_conn;
struct TInstrucaoPg;

// The program's one database connection. Every statement goes through executar(), which binds
// named parameters, insists that placeholders and bound names agree, and throws any server error
// to the caller; showing it is the business of whoever catches it (TMensagens::proteger at the latest).
class TConexao
{
public:
    TConexao();
    ~TConexao();
    TConexao(const TConexao &) = delete;
    TConexao &operator=(const TConexao &) = delete;

    static constexpr int Porta = 5432;

    void definirServidor(const QString &servidor) { FServidor = servidor; }
    void definirBanco(const QString &banco) { FBanco = banco; }
    void definirUsuario(const QString &usuario) { FUsuario = usuario; }
    void definirSenha(const QString &senha) { FSenha = senha; }
    QString servidor() const { return FServidor; }
    QString banco() const { return FBanco; }
    QString usuario() const { return FUsuario; }

    bool conectado() const;
    // Once open, the connection keeps no password: opening it again needs definirSenha first.
    void conectar();
    void desconectar();

    // Prepares, binds and executes; throws ErroBanco on a server error and std::logic_error when
    // the statement's placeholders and the bound names differ.
    QSqlQuery executar(const QString &sql, const Parametros &parametros = {});
    // Statements run through executar() since the connection was made (screens keep their count bounded).
    int instrucoes() const { return FInstrucoes; }
    // Sees each statement executar() runs, with its values, just before it runs (the benchmarks
    // replay what a screen ran). nullptr removes it.
    using Observador = std::function<void(const QString &sql, const Parametros &parametros)>;
    void definirObservador(Observador observador) { FObservador = std::move(observador); }
    // For tests: the n-th statement executar() runs from now on (1: the next) fails at the server
    // instead of running, as a refused statement would; a refused COMMIT ends the transaction, as the
    // server's own does. 0 switches it off; nothing changes while it is off.
    void falharNaInstrucao(int n) { FFalharEm = n; }
    // The failure asked for has not come yet (the statements ran out before it).
    bool falhaPendente() const { return FFalharEm > 0; }
    static inline const QString MensagemFalhaSimulada = QStringLiteral("falha simulada");
    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant valor(const QString &sql, const Parametros &parametros = {});

    // Transactions, used through TTransacao / TSavepoint.
    void iniciarTransacao();
    void confirmarTransacao();
    void desfazerTransacao();
    bool emTransacao() const { return FEmTransacao; }

    QSqlDatabase &database() { return FDb; }
    // libpq's handle of this connection (nullptr before the first connection).
    pg_conn *nativa() const;

    // Placeholder names (":nome") of a statement, outside literals, comments and "::" casts.
    static QStringList nomesParametros(const QString &sql);
    // The statement with each :nome replaced by $1, $2... in order, ready for the server's own
    // parameter binding; ocorrencias gets the name behind each $n. A name used twice gets two
    // numbers, so each use takes the type its own place asks for (":nome" may fill a text and a
    // varchar column in one statement).
    static QString sqlPosicional(const QString &sql, QStringList &ocorrencias);
    // The statement and its values as libpq takes them (ocorrencias as in sqlPosicional).
    static TInstrucaoPg instrucaoPg(const QString &sql, const Parametros &parametros, QStringList &ocorrencias);
    static QString mensagemPrimaria(const QString &textoServidor);

private:
    // nativa(), which every statement needs once the connection is open
    pg_conn *nativaAberta() const;
    [[noreturn]] static void falhar(const QString &textoServidor, const QString &sqlstate, bool conectado);

    QSqlDatabase FDb;
    QString FNomeConexao;
    QString FServidor, FBanco, FUsuario, FSenha;
    Observador FObservador;
    bool FEmTransacao = false;
    int FInstrucoes = 0;
    int FFalharEm = 0;
};

// Rolls back unless confirmed. Not copyable; one per operation.
class TTransacao
{
public:
    explicit TTransacao(TConexao &conexao);
    ~TTransacao();
    TTransacao(const TTransacao &) = delete;
    TTransacao &operator=(const TTransacao &) = delete;
    void confirmar();

private:
    TConexao &FConexao;
    bool FAberta = true;
};

// A savepoint inside an open transaction: rolled back to unless released.
class TSavepoint
{
public:
    TSavepoint(TConexao &conexao, const QString &nome);
    ~TSavepoint();
    TSavepoint(const TSavepoint &) = delete;
    TSavepoint &operator=(const TSavepoint &) = delete;
    void liberar();

private:
    TConexao &FConexao;
    QString FNome;
    bool FAberto = true;
};
