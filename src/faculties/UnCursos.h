#pragma once

#include "curricula/UnListaComEditor.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class TFiltroMenu;

// "Cursos": the courses with their current registration, faculty and regime, filtered by faculty,
// regime and the entrance-exam flag. New courses open modally; a course opens in its own window.
class TfrmCursos : public TfrmListaComEditor
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmCursos(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    QCheckBox *ckAtivos;
    TFiltroMenu *btFiltroFaculdade, *btFiltroRegime;
    QToolButton *btEstruturas, *btHistorico, *btPolos, *btFormacao, *btRegistros, *btFormacaoConjunta;

protected:
    void btNovoClick() override;
    void alterar() override;
    void excluir() override;

private:
    void linhaMudou();
    QString regimeAtual() const;
};
