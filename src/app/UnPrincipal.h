#pragma once

#include "UnConfiguracao.h"
#include "core/UnSessao.h"

#include <QMainWindow>

class QTabWidget;

// The hub of the program: owns the session (connection and logged-in user) and the tabs.
class TfrmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    // conf.cfg is read from and written to diretorioConfiguracao (the executable's folder).
    explicit TfrmPrincipal(const QString &diretorioConfiguracao, QWidget *parent = nullptr);

    TSessao &sessao() { return FSessao; }
    TConexao &Conexao() { return FSessao.Conexao; }
    TConfiguracao &configuracao() { return FConfiguracao; }

    // Makes sure conf.cfg exists (asking for the settings when it does not) and puts its values on
    // the connection without connecting. False when there are no settings to read.
    bool lerConfiguracao();
    void gravarConfiguracao(const QString &servidor, const QString &banco, const QString &usuario,
                            const QString &senha);
    static QString Crypt(const QString &Opcao, const QString &dados) { return TConfiguracao::Crypt(Opcao, dados); }
    void ConexaoError(const ErroBanco &E);

    // Test ("homologação") runs: red tab bar.
    void aplicarEstiloHomologacao();

    QTabWidget *tabs;
    bool encerrada() const { return FEncerrada; }

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void FormShow();
    // Asks for the settings in the configuration dialog and writes them; false when cancelled.
    bool configurarServidor();
    void encerrarAplicacao();

    TSessao FSessao;
    TConfiguracao FConfiguracao;
    bool FMostrada = false;
    bool FEncerrada = false;
};
