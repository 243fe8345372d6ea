#pragma once

#include "forms/UnRegistro.h"

#include <QWidget>

class QComboBox;
class QFormLayout;
class QFrame;
class QPushButton;
class QSpinBox;
class QTableView;
class TLista;
class TSessao;

// "Carga horária mínima exigida pelo curso": the minimum hours of a structure per formation of its
// course, one row per formation, edited below the list.
class TCargaHorariaEstrutura : public QWidget
{
    Q_OBJECT
public:
    TCargaHorariaEstrutura(TSessao &sessao, QWidget *parent);

    // The structure's rows; the hours common to the university and to the area show only for
    // regime 3, the one whose courses count them.
    void carregar(int estrutura, int regime);
    void definirEditavel(bool editavel);
    // Stores the row being edited (a new one or the one chosen); refuses a row without formation.
    void gravar();
    void novo();

    QTableView *grid;
    TLista *Lista;
    QComboBox *cbFormacao;
    QSpinBox *edtChTotal, *edtChObr, *edtChElt, *edtChOpt, *edtChUniversidade, *edtChFaculdade, *edtChExtensao;
    QFrame *linhaComuns;
    QPushButton *btNovo, *btGravar;

private:
    void linhaEscolhida();

    TSessao &FSessao;
    TRegistro FRegistro;
    QFormLayout *FForm;
    int FEstrutura = 0;
    bool FEditavel = false;
};
