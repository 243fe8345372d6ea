#pragma once

#include <QStringList>

class TModeloLista;
class QWidget;

// Shows a window and waits until it is active.
bool mostrarAtiva(QWidget *janela);

// The values of one column of a grid's model, row by row, as text.
QStringList valoresDaColuna(const TModeloLista *modelo, const QString &campo);

// Interactive widgets (buttons, edits, combos, spin boxes, item views) under raiz that have no
// object name, described by class and parent, so a test can fail on them. Parts that Qt builds
// inside another control (a combo's line edit, a view's header) are not counted.
QStringList widgetsSemNome(QWidget *raiz);

// Saves raiz as a PNG in the folder named by TORVELO_CAPTURAS, when that variable is set.
void capturarTela(QWidget *raiz, const QString &nome);
