#pragma once

#include "db/UnConexao.h"

#include <QToolButton>

class QActionGroup;
class QMenu;

// A filter of a list chosen from a drop-down menu: "Todos..." (key 0) and then the rows of a query
// whose first column is the key and second the text. The button shows the choice.
class TFiltroMenu : public QToolButton
{
    Q_OBJECT
public:
    TFiltroMenu(const QString &nome, const QString &rotulo, QWidget *parent);

    // Fills the menu again and goes back to "Todos...".
    void preencher(TConexao &conexao, const QString &sql, const Parametros &parametros = {});
    int chave() const { return FChave; }
    void escolher(int chave);

    QMenu *menu;

signals:
    void escolhido(int chave);

private:
    void mostrar(const QString &texto);

    QString FRotulo;
    QActionGroup *FGrupo = nullptr;
    int FChave = 0;
};
