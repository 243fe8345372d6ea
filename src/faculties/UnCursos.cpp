/*
 * Builds the course list screen for courses whose nivel is 0. The constructor sets the query and
 * its columns, then adds the entrance-exam checkbox, the faculty and regime filter menus and six
 * buttons, each of which opens a dialog for the selected course. filtrar binds the filter values
 * as query parameters. linhaMudou recomputes which buttons are enabled whenever the current row or
 * the row count changes. New courses open modally and refresh the list when accepted; an existing
 * course opens non-modally and refreshes the list only if it saved; deletion checks usage first
 * and then removes the dependent rows in one transaction.
 */
#include "UnCursos.h"

#include "UnEditCurso.h"
#include "UnFormacaoQualificacaoCurso.h"
#include "UnHistoricoCurso.h"
#include "UnPartesFaculdades.h"
#include "UnPoloCurso.h"
#include "UnRegistroFormacaoConjunta.h"
#include "UnRegistrosCurso.h"
#include "curricula/UnEstruturaCurso.h"
#include "curricula/UnFiltroMenu.h"
#include "students/UnConsultaAcademicos.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

namespace {
// Gives one row per course. The LEFT JOINs keep courses that have no current registration, faculty
// or regime. Grouping with MAX(ec.id) collapses a course's curricular structures into the highest
// id, or NULL when it has none. Each filter is off when its parameter is 0 (faculty, regime) or
// false (ativos), and :busca is matched against both the code and the name.
const QString SqlLista = QStringLiteral(
    "SELECT c.id, r.id AS registro_id, CASE WHEN c.ativo THEN 'Sim' ELSE 'Não' END AS vestibular, c.codigo, "
    "r.nome, f.sigla AS faculdade, r.inicio_funcionamento, r.fim_funcionamento, rg.descricao AS regime, "
    "c.formacao_conjunta, MAX(ec.id) AS ec_id "
    "FROM secretaria.cursos c "
    "LEFT JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "LEFT JOIN secretaria.faculdades f ON f.id = c.faculdade_id "
    "LEFT JOIN secretaria.regimes rg ON rg.id = c.regime_id "
    "LEFT JOIN secretaria.estruturas_curriculares ec ON ec.curso_id = c.id "
    "WHERE c.nivel = 0 AND (NOT :ativos OR c.ativo = TRUE) "
    "AND (c.codigo ILIKE :busca OR r.nome ILIKE :busca) "
    "AND (:faculdade = 0 OR c.faculdade_id = :faculdade) AND (:regime = 0 OR c.regime_id = :regime) "
    "GROUP BY c.id, r.id, f.sigla, rg.descricao ORDER BY r.nome, c.id LIMIT :limite");
const QString SqlRegimes = QStringLiteral("SELECT id, descricao FROM secretaria.regimes ORDER BY descricao, id");
// Adds the student enrolments in any of the course's registrations to the course's curricular
// structures; excluir refuses to delete on any total above zero.
const QString SqlUso = QStringLiteral(
    "SELECT (SELECT count(*) FROM secretaria.cursa_curso cc JOIN secretaria.registros_curso rc "
    "ON rc.id = cc.registro_curso_id WHERE rc.curso_id = :id) "
    "+ (SELECT count(*) FROM secretaria.estruturas_curriculares WHERE curso_id = :id)");
// Runs in this order: the course's own references to its registration, formation and pole rows are
// nulled first, then the child rows are deleted, and the course row goes last, so no remaining row
// still refers to one being removed.
const QStringList SqlExcluir = {
    QStringLiteral("UPDATE secretaria.cursos SET registro_atual = NULL, curso_formacao_id = NULL, "
                   "curso_polo_id = NULL WHERE id = :id"),
    QStringLiteral("DELETE FROM secretaria.curso_polo WHERE curso_id = :id"),
    QStringLiteral("DELETE FROM secretaria.cursos_formacao WHERE curso_id = :id"),
    QStringLiteral("DELETE FROM secretaria.registro_formacao_conjunta WHERE curso_id = :id"),
    QStringLiteral("DELETE FROM secretaria.registros_curso WHERE curso_id = :id"),
    QStringLiteral("DELETE FROM secretaria.cursos WHERE id = :id"),
};
} // namespace

// Registers a tab under area "Cadastro" and control "cursos"; the constructor's last line adds
// permissions from these same two values.
const TDescritorTela TfrmCursos::Descritor({.itens = {"btCurso"},
                                            .controle = QStringLiteral("cursos"),
                                            .area = QStringLiteral("Cadastro"),
                                            .modo = ModoAbertura::Aba,
                                            .fabrica = construirTela<TfrmCursos>});

TfrmCursos::TfrmCursos(TSessao &sessao, QWidget *parent) : TfrmListaComEditor(sessao, parent)
{
    setObjectName(QStringLiteral("frmCursos"));
    setWindowTitle(QStringLiteral("Cursos"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("id"), QStringLiteral("#(c)")},
                           {QStringLiteral("registro_id"), QStringLiteral("#(r)")},
                           {QStringLiteral("vestibular"), QStringLiteral("Vestibular?")},
                           {QStringLiteral("codigo"), QStringLiteral("Código")},
                           {QStringLiteral("nome"), QStringLiteral("Nome"), 320},
                           {QStringLiteral("faculdade"), QStringLiteral("Faculdade")},
                           {QStringLiteral("inicio_funcionamento"), QStringLiteral("Inicio")},
                           {QStringLiteral("fim_funcionamento"), QStringLiteral("Fim")}});
    ckAtivos = new QCheckBox(QStringLiteral("Apenas ativos vestibular"), this);
    ckAtivos->setObjectName(QStringLiteral("ckAtivos"));
    TPartesFaculdades::linhaBusca(this)->addWidget(ckAtivos);
    connect(ckAtivos, &QCheckBox::toggled, this, [this] { TMensagens::proteger([this] { filtrar(); }); });
    btFiltroFaculdade = adicionarFiltro(QStringLiteral("btFiltroFaculdade"), QStringLiteral("Faculdade"));
    btFiltroRegime = adicionarFiltro(QStringLiteral("btFiltroRegime"), QStringLiteral("Regime"));
    btEstruturas = adicionarBotao(QStringLiteral("btEstruturas"), QStringLiteral("Estruturas curriculares"),
                                  TIcone::Filtrar, QStringLiteral("Estruturas &Curriculares"), [this] {
                                      // ec_id is the highest curricular-structure id from the list
                                      // query, and NULL means the course has none. linhaMudou
                                      // already disables the button in that case; this check also
                                      // covers a click on such a row.
                                      const QVariant ec = Lista->valorAtual(QStringLiteral("ec_id"));
                                      if (ec.isNull())
                                          return;
                                      TfrmEstruturaCurso editor(this->sessao, ec.toInt(), this);
                                      TMensagens::executar(editor);
                                  });
    btHistorico = adicionarBotao(QStringLiteral("btHistorico"), QStringLiteral("Histórico do curso"), TIcone::Editar,
                                 QStringLiteral("Registros do curso ao longo do tempo"), [this] {
                                     // Of the six buttons, only this one and Registros refresh the
                                     // list after their dialog, and only when it is accepted.
                                     TfrmHistoricoCurso historico(this->sessao, Lista->chaveAtual().toInt(), this);
                                     if (TMensagens::executar(historico) == QDialog::Accepted)
                                         Lista->atualizar();
                                 });
    btPolos = adicionarBotao(QStringLiteral("btPolos"), QStringLiteral("Polos do curso"), TIcone::Procurar,
                             QStringLiteral("Polos de ensino a distância do curso"), [this] {
                                 TfrmPoloCurso polos(this->sessao, Lista->chaveAtual().toInt(), this);
                                 TMensagens::executar(polos);
                             });
    btFormacao = adicionarBotao(QStringLiteral("btFormacao"), QStringLiteral("Formação e Qualificação"),
                                TIcone::Editar, QStringLiteral("Formações que o curso confere"), [this] {
                                    TfrmFormacaoQualificacaoCurso formacoes(this->sessao, Lista->chaveAtual().toInt(),
                                                                            this);
                                    TMensagens::executar(formacoes);
                                });
    btRegistros = adicionarBotao(QStringLiteral("btRegistros"), QStringLiteral("Alterar CH/Seriado"), TIcone::Editar,
                                 QStringLiteral("Cargas horárias e datas dos registros do curso"), [this] {
                                     TfrmRegistrosCurso registros(this->sessao, Lista->chaveAtual().toInt(), this);
                                     if (TMensagens::executar(registros) == QDialog::Accepted)
                                         Lista->atualizar();
                                 });
    btFormacaoConjunta = adicionarBotao(
        QStringLiteral("btFormacaoConjunta"), QStringLiteral("Rec. formação conjunta"), TIcone::Editar,
        QStringLiteral("Registros dos cursos de formação conjunta"), [this] {
            // The flag comes from the row as the last query returned it, not from a fresh read of
            // the course.
            if (!Lista->valorAtual(QStringLiteral("formacao_conjunta")).toBool()) {
                TMensagens::avisar(QStringLiteral("Alerta"),
                                   QStringLiteral("Este curso não apresenta formação conjunta"));
                return;
            }
            TfrmRegistroFormacaoConjunta registros(this->sessao, Lista->chaveAtual().toInt(), this);
            TMensagens::executar(registros);
        });
    // Both a new result set and a moved current row can change which buttons apply, so both
    // trigger linhaMudou.
    connect(Lista, &TLista::quantidadeMudou, this, &TfrmCursos::linhaMudou);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmCursos::linhaMudou);
    // Both filter menus are filled once, at construction; the faculty menu uses the shared
    // own-faculties query.
    TMensagens::proteger([this] {
        btFiltroFaculdade->preencher(this->sessao.Conexao, TPartesFaculdades::SqlFaculdadesProprias);
        btFiltroRegime->preencher(this->sessao.Conexao, SqlRegimes);
    });
    // Sets the starting button state before any query has run, when there may be no current row.
    linhaMudou();
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

QString TfrmCursos::regimeAtual() const
{
    // Returns an empty string when there is no current row, so both regime comparisons in
    // linhaMudou come out false.
    return Lista->temRegistro() ? Lista->valorAtual(QStringLiteral("regime")).toString() : QString();
}

void TfrmCursos::linhaMudou()
{
    // Each pair is a condition and the reason shown when it is false. Example: a selected course
    // whose regime is "EAD" enables Polos and leaves Registros disabled with the SERIADO reason.
    habilitarComMotivo(btPolos, {{Lista->temRegistro(), TMotivo::ComRegistro},
                                 {regimeAtual() == QStringLiteral("EAD"),
                                  QStringLiteral("Disponível para cursos do regime EAD")}});
    habilitarComMotivo(btRegistros, {{Lista->temRegistro(), TMotivo::ComRegistro},
                                     {regimeAtual() == QStringLiteral("SERIADO"),
                                      QStringLiteral("Disponível para cursos do regime SERIADO")}});
    for (QToolButton *b : {btFormacao, btFormacaoConjunta})
        habilitarComMotivo(b, {{Lista->temRegistro(), TMotivo::ComRegistro}});
    // Because of &&, ec_id is read only when a current row exists.
    habilitarComMotivo(btEstruturas, {{Lista->temRegistro() && !Lista->valorAtual(QStringLiteral("ec_id")).isNull(),
                                       QStringLiteral("Disponível para cursos com estrutura curricular")}});
}

void TfrmCursos::filtrar()
{
    // padraoBusca turns the typed text into the :busca pattern, and Limite caps the rows through
    // :limite. linhaMudou runs afterwards because reopening can change the current row.
    Lista->abrir({{QStringLiteral("ativos"), ckAtivos->isChecked()},
                  {QStringLiteral("busca"), TConsultaAcademicos::padraoBusca(txtProcurar->text())},
                  {QStringLiteral("faculdade"), btFiltroFaculdade->chave()},
                  {QStringLiteral("regime"), btFiltroRegime->chave()},
                  {QStringLiteral("limite"), Limite}});
    linhaMudou();
}

void TfrmCursos::btNovoClick()
{
    // A null id makes the editor start a new course.
    TfrmEditCurso editor(sessao, QVariant(), this);
    if (TMensagens::executar(editor) == QDialog::Accepted)
        Lista->atualizar();
}

void TfrmCursos::alterar()
{
    // Allocated on the heap and deleted on close, so the window stays open without blocking the
    // list. The list refreshes only when gravou reports a save.
    auto *editor = new TfrmEditCurso(sessao, Lista->chaveAtual(), this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QDialog::finished, this, [this, editor] {
        if (editor->gravou())
            TMensagens::proteger([this] { Lista->atualizar(); });
    });
    editor->show();
}

void TfrmCursos::excluir()
{
    if (!TMensagens::confirmar(QStringLiteral("Cuidado: EXCLUSÃO"),
                               QStringLiteral("Deseja realmente excluir este registro?"), QMessageBox::No))
        return;
    const Parametros id{{QStringLiteral("id"), Lista->chaveAtual()}};
    // The usage check runs before the transaction opens; any positive count stops the deletion
    // with no write done.
    if (sessao.Conexao.valor(SqlUso, id).toInt() > 0) {
        TMensagens::erro(QStringLiteral("Erro:"),
                         QStringLiteral("O curso não pode ser excluído, pois está sendo usado!"));
        return;
    }
    // confirmar is reached only when all six statements succeed; an exception from any of them
    // skips it.
    try {
        TTransacao transacao(sessao.Conexao);
        for (const QString &sql : SqlExcluir)
            sessao.Conexao.executar(sql, id);
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // A database error while the connection is still up is reported as the course being in
        // use; a lost connection is rethrown to the caller.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("O curso não pode ser excluído, pois está sendo usado!"));
        return;
    }
    // Reached only after a successful commit.
    Lista->atualizar();
}
