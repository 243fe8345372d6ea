#include "UnConsultaAcademicos.h"

#include "forms/UnLista.h"

#include <QRegularExpression>

namespace TConsultaAcademicos {

namespace {
const QString SqlSelecao = QStringLiteral(
    "SELECT LEFT(COALESCE(cc.rga, cc.rga_anterior), 25) AS rga,\n"
    "LEFT(CASE WHEN a.possui_nome_social THEN a.nome || ' (' || a.nome_rg || ')' ELSE a.nome END, 230) AS nome,\n"
    "CASE WHEN length(a.documento) = 11 THEN substr(a.documento, 1, 3) || '.' || substr(a.documento, 4, 3) || '.' "
    "|| substr(a.documento, 7, 3) || '-' || substr(a.documento, 10, 2) ELSE a.documento END AS cpf,\n"
    "a.email,\n"
    "COALESCE(UPPER(cp.nome), ' ') || '  ' || c.codigo || ' - ' || COALESCE(rc.nome, '') AS curso,\n"
    "CASE WHEN o.id IS NOT NULL THEN tt.sigla || '/' || o.ano || '-' || o.semestre ELSE tu.sigla END AS situacao,\n"
    "CASE WHEN COALESCE(tt.ativa, tu.ativa, false) THEN 'ATIVO' ELSE 'NÃO ATIVO' END AS status,\n"
    "co.nome || ' - ' || eo.sigla AS origem,\n"
    "CASE WHEN o.id IS NOT NULL THEN tt.nome ELSE tu.nome END AS ocorrencia,\n"
    "a.nome_rg AS nome_civil, cc.id AS cc_id, a.id AS a_id");

// The search: each branch can use its own index (trigram on the RGAs and on the unaccented names,
// the CPF's btree), where an OR across both tables could use none. %1 is empty or SqlBuscaCpf. It
// leads the FROM list so the planner starts from the few bonds found: the list joins more tables
// than the planner reorders freely, and a condition in WHERE would be joined last.
const QString SqlBusca = QStringLiteral(
    "FROM (SELECT b.id FROM secretaria.cursa_curso b WHERE b.rga ILIKE :txt OR b.rga_anterior ILIKE :txt\n"
    "UNION SELECT b.id FROM secretaria.academicos n JOIN secretaria.cursa_curso b ON b.academico_id = n.id\n"
    "WHERE secretaria.f_unaccent(n.nome) ILIKE secretaria.f_unaccent(:txt)\n"
    "OR secretaria.f_unaccent(n.nome_rg) ILIKE secretaria.f_unaccent(:txt)%1) busca\n"
    "JOIN secretaria.cursa_curso cc ON cc.id = busca.id");
const QString SqlBuscaCpf = QStringLiteral(" OR n.documento = :cpf");
const QString SqlTodos = QStringLiteral("FROM secretaria.cursa_curso cc");

// The entry type is the ING row of the entry's sigla (unique per category), and a bond has at most
// one pole row: every join gives one row per bond, so no DISTINCT is needed and the name index
// can feed the first screen.
const QString SqlJuncoes = QStringLiteral(
    "JOIN secretaria.academicos a ON a.id = cc.academico_id\n"
    "JOIN secretaria.ingressos i ON i.id = a.ingresso_id\n"
    "LEFT JOIN secretaria.tipos_ocorrencia tpi ON tpi.sigla = i.tipo AND tpi.tipo = 'ING'\n"
    "JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id\n"
    "JOIN secretaria.cursos c ON c.id = rc.curso_id\n"
    "LEFT JOIN secretaria.ocorrencias o ON o.id = cc.ocorrencia_atual_id\n"
    "LEFT JOIN secretaria.tipos_ocorrencia tt ON tt.id = o.tipo_ocorrencia_id\n"
    "LEFT JOIN secretaria.tipos_ocorrencia tu ON tu.id = cc.ultima_ocorrencia_id\n"
    "LEFT JOIN public.cidade co ON co.id = a.cidade_origem_id\n"
    "LEFT JOIN public.estado eo ON eo.id = co.estado_id\n"
    "LEFT JOIN secretaria.cursa_curso_polo ccp ON ccp.cursa_curso_id = cc.id\n"
    "LEFT JOIN secretaria.curso_polo cpo ON cpo.id = ccp.curso_polo_id\n"
    "LEFT JOIN secretaria.polos_ead pe ON pe.id = cpo.polo_id\n"
    "LEFT JOIN public.cidade cp ON cp.id = pe.cidade_id\n"
    "WHERE (1 = 1)");

// The status the list shows: the current occurrence's type, else the latest occurrence's type.
const QString SqlAtivo = QStringLiteral("COALESCE(tt.ativa, tu.ativa, false)");

struct Condicao
{
    const char *codigo;
    const char *sql; // %1: the parameter's name
};
const Condicao Condicoes[] = {
    {"O", "AND cc.ultima_ocorrencia_id = :%1"},
    {"F", "AND c.faculdade_id = :%1"},
    {"R", "AND c.regime_id = :%1"},
    {"C", "AND c.id = :%1"},
    {"RC", "AND cc.registro_curso_id = :%1"},
    {"EC", "AND cc.estrutura_curricular_id = :%1"},
    {"RA", "AND a.raca_cor_id = :%1"},
    {"NS", "AND a.necessidade_especial_id = :%1"},
    {"IN", "AND tpi.id = :%1"},
};
} // namespace

QString padraoBusca(const QString &texto)
{
    static const QRegularExpression brancos(QStringLiteral("\\s+"));
    QStringList palavras = texto.split(brancos, Qt::SkipEmptyParts);
    for (QString &p : palavras)
        p = TLista::escaparLike(p);
    return u'%' + palavras.join(u'%') + u'%';
}

QString textoIngresso(const QString &sigla, int ano, int semestre)
{
    QString t = QStringLiteral("INGRESSO:") + sigla;
    if (ano > 0)
        t += u' ' + QString::number(ano);
    if (semestre > 0)
        t += u'/' + QString::number(semestre);
    return t;
}

Ingresso lerIngresso(const QString &descricao)
{
    static const QRegularExpression re(QStringLiteral("^INGRESSO:([^ /]*)(?: ([0-9]+))?(?:/([0-9]+))?$"));
    const auto m = re.match(descricao);
    if (!m.hasMatch())
        return {};
    return {m.captured(1), m.captured(2).toInt(), m.captured(3).toInt()};
}

Consulta montar(const QString &busca, const QList<TTipoFiltro> &filtros, const QString &ordenacao)
{
    Consulta c;
    QStringList linhas{SqlSelecao};
    if (busca.trimmed().isEmpty()) {
        linhas << SqlTodos;
    } else {
        QString cpf = busca;
        cpf.remove(QRegularExpression(QStringLiteral("[.\\-\\s]")));
        static const QRegularExpression onzeDigitos(QStringLiteral("^[0-9]{11}$"));
        const bool porCpf = onzeDigitos.match(cpf).hasMatch();
        linhas << SqlBusca.arg(porCpf ? SqlBuscaCpf : QString());
        c.parametros.insert(QStringLiteral("txt"), padraoBusca(busca));
        if (porCpf)
            c.parametros.insert(QStringLiteral("cpf"), cpf);
    }
    linhas << SqlJuncoes;
    // one parameter per array slot, so two filters never share a value
    for (qsizetype i = 0; i < filtros.size(); ++i) {
        const TTipoFiltro &f = filtros[i];
        if (!f.filtrar)
            continue;
        const QString nome = QStringLiteral("f%1").arg(i);
        if (f.tipo == QLatin1String("TO")) {
            linhas << QStringLiteral("AND %1 = :%2").arg(SqlAtivo, nome);
            c.parametros.insert(nome, f.id == 1);
            continue;
        }
        if (f.tipo == QLatin1String("SX")) {
            linhas << QStringLiteral("AND a.sexo = :%1").arg(nome);
            c.parametros.insert(nome, f.descricao);
            continue;
        }
        const auto *cond = std::find_if(std::begin(Condicoes), std::end(Condicoes),
                                        [&](const Condicao &x) { return f.tipo == QLatin1String(x.codigo); });
        if (cond == std::end(Condicoes))
            throw std::logic_error("unknown student filter code: " + f.tipo.toStdString());
        linhas << QString::fromLatin1(cond->sql).arg(nome);
        c.parametros.insert(nome, f.id);
        if (f.tipo == QLatin1String("IN")) {
            const Ingresso ing = lerIngresso(f.descricao);
            if (ing.ano > 0) {
                linhas << QStringLiteral("AND i.ano = :%1_ano").arg(nome);
                c.parametros.insert(nome + QStringLiteral("_ano"), ing.ano);
            }
            if (ing.semestre > 0) {
                linhas << QStringLiteral("AND i.semestre = :%1_semestre").arg(nome);
                c.parametros.insert(nome + QStringLiteral("_semestre"), ing.semestre);
            }
        }
    }
    c.sql = linhas.join(u'\n');
    c.ordem = ordenacao + QStringLiteral(", cc.id");
    return c;
}

} // namespace TConsultaAcademicos
