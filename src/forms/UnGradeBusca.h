#pragma once

#include "db/UnConexao.h"

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QTableView;
class QToolButton;
class QWidget;
class TLista;

// The grid of a base with its list, its pop-up menu and, when it has them, its search box and
// letter buttons, working as one: a letter or digit typed in the grid starts a new search text,
// Up and Down in the search box walk the grid (TTecladoLista).
class TGradeBusca : public QObject
{
public:
    // The grid ("grid") and its list (nomeLista), in pai.
    TGradeBusca(TConexao &conexao, QWidget *pai, const QString &nomeLista);

    // A search box of this grid.
    QLineEdit *criarBusca(QWidget *pai, const QString &nome, const QString &dica);
    // Makes a search box built by the screen this grid's search box. The box gets the dynamic
    // property PropriedadeBusca holding the grid (a QObject *); a screen whose search box is not
    // built through a TGradeBusca sets the same property on it.
    void ligarBusca(QLineEdit *caixa);
    static constexpr const char *PropriedadeBusca = "campoBusca";
    // "Procurar:", the search box "txtProcurar" and the button "btProcurar", in one row.
    QHBoxLayout *criarLinhaBusca(QWidget *pai, const QString &dicaProcurar);
    // The grid's pop-up menu, shown on a right click.
    QMenu *criarMenu(const QString &nome);
    // The items every register's grid has, named and captioned by the screen: new (Insert), open
    // (Enter), delete (Delete) and, after a separator, "Imprimir lista" (Ctrl+P), which it returns.
    struct ItemMenu
    {
        QAction *&acao; // receives the item
        QString nome, texto;
    };
    QAction *criarItensRegistro(QMenu *menu, const ItemMenu &novo, const ItemMenu &abrir, const ItemMenu &excluir);
    // A row ("letras") of letter buttons "btLetraA"...; a click calls aoEscolher with the button.
    QWidget *criarLetras(QWidget *pai, std::function<void(QToolButton *)> aoEscolher);
    // No letter button stays pressed.
    void soltarLetras();

    // Student and class grids paint every other row RGB(240, 240, 240).
    static void pintarLinhasImpares(QTableView *grade);

    QTableView *grid;
    TLista *lista;
    QLineEdit *busca = nullptr;
    QToolButton *btProcurar = nullptr;
    QList<QToolButton *> letras;

private:
    QButtonGroup *FLetras = nullptr;
};
