#pragma once

#include "curricula/UnListaComEditor.h"
#include "forms/UnDescritorTela.h"

class QAction;

// "Vestibulares e outros processos seletivos": every selection process, newest first. From here the
// office registers a process with its offer of places, manages and moves those places, and prints
// the ones still free.
class TfrmListaVestibulares : public TfrmListaComEditor
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // Processes up to this id were created before places were kept one by one, so they have no
    // free places to show.
    static constexpr int UltimoProcessoSemVagas = 177;

    explicit TfrmListaVestibulares(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    QToolButton *btGerenciarVagas, *btListaChamada, *btImportarClassificados, *btVagasDisponiveis;
    QAction *mnMatriculadosProcesso;

protected:
    void btNovoClick() override;
    void alterar() override;
    // processes are never deleted from this list
    void excluir() override { }

private:
    void linhaMudou();
    // Runs a dialog on the current process and reads the list again when it ends with OK.
    void abrirEditor(const QVariant &processo);

    bool FGerenciar = false;
};
