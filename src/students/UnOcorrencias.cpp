/*
 * Dialog listing every occurrence of one bond under a header with the student's RGA, name,
 * situation, course and photo, plus toolbar and context-menu actions to add, change, remove and
 * print. The Novo, Editar and Remover rights loaded for OCORRENCIAS_ACADEMICO control the add,
 * change and remove controls. Those three handlers also recheck that their control is enabled and
 * that recusarEstagiario does not refuse the user. Adding and changing open TfrmEditOcorrencias
 * modally and reload on acceptance. Removing deletes the row and clears the dates that EDI and ECC
 * occurrences had written. A file-level registration makes abrir the handler TDestinosAcademico
 * uses for the occurrences screen.
 */
#include "UnOcorrencias.h"

#include "UnDestinosAcademico.h"
#include "UnFotoAcademico.h"
#include "UnOcorrenciaEdit.h"
#include "UnServicosInstitucionais.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The RGA falls back to rga_anterior. The LEFT JOINs keep the row when the student has no person,
// last occurrence or course record, leaving nulls there. carregarCabecalho reads the columns by
// position, with p.hash third.
const QString SqlCabecalho = QStringLiteral(
    "SELECT COALESCE(cc.rga, cc.rga_anterior) AS rga, a.nome, p.hash, "
    "       t.sigla || ' - ' || t.nome AS situacao, c.codigo || ' - ' || r.nome AS curso "
    "  FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  LEFT JOIN public.estatus e ON e.id = a.estatus_id "
    "  LEFT JOIN public.pessoas p ON p.id = e.pessoa_id "
    "  LEFT JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "  LEFT JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "  LEFT JOIN secretaria.cursos c ON c.id = r.curso_id "
    " WHERE cc.id = :cc");
// Rows are sorted by ordem, then id. The server formats the dates as DD/MM/YYYY text.
const QString SqlOcorrencias = QStringLiteral(
    "SELECT o.id, o.ordem, to_char(o.data, 'DD/MM/YYYY') AS data, o.ano, o.semestre, pl.tipo AS tipo_periodo, t.sigla, "
    "t.nome AS ocorrencia, "
    "       t.tipo, o.obs, to_char(o.data_cadastro, 'DD/MM/YYYY') AS data_cadastro "
    "  FROM secretaria.ocorrencias o "
    "  JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  LEFT JOIN secretaria.periodos_letivos pl ON pl.id = o.periodo_letivo_id "
    " WHERE o.cursa_curso_id = :cc "
    " ORDER BY o.ordem, o.id");
const QString SqlExcluir = QStringLiteral("DELETE FROM secretaria.ocorrencias WHERE id = :id");
const QString SqlLimparDiploma = QStringLiteral(
    "UPDATE secretaria.academicos SET data_colacao_grau = null, data_diplomacao = null "
    " WHERE id = (SELECT academico_id FROM secretaria.cursa_curso WHERE id = :id)");
const QString SqlLimparConclusao = QStringLiteral(
    "UPDATE secretaria.academicos SET data_conclusao = null "
    " WHERE id = (SELECT academico_id FROM secretaria.cursa_curso WHERE id = :id)");
// Counted after a removal to tell whether the bond has any occurrence left.
const QString SqlRestantes = QStringLiteral("SELECT count(*) FROM secretaria.ocorrencias WHERE cursa_curso_id = :cc");

// Builds a read-only label whose text the user can select and copy.
QLabel *valor(const QString &nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
} // namespace

TfrmOcorrencias::TfrmOcorrencias(TSessao &sessao, int cursaCursoId, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FCursaCurso(cursaCursoId), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmOcorrencias"));
    setWindowTitle(QStringLiteral("Cadastro de Ocorrências..."));
    resize(980, 560);

    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    btNovaOcorrencia = barra->botao(QStringLiteral("Edição"), QStringLiteral("btNovaOcorrencia"),
                                    QStringLiteral("Nova Ocorrência"), TIcone::Novo);
    btRemover = barra->botao(QStringLiteral("Edição"), QStringLiteral("btRemover"), QStringLiteral("Remover"),
                             TIcone::Excluir);
    btAlterar = barra->botao(QStringLiteral("Edição"), QStringLiteral("btAlterar"), QStringLiteral("Alterar"),
                             TIcone::Editar);
    btImprimirLista = barra->botao(QStringLiteral("Relatório"), QStringLiteral("btImprimirLista"),
                                   QStringLiteral("Imprimir lista"), TIcone::Imprimir);
    barra->adicionarEspaco();
    btFechar = barra->botao(QStringLiteral("Fechar"), QStringLiteral("btFechar"), QStringLiteral("Fechar janela"),
                            TIcone::Fechar);
    // These must run before the layout below uses gbDados, imgFoto and grid, and before the
    // connections that use grid, mnAlterar and mnRemover.
    montarCabecalho();
    montarGrade();

    auto *topo = new QHBoxLayout;
    topo->addWidget(gbDados, 1);
    topo->addWidget(imgFoto);
    auto *conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(10, 8, 10, 10);
    conteudo->addLayout(topo);
    conteudo->addWidget(grid, 1);
    barra->colunaDaPagina(this)->addLayout(conteudo, 1);

    using T = TfrmOcorrencias;
    conectarProtegido(btNovaOcorrencia, &QToolButton::clicked, this, &T::btNovaOcorrenciaClick);
    conectarProtegido(btAlterar, &QToolButton::clicked, this, &T::btAlterarClick);
    // Changing is reachable from the button, the menu item with its Return/Enter shortcuts, and a
    // double-click on the grid.
    conectarProtegido(mnAlterar, &QAction::triggered, this, &T::btAlterarClick);
    conectarProtegido(grid, &QTableView::doubleClicked, this, &T::btAlterarClick);
    conectarProtegido(btRemover, &QToolButton::clicked, this, &T::btRemoverClick);
    conectarProtegido(mnRemover, &QAction::triggered, this, &T::btRemoverClick);
    conectarProtegido(btImprimirLista, &QToolButton::clicked, this, &T::btImprimirListaClick);
    connect(btFechar, &QToolButton::clicked, this, &QDialog::close);

    using D = TDireitos::Direito;
    // Each group of controls is tied to one right, so a button and its menu item share the same
    // enabled state.
    FDireitos.vincular({btNovaOcorrencia}, D::Novo);
    FDireitos.vincular({btAlterar, mnAlterar}, D::Editar);
    FDireitos.vincular({btRemover, mnRemover}, D::Remover);
    FDireitos.carregar(QStringLiteral("OCORRENCIAS_ACADEMICO"), QStringLiteral("Gerência"), TSessao::NomeSistema);
    carregar();
    // carregar fills FHash from the header query, so the photo is loaded after it.
    imgFoto->carregar(sessao, FHash);
}

void TfrmOcorrencias::montarCabecalho()
{
    gbDados = new QGroupBox(QStringLiteral(" Dados do acadêmico "), this);
    gbDados->setObjectName(QStringLiteral("gbDados"));
    lbRga = valor(QStringLiteral("lbRga"), gbDados);
    lbNome = valor(QStringLiteral("lbNome"), gbDados);
    lbSituacao = valor(QStringLiteral("lbSituacao"), gbDados);
    lbCurso = valor(QStringLiteral("lbCurso"), gbDados);
    auto *dados = new QFormLayout(gbDados);
    dados->addRow(QStringLiteral("RGA:"), lbRga);
    dados->addRow(QStringLiteral("Nome:"), lbNome);
    dados->addRow(QStringLiteral("Situação:"), lbSituacao);
    dados->addRow(QStringLiteral("Curso:"), lbCurso);
    imgFoto = new TFotoAcademico(this);
}

void TfrmOcorrencias::montarGrade()
{
    auto *grade = new TGradeBusca(FSessao.Conexao, this, QStringLiteral("Lista"));
    grid = grade->grid;
    Lista = grade->lista;
    Lista->definirSql(SqlOcorrencias);
    Lista->definirColunas({{QStringLiteral("ordem"), QStringLiteral("Ordem")},
                           {QStringLiteral("data"), QStringLiteral("Data")},
                           {QStringLiteral("ano"), QStringLiteral("Ano")},
                           {QStringLiteral("semestre"), QStringLiteral("Semestre")},
                           {QStringLiteral("tipo_periodo"), QStringLiteral("Tipo Período")},
                           {QStringLiteral("sigla"), QStringLiteral("Sigla")},
                           {QStringLiteral("ocorrencia"), QStringLiteral("Ocorrência"), 240},
                           {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                           {QStringLiteral("obs"), QStringLiteral("Observação"), 260},
                           {QStringLiteral("data_cadastro"), QStringLiteral("Data de registro")}});
    TGradeBusca::pintarLinhasImpares(grid);
    PopupMenu = grade->criarMenu(QStringLiteral("PopupMenu"));
    // The shortcuts are attached to the grid, so Return, Enter and Delete act on the selected
    // occurrence.
    mnAlterar = itemMenu(grid, PopupMenu, QStringLiteral("mnAlterar"), QStringLiteral("Alterar"),
                         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    mnRemover = itemMenu(grid, PopupMenu, QStringLiteral("mnRemover"), QStringLiteral("Remover"),
                         {QKeySequence(Qt::Key_Delete)});
}

namespace {
// File-level object whose construction registers this opener under the ocorrencias member. That
// registration is what lets the student list enable its occurrences button.
const TDestinosAcademico::Registro
    Registro(&TDestinosAcademico::ocorrencias, [](TSessao &s, QWidget *origem, const TVinculoAcademico &v) {
        TfrmOcorrencias::abrir(s, v.cursaCurso, TDestinosAcademico::janela(origem));
    });
} // namespace

// When modal, the dialog runs, is deleted and null is returned. Otherwise it is shown non-modal,
// deletes itself on close, and the live pointer is returned.
TfrmOcorrencias *TfrmOcorrencias::abrir(TSessao &sessao, int cursaCursoId, QWidget *pai, bool modal)
{
    auto *tela = new TfrmOcorrencias(sessao, cursaCursoId, pai);
    if (modal) {
        TMensagens::executar(*tela);
        delete tela;
        return nullptr;
    }
    tela->setAttribute(Qt::WA_DeleteOnClose);
    tela->setWindowModality(Qt::NonModal);
    tela->show();
    return tela;
}

void TfrmOcorrencias::carregarCabecalho()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlCabecalho, {{QStringLiteral("cc"), FCursaCurso}});
    // When no bond matches, every label, FNome and FHash are emptied.
    const bool achou = q.next();
    lbRga->setText(achou ? q.value(0).toString() : QString());
    FNome = achou ? q.value(1).toString() : QString();
    lbNome->setText(FNome);
    FHash = achou ? q.value(2).toString() : QString();
    lbSituacao->setText(achou ? q.value(3).toString() : QString());
    lbCurso->setText(achou ? q.value(4).toString() : QString());
}

void TfrmOcorrencias::carregar()
{
    carregarCabecalho();
    Lista->abrir({{QStringLiteral("cc"), FCursaCurso}});
    // Moves to position quantidade(), the end of the list as ordered by ordem and id.
    Lista->mover(Lista->quantidade());
}

void TfrmOcorrencias::btNovaOcorrenciaClick()
{
    // recusarEstagiario returning true stops the action.
    if (!btNovaOcorrencia->isEnabled() || FDireitos.recusarEstagiario(true))
        return;
    TfrmEditOcorrencias dlg(FSessao, FCursaCurso, QVariant(), this);
    if (TMensagens::executar(dlg) == QDialog::Accepted)
        carregar();
}

void TfrmOcorrencias::btAlterarClick()
{
    // The menu item's state is checked because it shares the Editar right with the button, and the
    // grid's double-click reaches this slot too.
    if (!mnAlterar->isEnabled() || FDireitos.recusarEstagiario(true) || !Lista->temRegistro())
        return;
    TfrmEditOcorrencias dlg(FSessao, FCursaCurso, Lista->chaveAtual(), this);
    if (TMensagens::executar(dlg) == QDialog::Accepted)
        carregar();
}

void TfrmOcorrencias::btRemoverClick()
{
    if (!mnRemover->isEnabled() || FDireitos.recusarEstagiario(true) || !Lista->temRegistro())
        return;
    if (!TMensagens::confirmar(QStringLiteral("CUIDADO: Aviso importante!"),
                               QStringLiteral("Deseja realmente excluir a ocorrência selecionada?")))
        return;
    // The code is read before the delete, while the row is still current.
    const QString sigla = Lista->valorAtual(QStringLiteral("sigla")).toString();
    {
        // The block ends this object's scope right after confirmation, before the count and the
        // reload.
        TTransacao transacao(FSessao.Conexao);
        FSessao.Conexao.executar(SqlExcluir, {{QStringLiteral("id"), Lista->chaveAtual()}});
        // Clears the diploma dates that the EDI occurrence had written.
        if (sigla == QLatin1String("EDI"))
            FSessao.Conexao.executar(SqlLimparDiploma, {{QStringLiteral("id"), FCursaCurso}});
        // Clears the completion date that the ECC occurrence had written.
        if (sigla == QLatin1String("ECC"))
            FSessao.Conexao.executar(SqlLimparConclusao, {{QStringLiteral("id"), FCursaCurso}});
        transacao.confirmar();
    }
    // the database keeps the bond's situation; with no occurrence left there is none to take
    if (FSessao.Conexao.valor(SqlRestantes, {{QStringLiteral("cc"), FCursaCurso}}).toInt() == 0)
        TMensagens::erro(QStringLiteral("Erro:"), SemOcorrencia);
    carregar();
}

void TfrmOcorrencias::btImprimirListaClick()
{
    // The report receives the bond id and the current user, titled with the name loaded by
    // carregarCabecalho.
    TRelatorioClass relatorio(FSessao);
    relatorio.ShowRelatorio(QStringLiteral("OcorrenciasAcademico"), QStringLiteral("Ocorrências de ") + FNome,
                            TRelatorioClass::parametro(QStringLiteral("cursaCurso"), FCursaCurso)
                                + relatorio.usuario());
}
