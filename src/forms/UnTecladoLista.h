#pragma once

#include <QObject>

class QLineEdit;
class QTableView;
class TLista;

// The search box and the grid of a list working as one: a letter or digit typed in the grid starts
// a new search text, Up and Down in the search box walk the grid and give it the focus.
class TTecladoLista : public QObject
{
public:
    static void instalar(QLineEdit *procurar, QTableView *grade, TLista *lista);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TTecladoLista(QLineEdit *procurar, QTableView *grade, TLista *lista);
    QLineEdit *FProcurar;
    QTableView *FGrade;
    TLista *FLista;
};
