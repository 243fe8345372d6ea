/*
 * Replaces the program's message presenter with one that records each box in FMostradas and
 * answers from queues the test filled beforehand, in FIFO order per kind of prompt. When a queue
 * is empty, the prompt is added to FNaoRespondidas and gets a cautious answer: No/Cancel/Abort, no
 * text, no file, or a rejected dialog. The constructor installs this object and keeps the previous
 * presenter, and the destructor restores it, so nested instances unwind correctly only when
 * destroyed in reverse order of creation.
 */
#include "UnMensagensTeste.h"

#include <QTest>

TMensagensTeste::TMensagensTeste() : FAnterior(TMensagens::definirApresentador(this)) { }

TMensagensTeste::~TMensagensTeste() { TMensagens::definirApresentador(FAnterior); }

QStringList TMensagensTeste::textos() const
{
    QStringList r;
    for (const auto &m : FMostradas)
        r << m.titulo + QStringLiteral(" / ") + m.texto;
    return r;
}

QStringList TMensagensTeste::titulos() const
{
    QStringList r;
    for (const auto &m : FMostradas)
        r << m.titulo;
    return r;
}

void TMensagensTeste::limpar()
{
    FMostradas.clear();
    FRespostas.clear();
    FEntradas.clear();
    FDialogos.clear();
    FArquivos.clear();
    FNaoRespondidas.clear();
}

QMessageBox::StandardButton TMensagensTeste::caixa(TMensagens::Icone icone, const QString &titulo, const QString &texto,
                                                   QMessageBox::StandardButtons botoes,
                                                   QMessageBox::StandardButton padrao)
{
    // Only an Ok-only or button-less box counts as a notice. It is answered Ok without touching
    // FRespostas, so queued answers are kept for real questions; a Yes|No box, for example, is a
    // question and dequeues one answer.
    const bool soOk = botoes == QMessageBox::Ok || botoes == QMessageBox::NoButton;
    FMostradas << Mostrada{icone, titulo, texto, !soOk};
    if (soOk)
        return QMessageBox::Ok;
    if (!FRespostas.isEmpty())
        return FRespostas.dequeue();
    // An unscripted question never takes the risky answer.
    FNaoRespondidas << titulo + QStringLiteral(" / ") + texto;
    // The first of No, Cancel and Abort found among the buttons is returned; with none of them
    // (e.g. Yes|Save) the box's default button comes back.
    for (auto seguro : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Abort})
        if (botoes & seguro)
            return seguro;
    return padrao;
}

std::optional<QString> TMensagensTeste::entrada(const QString &titulo, const QString &rotulo, const QString &,
                                                QLineEdit::EchoMode)
{
    // Input boxes are always recorded as questions under the question icon, with the label as
    // their text; the initial value and the echo mode are ignored.
    FMostradas << Mostrada{TMensagens::Icone::Pergunta, titulo, rotulo, true};
    if (!FEntradas.isEmpty())
        return FEntradas.dequeue();
    FNaoRespondidas << titulo + QStringLiteral(" / ") + rotulo;
    return std::nullopt;
}

int TMensagensTeste::executar(QDialog &dialogo)
{
    if (FDialogos.isEmpty()) {
        FNaoRespondidas << QStringLiteral("dialog ") + dialogo.windowTitle();
        return QDialog::Rejected;
    }
    auto roteiro = FDialogos.dequeue();
    // The result is preset to Rejected so that a script that hides or closes the dialog without
    // accepting it still yields Rejected.
    dialogo.setResult(QDialog::Rejected);
    dialogo.show();
    // The script runs even when the window was not exposed in time; only a warning is logged.
    if (!QTest::qWaitForWindowExposed(&dialogo))
        qWarning("dialog %s was not exposed", qPrintable(dialogo.windowTitle()));
    roteiro(dialogo);
    // A dialog its script left open is rejected, so it does not stay on screen into later steps
    // and its result becomes Rejected.
    if (dialogo.isVisible())
        dialogo.reject();
    return dialogo.result();
}

std::optional<QString> TMensagensTeste::arquivoSalvar(const QString &titulo, const QString &filtro, const QString &)
{
    // Save and open prompts share the FArquivos queue and are recorded with the filter as text;
    // the suggested file name is not used.
    FMostradas << Mostrada{TMensagens::Icone::Pergunta, titulo, filtro, true};
    if (!FArquivos.isEmpty())
        return FArquivos.dequeue();
    FNaoRespondidas << titulo + QStringLiteral(" / ") + filtro;
    return std::nullopt;
}
