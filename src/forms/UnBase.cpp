#include "UnBase.h"

#include "UnBarraFerramentas.h"
#include "UnCorFoco.h"
#include "UnEstagiario.h"
#include "UnImpressaoGrade.h"
#include "UnTecladoLista.h"
#include "core/UnMensagens.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QAction *itemMenu(QMenu *menu, const QString &nome, const QString &texto, const QList<QKeySequence> &teclas)
{
    auto *a = menu->addAction(texto);
    a->setObjectName(nome);
    a->setShortcuts(teclas);
    // like the grid's own menu: the keys work while the grid has the focus
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return a;
}
} // namespace

TfrmBase::TfrmBase(TSessao &sessao, QWidget *parent)
    : QWidget(parent), Edit(sessao.Conexao), permissoes(sessao), sessao(sessao)
{
    setObjectName(QStringLiteral("frmBase"));
    setAttribute(Qt::WA_DeleteOnClose);

    PageControle = new QStackedWidget(this);
    PageControle->setObjectName(QStringLiteral("PageControle"));

    // list page
    pageLista = new QWidget(PageControle);
    pageLista->setObjectName(QStringLiteral("pageLista"));
    barraLista = new TBarraFerramentas(QStringLiteral("barraLista"), pageLista);
    btImprimir = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btImprimir"), QStringLiteral("Imprimir lista"),
                                   TIcone::Imprimir, QStringLiteral("Imprimir lista"));
    btNovo = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btNovo"), QStringLiteral("&Novo"), TIcone::Novo);
    btExcluir = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btExcluir"), QStringLiteral("&Excluir"),
                                  TIcone::Excluir);
    barraLista->adicionarEspaco();
    btFechar = barraLista->botao(QStringLiteral("Fechar"), QStringLiteral("btFechar"), QStringLiteral("Fechar janela"),
                                 TIcone::Fechar);

    auto *barraBusca = new QWidget(pageLista);
    barraBusca->setObjectName(QStringLiteral("barraBusca"));
    auto *rotulo = new QLabel(QStringLiteral("Procurar:"), barraBusca);
    txtProcurar = new QLineEdit(barraBusca);
    txtProcurar->setObjectName(QStringLiteral("txtProcurar"));
    txtProcurar->setPlaceholderText(QStringLiteral("Digite parte do texto e tecle Enter"));
    txtProcurar->setClearButtonEnabled(false);
    btProcurar = new QToolButton(barraBusca);
    btProcurar->setObjectName(QStringLiteral("btProcurar"));
    btProcurar->setIcon(icone(TIcone::Procurar));
    btProcurar->setToolTip(QStringLiteral("Procurar"));
    auto *linhaBusca = new QHBoxLayout(barraBusca);
    linhaBusca->setContentsMargins(10, 8, 10, 4);
    linhaBusca->addWidget(rotulo);
    linhaBusca->addWidget(txtProcurar, 1);
    linhaBusca->addWidget(btProcurar);

    grid = new QTableView(pageLista);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));

    PopupMenu = new QMenu(grid);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    mnNovo = itemMenu(PopupMenu, QStringLiteral("mnNovo"), QStringLiteral("Novo..."), {QKeySequence(Qt::Key_Insert)});
    mnEditar = itemMenu(PopupMenu, QStringLiteral("mnEditar"), QStringLiteral("Ver"),
                        {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    mnExluir = itemMenu(PopupMenu, QStringLiteral("mnExluir"), QStringLiteral("Excluir"), {QKeySequence(Qt::Key_Delete)});
    PopupMenu->addSeparator();
    mnImprimir = itemMenu(PopupMenu, QStringLiteral("mnImprimir"), QStringLiteral("Imprimir lista"),
                          {QKeySequence(Qt::CTRL | Qt::Key_P)});
    grid->addActions(PopupMenu->actions());

    auto *colunaLista = new QVBoxLayout(pageLista);
    colunaLista->setContentsMargins(0, 0, 0, 0);
    colunaLista->setSpacing(0);
    colunaLista->addWidget(barraLista);
    colunaLista->addWidget(barraBusca);
    auto *margemGrade = new QVBoxLayout;
    margemGrade->setContentsMargins(10, 4, 10, 10);
    margemGrade->addWidget(grid);
    colunaLista->addLayout(margemGrade, 1);

    // detail page
    PageView = new QWidget(PageControle);
    PageView->setObjectName(QStringLiteral("PageView"));
    barraDetalhe = new TBarraFerramentas(QStringLiteral("barraDetalhe"), PageView);
    btVoltar = barraDetalhe->botao(QStringLiteral("Edição"), QStringLiteral("btVoltar"), QStringLiteral("&Voltar"), TIcone::Voltar);
    btEditar = barraDetalhe->botao(QStringLiteral("Edição"), QStringLiteral("btEditar"), QStringLiteral("&Alterar"), TIcone::Editar);
    btExcluir2 = barraDetalhe->botao(QStringLiteral("Edição"), QStringLiteral("btExcluir2"), QStringLiteral("&Excluir"),
                                     TIcone::Excluir);
    btGravar = barraDetalhe->botao(QStringLiteral("Salvar"), QStringLiteral("btGravar"), QStringLiteral("&Salvar"), TIcone::Salvar);
    btCancelar = barraDetalhe->botao(QStringLiteral("Salvar"), QStringLiteral("btCancelar"), QStringLiteral("&Cancelar"),
                                     TIcone::Cancelar);
    scroll = new QScrollArea(PageView);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    detalhe = new QWidget;
    detalhe->setObjectName(QStringLiteral("detalhe"));
    scroll->setWidget(detalhe);
    auto *colunaDetalhe = new QVBoxLayout(PageView);
    colunaDetalhe->setContentsMargins(0, 0, 0, 0);
    colunaDetalhe->setSpacing(0);
    colunaDetalhe->addWidget(barraDetalhe);
    colunaDetalhe->addWidget(scroll, 1);

    PageControle->addWidget(pageLista);
    PageControle->addWidget(PageView);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PageControle);

    const auto protegido = [this](void (TfrmBase::*acao)()) {
        return [this, acao] { TMensagens::proteger([this, acao] { (this->*acao)(); }); };
    };
    connect(btNovo, &QToolButton::clicked, this, protegido(&TfrmBase::novoClick));
    connect(mnNovo, &QAction::triggered, this, protegido(&TfrmBase::novoClick));
    connect(btExcluir, &QToolButton::clicked, this, protegido(&TfrmBase::mnExluirClick));
    connect(btExcluir2, &QToolButton::clicked, this, protegido(&TfrmBase::mnExluirClick));
    connect(mnExluir, &QAction::triggered, this, protegido(&TfrmBase::mnExluirClick));
    connect(mnEditar, &QAction::triggered, this, protegido(&TfrmBase::mnEditarClick));
    connect(btImprimir, &QToolButton::clicked, this, protegido(&TfrmBase::btImprimirClick));
    connect(mnImprimir, &QAction::triggered, this, protegido(&TfrmBase::btImprimirClick));
    connect(btFechar, &QToolButton::clicked, this, &QWidget::close);
    connect(btVoltar, &QToolButton::clicked, this, protegido(&TfrmBase::btVoltarClick));
    connect(btEditar, &QToolButton::clicked, this, protegido(&TfrmBase::btEditarClick));
    connect(btGravar, &QToolButton::clicked, this, protegido(&TfrmBase::btGravarClick));
    connect(btCancelar, &QToolButton::clicked, this, protegido(&TfrmBase::btCancelarClick));
    connect(btProcurar, &QToolButton::clicked, this, protegido(&TfrmBase::txtProcurarClickBtn));
    connect(txtProcurar, &QLineEdit::returnPressed, this, protegido(&TfrmBase::txtProcurarClickBtn));
    connect(grid, &QTableView::doubleClicked, this, protegido(&TfrmBase::gridDblClick));
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu->popup(grid->viewport()->mapToGlobal(p)); });
    TTecladoLista::instalar(txtProcurar, grid, Lista);
    TCorFoco::instalar(this);

    // nothing changes anything until the rights are loaded
    aplicarPermissoes();
}

void TfrmBase::AdicionarPermissoes(const QString &controle, const QString &area, const QString &sistema)
{
    permissoes.carregar(sessao.Fusuario, controle, area, sistema);
    aplicarPermissoes();
}

void TfrmBase::aplicarPermissoes()
{
    btNovo->setEnabled(permissoes.novo);
    mnNovo->setEnabled(permissoes.novo);
    mnEditar->setEnabled(permissoes.editar);
    btExcluir->setEnabled(permissoes.remover);
    mnExluir->setEnabled(permissoes.remover);
    editarP = permissoes.editar;
    excluirP = permissoes.remover;
    editar(FEditando);
}

void TfrmBase::editar(bool pode)
{
    FEditando = pode;
    scroll->setEnabled(pode);
    btVoltar->setEnabled(!pode);
    btEditar->setEnabled(!pode && editarP);
    btExcluir2->setEnabled(!pode && excluirP);
    btGravar->setEnabled(pode);
    btCancelar->setEnabled(pode);
}

void TfrmBase::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!FMostrado) {
        FMostrado = true;
        FormShow();
    }
}

void TfrmBase::FormShow()
{
    PageControle->setCurrentWidget(pageLista);
    TMensagens::proteger([this] { filtrar(); });
    txtProcurar->setFocus();
}

void TfrmBase::filtrar()
{
    if (txtProcurar->text().isEmpty())
        return;
    try {
        Lista->abrir({{QStringLiteral("busca"), TLista::padraoContem(txtProcurar->text().toUpper())}});
    } catch (const ErroBanco &) {
        // the grid stays empty; the guard shows the server's message
        Lista->limpar();
        throw;
    }
}

void TfrmBase::txtProcurarClickBtn() { filtrar(); }

void TfrmBase::novoClick()
{
    if (bloquearEstagiario && recusarEstagiario(sessao))
        return;
    btNovoClick();
}

void TfrmBase::gridDblClick()
{
    // a disabled "Ver" does not run
    if (mnEditar->isEnabled())
        mnEditarClick();
}

void TfrmBase::btVerClick() { gridDblClick(); }

void TfrmBase::mnEditarClick()
{
    if (!Lista->temRegistro())
        return;
    PageViewShow();
    PageControle->setCurrentWidget(PageView);
    editar(false);
}

void TfrmBase::PageViewShow()
{
    if (Edit.tabela().isEmpty())
        return;
    Edit.definirParametros({{Edit.nomeChave(), Lista->chaveAtual()}});
    Edit.abrir();
}

void TfrmBase::mnExluirClick()
{
    if (bloquearEstagiario && recusarEstagiario(sessao))
        return;
    if (!Lista->temRegistro())
        return;
    if (TMensagens::perguntar(QStringLiteral("Cuidado: EXCLUSÃO"), QStringLiteral("Deseja realmente excluir este registro?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, TMensagens::Icone::Aviso)
        != QMessageBox::Ok)
        return;
    Lista->excluirAtual();
    Edit.fechar();
    PageControle->setCurrentWidget(pageLista);
    editar(false);
    Lista->atualizar();
}

void TfrmBase::btVoltarClick()
{
    PageControle->setCurrentWidget(pageLista);
    Lista->atualizar();
    grid->setFocus();
}

void TfrmBase::btEditarClick()
{
    if (bloquearEstagiario && recusarEstagiario(sessao))
        return;
    if (!editarP)
        return;
    Edit.editar();
    editar(true);
}

void TfrmBase::btGravarClick()
{
    if (!validar())
        return;
    Edit.gravarCom([this] { gravar(); });
    editar(false);
}

void TfrmBase::btCancelarClick()
{
    Edit.cancelar();
    editar(false);
}

void TfrmBase::btImprimirClick() { imprimirGrade(grid, windowTitle()); }
