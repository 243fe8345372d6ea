/*
 * Reads and writes the credited disciplines of one resolution for one student bond (cursa_curso).
 * A credit links history rows (historicos, each with an equivalence to a curriculum offering) to
 * outside disciplines (dispensas) through dispensas_historico, and a group is the set of history
 * rows credited by the same outside disciplines. disciplinasDaEstrutura and disciplinaDaEntrada
 * list offerings that can be credited, carregarGuardadas loads a stored group by its history
 * names, gravar writes an edited group back in one transaction, and excluirCreditadas deletes a
 * group. Deletes always remove links and equivalences before the rows they point to.
 */
#include "UnDispensas.h"

#include "db/UnConexao.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// These are the shared columns of an offering, read by alias in oferta. ch adds theoretical and
// practical load with nulls counted as zero, so 40 and null give 40. sigla falls back to the
// literal when the discipline has no faculty.
const QString ColunasOferta = QStringLiteral(
    "SELECT d.id AS disciplina_id, d.codigo, d.nome, "
    "       CAST(COALESCE(gd.ch_teorica, 0) + COALESCE(gd.ch_pratica, 0) AS integer) AS ch, gd.id AS grade_id, "
    "       gd.tipo_unidade, gd.tipo, COALESCE(f.sigla, 'KWEN') AS sigla, f.nome AS faculdade "
    "  FROM secretaria.grade_disciplinar gd "
    "  JOIN secretaria.ementas e ON e.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas d ON d.id = e.disciplina_id "
    "  LEFT JOIN secretaria.faculdades f ON f.id = d.faculdade_id ");
// the bond's course through its own registration, so a bond on an older registration finds it too
const QString SqlEstrutura = ColunasOferta
    + QStringLiteral(" WHERE gd.tipo_unidade = 'U' OR gd.id IN ( "
                     "       SELECT eg.grade_disciplinar_id FROM secretaria.estruturas_grades eg "
                     "        WHERE eg.ativa AND eg.estrutura_curricular_id = ( "
                     "              SELECT ec.id FROM secretaria.estruturas_curriculares ec "
                     "                JOIN secretaria.registros_curso r ON r.curso_id = ec.curso_id "
                     "                JOIN secretaria.cursa_curso cc ON cc.registro_curso_id = r.id "
                     "               WHERE cc.id = :cc ORDER BY ec.ano DESC, ec.numero DESC LIMIT 1)) "
                     " ORDER BY d.nome, gd.id");
// Looks up the offering behind one estruturas_grades entry. When nothing matches,
// disciplinaDaEntrada returns a default TDisciplinaKwen.
const QString SqlEntrada = ColunasOferta
    + QStringLiteral(" WHERE gd.id = (SELECT grade_disciplinar_id FROM secretaria.estruturas_grades WHERE id = :id)");
// the resolution's history rows with their offering, and the outside disciplines linked to them
const QString SqlGuardadas = QStringLiteral(
    "SELECT DISTINCT h.id AS historico_id, h.disciplina_id, h.codigo_disciplina, h.nome_disciplina, h.ch_total, "
    "       h.tipo_disciplina, he.grade_disciplinar_id, gd.tipo_unidade, COALESCE(f.sigla, 'KWEN') AS sigla, "
    "       f.nome AS faculdade "
    "  FROM secretaria.dispensas d "
    "  JOIN secretaria.dispensas_historico dh ON dh.dispensa_id = d.id "
    "  JOIN secretaria.historicos h ON h.id = dh.historico_id "
    "  LEFT JOIN secretaria.historicos_equivalencia he ON he.historico_id = h.id "
    "  LEFT JOIN secretaria.grade_disciplinar gd ON gd.id = he.grade_disciplinar_id "
    "  LEFT JOIN secretaria.disciplinas dc ON dc.id = h.disciplina_id "
    "  LEFT JOIN secretaria.faculdades f ON f.id = dc.faculdade_id "
    " WHERE d.dispensa_resolucao_id = :r ORDER BY h.nome_disciplina, h.id");
// Each link gives one row, so an outside discipline linked to two history rows appears twice;
// carregarGuardadas keeps it once by id.
const QString SqlForaGuardadas = QStringLiteral(
    "SELECT d.id, d.ano, d.instituicao, d.curso, d.disciplina, d.ch_total, dh.historico_id "
    "  FROM secretaria.dispensas d JOIN secretaria.dispensas_historico dh ON dh.dispensa_id = d.id "
    " WHERE d.dispensa_resolucao_id = :r ORDER BY d.id");

// Each delete takes one id. The callers run the equivalences and links before the history row, and
// the links before the outside discipline, so neither row is still referenced when it goes.
const QString SqlExcluirEquivalencias = QStringLiteral(
    "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id = :historicoId");
const QString SqlExcluirLigacoesHistorico = QStringLiteral(
    "DELETE FROM secretaria.dispensas_historico WHERE historico_id = :historicoId");
const QString SqlExcluirHistorico = QStringLiteral("DELETE FROM secretaria.historicos WHERE id = :historicoId");
const QString SqlExcluirLigacoesDispensa = QStringLiteral(
    "DELETE FROM secretaria.dispensas_historico WHERE dispensa_id = :dispensaId");
const QString SqlExcluirDispensa = QStringLiteral("DELETE FROM secretaria.dispensas WHERE id = :dispensaId");
// Rewrites every field of a stored outside discipline, including its resolution, from the edited
// row.
const QString SqlAlterarDispensa = QStringLiteral(
    "UPDATE secretaria.dispensas SET instituicao = :instituicao , curso = :curso , disciplina = :disciplina , "
    "ch_total = :ch_total , ano = :ano , dispensa_resolucao_id = :dispensa_resolucao_id WHERE id = :id");
// RETURNING id lets valor hand back the new row's id for the links written at the end of gravar.
const QString SqlInserirDispensa = QStringLiteral(
    "INSERT INTO secretaria.dispensas (instituicao, curso, disciplina, ch_total, ano, dispensa_resolucao_id) "
    "VALUES (:instituicao, :curso, :disciplina, :ch_total, :ano, :dispensa_resolucao_id) RETURNING id");
const QString SqlAlterarHistorico = QStringLiteral(
    "UPDATE secretaria.historicos SET ch_total = :ch_total ,disciplina_id = :disciplina_id WHERE id = :id");
// A new history row for the request's period is stored with result 'DS', zero absences and a zero
// grade.
const QString SqlInserirHistorico = QStringLiteral(
    "INSERT INTO secretaria.historicos (cursa_curso_id, ano, semestre, resultado, codigo_disciplina, "
    "nome_disciplina, ch_total, tipo_disciplina, disciplina_id, faltas, nota) "
    "VALUES (:cc, :ano, :semestre, 'DS', :codigo, :nome, :ch, :tipo, :disciplina, 0, 0.00) RETURNING id");
const QString SqlInserirEquivalencia = QStringLiteral(
    "INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id) "
    "VALUES (:historico_id, :grade_disciplinar_id)");
// ON CONFLICT DO NOTHING makes linking repeatable, so gravar can relink pairs that already exist.
const QString SqlLigar = QStringLiteral(
    "INSERT INTO secretaria.dispensas_historico (historico_id, dispensa_id) VALUES (:historico_id, :dispensa_id) "
    "ON CONFLICT (dispensa_id, historico_id) DO NOTHING");

// every link of the resolution, with the name of its history row
const QString SqlLigacoes = QStringLiteral("SELECT DISTINCT dh.historico_id, dh.dispensa_id, h.nome_disciplina "
                                           "  FROM secretaria.dispensas_historico dh "
                                           "  JOIN secretaria.dispensas d ON d.id = dh.dispensa_id "
                                           "  JOIN secretaria.historicos h ON h.id = dh.historico_id "
                                           " WHERE d.dispensa_resolucao_id = :r ORDER BY 1, 2");

// This is the SQLSTATE of a foreign-key violation, the only database error excluirTolerando
// absorbs.
const QString ViolacaoChaveEstrangeira = QStringLiteral("23503");

// Builds a row from a ColunasOferta result. historico and marcada are left at the type's defaults,
// and tipo is derived through tipoCreditado.
TDisciplinaKwen oferta(const QSqlQuery &q)
{
    TDisciplinaKwen k;
    k.disciplinaId = q.value(QStringLiteral("disciplina_id")).toInt();
    k.codigo = q.value(QStringLiteral("codigo")).toString();
    k.nome = q.value(QStringLiteral("nome")).toString();
    k.ch = q.value(QStringLiteral("ch")).toInt();
    k.grade = q.value(QStringLiteral("grade_id")).toInt();
    k.tipoUnidade = q.value(QStringLiteral("tipo_unidade")).toString();
    k.tipo = TDispensas::tipoCreditado(k.tipoUnidade, q.value(QStringLiteral("tipo")).toString());
    k.sigla = q.value(QStringLiteral("sigla")).toString();
    k.faculdade = q.value(QStringLiteral("faculdade")).toString();
    return k;
}
} // namespace

TDispensas::TDispensas(TConexao &conexao, int cursaCurso, int resolucao)
    : FConexao(conexao), FCursaCurso(cursaCurso), FResolucao(resolucao)
{
}

// A unit of type "U" keeps the offering's own type, and any other unit type is credited as "ELT".
// For example, ("U", "X") gives "X", while ("V", "X") gives "ELT".
QString TDispensas::tipoCreditado(const QString &tipoUnidade, const QString &tipoOferta)
{
    return tipoUnidade == QLatin1String("U") ? tipoOferta : QStringLiteral("ELT");
}

// Returns every offering of unit type 'U', plus the active entries of the newest curriculum
// (highest ano, then numero) of the bond's course.
QList<TDisciplinaKwen> TDispensas::disciplinasDaEstrutura()
{
    QList<TDisciplinaKwen> lista;
    QSqlQuery q = FConexao.executar(SqlEstrutura, {{QStringLiteral("cc"), FCursaCurso}});
    while (q.next())
        lista << oferta(q);
    return lista;
}

TDisciplinaKwen TDispensas::disciplinaDaEntrada(int estruturaGrade)
{
    QSqlQuery q = FConexao.executar(SqlEntrada, {{QStringLiteral("id"), estruturaGrade}});
    return q.next() ? oferta(q) : TDisciplinaKwen{};
}

// Appends to the caller's kwen and fora lists. History rows are matched by trimmed name, so "
// Física" finds "Física". A found history row first tries to claim an unstored row of kwen with
// the same offering and discipline; only otherwise is a new row appended.
void TDispensas::carregarGuardadas(const QStringList &nomes, QList<TDisciplinaKwen> &kwen, QList<TLinhaFora> &fora)
{
    QSet<QString> procurados;
    for (const QString &nome : nomes)
        procurados.insert(nome.trimmed());
    QSet<int> historicos;
    QSqlQuery q = FConexao.executar(SqlGuardadas, {{QStringLiteral("r"), FResolucao}});
    while (q.next()) {
        const int id = q.value(QStringLiteral("historico_id")).toInt();
        // The left joins can return one row per equivalence for the same history row, so each id
        // is handled once.
        if (historicos.contains(id)
            || !procurados.contains(q.value(QStringLiteral("nome_disciplina")).toString().trimmed()))
            continue;
        historicos.insert(id);
        const int grade = q.value(QStringLiteral("grade_disciplinar_id")).toInt();
        const int disciplina = q.value(QStringLiteral("disciplina_id")).toInt();
        // Only rows with historico 0 qualify, so two stored history rows with the same offering
        // bind to two separate rows instead of the same one.
        auto linha = std::find_if(kwen.begin(), kwen.end(), [&](const TDisciplinaKwen &k) {
            return k.historico == 0 && k.grade == grade && k.disciplinaId == disciplina;
        });
        if (linha == kwen.end()) {
            TDisciplinaKwen k;
            k.disciplinaId = disciplina;
            k.codigo = q.value(QStringLiteral("codigo_disciplina")).toString();
            k.nome = q.value(QStringLiteral("nome_disciplina")).toString();
            k.ch = q.value(QStringLiteral("ch_total")).toInt();
            k.grade = grade;
            k.tipoUnidade = q.value(QStringLiteral("tipo_unidade")).toString();
            k.tipo = q.value(QStringLiteral("tipo_disciplina")).toString();
            k.sigla = q.value(QStringLiteral("sigla")).toString();
            k.faculdade = q.value(QStringLiteral("faculdade")).toString();
            kwen << k;
            linha = kwen.end() - 1;
        }
        // Binding the history id marks the row as stored, and marcada shows it ticked in the
        // editor.
        linha->historico = id;
        linha->marcada = true;
    }
    QSet<int> vistas;
    QSqlQuery f = FConexao.executar(SqlForaGuardadas, {{QStringLiteral("r"), FResolucao}});
    while (f.next()) {
        const int id = f.value(0).toInt();
        // Only outside disciplines linked to a history row found above are kept, and each is kept
        // once.
        if (vistas.contains(id) || !historicos.contains(f.value(6).toInt()))
            continue;
        vistas.insert(id);
        fora << TLinhaFora{{id, f.value(1).toInt(), f.value(2).toString(), f.value(3).toString(), f.value(4).toString(),
                            f.value(5).toInt()},
                           true};
    }
}

// Collects the outside disciplines and history rows reached through links whose history name is
// among nomes. With an empty list, every link of the resolution matches. Unlike gravar, a
// foreign-key error here is not absorbed and propagates to the caller.
void TDispensas::excluirCreditadas(const QStringList &nomes)
{
    QSet<QString> procurados;
    for (const QString &nome : nomes)
        procurados.insert(nome.trimmed());
    QList<int> historicos, dispensas;
    QSqlQuery q = FConexao.executar(SqlLigacoes, {{QStringLiteral("r"), FResolucao}});
    while (q.next()) {
        if (!nomes.isEmpty() && !procurados.contains(q.value(2).toString().trimmed()))
            continue;
        if (!historicos.contains(q.value(0).toInt()))
            historicos << q.value(0).toInt();
        if (!dispensas.contains(q.value(1).toInt()))
            dispensas << q.value(1).toInt();
    }
    // Outside disciplines are deleted first, links and then row, followed by each history row's
    // equivalences, links and row.
    for (int d : dispensas)
        for (const QString &sql : {SqlExcluirLigacoesDispensa, SqlExcluirDispensa})
            FConexao.executar(sql, {{QStringLiteral("dispensaId"), d}});
    for (int h : historicos)
        for (const QString &sql : {SqlExcluirEquivalencias, SqlExcluirLigacoesHistorico, SqlExcluirHistorico})
            FConexao.executar(sql, {{QStringLiteral("historicoId"), h}});
}

// The statements run inside a savepoint with one named parameter. A foreign-key violation returns
// false and leaves the row stored, any other ErroBanco is rethrown, and success releases the
// savepoint.
bool TDispensas::excluirTolerando(const QStringList &instrucoes, const QString &chave, int id)
{
    TSavepoint ponto(FConexao, QStringLiteral("excluir_dispensa"));
    try {
        for (const QString &sql : instrucoes)
            FConexao.executar(sql, {{chave, id}});
    } catch (const ErroBanco &e) {
        if (e.sqlstate() != ViolacaoChaveEstrangeira)
            throw;
        return false; // the savepoint takes the row's partial deletes back
    }
    ponto.liberar();
    return true;
}

bool TDispensas::excluirHistorico(int historico)
{
    return excluirTolerando({SqlExcluirEquivalencias, SqlExcluirLigacoesHistorico, SqlExcluirHistorico},
                            QStringLiteral("historicoId"), historico);
}

bool TDispensas::excluirDispensa(int dispensa)
{
    return excluirTolerando({SqlExcluirLigacoesDispensa, SqlExcluirDispensa}, QStringLiteral("dispensaId"), dispensa);
}

// The steps run in this order: explicit removals, then outside disciplines, then history rows, and
// finally links from every kept outside discipline to every kept history row. For example, 2
// outside × 3 history rows issue 6 link inserts, and already existing pairs are skipped. The
// result names the rows that could not be deleted because other rows still reference them.
QStringList TDispensas::gravar(int ano, int semestre, const QList<TDisciplinaKwen> &kwen,
                               const QList<TDisciplinaKwen> &removidosKwen, const QList<TLinhaFora> &fora,
                               const QList<TDisciplinaFora> &removidosFora)
{
    QStringList mantidas;
    TTransacao transacao(FConexao);
    for (const TDisciplinaKwen &k : removidosKwen)
        if (!excluirHistorico(k.historico))
            mantidas << k.nome;
    for (const TDisciplinaFora &d : removidosFora)
        if (!excluirDispensa(d.id))
            mantidas << d.disciplina;

    QList<int> dispensas;
    for (const TLinhaFora &linha : fora) {
        const TDisciplinaFora &d = linha.dados;
        // A stored row the person unticked is deleted, and its name is returned if it is still
        // referenced.
        if (d.id != 0 && !linha.marcada) {
            if (!excluirDispensa(d.id))
                mantidas << d.disciplina;
            continue;
        }
        // a new row the person unticked again was never stored: nothing to write
        if (!linha.marcada)
            continue;
        Parametros p{{QStringLiteral("instituicao"), d.instituicao},
                     {QStringLiteral("curso"), d.curso},
                     {QStringLiteral("disciplina"), d.disciplina},
                     {QStringLiteral("ch_total"), d.ch},
                     {QStringLiteral("ano"), d.ano},
                     {QStringLiteral("dispensa_resolucao_id"), FResolucao}};
        if (d.id != 0) {
            p.insert(QStringLiteral("id"), d.id);
            FConexao.executar(SqlAlterarDispensa, p);
            dispensas << d.id;
        } else {
            // A new outside discipline contributes its freshly returned id to the links.
            dispensas << FConexao.valor(SqlInserirDispensa, p).toInt();
        }
    }

    QList<int> historicos;
    for (const TDisciplinaKwen &k : kwen) {
        if (k.historico != 0 && !k.marcada) {
            if (!excluirHistorico(k.historico))
                mantidas << k.nome;
            continue;
        }
        if (!k.marcada)
            continue;
        // A stored history row only gets its load and discipline updated; its code, name and type
        // stay as stored.
        if (k.historico != 0) {
            FConexao.executar(SqlAlterarHistorico,
                              {{QStringLiteral("ch_total"), k.ch},
                               {QStringLiteral("disciplina_id"), k.disciplinaId},
                               {QStringLiteral("id"), k.historico}});
            historicos << k.historico;
            continue;
        }
        // A new history row is created for the given period. A disciplinaId of 0 is written as
        // null.
        const int id = FConexao
                           .valor(
                               SqlInserirHistorico,
                               {{QStringLiteral("cc"), FCursaCurso},
                                {QStringLiteral("ano"), ano},
                                {QStringLiteral("semestre"), semestre},
                                {QStringLiteral("codigo"), k.codigo},
                                {QStringLiteral("nome"), k.nome},
                                {QStringLiteral("ch"), k.ch},
                                {QStringLiteral("tipo"), k.tipo},
                                {QStringLiteral("disciplina"), k.disciplinaId ? QVariant(k.disciplinaId) : QVariant()}})
                           .toInt();
        // The equivalence ties the new history row to the offering it was chosen from.
        FConexao.executar(SqlInserirEquivalencia,
                          {{QStringLiteral("historico_id"), id}, {QStringLiteral("grade_disciplinar_id"), k.grade}});
        historicos << id;
    }

    // Every outside discipline is linked to every history row, which is what makes them one group
    // in the granted list.
    for (int dispensa : dispensas)
        for (int historico : historicos)
            FConexao.executar(SqlLigar,
                              {{QStringLiteral("historico_id"), historico}, {QStringLiteral("dispensa_id"), dispensa}});
    // Confirmation comes last; any exception before it leaves the transaction unconfirmed.
    transacao.confirmar();
    return mantidas;
}
