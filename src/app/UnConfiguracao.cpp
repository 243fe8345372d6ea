#include "UnConfiguracao.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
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
    const QByteArray bytes = f.readAll();
    QString conteudo;
    conteudo.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        conteudo += QChar(
            static_cast<char16_t>(static_cast<quint8>(bytes[i]) | (static_cast<quint8>(bytes[i + 1]) << 8)));
    const QStringList campos = Crypt(QStringLiteral("DECRYPT"), conteudo).split(Separador);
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
    const QString plano = d.servidor + Separador + d.banco + Separador + d.usuario + Separador + d.senha + Terminador;
    const QString cifrado = Crypt(QStringLiteral("CRYPT"), plano);
    QByteArray bytes;
    bytes.reserve(cifrado.size() * 2);
    for (const QChar c : cifrado) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    QSaveFile f(FCaminho);
    // the file holds the database password: its owner alone may read it
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo de configuração %1: %2")
                                     .arg(QDir::toNativeSeparators(FCaminho), f.errorString())
                                     .toStdString());
}
