/*
 * Builds the frame of the record windows. A tab widget used as ribbon becomes the menu widget,
 * with the application menu behind an "Arquivo" corner button, and an empty pnConteudo becomes the
 * central widget. Each menu item is wired to a virtual command. Sair closes, "Salvar e Fechar"
 * closes only after salvar reports success, and Novo, Alterar, Salvar and Imprimir go through
 * conectarProtegido.
 */
#include "UnTemplateForm.h"

#include "UnPartesBase.h"
#include "core/UnTeclado.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

TfrmTemplateForm::TfrmTemplateForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmTemplateForm"));
    // a window of its own (own task-bar button) even when it has an owner
    setWindowFlag(Qt::Window);
    resize(960, 640);

    ribbon = new QTabWidget(this);
    ribbon->setObjectName(QStringLiteral("ribbon"));
    ribbon->tabBar()->setObjectName(QStringLiteral("ribbonAbas"));
    ribbon->setDocumentMode(true);
    mnAplicacao = new QMenu(this);
    mnAplicacao->setObjectName(QStringLiteral("mnAplicacao"));
    // Each item gets its object name and text from itemMenu, then its icon. Items appear in
    // mnAplicacao in call order, so the separators placed between calls group them.
    const auto item = [this](const char *nome, const QString &texto, TIcone figura) {
        QAction *a = itemMenu(this, mnAplicacao, QString::fromLatin1(nome), texto);
        a->setIcon(icone(figura));
        return a;
    };
    mnSair = item("mnSair", QStringLiteral("Sair"), TIcone::Fechar);
    mnAplicacao->addSeparator();
    mnNovo = item("mnNovo", QStringLiteral("Novo"), TIcone::Novo);
    mnAlterar = item("mnAlterar", QStringLiteral("Alterar"), TIcone::Editar);
    mnSalvar = item("mnSalvar", QStringLiteral("Salvar"), TIcone::Salvar);
    mnSalvarFechar = item("mnSalvarFechar", QStringLiteral("Salvar e Fechar"), TIcone::SalvarNovo);
    mnAplicacao->addSeparator();
    mnImprimir = item("mnImprimir", QStringLiteral("Imprimir"), TIcone::Imprimir);

    btMenuAplicacao = new QToolButton(ribbon);
    btMenuAplicacao->setObjectName(QStringLiteral("btMenuAplicacao"));
    btMenuAplicacao->setText(QStringLiteral("Arquivo"));
    btMenuAplicacao->setMenu(mnAplicacao);
    btMenuAplicacao->setPopupMode(QToolButton::InstantPopup);
    // As the top-left corner widget, the menu button sits before the tabs rather than being a page
    // of its own.
    ribbon->setCornerWidget(btMenuAplicacao, Qt::TopLeftCorner);

    pgPaginaInicial = adicionarPagina(QStringLiteral("Página inicial"), QStringLiteral("pgPaginaInicial"));
    // as tall as its pages ask, never stretched by the record below
    ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Set as menu widget, the ribbon stays above pnConteudo and outside the central area a derived
    // window fills.
    setMenuWidget(ribbon);

    pnConteudo = new QWidget(this);
    pnConteudo->setObjectName(QStringLiteral("pnConteudo"));
    setCentralWidget(pnConteudo);

    connect(mnSair, &QAction::triggered, this, &QWidget::close);
    connect(mnSalvarFechar, &QAction::triggered, this, &TfrmTemplateForm::salvarFechar);
    conectarProtegido(mnNovo, &QAction::triggered, this, &TfrmTemplateForm::novo);
    conectarProtegido(mnAlterar, &QAction::triggered, this, &TfrmTemplateForm::alterar);
    conectarProtegido(mnSalvar, &QAction::triggered, this, [this] { salvar(); });
    conectarProtegido(mnImprimir, &QAction::triggered, this, &TfrmTemplateForm::imprimir);

    TNavegacaoTeclado::instalar(this);
}

TBarraFerramentas *TfrmTemplateForm::adicionarPagina(const QString &titulo, const QString &nome)
{
    auto *pagina = new TBarraFerramentas(nome, ribbon);
    // an empty page keeps the height of one with buttons
    pagina->setMinimumHeight(84);
    ribbon->addTab(pagina, titulo);
    return pagina;
}

void TfrmTemplateForm::salvarFechar()
{
    bool salvo = false;
    // salvo starts false and is set only by a completed salvar call. If that call does not
    // complete inside proteger, or returns false, the window stays open.
    TMensagens::proteger([&] { salvo = salvar(); });
    if (salvo)
        close();
}
