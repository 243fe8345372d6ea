#pragma once

#include <QString>
#include <memory>

class TfrmPrincipal;

namespace TInicio {

inline const QString TituloAplicacao = QStringLiteral("TORVELO-Versão:2.16");
inline const QString TituloHomologacao = QStringLiteral("TORVELO-Versão de homologação");

// The production database server's host name, fixed at build time.
QString nomeServidorProducao();
// True when the server named is the production database server (case-sensitive).
bool servidorProducao(const QString &servidor);

// What the program, its tests and benchmarks share once the application exists: style, Brazilian
// locale, Qt's own texts in Brazilian Portuguese, the style sheet and the report viewer that core
// opens. Safe to call more than once.
void prepararAplicacao();

// Start-up up to the event loop: the main window with its settings read, the user logged in and
// the title set. Empty when the run must end (no settings, login cancelled).
std::unique_ptr<TfrmPrincipal> iniciar(const QString &diretorioConfiguracao);

// The program: application set-up, start-up and the event loop. Also answers
// "--gravar-configuracao" (four lines on standard input: server, database, user, password).
int executar(int argc, char **argv);

} // namespace TInicio
