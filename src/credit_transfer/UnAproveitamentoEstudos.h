#pragma once

#include "forms/UnBase.h"
#include "forms/UnDescritorTela.h"

#include <QDate>

class QLabel;
class QSpinBox;

// "Aproveitamento de estudos": the credit-transfer requests of a period, or of the students whose
// name or registration number is searched; a double click reviews the request's resolution.
class TfrmAproveitamentoEstudos : public TfrmBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmAproveitamentoEstudos(TSessao &sessao, QWidget *parent = nullptr);

    // The period the list opens on: this year, semester 2 from June on, 1 before.
    static QPair<int, int> periodoInicial(const QDate &hoje);
    static constexpr int MaximoLinhas = 1000;

    // By the searched name when the search box has text, else by the period.
    void filtrar() override;

    QSpinBox *edtAno, *edtSemestre;
    QLabel *lbTotal;
    QAction *mnHistorico;

private:
    void conferir();
    void abrirHistorico();
};
