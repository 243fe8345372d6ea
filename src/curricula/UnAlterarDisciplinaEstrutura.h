#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>
#include <QSqlRecord>

class QLabel;
class QPushButton;
class TDadosOferta;
class TSessao;

// Changes how one entry of a structure is offered. The change is this structure's alone: an
// offering other structures or classes also use is left as it is, and the entry moves to an offering
// with the new values (found or made); an offering only this entry uses is changed in place.
class TfrmAlterarDisciplinaEstrutura : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmAlterarDisciplinaEstrutura(TSessao &sessao, int entrada, QWidget *parent = nullptr);

    // Other entries and classes that use the entry's offering.
    int outrosUsos() const { return FOutrosUsos; }

    QLabel *lbDisciplina, *lbCompartilhada;
    TDadosOferta *dados;
    QPushButton *btSalvar, *btCancelar;

private:
    void carregar();
    void salvar();
    int gravar();

    TSessao &FSessao;
    int FEntrada;
    QSqlRecord FAtual; // the entry with its offering and discipline, as opened
    int FOutrosUsos = 0;
};
