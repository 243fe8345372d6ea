/*
 * Builds an audit text of column->value; pairs, with records separated by carriage returns, and
 * writes it as one row of the log table with the session's user. The text accumulates across calls
 * until SalvarLog succeeds, or until LimparConteudo clears it.
 */
#include "UnLogClass.h"

#include "UnMensagens.h"
#include "UnSessao.h"

#include <QDateTime>

namespace {
const QString SqlInserirLog = QStringLiteral(
    "INSERT INTO secretaria.sys_torvelo_log (usuario, conteudo, tabela, tipo, observacao, data, hora) "
    "VALUES (:usuario, :conteudo, :tabela, :tipo, :observacao, CURRENT_DATE, to_char(CURRENT_TIMESTAMP, 'HH24:MI'))");

QString comoTexto(const QVariant &v)
{
    // Null gives an empty value, so a field reads "nome->;". Dates come out as dd/MM/yyyy and
    // booleans as True or False.
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}
} // namespace

TLogClass::TLogClass(TSessao &sessao) : FSessao(sessao) { }

void TLogClass::ConcatenarConteudo(const QString &coluna, const QString &valorColuna, bool quebrarLinha)
{
    if (quebrarLinha)
        FconteudoConcatenado += u'\r';
    // For example, ("nome", "Ana", true) appends a carriage return and then nome->Ana; to the
    // text.
    FconteudoConcatenado += coluna + QStringLiteral("->") + valorColuna + u';';
}

void TLogClass::AdicionarConteudo(const QSqlRecord &conteudo, int quantidadeColunas)
{
    if (!FconteudoConcatenado.isEmpty())
        FconteudoConcatenado += u'\r';
    // A count above the record's fields is clipped: asking 5 of a 3-field record writes 3.
    const int n = qMin(quantidadeColunas, conteudo.count());
    for (int i = 0; i < n; ++i)
        FconteudoConcatenado += conteudo.fieldName(i) + QStringLiteral("->") + comoTexto(conteudo.value(i)) + u';';
}

bool TLogClass::SalvarLog(const QString &tabela, const QString &tipo, const QString &observacao)
{
    // An empty text is refused with a message and inserts nothing.
    if (FconteudoConcatenado.isEmpty()) {
        TMensagens::erro(QStringLiteral("Erro:"),
                         QStringLiteral("Não foi possível salvar o log pois o conteúdo está vazio!"));
        return false;
    }
    try {
        // The row's date and hour come from the database server's clock, not this machine's.
        FSessao.Conexao.executar(SqlInserirLog,
                                 {{QStringLiteral("usuario"), FSessao.Fusuario},
                                  {QStringLiteral("conteudo"), FconteudoConcatenado},
                                  {QStringLiteral("tabela"), tabela},
                                  {QStringLiteral("tipo"), tipo},
                                  {QStringLiteral("observacao"), observacao}});
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("Erro:"),
                         QStringLiteral("Não foi possível a conexão com o banco, para salvar o Log!"));
        return false;
    }
    FconteudoConcatenado.clear();
    return true;
}
