/*
 * Backs the discipline catalogue screen: a list with one row per discipline, syllabus and
 * offering, plus the actions that open the editor, the syllabus viewer and the structures dialog.
 * The constructor sets the list's query and columns, adds the faculty and kind filters and two
 * extra buttons, and fills both filters. filtrar passes the search pattern and the filters' keys
 * to the query. Editing hands the current row's discipline, syllabus and offering ids to the
 * editor and reloads the list only when the dialog is accepted. Deleting first counts the
 * structures and classes that use the discipline's offerings and refuses while either count is
 * above zero.
 */
#include "UnDisciplinas.h"

#include "UnConsultasCurriculo.h"
#include "UnEditDisciplina.h"
#include "UnEstruturasPorDisciplina.h"
#include "UnFiltroMenu.h"
#include "UnVerEmenta.h"
#include "students/UnConsultaAcademicos.h"

#include <QLineEdit>

namespace {
// Outer joins: a discipline without a syllabus or an offering must still be found and mended.
const QString SqlLista = QStringLiteral(
    "SELECT d.id, d.codigo, d.nome, CASE WHEN d.disciplina_topico THEN 'TOPICO' ELSE '-' END AS topico, "
    "d.ch_total, CASE grd.frequencia_obrigatoria WHEN true THEN 'Sim' WHEN false THEN 'Não' END "
    "AS frequencia_obrigatoria, f.sigla AS siglaf, td.descricao AS descricaotd, emt.documento, emt.vigencia_de, "
    "emt.vigencia_ate, emt.ementa, emt.id AS emt_id, grd.id AS grade_id "
    "FROM secretaria.disciplinas d "
    "LEFT JOIN secretaria.faculdades f ON f.id = d.faculdade_id "
    "LEFT JOIN secretaria.tipos_disciplina td ON td.id = d.tipo_disciplina_id "
    "LEFT JOIN secretaria.ementas emt ON emt.disciplina_id = d.id "
    "LEFT JOIN secretaria.grade_disciplinar grd ON grd.ementa_id = emt.id "
    "WHERE secretaria.f_unaccent(d.nome) ILIKE secretaria.f_unaccent(:busca) "
    "AND (:tipoDisciplina = 0 OR d.tipo_disciplina_id = :tipoDisciplina) "
    "AND (:faculdade = 0 OR d.faculdade_id = :faculdade) "
    "ORDER BY d.nome, d.id, emt.id, grd.id LIMIT :limite");
// Feeds the kind filter; ties in description fall back to id, so the order is stable.
const QString SqlTipos = QStringLiteral("SELECT id, descricao FROM secretaria.tipos_disciplina ORDER BY descricao, id");

// What keeps the discipline's offerings: the structures and classes that use them.
const QString SqlUso = QStringLiteral(
    "SELECT (SELECT count(DISTINCT eg.estrutura_curricular_id) FROM secretaria.estruturas_grades eg "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = eg.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = gd.ementa_id WHERE em.disciplina_id = :id) AS estruturas, "
    "(SELECT count(*) FROM secretaria.turmas t "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = gd.ementa_id WHERE em.disciplina_id = :id) AS turmas");
// History entries keep their copied code and name and lose only the link.
const QStringList SqlExcluir = {
    QStringLiteral("SELECT id FROM secretaria.disciplinas WHERE id = :id FOR UPDATE"),
    QStringLiteral("UPDATE secretaria.historicos SET disciplina_id = NULL WHERE disciplina_id = :id"),
    QStringLiteral("DELETE FROM secretaria.grade_disciplinar WHERE ementa_id IN "
                   "(SELECT id FROM secretaria.ementas WHERE disciplina_id = :id)"),
    QStringLiteral("DELETE FROM secretaria.ementas WHERE disciplina_id = :id"),
    QStringLiteral("DELETE FROM secretaria.disciplinas WHERE id = :id"),
};
} // namespace

// The same control and area are used for the permission check at the end of the constructor, and
// the editor's descriptor repeats them.
const TDescritorTela TfrmDisciplinas::Descritor({.itens = {"btDisciplina"},
                                                 .controle = QStringLiteral("disciplinas"),
                                                 .area = QStringLiteral("Cadastro"),
                                                 .modo = ModoAbertura::Aba,
                                                 .fabrica = construirTela<TfrmDisciplinas>});

TfrmDisciplinas::TfrmDisciplinas(TSessao &sessao, QWidget *parent) : TfrmListaComEditor(sessao, parent)
{
    setObjectName(QStringLiteral("frmDisciplinas"));
    setWindowTitle(QStringLiteral("Disciplinas"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("codigo"), QStringLiteral("Codigo")},
                           {QStringLiteral("nome"), QStringLiteral("Disciplina"), 320},
                           {QStringLiteral("topico"), QStringLiteral("Topico")},
                           {QStringLiteral("ch_total"), QStringLiteral("C.H. total")},
                           {QStringLiteral("frequencia_obrigatoria"), QStringLiteral("Frequência Obr.")},
                           {QStringLiteral("siglaf"), QStringLiteral("Faculdade")},
                           {QStringLiteral("descricaotd"), QStringLiteral("Descrição")},
                           {QStringLiteral("documento"), QStringLiteral("Documento")},
                           {QStringLiteral("vigencia_de"), QStringLiteral("Vigência de:")},
                           {QStringLiteral("vigencia_ate"), QStringLiteral("Vigência até:")}});
    // The list query treats a key of 0 as "any", so these filters must report 0 while nothing is
    // chosen.
    btFaculdade = adicionarFiltro(QStringLiteral("btFaculdade"), QStringLiteral("Faculdade"));
    btTipo = adicionarFiltro(QStringLiteral("btTipo"), QStringLiteral("Tipo"));
    btVerEmenta = adicionarBotao(QStringLiteral("btVerEmenta"), QStringLiteral("Ver Ementa"), TIcone::Procurar,
                                 QStringLiteral("Ver a ementa da disciplina"), [this] { verEmenta(); });
    btEstruturaCurricular = adicionarBotao(
        QStringLiteral("btEstruturaCurricular"), QStringLiteral("Estrutura Curricular"), TIcone::Filtrar,
        QStringLiteral("Ver a estrutura que esta disciplina está"), [this] { verEstruturas(); });
    TMensagens::proteger([this] {
        // Faculties come from the shared curriculum query, kinds from the local SqlTipos.
        btFaculdade->preencher(this->sessao.Conexao, TConsultasCurriculo::SqlFaculdadesPorSigla);
        btTipo->preencher(this->sessao.Conexao, SqlTipos);
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmDisciplinas::filtrar()
{
    // The limit counts result rows, not disciplines: a discipline with two syllabi, each with two
    // offerings, takes four of them.
    Lista->abrir({{QStringLiteral("busca"), TConsultaAcademicos::padraoBusca(txtProcurar->text())},
                  {QStringLiteral("tipoDisciplina"), btTipo->chave()},
                  {QStringLiteral("faculdade"), btFaculdade->chave()},
                  {QStringLiteral("limite"), Limite}});
}

// All three ids are null, so the editor starts a new discipline, syllabus and offering.
void TfrmDisciplinas::btNovoClick() { abrirEditor({}, {}, {}); }

void TfrmDisciplinas::alterar()
{
    // emt_id and grade_id are null on rows the outer joins produced without a syllabus or
    // offering; the editor then starts that syllabus or offering for the existing discipline.
    abrirEditor(Lista->chaveAtual(), Lista->valorAtual(QStringLiteral("emt_id")),
                Lista->valorAtual(QStringLiteral("grade_id")));
}

void TfrmDisciplinas::abrirEditor(const QVariant &disciplina, const QVariant &ementa, const QVariant &grade)
{
    TfrmEditDisciplina editor(sessao, disciplina, ementa, grade, this);
    // Only an accepted dialog reloads the list; a cancelled one leaves the rows as they were.
    if (TMensagens::executar(editor) == QDialog::Accepted)
        Lista->atualizar();
}

void TfrmDisciplinas::verEmenta()
{
    const QVariant ementa = Lista->valorAtual(QStringLiteral("emt_id"));
    // A null emt_id comes from the LEFT JOIN on syllabi, so this row's discipline has none to
    // show.
    if (ementa.isNull()) {
        TMensagens::avisar(QStringLiteral("Aviso"), QStringLiteral("Esta disciplina não tem ementa cadastrada."));
        return;
    }
    TFrmVerEmenta ver(sessao, ementa.toInt(), this);
    TMensagens::executar(ver);
}

void TfrmDisciplinas::verEstruturas()
{
    TfrmEstruturasPorDisciplina estruturas(sessao, Lista->chaveAtual().toInt(), this);
    TMensagens::executar(estruturas);
}

void TfrmDisciplinas::excluir()
{
    if (!TMensagens::confirmar(QStringLiteral("Cuidado: EXCLUSÃO"),
                               QStringLiteral("Deseja realmente excluir esta disciplina?"), QMessageBox::No))
        return;
    const Parametros id{{QStringLiteral("id"), Lista->chaveAtual()}};
    // The usage query has only two scalar subqueries and no FROM, so it always yields exactly one
    // row and next() always lands on it.
    QSqlQuery uso = sessao.Conexao.executar(SqlUso, id);
    uso.next();
    const int estruturas = uso.value(0).toInt(), turmas = uso.value(1).toInt();
    // For example 2 structures and 0 classes: the message reports both counts and nothing is
    // deleted.
    if (estruturas > 0 || turmas > 0) {
        TMensagens::erro(QStringLiteral("Erro:"),
                         QStringLiteral("A disciplina não pode ser excluída: suas ofertas estão em %1 estrutura(s) "
                                        "curricular(es) e em %2 turma(s).")
                             .arg(estruturas)
                             .arg(turmas));
        return;
    }
    // The statements run in SqlExcluir's order: lock the discipline row, detach history entries,
    // then remove offerings, syllabi and the discipline, each child before the row it points to.
    try {
        TTransacao transacao(sessao.Conexao);
        for (const QString &sql : SqlExcluir)
            sessao.Conexao.executar(sql, id);
        // Reached only when every statement succeeded.
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // A lost connection is passed up; any other database error ends here with a message and
        // the list unchanged.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("Não foi possível excluir a Disciplina!"));
        return;
    }
    Lista->atualizar();
    TMensagens::informar(QStringLiteral("Sucesso:"), QStringLiteral("Disciplina removida com sucesso!"));
}
