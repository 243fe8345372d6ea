#pragma once

#include "UnBarraFerramentas.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QTabWidget;
class QToolButton;

// Template of the large record windows: a window of its own with a ribbon (first page "Página
// inicial", application menu at its left) above the record. A derived window adds its pages and
// buttons, lays the record out in pnConteudo and answers the menu's commands.
class TfrmTemplateForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmTemplateForm(QWidget *parent = nullptr);

    // A further ribbon page; its buttons come from TBarraFerramentas::botao.
    TBarraFerramentas *adicionarPagina(const QString &titulo, const QString &nome);

    QTabWidget *ribbon;
    TBarraFerramentas *pgPaginaInicial;
    QToolButton *btMenuAplicacao;
    QMenu *mnAplicacao;
    QAction *mnSair, *mnNovo, *mnAlterar, *mnSalvar, *mnSalvarFechar, *mnImprimir;
    QWidget *pnConteudo;

protected:
    virtual void novo() { }
    virtual void alterar() { }
    // Saves the record; false when nothing was saved ("Salvar e Fechar" then keeps the window open).
    virtual bool salvar() { return true; }
    virtual void imprimir() { }

private:
    void salvarFechar();
};
