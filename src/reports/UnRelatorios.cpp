/*
 * Builds a report viewer widget with three parts: a toolbar of captioned button groups, a body
 * layout that receives an embedded web view on the first render, and a status bar that shows the
 * URL last loaded. buscarRelatorio stores the report, title and parameters. Each later renderizar
 * turns them into a URL through TRelatorioClass, in the format chosen by the PDF/HTML toggles or
 * by the export menu, and loads it. Downloads started by the page go through a save dialog.
 * Printing and page setup share one printer object that is created when first needed.
 * TfrmRelatorioNaoModal hosts the viewer inside a dialog and turns the viewer's own close into a
 * reject of that dialog.
 */
#include "UnRelatorios.h"

#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"

#include <QButtonGroup>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The picture of a toolbar button, looked up once and shared by every viewer: a new QIcon per viewer
// would add its drawings to Qt's pixmap cache each time a report opens.
QIcon iconeCompartilhado(const char *icone, QStyle::StandardPixmap reserva, const QStyle *estilo)
{
    // The cache is keyed only by theme name and lives for the whole program. The fallback pixmap
    // and style given on the first call for a name are the ones kept; those passed on later calls
    // with the same name are ignored.
    static QHash<QString, QIcon> icones;
    const QString nome = QString::fromLatin1(icone);
    auto i = icones.constFind(nome);
    if (i == icones.cend())
        i = icones.insert(nome, QIcon::fromTheme(nome, estilo->standardIcon(reserva)));
    return *i;
}

// The button is parented to pai, so Qt deletes it along with pai. The 64-pixel minimum width keeps
// short captions such as "pdf" from producing narrower buttons than the rest.
QToolButton *novoBotao(QWidget *pai, const char *nome, const QString &texto, const char *icone,
                       QStyle::StandardPixmap reserva)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    // The style is read from pai, so pai must not be null here.
    b->setIcon(iconeCompartilhado(icone, reserva, pai->style()));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setIconSize(QSize(24, 24));
    b->setMinimumWidth(64);
    return b;
}

// A captioned group of buttons, as the toolbar shows them.
QWidget *novoGrupo(QWidget *pai, const char *nome, const QString &legenda, const QList<QToolButton *> &botoes)
{
    // Each group is a vertical box: the row of buttons on top and a centred caption label
    // underneath.
    auto *grupo = new QWidget(pai);
    grupo->setObjectName(QString::fromLatin1(nome));
    auto *v = new QVBoxLayout(grupo);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(0);
    auto *linha = new QHBoxLayout;
    linha->setSpacing(2);
    for (auto *b : botoes) {
        // The buttons were created on the bar. Reparenting them moves ownership and placement into
        // the group.
        b->setParent(grupo);
        linha->addWidget(b);
    }
    v->addLayout(linha);
    auto *rotulo = new QLabel(legenda, grupo);
    rotulo->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Legenda"));
    rotulo->setAlignment(Qt::AlignCenter);
    // This dynamic property gives a style sheet something to match caption labels by, without
    // depending on their object names.
    rotulo->setProperty("papel", QStringLiteral("legenda"));
    v->addWidget(rotulo);
    return grupo;
}

// A sunken vertical line drawn between two toolbar groups.
QFrame *novoSeparador(QWidget *pai)
{
    auto *s = new QFrame(pai);
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    return s;
}

} // namespace

TfrmRelatorios::TfrmRelatorios(TSessao &sessao, QWidget *parent) : QWidget(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("frmRelatorios"));
    // With this attribute, closing the viewer destroys it. TfrmRelatorioNaoModal switches it off
    // for the viewer it embeds.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Impressão de relatórios..."));

    auto *barra = new QFrame(this);
    barra->setObjectName(QStringLiteral("pnBotoes"));
    barra->setFrameShape(QFrame::StyledPanel);
    btImpressaoRapida = novoBotao(barra, "btImpressaoRapida", QStringLiteral("Impressão rápida"), "document-print",
                                  QStyle::SP_FileDialogDetailedView);
    btPdf = novoBotao(barra, "btPdf", QStringLiteral("pdf"), "application-pdf", QStyle::SP_FileIcon);
    btHtml = novoBotao(barra, "btHtml", QStringLiteral("html"), "text-html", QStyle::SP_FileDialogContentsView);
    btExportar = novoBotao(barra, "btExportar", QStringLiteral("Exportar para..."), "document-save-as",
                           QStyle::SP_DialogSaveButton);
    btConfigImpressao = novoBotao(barra, "btConfigImpressao", QStringLiteral("Config. Impressão"),
                                  "document-page-setup", QStyle::SP_FileDialogInfoView);
    btFechar = novoBotao(barra, "btFechar", QStringLiteral("Fechar janela"), "window-close",
                         QStyle::SP_DialogCloseButton);

    // PDF and HTML are checkable and joined in an exclusive group, with PDF checked from the
    // start. This guarantees that renderizar always finds exactly one of the two checked.
    for (auto *b : {btPdf, btHtml})
        b->setCheckable(true);
    btPdf->setChecked(true);
    auto *visualizar = new QButtonGroup(this);
    visualizar->setExclusive(true);
    visualizar->addButton(btPdf);
    visualizar->addButton(btHtml);

    auto *menuExportar = new QMenu(btExportar);
    menuExportar->setObjectName(QStringLiteral("mnExportar"));
    mnArquivoDoc = menuExportar->addAction(QStringLiteral("Arquivo .DOC"));
    mnArquivoDoc->setObjectName(QStringLiteral("mnArquivoDoc"));
    mnArquivoXls = menuExportar->addAction(QStringLiteral("Arquivo XLS"));
    mnArquivoXls->setObjectName(QStringLiteral("mnArquivoXls"));
    btExportar->setMenu(menuExportar);
    // In MenuButtonPopup mode, the main part of the button emits clicked and the arrow opens the
    // DOC/XLS menu.
    btExportar->setPopupMode(QToolButton::MenuButtonPopup);
    btExportar->setMinimumWidth(88);

    auto *linhaBotoes = new QHBoxLayout(barra);
    linhaBotoes->setContentsMargins(2, 2, 2, 2);
    linhaBotoes->addWidget(
        novoGrupo(barra, "gbImprimir", QStringLiteral("Imprimir"), {btImpressaoRapida, btConfigImpressao}));
    linhaBotoes->addWidget(novoSeparador(barra));
    linhaBotoes->addWidget(novoGrupo(barra, "gbVisualizar", QStringLiteral("Visualizar"), {btPdf, btHtml}));
    linhaBotoes->addWidget(novoSeparador(barra));
    linhaBotoes->addWidget(novoGrupo(barra, "gbSalvar", QStringLiteral("Salvar arquivo..."), {btExportar}));
    linhaBotoes->addWidget(novoSeparador(barra));
    linhaBotoes->addWidget(novoGrupo(barra, "gbFechar", QStringLiteral("Fechar"), {btFechar}));
    linhaBotoes->addStretch();

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    // The URL text can be selected so it can be copied. urlAtual reads this label back, so the
    // label also serves as the record of the last URL.
    lbUrl = new QLabel(status);
    lbUrl->setObjectName(QStringLiteral("lbUrl"));
    lbUrl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status->addWidget(lbUrl, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    // The body layout stays empty until criarNavegador adds the web view. Its stretch factor of 1
    // gives it all the height left over by the bar and the status bar.
    FCorpo = new QVBoxLayout;
    layout->addLayout(FCorpo, 1);
    layout->addWidget(status);

    connect(btImpressaoRapida, &QToolButton::clicked, this, [this] { TMensagens::proteger([this] { imprimir(); }); });
    connect(btConfigImpressao, &QToolButton::clicked, this,
            [this] { TMensagens::proteger([this] { configurarImpressao(); }); });
    // These three buttons render with an empty format, which makes the toggles decide. Clicking
    // HTML, for example, checks it before clicked fires, so renderizar sees btHtml checked and
    // picks FabricaHTML.
    for (auto *b : {btPdf, btHtml, btExportar})
        connect(b, &QToolButton::clicked, this, [this] { TMensagens::proteger([this] { renderizar(); }); });
    // DOC and XLS pass an explicit format and leave the toggles alone. The next click on PDF, HTML
    // or Exportar therefore goes back to the toggled format.
    connect(mnArquivoDoc, &QAction::triggered, this,
            [this] { TMensagens::proteger([this] { renderizar(TRelatorioClass::FabricaDOC); }); });
    connect(mnArquivoXls, &QAction::triggered, this,
            [this] { TMensagens::proteger([this] { renderizar(TRelatorioClass::FabricaXLS); }); });
    // A plain close: on a standalone viewer it triggers WA_DeleteOnClose; inside
    // TfrmRelatorioNaoModal the event filter takes over instead.
    connect(btFechar, &QToolButton::clicked, this, &QWidget::close);
}

TfrmRelatorios::~TfrmRelatorios() = default;

TfrmRelatorios *TfrmRelatorios::criar(TSessao &sessao, const QString &relatorio, const QString &titulo,
                                      const QString &parametros, const QString &tituloFormulario)
{
    // The viewer has no parent. The caller places it, and WA_DeleteOnClose frees it when it is
    // closed.
    auto *visualizador = new TfrmRelatorios(sessao);
    if (!tituloFormulario.isEmpty())
        visualizador->setWindowTitle(tituloFormulario);
    visualizador->buscarRelatorio(relatorio, titulo, parametros);
    return visualizador;
}

void TfrmRelatorios::buscarRelatorio(const QString &relatorio, const QString &titulo, const QString &parametros)
{
    // These fields are kept so that every later render, including format switches, reloads the
    // same request.
    Frelatorio = relatorio;
    Ftitulo = titulo;
    Fparametros = parametros;
    renderizar();
}

void TfrmRelatorios::renderizar(const QString &fabrica)
{
    // With an empty fabrica the toggles choose. For example, if btPdf is checked, f becomes
    // FabricaPDF.
    QString f = fabrica;
    if (f.isEmpty())
        f = btPdf->isChecked() ? TRelatorioClass::FabricaPDF : TRelatorioClass::FabricaHTML;
    setWindowTitle(Ftitulo);
    // A TRelatorioClass is built from the session on each call and used only to produce this URL.
    const QString url = TRelatorioClass(FSessao).url(f, Frelatorio, Fparametros);
    // criarNavegador must run before FNavegador is used. On the first render it creates the web
    // view; on later renders it does nothing.
    criarNavegador();
    FNavegador->setUrl(QUrl(url));
    lbUrl->setText(url);
}

QString TfrmRelatorios::urlAtual() const { return lbUrl->text(); }

void TfrmRelatorios::criarNavegador()
{
    // The early return means the view and its two connections below are set up exactly once per
    // viewer.
    if (FNavegador)
        return;
    FNavegador = new QWebEngineView(this);
    FNavegador->setObjectName(QStringLiteral("wbRelatorio"));
    // without both the PDF viewer stays off and a PDF answer turns into a download
    FNavegador->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    FNavegador->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
    FCorpo->addWidget(FNavegador);
    // every viewer hears the profile's downloads; each takes only its own page's
    connect(FNavegador->page()->profile(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest *arquivo) {
                // The download signal belongs to the profile, which other views can share.
                // Comparing pages keeps each viewer to its own downloads, so one save dialog opens
                // per download instead of one per viewer.
                if (arquivo->page() == FNavegador->page())
                    oferecerArquivo(arquivo);
            });
    // A print request coming from the page, such as the page's own print command, opens the same
    // dialog as the "Impressão rápida" button.
    connect(FNavegador, &QWebEngineView::printRequested, this,
            [this] { TMensagens::proteger([this] { imprimir(); }); });
}

void TfrmRelatorios::oferecerArquivo(QWebEngineDownloadRequest *arquivo)
{
    // The dialog starts with the directory and file name suggested for the download.
    QFileDialog dialogo(this, QStringLiteral("Salvar arquivo..."),
                        QDir(arquivo->downloadDirectory()).filePath(arquivo->downloadFileName()));
    dialogo.setObjectName(QStringLiteral("dlgSalvarArquivo"));
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    // The suffix of the suggested name becomes the default. For example, if the suggestion is
    // "rel.pdf" and the user types "notas", the file is saved as "notas.pdf".
    const QString extensao = QFileInfo(arquivo->downloadFileName()).suffix();
    if (!extensao.isEmpty())
        dialogo.setDefaultSuffix(extensao);
    // On cancel, or when no file was selected, the request is cancelled, so nothing is written.
    if (TMensagens::executar(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        arquivo->cancel();
        return;
    }
    const QFileInfo destino(dialogo.selectedFiles().constFirst());
    // The chosen path is set on the request before accept(), which then starts the download to
    // that place.
    arquivo->setDownloadDirectory(destino.absolutePath());
    arquivo->setDownloadFileName(destino.fileName());
    // Only an interrupted download is reported, with the browser's reason text. A download that
    // completes is silent.
    connect(arquivo, &QWebEngineDownloadRequest::isFinishedChanged, this, [arquivo] {
        if (arquivo->state() == QWebEngineDownloadRequest::DownloadInterrupted)
            TMensagens::erro(QStringLiteral("Erro"), arquivo->interruptReasonString());
    });
    arquivo->accept();
}

QPrinter &TfrmRelatorios::impressora()
{
    // The printer is created once, at high resolution, and kept for the viewer's lifetime.
    // Settings chosen in page setup are therefore still in place for the next print.
    if (!FImpressora)
        FImpressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *FImpressora;
}

void TfrmRelatorios::imprimir()
{
    // Before the first render there is no page to print, so the call does nothing.
    if (!FNavegador)
        return;
    // The print dialog edits the same printer object that is then passed to print().
    QPrintDialog dialogo(&impressora(), this);
    dialogo.setObjectName(QStringLiteral("dlgImprimir"));
    if (TMensagens::executar(dialogo) == QDialog::Accepted)
        FNavegador->print(&impressora());
}

void TfrmRelatorios::configurarImpressao()
{
    // The page setup dialog writes its choices into the shared printer. It prints nothing itself;
    // imprimir uses those choices later.
    QPageSetupDialog dialogo(&impressora(), this);
    dialogo.setObjectName(QStringLiteral("dlgConfigImpressao"));
    TMensagens::executar(dialogo);
}

TfrmRelatorioNaoModal::TfrmRelatorioNaoModal(TSessao &sessao, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRelatorioNaoModal"));
    // The viewer is a child of the dialog, so it is deleted together with the dialog.
    FVisualizador = new TfrmRelatorios(sessao, this);
    // Without this, the viewer's "Fechar janela" would destroy the viewer and leave the dialog
    // empty.
    FVisualizador->setAttribute(Qt::WA_DeleteOnClose, false);
    // The filter lets the dialog intercept the viewer's Close event; see eventFilter.
    FVisualizador->installEventFilter(this);
    setWindowTitle(FVisualizador->windowTitle());
    // The dialog's caption follows the viewer's. renderizar sets the viewer's caption to the
    // report title, so the dialog shows that title too.
    connect(FVisualizador, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FVisualizador);
    resize(880, 462);
}

void TfrmRelatorioNaoModal::buscarRelatorio(const QString &relatorio, const QString &titulo, const QString &parametros)
{
    FVisualizador->buscarRelatorio(relatorio, titulo, parametros);
}

bool TfrmRelatorioNaoModal::eventFilter(QObject *objeto, QEvent *evento)
{
    // "Fechar janela" closes this window, not the viewer inside it
    if (objeto == FVisualizador && evento->type() == QEvent::Close) {
        // Ignoring the event and returning true keeps the viewer open. reject() hides the dialog
        // and, if the dialog is running under exec(), ends it with Rejected.
        evento->ignore();
        reject();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
