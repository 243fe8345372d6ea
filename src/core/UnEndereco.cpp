/*
 * Hands an address to the desktop. When no program takes it, a warning box names the file path,
 * the readable address or a neutral phrase, and the call returns false.
 */
#include "UnEndereco.h"

#include "UnMensagens.h"

#include <QDesktopServices>
#include <QUrl>

bool TEndereco::abrir(const QUrl &endereco)
{
    if (QDesktopServices::openUrl(endereco))
        return true;
    // an address spelled wrong keeps no text to show
    const QString nome = endereco.isLocalFile() ? QStringLiteral("o arquivo ") + endereco.toLocalFile()
        : endereco.isValid()                    ? QStringLiteral("o endereço ") + endereco.toDisplayString()
                                                : QStringLiteral("o endereço informado");
    // Shown through TMensagens, so a test presenter sees it too.
    TMensagens::avisar(QStringLiteral("Alerta"),
                       QStringLiteral("Não foi possível abrir %1: nenhum programa deste "
                                      "computador o abre.")
                           .arg(nome));
    return false;
}
