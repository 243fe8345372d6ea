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

// One minimum-hour input of a structure: its object name, its label and the column it stands for.
struct TCampoHorasMinimas
{
    const char *nome, *rotulo, *coluna;
};
// The minimum hours a course demands, in the order the forms show them; the hours common to the
// university and to the area follow the optional ones.
inline constexpr TCampoHorasMinimas CamposHorasMinimas[] = {
    {"edtChTotal", "C.H. Mínima exigida:", "ch_total"},
    {"edtChObr", "C.H. Mínima de obrigatória:", "ch_minima_obr"},
    {"edtChElt", "C.H. Mínima de eletivas:", "ch_minima_elt"},
    {"edtChOpt", "C.H. Mínima de optativas:", "ch_minima_opt"},
    {"edtChUniversidade", "C.H. Mínima de comuns à universidade:", "ch_minima_universidade"},
    {"edtChFaculdade", "C.H. Mínima de comuns à área:", "ch_minima_faculdade"},
    {"edtChExtensao", "C.H. Mínima de extensão:", "ch_minima_extensao"},
};
// A spin box for one of them, in form, under parent.
QSpinBox *campoHorasMinimas(QFormLayout *form, QWidget *parent, const TCampoHorasMinimas &campo);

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
