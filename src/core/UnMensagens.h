#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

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
        virtual std::optional<QString> entrada(const QString &titulo, const QString &rotulo,
                                               const QString &valor, QLineEdit::EchoMode eco) = 0;
        virtual int executar(QDialog &dialogo) = 0;
        virtual std::optional<QString> arquivoSalvar(const QString &titulo, const QString &filtro,
                                                     const QString &sugestao) = 0;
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
    static std::optional<QString> entrada(const QString &titulo, const QString &rotulo,
                                          const QString &valor = {},
                                          QLineEdit::EchoMode eco = QLineEdit::Normal);
    // Runs a dialog modally and returns its result code.
    static int executar(QDialog &dialogo);
    // Asks where to save a file (filtro as in QFileDialog); empty optional when cancelled.
    static std::optional<QString> arquivoSalvar(const QString &titulo, const QString &filtro,
                                                const QString &sugestao = {});

    // Runs an action of a slot: nothing escapes. A database error was already shown by the
    // connection's handler; any other failure is shown under "Erro". Returns false on failure.
    static bool proteger(const std::function<void()> &acao);

    // Replaces the presenter (tests); nullptr restores the Qt dialogs. Returns the previous one.
    static Apresentador *definirApresentador(Apresentador *apresentador);
};
