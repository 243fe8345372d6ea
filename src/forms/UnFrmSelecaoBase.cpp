/*
 * Builds the pick-list dialog around a TGradeBusca grid: a top panel with the label, search box
 * and icon, a hidden side panel, the grid and a status bar with the record count. The derived
 * dialog calls definirSql and definirColunas; filtrar then runs the statement with the search
 * pattern in its first placeholder plus the values set through definirParametro. The search runs
 * when the dialog is shown and at most keys released in the box, and Enter or a double-click
 * accepts only while a record is current.
 */
#include "UnFrmSelecaoBase.h"

#include "UnGradeBusca.h"
#include "UnIcones.h"
#include "core/UnMensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSelecaoBase::TfrmSelecaoBase(TSessao &sessao, QWidget *parent) : QDialog(parent), sessao(sessao)
{
    setObjectName(QStringLiteral("frmSelecaoBase"));
    resize(560, 420);

    // The grid and its list come from TGradeBusca, and criarBusca below also gives the search box
    // the grid's keyboard handling.
    auto *grade = new TGradeBusca(sessao.Conexao, this, QStringLiteral("QProcurar"));
    grid = grade->grid;
    QProcurar = grade->lista;
    pnTopo = new QFrame(this);
    pnTopo->setObjectName(QStringLiteral("pnTopo"));
    lbProcurar = new QLabel(QStringLiteral("Procurar por"), pnTopo);
    lbProcurar->setObjectName(QStringLiteral("lbProcurar"));
    txtProcurar = grade->criarBusca(pnTopo, QStringLiteral("txtProcurar"), QString());
    setTabOrder(txtProcurar, grid);
    imgTopo = new QToolButton(pnTopo);
    imgTopo->setObjectName(QStringLiteral("imgTopo"));
    // A decorative icon: it takes no focus, so Tab never stops on it.
    imgTopo->setIcon(icone(TIcone::Procurar));
    imgTopo->setIconSize(QSize(32, 32));
    imgTopo->setAutoRaise(true);
    imgTopo->setFocusPolicy(Qt::NoFocus);
    auto *campo = new QVBoxLayout;
    campo->setSpacing(2);
    campo->addWidget(lbProcurar);
    campo->addWidget(txtProcurar);
    auto *topo = new QHBoxLayout(pnTopo);
    topo->setContentsMargins(10, 8, 5, 8);
    topo->addLayout(campo, 1);
    topo->addWidget(imgTopo);

    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    TGradeBusca::pintarLinhasImpares(grid);
    // The dialog watches the box's key releases itself, to re-run the search.
    txtProcurar->installEventFilter(this);
    connect(grid, &QTableView::doubleClicked, this, &TfrmSelecaoBase::confirmar);

    pnLateral = new QFrame(this);
    pnLateral->setObjectName(QStringLiteral("pnLateral"));
    pnLateral->hide();

    statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    statusBar->setSizeGripEnabled(false);
    connect(QProcurar, &TLista::quantidadeMudou, this, &TfrmSelecaoBase::contar);

    auto *centro = new QHBoxLayout;
    centro->setContentsMargins(6, 6, 6, 0);
    centro->addWidget(pnLateral);
    centro->addWidget(grid, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(pnTopo);
    raiz->addLayout(centro, 1);
    raiz->addWidget(statusBar);
}

void TfrmSelecaoBase::definirSql(const QString &sql)
{
    // Only the first placeholder's name is kept, to receive the search pattern; the other
    // parameters are cleared because they belonged to the previous statement.
    const QStringList nomes = TConexao::nomesParametros(sql);
    FParametroBusca = nomes.value(0);
    FParametros.clear();
    QProcurar->definirSql(sql);
}

void TfrmSelecaoBase::definirParametro(const QString &nome, const QVariant &valor) { FParametros.insert(nome, valor); }

void TfrmSelecaoBase::definirColunas(const QList<TLista::Coluna> &colunas) { QProcurar->definirColunas(colunas); }

QString TfrmSelecaoBase::padraoBusca(const QString &texto) const { return TLista::padraoContem(texto.toUpper()); }

void TfrmSelecaoBase::filtrar()
{
    // Without a placeholder there is nothing to narrow, so the list is left as it is.
    if (FParametroBusca.isEmpty())
        return;
    // A copy, so the search pattern never lands in the stored parameters.
    Parametros p = FParametros;
    p.insert(FParametroBusca, padraoBusca(txtProcurar->text()));
    QProcurar->abrir(p);
}

void TfrmSelecaoBase::contar()
{
    statusBar->showMessage(QStringLiteral("Registros encontrados:") + QProcurar->textoQuantidade()
                           + QStringLiteral(" registros"));
}

void TfrmSelecaoBase::confirmar()
{
    if (QProcurar->temRegistro())
        accept();
}

void TfrmSelecaoBase::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    txtProcurar->setFocus();
    // The first search runs on showing, so the list is filled before anything is typed; it runs
    // inside TMensagens::proteger like every search here.
    TMensagens::proteger([this] { filtrar(); });
}

void TfrmSelecaoBase::keyPressEvent(QKeyEvent *evento)
{
    // Enter with no modifier, or only the keypad one, confirms; Shift+Enter, for example, falls
    // through to QDialog.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter)
        && !(evento->modifiers() & ~Qt::KeypadModifier)) {
        confirmar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TfrmSelecaoBase::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == txtProcurar && evento->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent *>(evento)->key();
        // Up and Down walk the grid; a modifier alone changes no text
        const bool narrows = k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Shift && k != Qt::Key_Control
            && k != Qt::Key_Alt && k != Qt::Key_Meta && k != Qt::Key_AltGr;
        // Every other key re-runs the search, including keys that change no text such as Left,
        // Right or the function keys.
        if (narrows)
            TMensagens::proteger([this] { filtrar(); });
    }
    // The base result lets the key event go on to the box as usual.
    return QDialog::eventFilter(objeto, evento);
}
