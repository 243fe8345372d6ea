#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSqlQuery;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TProgressoLote;

// "Matricular em lote": a list of students of one course enrolled in several offered groups at once.
// The whole batch is one transaction; each student × group call stands on its own, so a refused pair
// is set aside and the rest go on, and the refusals are reported together at the end.
class TfrmMatricularEmLote : public QWidget
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmMatricularEmLote(TSessao &sessao, QWidget *parent = nullptr);

    void escolherFaculdade();
    void escolherCurso();
    void escolherPeriodo();
    void carregarDisciplinas();
    // Appends the student of the picker; refused for one excluded before the chosen period.
    void incluirSelecionado();
    void removerAtual();
    // Replaces the students with the course's entrants of the chosen period.
    void ingressantes();
    void salvar();
    // Cancels a run in progress (rolling it back), or closes the window.
    void cancelar();

    // Ticks the offered group (by its id); false when it is not listed.
    bool marcarGrupo(int grupo, bool marcar = true);
    // The bonds in the student table, in order.
    QList<int> vinculos() const;

    QComboBox *cbFaculdade, *cbCurso, *cbPeriodo;
    QTableView *gridDisciplinas;
    QStandardItemModel *modeloDisciplinas;
    QCheckBox *chkCalouros;
    QComboBox *cbAcademico, *cbTipoIngresso;
    QPushButton *btIncluir, *btRemover, *btIngressantes;
    QToolButton *btLimparTipoIngresso;
    QTableView *gridAcademicos;
    QStandardItemModel *modeloAcademicos;
    QLabel *lbQuantidade, *lbResumo;
    QPlainTextEdit *memJustificativa;
    QProgressBar *pbProgresso;
    QPushButton *btSalvar, *btCancelar;
    TPermissoes permissoes;

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    struct Aluno
    {
        int vinculo = 0;
        QString nome, rga, cpf, ingresso, tipo, sigla, ocorrencia;
        int periodo = 0; // year * 10 + semester of the current occurrence
    };
    struct Par
    {
        int vinculo, grupo;
        QString aluno, disciplina;
    };

    QWidget *montarFiltros();
    QWidget *montarDisciplinas();
    QWidget *montarAcademicos();
    static QList<Aluno> lerAlunos(QSqlQuery consulta);
    void acrescentar(const Aluno &aluno);
    void resumir();
    QList<Par> pares() const;
    int curso() const;
    int periodo() const;

    TSessao &FSessao;
    TDireitos FDireitos;
    QWidget *FConteudo;
    TProgressoLote *FProgresso;
    QList<Aluno> FOpcoes; // the picker's students
};
