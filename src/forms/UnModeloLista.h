#pragma once

#include <QAbstractTableModel>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <vector>

// The rows of a list as one table, however many results they arrived in: a list read a page at a
// time appends each page's result. Values are read from the results only for the rows shown, as
// QSqlQueryModel does; the grid asks for more rows (fetchMore) when it reaches the last one.
class TModeloLista : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModeloLista(QObject *parent = nullptr);

    // The rows of consulta, instead of the ones shown.
    void definir(QSqlQuery consulta);
    // The rows of consulta after the ones shown (same columns).
    void acrescentar(QSqlQuery consulta);
    void clear();
    // What fetchMore runs while there are rows still to read; nullptr when every row is here.
    void definirContinuacao(std::function<void()> continuar) { FContinuar = std::move(continuar); }

    // The columns, without values.
    QSqlRecord record() const { return FCampos; }
    QSqlRecord record(int linha) const;

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    int columnCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    bool setHeaderData(int secao, Qt::Orientation orientacao, const QVariant &valor, int papel = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &pai = QModelIndex()) const override;
    void fetchMore(const QModelIndex &pai = QModelIndex()) override;

private:
    struct Trecho
    {
        int inicio; // first row of the list this result holds
        mutable QSqlQuery consulta;
    };
    // The result holding linha, positioned on it; nullptr outside the rows.
    QSqlQuery *posicionar(int linha) const;

    std::vector<Trecho> FTrechos;
    QSqlRecord FCampos;
    int FLinhas = 0;
    QMap<int, QVariant> FTitulos;
    std::function<void()> FContinuar;
};
