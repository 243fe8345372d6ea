#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Transferir vagas": moves free places of one course from a process and list type to another
// process or list type of the same entry period. The move says how many places it will change
// before it changes them, and runs in one transaction over locked rows, so two clerks moving the
// same places never move one twice.
class TfrmTransferirVagas : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // polo 0: the course is not offered at poles, or all of them count.
    TfrmTransferirVagas(TSessao &sessao, int processo, int registroCurso, int polo, QWidget *parent = nullptr);

    static inline const QString MsgMudaram = QStringLiteral(
        "As vagas livres mudaram enquanto a transferência era confirmada (outra pessoa pode tê-las transferido). "
        "Nada foi transferido; confira a quantidade e tente de novo.");

    QComboBox *cbDe, *cbTipoDe, *cbPara, *cbTipoPara;
    QSpinBox *edtQtde;
    QLabel *lbDisponiveis;
    QPushButton *btTransferir, *btFechar;
    TPermissoes permissoes;

    // The free places of the source, as the transfer would take them.
    int disponiveis();

private:
    void origemMudou();
    void transferir();
    // Locks the free places of the source and moves the first quantidade; false when fewer are free
    // by then (nothing moved).
    bool mover(int quantidade);
    QVariantMap origem() const;

    TSessao &FSessao;
    int FProcesso, FRegistro, FPolo;
    TDireitos FDireitos;
};
