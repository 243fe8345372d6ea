#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QToolButton;

// Student lists of one period: a regime, one of its periods, then optionally a faculty and a course.
// Without a period nothing is asked for; after asking, the dialog closes.
class TfrmRelBaseAlunosPeriodo : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    QComboBox *cbRegime, *cbPeriodo, *cbFaculdade, *cbCurso;
    QToolButton *btLimparFaculdade, *btLimparCurso;

protected:
    TfrmRelBaseAlunosPeriodo(TSessao &sessao, QWidget *parent);
    void carregar() override;
    void confirmar() override;
    virtual void regimeEscolhido();
    virtual void periodoEscolhido() { }
    virtual void faculdadeEscolhida() = 0;
    // The parameters, with a period chosen.
    virtual void pedir() = 0;

    static QVariant chave(const QComboBox *caixa);
};

// Report 1: students by situation in a period.
class TfrmRelAlunosSituacao : public TfrmRelBaseAlunosPeriodo
{
    Q_OBJECT
public:
    explicit TfrmRelAlunosSituacao(TSessao &sessao, QWidget *parent = nullptr);

protected:
    void periodoEscolhido() override;
    void faculdadeEscolhida() override;
    void pedir() override;
};

// Report 3.19: students who declared a special need.
class TfrmRelAcademicosPNE : public TfrmRelBaseAlunosPeriodo
{
    Q_OBJECT
public:
    explicit TfrmRelAcademicosPNE(TSessao &sessao, QWidget *parent = nullptr);

protected:
    void regimeEscolhido() override;
    void faculdadeEscolhida() override;
    void pedir() override;
};
