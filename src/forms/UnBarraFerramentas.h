#pragma once

#include "UnIcones.h"

#include <QFrame>
#include <QMap>

class QHBoxLayout;
class QVBoxLayout;
class QToolButton;

// The ribbon-like toolbar of the form bases: named groups of large buttons, each group with its
// caption under the buttons.
class TBarraFerramentas : public QFrame
{
    Q_OBJECT
public:
    TBarraFerramentas(const QString &nome, QWidget *parent);

    // Adds a button to the group (created at the right end on first use).
    QToolButton *botao(const QString &grupo, const QString &nome, const QString &texto, TIcone figura,
                       const QString &dica = QString());
    // Hides or shows a whole group.
    void mostrarGrupo(const QString &grupo, bool visivel);
    // Pushes the groups added afterwards to the right end.
    void adicionarEspaco();
    // The layout of a page (or window) with this toolbar on top, edge to edge; the caller adds the
    // page's body under it.
    QVBoxLayout *colunaDaPagina(QWidget *pagina);

private:
    QHBoxLayout *FLayout;
    QMap<QString, QFrame *> FGrupos;
    bool FDireita = false;
};
