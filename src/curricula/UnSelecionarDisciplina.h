#pragma once

#include "forms/UnDescritorTela.h"
#include "forms/UnFrmSelecaoBase.h"

class QPushButton;
class QRadioButton;

// "Selecionar Disciplina": finds a discipline offering of a curriculum structure by code or part of
// its name (accents and case ignored) and hands the chosen row back. The opener sets ativasGrade
// (only the latest structure of each running course) and cursoId (0: any course) before showing it,
// and reads on OK grade_id (the structure entry), cd_disciplina, disciplina, ch_total, ch_teorica,
// ch_pratica, cd_curso, curso, estrutura, lotacao, disciplina_id, tipo_unidade, tipo and faculdade_nome.
class TFrmSelecionarDisciplina : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TFrmSelecionarDisciplina(TSessao &sessao, QWidget *parent = nullptr);

    // Which syllabi the list keeps: current ones (no end of validity), ended ones, or all.
    enum class Validade { Ativas = 1, Inativas = 2, Todas = 0 };
    void definirValidade(Validade validade);
    Validade validade() const;

    // Nothing is searched while the text is blank: the list stays as it was.
    void filtrar() override;

    bool ativasGrade = false;
    int cursoId = 0;

    QRadioButton *rbAtivas, *rbInativas, *rbTodas;
    QPushButton *btOK, *btFechar;

protected:
    // The words apart become "%", so "calculo diferencial" finds "CÁLCULO DIFERENCIAL E INTEGRAL".
    QString padraoBusca(const QString &texto) const override;
};
