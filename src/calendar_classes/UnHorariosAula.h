#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The class times of each regime: the rows of the timetables.
class TfrmHorariosAula : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmHorariosAula(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;
    // Lists the times of one regime (as when opened from it); a new time starts in it.
    void filtrarRegime(int regime);

    QComboBox *cbFiltroRegime;
    QToolButton *btLimparFiltroRegime;
    QComboBox *cbRegime, *cbPeriodoDia;
    QLineEdit *edtHorario;
    QCheckBox *chkPermiteChoque;

protected:
    bool validar() override;
    void gravar() override;

private:
    void cbFiltroRegimeChange();
    // A time that is not one of the day's (after 23:59) is refused as soon as it is typed.
    void edtHorarioChange();
};
