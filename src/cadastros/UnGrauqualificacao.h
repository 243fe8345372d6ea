#pragma once

#include "forms/UnBase.h"
#include "forms/UnDescritorTela.h"

class QLabel;
class QMenu;
class TfrmBaseEdit;

// Degrees with their qualifications, and the assignment of a qualification to a course.
class TFrmGrauqualificacao : public TfrmBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TFrmGrauqualificacao(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;
    // Rebuilds the grid's context menu: one item per course still running.
    void carregarCursos();

    QMenu *mnNovos, *mnAlterar, *mnCursos;
    QAction *mnNovoGrau, *mnNovaQualificacao, *mnAlterarGrau, *mnAlterarQualificacao;
    QLabel *lbGrau, *lbQualificacao, *lbTipo;

protected:
    void btNovoClick() override;
    void PageViewShow() override;

private:
    // Runs a degree or qualification dialog and reloads the list.
    void abrirDialogo(TfrmBaseEdit &dialogo);
    void novoGrau();
    void novaQualificacao();
    void alterarGrau();
    void alterarQualificacao();
    void atribuirCurso(QAction *curso);
};
