#pragma once

#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// The editor of one window of the operation calendar: which operation opens, for whom (the whole
// university, a faculty, a course or one teacher's class), in which period, from when to when.
class TfrmCadastroLiberacao : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // id: the row to show (0: a new one is started).
    TfrmCadastroLiberacao(TSessao &sessao, int id, QWidget *parent = nullptr);

    // The operations each scope offers, in list order, and the code stored for each caption.
    static QStringList operacoes(int escopo);
    static QString codigo(const QString &operacao);
    enum Escopo { Universidade, Faculdade, Curso, Docente };

    void novo();
    void editar();
    void gravar();
    void escolherEscopo();
    void escolherUnidade();

    QComboBox *cbPeriodo, *cbLiberarPara, *cbUnidade, *cbTurma, *cbOperacao;
    QDateEdit *dtInicio, *dtFim;
    QLineEdit *edtHoraInicio, *edtHoraFim;
    QPushButton *btNovo, *btEditar, *btGravar, *btCancelar;
    TPermissoes permissoes;

private:
    void ler();
    void emEdicao(bool sim);
    bool validar();

    TSessao &FSessao;
    TDireitos FDireitos;
    int FId;
    QList<QWidget *> FCampos;
};
