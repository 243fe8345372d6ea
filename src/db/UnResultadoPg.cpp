/*
 * Implements a QSqlResult over a libpq PGresult. executar sends the statement through enviar
 * (PQexec without values, PQexecParams with text values) and keeps the result; a QSqlQuery then
 * drives fetch/data, which convert each column's text by its type oid through tipoQt.
 * textoParametro handles the opposite direction, turning QVariants into the text libpq sends.
 * limpar frees the result and resets the cursor; it runs before each execution, after a failure
 * and on destruction. FConexao is kept so reset can run plain SQL on the same connection.
 */
#include "UnResultadoPg.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QUuid>
#include <cmath>
#include <limits>

namespace {
// Type oids of the server's built-in types (pg_type), as fixed by the server itself.
enum : Oid {
    OidBool = 16,
    OidBytea = 17,
    OidInt8 = 20,
    OidInt2 = 21,
    OidInt4 = 23,
    OidRegproc = 24,
    OidXid = 28,
    OidCid = 29,
    OidFloat4 = 700,
    OidFloat8 = 701,
    OidAbstime = 702,
    OidReltime = 703,
    OidDate = 1082,
    OidTime = 1083,
    OidTimestamp = 1114,
    OidTimestamptz = 1184,
    OidTimetz = 1266,
    OidNumeric = 1700,
    OidVoid = 2278,
};

// Oids not listed, uuid among them, read as QString. Numeric is declared Double, although data
// returns it as text at high precision.
QMetaType tipoQt(Oid tipo)
{
    switch (tipo) {
    case OidBool:
        return QMetaType(QMetaType::Bool);
    case OidInt8:
        return QMetaType(QMetaType::LongLong);
    case OidInt2:
    case OidInt4:
    case OidVoid:
    case OidRegproc:
    case OidXid:
    case OidCid:
        return QMetaType(QMetaType::Int);
    case OidNumeric:
    case OidFloat4:
    case OidFloat8:
        return QMetaType(QMetaType::Double);
    case OidAbstime:
    case OidReltime:
    case OidDate:
        return QMetaType(QMetaType::QDate);
    case OidTime:
    case OidTimetz:
        return QMetaType(QMetaType::QTime);
    case OidTimestamp:
    case OidTimestamptz:
        return QMetaType(QMetaType::QDateTime);
    case OidBytea:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// A valid QVariant holding a null value also counts as NULL. QVariant(QString()) is NULL, while
// QVariant(QString("")) is an empty text.
bool nulo(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    case QMetaType::QUuid:
        return v.toUuid().isNull();
    default:
        return false;
    }
}
} // namespace

TResultadoPg::TResultadoPg(const QSqlDriver *driver) : QSqlResult(driver) { }

TResultadoPg::~TResultadoPg() { limpar(); }

void TResultadoPg::limpar()
{
    if (FResultado)
        PQclear(FResultado);
    FResultado = nullptr;
    // Without the reset, a stale row position could be read against the next result.
    setAt(QSql::BeforeFirstRow);
    setActive(false);
    setSelect(false);
}

QByteArray TResultadoPg::textoParametro(const QVariant &valor)
{
    if (nulo(valor))
        return {};
    switch (valor.typeId()) {
    case QMetaType::Bool:
        return valor.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valor.toDouble();
        if (std::isnan(d))
            return QByteArrayLiteral("NaN");
        if (std::isinf(d))
            return d > 0 ? QByteArrayLiteral("Infinity") : QByteArrayLiteral("-Infinity");
        // max_digits10 (17) makes the text round-trip to the same double. 0.1 travels as
        // "0.10000000000000001".
        return QByteArray::number(d, 'g', std::numeric_limits<double>::max_digits10);
    }
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return valor.toTime().toString(Qt::ISODateWithMs).toLatin1();
    case QMetaType::QDateTime:
        // with its offset: a timestamptz keeps the instant, a timestamp the session's wall time
        return valor.toDateTime()
            .toOffsetFromUtc(valor.toDateTime().offsetFromUtc())
            .toString(Qt::ISODateWithMs)
            .toLatin1();
    case QMetaType::QByteArray:
        // The server's hex bytea input. Bytes 0x01 0xAB travel as "\x01ab".
        return QByteArrayLiteral("\\x") + valor.toByteArray().toHex();
    default:
        // Integers, strings, uuids and other types travel as their Qt text in UTF-8.
        return valor.toString().toUtf8();
    }
}

PGresult *TResultadoPg::enviar(PGconn *conexao, const TInstrucaoPg &instrucao)
{
    if (instrucao.valores.empty())
        return PQexec(conexao, instrucao.sql.constData());
    std::vector<const char *> ponteiros;
    ponteiros.reserve(instrucao.valores.size());
    for (const QByteArray &v : instrucao.valores)
        ponteiros.push_back(v.isNull() ? nullptr : v.constData());
    // No parameter types are given, so the server infers them from each $n's position. The final 0
    // asks for text results, which data parses.
    return PQexecParams(conexao, instrucao.sql.constData(), int(ponteiros.size()), nullptr, ponteiros.data(), nullptr,
                        nullptr, 0);
}

bool TResultadoPg::executar(PGconn *conexao, const TInstrucaoPg &instrucao)
{
    limpar();
    FConexao = conexao;
    FResultado = enviar(conexao, instrucao);
    // A null PGresult (the connection failed outright) is handled as a fatal error, with the
    // message read from the connection instead.
    const ExecStatusType estado = FResultado ? PQresultStatus(FResultado) : PGRES_FATAL_ERROR;
    if (estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK) {
        setActive(true);
        setSelect(estado == PGRES_TUPLES_OK);
        return true;
    }
    const QString mensagem = QString::fromUtf8(FResultado ? PQresultErrorMessage(FResultado) : PQerrorMessage(conexao));
    const QString sqlstate = FResultado ? QString::fromLatin1(PQresultErrorField(FResultado, PG_DIAG_SQLSTATE))
                                        : QString();
    // Checked after the failure, so a dropped link is reported as ConnectionError, which TConexao
    // uses to clear its transaction flag.
    const bool perdida = PQstatus(conexao) != CONNECTION_OK;
    setLastError(QSqlError(QStringLiteral("Falha ao executar a instrução"), mensagem,
                           perdida ? QSqlError::ConnectionError : QSqlError::StatementError, sqlstate));
    // The message and SQLSTATE were copied into QStrings above, because limpar frees the PGresult
    // they live in.
    limpar();
    return false;
}

// False when nothing has run yet. Otherwise the text runs without values on the last connection.
bool TResultadoPg::reset(const QString &sql) { return FConexao && executar(FConexao, {sql.toUtf8(), {}}); }

QVariant TResultadoPg::data(int i)
{
    if (!FResultado || i < 0 || i >= PQnfields(FResultado))
        return {};
    const int linha = at();
    const Oid oid = PQftype(FResultado, i);
    const QMetaType tipo = tipoQt(oid);
    if (PQgetisnull(FResultado, linha, i))
        return QVariant(tipo, nullptr);
    const char *v = PQgetvalue(FResultado, linha, i);
    switch (tipo.id()) {
    case QMetaType::Bool:
        return v[0] == 't';
    case QMetaType::LongLong:
        return v[0] == '-' ? QVariant(QByteArray(v).toLongLong()) : QVariant(QByteArray(v).toULongLong());
    case QMetaType::Int:
        return QByteArray(v).toInt();
    case QMetaType::Double: {
        // numeric keeps every digit as text (precision policy of the connection)
        if (oid == OidNumeric && numericalPrecisionPolicy() == QSql::HighPrecision)
            return QString::fromLatin1(v);
        bool ok = false;
        const double d = QByteArray(v).toDouble(&ok);
        if (ok)
            return d;
        if (qstricmp(v, "NaN") == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (qstricmp(v, "Infinity") == 0)
            return std::numeric_limits<double>::infinity();
        if (qstricmp(v, "-Infinity") == 0)
            return -std::numeric_limits<double>::infinity();
        return {};
    }
    case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(v), Qt::ISODate);
    case QMetaType::QTime:
        return QTime::fromString(QString::fromLatin1(v), Qt::ISODate);
    case QMetaType::QDateTime: {
        const QString t = QString::fromLatin1(v);
        // mid(11) skips the date and its separator, so the '-' signs of the date are not taken for
        // an offset. "10:00:00+02" keeps its offset, while "10:00:00" gets 'Z' and is read as UTC.
        const QStringView hora = QStringView(t).mid(11);
        if (hora.contains(u'-') || hora.contains(u'+') || hora.endsWith(u'Z'))
            return QDateTime::fromString(t, Qt::ISODate);
        return QDateTime::fromString(t + u'Z', Qt::ISODate);
    }
    case QMetaType::QByteArray: {
        size_t tamanho = 0;
        // Decodes the server's text form of bytea. The buffer is copied into the QByteArray before
        // PQfreemem releases it.
        unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &tamanho);
        QByteArray b(reinterpret_cast<const char *>(bytes), qsizetype(tamanho));
        PQfreemem(bytes);
        return b;
    }
    default:
        return QString::fromUtf8(v);
    }
}

bool TResultadoPg::isNull(int i) { return !FResultado || PQgetisnull(FResultado, at(), i); }

bool TResultadoPg::fetch(int i)
{
    // An out-of-range row returns false and leaves at() unchanged.
    if (!isActive() || !isSelect() || i < 0 || i >= PQntuples(FResultado))
        return false;
    setAt(i);
    return true;
}

bool TResultadoPg::fetchFirst() { return fetch(0); }

// With zero rows this asks for row -1, which fetch refuses.
bool TResultadoPg::fetchLast() { return FResultado && fetch(PQntuples(FResultado) - 1); }

int TResultadoPg::size() { return isActive() && isSelect() ? PQntuples(FResultado) : -1; }

// PQcmdTuples is empty for commands without a count, which toInt reads as 0.
int TResultadoPg::numRowsAffected() { return FResultado ? QByteArray(PQcmdTuples(FResultado)).toInt() : -1; }

QSqlRecord TResultadoPg::record() const
{
    QSqlRecord r;
    if (!isActive() || !isSelect())
        return r;
    for (int i = 0; i < PQnfields(FResultado); ++i) {
        QSqlField f(QString::fromUtf8(PQfname(FResultado, i)), tipoQt(PQftype(FResultado, i)));
        // Each field carries a null of its own type, as a record describing columns without
        // values.
        f.setValue(QVariant(f.metaType()));
        r.append(f);
    }
    return r;
}
