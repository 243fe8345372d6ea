#pragma once

#include "students/UnDestinosAcademico.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>

class TConexao;
class TProgressoLote;

// A course bond as the exclusion screen lists it.
struct TVinculoExclusao
{
    int academico = 0, cursaCurso = 0;
    QString nome, rga, ocorrencia, periodoOcorrencia, conclusao, diplomacao, colacao;
    int pendencias = 0; // overdue library loans
};

// One of the screen's two lists: the candidates (with their library pendencies, painted red when
// there are any) or the bonds selected for the run.
class TModeloVinculosExclusao : public QAbstractTableModel
{
    Q_OBJECT
public:
    TModeloVinculosExclusao(bool comPendencias, QObject *parent);

    void definir(const QList<TVinculoExclusao> &linhas);
    void acrescentar(const TVinculoExclusao &linha);
    TVinculoExclusao retirar(int linha);
    const QList<TVinculoExclusao> &linhas() const { return FLinhas; }
    bool contem(int cursaCurso) const;

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    bool FComPendencias;
    QList<TVinculoExclusao> FLinhas;
};

// Registering an end-of-bond occurrence (conclusion, diploma or another exclusion) for many bonds.
namespace TExclusaoAlunos {

inline const QString SiglaConclusao = QStringLiteral("ECC");
inline const QString SiglaDiploma = QStringLiteral("EDI");

struct Pedido
{
    int tipo = 0;
    QString sigla;
    int periodo = 0, ano = 0, semestre = 0;
    QDate data;                 // the occurrence's date (the ceremony's for a diploma)
    QDate colacao, diplomacao;  // a diploma's dates
    QString obs;
    QList<TVinculoAcademico> vinculos; // a bond listed twice is written once
};

// The candidates of course :curso (any of its registrations) with a current situation, by name.
// :ingresso and :matricula (0 for any) ask for an entry or an enrolment occurrence of that year;
// :nome is a contains pattern for ILIKE.
extern const QString SqlCandidatos;

// Names of the students whose bond (of vinculos, in their order) has no conclusion occurrence.
QStringList semConclusao(TConexao &conexao, const QList<TVinculoAcademico> &vinculos);
// Names of the students whose bond already has this very occurrence (type, period, year, semester).
QStringList jaRegistrados(TConexao &conexao, const Pedido &pedido);
// Open enrolments of the bonds in the period, which an exclusion other than conclusion or diploma cancels.
int matriculasACancelar(TConexao &conexao, const Pedido &pedido);
// The run cancels the bonds' open enrolments of the period (exclusions other than conclusion and diploma).
bool cancelaMatriculas(const QString &sigla);
// Writes the occurrences (and the dates or cancellations their kind brings) in one transaction, the bar
// advancing per bond; false when cancelled (nothing written). A failure throws ErroBanco, rolled back.
bool registrar(TConexao &conexao, const Pedido &pedido, TProgressoLote &progresso);

} // namespace TExclusaoAlunos
