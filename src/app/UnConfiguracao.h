#pragma once

#include <QString>
#include <optional>

// The connection settings kept scrambled in conf.cfg beside the executable.
struct TDadosConexao
{
    QString servidor, banco, usuario, senha;
};

class TConfiguracao
{
public:
    explicit TConfiguracao(const QString &diretorio);

    QString caminho() const { return FCaminho; }
    bool existe() const;
    // Unscrambled fields 1-4; empty when the file is missing or unreadable.
    std::optional<TDadosConexao> ler() const;
    // Replaces the file; throws std::runtime_error when it cannot be written.
    void gravar(const TDadosConexao &dados) const;

    // False for text the file cannot hold: the field separator or characters above U+00FF.
    static bool valorGravavel(const QString &valor);
    static QString Crypt(const QString &Opcao, const QString &dados);

    static inline const QString Separador = QStringLiteral("\u00A7");
    static inline const QString Terminador = QStringLiteral("\u00A7-------");

private:
    QString FCaminho;
};
