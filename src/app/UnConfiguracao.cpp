/*
 * Reads and writes the scrambled settings file. Its fields are the server, database, user and
 * password, then the trailer's hyphens, then optionally the last user name, all joined by the
 * section-sign separator. Each character is scrambled as one byte by Crypt and stored as two
 * little-endian bytes. lerCampos undoes both steps and splits the fields. ler, ultimoUsuario and
 * lembrarUsuario build on it, and every write goes through escrever, which rebuilds the whole
 * file.
 */
#include "UnConfiguracao.h"

#include "db/UnSegredo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <numeric>
#include <stdexcept>

namespace {
constexpr quint16 S = TORVELO_CRYPT_S;
constexpr quint16 M = TORVELO_CRYPT_M;
constexpr quint16 A = TORVELO_CRYPT_A;
} // namespace

TConfiguracao::TConfiguracao(const QString &diretorio) : FCaminho(QDir(diretorio).filePath(QStringLiteral("conf.cfg")))
{
}

bool TConfiguracao::existe() const { return QFile::exists(FCaminho); }

// Only the low byte of each character is used, and each output character holds one byte. In both
// directions the key advances from the scrambled byte (out when scrambling, the input when
// unscrambling), which is why DECRYPT exactly reverses CRYPT.
QString TConfiguracao::Crypt(const QString &Opcao, const QString &dados)
{
    const bool cifrar = Opcao == QLatin1String("CRYPT");
    QString saida;
    saida.reserve(dados.size());
    quint16 k = S;
    for (const QChar c : dados) {
        const quint8 baixo = static_cast<quint8>(c.unicode() & 0xFF);
        const quint8 out = baixo ^ static_cast<quint8>(k >> 8);
        saida += QChar(out);
        const quint8 b = cifrar ? out : baixo;
        k = static_cast<quint16>((static_cast<quint32>(b + S) * M + A) & 0xFFFF);
    }
    return saida;
}

namespace {
// the field after the password: the trailer's hyphens, then the last user name
constexpr int CampoTerminador = 4;
constexpr int CampoUltimoUsuario = 5;

void apagarCampos(QStringList &campos)
{
    for (QString &campo : campos)
        TSegredo::apagar(campo);
}
} // namespace

std::optional<QStringList> TConfiguracao::lerCampos() const
{
    QFile f(FCaminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    QString conteudo;
    conteudo.reserve(bytes.size() / 2);
    // Bytes are paired little-endian into UTF-16 units, and a trailing odd byte is dropped.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        conteudo += QChar(
            static_cast<char16_t>(static_cast<quint8>(bytes[i]) | (static_cast<quint8>(bytes[i + 1]) << 8)));
    QString plano = Crypt(QStringLiteral("DECRYPT"), conteudo);
    QStringList campos = plano.split(Separador);
    // the scrambling is no secret: every form of the file's text holds the database password
    TSegredo::apagar(bytes);
    TSegredo::apagar(conteudo);
    TSegredo::apagar(plano);
    return campos;
}

std::optional<TDadosConexao> TConfiguracao::ler() const
{
    auto campos = lerCampos();
    if (!campos)
        return std::nullopt;
    // value() returns an empty string for a missing index, so a short or empty file gives empty
    // settings rather than no result.
    const auto campo = [&](int i) { return campos->value(i); };
    const TDadosConexao dados{campo(0), campo(1), campo(2), campo(3)};
    apagarCampos(*campos);
    return dados;
}

QString TConfiguracao::ultimoUsuario() const
{
    auto campos = lerCampos();
    if (!campos)
        return {};
    // The name is trusted only when field 4 together with the separator rebuilds the trailer. A
    // file written without a remembered user yields an empty name.
    const bool guardado = campos->size() > CampoUltimoUsuario
        && Separador + campos->at(CampoTerminador) == Terminador;
    const QString usuario = guardado ? campos->at(CampoUltimoUsuario) : QString();
    apagarCampos(*campos);
    return usuario;
}

void TConfiguracao::lembrarUsuario(const QString &usuario) const
{
    // Nothing is written when the name is already stored. Without a readable file there are no
    // settings to keep, so the name is dropped.
    if (usuario.isEmpty() || !valorGravavel(usuario) || usuario == ultimoUsuario())
        return;
    auto dados = ler();
    if (!dados)
        return;
    escrever(*dados, usuario);
    TSegredo::apagar(dados->senha);
}

bool TConfiguracao::valorGravavel(const QString &valor)
{
    if (valor.contains(Separador))
        return false;
    for (const QChar c : valor)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The stored user name is read first so that rewriting the settings does not lose it.
void TConfiguracao::gravar(const TDadosConexao &dados) const { escrever(dados, ultimoUsuario()); }

void TConfiguracao::escrever(const TDadosConexao &d, const QString &usuarioLembrado) const
{
    // built in one buffer, so that no passing copy holds the password
    QStringList partes{d.servidor, Separador, d.banco, Separador, d.usuario, Separador, d.senha, Terminador};
    if (!usuarioLembrado.isEmpty())
        partes << Separador << usuarioLembrado;
    QString plano;
    plano.reserve(std::accumulate(partes.cbegin(), partes.cend(), qsizetype(0),
                                  [](qsizetype n, const QString &parte) { return n + parte.size(); }));
    for (const QString &parte : partes)
        plano += parte;
    QString cifrado = Crypt(QStringLiteral("CRYPT"), plano);
    TSegredo::apagar(plano);
    QByteArray bytes;
    bytes.reserve(cifrado.size() * 2);
    for (const QChar c : cifrado) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    TSegredo::apagar(cifrado);
    // QSaveFile writes to a temporary file and replaces the old one only on commit. If any step in
    // the chain fails, the short-circuit skips the commit and the previous file stays as it was.
    QSaveFile f(FCaminho);
    // the file holds the database password: its owner alone may read it
    const bool gravado = f.open(QIODevice::WriteOnly)
        && f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && f.write(bytes) == bytes.size()
        && f.commit();
    TSegredo::apagar(bytes);
    if (!gravado)
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo de configuração %1: %2")
                                     .arg(QDir::toNativeSeparators(FCaminho), f.errorString())
                                     .toStdString());
}
