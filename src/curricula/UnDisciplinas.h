#pragma once

#include "UnListaComEditor.h"
#include "forms/UnDescritorTela.h"

class TFiltroMenu;

// "Disciplinas": the catalogue of disciplines, one line per discipline, syllabus and offering (a
// discipline still without either shows too), searched by name with accents and case ignored and
// filtered by faculty and kind. A discipline whose offerings a structure or a class uses cannot be
// deleted.
class TfrmDisciplinas : public TfrmListaComEditor
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmDisciplinas(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    TFiltroMenu *btFaculdade, *btTipo;
    QToolButton *btVerEmenta, *btEstruturaCurricular;

protected:
    void btNovoClick() override;
    void alterar() override;
    void excluir() override;

private:
    void abrirEditor(const QVariant &disciplina, const QVariant &ementa, const QVariant &grade);
    void verEmenta();
    void verEstruturas();
};
