#pragma once

#include "UnListaComEditor.h"
#include "forms/UnDescritorTela.h"

// "Estruturas curriculares": every structure of every course with its editing state. From here a
// structure is created, opened in its editor, locked ("Concluir e Bloquear", released for class
// offering), reopened by those who hold the rights that close structures, printed, deleted when no
// student is on it, and its students listed.
class TfrmEstruturasCurriculares : public TfrmListaComEditor
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmEstruturasCurriculares(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;
    // Whether the person may reopen a locked structure: every right on the control that closes them.
    bool podeReabrir() const { return FPodeReabrir; }

    QToolButton *btAbrirAlterar, *btConcluirBloquear, *btAcademicos, *btImprimirEstrutura;

protected:
    void btNovoClick() override;
    void alterar() override;
    void excluir() override;

private:
    void abrirEditor(int estrutura);
    void aplicarEstado();
    void concluirBloquear();
    void abrirParaAlterar();
    void verAcademicos();
    void imprimir();
    int estruturaAtual() const;
    bool bloqueada() const;

    bool FPodeReabrir = false;
};
