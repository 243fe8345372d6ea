#pragma once

#include "core/UnSessao.h"

#include <QString>
#include <memory>

// A database of its own for one test executable, cloned from the template that scripts/test loads
// (schema, functions, seed). The services must be there: a missing one is a failure, never a skip.
class TBancoTeste
{
public:
    TBancoTeste();
    ~TBancoTeste();
    TBancoTeste(const TBancoTeste &) = delete;
    TBancoTeste &operator=(const TBancoTeste &) = delete;

    // Creates the database; false (with erro()) when the server or template is missing.
    bool iniciar();
    // Drops and clones the database again, for a test that needs the seed state back.
    bool recriar();
    QString erro() const { return FErro; }

    QString servidor() const;
    QString nome() const { return FNome; }
    // A new session on the test database, logged in as the given user; without a SIAPE it carries the
    // one the login would resolve (empty when the login has no active staff row).
    std::unique_ptr<TSessao> novaSessao(const QString &usuario = QStringLiteral("teste"),
                                        const QString &siape = QString(),
                                        const QString &tipoVinculo = QStringLiteral("TECNICO")) const;
    // Fixture statements (several allowed, no parameters); throws on error.
    void executar(const QString &sql) const;
    QVariant valor(const QString &sql) const;
    // The fixture connection itself, for statements with parameters.
    TConexao &conexao() const;

private:
    bool criar();
    void fecharConexoesAbertas();

    QString FNome;
    QString FErro;
    std::unique_ptr<TConexao> FFixture;
};
