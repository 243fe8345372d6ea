#pragma once

#include <QSqlResult>
#include <QVariant>
#include <libpq-fe.h>
#include <vector>

// A statement as libpq takes it: $1, $2... placeholders and each one's value as text (a null
// QByteArray sends NULL).
struct TInstrucaoPg
{
    QByteArray sql;
    std::vector<QByteArray> valores;
};

// One statement's result read straight from libpq, so a statement with values costs one round
// trip (the values travel apart from the text, never inside it). Values come back with the same
// types the Qt PostgreSQL driver gives (numeric as text at high precision, dates as QDate, ...),
// so a screen cannot tell which path ran its statement.
class TResultadoPg final : public QSqlResult
{
public:
    explicit TResultadoPg(const QSqlDriver *driver);
    ~TResultadoPg() override;

    // Runs the statement on conexao (see enviar). False on failure, with lastError() holding the
    // server's message and SQLSTATE.
    bool executar(PGconn *conexao, const TInstrucaoPg &instrucao);

    // One round trip: with values through the extended protocol, without them as a plain query
    // (several statements allowed, the last one's result kept). The caller clears the result.
    static PGresult *enviar(PGconn *conexao, const TInstrucaoPg &instrucao);

    // The text a value travels as; a null QVariant, or a null string, date or byte array, gives a
    // null QByteArray (NULL).
    static QByteArray textoParametro(const QVariant &valor);

protected:
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool reset(const QString &sql) override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;

private:
    void limpar();

    PGresult *FResultado = nullptr;
    PGconn *FConexao = nullptr;
};
