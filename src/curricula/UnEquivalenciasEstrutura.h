#pragma once

#include <QWidget>

class QTableWidget;
class TSessao;

// The equivalences a structure owns (those with its entries on the "para" side): one line per entry
// of the structure, with the entries of the other structures whose completion counts for it. Ticked
// lines can be removed.
class TEquivalenciasEstrutura : public QWidget
{
    Q_OBJECT
public:
    TEquivalenciasEstrutura(TSessao &sessao, QWidget *parent);

    void carregar(int estrutura);
    // Removes the equivalences of the ticked lines, after asking; nothing ticked asks nothing.
    void remover();
    // The equivalence ids of the ticked lines, each once.
    QList<int> marcadas() const;

    QTableWidget *grid;

    static constexpr int ColunaMarca = 5;

private:
    void marcarTodas();

    TSessao &FSessao;
    int FEstrutura = 0;
};
