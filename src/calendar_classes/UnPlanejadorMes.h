#pragma once

#include <QDate>
#include <QMap>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;
class QToolButton;

// A month of days in a grid, each day showing its items (holidays, optional days off): a person
// moves between months, double-clicks a day or opens the menu of the day under the cursor.
class TPlanejadorMes : public QWidget
{
    Q_OBJECT
public:
    enum class Tipo { Feriado, PontoFacultativo };
    struct Item
    {
        QString texto;
        Tipo tipo;
    };

    explicit TPlanejadorMes(QWidget *parent);

    // Shows the month of dia.
    void mostrarMes(const QDate &dia);
    QDate mes() const { return FMes; }
    using Itens = QMap<QDate, QList<Item>>;
    // The items shown from now on (none clears the days).
    void definirItens(const Itens &itens);
    QList<Item> itens(const QDate &dia) const { return FItens.value(dia); }
    // The day a cell of the grid stands for (the days of the months around it included).
    QDate diaDaCelula(int linha, int coluna) const;
    // The day of the current cell: the one clicked, double-clicked or under the menu.
    QDate diaEscolhido() const;

    QToolButton *btMesAnterior, *btProximoMes;
    QLabel *lbMes;
    QTableWidget *grade;
    QMenu *menu;
    QAction *mnAlterar, *mnRemover;

signals:
    void diaAcionado(const QDate &dia);

private:
    void desenhar();

    QDate FMes;
    Itens FItens;
};
