/*
 * Routes every message box, input box, file picker and modal dialog through one replaceable
 * presenter. By default that presenter is built on Qt dialogs parented to the active window. The
 * static TMensagens calls only forward to whichever presenter is installed, so swapping it changes
 * every call site at once. Database errors take a second replaceable path: a handler that proteger
 * and erroBanco both reach, which by default shows a plain error box with the error's own message.
 */
#include "UnMensagens.h"

#include "db/UnConexao.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>

namespace {

class ApresentadorQt : public TMensagens::Apresentador
{
public:
    QMessageBox::StandardButton caixa(TMensagens::Icone icone, const QString &titulo, const QString &texto,
                                      QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao) override
    {
        // Information is also the fallback if the switch matches no case.
        QMessageBox::Icon i = QMessageBox::Information;
        switch (icone) {
        case TMensagens::Icone::Informacao:
            i = QMessageBox::Information;
            break;
        case TMensagens::Icone::Aviso:
            i = QMessageBox::Warning;
            break;
        case TMensagens::Icone::Erro:
            i = QMessageBox::Critical;
            break;
        case TMensagens::Icone::Pergunta:
            i = QMessageBox::Question;
            break;
        }
        // With no active window, the box has no parent.
        QMessageBox box(i, titulo, texto, botoes, QApplication::activeWindow());
        if (padrao != QMessageBox::NoButton)
            box.setDefaultButton(padrao);
        // exec() on a box with standard buttons yields the value of the button pressed.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }

    std::optional<QString> entrada(const QString &titulo, const QString &rotulo, const QString &valor,
                                   QLineEdit::EchoMode eco) override
    {
        bool ok = false;
        const QString texto = QInputDialog::getText(QApplication::activeWindow(), titulo, rotulo, eco, valor, &ok);
        // Cancel gives nullopt, while OK on an empty field gives an empty string.
        if (!ok)
            return std::nullopt;
        return texto;
    }

    int executar(QDialog &dialogo) override { return dialogo.exec(); }

    std::optional<QString> arquivoSalvar(const QString &titulo, const QString &filtro, const QString &sugestao) override
    {
        const QString nome = QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, sugestao, filtro);
        // An empty name is how the dialog reports cancelling.
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    }

    std::optional<QString> arquivoAbrir(const QString &titulo, const QString &filtro) override
    {
        const QString nome = QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, QString(), filtro);
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    }
};

// Lives for the whole program, so the default presenter can always be restored.
ApresentadorQt apresentadorQt;
TMensagens::Apresentador *apresentador = &apresentadorQt;

void mostrarErroBanco(const ErroBanco &e) { TMensagens::erro(QStringLiteral("Erro"), e.mensagem()); }
TMensagens::TratadorErroBanco tratadorErroBanco = mostrarErroBanco;

} // namespace

TMensagens::Apresentador *TMensagens::definirApresentador(Apresentador *novo)
{
    Apresentador *anterior = apresentador;
    // The caller keeps ownership of a presenter it installs; this code never deletes one.
    apresentador = novo ? novo : &apresentadorQt;
    return anterior;
}

void TMensagens::informar(const QString &titulo, const QString &texto)
{
    apresentador->caixa(Icone::Informacao, titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}

void TMensagens::avisar(const QString &titulo, const QString &texto)
{
    apresentador->caixa(Icone::Aviso, titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}

void TMensagens::erro(const QString &titulo, const QString &texto)
{
    apresentador->caixa(Icone::Erro, titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}

bool TMensagens::confirmar(const QString &titulo, const QString &texto, QMessageBox::StandardButton padrao)
{
    // Any answer but Yes counts as false.
    return perguntar(titulo, texto, QMessageBox::Yes | QMessageBox::No, padrao) == QMessageBox::Yes;
}

QMessageBox::StandardButton TMensagens::perguntar(const QString &titulo, const QString &texto,
                                                  QMessageBox::StandardButtons botoes,
                                                  QMessageBox::StandardButton padrao, Icone icone)
{
    return apresentador->caixa(icone, titulo, texto, botoes, padrao);
}

std::optional<QString> TMensagens::entrada(const QString &titulo, const QString &rotulo, const QString &valor,
                                           QLineEdit::EchoMode eco)
{
    return apresentador->entrada(titulo, rotulo, valor, eco);
}

int TMensagens::executar(QDialog &dialogo) { return apresentador->executar(dialogo); }

std::optional<QString> TMensagens::arquivoSalvar(const QString &titulo, const QString &filtro, const QString &sugestao)
{
    return apresentador->arquivoSalvar(titulo, filtro, sugestao);
}

std::optional<QString> TMensagens::arquivoAbrir(const QString &titulo, const QString &filtro)
{
    return apresentador->arquivoAbrir(titulo, filtro);
}

bool TMensagens::proteger(const std::function<void()> &acao)
{
    // Catches are tried in order and the first match wins, so ErroExplicado and std::runtime_error
    // are handled before the catch-all std::exception.
    try {
        acao();
        return true;
    } catch (const ErroBanco &e) {
        erroBanco(e);
    } catch (const ErroExplicado &) {
        // the person has seen why
    } catch (const std::runtime_error &e) {
        erro(QStringLiteral("Erro"), QString::fromUtf8(e.what()));
    } catch (const std::exception &e) {
        // The technical text goes only to the log; the person sees the fixed MensagemFalhaInterna.
        qCritical("unexpected failure in an action: %s", e.what());
        erro(QStringLiteral("Erro"), MensagemFalhaInterna);
    }
    return false;
}

void TMensagens::erroBanco(const ErroBanco &erro) { tratadorErroBanco(erro); }

void TMensagens::definirTratadorErroBanco(TratadorErroBanco tratador)
{
    // Calling an empty std::function would throw, so an empty handler is replaced by the default.
    tratadorErroBanco = tratador ? std::move(tratador) : TratadorErroBanco(mostrarErroBanco);
}
