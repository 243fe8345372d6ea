/*
 * Dialog for entering the database connection settings. Each time it is shown it refills the
 * server, database and user from the configuration file and always leaves the password empty.
 * Gravar checks that every field can be stored in that file, then only accepts the dialog. Nothing
 * is written here.
 */
#include "UnConfigurarServidor.h"

#include "UnConfiguracao.h"
#include "core/UnMensagens.h"
#include "core/UnTeclado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TfrmConfigurarServidor::TfrmConfigurarServidor(const TConfiguracao &configuracao, QWidget *parent)
    : QDialog(parent), FConfiguracao(configuracao)
{
    setObjectName(QStringLiteral("frmConfigurarServidor"));
    setWindowTitle(QStringLiteral("Configurar banco de dados"));

    auto *imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("imgServidor"));
    imagem->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(48, 48));
    auto *texto = new QLabel(QStringLiteral("Digite as informações de conexão com o banco de dados"), this);
    texto->setObjectName(QStringLiteral("lbInstrucao"));
    texto->setWordWrap(true);

    const auto edit = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    servidor = edit("servidor");
    banco = edit("banco");
    usuario = edit("usuario");
    senha = edit("senha");
    senha->setEchoMode(QLineEdit::Password);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Servidor:"), servidor);
    campos->addRow(QStringLiteral("Banco:"), banco);
    campos->addRow(QStringLiteral("Usuario:"), usuario);
    campos->addRow(QStringLiteral("Senha:"), senha);

    auto *btGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btGravar->setObjectName(QStringLiteral("btGravar"));
    btGravar->setDefault(true);
    auto *btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    connect(btGravar, &QPushButton::clicked, this, &TfrmConfigurarServidor::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *topo = new QHBoxLayout;
    topo->addWidget(imagem, 0, Qt::AlignTop);
    auto *direita = new QVBoxLayout;
    direita->addWidget(texto);
    direita->addLayout(campos);
    topo->addLayout(direita);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btGravar);
    botoes->addWidget(btCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addLayout(botoes);
    // The width is fixed at 420, and the height is taken from the finished layout, so every row
    // fits.
    setFixedSize(420, sizeHint().height());

    TNavegacaoTeclado::instalar(this);
}

void TfrmConfigurarServidor::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Without a readable file the fields keep whatever they held. The password is cleared on every
    // show, so the stored one is never displayed.
    if (const auto dados = FConfiguracao.ler()) {
        servidor->setText(dados->servidor);
        banco->setText(dados->banco);
        usuario->setText(dados->usuario);
    }
    senha->clear();
    servidor->setFocus();
}

void TfrmConfigurarServidor::gravar()
{
    // A "§" would split the stored fields and characters above U+00FF would lose their high byte.
    const std::pair<QLineEdit *, const char *> campos[] = {
        {servidor, "Servidor"}, {banco, "Banco"}, {usuario, "Usuario"}, {senha, "Senha"}};
    // The fields are checked in form order, and the first one that cannot be stored stops the
    // check and receives focus.
    for (const auto &[e, rotulo] : campos) {
        if (!TConfiguracao::valorGravavel(e->text())) {
            // the offending character is not repeated: it may be part of the password
            TMensagens::erro(QStringLiteral("Erro"),
                             QStringLiteral("O campo \"%1\" contém um caractere que não pode ser gravado nas "
                                            "configurações: o \"§\" ou um caractere fora do alfabeto Latin-1.")
                                 .arg(QString::fromLatin1(rotulo)));
            e->setFocus();
            return;
        }
    }
    accept();
}
