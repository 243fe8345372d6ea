#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class TCursosMarcados;
class TProgressoLote;

// "Processar matriculas": for a regular period, who enrolled and who did not renew, by course; the
// students of the ticked courses are registered as excluded for not renewing.
class TfrmProcessarMatricula : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmProcessarMatricula(TSessao &sessao, QWidget *parent = nullptr);

    void escolherRegime();
    void escolherPeriodo();
    void imprimir();
    void verNaoMatriculados();
    void excluirNaoMatriculados();
    int periodo() const;

    QComboBox *cbRegime, *cbPeriodo;
    QLabel *lbMatriculados, *lbNaoMatriculados, *lbAguarde, *lbResumo;
    QTableView *gridCursos;
    TCursosMarcados *cursos;
    QPushButton *btMarcarTodos, *btDesmarcarTodos, *btImprimir, *btVerNaoMatriculados, *btExcluir, *btFechar;
    QProgressBar *pbProgresso;
    TPermissoes permissoes;

protected:
    void reject() override;

private:
    struct Linha
    {
        int vinculo, curso;
    };
    // The bonds of the ticked courses: what "&Excluir não matriculados" registers.
    QList<int> vinculosMarcados() const;
    void resumir();

    TSessao &FSessao;
    TDireitos FDireitos;
    TProgressoLote *FProgresso;
    QList<Linha> FLinhas; // the non-renewing students of the period
};
