#pragma once

#include "db/UnConexao.h"

#include <QString>

// The connection and the logged-in user, owned by the main window and handed to every screen.
class TSessao
{
public:
    TSessao() = default;
    TSessao(const TSessao &) = delete;
    TSessao &operator=(const TSessao &) = delete;

    TConexao Conexao;
    QString Fusuario;     // the login exactly as typed
    QString Fsiape;       // SIAPE of that login, or empty
    QString FTipoVinculo; // "TECNICO", "DOCENTE" or "ESTAGIARIO"

    static inline const QString NomeSistema = QStringLiteral("TORVELO-Secretaria");
    static constexpr int IdSistema = 9;

    bool estagiario() const { return FTipoVinculo == QLatin1String("ESTAGIARIO"); }
};
