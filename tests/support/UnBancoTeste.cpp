/*
 * Gives each test executable a PostgreSQL database of its own. The database is cloned from the
 * PGTEST_TEMPLATE database on the PGTEST_HOST server and dropped again when the object is
 * destroyed. Admin opens a short-lived connection to the server's postgres database just for DROP
 * and CREATE. criar clones the template and then builds the fixture connection that executar,
 * valor and conexao use, so those throw until iniciar or recriar has succeeded. novaSessao builds
 * separate sessions on the same database, as the screens would use them.
 */
#include "UnBancoTeste.h"

#include "app/UnInicio.h"
#include "core/UnClassePermissoes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
QString ambiente(const char *nome) { return qEnvironmentVariable(nome); }

// An administrative connection to the server's "postgres" database.
struct Admin
{
    // The UUID makes each Admin's Qt connection name unique, so two instances never share or
    // remove each other's registration.
    QString nome = QStringLiteral("admin-") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlDatabase db;
    Admin()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(ambiente("PGTEST_HOST"));
        db.setPort(5432);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
    }
    ~Admin()
    {
        db.close();
        // The handle is emptied before removeDatabase because Qt expects no live QSqlDatabase
        // copies of a connection name it removes.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome);
    }
};
} // namespace

TBancoTeste::TBancoTeste()
{
    // screens see what they see in the program
    TInicio::prepararAplicacao();
    const QString app = QFileInfo(QCoreApplication::applicationFilePath()).baseName().toLower();
    // For example, executable tst_cidades with pid 4321 gets database t_tst_cidades_4321; the pid
    // keeps two runs of one executable apart.
    FNome = QStringLiteral("t_%1_%2").arg(app).arg(QCoreApplication::applicationPid());
}

TBancoTeste::~TBancoTeste()
{
    // The fixture connection goes first so it is closed before the drop; FORCE also ends any other
    // sessions still on the database.
    FFixture.reset();
    // Without a server, criar never created anything, so there is nothing to drop.
    if (ambiente("PGTEST_HOST").isEmpty())
        return;
    Admin a;
    if (a.db.open())
        QSqlQuery(a.db).exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(FNome));
}

QString TBancoTeste::servidor() const { return ambiente("PGTEST_HOST"); }

bool TBancoTeste::iniciar() { return criar(); }

bool TBancoTeste::recriar()
{
    // Released before criar, so after a failed recriar the fixture stays null and executar, valor
    // and conexao throw.
    FFixture.reset();
    return criar();
}

bool TBancoTeste::criar()
{
    if (ambiente("PGTEST_HOST").isEmpty() || ambiente("PGTEST_TEMPLATE").isEmpty()) {
        FErro = QStringLiteral("PGTEST_HOST/PGTEST_TEMPLATE are not set: run the tests through scripts/test");
        return false;
    }
    Admin a;
    if (!a.db.open()) {
        FErro = QStringLiteral("database server not reachable: ") + a.db.lastError().text();
        return false;
    }
    QSqlQuery q(a.db);
    // Dropping first lets a leftover database of the same name, or the one recriar replaces, give
    // way to a fresh clone.
    if (!q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(FNome))
        || !q.exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(FNome, ambiente("PGTEST_TEMPLATE")))) {
        FErro = QStringLiteral("could not clone the template: ") + q.lastError().text();
        return false;
    }
    FFixture = std::make_unique<TConexao>();
    FFixture->definirServidor(servidor());
    FFixture->definirBanco(FNome);
    FFixture->definirUsuario(QStringLiteral("postgres"));
    return true;
}

std::unique_ptr<TSessao> TBancoTeste::novaSessao(const QString &usuario, const QString &siape,
                                                 const QString &tipoVinculo) const
{
    auto s = std::make_unique<TSessao>();
    s->Conexao.definirServidor(servidor());
    s->Conexao.definirBanco(FNome);
    s->Conexao.definirUsuario(QStringLiteral("postgres"));
    s->Fusuario = usuario;
    // as the login does: the SIAPE of the login's active staff row, when the test names none
    s->Fsiape = siape.isNull() ? TPermissoes(*s).retornaSiape(usuario) : siape;
    s->FTipoVinculo = tipoVinculo;
    return s;
}

void TBancoTeste::executar(const QString &sql) const
{
    if (!FFixture)
        throw std::logic_error("test database not started");
    FFixture->executar(sql);
}

QVariant TBancoTeste::valor(const QString &sql) const
{
    if (!FFixture)
        throw std::logic_error("test database not started");
    return FFixture->valor(sql);
}

TConexao &TBancoTeste::conexao() const
{
    if (!FFixture)
        throw std::logic_error("test database not started");
    return *FFixture;
}
