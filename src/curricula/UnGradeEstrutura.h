#pragma once

#include "db/UnConexao.h"

#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

class QStandardItemModel;
class QTableView;

// The entries of a structure in its editor's grid, grouped under their unit label ("1 - EIXO DE
// FORMAÇÃO COMUM À ÁREA", "2 - DISCIPLINAS OBRIGATÓRIAS", ...). A group's header row is never an
// entry; an entry of a discipline hosted by another faculty than the course's is painted beige.
class TGradeEstrutura : public QObject
{
    Q_OBJECT
public:
    TGradeEstrutura(TConexao &conexao, QTableView *grade, QObject *parent);

    // Active entries of the structure whose discipline's name or code holds the words of busca, of the
    // offering kind tipo (empty: every kind); siglaCurso is the abbreviation of the course's faculty.
    void carregar(int estrutura, const QString &busca, const QString &tipo, const QString &siglaCurso);
    void limpar();

    // Values of the current entry, by the statement's column name; null on a group row.
    QVariant valor(const QString &campo) const;
    // The current entry's whole row; empty on a group row.
    QSqlRecord registro() const;
    // The current entry, 0 on a group row or with none.
    int entrada() const { return valor(QStringLiteral("id")).toInt(); }
    // Entries shown (group rows left out).
    int quantidade() const { return FEntradas; }
    // The group labels and entries' names, in the order shown (for people reading the list aloud: tests).
    QStringList linhas() const;

    // The column of the prerequisite marker.
    static constexpr int ColunaRequisito = 1;

private:
    TConexao &FConexao;
    QTableView *FGrade;
    QStandardItemModel *FModelo;
    QList<QSqlRecord> FRegistros;
    int FEntradas = 0;
};
