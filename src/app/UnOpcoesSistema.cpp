/*
 * Shows a system options dialog whose tree holds a single entry, "Configurar Servidor".
 * Double-clicking that entry opens the server settings dialog on the shared settings and, on OK,
 * writes the four values typed there through TConfiguracao::gravar inside TMensagens::proteger.
 */
#include "UnOpcoesSistema.h"

#include "UnConfiguracao.h"
#include "UnConfigurarServidor.h"
#include "core/UnMensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

TFrmOpcoesSistema::TFrmOpcoesSistema(const TConfiguracao &configuracao, QWidget *parent)
    : QDialog(parent), FConfiguracao(configuracao)
{
    setObjectName(QStringLiteral("FrmOpcoesSistema"));
    setWindowTitle(QStringLiteral("FrmOpcoesSistema"));
    auto *painel = new QLabel(QStringLiteral("Opções do sistema"), this);
    painel->setObjectName(QStringLiteral("pnlTopo"));
    painel->setProperty("papel", QStringLiteral("painelGrande"));

    opcoes = new QTreeWidget(this);
    opcoes->setObjectName(QStringLiteral("opcoes"));
    opcoes->setHeaderHidden(true);
    opcoes->setMaximumWidth(220);
    opcoes->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Configurar Servidor")}));
    connect(opcoes, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { abrirOpcao(item); });

    auto *corpo = new QHBoxLayout;
    corpo->addWidget(opcoes);
    corpo->addStretch();
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(painel);
    raiz->addLayout(corpo, 1);
    resize(560, 360);
}

// Ignores a null item, any item other than the tree's current one, and any label except
// "Configurar Servidor". A cancelled settings dialog leaves the stored settings untouched.
void TFrmOpcoesSistema::abrirOpcao(QTreeWidgetItem *item)
{
    if (!item || item != opcoes->currentItem() || item->text(0) != QLatin1String("Configurar Servidor"))
        return;
    TfrmConfigurarServidor dlg(FConfiguracao, this);
    if (TMensagens::executar(dlg) != QDialog::Accepted)
        return;
    TMensagens::proteger([&] {
        // The values go in the order servidor, banco, usuario, senha, which is the same order
        // TfrmPrincipal::gravarConfiguracao uses.
        FConfiguracao.gravar({dlg.servidor->text(), dlg.banco->text(), dlg.usuario->text(), dlg.senha->text()});
    });
}
