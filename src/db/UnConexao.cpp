/*
 * Wraps a Qt PostgreSQL connection but runs every statement through libpq directly. executar
 * rewrites :nome placeholders into $n with sqlPosicional, requires the bound names to match the
 * placeholders exactly, opens the connection if needed, and hands the UTF-8 text and values to a
 * TResultadoPg that the returned QSqlQuery then owns. Server failures become ErroBanco, with the
 * text cut down by mensagemPrimaria. FEmTransacao is shared by the transaction methods. TTransacao
 * and TSavepoint are scope guards that roll back on destruction unless confirmar or liberar ran
 * first.
 */
#include "UnConexao.h"
#include "UnResultadoPg.h"
#include "UnSegredo.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <libpq-fe.h>

ErroBanco::ErroBanco(const QString &mensagem, const QString &sqlstate, bool conectado)
    : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem), FSqlstate(sqlstate), FConectado(conectado)
{
}

namespace {
// Gives each TConexao its own Qt connection name. fetchAndAddRelaxed returns the old value, so the
// first instance is "torvelo-0".
QAtomicInt contadorConexoes;

// libpq's handle behind the Qt driver ("PGconn*", registered as "pg_conn*" by some Qt builds).
PGconn *conexaoNativa(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    // Any other handle type yields nullptr, which nativaAberta turns into a logic_error.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant holds the PGconn pointer itself, so data() points at that pointer and is
    // dereferenced once.
    return *static_cast<PGconn *const *>(h.data());
}

// isLetter accepts non-ASCII letters too, so placeholder names may use accented characters.
bool inicioIdentificador(QChar c) { return c.isLetter() || c == u'_'; }
bool parteIdentificador(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
} // namespace

TConexao::TConexao() : FNomeConexao(QStringLiteral("torvelo-%1").arg(contadorConexoes.fetchAndAddRelaxed(1)))
{
    FDb = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), FNomeConexao);
    // numeric values keep every digit (grades, indexes, money)
    FDb.setNumericalPrecisionPolicy(QSql::HighPrecision);
}

TConexao::~TConexao()
{
    // The order matters: FDb drops its reference to the named connection before removeDatabase,
    // which Qt warns about while a QSqlDatabase still refers to it.
    FDb.close();
    FDb = QSqlDatabase();
    QSqlDatabase::removeDatabase(FNomeConexao);
}

bool TConexao::conectado() const { return FDb.isOpen(); }

PGconn *TConexao::nativa() const { return conexaoNativa(FDb); }

PGconn *TConexao::nativaAberta() const
{
    PGconn *pg = nativa();
    if (!pg)
        throw std::logic_error("the database driver gives no libpq handle");
    return pg;
}

void TConexao::conectar()
{
    // An open connection is left as it is, so the password, wiped after the first success, is not
    // needed again.
    if (FDb.isOpen())
        return;
    FDb.setHostName(FServidor);
    FDb.setPort(Porta);
    FDb.setDatabaseName(FBanco);
    FDb.setUserName(FUsuario);
    FDb.setPassword(FSenha);
    FDb.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!FDb.open()) {
        const QSqlError e = FDb.lastError();
        // falhar throws, so the wipe below runs only after a successful open. conectado=false
        // marks this as a failure to connect.
        falhar(e.databaseText().isEmpty() ? e.text() : e.databaseText(), e.nativeErrorCode(), false);
    }
    // the password has served: Qt's copy is dropped and ours wiped (a failed attempt keeps it for the retry)
    FDb.setPassword(QString());
    TSegredo::apagar(FSenha);
    // only the server's primary message reaches the person, not DETAIL/CONTEXT lines
    if (PGconn *pg = nativa())
        PQsetErrorVerbosity(pg, PQERRORS_TERSE);
    // A freshly opened session has no transaction.
    FEmTransacao = false;
}

void TConexao::desconectar()
{
    FDb.close();
    FEmTransacao = false;
}

// The scanner skips literals, quoted identifiers, comments and dollar-quoted bodies, so a colon
// inside them is never a placeholder. For example, "SELECT :a, :b::int, ':c' WHERE x = :a" becomes
// "SELECT $1, $2::int, ':c' WHERE x = $3" with ocorrencias [a, b, a].
QString TConexao::sqlPosicional(const QString &sql, QStringList &ocorrencias)
{
    ocorrencias.clear();
    QString saida;
    saida.reserve(sql.size());
    qsizetype copiado = 0; // sql[copiado, i) still to be copied to saida
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') { // literal or quoted identifier; doubled quotes escape
            const QChar fim = c;
            ++i;
            while (i < n) {
                if (sql[i] == fim) {
                    if (i + 1 < n && sql[i + 1] == fim) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // Steps past the closing quote. On an unterminated quote i passes n, the loop ends,
            // and the tail is still copied below.
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The newline itself is left for the next iteration.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unterminated block comment swallows the rest of the text.
            i = fim < 0 ? n : fim + 2;
        } else if (c == u'$') { // dollar quoting: $$...$$ or $tag$...$tag$
            qsizetype j = i + 1;
            while (j < n && parteIdentificador(sql[j]))
                ++j;
            // With "$fn$ ... $fn$" the marker is "$fn$", and the scan jumps past its next
            // occurrence. "$1" has no closing '$', so it is passed over as plain text.
            if (j < n && sql[j] == u'$') {
                const QString marca = sql.mid(i, j - i + 1);
                const qsizetype fim = sql.indexOf(marca, j + 1);
                i = fim < 0 ? n : fim + marca.size();
            } else {
                i = j;
            }
        } else if (c == u':') {
            if (i + 1 < n && sql[i + 1] == u':') {
                i += 2;
                continue;
            } // a cast
            qsizetype j = i + 1;
            if (j < n && sql[j].isDigit())
                throw std::logic_error("SQL with ':<digit>' (an array slice?): write it with blanks, e.g. [1 : 2]");
            // A lone ':' followed by a blank or symbol is left as it is.
            if (j < n && inicioIdentificador(sql[j])) {
                while (j < n && parteIdentificador(sql[j]))
                    ++j;
                const QString nome = sql.mid(i + 1, j - i - 1);
                ocorrencias << nome;
                // Copies the text between the previous placeholder and this colon, then emits the
                // next number.
                saida += QStringView(sql).mid(copiado, i - copiado);
                saida += u'$' + QString::number(ocorrencias.size());
                copiado = j;
            }
            i = j;
        } else {
            ++i;
        }
    }
    saida += QStringView(sql).mid(copiado);
    return saida;
}

TInstrucaoPg TConexao::instrucaoPg(const QString &sql, const Parametros &parametros, QStringList &ocorrencias)
{
    TInstrucaoPg instrucao{sqlPosicional(sql, ocorrencias).toUtf8(), {}};
    instrucao.valores.reserve(ocorrencias.size());
    for (const QString &nome : ocorrencias)
        instrucao.valores.push_back(TResultadoPg::textoParametro(parametros.value(nome)));
    return instrucao;
}

QStringList TConexao::nomesParametros(const QString &sql)
{
    QStringList nomes;
    sqlPosicional(sql, nomes);
    // removeDuplicates keeps each first occurrence, so names come in first-use order.
    nomes.removeDuplicates();
    return nomes;
}

// Example: "ERROR:  texto X (12345)" becomes "texto X". The SQLSTATE suffix goes first, then the
// severity prefix, then any trailing DETAIL/HINT/CONTEXT/LINE block.
QString TConexao::mensagemPrimaria(const QString &textoServidor)
{
    QString t = textoServidor;
    static const QRegularExpression sufixo(QStringLiteral("\\s*\\(([0-9A-Z]{5})\\)\\s*$"));
    t.remove(sufixo);
    static const QRegularExpression prefixo(QStringLiteral("^(ERROR|FATAL|PANIC|ERRO):\\s+"));
    t.remove(prefixo);
    // DETAIL/HINT/CONTEXT lines, should the server send them anyway
    static const QRegularExpression extras(QStringLiteral("\\n(DETAIL|HINT|CONTEXT|LINE \\d+):.*$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    t.remove(extras);
    return t.trimmed();
}

void TConexao::falhar(const QString &textoServidor, const QString &sqlstate, bool conectado)
{
    throw ErroBanco(mensagemPrimaria(textoServidor), sqlstate, conectado);
}

QSqlQuery TConexao::executar(const QString &sql, const Parametros &parametros)
{
    QStringList ocorrencias;
    TInstrucaoPg instrucao = instrucaoPg(sql, parametros, ocorrencias);
    // Compared as sets: a name used twice counts once, and an extra key in parametros is an error
    // just like a missing one.
    const QSet<QString> esperados(ocorrencias.begin(), ocorrencias.end());
    QSet<QString> dados;
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        dados.insert(it.key());
    if (esperados != dados)
        throw std::logic_error(QStringLiteral("parameters disagree with the statement: missing [%1], unused [%2]")
                                   .arg(QSet<QString>(esperados).subtract(dados).values().join(u','),
                                        QSet<QString>(dados).subtract(esperados).values().join(u','))
                                   .toStdString());
    // Counted before running, so failed and simulated statements count too.
    ++FInstrucoes;
    if (FObservador)
        FObservador(sql, parametros);
    // Example: after falharNaInstrucao(2), the first call moves 2 to 1 and runs normally, and the
    // second moves 1 to 0 and fails. At 0 nothing is decremented.
    const bool simularFalha = FFalharEm > 0 && --FFalharEm == 0;
    if (simularFalha)
        instrucao = {sql.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
                         ? QByteArray("ROLLBACK")
                         : QByteArray("DO $$BEGIN RAISE EXCEPTION '") + MensagemFalhaSimulada.toUtf8() + "'; END$$",
                     {}};
    // Opens the connection lazily; a failure to connect throws ErroBanco from here.
    conectar();
    PGconn *pg = nativaAberta();
    auto *resultado = new TResultadoPg(FDb.driver());
    QSqlQuery q(resultado); // owns the result from here on
    // Carries the connection's policy into the result so data() returns numeric as text.
    q.setNumericalPrecisionPolicy(FDb.numericalPrecisionPolicy());
    if (!resultado->executar(pg, instrucao)) {
        const QSqlError e = q.lastError();
        // A lost connection takes the server's transaction with it, so the flag is cleared.
        if (!FDb.isOpen() || e.type() == QSqlError::ConnectionError)
            FEmTransacao = false;
        falhar(e.databaseText(), e.nativeErrorCode(), FDb.isOpen());
    }
    if (simularFalha) // the COMMIT that rolled back
        falhar(MensagemFalhaSimulada, QStringLiteral("P0001"), true);
    return q;
}

QVariant TConexao::valor(const QString &sql, const Parametros &parametros)
{
    QSqlQuery q = executar(sql, parametros);
    return q.next() ? q.value(0) : QVariant();
}

void TConexao::iniciarTransacao()
{
    if (FEmTransacao)
        throw std::logic_error("a transaction is already open on this connection");
    executar(QStringLiteral("BEGIN"));
    // Set only after BEGIN succeeded, so a failed BEGIN leaves no transaction recorded.
    FEmTransacao = true;
}

void TConexao::confirmarTransacao()
{
    // After a failed statement the server would answer COMMIT with a silent ROLLBACK.
    PGconn *pg = nativaAberta();
    // In this state the transaction is rolled back explicitly and an error is thrown instead of
    // sending the COMMIT.
    if (PQtransactionStatus(pg) == PQTRANS_INERROR) {
        desfazerTransacao();
        falhar(QStringLiteral("A transação foi desfeita por um erro anterior."), QStringLiteral("25P02"), true);
    }
    // Cleared before COMMIT: a refused COMMIT still ends the transaction.
    FEmTransacao = false;
    executar(QStringLiteral("COMMIT"));
}

void TConexao::desfazerTransacao()
{
    FEmTransacao = false;
    if (FDb.isOpen())
        QSqlQuery(FDb).exec(QStringLiteral("ROLLBACK"));
}

// If iniciarTransacao throws, the object never exists and no destructor rolls back an outer
// transaction.
TTransacao::TTransacao(TConexao &conexao) : FConexao(conexao) { FConexao.iniciarTransacao(); }

TTransacao::~TTransacao()
{
    if (FAberta)
        FConexao.desfazerTransacao();
}

void TTransacao::confirmar()
{
    // Cleared first, so the destructor never sends a second rollback when the commit throws.
    // confirmarTransacao rolls back itself in the error case.
    FAberta = false;
    FConexao.confirmarTransacao();
}

namespace {
QString nomeSavepoint(const QString &nome)
{
    // The name is pasted into the SQL text rather than bound, hence the check. "sp_1" passes,
    // while "1a" and "a-b" throw.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(nome).hasMatch())
        throw std::logic_error("invalid savepoint name");
    return nome;
}
} // namespace

TSavepoint::TSavepoint(TConexao &conexao, const QString &nome) : FConexao(conexao), FNome(nomeSavepoint(nome))
{
    FConexao.executar(QStringLiteral("SAVEPOINT ") + FNome);
}

TSavepoint::~TSavepoint()
{
    if (FAberto && FConexao.conectado())
        QSqlQuery(FConexao.database()).exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + FNome);
}

void TSavepoint::liberar()
{
    FAberto = false;
    FConexao.executar(QStringLiteral("RELEASE SAVEPOINT ") + FNome);
}
