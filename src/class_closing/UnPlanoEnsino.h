#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTextBrowser;
class TCabecalhoTurma;
class TSessao;

// "Plano de ensino...": a class's teaching plan, read-only, a page per section. The sections are
// the teacher's HTML: shown as rich text with scripts removed and nothing fetched from outside.
class TfrmPlanoEnsino : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    TfrmPlanoEnsino(TSessao &sessao, const QVariant &grupo, QWidget *parent = nullptr);

    // Opens on the "Fórmula" page.
    void mostrarFormula();

    TCabecalhoTurma *cabecalho;
    QLabel *lbStatus;
    QTabWidget *pcPlano;
    QTextBrowser *txtObjetivos, *txtPrograma, *txtBibliografiaComplementar, *txtProcedimentos, *txtRecursos,
        *txtAvaliacao, *txtFormula, *txtEmenta;
    QTableView *gridLivros, *gridVariaveis;
    QStandardItemModel *modeloLivros, *modeloVariaveis;
    QPushButton *btSair;

    // The teacher's HTML with its scripts and the places scripts hide taken out.
    static QString htmlSeguro(const QString &html);

private:
    void carregar(int grupo);
    QTextBrowser *texto(const char *nome);

    TSessao &FSessao;
    QWidget *FPaginaFormula;
};
