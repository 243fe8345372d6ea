// The main window's widgets: tab bar, "Inicio" button and the menu with its pages of items.
#include "UnBotaoItem.h"
#include "UnPrincipal.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace TItensPrincipal;

namespace {

// One row of the page table. It ties a Pagina value to the object name and caption of its
// left-column selector, the object name of its scroll area, its heading and the standard icon
// shown on the selector.
struct PaginaMenu
{
    Pagina pagina;
    const char *seletor;
    const char *legenda;
    const char *objeto;
    const char *titulo;
    QStyle::StandardPixmap icone;
};

// Left-column order, which is also the order of the stacked pages.
const PaginaMenu Paginas[] = {
    {Pagina::Gerencia, "btPaginaGerencia", "Gerência", "paginaGerencia", "Gerência de dados acadêmicos",
     QStyle::SP_DirHomeIcon},
    {Pagina::Operacoes, "btPaginaOperacoes", "Operações", "paginaOperacoes", "Operações", QStyle::SP_MediaPlay},
    {Pagina::Cadastro, "btPaginaCadastros", "Cadastros", "paginaCadastro", "Cadastros", QStyle::SP_DirIcon},
    {Pagina::Relatorios, "btPaginaRelatorios", "Relatórios", "paginaRelatorios", "Relatórios",
     QStyle::SP_FileDialogDetailedView},
    {Pagina::AnaliseEstatistica, "btPaginaAnalise", "Analise e estatisticas", "paginaAnaliseEstatistica",
     "Analise e estatisticas", QStyle::SP_FileDialogInfoView},
};

// The table's captions and headings hold accented text as UTF-8 literals, so they pass through
// fromUtf8. Object names are plain ASCII and use fromLatin1.
QString utf8(const char *texto) { return QString::fromUtf8(texto); }

// Sets the caller's boolean dynamic property (for example "cabecalho" or "tituloPagina") on the
// label, so the style sheet can pick the label out by a property selector.
QLabel *rotulo(const QString &texto, const char *propriedade, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setProperty(propriedade, true);
    return l;
}

// Names the frame and flags it with the "caixa" property, so both boxes of the register page share
// one style sheet rule.
QFrame *caixa(const char *nome, QWidget *pai)
{
    auto *f = new QFrame(pai);
    f->setObjectName(QString::fromLatin1(nome));
    f->setProperty("caixa", true);
    return f;
}

// widgetResizable lets the content follow the viewport width, which is what makes the flow layouts
// inside wrap. The scroll bars get names built from nome, such as "paginaGerenciaVertical", so
// they can be styled one by one.
QScrollArea *rolagem(const QString &nome, QWidget *conteudo, QWidget *pai)
{
    auto *r = new QScrollArea(pai);
    r->setObjectName(nome);
    r->setFrameShape(QFrame::NoFrame);
    r->setWidgetResizable(true);
    r->setWidget(conteudo);
    r->verticalScrollBar()->setObjectName(nome + QStringLiteral("Vertical"));
    r->horizontalScrollBar()->setObjectName(nome + QStringLiteral("Horizontal"));
    return r;
}

// Maps an item type to a button form: Cartao gives Cartao and Tabela gives Entrada. Link, and any
// value the switch doesn't list, falls through to Link.
TBotaoItem::Forma forma(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Cartao:
        return TBotaoItem::Forma::Cartao;
    case Tipo::Tabela:
        return TBotaoItem::Forma::Entrada;
    case Tipo::Link:
        break;
    }
    return TBotaoItem::Forma::Link;
}

} // namespace

// The order of steps matters. menu must exist before montarColunaEsquerda, which uses it as
// parent. paginas must be assigned before the page loop, because montarPagina and montarCadastros
// parent their scroll areas to it.
void TfrmPrincipal::montarMenu()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlCentral"));
    auto *raiz = new QVBoxLayout(central);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto *barra = new QWidget(central);
    barra->setObjectName(QStringLiteral("pnlAbas"));
    barra->setAttribute(Qt::WA_StyledBackground);
    auto *linha = new QHBoxLayout(barra);
    linha->setContentsMargins(8, 4, 8, 0);
    linha->setSpacing(10);
    btMenu = new QToolButton(barra);
    btMenu->setObjectName(QStringLiteral("btMenu"));
    btMenu->setText(QStringLiteral("Inicio"));
    btMenu->setFixedSize(50, 50);
    btMenu->setToolTip(QStringLiteral("<b>Menu de acesso geral</b><br>Clique aqui para iniciar o uso do sistema."));
    btMenu->setCursor(Qt::PointingHandCursor);
    tabs = new QTabBar(barra);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setTabsClosable(true);
    tabs->setDocumentMode(true);
    tabs->setExpanding(false);
    tabs->setElideMode(Qt::ElideRight);
    tabs->setDrawBase(false);
    linha->addWidget(btMenu, 0, Qt::AlignVCenter);
    linha->addWidget(tabs, 1, Qt::AlignBottom);
    barra->setMinimumHeight(58);
    raiz->addWidget(barra);

    // The menu lies over the screens of the tabs; hiding it uncovers the current one.
    auto *area = new QWidget(central);
    area->setObjectName(QStringLiteral("pnlArea"));
    auto *grade = new QGridLayout(area);
    grade->setContentsMargins(0, 0, 0, 0);
    FPilhaAbas = new QStackedWidget(area);
    FPilhaAbas->setObjectName(QStringLiteral("pilhaAbas"));
    menu = new QWidget(area);
    menu->setObjectName(QStringLiteral("menu"));
    menu->setAttribute(Qt::WA_StyledBackground);
    // Both widgets share grid cell 0,0. The menu is added second, so it lies on top, and hiding it
    // reveals the current tab's screen.
    grade->addWidget(FPilhaAbas, 0, 0);
    grade->addWidget(menu, 0, 0);
    raiz->addWidget(area, 1);
    setCentralWidget(central);

    auto *corpo = new QHBoxLayout(menu);
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->addWidget(montarColunaEsquerda());
    paginas = new QStackedWidget(menu);
    paginas->setObjectName(QStringLiteral("paginas"));
    // Pages are added in table order, so stacked index i always belongs to Paginas[i].
    // selecionarPagina relies on this match.
    for (const PaginaMenu &p : Paginas)
        paginas->addWidget(p.pagina == Pagina::Cadastro ? montarCadastros() : montarPagina(p.pagina, utf8(p.titulo)));
    corpo->addWidget(paginas, 1);

    connect(btMenu, &QToolButton::clicked, this, &TfrmPrincipal::alternarMenu);
    // Tabs and stacked screens are kept at the same index, so switching tabs switches the screen
    // directly.
    connect(tabs, &QTabBar::currentChanged, FPilhaAbas, &QStackedWidget::setCurrentIndex);
    connect(tabs, &QTabBar::tabCloseRequested, this, &TfrmPrincipal::tabClose);
    // tabBarClicked reports -1 when the click lands off any tab. Only a click on a real tab hides
    // the menu.
    connect(tabs, &QTabBar::tabBarClicked, this, [this](int indice) {
        if (indice >= 0)
            menu->hide();
    });
    // When a screen leaves the stack, the tab at the same index goes with it. menuVisivel(0) then
    // shows the menu again only if no tab remains.
    connect(FPilhaAbas, &QStackedWidget::widgetRemoved, this, [this](int indice) {
        tabs->removeTab(indice);
        menuVisivel(0);
    });
}

QWidget *TfrmPrincipal::montarColunaEsquerda()
{
    auto *coluna = new QFrame(menu);
    coluna->setObjectName(QStringLiteral("pnlMenuLateral"));
    coluna->setFixedWidth(236);
    auto *l = new QVBoxLayout(coluna);
    l->setContentsMargins(14, 18, 14, 18);
    l->setSpacing(4);
    auto *marca = new QLabel(QStringLiteral("<span style='font-size:18pt; font-weight:bold'>TORVELO</span><br>"
                                            "<span style='font-size:10pt; color:#9fc3ee'>Secretaria acadêmica</span>"),
                             coluna);
    marca->setObjectName(QStringLiteral("lbMarca"));
    l->addWidget(marca);
    l->addSpacing(22);

    // The lambda captures l and coluna by reference, so it can only be used while this function
    // runs. Each button it makes is appended to the column in call order.
    const auto botao = [&](const QString &nome, const QString &texto, QStyle::StandardPixmap icone) {
        auto *b = new QToolButton(coluna);
        b->setObjectName(nome);
        b->setText(texto);
        b->setIcon(style()->standardIcon(icone));
        b->setIconSize(QSize(20, 20));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCursor(Qt::PointingHandCursor);
        l->addWidget(b);
        return b;
    };
    // Each selector's id is int(p.pagina), so idClicked hands the Pagina straight back. A
    // QButtonGroup is exclusive by default, so checking one selector unchecks the others.
    FSeletores = new QButtonGroup(coluna);
    for (const PaginaMenu &p : Paginas) {
        QToolButton *b = botao(QString::fromLatin1(p.seletor), utf8(p.legenda), p.icone);
        b->setCheckable(true);
        FSeletores->addButton(b, int(p.pagina));
    }
    // The stretch pushes "Opções do sistema" and "Sair" to the bottom of the column, below the
    // page selectors.
    l->addStretch();
    QToolButton *btOpcoes = botao(QStringLiteral("btOpcoes"), QStringLiteral("Opções do sistema"),
                                  QStyle::SP_FileDialogContentsView);
    QToolButton *btSair = botao(QStringLiteral("btSair"), QStringLiteral("Sair"), QStyle::SP_DialogCloseButton);

    connect(FSeletores, &QButtonGroup::idClicked, this, [this](int id) { selecionarPagina(static_cast<Pagina>(id)); });
    connect(btOpcoes, &QToolButton::clicked, this, &TfrmPrincipal::abrirOpcoes);
    connect(btSair, &QToolButton::clicked, this, &QWidget::close);
    return coluna;
}

// Finds the table row for the Pagina, shows the stacked page at that row's index and checks the
// selector whose id is the Pagina value. A Pagina missing from the table, such as Tabelas, changes
// nothing.
void TfrmPrincipal::selecionarPagina(Pagina pagina)
{
    for (int i = 0; i < int(std::size(Paginas)); ++i)
        if (Paginas[i].pagina == pagina) {
            paginas->setCurrentIndex(i);
            FSeletores->button(int(pagina))->setChecked(true);
        }
}

// Builds one titled group. Relatorios and AnaliseEstatistica get a 500-wide vertical list of links
// with spacing 1, Tabelas gets a vertical list with spacing 6, and every other page gets a flow of
// cards. All items whose page and group both match are added, in itens() order.
QWidget *TfrmPrincipal::montarGrupo(Pagina pagina, const QString &grupo)
{
    auto *secao = new QWidget;
    auto *l = new QVBoxLayout(secao);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    l->addWidget(rotulo(grupo, "cabecalho", secao));
    const bool links = pagina == Pagina::Relatorios || pagina == Pagina::AnaliseEstatistica;
    QLayout *itensLayout = nullptr;
    if (links)
        secao->setFixedWidth(500);
    if (links || pagina == Pagina::Tabelas) {
        itensLayout = new QVBoxLayout;
        itensLayout->setSpacing(links ? 1 : 6);
        l->addLayout(itensLayout);
    } else {
        // cards wrap inside their group when the window is narrower than the row
        auto *cartoes = new QWidget(secao);
        itensLayout = new TLayoutFluxo(cartoes, 10);
        l->addWidget(cartoes);
    }
    for (const Item &i : itens()) {
        if (i.pagina != pagina || i.grupo != grupo)
            continue;
        // SP_CustomBase serves as the "no icon" marker in the item table and yields an empty
        // QIcon.
        const QIcon icone = i.icone == QStyle::SP_CustomBase ? QIcon() : style()->standardIcon(i.icone);
        // Once the layout is installed (addLayout, or the flow layout built on cartoes),
        // parentWidget is the widget the button belongs in.
        auto *b = new TBotaoItem(forma(i.tipo), i.legenda, i.titulo, i.detalhe, icone, itensLayout->parentWidget());
        b->setObjectName(i.nome);
        b->setIconSize(QSize(36, 36));
        // estado is a set of bit flags: Desligado starts the button disabled, and Oculto starts it
        // hidden.
        b->setEnabled(!(i.estado & Desligado));
        if (i.estado & Oculto)
            b->hide();
        itensLayout->addWidget(b);
        // FItens indexes the buttons by object name. item(), gerenciaMenus and
        // desligarItensSemTela all find buttons through it.
        FItens.insert(i.nome, b);
        // The name is captured by value because the loop variable i does not outlive this pass.
        connect(b, &QAbstractButton::clicked, this, [this, nome = i.nome] { itemClicado(nome); });
    }
    // Only the vertical lists get a trailing stretch. The flow layout is not a QVBoxLayout, so the
    // cast gives null for it.
    if (auto *caixaVertical = qobject_cast<QVBoxLayout *>(itensLayout))
        caixaVertical->addStretch();
    return secao;
}

// Builds a page as a heading over the page's groups, laid out in a flow with 28 between groups,
// inside a scroll area. It returns nullptr for a Pagina that has no row in the table.
QWidget *TfrmPrincipal::montarPagina(Pagina pagina, const QString &titulo)
{
    auto *conteudo = new QWidget;
    auto *l = new QVBoxLayout(conteudo);
    l->setContentsMargins(28, 20, 28, 28);
    l->setSpacing(14);
    l->addWidget(rotulo(titulo, "tituloPagina", conteudo));
    auto *secoes = new QWidget(conteudo);
    auto *fluxo = new TLayoutFluxo(secoes, 28);
    for (const QString &g : grupos(pagina))
        fluxo->addWidget(montarGrupo(pagina, g));
    l->addWidget(secoes);
    l->addStretch();
    for (const PaginaMenu &p : Paginas)
        if (p.pagina == pagina)
            return rolagem(QString::fromLatin1(p.objeto), conteudo, paginas);
    return nullptr;
}

// The register page puts the register groups in a box that takes the spare width, and the
// reference tables in a fixed 340-wide box on its right, all in one scroll area named
// "paginaCadastro".
QWidget *TfrmPrincipal::montarCadastros()
{
    auto *conteudo = new QWidget;
    auto *l = new QVBoxLayout(conteudo);
    l->setContentsMargins(28, 20, 28, 28);
    l->setSpacing(14);
    l->addWidget(rotulo(QStringLiteral("Cadastros"), "tituloPagina", conteudo));
    auto *lado = new QHBoxLayout;
    lado->setSpacing(0);

    // the register box and, attached to its right, the list of reference tables
    QFrame *registros = caixa("pnlCadastros", conteudo);
    auto *lr = new QVBoxLayout(registros);
    lr->setContentsMargins(20, 16, 20, 20);
    auto *secoes = new QWidget(registros);
    auto *fluxo = new TLayoutFluxo(secoes, 24);
    for (const QString &g : grupos(Pagina::Cadastro))
        fluxo->addWidget(montarGrupo(Pagina::Cadastro, g));
    lr->addWidget(secoes);
    lr->addStretch();
    lado->addWidget(registros, 1);

    QFrame *tabelas = caixa("pnlTabelas", conteudo);
    tabelas->setFixedWidth(340);
    auto *lt = new QVBoxLayout(tabelas);
    lt->setContentsMargins(16, 16, 16, 16);
    lt->addWidget(montarGrupo(Pagina::Tabelas, QStringLiteral("Tabelas")));
    lt->addStretch();
    lado->addWidget(tabelas, 0);
    l->addLayout(lado);
    l->addStretch();
    return rolagem(QStringLiteral("paginaCadastro"), conteudo, paginas);
}

// Changing a dynamic property does not restyle a widget by itself. Unpolishing and then polishing
// the bar makes the style sheet evaluate its "homologacao" selectors again.
void TfrmPrincipal::aplicarEstiloHomologacao()
{
    tabs->setProperty("homologacao", true);
    QWidget *barra = tabs->parentWidget();
    barra->setProperty("homologacao", true);
    barra->style()->unpolish(barra);
    barra->style()->polish(barra);
}
