#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class TLista;
class TSessao;

// The enrolment screen's add panel: the classes offered in one academic period, narrowed to a course,
// the justification of the extraordinary enrolment and the button that asks for it.
class TPainelAdicionarMatricula : public QWidget
{
    Q_OBJECT
public:
    TPainelAdicionarMatricula(TSessao &sessao, QWidget *parent);

    // Reads the courses and the classes offered in the period.
    void carregar(int periodo);
    // The group of the selected row, 0 when none.
    int grupoAtual() const;
    QString justificativa() const;
    // Selects the first class whose discipline's name starts with texto, ignoring case.
    void procurar(const QString &texto);

    QComboBox *cbCurso;
    QTableView *gridOferta;
    TLista *ListaOferta;
    QLineEdit *edtProcurar, *edtJustificativa;
    QPushButton *btProcurar, *btMatricular, *btFechar;

signals:
    void matricularPedido();

private:
    void carregarOferta();

    TSessao &FSessao;
    int FPeriodo = 0;
};
