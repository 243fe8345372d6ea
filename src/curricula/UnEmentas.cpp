/*
 * Tab screen listing syllabi with their document, validity and discipline. The constructor sets
 * the list query and columns and adds two filter menus. It fills the faculty menu, plus a
 * discipline menu that follows the chosen faculty. filtrar sends the search pattern, both filter
 * keys and the row limit to the list. New and change open TfrmEditEmenta modally and refresh the
 * list only when it is accepted. excluir asks first, refuses when any grade_disciplinar row uses
 * the syllabus, then deletes it and refreshes.
 */
#include "UnEmentas.h"

#include "UnConsultasCurriculo.h"
#include "UnEditEmenta.h"
#include "UnFiltroMenu.h"
#include "students/UnConsultaAcademicos.h"

#include <QLineEdit>

namespace {
// Validity reads as "start à end", with a blank side for a null date, so an open-ended syllabus
// shows "01/02/2020 à ". A discipline without a code shows as "[] name". A faculty or discipline
// key of 0 turns that filter off, and :limite caps the rows.
const QString SqlLista = QStringLiteral(
    "SELECT e.id, e.documento, COALESCE(to_char(e.vigencia_de, 'DD/MM/YYYY'), '') || ' à ' || "
    "COALESCE(to_char(e.vigencia_ate, 'DD/MM/YYYY'), '') AS vigencia, "
    "'[' || COALESCE(d.codigo, '') || '] ' || d.nome AS disciplina "
    "FROM secretaria.ementas e JOIN secretaria.disciplinas d ON d.id = e.disciplina_id "
    "WHERE secretaria.f_unaccent(d.nome) ILIKE secretaria.f_unaccent(:busca) "
    "AND (:faculdade = 0 OR d.faculdade_id = :faculdade) AND (:disciplina = 0 OR e.disciplina_id = :disciplina) "
    "ORDER BY d.nome, e.vigencia_de, e.id LIMIT :limite");
const QString SqlDisciplinasDaFaculdade = QStringLiteral(
    "SELECT id, nome FROM secretaria.disciplinas WHERE faculdade_id = :faculdade ORDER BY nome, id");
// EXISTS yields a single boolean row, which valor reads directly.
const QString SqlTemOfertas = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM secretaria.grade_disciplinar WHERE ementa_id = :id)");
const QString SqlExcluir = QStringLiteral("DELETE FROM secretaria.ementas WHERE id = :id");
const QString NaoExcluiu = QStringLiteral("Não foi possível excluir a Ementa!");
} // namespace

const TDescritorTela TfrmEmentas::Descritor({.itens = {"btEmenta"},
                                             .controle = QStringLiteral("ementas"),
                                             .area = QStringLiteral("Cadastro"),
                                             .modo = ModoAbertura::Aba,
                                             .fabrica = construirTela<TfrmEmentas>});

TfrmEmentas::TfrmEmentas(TSessao &sessao, QWidget *parent) : TfrmListaComEditor(sessao, parent)
{
    setObjectName(QStringLiteral("frmEmentas"));
    setWindowTitle(QStringLiteral("Ementas"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("documento"), QStringLiteral("Documento"), 200},
                           {QStringLiteral("vigencia"), QStringLiteral("Vigência"), 180},
                           {QStringLiteral("disciplina"), QStringLiteral("Disciplina")}});
    // The callback reaches btDisciplina through this. It therefore depends on not firing before
    // the next statement assigns that member.
    btFaculdade = adicionarFiltro(QStringLiteral("btFaculdade"), QStringLiteral("Faculdade"), [this] {
        // the discipline filter offers the chosen faculty's disciplines
        btDisciplina->preencher(this->sessao.Conexao, SqlDisciplinasDaFaculdade,
                                {{QStringLiteral("faculdade"), btFaculdade->chave()}});
    });
    btDisciplina = adicionarFiltro(QStringLiteral("btDisciplina"), QStringLiteral("Disciplina"));
    // The discipline menu starts from faculty key 0, before any faculty is chosen.
    TMensagens::proteger([this] {
        btFaculdade->preencher(this->sessao.Conexao, TConsultasCurriculo::SqlFaculdadesPorSigla);
        btDisciplina->preencher(this->sessao.Conexao, SqlDisciplinasDaFaculdade, {{QStringLiteral("faculdade"), 0}});
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmEmentas::filtrar()
{
    // padraoBusca turns the typed text into the :busca pattern that the query compares with ILIKE,
    // ignoring accents.
    Lista->abrir({{QStringLiteral("busca"), TConsultaAcademicos::padraoBusca(txtProcurar->text())},
                  {QStringLiteral("faculdade"), btFaculdade->chave()},
                  {QStringLiteral("disciplina"), btDisciplina->chave()},
                  {QStringLiteral("limite"), Limite}});
}

void TfrmEmentas::btNovoClick() { abrirEditor({}); }

void TfrmEmentas::alterar() { abrirEditor(Lista->chaveAtual()); }

void TfrmEmentas::abrirEditor(const QVariant &ementa)
{
    // The editor lives on the stack for the length of the modal run. The list is refreshed only
    // when the user accepts.
    TfrmEditEmenta editor(sessao, ementa, this);
    if (TMensagens::executar(editor) == QDialog::Accepted)
        Lista->atualizar();
}

void TfrmEmentas::excluir()
{
    // Cancel is the default button; any answer other than Ok leaves the row untouched.
    if (TMensagens::perguntar(QStringLiteral("Cuidado: EXCLUSÃO"),
                              QStringLiteral("Deseja realmente excluir este registro?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, TMensagens::Icone::Aviso)
        != QMessageBox::Ok)
        return;
    const Parametros id{{QStringLiteral("id"), Lista->chaveAtual()}};
    // Checking beforehand gives the user a specific reason instead of a database error.
    if (sessao.Conexao.valor(SqlTemOfertas, id).toBool()) {
        TMensagens::erro(QStringLiteral("Erro:"),
                         NaoExcluiu + QStringLiteral("\nHá ofertas de disciplina feitas com esta ementa."));
        return;
    }
    try {
        sessao.Conexao.executar(SqlExcluir, id);
    } catch (const ErroBanco &e) {
        // A lost connection is passed on. Any other database error is shown as the generic
        // message, and the list is not refreshed.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro:"), NaoExcluiu);
        return;
    }
    // The list is refreshed before the success notice, so the deleted row is already gone when the
    // user reads it.
    Lista->atualizar();
    TMensagens::informar(QStringLiteral("Sucesso:"), QStringLiteral("Ementa removida!"));
}
