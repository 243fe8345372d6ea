#pragma once

#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QTableView;
class QToolButton;
class TBarraFerramentas;
class TFotoAcademico;
class TLista;

// "Cadastro de Ocorrências...": the occurrences of one bond, in their order, with the bond's
// situation; new, change and removal go through the edit dialog and their side effects.
class TfrmOcorrencias : public QDialog
{
    Q_OBJECT
public:
    TfrmOcorrencias(TSessao &sessao, int cursaCursoId, QWidget *parent = nullptr);

    // Opens the screen of a bond: a window of its own that frees itself when closed, or, with
    // modal (the generic student list), run to its end and freed before returning (nullptr then).
    static TfrmOcorrencias *abrir(TSessao &sessao, int cursaCursoId, QWidget *pai, bool modal = false);

    static inline const QString SemOcorrencia = QStringLiteral(
        "Não há ocorrência para ser vinculada no Cursa curso do acadêmico!");

    // Header and grid read again; the last occurrence becomes the current row.
    void carregar();
    int cursaCurso() const { return FCursaCurso; }

    TBarraFerramentas *barra;
    QToolButton *btNovaOcorrencia, *btRemover, *btAlterar, *btImprimirLista, *btFechar;
    QGroupBox *gbDados;
    QLabel *lbRga, *lbNome, *lbSituacao, *lbCurso;
    TFotoAcademico *imgFoto;
    QTableView *grid;
    TLista *Lista;
    QMenu *PopupMenu;
    QAction *mnAlterar, *mnRemover;
    TPermissoes permissoes;

private:
    void montarCabecalho();
    void montarGrade();
    void btNovaOcorrenciaClick();
    void btAlterarClick();
    void btRemoverClick();
    void btImprimirListaClick();
    void carregarCabecalho();

    TSessao &FSessao;
    int FCursaCurso;
    QString FNome;
    QString FHash;
    TDireitos FDireitos;
};
