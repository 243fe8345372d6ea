#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QStackedWidget;
class QTabBar;
class QTableView;
class TCargaHorariaEstrutura;
class TEquivalenciasEstrutura;
class TGradeEstrutura;

// The curriculum structure editor: one tab per structure of the course, and for the chosen one its
// entries grouped by unit, its notes, the equivalences it owns and its minimum hours. A structure
// open for editing ("estado" 0) is changed by whoever holds the "editar" right on the structures; a
// locked one is read-only for everybody (it is reopened from the structure list, by the holders of
// the rights that close structures).
class TfrmEstruturaCurso : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmEstruturaCurso(TSessao &sessao, int estrutura, QWidget *parent = nullptr);

    int estrutura() const { return FEstrutura; }
    // The structure can be changed now (open for editing, and the person may edit).
    bool editavel() const { return FEditavel; }
    // Makes another structure of the course current.
    void abrirEstrutura(int estrutura);
    // Reads the entries again with the kind filter and search text.
    void carregarGrade();

    QTabBar *tabEstruturas;
    QLabel *lbId;
    QStackedWidget *paginas;
    QWidget *pgEstrutura, *pgObservacao;
    TEquivalenciasEstrutura *pgEquivalencia;
    TCargaHorariaEstrutura *pgCargaHoraria;
    QComboBox *cbFiltroTipo;
    QLineEdit *txtProcurar;
    QToolButton *btProcurar;
    QTableView *gridDisciplinas;
    TGradeEstrutura *Grade;
    QMenu *PopupMenu;
    QAction *mnAlterarDisciplina, *mnDesativarDisciplina, *mnPreRequisitos;
    QPlainTextEdit *edtObservacao, *edtResolucao;
    QToolButton *btAdicionarDisciplina, *btAlterarDisciplina, *btDesativarDisciplina, *btPreRequisitos;
    QToolButton *btNovaEstrutura, *btImportarEstrutura;
    QToolButton *btMostrarEstrutura, *btMostrarObservacao, *btMostrarEquivalencia, *btMostrarCargaHoraria,
        *btAcademicosEstrutura;
    QToolButton *btRemoverEquivalencia, *btEquivalenciaCursos;
    QToolButton *btSalvarAlteracoes, *btImprimir, *btConcluirBloquear, *btMapaEquivalencia;

protected:
    void FormShow() override;

private:
    void montarBarra();
    void montarPaginas();
    void ligarAcoes();
    void carregarAbas();
    void aplicarEstado();
    void mostrarPagina(int pagina);
    void adicionarDisciplina();
    void alterarDisciplina();
    void desativarDisciplina();
    void preRequisitos();
    void equivalenciaCursos();
    void mapaEquivalencia();
    void novaEstrutura();
    void importarEstrutura();
    void verAcademicos();
    void salvarAlteracoes();
    void concluirBloquear();
    void imprimir();
    QString valorCabecalho(const char *coluna) const;

    int FEstrutura;
    bool FEditavel = false;
};
