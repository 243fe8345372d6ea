#pragma once

#include "core/UnMensagens.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Stands in for the Qt message boxes while alive: records every box and answers questions,
// input boxes and dialogs from scripts queued by the test.
class TMensagensTeste : public TMensagens::Apresentador
{
public:
    struct Mostrada
    {
        TMensagens::Icone icone;
        QString titulo;
        QString texto;
        bool pergunta = false; // it asked for an answer (more than "Ok", an input, a file)
    };

    TMensagensTeste();
    ~TMensagensTeste() override;

    void responder(QMessageBox::StandardButton resposta) { FRespostas.enqueue(resposta); }
    void responderEntrada(std::optional<QString> texto) { FEntradas.enqueue(std::move(texto)); }
    // The dialog is shown (not modally); the script fills it and presses its buttons. A dialog still
    // open after the script is rejected.
    void aoAbrirDialogo(std::function<void(QDialog &)> roteiro) { FDialogos.enqueue(std::move(roteiro)); }
    // Answer to the next save-file or open-file question (empty optional: cancelled).
    void responderArquivo(std::optional<QString> caminho) { FArquivos.enqueue(std::move(caminho)); }

    // "caption / text" of every box, in order.
    QStringList textos() const;
    QStringList titulos() const;
    const QList<Mostrada> &mostradas() const { return FMostradas; }
    // Questions, input boxes and dialogs that arrived with no answer queued.
    const QStringList &naoRespondidas() const { return FNaoRespondidas; }
    // Every queued answer was used.
    bool roteiroCumprido() const
    {
        return FRespostas.isEmpty() && FEntradas.isEmpty() && FDialogos.isEmpty() && FArquivos.isEmpty();
    }
    void limpar();

    QMessageBox::StandardButton caixa(TMensagens::Icone icone, const QString &titulo, const QString &texto,
                                      QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao) override;
    std::optional<QString> entrada(const QString &titulo, const QString &rotulo, const QString &valor,
                                   QLineEdit::EchoMode eco) override;
    int executar(QDialog &dialogo) override;
    // Recorded as "caption / filter".
    std::optional<QString> arquivoSalvar(const QString &titulo, const QString &filtro,
                                         const QString &sugestao) override;
    std::optional<QString> arquivoAbrir(const QString &titulo, const QString &filtro) override
    {
        return arquivoSalvar(titulo, filtro, {});
    }

private:
    TMensagens::Apresentador *FAnterior;
    QList<Mostrada> FMostradas;
    QQueue<QMessageBox::StandardButton> FRespostas;
    QQueue<std::optional<QString>> FEntradas;
    QQueue<std::function<void(QDialog &)>> FDialogos;
    QQueue<std::optional<QString>> FArquivos;
    QStringList FNaoRespondidas;
};
