#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The connection settings kept scrambled in conf.cfg beside the executable, and the user name of the
// last login on this workstation, stored after the settings' trailer where readers of the four
// settings do not look.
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
    // Replaces the settings, keeping the last user name; throws std::runtime_error when the file cannot
    // be written.
    void gravar(const TDadosConexao &dados) const;
    // The user name of the last successful login here; empty when none was kept.
    QString ultimoUsuario() const;
    // Keeps it, the settings unchanged; an empty name or one the file cannot hold is not kept. Throws
    // std::runtime_error when the file cannot be written.
    void lembrarUsuario(const QString &usuario) const;

    // False for text the file cannot hold: the field separator or characters above U+00FF.
    static bool valorGravavel(const QString &valor);
    static QString Crypt(const QString &Opcao, const QString &dados);

    static inline const QString Separador = QStringLiteral("\u00A7");
    static inline const QString Terminador = QStringLiteral("\u00A7-------");

private:
    // The unscrambled fields; empty when the file is missing or unreadable.
    std::optional<QStringList> lerCampos() const;
    void escrever(const TDadosConexao &dados, const QString &usuarioLembrado) const;

    QString FCaminho;
};
