#pragma once

#include "UnLista.h"
#include "UnPartesBase.h"
#include "UnRegistro.h"
#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTableView;
class QToolButton;
class TBarraFerramentas;
class TGradeBusca;

// Ancestor of the list screens: a searchable grid of records with a detail page for the current
// one. A derived screen gives the list's SQL (with :busca for the base search), the table its
// rows are deleted from, the detail fields bound to Edit, and its own "Novo...".
class TfrmBase : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmBase(TSessao &sessao, QWidget *parent = nullptr);

    // Loads the rights on the screen's control and switches the buttons and menu items.
    void AdicionarPermissoes(const QString &controle, const QString &area,
                             const QString &sistema = TSessao::NomeSistema);
    // Runs the list query again; the base searches "%" + upper-cased text + "%" bound to :busca and
    // does nothing while the search box is empty.
    virtual void filtrar();
    // Detail page: editing (true) or viewing (false).
    void editar(bool pode);

    QStackedWidget *PageControle;
    QWidget *pageLista;
    TBarraFerramentas *barraLista;
    QToolButton *btImprimir, *btNovo, *btExcluir, *btFechar;
    QLineEdit *txtProcurar;
    QToolButton *btProcurar;
    QTableView *grid;
    QMenu *PopupMenu;
    QAction *mnNovo, *mnEditar, *mnExluir, *mnImprimir;

    QWidget *PageView;
    TBarraFerramentas *barraDetalhe;
    QToolButton *btVoltar, *btEditar, *btExcluir2, *btGravar, *btCancelar;
    QScrollArea *scroll;
    QWidget *detalhe; // the derived screen lays its fields out in here

    TLista *Lista;
    TRegistro Edit;
    TPermissoes permissoes;
    bool editarP = false;
    bool excluirP = false;
    // Interns are refused "Novo...", "&Alterar" and "Excluir" with a message when this is set.
    bool bloquearEstagiario = false;

protected:
    TSessao &sessao;

    // "Novo..." of the screen (the base has none).
    virtual void btNovoClick() { }
    // "Imprimir lista": the grid as it stands.
    virtual void btImprimirClick();
    // Opens Edit on the current row (by the list's key) before the detail page shows.
    virtual void PageViewShow();
    // Checks the detail fields before "&Salvar"; false keeps editing.
    virtual bool validar() { return true; }
    // The writes of "&Salvar"; the base posts Edit.
    virtual void gravar() { Edit.gravar(); }

    void btVerClick();

private:
    void montarPaginaLista();
    void montarPaginaDetalhe();
    void ligarAcoes();
    void FormShow();
    void novoClick();
    void mnEditarClick();
    void mnExluirClick();
    void btVoltarClick();
    void btEditarClick();
    void btGravarClick();
    void btCancelarClick();
    void txtProcurarClickBtn();
    void aplicarPermissoes();

    TGradeBusca *FGrade;
    TDireitos FDireitos;
    bool FEditando = false;
};
