#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>
#include <exception>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TLista;
class TSessao;

// The distance-learning poles of one EAD course. A link some student bond used is ended (its
// removal date set), never deleted.
class TfrmPoloCurso : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // Inside a save a failure is not shown here: the dialog closes and the save undoes everything.
    enum class Uso { Sozinho, DentroDaGravacao };

    TfrmPoloCurso(TSessao &sessao, int curso, QWidget *parent = nullptr, Uso uso = Uso::Sozinho);
    // Runs the dialog inside a save, then throws the first failure met in it, if any.
    void executarNaGravacao();

    QLabel *lbCurso;
    QComboBox *cbPolo;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btAdicionar, *btRemover, *btFechar;

private:
    void acao(const std::function<void()> &passo);
    void abrir();
    void adicionar();
    void remover();

    TSessao &sessao;
    int FCurso;
    Uso FUso;
    std::exception_ptr FErro;
};
