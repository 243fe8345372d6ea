/*
 * Builds report-server URLs and opens report viewers in tabs. Cache-buster markers {RD:n} stay in
 * the parameter text until montarUrl swaps each one for a fresh random number. ShowRelatorio needs
 * both process-wide callbacks registered first.
 */
#include "UnRelatorioClass.h"

#include "UnPropriedadesSistema.h"

#include "UnSessao.h"

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <stdexcept>

namespace {
// Stands for a number drawn at render time; braces never survive codificar(), so a typed value
// cannot fake one.
const QRegularExpression MarcaRD(QStringLiteral("\\{RD:(\\d+)\\}"));

// Shared by every instance; empty until start-up code registers them.
TRelatorioClass::AbridorAba abridorAba;
TRelatorioClass::FabricaVisualizador fabricaVisualizador;

// Draws from 0 to limite-2, then shifts draws at or above the previous number up by one, giving 0
// to limite-1 without a repeat: with limite 5 and last 2, a draw of 2 becomes 3. The last number
// is shared by all limits.
int sortearRD(int limite)
{
    // never the same number twice in a row, so a re-render always asks a new URL
    static int ultimo = -1;
    int n = QRandomGenerator::global()->bounded(qMax(1, limite - 1));
    if (limite > 1 && ultimo >= 0 && n >= ultimo)
        ++n;
    ultimo = n;
    return n;
}
} // namespace

TRelatorioClass::TRelatorioClass(TSessao &sessao) : FSessao(sessao) { }

QString TRelatorioClass::codificar(const QVariant &valor)
{
    const QString texto = valor.typeId() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate) : valor.toString();
    // Percent-encodes the UTF-8 text, leaving only letters, digits and -._~ as they are: "a&b"
    // becomes "a%26b".
    return QString::fromLatin1(QUrl::toPercentEncoding(texto));
}

QString TRelatorioClass::parametro(const QString &chave, const QVariant &valor)
{
    return QStringLiteral("&&") + chave + u'=' + codificar(valor);
}

// The limit travels inside the marker, so the number is drawn at montarUrl time: cacheBuster(8500)
// gives "&&RD={RD:8500}".
QString TRelatorioClass::cacheBuster(int limite) { return QStringLiteral("&&RD={RD:%1}").arg(limite); }

QString TRelatorioClass::usuario() const { return parametro(QStringLiteral("usuario"), FSessao.Fusuario); }

QString TRelatorioClass::servidorRelatorio() const
{
    return propriedadeSistema(FSessao.Conexao, QStringLiteral("Servidor Relatorio"));
}

QString TRelatorioClass::url(const QString &fabrica, const QString &relatorio, const QString &parametros) const
{
    return montarUrl(servidorRelatorio(), fabrica, relatorio, parametros);
}

QString TRelatorioClass::montarUrl(const QString &base, const QString &fabrica, const QString &relatorio,
                                   const QString &parametros)
{
    QString sorteados;
    qsizetype inicio = 0;
    // Copies the text between markers and puts a fresh draw in each marker's place; the final mid
    // adds the tail, or the whole text when there is no marker.
    for (const auto &m : MarcaRD.globalMatch(parametros)) {
        sorteados += parametros.mid(inicio, m.capturedStart() - inicio)
            + QString::number(sortearRD(m.captured(1).toInt()));
        inicio = m.capturedEnd();
    }
    sorteados += parametros.mid(inicio);
    return base + QStringLiteral("/relatorios/") + fabrica + QStringLiteral("?relatorio=") + relatorio + sorteados;
}

void TRelatorioClass::ShowRelatorio(const QString &nome, const QString &titulo, const QString &parametros,
                                    const QString &tituloFormulario)
{
    // Either callback missing throws std::logic_error before any viewer is built.
    if (!abridorAba)
        throw std::logic_error("no tab opener registered for report viewers");
    if (!fabricaVisualizador)
        throw std::logic_error("no report viewer registered at start-up");
    abridorAba(fabricaVisualizador(FSessao, nome, titulo, parametros, tituloFormulario));
}

void TRelatorioClass::definirAbridorAba(AbridorAba abridor) { abridorAba = std::move(abridor); }

void TRelatorioClass::definirFabricaVisualizador(FabricaVisualizador fabrica)
{
    fabricaVisualizador = std::move(fabrica);
}
