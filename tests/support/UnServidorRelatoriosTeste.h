#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The stand-in report server that scripts/test starts (tools/report-server): its base address and
// the request lines it logged. A missing server is a failure, never a skip.
class TServidorRelatoriosTeste
{
public:
    // False (with erro()) when the server is not running.
    bool iniciar();
    QString erro() const { return FErro; }
    QString url() const { return FUrl; }

    // Request lines ("GET /relatorios/... HTTP/1.1") logged since iniciar() or the last marcar().
    QStringList requisicoes() const;
    void marcar();
    // The first logged report request whose query reads "relatorio=" + consulta (literal, except that
    // "{rd}" stands for the request's number, given back in rd), or empty. Other test programs share the
    // server, so the request is looked for among theirs.
    QString requisicao(const QString &consulta, int *rd = nullptr) const;

    // The body the server answers for a URL (a direct GET, outside any browser).
    static QByteArray baixar(const QString &url);

private:
    QString FUrl;
    QString FLog;
    qint64 FInicio = 0;
    QString FErro;
};
