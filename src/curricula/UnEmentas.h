#pragma once

#include "UnListaComEditor.h"
#include "forms/UnDescritorTela.h"

class TFiltroMenu;

// "Ementas": the syllabi of the disciplines, searched by the discipline's name (accents and case
// ignored) and filtered by faculty and by one of the faculty's disciplines. A syllabus that
// offerings are made of cannot be deleted.
class TfrmEmentas : public TfrmListaComEditor
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmEmentas(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    TFiltroMenu *btFaculdade, *btDisciplina;

protected:
    void btNovoClick() override;
    void alterar() override;
    void excluir() override;

private:
    void abrirEditor(const QVariant &ementa);
};
