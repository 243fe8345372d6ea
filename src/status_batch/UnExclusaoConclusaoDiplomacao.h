#pragma once

#include "UnVinculosExclusao.h"
#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;
class TBarraFerramentas;
class TProgressoLote;

// "Exclusão/Conclusão de alunos": closes many bonds of one course at once with an end-of-bond
// occurrence (conclusion, diploma or another exclusion), the students picked from the course's list
// into the selected list. The whole run is one transaction.
class TFrmExclusaoConclusaoDiplomacao : public QWidget
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TFrmExclusaoConclusaoDiplomacao(TSessao &sessao, QWidget *parent = nullptr);

    void escolherFaculdade();
    void escolherCurso();
    void mostrarAcademicos();
    // Double-click on a candidate: it moves to the selected list (asking first when it owes the library).
    void selecionar(const QModelIndex &indice);
    // Double-click on a selected row: back to the candidates.
    void retirar(const QModelIndex &indice);
    void escolherTipo();
    void escolherPeriodo();
    // "Excluir Acadêmicos Selecionados".
    void excluir();
    void abrirHistorico();
    void abrirOcorrencias();
    void abrirCompilacao();

    QComboBox *cbFaculdade, *cbCurso, *cbAnoIngresso, *cbAnoMatricula;
    QLineEdit *edtNome;
    QPushButton *btMostrar;
    TBarraFerramentas *barra;
    QToolButton *btHistorico, *btOcorrencias, *btCompilacao;
    QTableView *gridCandidatos, *gridSelecionados;
    TModeloVinculosExclusao *candidatos, *selecionados;
    QGroupBox *gbOpcoes;
    QComboBox *cbTipo, *cbPeriodo, *cbSemestre;
    QSpinBox *edtAno;
    QLineEdit *edtDataColacao, *edtDataDiplomacao, *edtDataConclusao;
    QDateEdit *dtOcorrencia;
    QPlainTextEdit *memObs;
    QPushButton *btExcluir, *btCancelar;
    QProgressBar *pbProgresso;
    TPermissoes permissoes;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    QWidget *montarFiltros();
    QWidget *montarListas();
    QWidget *montarOpcoes();
    QString sigla() const;
    // The checks before the run, in order; false stops it (the reason already shown).
    bool conferir(TExclusaoAlunos::Pedido &pedido);
    QString resumo(const TExclusaoAlunos::Pedido &pedido);
    void tornarAtual(const TVinculoExclusao &vinculo);
    void habilitarDestinos();
    void abrirDestino(TDestinosAcademico::Abrir TDestinosAcademico::*destino);

    TSessao &FSessao;
    TDireitos FDireitos;
    QWidget *FConteudo;
    QFormLayout *FOpcoes;
    TProgressoLote *FProgresso;
    TVinculoAcademico FAtual;
    bool FAvisandoConclusao = false;
};
