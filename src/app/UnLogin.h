#pragma once

#include <QDialog>
#include <QFutureWatcher>

class QLineEdit;
class QPushButton;
class TSessao;

// The directory login that opens the program. Accepted only after the directory took the
// credentials and the staff member belongs to a group of this system. The directory is asked on a
// worker thread: meanwhile the dialog paints, shows a busy cursor and takes no second "Entrar".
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

    // The directory's answer to "Entrar" is still awaited.
    bool aguardandoDiretorio() const { return FAguardando; }

    void done(int resultado) override;

signals:
    // The directory answered and the dialog acted on it (message shown, or accepted).
    void respostaDiretorio();

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void entrar();
    void concluirEntrada(int resultado);
    // Fields read-only, "Entrar" disabled and a busy cursor while the directory is asked.
    void aguardarDiretorio(bool aguardando);
    // After a failed login: the password, selected, takes the next try.
    void selecionarSenha();

    TSessao &FSessao;
    QFutureWatcher<int> FVerificacao;
    // The name the directory is checking: what the staff lookup uses once it answers.
    QString FUsuarioVerificado;
    bool FAguardando = false;
};
