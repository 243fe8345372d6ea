#pragma once

#include "curricula/UnListaComEditor.h"
#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QComboBox;
class QDateEdit;

// The staff members who act as academic secretaries of a faculty, with the period of each access.
class TfrmListaSecretarioFaculdade : public TfrmListaComEditor
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmListaSecretarioFaculdade(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

protected:
    void btNovoClick() override;
    void alterar() override;
    // accesses end with a date, they are not removed
    void excluir() override { }

private:
    void abrirEditor(const QVariant &id);
};

// One access of a staff member to a faculty as its academic secretary. A staff member holds one open
// access at a time.
class TfrmSecretarioFaculdade : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    static inline const QString Acesso = QStringLiteral("secretario_academico_faculdade");

    // A null id starts a new access.
    TfrmSecretarioFaculdade(TSessao &sessao, const QVariant &id, QWidget *parent = nullptr);

    QComboBox *cbFaculdade, *cbFuncionario;
    QDateEdit *dtInicio, *dtFim;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void carregarFuncionarios();
};

// The faculty a staff member belongs to, for the teachers' list.
class TfrmFuncionarioFaculdade : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // estatus: the staff member's status id (their staff row is found by it).
    TfrmFuncionarioFaculdade(TSessao &sessao, const QVariant &estatus, QWidget *parent = nullptr);

    QComboBox *cbFaculdade;
    QToolButton *btLimparFaculdade;

protected:
    void FormShow() override;
};
