#pragma once

#include <QBrush>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

class QTableView;
class TLista;
class TfrmBase;

// A list base over rows other systems write: nothing is added or deleted from it, and a row has no
// detail page (a double click is the screen's own).
void listaSemCadastro(TfrmBase &tela);

// Sorts a list by a click on a column's header, alternately ascending and descending. Only the
// expressions of the fixed map reach the statement: the header's text never does. desempate is
// appended to every order so rows with equal values keep one place.
class TOrdemCabecalho : public QObject
{
public:
    struct Coluna
    {
        QString campo;     // field of the list's statement shown in the column
        QString expressao; // what ORDER BY sorts it by
    };

    TOrdemCabecalho(QTableView *grade, TLista *lista, const QList<Coluna> &colunas, const QString &padrao,
                    const QString &desempate, std::function<void()> recarregar);

    // Sorts by the column showing campo (ignored when it is not in the map) and reloads: the same column
    // again turns the direction.
    void ordenarPor(const QString &campo);
    // The ORDER BY in force.
    QString ordem() const;

private:
    QTableView *FGrade;
    TLista *FLista;
    QList<Coluna> FColunas;
    QString FExpressao, FDesempate;
    bool FDescendente = false;
    std::function<void()> FRecarregar;
};

// Paints the rows of a grid by their values: a background, a text colour, or the grid's own (an
// empty brush). The fields in marcas show their true/false values as check boxes nobody can tick.
class TCoresLinhas : public QStyledItemDelegate
{
public:
    using Regra = std::function<QBrush(int linha)>;
    TCoresLinhas(QTableView *grade, Regra fundo, Regra texto, const QStringList &marcas = {});

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    Regra FFundo, FTexto;
    QStringList FMarcas;
};
