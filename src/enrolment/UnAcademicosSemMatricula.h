#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class TConexao;
class TLista;
class TProgressoLote;

// The students who did not renew their enrolment in a period, as the database's one rule finds them
// (secretaria.alunos_sem_renovacao), and their registration as excluded for dropping out.
namespace TNaoRenovacao {
// The rows of period :periodo, by registration name, course and student.
inline const QString SqlLista = QStringLiteral(
    "SELECT curso, academico, rga, ocorrencia, dt, ccid, acdid, curso_id FROM secretaria.alunos_sem_renovacao(:periodo)");
// Their courses with how many students each, outside course :excluido (0 leaves none out).
inline const QString SqlCursos = QStringLiteral(
    "SELECT curso_id, curso, count(*) FROM secretaria.alunos_sem_renovacao(:periodo) WHERE curso_id <> :excluido "
    "GROUP BY curso_id, curso, registro ORDER BY registro, curso_id");
// The :limite newest regular periods of :regime, "year/semester".
inline const QString SqlPeriodosRegulares = QStringLiteral(
    "SELECT p.id, a.ano || '/' || p.semestre FROM secretaria.periodos_letivos p "
    "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id WHERE a.regime_id = :regime AND p.tipo = 'RL' "
    "ORDER BY a.ano DESC, p.semestre DESC, p.id DESC LIMIT :limite");
inline const QString SqlRegimeDoPeriodo = QStringLiteral(
    "SELECT a.regime_id FROM secretaria.periodos_letivos p JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "WHERE p.id = :periodo");
// Registers the bonds as excluded in periodo, in one transaction, a few at a time with the progress
// shown; false when the person cancelled (nothing written). A failure throws ErroBanco, rolled back.
bool registrar(TConexao &conexao, int periodo, const QList<int> &vinculos, TProgressoLote &progresso);
} // namespace TNaoRenovacao

// "Acadêmicos que não fizeram matricula": the non-renewing students of one period; those with the
// right register them all as excluded for dropping out.
class TfrmAcademicosSemMatricula : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmAcademicosSemMatricula(TSessao &sessao, int periodo, QWidget *parent = nullptr);

    void excluirAlunos();
    void imprimir();
    // The bonds listed, in order.
    QList<int> vinculos() const;

    QLabel *lbDica, *lbTotal;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btExcluir, *btImprimir, *btFechar;
    QProgressBar *pbProgresso;
    TPermissoes permissoes;

protected:
    void reject() override;

private:
    void abrirRegistro();
    void contar();

    TSessao &FSessao;
    int FPeriodo;
    TDireitos FDireitos;
    TProgressoLote *FProgresso;
};
