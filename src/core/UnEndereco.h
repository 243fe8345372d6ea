#pragma once

class QUrl;

// Web addresses and files handed to the desktop.
namespace TEndereco {

// Opens a web address in the browser, or a file in the desktop's program for its kind. When nothing
// takes it (no browser on the machine, say), the person is told in a message, not the console.
// False then.
bool abrir(const QUrl &endereco);

} // namespace TEndereco
