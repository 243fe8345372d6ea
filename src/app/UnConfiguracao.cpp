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

std::optional<TDadosConexao> TConfiguracao::ler() const
{
    QFile f(FCaminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    QString conteudo;
    conteudo.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        conteudo += QChar(
            static_cast<char16_t>(static_cast<quint8>(bytes[i]) | (static_cast<quint8>(bytes[i + 1]) << 8)));
    QString plano = Crypt(QStringLiteral("DECRYPT"), conteudo);
    const QStringList campos = plano.split(Separador);
    // the scrambling is no secret: every form of the file's text holds the database password
    TSegredo::apagar(bytes);
    TSegredo::apagar(conteudo);
    TSegredo::apagar(plano);
    const auto campo = [&](int i) { return i < campos.size() ? campos.at(i) : QString(); };
    return TDadosConexao{campo(0), campo(1), campo(2), campo(3)};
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

void TConfiguracao::gravar(const TDadosConexao &d) const
{
    // built in one buffer, so that no passing copy holds the password
    const QStringList partes{d.servidor, Separador, d.banco, Separador, d.usuario, Separador, d.senha, Terminador};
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
