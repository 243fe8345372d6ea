#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QSpinBox;
class QToolButton;

// Filters of the "Estatisticas" report: year, regime, faculty and course (and, in the variants below,
// the semester). The caller names the report number and title; every press of "Ver relatório" opens
// one more viewer and the dialog stays open for the next.
class TfrmRelBaseEstatisticas : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelBaseEstatisticas(TSessao &sessao, QWidget *parent = nullptr);

    QString pNumeroRelatorio;
    QString pNomeRelatorio;

    QSpinBox *edtAno;
    QComboBox *cbRegime, *cbFaculdade;
    QComboBox *cbCurso = nullptr;    // absent without a course
    QComboBox *cbSemestre = nullptr; // absent without a semester
    QToolButton *btLimparRegime, *btLimparFaculdade;
    QToolButton *btLimparCurso = nullptr;

    // The parameters the request carries, in the server's order.
    QString parametros() const;

protected:
    enum class Campos { Curso, SemestreECurso, SemestreSemCurso };
    TfrmRelBaseEstatisticas(TSessao &sessao, QWidget *parent, Campos campos);
    void carregar() override;
    void confirmar() override;

private:
    void carregarFaculdades();
    void carregarCursos();
    void limparRegime();
    void limparFaculdade();
};

class TfrmRelBaseEstatisticasComSemestre : public TfrmRelBaseEstatisticas
{
    Q_OBJECT
public:
    explicit TfrmRelBaseEstatisticasComSemestre(TSessao &sessao, QWidget *parent = nullptr);
};

class TfrmRelBaseEstatisticasSemCurso : public TfrmRelBaseEstatisticas
{
    Q_OBJECT
public:
    explicit TfrmRelBaseEstatisticasSemCurso(TSessao &sessao, QWidget *parent = nullptr);
};
