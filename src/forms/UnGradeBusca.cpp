/*
 * Builds the parts a register screen shares around one grid: the grid and its TLista, a search box
 * given the grid's keyboard handling, an optional search row, a right-click menu with the standard
 * record items, and a strip of letter buttons. The TGradeBusca object is parented to the screen,
 * so it and the button group it owns live as long as the screen. ligarBusca sets busca, which
 * criarLinhaBusca then lays out; criarLetras must run before soltarLetras, which uses the group it
 * creates.
 */
#include "UnGradeBusca.h"

#include "UnIcones.h"
#include "UnLista.h"
#include "UnPartesBase.h"
#include "UnTecladoLista.h"
#include "core/UnMensagens.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

TGradeBusca::TGradeBusca(TConexao &conexao, QWidget *pai, const QString &nomeLista) : QObject(pai)
{
    grid = new QTableView(pai);
    grid->setObjectName(QStringLiteral("grid"));
    // The list gets the grid as its view; both are children of pai, not of this object.
    lista = new TLista(conexao, grid, pai);
    lista->setObjectName(nomeLista);
}

QLineEdit *TGradeBusca::criarBusca(QWidget *pai, const QString &nome, const QString &dica)
{
    auto *caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setPlaceholderText(dica);
    ligarBusca(caixa);
    return caixa;
}

void TGradeBusca::ligarBusca(QLineEdit *caixa)
{
    // busca holds only the last box joined, so a later call replaces the one kept here.
    busca = caixa;
    // every search box carries the grid it fills, so that whoever walks the screens finds them all
    busca->setProperty(PropriedadeBusca, QVariant::fromValue<QObject *>(grid));
    TTecladoLista::instalar(busca, grid, lista);
}

QHBoxLayout *TGradeBusca::criarLinhaBusca(QWidget *pai, const QString &dicaProcurar)
{
    // The new box is reached below through busca, which ligarBusca has just set.
    criarBusca(pai, QStringLiteral("txtProcurar"), QStringLiteral("Digite parte do texto e tecle Enter"));
    btProcurar = new QToolButton(pai);
    btProcurar->setObjectName(QStringLiteral("btProcurar"));
    btProcurar->setIcon(icone(TIcone::Procurar));
    btProcurar->setToolTip(dicaProcurar);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Procurar:"), pai));
    linha->addWidget(busca, 1);
    linha->addWidget(btProcurar);
    // Tab goes from the search to the grid, as the row and the grid stand on screen
    QWidget::setTabOrder(busca, btProcurar);
    QWidget::setTabOrder(btProcurar, grid);
    return linha;
}

QMenu *TGradeBusca::criarMenu(const QString &nome)
{
    // The menu is a child of the grid, and the connection below is tied to the menu, so it ends
    // when the menu is destroyed.
    auto *menu = new QMenu(grid);
    menu->setObjectName(nome);
    // a disabled item says why
    menu->setToolTipsVisible(true);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint &p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
    return menu;
}

QAction *TGradeBusca::criarItensRegistro(QMenu *menu, const ItemMenu &novo, const ItemMenu &abrir,
                                         const ItemMenu &excluir)
{
    // Each action is written back through the reference in ItemMenu, so the screen's own action
    // pointers are filled.
    novo.acao = itemMenu(grid, menu, novo.nome, novo.texto, {QKeySequence(Qt::Key_Insert)});
    abrir.acao = itemMenu(grid, menu, abrir.nome, abrir.texto,
                          {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    excluir.acao = itemMenu(grid, menu, excluir.nome, excluir.texto, {QKeySequence(Qt::Key_Delete)});
    menu->addSeparator();
    return itemMenu(grid, menu, QStringLiteral("mnImprimir"), QStringLiteral("Imprimir lista"),
                    {QKeySequence(Qt::CTRL | Qt::Key_P)});
}

QWidget *TGradeBusca::criarLetras(QWidget *pai, std::function<void(QToolButton *)> aoEscolher)
{
    auto *faixa = new QWidget(pai);
    faixa->setObjectName(QStringLiteral("letras"));
    // Exclusive, so at most one letter stays checked; the group belongs to this object.
    FLetras = new QButtonGroup(this);
    FLetras->setExclusive(true);
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(2);
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        // the registers never had T and V
        if (c == u't' || c == u'v')
            continue;
        auto *b = new QToolButton(faixa);
        // Names run btLetraA onwards, skipping T and V, so the strip has 24 buttons.
        b->setObjectName(QStringLiteral("btLetra") + QChar(c).toUpper());
        b->setText(QString(QChar(c)));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(26);
        FLetras->addButton(b);
        letras << b;
        linha->addWidget(b);
        // Each click runs the screen's handler inside TMensagens::proteger, with the button that
        // was clicked.
        connect(b, &QToolButton::clicked, this,
                [b, aoEscolher] { TMensagens::proteger([b, aoEscolher] { aoEscolher(b); }); });
    }
    linha->addStretch();
    return faixa;
}

void TGradeBusca::soltarLetras()
{
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while all
    // are cleared and set again afterwards.
    FLetras->setExclusive(false);
    for (QToolButton *b : std::as_const(letras))
        b->setChecked(false);
    FLetras->setExclusive(true);
}

void TGradeBusca::pintarLinhasImpares(QTableView *grade)
{
    // The style sheet selects the grid by this dynamic property, which is read when the grid is
    // polished; hence the unpolish and polish below.
    grade->setProperty("linhasImpares", true);
    // a grid already polished takes the rule again
    grade->style()->unpolish(grade);
    grade->style()->polish(grade);
}
