#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TConexao;
class TProgressoLote;

// The percentages of the curriculum completed, recomputed for every enrolled student of the
// credit-based and distance-learning regimes, once their structures' minimum workloads are known.
namespace TProgressoAcademico {

// A bond of the run with what its structure's workload check needs.
struct Vinculo
{
    int id = 0;
    QString registro, curso, estrutura, academico, ingresso;
    int linhas = 0;          // workload rows of the structure
    QVariant primeiro;       // total of its first row
    QVariant daFormacao;     // total of the row of the bond's formation (null: none)
};

enum class Conferencia { Consistente, Problema, Inconsistente };

inline const QString SemAreaComum = QStringLiteral(
    "Este curso possui duas formações [Bacharelado e Licenciatura] e não possui a area comum. O aluno não esta "
    "definido em nenhuma formação");

// The bonds of the run (one statement), by course.
QList<Vinculo> vinculos(TConexao &conexao);
// The workload check of one bond; Problema is consistent but listed with SemAreaComum.
Conferencia conferir(const Vinculo &v);
// Stores both percentages of each bond in one transaction, the bar advancing per bond; false when
// cancelled (nothing written). A failure throws ErroBanco, rolled back.
bool gravar(TConexao &conexao, const QList<int> &ids, TProgressoLote &progresso);

} // namespace TProgressoAcademico

// "Processar progresso": the check, then the run; the bonds the check questions stay in the grid.
class TfrmProcessarProgressoAcademico : public QWidget
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmProcessarProgressoAcademico(TSessao &sessao, QWidget *parent = nullptr);

    void processar();
    void exportar();

    QLabel *lbTitulo, *lbRegimes, *lbProblemas, *lbAguarde;
    QTableView *gridProblemas;
    QStandardItemModel *modeloProblemas;
    QProgressBar *pbProgresso;
    QPushButton *btProcessar, *btExportar, *btFechar, *btCancelar;
    TPermissoes permissoes;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void acrescentarProblema(const TProgressoAcademico::Vinculo &v, const QString &verificar);

    TSessao &FSessao;
    TDireitos FDireitos;
    QWidget *FConteudo;
    TProgressoLote *FProgresso;
};
