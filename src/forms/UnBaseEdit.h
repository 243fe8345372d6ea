#pragma once

#include "UnPartesBase.h"
#include "UnRegistro.h"
#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"

#include <QDialog>

class QToolButton;
class TBarraFerramentas;

// Ancestor of the dialogs that edit one record. On show QueryEdit is opened with the parameters
// the caller set: a row found is edited, none starts a new record. "Salvar e Fechar" posts and
// closes with Accepted; Enter and Escape only move the focus. A derived dialog binds its fields
// to QueryEdit in the widget `corpo`, and may check them (validar) and add its own writes (gravar).
class TfrmBaseEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBaseEdit(TSessao &sessao, QWidget *parent = nullptr);

    // "Salvar e Novo" follows the "novo" right.
    void AdicionarPermissoes(const QString &controle, const QString &area,
                             const QString &sistema = TSessao::NomeSistema);
    // Something was saved while the dialog was open (the result is then Accepted even after
    // "Cancelar", so the opener refreshes its list).
    bool gravou() const { return FGravou; }

    TBarraFerramentas *barra;
    QToolButton *btSalvar, *btCancelar, *btSalvarNovo;
    QWidget *corpo;
    TRegistro QueryEdit;
    TPermissoes permissoes;

public slots:
    void reject() override;

protected:
    TSessao &sessao;

    // Checks the fields before a save; false keeps the dialog as it is.
    virtual bool validar() { return true; }
    // The writes of a save; the base posts QueryEdit. A derived dialog that writes more tables
    // wraps them with QueryEdit's post in one TTransacao.
    virtual void gravar() { QueryEdit.gravar(); }
    // Opens QueryEdit (edit or append) when the dialog is first shown.
    virtual void FormShow();

private:
    void btSalvarClick();
    void btSalvarNovoClick();
    void btCancelarClick();
    void salvar();

    TDireitos FDireitos;
    bool FGravou = false;
};
