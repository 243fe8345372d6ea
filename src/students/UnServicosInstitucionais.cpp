/*
 * Connects a student screen to other institutional systems. It reads trimmed system properties
 * through the session's connection and asks the library for a clearance through two chained HTTP
 * requests. It also probes the online-enrolment page before opening it, and starts the legacy
 * program from a configured or default path. The library query finds the student's card in the
 * database, authenticates with the account from the environment, checks the returned token and
 * then asks for the clearance text. Each early exit and each reply reaches aoResponder as a single
 * string. The class keeps the session by reference, so the session must outlive it.
 */
#include "UnServicosInstitucionais.h"

#include "core/UnPropriedadesSistema.h"

#include "core/UnEndereco.h"
#include "core/UnHttp.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "db/UnSegredo.h"
#include "forms/UnDescritorTela.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>

namespace {
// Picks the newest card (highest id) linked to the record's estatus_id that has estado 2, is
// flagged atual and has not expired; a null validade counts as never expiring. LIMIT 1 yields at
// most one number, and the caller treats an empty string as no card.
const QString SqlCartao = QStringLiteral(
    "SELECT c.numero FROM public.cartoes c "
    " WHERE c.estatus_id IN (SELECT a.estatus_id FROM secretaria.academicos a WHERE a.id = :academico) "
    "   AND c.estado = 2 AND (c.validade >= CURRENT_DATE OR c.validade IS NULL) AND c.atual "
    " ORDER BY c.id DESC LIMIT 1");

// The credit-transfer requests are handled in the institution's web portal.
const TDescritorTela PedidosAproveitamento({.itens = {"btAnaliseAproveitamento"},
                                            .modo = ModoAbertura::Navegador,
                                            .endereco = [](TSessao &) {
                                                // The session argument is ignored; the address is
                                                // the compile-time portal base with "/torvelo"
                                                // appended.
                                                return QUrl(QStringLiteral(TORVELO_PORTAL_SISTEMAS "/torvelo"));
                                            }});
} // namespace

// Stores only the session reference; nothing is queried until a method runs.
TServicosInstitucionais::TServicosInstitucionais(TSessao &sessao) : FSessao(sessao) { }

QString TServicosInstitucionais::propriedade(const QString &nome) const
{
    // Every lookup here is trimmed, so stray whitespace in a stored value never reaches a URL or a
    // path; callers treat an empty result as not configured.
    return propriedadeSistema(FSessao.Conexao, nome).trimmed();
}

// Example: {"status":"ok","msg":"Nada consta: ok"} splits on ',' into a second piece "msg":"Nada
// consta: ok"}. That piece splits on ':', and everything after the first ':' is rejoined as "Nada
// consta: ok"}. Quotes and braces are then stripped, giving Nada consta: ok. Fewer than two pieces
// at either step gives an empty string, which the caller reports as no answer.
QString TServicosInstitucionais::textoNadaConsta(const QByteArray &corpo)
{
    const QStringList partes = QString::fromUtf8(corpo).split(u',');
    if (partes.size() < 2)
        return {};
    const QStringList campo = partes.at(1).split(u':');
    if (campo.size() < 2)
        return {};
    QString texto = campo.mid(1).join(u':');
    texto.remove(u'"').remove(u'{').remove(u'}');
    return texto.trimmed();
}

QByteArray TServicosInstitucionais::tokenBiblioteca(const QByteArray &corpo)
{
    constexpr qsizetype TamanhoMaximo = 512;
    // corpo is const, so a copy is made before every double quote is stripped and the ends
    // trimmed.
    const QByteArray token = QByteArray(corpo).replace('"', "").trimmed();
    if (token.isEmpty() || token.size() > TamanhoMaximo)
        return {};
    // Accepts only bytes 0x21 to 0x7E. Spaces, control bytes and any byte of 0x80 or above are
    // refused whether char is signed (negative, so caught by the first test) or unsigned (caught
    // by the second). For example, abc123 passes and ab cd is refused.
    for (const char c : token)
        if (c <= ' ' || c > '~')
            return {};
    return token;
}

void TServicosInstitucionais::consultarBiblioteca(int academicoId, QObject *contexto,
                                                  std::function<void(const QString &)> aoResponder)
{
    // The card is looked up synchronously first, so a student without one gets SemCartao before
    // any property or environment variable is read.
    const QString cartao = FSessao.Conexao.valor(SqlCartao, {{QStringLiteral("academico"), academicoId}}).toString();
    if (cartao.isEmpty()) {
        aoResponder(SemCartao);
        return;
    }
    const QString base = semBarraFinal(propriedade(PropriedadeBiblioteca));
    QString usuario = qEnvironmentVariable(VariavelUsuarioBiblioteca);
    QString senha = qEnvironmentVariable(VariavelSenhaBiblioteca);
    // the request carries the account once built; the program's own copies go whatever happens
    const auto apagarConta = qScopeGuard([&] {
        TSegredo::apagar(usuario);
        TSegredo::apagar(senha);
    });
    if (base.isEmpty() || usuario.isEmpty() || senha.isEmpty()) {
        aoResponder(BibliotecaSemConfiguracao);
        return;
    }
    QUrl autenticacao(base + QStringLiteral("/GerenciadorWeb/api/autenticacao"));
    // the account travels in the query, so it may only go over an encrypted channel
    if (!THttp::transporteSeguro(autenticacao)) {
        aoResponder(BibliotecaInsegura);
        return;
    }
    // Percent-encoding keeps an '&' or '=' in the account from splitting the query into extra
    // parameters.
    QByteArray usuarioUrl = QUrl::toPercentEncoding(usuario);
    QByteArray senhaUrl = QUrl::toPercentEncoding(senha);
    // built in one buffer, so that no passing copy holds the account
    QString consulta;
    const QLatin1String nomeUsuario("usuario="), nomeSenha("&senha=");
    // Reserving the exact total lets the four appends run without reallocating, so no earlier,
    // partly filled buffer is left behind.
    consulta.reserve(nomeUsuario.size() + usuarioUrl.size() + nomeSenha.size() + senhaUrl.size());
    consulta.append(nomeUsuario).append(QLatin1String(usuarioUrl)).append(nomeSenha).append(QLatin1String(senhaUrl));
    // After setQuery the local buffers are wiped; the account remains only inside the autenticacao
    // URL.
    autenticacao.setQuery(consulta);
    TSegredo::apagar(consulta);
    TSegredo::apagar(usuarioUrl);
    TSegredo::apagar(senhaUrl);
    // The card number is percent-encoded so it stays a single path segment.
    const QUrl nadaConsta(base + QStringLiteral("/GerenciadorWeb/api/usuario/")
                          + QString::fromLatin1(QUrl::toPercentEncoding(cartao)) + QStringLiteral("/nadaconsta"));
    // Distinguishes an answer that arrived but could not be used (invalida) from no answer at all.
    const auto falha = [](const THttp::Resposta &r) {
        return r.invalida ? BibliotecaRespostaInvalida : BibliotecaSemResposta;
    };
    // The callbacks capture the clearance URL, the context and the responder, but not the account.
    THttp::obter(autenticacao, {}, contexto, [nadaConsta, contexto, aoResponder, falha](const THttp::Resposta &r) {
        if (!r.respondeu) {
            aoResponder(falha(r));
            return;
        }
        // A success status with a body that is not a valid token is reported as an invalid answer.
        const QByteArray token = r.sucesso() ? tokenBiblioteca(r.corpo) : QByteArray();
        if (r.sucesso() && token.isEmpty()) {
            aoResponder(BibliotecaRespostaInvalida);
            return;
        }
        // The token travels as the "token" header of the second request.
        THttp::obter(nadaConsta, {{QByteArrayLiteral("token"), token}}, contexto,
                     [aoResponder, falha](const THttp::Resposta &c) {
                         if (!c.respondeu) {
                             aoResponder(falha(c));
                             return;
                         }
                         const QString texto = textoNadaConsta(c.corpo);
                         // An answer that textoNadaConsta cannot parse is reported as no answer.
                         aoResponder(texto.isEmpty() ? BibliotecaSemResposta : texto);
                     });
    });
}

void TServicosInstitucionais::consultarBiblioteca(int academicoId, QLabel *painel)
{
    // QPointer turns into null if the label is destroyed before the reply, so the callback then
    // does nothing.
    QPointer<QLabel> alvo(painel);
    consultarBiblioteca(academicoId, painel, [alvo](const QString &texto) {
        if (!alvo)
            return;
        // the service's words are shown as they are, never drawn as markup
        alvo->setTextFormat(Qt::PlainText);
        alvo->setText(texto);
        alvo->setVisible(true);
    });
}

void TServicosInstitucionais::abrirMatriculaOnline(int cursaCursoId, QObject *contexto)
{
    const QString base = propriedade(PropriedadeMatricula);
    if (base.isEmpty()) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("O endereço da matrícula on-line não está configurado."));
        return;
    }
    const QUrl pagina(base + QStringLiteral("?cc=") + QString::number(cursaCursoId));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // the wait cursor comes back when the request ends in any way, the screen's closing included
    const std::shared_ptr<void> cursor(nullptr, [](void *) { QApplication::restoreOverrideCursor(); });
    THttp::obter(pagina, {}, contexto, [pagina, cursor](const THttp::Resposta &r) {
        if (!r.respondeu) {
            TMensagens::avisar(
                QStringLiteral("Alerta"),
                QStringLiteral("O site de matrícula on-line não respondeu. Tente novamente mais tarde."));
            return;
        }
        // Opens the same URL that was just probed, whenever the server answered at all, whatever
        // the status.
        TEndereco::abrir(pagina);
    });
}

QString TServicosInstitucionais::caminhoVeldraPadrao()
{
    // Fixed default location, converted to forward slashes like the configured path.
    return QDir::fromNativeSeparators(QStringLiteral("c:\\sistemas\\VeldraMosk\\VeldraMosk.exe"));
}

void TServicosInstitucionais::abrirVeldra()
{
    const QString configurado = propriedade(PropriedadeVeldra);
    // A configured path written with backslashes is also converted before QFileInfo checks it.
    const QString programa = QDir::fromNativeSeparators(configurado.isEmpty() ? caminhoVeldraPadrao() : configurado);
    if (!QFileInfo::exists(programa)) {
        TMensagens::avisar(
            QStringLiteral("Alerta"),
            QStringLiteral("O VELDRA não esta instalado em seu computador. Instale o sistema para continuar."));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The program runs detached with its own folder as working directory; the wait cursor covers
    // only the start call.
    const bool iniciou = QProcess::startDetached(programa, {}, QFileInfo(programa).absolutePath());
    QApplication::restoreOverrideCursor();
    if (!iniciou)
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Não foi possível iniciar o VELDRA."));
}
