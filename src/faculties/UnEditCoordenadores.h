#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnFrmSelecaoBase.h"

class QComboBox;
class QDateEdit;
class TCampoFuncionario;

// One coordination term. Saving it closes the registration's other open terms the day before it
// starts and makes it the registration's term in force, all at once.
class TfrmEditCoordenadores : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // id NULL: a new term. podeEditar: an existing term can be changed (the list's "editar" right).
    TfrmEditCoordenadores(TSessao &sessao, const QVariant &id, bool podeEditar, QWidget *parent = nullptr);

    QComboBox *cbCurso;
    TCampoFuncionario *edtCoordenador, *edtViceCoordenador;
    QToolButton *btLimparCoordenador, *btLimparViceCoordenador;
    QDateEdit *dtInicio, *dtFim;

signals:
    // A term was saved (the list reads itself again).
    void gravado();

public slots:
    void reject() override;

protected:
    bool validar() override;
    void gravar() override;
    void FormShow() override;

private:
    void escolher(TCampoFuncionario *campo, bool vice);
    void novoTermo();

    bool FPodeEditar;
    bool FGravouAgora = false; // the last save went through (then "Salvar e Novo" starts the next term)
};

// Active teachers of the faculties that have courses, by name or SIAPE.
class TfrmSelecionarCoordenadorVice : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    // vice: the dialog picks the vice-coordinator.
    TfrmSelecionarCoordenadorVice(TSessao &sessao, bool vice, QWidget *parent = nullptr);
};
