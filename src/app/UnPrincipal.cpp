#include "UnPrincipal.h"

#include "UnConfigurarServidor.h"
#include "core/UnMensagens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTabWidget>

TfrmPrincipal::TfrmPrincipal(const QString &diretorioConfiguracao, QWidget *parent)
    : QMainWindow(parent), FConfiguracao(diretorioConfiguracao)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->setTabsClosable(true);
    tabs->setDocumentMode(true);
    setCentralWidget(tabs);
    FSessao.Conexao.definirTratadorErro([this](const ErroBanco &e) { ConexaoError(e); });
}

bool TfrmPrincipal::configurarServidor()
{
    TfrmConfigurarServidor dlg(FConfiguracao, this);
    if (TMensagens::executar(dlg) != QDialog::Accepted)
        return false;
    return TMensagens::proteger([&] {
        gravarConfiguracao(dlg.servidor->text(), dlg.banco->text(), dlg.usuario->text(), dlg.senha->text());
    });
}

bool TfrmPrincipal::lerConfiguracao()
{
    if (!FConfiguracao.existe())
        configurarServidor();
    const auto dados = FConfiguracao.ler();
    if (!dados)
        return false;
    FSessao.Conexao.definirServidor(dados->servidor);
    FSessao.Conexao.definirBanco(dados->banco);
    FSessao.Conexao.definirUsuario(dados->usuario);
    FSessao.Conexao.definirSenha(dados->senha);
    return true;
}

void TfrmPrincipal::gravarConfiguracao(const QString &servidor, const QString &banco, const QString &usuario,
                                       const QString &senha)
{
    FConfiguracao.gravar({servidor, banco, usuario, senha});
}

void TfrmPrincipal::ConexaoError(const ErroBanco &E)
{
    if (E.conectado()) {
        TMensagens::erro(QStringLiteral("Erro"), E.mensagem());
        return;
    }
    if (TMensagens::confirmar(QStringLiteral("Erro"),
                              QStringLiteral("Impossivel realizar conexão com o banco de dados. Deseja verificar as configurações?")))
        configurarServidor();
    lerConfiguracao();
}

void TfrmPrincipal::aplicarEstiloHomologacao()
{
    tabs->setProperty("homologacao", true);
    tabs->setStyleSheet(QStringLiteral("QTabBar { background: #c62828; } QTabWidget::tab-bar { background: #c62828; }"));
}

void TfrmPrincipal::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    if (!FMostrada) {
        FMostrada = true;
        FormShow();
    }
}

void TfrmPrincipal::FormShow()
{
    try {
        FSessao.Conexao.conectar();
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("ERRO"), QStringLiteral("Não foi possível conectar a base de dados!"));
        encerrarAplicacao();
    }
}

void TfrmPrincipal::encerrarAplicacao()
{
    FEncerrada = true;
    QCoreApplication::exit(1);
}

void TfrmPrincipal::closeEvent(QCloseEvent *evento)
{
    if (FEncerrada) {
        evento->accept();
        return;
    }
    if (TMensagens::perguntar(QStringLiteral("Alerta"), QStringLiteral("Deseja mesmo encerrar a aplicação?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No, TMensagens::Icone::Aviso)
        != QMessageBox::Yes) {
        evento->ignore();
        return;
    }
    FEncerrada = true;
    evento->accept();
    QCoreApplication::quit();
}
