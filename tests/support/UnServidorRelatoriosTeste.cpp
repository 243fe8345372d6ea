/*
 * Connects the tests to an external report server named by two environment variables: its base URL
 * and the log file where it writes one line per request. iniciar checks both, pings the server,
 * then marks the log's current size. requisicoes reads only what was appended after that mark, and
 * requisicao searches those lines with a pattern built from a report query.
 */
#include "UnServidorRelatoriosTeste.h"

#include <QRegularExpression>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

bool TServidorRelatoriosTeste::iniciar()
{
    FUrl = qEnvironmentVariable("REPORT_SERVER_URL");
    FLog = qEnvironmentVariable("REPORT_SERVER_LOG");
    if (FUrl.isEmpty() || FLog.isEmpty()) {
        FErro = QStringLiteral("REPORT_SERVER_URL/REPORT_SERVER_LOG not set: run through scripts/test");
        return false;
    }
    // A ping that returns an empty body, a network error or no answer within the ten-second wait
    // counts as a server that is down.
    if (baixar(FUrl + QStringLiteral("/relatorios/FabricaHTML?relatorio=Ping")).isEmpty()) {
        FErro = QStringLiteral("the report server at %1 does not answer").arg(FUrl);
        return false;
    }
    marcar();
    return true;
}

void TServidorRelatoriosTeste::marcar()
{
    QFile f(FLog);
    // The mark is a byte offset; a log that does not exist yet marks 0, so every line it later
    // gets counts.
    FInicio = f.exists() ? f.size() : 0;
}

QStringList TServidorRelatoriosTeste::requisicoes() const
{
    QFile f(FLog);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    f.seek(FInicio);
    QStringList linhas;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (!l.isEmpty())
            linhas << QString::fromUtf8(l.left(l.indexOf('\t')));
    return linhas;
}

QByteArray TServidorRelatoriosTeste::baixar(const QString &url)
{
    QNetworkAccessManager rede;
    QNetworkReply *resposta = rede.get(QNetworkRequest(QUrl(url)));
    QEventLoop laco;
    QObject::connect(resposta, &QNetworkReply::finished, &laco, &QEventLoop::quit);
    // The loop stops on finish or after 10 seconds, whichever comes first; a reply still running
    // then gives an empty body.
    QTimer::singleShot(10000, &laco, &QEventLoop::quit);
    laco.exec();
    const QByteArray corpo = resposta->isFinished() && resposta->error() == QNetworkReply::NoError ? resposta->readAll()
                                                                                                   : QByteArray();
    return corpo;
}

QString TServidorRelatoriosTeste::requisicao(const QString &consulta, int *rd) const
{
    // The query is escaped as literal text, and the escaped form of {rd} becomes a digit group;
    // e.g. "Boletim&id={rd}" matches "relatorio=Boletim&id=42" and puts 42 in rd.
    const QString padrao =
        QRegularExpression::escape(consulta).replace(QStringLiteral("\\{rd\\}"), QStringLiteral("(\\d+)"));
    const QRegularExpression linha(QStringLiteral("^GET /relatorios/Fabrica\\w+\\?relatorio=") + padrao
                                   + QStringLiteral(" HTTP"));
    // Lines are scanned in log order, so the earliest match since the mark wins.
    for (const QString &l : requisicoes()) {
        const auto achado = linha.match(l);
        if (achado.hasMatch()) {
            if (rd)
                *rd = achado.captured(1).toInt();
            return l;
        }
    }
    return QString();
}
