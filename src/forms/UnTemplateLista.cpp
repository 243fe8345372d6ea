/*
 * Builds the list window template and keeps the grid's columns in step with the person's saved
 * widths. The constructor builds the top bar, filter bar, grid, menus and status bar in turn, then
 * reads the saved widths and clears the filters. A derived list runs its statement through abrir,
 * and both abrir and filtrar end in aoAbrir, which reapplies widths and the sort indicator after
 * each query. Mouse presses on the header set FArrastando, so only widths a person drags are
 * gathered in FRedimensionadas and saved on release.
 */
#include "UnTemplateLista.h"

#include "UnExportarGrade.h"
#include "UnGradeBusca.h"
#include "UnIcones.h"
#include "UnImpressaoGrade.h"
#include "UnPartesBase.h"
#include "core/UnEndereco.h"
#include "core/UnMensagens.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QSqlQueryModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Width a column gets when ticked again in the panel while it has no visible width of its own in
// the grid.
constexpr int LarguraReexibida = 80;

// Flat tool button with text beside the icon, shared by the top bar and the filter bar.
QToolButton *botao(QWidget *pai, const QString &nome, const QString &texto, TIcone figura)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    b->setIcon(icone(figura));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}
} // namespace

TfrmTemplateLista::TfrmTemplateLista(TSessao &sessao, const QString &nomeForm, const QList<TColunaLista> &colunas,
                                     QWidget *parent)
    : QWidget(parent), sessao(sessao), FColunas(colunas), FLarguras(sessao, nomeForm)
{
    setObjectName(nomeForm);
    setAttribute(Qt::WA_DeleteOnClose);
    // campos keeps the declared order, so campos.first() is the column aplicarLarguras never hides
    // or resizes.
    for (const auto &c : colunas)
        campos << c.campo;

    // built in the order of the focus chain: search first, grid last
    montarTopo();
    montarBarraFiltro();
    FGrade = new TGradeBusca(sessao.Conexao, this, QStringLiteral("Lista"));
    grid = FGrade->grid;
    Lista = FGrade->lista;
    // ligarBusca needs txtBusca, which is why montarTopo has to run before the search grid is
    // created.
    FGrade->ligarBusca(txtBusca);
    montarGrade();
    montarMenus();
    montarStatus();

    FAreaGrade = new QHBoxLayout;
    FAreaGrade->setContentsMargins(10, 6, 10, 6);
    FAreaGrade->addWidget(grid, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(pnTopo);
    raiz->addWidget(barraFiltro);
    raiz->addLayout(FAreaGrade, 1);
    raiz->addWidget(status);

    // Reading and applying the saved widths runs under TMensagens::proteger, like the other width
    // reads and writes here. limparFiltro then sets up the filter bar whatever came of it.
    TMensagens::proteger([this] { atualizarColunas(); });
    limparFiltro();
}

void TfrmTemplateLista::montarTopo()
{
    // search, "Novo" and the reports menu
    pnTopo = new QFrame(this);
    pnTopo->setObjectName(QStringLiteral("pnTopo"));
    txtBusca = new QLineEdit(pnTopo);
    txtBusca->setObjectName(QStringLiteral("txtBusca"));
    txtBusca->setPlaceholderText(QStringLiteral("Procurar por..."));
    btNovo = botao(pnTopo, QStringLiteral("btNovo"), QStringLiteral("Novo"), TIcone::Novo);
    popRelatorios = new QMenu(this);
    popRelatorios->setObjectName(QStringLiteral("popRelatorios"));
    btImprimir = botao(pnTopo, QStringLiteral("btImprimir"), QStringLiteral("Relatórios"), TIcone::Imprimir);
    btImprimir->setMenu(popRelatorios);
    // InstantPopup opens popRelatorios on any click; the button has no action of its own.
    btImprimir->setPopupMode(QToolButton::InstantPopup);
    auto *topo = new QHBoxLayout(pnTopo);
    topo->setContentsMargins(10, 6, 10, 6);
    topo->addWidget(txtBusca, 1);
    topo->addWidget(btNovo);
    topo->addWidget(btImprimir);
    conectarProtegido(txtBusca, &QLineEdit::returnPressed, this, &TfrmTemplateLista::filtrar);
    conectarProtegido(btNovo, &QToolButton::clicked, this, &TfrmTemplateLista::novo);
}

void TfrmTemplateLista::montarBarraFiltro()
{
    barraFiltro = new QFrame(this);
    barraFiltro->setObjectName(QStringLiteral("barraFiltro"));
    ItensFiltrados = new QTabBar(barraFiltro);
    ItensFiltrados->setObjectName(QStringLiteral("ItensFiltrados"));
    // Each active filter is a closable tab. Closing one reaches filtroFechado, which turns that
    // filter off and runs the list again.
    ItensFiltrados->setTabsClosable(true);
    ItensFiltrados->setDrawBase(false);
    ItensFiltrados->setExpanding(false);
    lbNenhumFiltro = new QLabel(QStringLiteral("Nenhum filtro adicionado..."), barraFiltro);
    lbNenhumFiltro->setObjectName(QStringLiteral("lbNenhumFiltro"));
    btAdicionarFiltro = botao(barraFiltro, QStringLiteral("btAdicionarFiltro"), QStringLiteral("Adicionar filtro"),
                              TIcone::Filtrar);
    auto *filtros = new QHBoxLayout(barraFiltro);
    filtros->setContentsMargins(10, 2, 10, 2);
    filtros->addWidget(ItensFiltrados);
    filtros->addWidget(lbNenhumFiltro);
    filtros->addStretch();
    filtros->addWidget(btAdicionarFiltro);
    connect(ItensFiltrados, &QTabBar::tabCloseRequested, this, &TfrmTemplateLista::filtroFechado);
    conectarProtegido(btAdicionarFiltro, &QToolButton::clicked, this, &TfrmTemplateLista::adicionarFiltro);
}

void TfrmTemplateLista::montarGrade()
{
    QList<TLista::Coluna> colunasLista;
    for (const auto &c : std::as_const(FColunas))
        colunasLista << TLista::Coluna{c.campo, c.titulo, c.largura};
    Lista->definirColunas(colunasLista);
    QHeaderView *cabecalho = grid->horizontalHeader();
    // saved widths are exact widths: no column takes up the rest
    cabecalho->setStretchLastSection(false);
    cabecalho->setSectionsClickable(true);
    cabecalho->setSortIndicatorShown(true);
    // Section -1 shows no indicator until a sortable column is clicked or mostrarIndicadorOrdem
    // sets one.
    cabecalho->setSortIndicator(-1, Qt::AscendingOrder);
    // Filtering the header viewport lets eventFilter see the presses and releases that start and
    // end a drag.
    cabecalho->viewport()->installEventFilter(this);
    connect(cabecalho, &QHeaderView::sortIndicatorChanged, this, &TfrmTemplateLista::ordenar);
    // Column 0 is never saved. Widths are keyed by field name, so one drag passing through several
    // widths keeps only the last: 120 then 135 leaves 135.
    connect(cabecalho, &QHeaderView::sectionResized, this, [this](int indice, int, int largura) {
        // only a person's drag is kept; widths set by the program are not
        if (FArrastando && indice > 0 && largura > 0)
            FRedimensionadas.insert(campoDaColuna(indice), largura);
    });
    // A double click and Enter both go through executarSeHouverRegistro, so on an empty list they
    // do nothing.
    connect(grid, &QTableView::doubleClicked, this,
            [this] { executarSeHouverRegistro(&TfrmTemplateLista::abrirRegistro); });
}

void TfrmTemplateLista::montarMenus()
{
    // context menu of the grid; "Abrir registro" answers Enter without showing in the menu
    PopMenu = FGrade->criarMenu(QStringLiteral("PopMenu"));
    mnAbrirRegistro = itemMenu(grid, nullptr, QStringLiteral("mnAbrirRegistro"), QStringLiteral("Abrir registro"),
                               {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    mnAlterar = itemMenu(grid, PopMenu, QStringLiteral("mnAlterar"), QStringLiteral("Alterar"));
    mnExcluir = itemMenu(grid, PopMenu, QStringLiteral("mnExcluir"), QStringLiteral("Excluir"),
                         {QKeySequence(Qt::Key_Delete)});
    connect(mnAbrirRegistro, &QAction::triggered, this,
            [this] { executarSeHouverRegistro(&TfrmTemplateLista::abrirRegistro); });
    connect(mnAlterar, &QAction::triggered, this, [this] { executarSeHouverRegistro(&TfrmTemplateLista::alterar); });
    connect(mnExcluir, &QAction::triggered, this, [this] { executarSeHouverRegistro(&TfrmTemplateLista::excluir); });

    // reports menu
    mnVisualizarImpressao = itemMenu(this, popRelatorios, QStringLiteral("mnVisualizarImpressao"),
                                     QStringLiteral("Visualizar Impressão"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    mnVisualizarImpressao->setIcon(icone(TIcone::Imprimir));
    mnExportarXLS = itemMenu(this, popRelatorios, QStringLiteral("mnExportarXLS"), QStringLiteral("Exportar para XLS"));
    mnColunasVisiveis = itemMenu(this, popRelatorios, QStringLiteral("mnColunasVisiveis"),
                                 QStringLiteral("Colunas visíveis"));
    mnColunasVisiveis->setCheckable(true);
    popRelatorios->addSeparator();
    mnSair = itemMenu(this, popRelatorios, QStringLiteral("mnSair"), QStringLiteral("Sair"),
                      {QKeySequence(Qt::CTRL | Qt::Key_S)});
    mnSair->setIcon(icone(TIcone::Fechar));
    connect(mnVisualizarImpressao, &QAction::triggered, this, &TfrmTemplateLista::visualizarImpressao);
    connect(mnExportarXLS, &QAction::triggered, this, &TfrmTemplateLista::exportarXLS);
    // The toggle opens or removes the panel. criarColunasSelecao and fecharColunas also set the
    // check themselves; when that changes the state it comes back here and stops at their guards.
    connect(mnColunasVisiveis, &QAction::toggled, this, [this](bool ligado) {
        if (ligado)
            criarColunasSelecao();
        else
            fecharColunas();
    });
    connect(mnSair, &QAction::triggered, this, &QWidget::close);
}

void TfrmTemplateLista::montarStatus()
{
    status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("status"));
    status->setSizeGripEnabled(false);
    pnItens = new QLabel(QStringLiteral("Itens: 0"), status);
    pnItens->setObjectName(QStringLiteral("pnItens"));
    pnUsuario = new QLabel(sessao.Fsiape + QStringLiteral(" - ") + sessao.Fusuario, status);
    pnUsuario->setObjectName(QStringLiteral("pnUsuario"));
    status->addWidget(pnItens, 1);
    status->addPermanentWidget(pnUsuario);
    // pnItens is the context object, so this connection ends when the label is destroyed.
    connect(Lista, &TLista::quantidadeMudou, pnItens,
            [this] { pnItens->setText(QStringLiteral("Itens: ") + Lista->textoQuantidade()); });
}

// QSqlRecord::fieldName gives an empty name for an index out of range, and an empty name matches
// no declared column.
QString TfrmTemplateLista::campoDaColuna(int indice) const { return Lista->modelo()->record().fieldName(indice); }

void TfrmTemplateLista::preparaFiltro() { sql = QStringList{QStringLiteral("SELECT ")}; }

QString TfrmTemplateLista::ordenacao(const QString &padrao) const
{
    // only the expressions the list declared reach the statement, never a name from outside
    QString expressao = padrao;
    // The last declared column whose campo equals coluna and has an ordem wins; otherwise padrao
    // stays. For example, coluna "nome" with ordem "p.nome" and ordem "DESC" gives "ORDER BY
    // p.nome DESC". Any value of ordem other than "DESC" gives ASC.
    for (const auto &c : FColunas)
        if (c.campo == coluna && !c.ordem.isEmpty())
            expressao = c.ordem;
    return QStringLiteral("ORDER BY ") + expressao
        + (ordem == QLatin1String("DESC") ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

void TfrmTemplateLista::abrir(const QString &sqlLista, const Parametros &parametros)
{
    // The parameters are kept so a later filtrar can rerun the same statement with them.
    FParametros = parametros;
    Lista->abrir(sqlLista, parametros);
    aoAbrir();
}

void TfrmTemplateLista::filtrar()
{
    // Before the first abrir there is no statement to rerun, so the template's filtrar does
    // nothing.
    if (Lista->sql().isEmpty())
        return;
    Lista->abrir(FParametros);
    aoAbrir();
}

void TfrmTemplateLista::aoAbrir()
{
    aplicarLarguras();
    mostrarIndicadorOrdem();
}

void TfrmTemplateLista::atualizarColunas()
{
    FLarguras.ler();
    if (FLarguras.vazia()) {
        // first use: every column shows, at its current width
        for (int i = 1; i < FColunas.size(); ++i) {
            // A column missing from the current result (indexOf gives -1), or one that is hidden,
            // gets its declared largura instead, 100 unless the list set another.
            const int indice = Lista->modelo()->record().indexOf(FColunas[i].campo);
            const int largura = indice >= 0 && !grid->isColumnHidden(indice) ? grid->columnWidth(indice)
                                                                             : FColunas[i].largura;
            FLarguras.gravar(FColunas[i].campo, largura);
        }
    }
    aplicarLarguras();
}

void TfrmTemplateLista::aplicarLarguras()
{
    // setColumnWidth emits sectionResized, which would be taken for a drag while FArrastando is
    // true. The flag is cleared for the loop and then restored, so a drag in progress keeps being
    // recorded.
    const bool arrastando = FArrastando;
    FArrastando = false;
    for (int i = 0; i < Lista->modelo()->columnCount(); ++i) {
        const QString campo = campoDaColuna(i);
        // Columns the list did not declare, and the first column, keep whatever the query gave
        // them.
        if (!campos.contains(campo) || campo == campos.first())
            continue;
        const int largura = FLarguras.largura(campo);
        // A saved width of 0 or less hides the column; a positive one shows it at exactly that
        // width.
        grid->setColumnHidden(i, largura <= 0);
        if (largura > 0)
            grid->setColumnWidth(i, largura);
    }
    FArrastando = arrastando;
}

void TfrmTemplateLista::criarColunasSelecao()
{
    // Only one panel exists at a time; a second call leaves the open one as it is.
    if (pnColunas)
        return;
    pnColunas = new QFrame(this);
    pnColunas->setObjectName(QStringLiteral("pnColunas"));
    pnColunas->setFixedWidth(210);
    auto *titulo = new QLabel(QStringLiteral("Colunas visíveis"), pnColunas);
    titulo->setObjectName(QStringLiteral("lbTituloColunas"));
    btFecharColunas = new QToolButton(pnColunas);
    btFecharColunas->setObjectName(QStringLiteral("btFecharColunas"));
    btFecharColunas->setIcon(icone(TIcone::Fechar));
    btFecharColunas->setToolTip(QStringLiteral("Fechar o painel de coluna"));
    btFecharColunas->setAutoRaise(true);
    lstColunas = new QListWidget(pnColunas);
    lstColunas->setObjectName(QStringLiteral("lstColunas"));
    // The loop starts at 1 because the first column always shows and gets no check box.
    for (int i = 1; i < FColunas.size(); ++i) {
        auto *item = new QListWidgetItem(FColunas[i].titulo, lstColunas);
        item->setData(Qt::UserRole, FColunas[i].campo);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // With no saved rows, every column counts as shown, matching what atualizarColunas writes
        // on first use.
        const bool marcada = FLarguras.vazia() || FLarguras.largura(FColunas[i].campo) > 0;
        item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    }
    auto *cima = new QHBoxLayout;
    cima->addWidget(titulo, 1);
    cima->addWidget(btFecharColunas, 0, Qt::AlignRight | Qt::AlignTop);
    auto *coluna = new QVBoxLayout(pnColunas);
    coluna->setContentsMargins(6, 4, 6, 6);
    coluna->addLayout(cima);
    coluna->addWidget(lstColunas, 1);
    // Index 0 puts the panel to the left of the grid in the same row.
    FAreaGrade->insertWidget(0, pnColunas);
    pnColunas->show();
    // Connected only after the items are filled, so setting their initial check states writes no
    // rows.
    connect(lstColunas, &QListWidget::itemChanged, this, &TfrmTemplateLista::colunaMarcada);
    connect(btFecharColunas, &QToolButton::clicked, this, [this] { mnColunasVisiveis->setChecked(false); });
    mnColunasVisiveis->setChecked(true);
}

void TfrmTemplateLista::fecharColunas()
{
    if (!pnColunas)
        return;
    // fecharColunas can be reached from the panel's own close button while its click is still
    // being handled, hence deleteLater. The pointers are cleared at once so the guards and the
    // next criarColunasSelecao see the panel as gone.
    pnColunas->deleteLater();
    pnColunas = nullptr;
    btFecharColunas = nullptr;
    lstColunas = nullptr;
    mnColunasVisiveis->setChecked(false);
}

void TfrmTemplateLista::colunaMarcada(QListWidgetItem *item)
{
    const QString campo = item->data(Qt::UserRole).toString();
    TMensagens::proteger([&] {
        if (item->checkState() == Qt::Checked) {
            const int indice = Lista->modelo()->record().indexOf(campo);
            // A ticked column keeps its present width if it is shown; a hidden or absent one gets
            // LarguraReexibida, 80.
            const int largura = indice >= 0 && !grid->isColumnHidden(indice) ? grid->columnWidth(indice) : 0;
            FLarguras.gravar(campo, largura > 0 ? largura : LarguraReexibida);
        } else {
            FLarguras.remover(campo);
        }
        // Rereading through atualizarColunas applies the new set to the grid straight away.
        atualizarColunas();
    });
}

void TfrmTemplateLista::ordenar(int secao, Qt::SortOrder sentido)
{
    const QString campo = campoDaColuna(secao);
    // Only a column with a declared ordem sorts. A click on any other column puts the indicator
    // back on the current sort, with no query.
    const bool ordenavel = std::any_of(FColunas.cbegin(), FColunas.cend(),
                                       [&](const TColunaLista &c) { return c.campo == campo && !c.ordem.isEmpty(); });
    if (!ordenavel) {
        mostrarIndicadorOrdem();
        return;
    }
    // ordenacao reads coluna and ordem when the derived filtrar builds its statement, so they must
    // be set before filtrar runs.
    ordem = sentido == Qt::DescendingOrder ? QStringLiteral("DESC") : QStringLiteral("ASC");
    coluna = campo;
    TMensagens::proteger([this] { filtrar(); });
}

void TfrmTemplateLista::mostrarIndicadorOrdem()
{
    QHeaderView *cabecalho = grid->horizontalHeader();
    // Signals are blocked so setting the indicator does not emit sortIndicatorChanged and call
    // ordenar again.
    const QSignalBlocker bloqueio(cabecalho);
    // An empty coluna, or a field absent from the result, gives -1, which clears the indicator.
    const int indice = coluna.isEmpty() ? -1 : Lista->modelo()->record().indexOf(coluna);
    cabecalho->setSortIndicator(indice, ordem == QLatin1String("DESC") ? Qt::DescendingOrder : Qt::AscendingOrder);
    cabecalho->viewport()->update();
}

void TfrmTemplateLista::limparFiltro()
{
    for (auto &f : Filtros)
        f.filtrar = false;
    mostrarFiltros();
}

void TfrmTemplateLista::mostrarFiltros()
{
    while (ItensFiltrados->count() > 0)
        ItensFiltrados->removeTab(0);
    // a tab knows its filter by position: ids repeat across kinds (faculty 3, course 3)
    for (qsizetype i = 0; i < Filtros.size(); ++i)
        if (Filtros[i].filtrar)
            ItensFiltrados->setTabData(ItensFiltrados->addTab(textoFiltro(Filtros[i])), int(i));
    ItensFiltrados->setVisible(ItensFiltrados->count() > 0);
    lbNenhumFiltro->setVisible(ItensFiltrados->count() == 0);
    btAdicionarFiltro->setVisible(ofereceFiltros());
}

void TfrmTemplateLista::filtroFechado(int indice)
{
    // tabData holds the position in Filtros set by mostrarFiltros. Positions outside the list are
    // ignored.
    const int posicao = ItensFiltrados->tabData(indice).toInt();
    if (posicao >= 0 && posicao < Filtros.size())
        Filtros[posicao].filtrar = false;
    // The tabs are rebuilt before the query, so the bar already shows the filter gone while the
    // list reloads.
    mostrarFiltros();
    TMensagens::proteger([this] { filtrar(); });
}

void TfrmTemplateLista::exportarXLS()
{
    const auto nome = TMensagens::arquivoSalvar(QStringLiteral("Exportar para XLS"),
                                                QStringLiteral("Excel files (*.xlsx)"), QStringLiteral("lista.xlsx"));
    // No name, or an empty one, means nothing is exported.
    if (!nome || nome->isEmpty())
        return;
    // the workbook is Office Open XML: a file named .xls would be refused by the spreadsheet program
    const QString arquivo = nome->endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)
        ? *nome
        : *nome + QStringLiteral(".xlsx");
    TMensagens::proteger([&] {
        exportarGrade(grid, arquivo, QStringLiteral("lista.xls"));
        // The workbook is opened only after exportarGrade has returned, within the same proteger
        // call.
        TEndereco::abrir(QUrl::fromLocalFile(arquivo));
    });
}

void TfrmTemplateLista::visualizarImpressao()
{
    TMensagens::proteger([this] { imprimirGrade(grid, windowTitle()); });
}

void TfrmTemplateLista::executarSeHouverRegistro(void (TfrmTemplateLista::*acao)())
{
    // An empty list runs nothing. Passing the action as a member pointer lets one guard serve
    // abrirRegistro, alterar and excluir.
    if (Lista->temRegistro())
        TMensagens::proteger([&] { (this->*acao)(); });
}

bool TfrmTemplateLista::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grid->horizontalHeader()->viewport()) {
        // A double click counts too, since a double click on a section edge can resize the column
        // to its contents.
        if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) {
            FArrastando = true;
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            FArrastando = false;
            // std::exchange empties FRedimensionadas before saving, so the next drag starts from
            // nothing even if saving stops part way.
            const auto redimensionadas = std::exchange(FRedimensionadas, {});
            TMensagens::proteger([&] {
                for (auto it = redimensionadas.cbegin(); it != redimensionadas.cend(); ++it)
                    FLarguras.gravar(it.key(), it.value());
            });
        }
    }
    // The event always goes on to the viewport; this filter only watches it.
    return QWidget::eventFilter(objeto, evento);
}
