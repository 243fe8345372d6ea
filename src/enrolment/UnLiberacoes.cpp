/*
 * Browses the operation calendar in three linked levels: the kinds of operation that have rows,
 * the periods holding rows of the chosen kind, and the rows themselves in a TLista grid. Each
 * level is refilled from the one above, carregarTipos calling escolherTipo and escolherTipo
 * calling escolherPeriodo, and each keeps the previous selection by key when it is still present.
 * New rows and edits go through TfrmCadastroLiberacao as a modal editor; after an accepted editor
 * or a deletion the whole chain reloads, so kinds and periods that gained or lost rows appear or
 * vanish.
 */
#include "UnLiberacoes.h"

#include "UnCadastroLiberacao.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Kinds that are not windows a person opens here stay out of the list.
const QString SqlTipos = QStringLiteral(
    "SELECT DISTINCT o.tipo_operacao, t.nome FROM secretaria.sys_operacoes o "
    "JOIN secretaria.sys_tipos_operacao t ON t.codigo = o.tipo_operacao "
    "WHERE o.tipo_operacao NOT IN ('LISTAOFERTA', 'DISPONIBILIZACAO', 'APROVACAOMATRICULAETAPA4') "
    "ORDER BY o.tipo_operacao");
// Only periods holding rows of the chosen kind, and at most the ten newest of them, so older
// periods cannot be reached from this list.
const QString SqlPeriodos = QStringLiteral(
    "SELECT p.id, r.descricao || '-' || COALESCE(p.nome, '') FROM secretaria.periodos_letivos p "
    "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id JOIN secretaria.regimes r ON r.id = a.regime_id "
    "WHERE EXISTS (SELECT 1 FROM secretaria.sys_operacoes o WHERE o.periodo_letivo_id = p.id AND o.tipo_operacao = "
    ":tipo) ORDER BY a.ano DESC, p.semestre DESC, p.id DESC LIMIT 10");
// The rows of a kind and period, newest start first; the scope is read through the stored unit.
const QString SqlLiberacoes = QStringLiteral(
    "SELECT o.id, 'REGIME:' || r.descricao || ' ANO LETIVO:' || a.ano || '[' || to_char(a.data_inicio, 'DD/MM/YYYY') "
    "|| ' - ' || to_char(a.data_fim, 'DD/MM/YYYY') || '] Periodo:' || COALESCE(p.nome, '') || '[' || "
    "COALESCE(to_char(p.data_inicio, 'DD/MM/YYYY'), '') || ' - ' || COALESCE(to_char(p.data_fim, 'DD/MM/YYYY'), '') "
    "|| ']' AS periodo, "
    "CASE o.tipo WHEN 'U' THEN COALESCE(un.sigla, 'TODOS') WHEN 'F' THEN f.sigla "
    "WHEN 'C' THEN '[' || c.codigo || ']' || rc.nome "
    "WHEN 'D' THEN pe.nome || COALESCE(' [' || tc.codigo || '-' || d.nome || ' - ' || g.nome || ']', '') END "
    "AS aplicavel, to_char(o.data_inicio, 'DD/MM/YYYY') AS dt_inicio, o.hora_inicio, "
    "to_char(o.data_fim, 'DD/MM/YYYY') AS dt_fim, o.hora_fim, to_char(o.data_cadastro, 'DD/MM/YYYY') AS dt_cadastro "
    "FROM secretaria.sys_operacoes o "
    "JOIN secretaria.periodos_letivos p ON p.id = o.periodo_letivo_id "
    "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id JOIN secretaria.regimes r ON r.id = a.regime_id "
    "LEFT JOIN secretaria.unidades_kwen u ON u.id = o.unidade_id "
    "LEFT JOIN secretaria.universidades un ON un.id = u.universidade_id "
    "LEFT JOIN secretaria.faculdades f ON f.id = u.faculdade_id "
    "LEFT JOIN secretaria.cursos c ON c.id = u.curso_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "LEFT JOIN cogep.funcionarios fu ON fu.id = o.docente_id LEFT JOIN public.estatus es ON es.id = fu.estatus_id "
    "LEFT JOIN public.pessoas pe ON pe.id = es.pessoa_id "
    "LEFT JOIN secretaria.turmas t ON t.id = o.turma_id LEFT JOIN secretaria.cursos tc ON tc.id = t.curso_resp_id "
    "LEFT JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "LEFT JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "LEFT JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "LEFT JOIN LATERAL (SELECT gg.nome FROM secretaria.grupos gg WHERE gg.turma_id = t.id ORDER BY gg.id LIMIT 1) g "
    "ON true WHERE o.tipo_operacao = :tipo AND o.periodo_letivo_id = :periodo");
} // namespace

// The screen is opened through the btOperacoes item and shares its rights control and area with
// the editor.
const TDescritorTela TfrmLiberacoes::Descritor({.itens = {QStringLiteral("btOperacoes")},
                                                .controle = QStringLiteral("operacoes"),
                                                .area = QStringLiteral("Operacoes"),
                                                .modo = ModoAbertura::Modal,
                                                .fabrica = construirTela<TfrmLiberacoes>});

TfrmLiberacoes::TfrmLiberacoes(TSessao &sessao, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmLiberacoes"));
    setWindowTitle(QStringLiteral("Abertura de Operações do Sistema"));
    resize(1100, 600);
    lstTipos = new QListWidget(this);
    lstTipos->setObjectName(QStringLiteral("lstTipos"));
    lstPeriodos = new QListWidget(this);
    lstPeriodos->setObjectName(QStringLiteral("lstPeriodos"));
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(lstTipos, 1);
    esquerda->addWidget(new QLabel(QStringLiteral("Periodo Letivo"), this));
    esquerda->addWidget(lstPeriodos, 1);
    lbTitulo = new QLabel(this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    // TLista runs SqlLiberacoes with the order below appended and binds :tipo and :periodo on each
    // abrir; its current row is what alterar and excluir act on.
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirTabela(QStringLiteral("secretaria.sys_operacoes"));
    Lista->definirSql(SqlLiberacoes);
    // Rows sort by the period label, then newest start date, then newest id.
    Lista->definirOrdem(QStringLiteral("ORDER BY periodo, o.data_inicio DESC, o.id DESC"));
    Lista->definirColunas({{QStringLiteral("periodo"), QStringLiteral("Periodo")},
                           {QStringLiteral("aplicavel"), QStringLiteral("Aplicavel "), 320},
                           {QStringLiteral("dt_inicio"), QStringLiteral("Dt inicio ")},
                           {QStringLiteral("hora_inicio"), QStringLiteral("Hr. inicio ")},
                           {QStringLiteral("dt_fim"), QStringLiteral("Dt encerramento ")},
                           {QStringLiteral("hora_fim"), QStringLiteral("Hr. encerramento ")},
                           {QStringLiteral("dt_cadastro"), QStringLiteral("Dt cadastro ")}});
    TGradeBusca::pintarLinhasImpares(grid);
    btNovo = TConstrutorForm::botao("btNovo", QStringLiteral("&Novo"), this);
    btExcluir = TConstrutorForm::botao("btExcluir", QStringLiteral("&Excluir"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("&Fechar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btNovo);
    botoes->addWidget(btExcluir);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto *direita = new QVBoxLayout;
    direita->addWidget(lbTitulo);
    direita->addWidget(grid, 1);
    direita->addLayout(botoes);
    auto *raiz = new QHBoxLayout(this);
    raiz->addLayout(esquerda, 1);
    raiz->addLayout(direita, 3);

    using T = TfrmLiberacoes;
    // currentRowChanged drives the cascade on user clicks; the refill methods block these signals
    // and call the next level themselves.
    conectarProtegido(lstTipos, &QListWidget::currentRowChanged, this, &T::escolherTipo);
    conectarProtegido(lstPeriodos, &QListWidget::currentRowChanged, this, &T::escolherPeriodo);
    conectarProtegido(grid, &QTableView::doubleClicked, this, &T::alterar);
    acionarProtegido({btNovo}, this, &T::novo);
    acionarProtegido({btExcluir}, this, &T::excluir);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    FDireitos.vincular({btNovo}, TDireitos::Direito::Novo);
    FDireitos.vincular({btExcluir}, TDireitos::Direito::Remover);
    // Rights load before the first list so the bound buttons reflect them from the start.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        carregarTipos();
    });
}

void TfrmLiberacoes::carregarTipos()
{
    // The chosen kind is remembered by code before the list is cleared, so it is reselected if it
    // still has rows; if not, nothing is selected and the lower levels empty.
    const QString atual = lstTipos->currentItem() ? lstTipos->currentItem()->data(Qt::UserRole).toString() : QString();
    // The blocker keeps clear() and setCurrentItem from firing escolherTipo on each change;
    // escolherTipo is called once at the end instead.
    const QSignalBlocker bloqueio(lstTipos);
    lstTipos->clear();
    QSqlQuery q = FSessao.Conexao.executar(SqlTipos);
    while (q.next()) {
        auto *item = new QListWidgetItem(q.value(1).toString(), lstTipos);
        item->setData(Qt::UserRole, q.value(0));
        if (q.value(0).toString() == atual)
            lstTipos->setCurrentItem(item);
    }
    escolherTipo();
}

void TfrmLiberacoes::escolherTipo()
{
    // The same pattern one level down: the period id is kept and matched against the new rows, and
    // with no kind selected the period list stays empty.
    const QVariant periodo = lstPeriodos->currentItem() ? lstPeriodos->currentItem()->data(Qt::UserRole) : QVariant();
    const QSignalBlocker bloqueio(lstPeriodos);
    lstPeriodos->clear();
    if (QListWidgetItem *tipo = lstTipos->currentItem()) {
        QSqlQuery q = FSessao.Conexao.executar(SqlPeriodos, {{QStringLiteral("tipo"), tipo->data(Qt::UserRole)}});
        while (q.next()) {
            auto *item = new QListWidgetItem(q.value(1).toString(), lstPeriodos);
            item->setData(Qt::UserRole, q.value(0));
            if (q.value(0) == periodo)
                lstPeriodos->setCurrentItem(item);
        }
    }
    escolherPeriodo();
}

void TfrmLiberacoes::escolherPeriodo()
{
    QListWidgetItem *tipo = lstTipos->currentItem();
    QListWidgetItem *periodo = lstPeriodos->currentItem();
    // Without both a kind and a period the grid and title are emptied instead of showing rows of
    // an earlier choice.
    if (!tipo || !periodo) {
        Lista->limpar();
        lbTitulo->clear();
        return;
    }
    lbTitulo->setText(tipo->text() + QStringLiteral(" > ") + periodo->text());
    Lista->abrir({{QStringLiteral("tipo"), tipo->data(Qt::UserRole)}, {QStringLiteral("periodo"), periodo->data(Qt::UserRole)}});
}

void TfrmLiberacoes::novo()
{
    // The right is checked here as well as through the button bound to it.
    if (!permissoes.novo)
        return;
    TfrmCadastroLiberacao editor(FSessao, 0, this);
    // Only an accepted editor reloads; the reload keeps the current kind, so a row saved under
    // another kind shows once that kind is chosen.
    if (TMensagens::executar(editor) == QDialog::Accepted)
        carregarTipos();
}

// Opened by double-click on a row; the editor starts read-only and its own rights decide whether
// the row can be edited.
void TfrmLiberacoes::alterar()
{
    if (!Lista->temRegistro())
        return;
    TfrmCadastroLiberacao editor(FSessao, Lista->chaveAtual().toInt(), this);
    if (TMensagens::executar(editor) == QDialog::Accepted)
        carregarTipos();
}

void TfrmLiberacoes::excluir()
{
    // Cancel is the default answer, so pressing Enter does not delete.
    if (!permissoes.remover || !Lista->temRegistro())
        return;
    if (TMensagens::perguntar(QStringLiteral("Confirmação"),
                              QStringLiteral("Tem certeza que deseja excluir este registro de liberação de operação?"),
                              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    // Reloading from the top lets the kind or period disappear when this was its last row.
    Lista->excluirAtual();
    carregarTipos();
}
