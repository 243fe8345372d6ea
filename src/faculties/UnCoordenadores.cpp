/*
 * Lists course coordinator terms with filters by text, faculty, course registration and in-force
 * state, and removes a term while keeping the registration's current coordinator consistent.
 * Filters feed the named parameters of SqlLista through filtrar, which runs after each filter
 * change and after the editor saves or closes. A registration points at its term in force through
 * coordenador_id, and removing that term moves the pointer to the latest closed term and reopens
 * it. Each removal statement runs through executar, which shows that step's own failure text and
 * throws ErroExplicado, so the transaction is left without confirmar.
 */
#include "UnCoordenadores.h"

#include "UnEditCoordenadores.h"
#include "UnPartesFaculdades.h"
#include "calendar_classes/UnCamposCalendario.h"
#include "curricula/UnFiltroMenu.h"
#include "forms/UnBarraFerramentas.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {
// A term is in force from the course's start to its own end, or while it has no end.
const QString SqlLista = QStringLiteral(
    "SELECT c.id, f.siape, p.nome AS coordenador, pv.nome AS vice_coordenador, "
    "cur.codigo || ' - ' || r.nome AS curso, c.data_inicio, c.data_fim, "
    "CASE WHEN c.data_fim IS NULL OR CURRENT_DATE BETWEEN cur.data_inicio AND c.data_fim THEN 'Sim' ELSE 'Não' END "
    "AS ativo, c.registro_curso_id "
    "FROM secretaria.coordenadores c "
    "JOIN cogep.funcionarios f ON f.id = c.coordenador_id "
    "JOIN public.estatus e ON e.id = f.estatus_id JOIN public.pessoas p ON p.id = e.pessoa_id "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_curso_id "
    "JOIN secretaria.cursos cur ON cur.id = r.curso_id "
    "LEFT JOIN cogep.funcionarios fv ON fv.id = c.vice_coordenador_id "
    "LEFT JOIN public.estatus ev ON ev.id = fv.estatus_id LEFT JOIN public.pessoas pv ON pv.id = ev.pessoa_id "
    "WHERE f.tecnico_docente_estagiario = 'D' AND (c.data_fim IS NULL OR c.data_inicio < c.data_fim) "
    "AND (UPPER(p.nome) LIKE :busca OR UPPER(f.siape) LIKE :busca) "
    "AND (:registro = 0 OR c.registro_curso_id = :registro) AND (:faculdade = 0 OR cur.faculdade_id = :faculdade) "
    "AND (NOT :ativos OR c.data_fim IS NULL OR CURRENT_DATE BETWEEN cur.data_inicio AND c.data_fim) "
    "ORDER BY p.nome, c.id");

// Each statement of the removal, with what the person is told when it fails.
struct Passo
{
    // sql is run with the caller's parameters; falha is the text shown when it raises a database
    // error.
    QString sql, falha;
};
// Shared by the steps whose failure needs no specific text.
const QString FalhaRemover = QStringLiteral("Não foi possível remover o coordenador!");
// The term in force is the one the registration points at; locking the registration keeps a term
// saved meanwhile from slipping in between.
const Passo Atual{QStringLiteral("SELECT coordenador_id FROM secretaria.registros_curso WHERE id = :registro FOR UPDATE"),
                  FalhaRemover};
const Passo Remover{QStringLiteral("DELETE FROM secretaria.coordenadores WHERE id = :termo"), FalhaRemover};
// Runs after the delete and picks the registration's latest term with an end date, by end date and
// then id, so the removed term can no longer be chosen.
const Passo Anterior{QStringLiteral("SELECT id FROM secretaria.coordenadores WHERE registro_curso_id = :registro "
                                    "AND data_fim IS NOT NULL ORDER BY data_fim DESC, id DESC LIMIT 1"),
                     FalhaRemover};
// With no earlier term, :anterior is null and the registration is left with no coordinator.
const Passo Apontar{QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = :anterior WHERE id = :registro"),
                    QStringLiteral("Não foi possível vincular o coordenador anterior ao curso!")};
// Clearing the end date puts the earlier term back in force under SqlLista's rule.
const Passo Reabrir{QStringLiteral("UPDATE secretaria.coordenadores SET data_fim = NULL WHERE id = :anterior"),
                    QStringLiteral("Não foi possível remover a data fim do coordenador anterior!")};

QSqlQuery executar(TConexao &conexao, const Passo &passo, const Parametros &parametros)
{
    // Any database error becomes a message with the step's text followed by ErroExplicado, so the
    // caller's sequence stops at the first failing step.
    try {
        return conexao.executar(passo.sql, parametros);
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("Erro:"), passo.falha);
        throw ErroExplicado();
    }
}

// Returns the first column of the first row, or a null QVariant when the query returns nothing.
QVariant primeiro(QSqlQuery q) { return q.next() ? q.value(0) : QVariant(); }
} // namespace

const TDescritorTela TfrmCoordenadores::Descritor({.itens = {"btCoordenador"},
                                                   .controle = QStringLiteral("coordenadores"),
                                                   .area = QStringLiteral("Cadastro"),
                                                   .modo = ModoAbertura::Aba,
                                                   .fabrica = construirTela<TfrmCoordenadores>});

TfrmCoordenadores::TfrmCoordenadores(TSessao &sessao, QWidget *parent) : TfrmListaComEditor(sessao, parent)
{
    setObjectName(QStringLiteral("frmCoordenadores"));
    setWindowTitle(QStringLiteral("Lista de Coordenadores de Curso"));
    btNovo->setText(QStringLiteral("&Novo Coordenador"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                           {QStringLiteral("siape"), QStringLiteral("Siape")},
                           {QStringLiteral("coordenador"), QStringLiteral("Coordenador")},
                           {QStringLiteral("vice_coordenador"), QStringLiteral("Vice Coordenador")},
                           {QStringLiteral("curso"), QStringLiteral("Curso")},
                           {QStringLiteral("data_inicio"), QStringLiteral("Início")},
                           {QStringLiteral("data_fim"), QStringLiteral("Fim")},
                           {QStringLiteral("ativo"), QStringLiteral("Ativo")}});
    grid->setItemDelegate(new TDelegadoAtivo(QStringLiteral("ativo"), QStringLiteral("Sim"), grid));
    btImprimir->hide();

    btFaculdade = adicionarFiltro(QStringLiteral("btFaculdade"), QStringLiteral("Faculdade"),
                                  [this] { faculdadeEscolhida(); });
    // The course filter stays disabled until a faculty is chosen, since its list depends on the
    // faculty.
    btCurso = adicionarFiltro(QStringLiteral("btCurso"), QStringLiteral("Curso"));
    btCurso->setEnabled(false);
    btSomenteAtivos = barraLista->botao(QStringLiteral("Filtro"), QStringLiteral("btSomenteAtivos"),
                                        QStringLiteral("Somente Ativos"), TIcone::Filtrar);
    btSomenteAtivos->setCheckable(true);
    // Toggling the filter reruns the query at once.
    conectarProtegido(btSomenteAtivos, &QToolButton::toggled, this, [this] { filtrar(); });
    btCursos = barraLista->botao(QStringLiteral("Cadastros"), QStringLiteral("btCursos"), QStringLiteral("Curso"),
                                 TIcone::Procurar, QStringLiteral("Lista de cursos"));
    acionarProtegido({btCursos}, this, &TfrmCoordenadores::abrirCursos);
    const TDescritorTela *cursos = TDescritorTela::doItem(QStringLiteral("btCurso"));
    // Enabled only when a screen is registered for the btCurso item and the session has some right
    // on cursos; abrirCursos relies on that registration.
    btCursos->setEnabled(cursos && TCamposCalendario::algumDireito(sessao, QStringLiteral("cursos"), Descritor.area));
    // The faculty list is loaded in the callback given to aoMostrarPrimeiraVez, not directly in
    // the constructor.
    aoMostrarPrimeiraVez(this, [this] {
        TMensagens::proteger([this] {
            btFaculdade->preencher(this->sessao.Conexao, TPartesFaculdades::SqlFaculdadesProprias);
        });
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmCoordenadores::filtrar()
{
    // busca goes through TLista::padraoContem on the upper-cased text, matching SqlLista's UPPER
    // on name and siape. A chave of 0 for course or faculty turns that filter off in SqlLista.
    Lista->abrir({{QStringLiteral("busca"), TLista::padraoContem(txtProcurar->text().toUpper())},
                  {QStringLiteral("registro"), btCurso->chave()},
                  {QStringLiteral("faculdade"), btFaculdade->chave()},
                  {QStringLiteral("ativos"), btSomenteAtivos->isChecked()}});
}

void TfrmCoordenadores::faculdadeEscolhida()
{
    btCurso->preencher(sessao.Conexao, TPartesFaculdades::SqlRegistrosEmFuncionamento,
                       {{QStringLiteral("faculdade"), btFaculdade->chave()}});
    // Going back to no faculty (chave 0) disables the course filter again.
    btCurso->setEnabled(btFaculdade->chave() != 0);
}

void TfrmCoordenadores::btNovoClick() { abrirEditor(QVariant()); }

void TfrmCoordenadores::alterar() { abrirEditor(Lista->chaveAtual()); }

void TfrmCoordenadores::abrirEditor(const QVariant &id)
{
    // The editor is not modal and deletes itself on close. Both a save and closing rerun filtrar,
    // so the list reflects the change.
    auto *editor = new TfrmEditCoordenadores(sessao, id, editarP, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &TfrmEditCoordenadores::gravado, this, [this] { TMensagens::proteger([this] { filtrar(); }); });
    connect(editor, &QDialog::finished, this, [this] { TMensagens::proteger([this] { filtrar(); }); });
    editor->show();
}

void TfrmCoordenadores::excluir()
{
    if (TMensagens::perguntar(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente remover este coordenador?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    TConexao &c = sessao.Conexao;
    // The term's own id and its registration, both read from the current row.
    const QVariant termo = Lista->chaveAtual(), registro = Lista->valorAtual(QStringLiteral("registro_curso_id"));
    {
        TTransacao t(c);
        // Read under FOR UPDATE before the delete, so the comparison below sees which term the
        // registration points at.
        const QVariant atual = primeiro(executar(c, Atual, {{QStringLiteral("registro"), registro}}));
        executar(c, Remover, {{QStringLiteral("termo"), termo}});
        // a term that was not in force leaves the registration and the other terms as they are
        if (atual == termo) {
            // For example, the registration points at term 7 and term 7 is removed. If term 5 has
            // the latest end date, the registration is pointed at 5 and 5's end date is cleared.
            // With no closed term left, it points at null and nothing is reopened.
            const QVariant anterior = primeiro(executar(c, Anterior, {{QStringLiteral("registro"), registro}}));
            executar(c, Apontar, {{QStringLiteral("anterior"), anterior}, {QStringLiteral("registro"), registro}});
            if (!anterior.isNull())
                executar(c, Reabrir, {{QStringLiteral("anterior"), anterior}});
        }
        // Reached only if every step succeeded; executar throws on the first failure, which skips
        // this and the success message.
        t.confirmar();
    }
    TMensagens::informar(QStringLiteral("Sucesso:"), QStringLiteral("O Coordenador foi removido!"));
    filtrar();
}

void TfrmCoordenadores::abrirCursos()
{
    // Looks up the course screen's descriptor again and builds it through its factory; a null
    // widget ends the call here.
    QWidget *cursos = TDescritorTela::doItem(QStringLiteral("btCurso"))->fabrica(sessao, this);
    if (!cursos)
        return;
    // Shown as its own top-level window that deletes itself when closed.
    cursos->setWindowFlag(Qt::Window);
    cursos->setAttribute(Qt::WA_DeleteOnClose);
    cursos->show();
}
