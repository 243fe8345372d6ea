#include "UnTemplateForm.h"

#include "core/UnMensagens.h"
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
    ribbon->setStyleSheet(QStringLiteral(
        "QTabWidget#ribbon { background: #f4f6f9; }"
        "QTabWidget#ribbon::pane { border: none; border-bottom: 1px solid #d5dbe3; }"
        "QTabWidget#ribbon > QTabBar { background: #e9edf2; }"
        "QTabWidget#ribbon > QTabBar::tab { background: transparent; border: 1px solid transparent;"
        " border-bottom: none; padding: 5px 16px; margin-top: 3px; color: #33404d; }"
        "QTabWidget#ribbon > QTabBar::tab:selected { background: #f4f6f9; border-color: #d5dbe3;"
        " border-top-left-radius: 3px; border-top-right-radius: 3px; }"
        "QTabWidget#ribbon > QTabBar::tab:hover:!selected { background: #dde5ef; }"
        "QToolButton#btMenuAplicacao { background: #2563a5; color: white; border: none; padding: 4px 14px;"
        " margin: 3px 6px 0 0; border-top-left-radius: 3px; border-top-right-radius: 3px; font-weight: 600; }"
        "QToolButton#btMenuAplicacao:hover { background: #2f74bd; }"
        "QToolButton#btMenuAplicacao::menu-indicator { image: none; }"));

    mnAplicacao = new QMenu(this);
    mnAplicacao->setObjectName(QStringLiteral("mnAplicacao"));
    const auto item = [this](const char *nome, const QString &texto, TIcone figura) {
        QAction *a = mnAplicacao->addAction(icone(figura), texto);
        a->setObjectName(QString::fromLatin1(nome));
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
    ribbon->setCornerWidget(btMenuAplicacao, Qt::TopLeftCorner);

    pgPaginaInicial = adicionarPagina(QStringLiteral("Página inicial"), QStringLiteral("pgPaginaInicial"));
    // as tall as its pages ask, never stretched by the record below
    ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMenuWidget(ribbon);

    pnConteudo = new QWidget(this);
    pnConteudo->setObjectName(QStringLiteral("pnConteudo"));
    setCentralWidget(pnConteudo);

    connect(mnSair, &QAction::triggered, this, &QWidget::close);
    connect(mnSalvarFechar, &QAction::triggered, this, &TfrmTemplateForm::salvarFechar);
    connect(mnNovo, &QAction::triggered, this, [this] { TMensagens::proteger([this] { novo(); }); });
    connect(mnAlterar, &QAction::triggered, this, [this] { TMensagens::proteger([this] { alterar(); }); });
    connect(mnSalvar, &QAction::triggered, this, [this] { TMensagens::proteger([this] { salvar(); }); });
    connect(mnImprimir, &QAction::triggered, this, [this] { TMensagens::proteger([this] { imprimir(); }); });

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
    TMensagens::proteger([&] { salvo = salvar(); });
    if (salvo)
        close();
}
