#include "UnDiretorio.h"

#include "db/UnSegredo.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <ldap.h>

namespace TDiretorio {

namespace {

struct Configuracao
{
    QString uri;       // ldap://host:389
    QString formaBind; // "%1" stands for the login
    QString arquivoCA; // empty: the system's trusted certificate authorities
};

QString ambiente(const char *nome, const QString &padrao)
{
    return qEnvironmentVariableIsSet(nome) ? qEnvironmentVariable(nome) : padrao;
}

// RFC 4514: the login stays one attribute value whatever it holds.
QString escaparValorDN(const QString &valor)
{
    static const QString especiais = QStringLiteral("\"+,;<>\\=");
    QString r;
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor.at(i);
        const bool borda = (i == 0 && (c == u' ' || c == u'#')) || (i == valor.size() - 1 && c == u' ');
        if (borda || especiais.contains(c))
            r += u'\\' + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            r += QStringLiteral("\\%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r;
}

bool maquinaLocal(const QString &uri)
{
    const QString host = QUrl(uri).host();
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1")
        || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

class Ligacao
{
public:
    explicit Ligacao(const QString &uri)
    {
        if (ldap_initialize(&FLd, uri.toUtf8().constData()) != LDAP_SUCCESS)
            FLd = nullptr;
    }
    ~Ligacao()
    {
        if (FLd)
            ldap_unbind_ext_s(FLd, nullptr, nullptr);
    }
    Ligacao(const Ligacao &) = delete;
    Ligacao &operator=(const Ligacao &) = delete;
    LDAP *ld() const { return FLd; }

private:
    LDAP *FLd = nullptr;
};

bool iniciarTls(LDAP *ld, const QString &arquivoCA)
{
    int exigir = LDAP_OPT_X_TLS_DEMAND;
    int novoContexto = 0;
    const QByteArray ca = QFile::encodeName(arquivoCA);
    return ldap_set_option(ld, LDAP_OPT_X_TLS_REQUIRE_CERT, &exigir) == LDAP_OPT_SUCCESS
        && (ca.isEmpty() || ldap_set_option(ld, LDAP_OPT_X_TLS_CACERTFILE, ca.constData()) == LDAP_OPT_SUCCESS)
        // per-connection TLS settings take effect only in a new context
        && ldap_set_option(ld, LDAP_OPT_X_TLS_NEWCTX, &novoContexto) == LDAP_OPT_SUCCESS
        && ldap_start_tls_s(ld, nullptr, nullptr) == LDAP_SUCCESS;
}

Configuracao configuracao()
{
    return {ambiente("TORVELO_LDAP_URI", QStringLiteral("ldap://%1:389").arg(QStringLiteral(TORVELO_LDAP_HOST))),
            ambiente("TORVELO_LDAP_BIND", QStringLiteral(TORVELO_LDAP_BIND)),
            ambiente("TORVELO_LDAP_CACERT", QStringLiteral(TORVELO_LDAP_CACERT))};
}

} // namespace

int verificarUsuario(const QString &usuario, const QString &senha)
{
    // a simple bind without a password is an anonymous bind, which many directories accept
    if (senha.isEmpty())
        return 0;
    // no directory holds such a name: it is a wrong user, not a directory out of reach
    constexpr qsizetype TamanhoMaximoNome = 256;
    if (usuario.trimmed().isEmpty() || usuario.size() > TamanhoMaximoNome
        || std::any_of(usuario.begin(), usuario.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return 0;
    const Configuracao c = configuracao();
    Ligacao ligacao(c.uri);
    LDAP *ld = ligacao.ld();
    if (!ld)
        return -1;
    int versao = LDAP_VERSION3;
    timeval espera{10, 0};
    ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &versao);
    ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &espera);
    ldap_set_option(ld, LDAP_OPT_TIMEOUT, &espera);
    ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    if ((!c.arquivoCA.isEmpty() || !maquinaLocal(c.uri)) && !iniciarTls(ld, c.arquivoCA))
        return -1;

    const QString nome = QString(c.formaBind).replace(QStringLiteral("%1"), escaparValorDN(usuario.toLower()));
    const QByteArray dn = nome.toUtf8();
    QByteArray segredo = senha.toUtf8();
    berval credencial{static_cast<ber_len_t>(segredo.size()), segredo.data()};
    const int rc = ldap_sasl_bind_s(ld, dn.constData(), LDAP_SASL_SIMPLE, &credencial, nullptr, nullptr, nullptr);
    std::fill(segredo.begin(), segredo.end(), '\0');
    if (rc == LDAP_SUCCESS)
        return 1;
    return rc == LDAP_INVALID_CREDENTIALS ? 0 : -1;
}

QFuture<int> verificarUsuarioAoFundo(const QString &usuario, const QString &senha)
{
    // one string behind every copy the thread pool makes of the call, so that the wipe reaches it
    auto segredo = std::make_shared<QString>(senha);
    return QtConcurrent::run([usuario, segredo] {
        const int resultado = verificarUsuario(usuario, *segredo);
        // wiped here when the password field let go of it while the directory was being asked
        TSegredo::apagar(*segredo);
        return resultado;
    });
}

} // namespace TDiretorio
