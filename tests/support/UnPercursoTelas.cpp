/*
 * Lists the screens a test can open directly and opens one of them the way the main window would,
 * reporting which top-level windows appeared.
 */
#include "UnPercursoTelas.h"

#include "core/UnMensagens.h"
#include "forms/UnDescritorTela.h"

#include <QApplication>

// Declared screens come first, in TDescritorTela::todas() order, each named by its items joined
// with commas plus its control; descriptors without a factory are skipped.
QList<TPercursoTelas::Tela> TPercursoTelas::todas(const TVinculoAcademico &vinculo)
{
    QList<Tela> telas;
    for (const TDescritorTela *d : TDescritorTela::todas())
        if (d->fabrica)
            telas << Tela{d->itens.join(u',') + u' ' + d->controle, !d->controle.isEmpty(), d->recusaEstagiario,
                          [d](TSessao &s, QWidget *origem) {
                              // as the main window would: parented to it, each screen its own window here
                              if (QWidget *w = d->fabrica(s, origem)) {
                                  w->setWindowFlag(Qt::Window);
                                  w->show();
                              }
                          }};
    // Each bond destination is a pointer to a member of the registered set; a member left empty
    // makes the condition false and that screen is left out. The bond is captured by copy for the
    // later opening.
    for (const auto &[nome, destino] : TDestinosAcademico::telasDoVinculo())
        if (const TDestinosAcademico::Abrir abrir = TDestinosAcademico::registrados().*destino)
            // a bond's screens change nothing for interns
            telas << Tela{QStringLiteral("vínculo: ") + QLatin1String(nome), true, true,
                          [abrir, vinculo](TSessao &s, QWidget *origem) { abrir(s, origem, vinculo); }};
    return telas;
}

QList<QWidget *> TPercursoTelas::abrir(const Tela &tela, TSessao &sessao, QList<QPointer<QWidget>> &abertas)
{
    // New windows are found by comparing the top-level list before and after opening; only visible
    // ones count, and the origin itself is excluded.
    const QWidgetList antes = QApplication::topLevelWidgets();
    // The origin is a parentless widget standing in for the main window; it goes into abertas at
    // once, so it is deleted even when the screen opens nothing.
    auto *origem = new QWidget;
    origem->setObjectName(QStringLiteral("origem"));
    abertas << origem;
    TMensagens::proteger([&] { tela.abrir(sessao, origem); });
    QList<QWidget *> novas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != origem && !antes.contains(w) && w->isVisible()) {
            novas << w;
            abertas << w;
        }
    return novas;
}
