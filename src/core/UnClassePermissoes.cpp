/*
 * Turns rows of secretaria.sys_permissoes for the session's SIAPE into the public right flags of
 * TPermissoes. Each answer first clears every flag through aplicar or limpar, so a lookup that
 * finds nothing leaves everything false. A single control is looked up with one statement, unless
 * carregarTodas has already cached that SIAPE's rights in that system. Other checks answer yes or
 * no directly from the database: membership in this system, and rights on a control matched by
 * exact name.
 */
#include "UnClassePermissoes.h"

#include "UnMensagens.h"
#include "UnSessao.h"

#include <QSqlQuery>

namespace {
// Lowest group level wins. Columns 0 to 6 are in the order lerDireitos reads from column 0.
const QString SqlPermissoes = QStringLiteral(
    "SELECT sp.sys_controle_id, sp.novo, sp.editar, sp.excluir, sp.consultar, sp.senha_superior, g.nivel "
    "FROM secretaria.sys_permissoes sp "
    "JOIN secretaria.sys_controles sc ON sc.id = sp.sys_controle_id "
    "JOIN public.sistema s ON s.id = sc.sistema_id "
    "JOIN public.grupo g ON g.id = sp.funcionario_grupo_grupo_id "
    "WHERE UPPER(s.nome) = UPPER(:sistema) AND UPPER(sc.nome) = UPPER(:nomeControle) "
    "AND sp.funcionario_grupo_siape = :usuario AND UPPER(sc.area) = UPPER(:area) "
    "ORDER BY g.nivel LIMIT 1");

// Every control of the system the member has a row on, lowest group level first.
const QString SqlTodasPermissoes = QStringLiteral(
    "SELECT sc.nome, sc.area, sp.sys_controle_id, sp.novo, sp.editar, sp.excluir, sp.consultar, sp.senha_superior, "
    "g.nivel FROM secretaria.sys_permissoes sp "
    "JOIN secretaria.sys_controles sc ON sc.id = sp.sys_controle_id "
    "JOIN public.sistema s ON s.id = sc.sistema_id "
    "JOIN public.grupo g ON g.id = sp.funcionario_grupo_grupo_id "
    "WHERE UPPER(s.nome) = UPPER(:sistema) AND sp.funcionario_grupo_siape = :usuario "
    "ORDER BY g.nivel");

// position gives T=1, D=2, E=3. Example: a login held both as teacher and as intern yields the
// teacher's SIAPE.
const QString SqlRetornaSiape = QStringLiteral(
    "SELECT siape FROM cogep.funcionarios "
    "WHERE ativo AND tecnico_docente_estagiario IN ('T', 'D', 'E') AND upper(login) = upper(:login) "
    "ORDER BY position(tecnico_docente_estagiario IN 'TDE') LIMIT 1");

// Only whether a row exists is used.
const QString SqlTemAcessoSistema = QStringLiteral(
    "SELECT fg.grupo_id FROM public.funcionario_grupo fg JOIN public.grupo g ON g.id = fg.grupo_id "
    "WHERE g.sistema = :sistema AND fg.siape = :siape ORDER BY g.nivel LIMIT 1");

// A right on a control named exactly :permissao, in any group and system; with :so_editar only "editar" counts.
const QString SqlDireitoControle = QStringLiteral(
    "SELECT 1 FROM secretaria.sys_permissoes p JOIN secretaria.sys_controles c ON c.id = p.sys_controle_id "
    "WHERE p.funcionario_grupo_siape = :siape AND c.nome = :permissao "
    "AND (p.editar OR (NOT :so_editar AND (p.consultar OR p.excluir OR p.novo))) LIMIT 1");
} // namespace

TPermissoes::TPermissoes(TSessao &sessao) : FSessao(sessao) { }

TPermissoes::TPermissoes(TSessao &sessao, const QString &usuario, const QString &nomeControle, const QString &area,
                         const QString &sistema)
    : FSessao(sessao)
{
    carregar(usuario, nomeControle, area, sistema);
}

// Also called at the start of aplicar, so stale rights from an earlier control never survive a
// lookup.
void TPermissoes::limpar()
{
    novo = editar = remover = consultar = mostrarIcone = senhaSuperior = false;
    nivel = 0;
}

// When the session has no SIAPE, siapeSessao has already shown the error and every flag stays
// false.
void TPermissoes::carregar(const QString &usuario, const QString &nomeControle, const QString &area,
                           const QString &sistema)
{
    Q_UNUSED(usuario) // the session's user, whose SIAPE the login resolved
    limpar();
    const QString siape = siapeSessao();
    if (!siape.isEmpty())
        BuscarPermissoes(siape, nomeControle, area, sistema);
}

// A blank or all-whitespace SIAPE counts as missing. Otherwise the stored value is returned
// untrimmed.
QString TPermissoes::siapeSessao()
{
    if (FSessao.Fsiape.trimmed().isEmpty()) {
        TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("O Siape do usuário não foi encontrado!"));
        return {};
    }
    return FSessao.Fsiape;
}

// The newline separator keeps pairs apart. Example: "ab" with area "c" and "a" with area "bc" give
// different keys.
QString TPermissoes::chave(const QString &nomeControle, const QString &area)
{
    return nomeControle.toCaseFolded() + u'\n' + area.toCaseFolded();
}

// primeira is 0 for SqlPermissoes and 2 for SqlTodasPermissoes, whose first two columns are the
// control name and area.
TPermissoes::Direitos TPermissoes::lerDireitos(const QSqlQuery &q, int primeira)
{
    const auto v = [&](int i) { return q.value(primeira + i); };
    return {v(0).toInt(), v(1).toBool(), v(2).toBool(), v(3).toBool(), v(4).toBool(), v(5).toBool(), v(6).toInt()};
}

// controle 0 marks the default Direitos used when there is no row or no cache entry, and it leaves
// everything cleared. mostrarIcone follows the "novo" right.
void TPermissoes::aplicar(const Direitos &d)
{
    limpar();
    if (d.controle == 0)
        return;
    novo = d.novo;
    editar = d.editar;
    remover = d.remover;
    consultar = d.consultar;
    mostrarIcone = novo;
    senhaSuperior = d.senhaSuperior;
    nivel = d.nivel;
}

void TPermissoes::BuscarPermissoes(const QString &siape, const QString &nomeControle, const QString &area,
                                   const QString &sistema)
{
    // FSiapeTodas is null until carregarTodas runs. Once it has run, a control absent from the
    // cache yields all false without asking the database.
    if (!FSiapeTodas.isNull() && siape == FSiapeTodas && sistema.toCaseFolded() == FSistemaTodas) {
        aplicar(FTodas.value(chave(nomeControle, area)));
        return;
    }
    QSqlQuery q = FSessao.Conexao.executar(SqlPermissoes,
                                           {{QStringLiteral("sistema"), sistema},
                                            {QStringLiteral("nomeControle"), nomeControle},
                                            {QStringLiteral("usuario"), siape},
                                            {QStringLiteral("area"), area}});
    aplicar(q.next() ? lerDireitos(q, 0) : Direitos());
}

// The cache is marked as loaded even when the query returns no row, so later lookups for this
// SIAPE and system all answer false.
void TPermissoes::carregarTodas(const QString &siape, const QString &sistema)
{
    FTodas.clear();
    QSqlQuery q = FSessao.Conexao.executar(SqlTodasPermissoes,
                                           {{QStringLiteral("sistema"), sistema}, {QStringLiteral("usuario"), siape}});
    while (q.next()) {
        const QString c = chave(q.value(0).toString(), q.value(1).toString());
        // When several groups grant rights on the same control and area, only the first row, with
        // the lowest level, is kept.
        if (!FTodas.contains(c)) // the lowest level comes first
            FTodas.insert(c, lerDireitos(q, 2));
    }
    FSiapeTodas = siape;
    FSistemaTodas = sistema.toCaseFolded();
}

QString TPermissoes::retornaSiape(const QString &login)
{
    return FSessao.Conexao.valor(SqlRetornaSiape, {{QStringLiteral("login"), login}}).toString();
}

// Passes TSessao::IdSistema, not a name, and compares it with g.sistema.
bool TPermissoes::temAcesso(const QString &siape)
{
    return FSessao.Conexao
        .valor(SqlTemAcessoSistema, {{QStringLiteral("sistema"), TSessao::IdSistema}, {QStringLiteral("siape"), siape}})
        .isValid();
}

bool TPermissoes::temAcesso(const QString &login, const QString &permissao)
{
    // The login is resolved to a SIAPE first, and any of the four rights counts.
    return direitoNoControle(retornaSiape(login), permissao, false);
}

bool TPermissoes::podeEditar(const QString &permissao)
{
    const QString siape = siapeSessao();
    // An empty SIAPE short-circuits, so no query runs.
    return !siape.isEmpty() && direitoNoControle(siape, permissao, true);
}

// With soEditar true, NOT :so_editar is false and only "editar" matches. With false, any of
// editar, consultar, excluir or novo matches.
bool TPermissoes::direitoNoControle(const QString &siape, const QString &permissao, bool soEditar)
{
    return FSessao.Conexao
        .valor(SqlDireitoControle,
               {{QStringLiteral("siape"), siape},
                {QStringLiteral("permissao"), permissao},
                {QStringLiteral("so_editar"), soEditar}})
        .isValid();
}
