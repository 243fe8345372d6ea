#pragma once

#include <QDialog>

class QLineEdit;
class TConfiguracao;

// Edits the connection settings kept in conf.cfg. The password is never shown back.
class TfrmConfigurarServidor : public QDialog
{
    Q_OBJECT
public:
    TfrmConfigurarServidor(const TConfiguracao &configuracao, QWidget *parent = nullptr);

    QLineEdit *servidor;
    QLineEdit *banco;
    QLineEdit *usuario;
    QLineEdit *senha;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void gravar();
    const TConfiguracao &FConfiguracao;
};
