#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class TLista;
class TSessao;

// "Cadastro de requisitos de disciplinas...": the entries of the same structure an entry requires.
// An entry never requires itself, twice, or one of the entries that (through any chain) require it.
// A double click on a prerequisite opens its own prerequisites; a chain that comes back to an entry
// already open stops there. Read-only, only the prerequisites are shown.
class TfrmMontarPreRequisito : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // caminho: the entries whose dialogs are open beneath this one, while browsing a chain.
    TfrmMontarPreRequisito(TSessao &sessao, int estrutura, int entrada, bool somenteLeitura, QWidget *parent = nullptr,
                           const QList<int> &caminho = {});

    // Reads the prerequisites again and the candidates with the search box's words.
    void carregar();

    QLineEdit *edtProcurar;
    QTableView *gridDisciplinas, *gridRequisitos;
    TLista *Disciplinas, *Requisitos;
    QPushButton *btAdicionar, *btRemover;

    static inline const QString MensagemErro = QStringLiteral(
        "Ocorreu um erro desconhecido e não foi possivel realizar esta operação, entre em contato com o suporte");
    static inline const QString MensagemProprio = QStringLiteral(
        "Uma disciplina não pode ser pré-requisito dela mesma!");
    static inline const QString MensagemRepetido = QStringLiteral(
        "Esta disciplina já é um pré-requisito da disciplina selecionada!");
    static inline const QString MensagemCiclo = QStringLiteral(
        "Não é possível adicionar este pré-requisito, pois ele depende da disciplina selecionada "
        "(os pré-requisitos formariam um ciclo)!");
    static inline const QString MensagemCicloAberto = QStringLiteral(
        "Os pré-requisitos desta disciplina já estão abertos nesta sequência (os pré-requisitos formam um ciclo).");

private:
    void procurar();
    void adicionar();
    void remover();
    void abrirRequisito();
    // Runs one write in its own transaction; false (after saying so) when the database refused it.
    bool gravar(const QString &sql, int requisito);

    TSessao &FSessao;
    int FEstrutura, FEntrada;
    bool FSomenteLeitura;
    QList<int> FCaminho;
};
