#pragma once

#include "UnDispensas.h"
#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"
#include "forms/UnDescritorTela.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// "Cadastro de Dispensas": which outside disciplines of a resolution exempt the student from which
// curriculum disciplines. The curriculum side is ticked on the left, the outside side on the right;
// nothing is written until a save, which writes both sides and their links in one transaction.
class TfrmEditDispensas : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // ano and semestre go into new history rows; nomes (curriculum discipline names of a reviewed
    // group, may be empty) load the rows already credited under those names.
    TfrmEditDispensas(TSessao &sessao, int cursaCurso, int resolucao, int ano, int semestre, const QStringList &nomes,
                      const TPermissoes &permissoes, QWidget *parent = nullptr);

    static inline const QString Msg75 = QStringLiteral(
        "A carga horária das disciplinas de fora não pode ser menor a 75% das disciplinas da KWEN!");
    static inline const QString MsgSalvas = QStringLiteral("Dispensas salvas!");
    static inline const QString MsgErroSalvar = QStringLiteral("Ocorreu um erro ao tentar salvar as dispensas!");

    // The hours of the ticked rows of each side.
    int totalKwen() const;
    int totalFora() const;
    const QList<TDisciplinaKwen> &disciplinasKwen() const { return FKwen; }
    const QList<TLinhaFora> &disciplinasFora() const { return FFora; }

    // Appends a curriculum offering, ticked (what the discipline picker's choice does).
    void adicionarKwen(const TDisciplinaKwen &disciplina);
    // Appends an outside discipline, ticked.
    void adicionarFora(const TDisciplinaFora &disciplina);

    QTableWidget *gridKwen, *gridFora;
    QLabel *lbTotalKwen, *lbTotalFora;
    QPushButton *btAdicionarKwen, *btRemoverKwen, *btAdicionarFora, *btRemoverFora, *btAlterarFora;
    QPushButton *btSalvarFechar, *btSalvarNovo, *btCancelar;

private:
    QWidget *montarLado(const QString &titulo, QTableWidget *grade, QLabel *total, QPushButton *adicionar,
                        QPushButton *remover);
    void mostrar();
    void marcou(QTableWidgetItem *item);
    void btAdicionarKwenClick();
    void btRemoverKwenClick();
    void btAdicionarForaClick();
    void btRemoverForaClick();
    void btAlterarForaClick();
    void salvar(bool novo);
    void recomecar();

    TSessao &FSessao;
    TDispensas FDispensas;
    int FAno, FSemestre;
    bool FEditar;
    TPermissoes FPermissoes;
    QList<TDisciplinaKwen> FKwen, FRemovidosKwen;
    QList<TLinhaFora> FFora;
    QList<TDisciplinaFora> FRemovidosFora;
};
