#pragma once

#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"
#include "forms/UnDescritorTela.h"

#include <QWidget>

class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TDelegadoPropriedades;
class TBarraFerramentas;

// The register of the system's named settings (secretaria.sys_propriedades), edited in place in its
// grid. Browsing: new, edit and remove; editing: save and cancel, with the row's two cells editable.
class TfrmPropriedades : public QWidget
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmPropriedades(TSessao &sessao, QWidget *parent = nullptr);

    // Runs the query again and selects the row with this id (the first row when absent).
    void carregar(const QVariant &idSelecionado = QVariant());
    bool editando() const { return FLinhaEditada >= 0; }

    QLabel *lbTitulo;
    TBarraFerramentas *barra;
    QToolButton *btNovo, *btEditar, *btRemover, *btSalvar, *btCancelar;
    QTableView *grid;
    TPermissoes permissoes;

protected:
private:
    enum Coluna { ColPropriedade = 0, ColValor = 1 };

    void btNovoClick();
    void btEditarClick();
    void btRemoverClick();
    void btSalvarClick();
    void btCancelarClick();
    void teclaF5();
    void teclaEsc();
    void gridDblClick();
    void entrarEdicao(int linha);
    void modoNavegacao();
    void aplicarModo();
    int linhaAtual() const;

    TSessao &sessao;
    QStandardItemModel *FModelo;
    TDelegadoPropriedades *FDelegado;
    int FLinhaEditada = -1;
};
