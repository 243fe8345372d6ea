#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class TDesenhoMapa;
class TSessao;

// "Mapa de equivalências": the links between the previous structure of a course (0: none) and the
// current one. One right-hand entry gathers all its left-hand links in one equivalence, whose kind is
// the one chosen last; removing its last link removes the equivalence. Each change is one transaction.
class TfrmMapaEquivalencia : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmMapaEquivalencia(TSessao &sessao, int atual, int anterior, bool editavel, QWidget *parent = nullptr);

    // Reads the links again and redraws them.
    void desenhar();

    QLabel *lbAnterior, *lbAtual, *lbSelecaoAnterior, *lbSelecaoAtual;
    QScrollArea *scrMapa;
    TDesenhoMapa *Desenho;
    QComboBox *cbTipo;
    QPushButton *btDefinirLigacao, *btRetirarLigacao;

    static inline const QString MensagemErro = QStringLiteral(
        "Ocorreu um erro ao realizar esta operação, por favor entre em contato com o suporte");

private:
    void carregar();
    void definirLigacao();
    void retirarLigacao();
    void ligar(int de, int para);
    // Runs a change in one transaction; says so when the database refused it. Redraws either way.
    void alterar(const std::function<void()> &mudanca);

    TSessao &FSessao;
    int FAtual, FAnterior;
};
