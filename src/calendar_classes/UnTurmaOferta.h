#pragma once

#include "forms/UnBase.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class TOrdemCabecalho;

// The offering of an academic period, one row per offered class: its places, times and closing.
// From here a class that did not take place is cancelled, and its reports are asked for.
class TfrmTurmaOferta : public TfrmBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    explicit TfrmTurmaOferta(TSessao &sessao, QWidget *parent = nullptr);

    // Lists the offering of the chosen period (nothing until one is chosen).
    void filtrar() override;

    QComboBox *cbRegime, *cbAno, *cbPeriodoLetivo, *cbCurso;
    QCheckBox *chkApenasAbertas;
    QToolButton *btPlanoEnsino, *btNotas, *btMatriculas, *btReabrir, *btRegistroAulas, *btCancelarOferta;
    QToolButton *btAlunosMatriculados, *btAtaFinal;
    QAction *mnVerPlanoEnsino, *mnAcademicosMatriculados;
    TOrdemCabecalho *ordem;

private:
    void montarFiltros();
    void montarBotoes();
    void cbRegimeChange();
    void cbAnoChange();
    void cbPeriodoLetivoChange();
    void atualizarBotoes();
    void cancelarOferta();
    // The warning about what the cancellation takes away; empty when the class has nothing of it.
    QString avisoCancelamento(int turma);
    int grupoAtual() const;
    int turmaAtual() const;
    bool cancelada() const;
};
