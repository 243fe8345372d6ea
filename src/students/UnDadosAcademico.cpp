/*
 * Loads everything the student record window shows for one bond, a cursa_curso id. The constructor
 * binds the three TRegistro rows to their tables and statements. abrirAcademico must run first:
 * abrirIngresso takes its key from the student row, carregarListasCurso reads the student and bond
 * rows, and carregarCidades reads the student and entry rows. Each loader reads its set with one
 * statement into a private hash or record. The header's accessors then serve these values without
 * querying the database again.
 */
#include "UnDadosAcademico.h"

#include "core/UnIdsFixos.h"

#include "cadastros/UnCampoCidade.h"
#include "core/UnSessao.h"

#include <QSqlQuery>

namespace {

// The filter is on cc.id, so the student row is reached through its bond and carries the bond's
// keys and the person's hash. The inner join on cursa_curso means a bond id that does not exist
// yields no row.
const QString SqlAcademico = QStringLiteral(
    "SELECT a.*, e.pessoa_id, cc.id AS cursa_curso_id, cc.ultima_ocorrencia_id, cc.registro_curso_id, "
    "rc.curso_id AS curso_id, rfc.reconhecimento_mec AS rfc_reconhecimento_mec, rfc.aprovacao_kwen AS "
    "rfc_aprovacao_kwen, "
    "rfc.descricao AS rfc_descricao, p.hash, t.sigla AS ultima_sigla, t.tipo AS ultima_tipo "
    "FROM secretaria.academicos a JOIN secretaria.cursa_curso cc ON cc.academico_id = a.id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "LEFT JOIN public.estatus e ON e.id = a.estatus_id "
    "LEFT JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "LEFT JOIN secretaria.registro_formacao_conjunta rfc ON rfc.id = cc.registro_formacao_conjunta_id "
    "LEFT JOIN public.pessoas p ON p.id = e.pessoa_id WHERE cc.id = :id");

// rga_exibido falls back to rga_anterior when rga is NULL. curso_formacao_conjunta and
// estrutura_curricular_id are the columns abrirVinculo copies into the object's fields.
const QString SqlVinculo = QStringLiteral(
    "SELECT cc.*, COALESCE(cc.rga, cc.rga_anterior) AS rga_exibido, c.codigo || ' - ' || rc.nome AS curso_texto, "
    "rc.nreconhecimento_mec, t.sigla || ' - ' || t.nome AS situacao, rc.curso_id, "
    "c.curso_formacao_id AS curso_formacao_conjunta, upper(cp.nome) AS polo "
    "FROM secretaria.cursa_curso cc LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "LEFT JOIN secretaria.cursos c ON c.id = rc.curso_id "
    "LEFT JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "LEFT JOIN secretaria.cursa_curso_polo ccp ON ccp.cursa_curso_id = cc.id "
    "LEFT JOIN secretaria.curso_polo cpo ON cpo.id = ccp.curso_polo_id "
    "LEFT JOIN secretaria.polos_ead pe ON pe.id = cpo.polo_id LEFT JOIN public.cidade cp ON cp.id = pe.cidade_id "
    "WHERE cc.id = :id");

// Each subquery takes the sigla of the entry's latest call-list row (highest lc.id). One reaches
// it through the row's quota type, the other through the list type of the classified candidate.
// Both are NULL when the entry has no call-list row.
const QString SqlIngresso = QStringLiteral(
    "SELECT i.*, v.ano || ' - ' || v.titulo AS vestibular_texto, "
    "(SELECT tl.sigla FROM secretaria.lista_chamada lc JOIN secretaria.tipos_lista tl ON tl.id = lc.tipo_cota_id "
    "  WHERE lc.ingresso_id = i.id ORDER BY lc.id DESC LIMIT 1) AS forma_matricula, "
    "(SELECT tl.sigla FROM secretaria.lista_chamada lc JOIN secretaria.classificados cl ON cl.id = lc.classificado_id "
    "  JOIN secretaria.tipos_lista tl ON tl.id = cl.tipo_lista_id WHERE lc.ingresso_id = i.id ORDER BY lc.id DESC "
    "LIMIT 1) "
    "  AS forma_inscricao "
    "FROM secretaria.ingressos i LEFT JOIN secretaria.vestibulares v ON v.id = i.vestibular_id WHERE i.id = :id");

// Every reference list of the pages in one round trip; the list name says which combo a row fills.
const QString SqlListas = QStringLiteral(
    "SELECT 'estado_civil' AS lista, id::text AS chave, descricao AS texto FROM public.estado_civil "
    "UNION ALL SELECT 'nacionalidade', id::text, descricao FROM public.nacionalidade "
    "UNION ALL SELECT 'tipo_nacionalidade', id::text, descricao FROM public.tipos_nacionalidade "
    "UNION ALL SELECT 'raca_cor', id::text, nome FROM public.raca_cor "
    "UNION ALL SELECT 'acao_judicial', id::text, descricao FROM secretaria.tipos_acao_judicial "
    "UNION ALL SELECT 'necessidade', id::text, descricao FROM public.necessidades_especiais "
    "UNION ALL SELECT 'pais', id::text, nome FROM public.pais "
    "UNION ALL SELECT 'estado', id::text, sigla FROM public.estado WHERE pais_id = :brasil "
    "UNION ALL SELECT 'orgao', sigla, sigla || '-' || COALESCE(descricao, '') FROM public.orgao_documento "
    "ORDER BY 1, 3");

// The bond's course lists: previous bonds of the same document, tracks, structures, registrations.
const QString SqlListasCurso = QStringLiteral(
    "SELECT 'anterior' AS lista, cc.id AS chave, '[' || c.codigo || ']' || rc.nome || ' (' || COALESCE(i.ano::text, "
    "'') "
    "  || ' à ' || COALESCE((SELECT max(o.ano)::text FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t "
    "  ON t.id = o.tipo_ocorrencia_id WHERE o.cursa_curso_id = cc.id AND t.sigla = 'ECC'), '') || ')' AS texto, "
    "  0 AS ordem, '' AS tipo "
    "FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "LEFT JOIN secretaria.ingressos i ON i.id = a.ingresso_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "LEFT JOIN secretaria.cursos c ON c.id = rc.curso_id "
    "WHERE a.documento = :documento AND cc.id <> :cc "
    "UNION ALL SELECT 'formacao', cf.id, q.nome, 0, COALESCE(q.tipo, '') FROM secretaria.cursos_formacao cf "
    "  JOIN secretaria.qualificacoes q ON q.id = cf.qualificacao_id WHERE cf.curso_id = :curso "
    "UNION ALL SELECT 'estrutura', e.id, e.ano || '/' || e.numero, -e.ano, '' FROM secretaria.estruturas_curriculares "
    "e "
    "  WHERE e.curso_id = :curso "
    "UNION ALL SELECT 'registro', r.id, COALESCE(r.nreconhecimento_mec, '') || ' - ' "
    "  || COALESCE(extract(year FROM r.inicio_funcionamento)::text, ''), 0, '' FROM secretaria.registros_curso r "
    "  WHERE r.curso_id = :curso "
    "ORDER BY 1, 4, 3");

// Entry occurrence, the conclusion and diploma occurrences, the legacy mark and the three remarks.
const QString SqlOcorrencias = QStringLiteral(
    "SELECT ing.sigla || '-' || ing.nome AS ingresso_nome, ing.ano AS ingresso_ano, ing.semestre AS ingresso_semestre, "
    "ing.sigla AS ingresso_sigla, "
    "EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.sigla = 'ECC') AS tem_ecc, "
    "EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.sigla = 'EDI') AS tem_edi, "
    "EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.sigla = 'ECH') AS tem_ech, "
    "(cc.id <> :fora_do_legado AND EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t "
    "  ON t.id = o.tipo_ocorrencia_id WHERE o.cursa_curso_id = cc.id AND o.tipo_ocorrencia_id = "
    "cc.ultima_ocorrencia_id "
    "  AND t.sigla IN ('ECC', 'EDI') AND o.ano <= 2009)) AS legado, "
    "(SELECT observacao FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id = cc.id AND tipo = 'HST') AS "
    "obs_hst, "
    "(SELECT observacao FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id = cc.id AND tipo = 'DCG') AS "
    "obs_dcg, "
    "(SELECT observacao FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id = cc.id AND tipo = 'DCC') AS "
    "obs_dcc "
    "FROM secretaria.cursa_curso cc LEFT JOIN LATERAL (SELECT t.sigla, t.nome, o.ano, o.semestre "
    "  FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.tipo = 'ING' ORDER BY o.id LIMIT 1) ing ON true WHERE cc.id = :cc");

// The six placeholders match the c1..c6 bound in carregarCidades. Each row gives the city's state
// id and a "city - state - country" caption, with empty parts when the state or country is absent.
const QString SqlCidades = QStringLiteral(
    "SELECT c.id, c.estado_id, c.nome || ' - ' || COALESCE(e.nome, '') || ' - ' || COALESCE(p.nome, '') "
    "FROM public.cidade c LEFT JOIN public.estado e ON e.id = c.estado_id LEFT JOIN public.pais p ON p.id = e.pais_id "
    "WHERE c.id IN (:c1, :c2, :c3, :c4, :c5, :c6)");

} // namespace

// Only the student and bond rows get their parameter here. The entry's key is known only after the
// student row is read, so abrirIngresso binds it.
TDadosAcademico::TDadosAcademico(TSessao &sessao, int cursaCursoId)
    : sessao(sessao), cursaCursoId(cursaCursoId), rgAcademico(sessao.Conexao), rgIngresso(sessao.Conexao),
      rgVinculo(sessao.Conexao)
{
    rgAcademico.definirTabela(QStringLiteral("secretaria.academicos"));
    rgAcademico.definirSql(SqlAcademico);
    // "id" is the cursa_curso id, not the student id, because SqlAcademico filters on cc.id.
    rgAcademico.definirParametros({{QStringLiteral("id"), cursaCursoId}});
    rgIngresso.definirTabela(QStringLiteral("secretaria.ingressos"));
    rgIngresso.definirSql(SqlIngresso);
    rgVinculo.definirTabela(QStringLiteral("secretaria.cursa_curso"));
    rgVinculo.definirSql(SqlVinculo);
    rgVinculo.definirParametros({{QStringLiteral("id"), cursaCursoId}});
}

void TDadosAcademico::abrirAcademico()
{
    // Every later loader reads this row, so a missing bond stops the window before any of them
    // runs.
    if (!rgAcademico.abrir())
        throw std::runtime_error("O vínculo informado não foi encontrado.");
}

void TDadosAcademico::abrirIngresso()
{
    // Needs the student row already open. The outcome is kept so pages can tell when no entry row
    // was found.
    rgIngresso.definirParametros({{QStringLiteral("id"), rgAcademico.valor(QStringLiteral("ingresso_id"))}});
    FIngressoEncontrado = rgIngresso.abrir();
}

void TDadosAcademico::abrirVinculo()
{
    // The result of abrir is not checked. toInt of a NULL or absent column gives 0, so a course
    // without joint formation leaves FCursoFormacaoConjuntaId at 0. estruturaGravada records the
    // structure as read, for a later save to compare against.
    rgVinculo.abrir();
    FCursoFormacaoConjuntaId = rgVinculo.valor(QStringLiteral("curso_formacao_conjunta")).toInt();
    estruturaGravada = rgVinculo.valor(QStringLiteral("estrutura_curricular_id")).toInt();
}

void TDadosAcademico::carregarListas()
{
    // The "estado" list is limited to the country TIdsFixos::PaisBrasil. Clearing FListas first
    // makes a second call replace the lists rather than append to them.
    QSqlQuery q = sessao.Conexao.executar(SqlListas, {{QStringLiteral("brasil"), TIdsFixos::PaisBrasil}});
    FListas.clear();
    while (q.next()) {
        const QString lista = q.value(0).toString();
        bool numero = false;
        // Keys arrive as text (id::text), and those that parse are turned back into int. For
        // example, "7" becomes QVariant(7), matching integer columns. "orgao" keys are siglas and
        // keep their text even when they look numeric, as does any key that fails to parse.
        const int id = q.value(1).toInt(&numero);
        FListas[lista] << qMakePair(q.value(2).toString(),
                                    lista == QLatin1String("orgao") || !numero ? q.value(1) : QVariant(id));
    }
}

void TDadosAcademico::carregarListasCurso()
{
    // The lists are built in a local and assigned at the end. If the statement throws,
    // FListasCurso keeps its previous contents.
    QHash<QString, Lista> listas;
    Lista formacoesE;
    // "documento" finds the other bonds of the same person, and "cc" keeps the current bond out of
    // "anterior". "curso" comes from the bond row, so abrirVinculo must run before this.
    QSqlQuery q = sessao.Conexao.executar(
        SqlListasCurso,
        {{QStringLiteral("documento"), rgAcademico.valor(QStringLiteral("documento")).toString()},
         {QStringLiteral("cc"), cursaCursoId},
         {QStringLiteral("curso"), rgVinculo.valor(QStringLiteral("curso_id")).toInt()}});
    while (q.next()) {
        listas[q.value(0).toString()] << qMakePair(q.value(2).toString(), q.value(1));
        // Column 4 is the qualification type. Tracks of type "E" are also collected apart for the
        // choice below.
        if (q.value(0).toString() == QLatin1String("formacao") && q.value(4).toString() == QLatin1String("E"))
            formacoesE << qMakePair(q.value(2).toString(), q.value(1));
    }
    const Lista formacoes = listas.value(QStringLiteral("formacao"));
    // A course with more than two tracks offers only its type-"E" ones. For example, three tracks
    // with one "E" leave a list of one, and with no "E" the list is empty. Two or fewer tracks are
    // all offered, whatever their type.
    listas.insert(QStringLiteral("formacao"), formacoes.size() > 2 ? formacoesE : formacoes);
    FListasCurso = listas;
}

void TDadosAcademico::carregarOcorrencias()
{
    // The bond TIdsFixos::VinculoForaDoLegado is never marked legado, whatever its occurrences
    // say.
    QSqlQuery q = sessao.Conexao.executar(
        SqlOcorrencias,
        {{QStringLiteral("cc"), cursaCursoId}, {QStringLiteral("fora_do_legado"), TIdsFixos::VinculoForaDoLegado}});
    // With no row, FOcorrencias keeps its previous record. When nothing was read before,
    // ocorrencia() gives invalid values, so siglaIngresso is empty and legado is false.
    if (q.next())
        FOcorrencias = q.record();
}

void TDadosAcademico::carregarCidades()
{
    // The order here fixes which id binds to which of c1..c6.
    const QList<QVariant> ids = {rgAcademico.valor(QStringLiteral("ensino_medio_cidade_id")),
                                 rgAcademico.valor(QStringLiteral("cidade_nascimento_id")),
                                 rgAcademico.valor(QStringLiteral("cidade_origem_id")),
                                 rgAcademico.valor(QStringLiteral("cidade_endereco_id")),
                                 rgAcademico.valor(QStringLiteral("titulo_eleitor_cidade_id")),
                                 rgIngresso.valor(QStringLiteral("instituicao_cidade_id"))};
    Parametros p;
    for (int i = 0; i < ids.size(); ++i)
        p.insert(QStringLiteral("c%1").arg(i + 1), ids[i].isNull() ? QVariant(0) : ids[i]);
    FCidades.clear();
    QSqlQuery q = sessao.Conexao.executar(SqlCidades, p);
    while (q.next())
        FCidades.insert(q.value(0).toInt(), qMakePair(q.value(1).toInt(), q.value(2).toString()));
}

void TDadosAcademico::mostrarCidade(TCampoCidade *campo, const QVariant &cidadeId) const
{
    // A city missing from FCidades, such as 0 or an id not among the six read, gives the default
    // pair. The field then shows the id with state 0 and an empty caption.
    const auto cidade = FCidades.value(cidadeId.toInt());
    campo->mostrar(cidadeId.toInt(), cidade.first, cidade.second);
}
