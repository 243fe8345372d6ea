#pragma once

#include "core/UnClassePermissoes.h"
#include "core/UnLogClass.h"
#include "core/UnSessao.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolButton;
class TBarraFerramentas;
class TLista;
class THorasComplementaresPagina;

// "Controle de históricos...": the history of one bond, grouped and searched, with the grade
// entries each row satisfies; entries are added, corrected and removed here, and the server
// rebuilds the links on request. Its other pages list the complementary hours and, for the
// teacher-training course, the complementary disciplines.
class TfrmHistoricos : public QDialog
{
    Q_OBJECT
public:
    TfrmHistoricos(TSessao &sessao, int cursaCursoId, QWidget *parent = nullptr);

    // The screen of a bond in a window of its own that frees itself when closed.
    static TfrmHistoricos *abrir(TSessao &sessao, int cursaCursoId, QWidget *pai);

    enum class Agrupamento { Nenhum, Ano, AnoSemestre, Tipo };
    // Reads the list again under the grouping's active tab (or the search text without grouping).
    void carregarLista();
    // Stores the bond's workload in its consolidated row, for a bond that concluded its course.
    void atualizarConsolidado();
    int cursaCurso() const { return FCursaCurso; }

    TBarraFerramentas *barra;
    QToolButton *btAdicionarDisciplina, *btRemoverDisciplina, *btHistoricoCoordenador, *btHistoricoControle,
        *btReprocessar, *btDadosAcademicos, *btDisciplina, *btEstruturaCurricular;
    QComboBox *cbAgrupar;
    QCheckBox *chkMostrarEquivalencia;
    QTabWidget *pcPaginas;
    QLineEdit *edtBusca;
    QTabBar *tabGrupos;
    QTableView *grid, *gridEquivalencia;
    TLista *Lista, *ListaEquivalencia;
    QWidget *pnEquivalencia;
    QLabel *lbEquivalencia, *lbSemEquivalencia;
    QLabel *lbRga, *lbNome, *lbEstrutura, *lbSituacao;
    QLabel *lbTotal, *lbObrigatorias, *lbOptativas, *lbEletivas, *lbComunsUni, *lbComunsFacul, *lbExtensao;
    QAction *mnAlterar;
    TPermissoes permissoes;

protected:
    // a key released in the grid moves the equivalence panel along
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void montarBarra();
    QWidget *montarPaginaHistorico();
    QWidget *montarRodape();
    void carregarCabecalho();
    void cbAgruparChange();
    void buscar();
    void carregarEquivalencia();
    void mostrarCargaHoraria();
    void btAdicionarDisciplinaClick();
    void alterarDisciplina();
    void btRemoverDisciplinaClick();
    void btReprocessarClick();
    void imprimir(const QString &tipo);
    void btDadosAcademicosClick();

    TSessao &FSessao;
    int FCursaCurso;
    int FEstrutura = 0;
    QString FNome, FCodigoCurso;
    TDireitos FDireitos;
    TLogClass FLog;
    THorasComplementaresPagina *FPaginaHoras = nullptr;
    QWidget *FPaginaFormacao = nullptr;
};
