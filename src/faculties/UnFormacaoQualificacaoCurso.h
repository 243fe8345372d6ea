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

// The formations (degree and qualification) a course confers. Adding one gives every structure of the
// course its hour row for it, all hours zero; removing one takes those rows with it. Each runs whole.
class TfrmFormacaoQualificacaoCurso : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmFormacaoQualificacaoCurso(TSessao &sessao, int curso, QWidget *parent = nullptr);

    QLabel *lbCurso;
    QComboBox *cbFormacao, *cbQualificacao;
    QPushButton *btAdicionar, *btRemover, *btFechar;
    QTableView *grid;
    TLista *Lista;
    TPermissoes permissoes;

private:
    void abrir();
    void formacaoEscolhida();
    void adicionar();
    void remover();

    TSessao &sessao;
    TDireitos FDireitos;
    int FCurso;
};
