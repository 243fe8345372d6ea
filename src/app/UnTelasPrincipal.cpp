// Which screen each item of the main window opens. One line per item, for example
//   registrarItem(QStringLiteral("btCurso"), ModoAbertura::Aba,
//                 [](TSessao &s, QWidget *pai) { return new TfrmCursos(s, pai); });
// Items not listed here keep their state from the item table and do nothing when clicked.
// A register window (JanelaCadastro) needs nothing of its own: when it is destroyed the main
// window shows the menu again if no tab is open.
#include "UnPrincipal.h"
#include "students/UnListaAcademicos.h"

void TfrmPrincipal::registrarTelas()
{
    registrarItem(QStringLiteral("btAcademico"), ModoAbertura::Aba,
                  [](TSessao &s, QWidget *pai) -> QWidget * { return new TfrmListaAcademicos(s, pai); });
    registrarEndereco(QStringLiteral("btAnaliseAproveitamento"), [](TSessao &) {
        return QUrl(QStringLiteral(TORVELO_PORTAL_SISTEMAS "/torvelo"));
    });
}
