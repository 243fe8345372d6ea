#pragma once

#include "UnEditDisciplinaFora.h"

#include <QList>
#include <QString>
#include <QStringList>

class TConexao;

// A curriculum offering in the credit-transfer editor: one history row "DS" once saved ticked.
struct TDisciplinaKwen
{
    int historico = 0; // the stored history row; 0 while new
    int disciplinaId = 0;
    QString codigo, nome;
    int ch = 0;    // theoretical + practical hours of the offering
    int grade = 0; // secretaria.grade_disciplinar.id
    QString tipoUnidade, tipo, sigla, faculdade;
    bool marcada = false;
};

// An outside discipline of the editor and whether it stays ticked.
struct TLinhaFora
{
    TDisciplinaFora dados;
    bool marcada = true;
};

// The credit transfers of one resolution: what the editor loads and how its save is written.
class TDispensas
{
public:
    TDispensas(TConexao &conexao, int cursaCurso, int resolucao);

    // Credited disciplines become electives unless the offering belongs to the whole university
    // ("U"), which keeps its own type: a credited mandatory discipline counts as an elective.
    static QString tipoCreditado(const QString &tipoUnidade, const QString &tipoOferta);

    // The outside hours must reach 75 % of the curriculum hours they exempt from.
    static bool cargaSuficiente(int chKwen, int chFora) { return chKwen * 3 <= chFora * 4; }

    // Every active offering of the newest structure of the bond's course and every university-wide
    // offering, by name, unticked.
    QList<TDisciplinaKwen> disciplinasDaEstrutura();
    // The offering of a structure entry picked in the discipline picker.
    TDisciplinaKwen disciplinaDaEntrada(int estruturaGrade);
    // The stored history rows of the resolution named in nomes (trimmed names compared), ticked, and
    // the outside disciplines linked to them.
    void carregarGuardadas(const QStringList &nomes, QList<TDisciplinaKwen> &kwen, QList<TLinhaFora> &fora);

    // Writes the editor's rows in one transaction: removed and unticked stored rows go with their
    // links, ticked ones are kept or inserted, and every outside discipline kept is linked to every
    // history row kept. Stored rows still referenced elsewhere stay; their names come back.
    QStringList gravar(int ano, int semestre, const QList<TDisciplinaKwen> &kwen,
                       const QList<TDisciplinaKwen> &removidosKwen, const QList<TLinhaFora> &fora,
                       const QList<TDisciplinaFora> &removidosFora);

    // Deletes the resolution's credited history rows named in nomes (trimmed names compared; all of
    // them when nomes is empty) with their outside disciplines and every link of both. The caller
    // holds the transaction.
    void excluirCreditadas(const QStringList &nomes = {});

private:
    // The deletes of one stored row, in a savepoint: refused because something else still refers to
    // the row, they are undone and the row stays (false); any other failure ends the save.
    bool excluirHistorico(int historico);
    bool excluirDispensa(int dispensa);
    bool excluirTolerando(const QStringList &instrucoes, const QString &chave, int id);

    TConexao &FConexao;
    int FCursaCurso, FResolucao;
};
