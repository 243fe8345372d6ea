#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class ErroBanco;

// Thrown after the person has already been told why an action stopped: the guard ends the action
// without a second box.
class ErroExplicado : public std::exception
{
public:
    const char *what() const noexcept override { return "failure already explained to the person"; }
};

// Every message box, question, input box and modal dialog of the program goes through here, so
// that tests can answer questions and read what was shown without a modal loop.
class TMensagens
{
public:
    enum class Icone { Informacao, Aviso, Erro, Pergunta };

    class Apresentador
    {
    public:
        virtual ~Apresentador() = default;
        virtual QMessageBox::StandardButton caixa(Icone icone, const QString &titulo, const QString &texto,
                                                  QMessageBox::StandardButtons botoes,
                                                  QMessageBox::StandardButton padrao) = 0;
        virtual std::optional<QString> entrada(const QString &titulo, const QString &rotulo, const QString &valor,
                                               QLineEdit::EchoMode eco) = 0;
        virtual int executar(QDialog &dialogo) = 0;
        virtual std::optional<QString> arquivoSalvar(const QString &titulo, const QString &filtro,
                                                     const QString &sugestao) = 0;
        virtual std::optional<QString> arquivoAbrir(const QString &titulo, const QString &filtro) = 0;
    };

    static void informar(const QString &titulo, const QString &texto);
    static void avisar(const QString &titulo, const QString &texto);
    static void erro(const QString &titulo, const QString &texto);
    // Yes/No question; true for Yes.
    static bool confirmar(const QString &titulo, const QString &texto,
                          QMessageBox::StandardButton padrao = QMessageBox::Yes);
    static QMessageBox::StandardButton perguntar(const QString &titulo, const QString &texto,
                                                 QMessageBox::StandardButtons botoes,
                                                 QMessageBox::StandardButton padrao = QMessageBox::NoButton,
                                                 Icone icone = Icone::Pergunta);
    // Input box; empty optional when cancelled.
    static std::optional<QString> entrada(const QString &titulo, const QString &rotulo, const QString &valor = {},
                                          QLineEdit::EchoMode eco = QLineEdit::Normal);
    // Runs a dialog modally and returns its result code.
    static int executar(QDialog &dialogo);
    // Asks where to save a file (filtro as in QFileDialog); empty optional when cancelled.
    static std::optional<QString> arquivoSalvar(const QString &titulo, const QString &filtro,
                                                const QString &sugestao = {});
    // Asks which existing file to open; empty optional when cancelled.
    static std::optional<QString> arquivoAbrir(const QString &titulo, const QString &filtro);

    // Runs an action of a slot: nothing escapes, and each failure is shown once. A database error
    // goes to erroBanco(); a std::runtime_error carries text for the person and is shown under
    // "Erro"; any other exception is a programmer's fault: logged, and a plain message shown.
    // Returns false on failure.
    static bool proteger(const std::function<void()> &acao);

    // The one place that shows a database error nobody handled. By default: the server's own
    // message under "Erro". The main window installs its own (it offers the connection settings
    // when the server cannot be reached); an empty handler restores the default.
    using TratadorErroBanco = std::function<void(const ErroBanco &)>;
    static void erroBanco(const ErroBanco &erro);
    static void definirTratadorErroBanco(TratadorErroBanco tratador);
    static inline const QString MensagemFalhaInterna = QStringLiteral(
        "Ocorreu uma falha interna e a operação não foi concluída.");

    // Replaces the presenter (tests); nullptr restores the Qt dialogs. Returns the previous one.
    static Apresentador *definirApresentador(Apresentador *apresentador);
};
