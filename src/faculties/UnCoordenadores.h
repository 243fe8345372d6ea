#pragma once

#include "curricula/UnListaComEditor.h"
#include "forms/UnDescritorTela.h"

class TFiltroMenu;

// The coordination terms of the course registrations: who coordinates each course, with the vice,
// from when to when. A term is edited in its own window; removing one gives the registration back to
// the term before it when the removed term was the one in force.
class TfrmCoordenadores : public TfrmListaComEditor
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmCoordenadores(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    TFiltroMenu *btFaculdade, *btCurso;
    QToolButton *btSomenteAtivos, *btCursos;

protected:
    void btNovoClick() override;
    void alterar() override;
    void excluir() override;

private:
    void abrirEditor(const QVariant &id);
    void faculdadeEscolhida();
    void abrirCursos();
};
