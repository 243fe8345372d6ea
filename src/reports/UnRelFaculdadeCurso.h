#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QSpinBox;
class QToolButton;

// Report dialogs filtered by an optional faculty and course: choosing a faculty narrows the courses,
// and each report press opens one more viewer while the dialog stays open.
class TfrmRelBaseFaculdadeCurso : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    QComboBox *cbFaculdade, *cbCurso;
    QToolButton *btLimparFaculdade, *btLimparCurso;

protected:
    // sqlCursos reads :faculdade (0 = every faculty) and whatever extras name; faculdadeExcluida is
    // left out of both lists (0 leaves none out).
    TfrmRelBaseFaculdadeCurso(TSessao &sessao, QWidget *parent, const QString &sqlCursos, const Parametros &extras,
                              int faculdadeExcluida);
    void carregar() override;
    // "&&faculdade=" and "&&curso=", each only when chosen.
    QString faculdadeECurso() const;

private:
    void carregarCursos();

    const QString FSqlCursos;
    const Parametros FExtras;
    const int FFaculdadeExcluida;
};

// Report 6.6: active students per course and sex.
class TfrmRelAcademicosCursoSexo : public TfrmRelBaseFaculdadeCurso
{
    Q_OBJECT
public:
    explicit TfrmRelAcademicosCursoSexo(TSessao &sessao, QWidget *parent = nullptr);

protected:
    void confirmar() override;
};

// Report 1.3: students with special needs, by year of entry.
class TfrmRelAcademicosEspeciais : public TfrmRelBaseFaculdadeCurso
{
    Q_OBJECT
public:
    explicit TfrmRelAcademicosEspeciais(TSessao &sessao, QWidget *parent = nullptr);

    QSpinBox *edtAno;

protected:
    void confirmar() override;
};

// Report 4.21: students who still owe the library.
class TfrmRelAcademicosComPendencias : public TfrmRelBaseFaculdadeCurso
{
    Q_OBJECT
public:
    explicit TfrmRelAcademicosComPendencias(TSessao &sessao, QWidget *parent = nullptr);

protected:
    void carregar() override;
    void confirmar() override;
};
