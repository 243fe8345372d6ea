/*
 * Builds the base list/detail screen: a stacked widget with a list page (toolbar, search row,
 * grid, popup menu) and a detail page (toolbar, and a scroll area holding detalhe). The
 * constructor wires buttons and menu items to handlers, binds them to rights, and defers FormShow
 * to the first show, which opens the list page and runs filtrar. Opening a row goes through
 * mnEditarClick, PageViewShow and editar(false). "&Alterar" puts Edit into edit mode, and
 * "&Salvar" runs validar and then gravar inside Edit.gravarCom. editar(bool) is where the detail
 * buttons are switched, from FEditando together with editarP and excluirP, which aplicarPermissoes
 * copies from permissoes.
 */
#include "UnBase.h"

#include "UnBarraFerramentas.h"
#include "UnCorFoco.h"
#include "UnGradeBusca.h"
#include "UnImpressaoGrade.h"
#include "UnSomenteLeitura.h"
#include "core/UnMensagens.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TfrmBase::TfrmBase(TSessao &sessao, QWidget *parent)
    : QWidget(parent), Edit(sessao.Conexao), permissoes(sessao), sessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmBase"));
    // The screen is destroyed when it closes, including through "Fechar janela".
    setAttribute(Qt::WA_DeleteOnClose);

    PageControle = criarPilhaPaginas(this, QStringLiteral("PageControle"));
    montarPaginaLista();
    montarPaginaDetalhe();

    ligarAcoes();
    TCorFoco::instalar(this);
    // FormShow runs on first show, not in the constructor. By then a derived screen's filtrar
    // override is in place, whereas a virtual call made during base construction would reach the
    // base version.
    aoMostrarPrimeiraVez(this, [this] { FormShow(); });
    using D = TDireitos::Direito;
    FDireitos.vincular({btNovo, mnNovo}, D::Novo);
    FDireitos.vincular({mnEditar, btEditar}, D::Editar);
    FDireitos.vincular({btExcluir, mnExluir, btExcluir2}, D::Remover);
    // nothing changes anything until the rights are loaded
    aplicarPermissoes();
}

void TfrmBase::montarPaginaLista()
{
    pageLista = criarPagina(PageControle, QStringLiteral("pageLista"));
    barraLista = new TBarraFerramentas(QStringLiteral("barraLista"), pageLista);
    btImprimir = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btImprimir"),
                                   QStringLiteral("Imprimir lista"), TIcone::Imprimir,
                                   QStringLiteral("Imprimir lista"));
    btNovo = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btNovo"), QStringLiteral("&Novo"),
                               TIcone::Novo);
    btExcluir = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btExcluir"), QStringLiteral("&Excluir"),
                                  TIcone::Excluir);
    barraLista->adicionarEspaco();
    btFechar = barraLista->botao(QStringLiteral("Fechar"), QStringLiteral("btFechar"), QStringLiteral("Fechar janela"),
                                 TIcone::Fechar);

    // grid, Lista, txtProcurar and btProcurar are members of the TGradeBusca, reached through
    // these fields.
    FGrade = new TGradeBusca(sessao.Conexao, pageLista, QStringLiteral("Lista"));
    grid = FGrade->grid;
    Lista = FGrade->lista;
    auto *barraBusca = new QWidget(pageLista);
    barraBusca->setObjectName(QStringLiteral("barraBusca"));
    QHBoxLayout *linhaBusca = FGrade->criarLinhaBusca(barraBusca, QStringLiteral("Procurar"));
    barraBusca->setLayout(linhaBusca);
    linhaBusca->setContentsMargins(10, 8, 10, 4);
    txtProcurar = FGrade->busca;
    txtProcurar->setClearButtonEnabled(false);
    btProcurar = FGrade->btProcurar;

    PopupMenu = FGrade->criarMenu(QStringLiteral("PopupMenu"));
    // The three record items come back in mnNovo, mnEditar and mnExluir, which the handlers and
    // rights below use. The returned item is the print entry.
    mnImprimir = FGrade->criarItensRegistro(PopupMenu, {mnNovo, QStringLiteral("mnNovo"), QStringLiteral("Novo...")},
                                            {mnEditar, QStringLiteral("mnEditar"), QStringLiteral("Ver")},
                                            {mnExluir, QStringLiteral("mnExluir"), QStringLiteral("Excluir")});

    QVBoxLayout *colunaLista = barraLista->colunaDaPagina(pageLista);
    colunaLista->addWidget(barraBusca);
    auto *margemGrade = new QVBoxLayout;
    margemGrade->setContentsMargins(10, 4, 10, 10);
    margemGrade->addWidget(grid);
    // Stretch factor 1 gives the grid all spare height.
    colunaLista->addLayout(margemGrade, 1);
}

void TfrmBase::montarPaginaDetalhe()
{
    PageView = criarPagina(PageControle, QStringLiteral("PageView"));
    barraDetalhe = new TBarraFerramentas(QStringLiteral("barraDetalhe"), PageView);
    btVoltar = barraDetalhe->botao(QStringLiteral("Edição"), QStringLiteral("btVoltar"), QStringLiteral("&Voltar"),
                                   TIcone::Voltar);
    btEditar = barraDetalhe->botao(QStringLiteral("Edição"), QStringLiteral("btEditar"), QStringLiteral("&Alterar"),
                                   TIcone::Editar);
    btExcluir2 = barraDetalhe->botao(QStringLiteral("Edição"), QStringLiteral("btExcluir2"), QStringLiteral("&Excluir"),
                                     TIcone::Excluir);
    btGravar = barraDetalhe->botao(QStringLiteral("Salvar"), QStringLiteral("btGravar"), QStringLiteral("&Salvar"),
                                   TIcone::Salvar);
    btCancelar = barraDetalhe->botao(QStringLiteral("Salvar"), QStringLiteral("btCancelar"),
                                     QStringLiteral("&Cancelar"), TIcone::Cancelar);
    scroll = new QScrollArea(PageView);
    scroll->setObjectName(QStringLiteral("scroll"));
    // Because the scroll area resizes its widget, detalhe follows the width of the scroll area.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    detalhe = new QWidget;
    detalhe->setObjectName(QStringLiteral("detalhe"));
    scroll->setWidget(detalhe);
    barraDetalhe->colunaDaPagina(PageView)->addWidget(scroll, 1);
}

void TfrmBase::ligarAcoes()
{
    using T = TfrmBase;
    acionarProtegido({btNovo, mnNovo}, this, &T::novoClick);
    acionarProtegido({btExcluir, btExcluir2, mnExluir}, this, &T::mnExluirClick);
    acionarProtegido({mnEditar}, this, &T::mnEditarClick);
    acionarProtegido({btImprimir, mnImprimir}, this, &T::btImprimirClick);
    connect(btFechar, &QToolButton::clicked, this, &QWidget::close);
    acionarProtegido({btVoltar}, this, &T::btVoltarClick);
    acionarProtegido({btEditar}, this, &T::btEditarClick);
    acionarProtegido({btGravar}, this, &T::btGravarClick);
    acionarProtegido({btCancelar}, this, &T::btCancelarClick);
    acionarProtegido({btProcurar}, this, &T::txtProcurarClickBtn);
    // Enter in the search box does the same as "Procurar".
    conectarProtegido(txtProcurar, &QLineEdit::returnPressed, this, &T::txtProcurarClickBtn);
    // a disabled "Ver" does not run
    connect(grid, &QTableView::doubleClicked, this, [this] { mnEditar->trigger(); });
}

void TfrmBase::AdicionarPermissoes(const QString &controle, const QString &area, const QString &sistema)
{
    // The rights are loaded after construction and then applied again, so the buttons reflect
    // them.
    FDireitos.carregar(controle, area, sistema);
    aplicarPermissoes();
}

void TfrmBase::aplicarPermissoes()
{
    FDireitos.aplicar();
    editarP = permissoes.editar;
    excluirP = permissoes.remover;
    // Re-running editar with the current FEditando refreshes the detail buttons under the new
    // rights without entering or leaving edit mode.
    editar(FEditando);
}

void TfrmBase::editar(bool pode)
{
    FEditando = pode;
    // The fields are read-only while viewing.
    definirSomenteLeitura(scroll, !pode);
    using D = TDireitos::Direito;
    habilitarComMotivo(btVoltar, {{!pode, TMotivo::ForaEdicao}});
    // Each pair couples a condition with the reason shown when it fails. Alterar and Excluir need
    // their right and view mode, while Salvar and Cancelar need edit mode, so the two sets are
    // never enabled together.
    habilitarComMotivo(btEditar, {{editarP, FDireitos.semPermissao(D::Editar)}, {!pode, TMotivo::ForaEdicao}});
    habilitarComMotivo(btExcluir2, {{excluirP, FDireitos.semPermissao(D::Remover)}, {!pode, TMotivo::ForaEdicao}});
    habilitarComMotivo(btGravar, {{pode, TMotivo::EmEdicao}});
    habilitarComMotivo(btCancelar, {{pode, TMotivo::EmEdicao}});
}

void TfrmBase::FormShow()
{
    PageControle->setCurrentWidget(pageLista);
    // filtrar runs under the TMensagens guard, which reports any error that filtrar rethrows.
    TMensagens::proteger([this] { filtrar(); });
    txtProcurar->setFocus();
}

void TfrmBase::filtrar()
{
    // With an empty search box the base runs no query and leaves the grid as it is, so the first
    // show has an empty grid until something is searched.
    if (txtProcurar->text().isEmpty())
        return;
    try {
        // Typing "ana" binds the pattern built from "ANA" to :busca.
        Lista->abrir({{QStringLiteral("busca"), TLista::padraoContem(txtProcurar->text().toUpper())}});
    } catch (const ErroBanco &) {
        // the grid stays empty; the guard shows the server's message
        Lista->limpar();
        // Rethrowing lets the caller's guard report the error after the grid is cleared.
        throw;
    }
}

void TfrmBase::txtProcurarClickBtn() { filtrar(); }

void TfrmBase::novoClick()
{
    // When the rights refuse an intern, the handler stops here and the screen's "Novo..." never
    // runs.
    if (FDireitos.recusarEstagiario(bloquearEstagiario))
        return;
    btNovoClick();
}

void TfrmBase::btVerClick() { mnEditar->trigger(); }

void TfrmBase::mnEditarClick()
{
    // With no current row, for example a double click on an empty grid, the detail page does not
    // open.
    if (!Lista->temRegistro())
        return;
    PageViewShow();
    PageControle->setCurrentWidget(PageView);
    editar(false);
}

void TfrmBase::PageViewShow()
{
    // A screen with no table for Edit switches pages without loading anything. Otherwise Edit is
    // opened by its key column, set to the current row's key.
    if (Edit.tabela().isEmpty())
        return;
    Edit.definirParametros({{Edit.nomeChave(), Lista->chaveAtual()}});
    Edit.abrir();
}

void TfrmBase::mnExluirClick()
{
    if (FDireitos.recusarEstagiario(bloquearEstagiario))
        return;
    if (!Lista->temRegistro())
        return;
    if (TMensagens::perguntar(QStringLiteral("Cuidado: EXCLUSÃO"),
                              QStringLiteral("Deseja realmente excluir este registro?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, TMensagens::Icone::Aviso)
        != QMessageBox::Ok)
        return;
    Lista->excluirAtual();
    // Edit is closed so the detail page no longer holds the deleted row. The screen then returns
    // to the list in view mode and reloads it.
    Edit.fechar();
    PageControle->setCurrentWidget(pageLista);
    editar(false);
    Lista->atualizar();
}

void TfrmBase::btVoltarClick()
{
    PageControle->setCurrentWidget(pageLista);
    // The list is reloaded so changes saved on the detail page appear in the grid.
    Lista->atualizar();
    grid->setFocus();
}

void TfrmBase::btEditarClick()
{
    if (FDireitos.recusarEstagiario(bloquearEstagiario))
        return;
    // The edit right is checked here as well as through the button's enabled state.
    if (!editarP)
        return;
    Edit.editar();
    editar(true);
}

void TfrmBase::btGravarClick()
{
    if (!validar())
        return;
    // gravar runs inside Edit.gravarCom. If that throws, editar(false) is skipped and the page
    // stays in edit mode.
    Edit.gravarCom([this] { gravar(); });
    editar(false);
}

void TfrmBase::btCancelarClick()
{
    // Pending changes in Edit are discarded before returning to view mode.
    Edit.cancelar();
    editar(false);
}

// The printout uses the window title as its heading.
void TfrmBase::btImprimirClick() { imprimirGrade(grid, windowTitle()); }
