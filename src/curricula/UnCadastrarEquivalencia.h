#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TSessao;

// "Equivalência entre cursos...": an equivalence between entries of another course's latest
// structure (left, "de") and entries of the current structure (right, "para"). The left list leaves
// out entries already on a "de" side and disciplines the right list shows; the right list leaves out
// entries already on a "para" side. Everything is stored in one transaction, or nothing is.
class TfrmCadastrarEquivalencia : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmCadastrarEquivalencia(TSessao &sessao, int estrutura, QWidget *parent = nullptr);

    // Ticks (or unticks) the row of the entry in a list; false when the entry is not listed.
    static bool marcar(QTableWidget *lista, int entrada, bool marcada = true);
    // The ticked entries of a list.
    static QList<int> marcadas(const QTableWidget *lista);
    // The entries of a list, in the order shown.
    static QList<int> entradas(const QTableWidget *lista);

    QLabel *lbCurso;
    QComboBox *cbEstruturas, *cbTipo;
    QLineEdit *edtProcurarDe, *edtProcurarPara;
    QToolButton *btProcurarDe, *btProcurarPara;
    QTableWidget *gridDe, *gridPara;
    QPushButton *btSalvar, *btCancelar;

    static constexpr int ColunaMarca = 1;

private:
    void carregarDe();
    void carregarPara();
    void salvar();
    void gravar();

    TSessao &FSessao;
    int FEstrutura;
    QList<int> FDisciplinasPara;
};
