#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class TLista;

// How the places a process created for a course are used: each place with the process and list type
// it came from and is held by now, and who enrolled on it; from here free places move elsewhere.
class TFrmGerenciarVagas : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TFrmGerenciarVagas(TSessao &sessao, int processo, QWidget *parent = nullptr);

    QLabel *lbProcesso, *lbRegime, *lbVagasCurso, *lbVagasProcesso, *lbNaoOcupadasProcesso, *lbNaoOcupadasCurso;
    QComboBox *cbCurso, *cbPolo;
    QTableView *grid;
    TLista *Lista;
    QPushButton *btTransferirVagas, *btFechar;
    TPermissoes permissoes;

private:
    void cursoEscolhido();
    void mostrarVagas();
    void transferir();
    int polo() const;

    TSessao &FSessao;
    int FProcesso;
    QVariant FPeriodo;
    bool FEad = false;
    TDireitos FDireitos;
};
