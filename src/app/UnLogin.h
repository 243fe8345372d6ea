#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TSessao;

// The directory login that opens the program. Accepted only after the directory took the
// credentials and the staff member belongs to a group of this system.
class TfrmLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLogin(TSessao &sessao, QWidget *parent = nullptr);

    // "TECNICO" for 'T', "DOCENTE" for 'D', "ESTAGIARIO" for anything else.
    QString retornaTipoVinculo(const QString &siape);

    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QPushButton *btExibir;
    QPushButton *btEntrar;
    QPushButton *btCancelar;

    // Kept after OK until start-up copies them.
    QString siape;
    QString tipoVinculo;

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void entrar();
    TSessao &FSessao;
};
