#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDadosOferta;
class TLista;
class TSessao;

// "Adicionar disciplina na estrutura": finds a syllabus (and how it is offered) by part of the
// discipline's name or the start of its code, and adds it to the structure. An offering with the
// same syllabus, hours, kind and unit is reused; otherwise a new one is made. Nothing is written
// while the hours do not add up to the discipline's total, and the dialog stays open.
class TfrmAdicionarDisciplinaEstrutura : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmAdicionarDisciplinaEstrutura(TSessao &sessao, int estrutura, int curso, QWidget *parent = nullptr);

    QLineEdit *edtLocalizar;
    QToolButton *btNovaDisciplina;
    QTableView *grid;
    TLista *Lista;
    TDadosOferta *dados;
    QLabel *lbAdicionando;
    QPushButton *btSalvar, *btCancelar;

private:
    void localizar();
    void linhaEscolhida();
    void novaDisciplina();
    void salvar();
    void gravar();

    TSessao &FSessao;
    int FEstrutura, FCurso;
};
