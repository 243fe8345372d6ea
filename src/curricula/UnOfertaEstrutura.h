#pragma once

#include "db/UnConexao.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QSqlRecord;

// How a syllabus is offered in a structure: the values of a discipline offering (grade_disciplinar)
// and of the structure's entry that points to it.
struct TOferta
{
    QVariant ementa;
    QString tipo, tipoUnidade, avaliacao;
    bool frequencia = true;
    int teorica = 0, pratica = 0, extensao = 0;
    QString grupo;     // "" (no group), "A1", "A2", "B1", "B2"
    QVariant formacao; // cursos_formacao id, null for none
    bool complementar = false;
};

// The inputs the add and change dialogs share, and the offering rows they find or write.
class TDadosOferta : public QWidget
{
    Q_OBJECT
public:
    explicit TDadosOferta(QWidget *parent);

    // The course's formations, named after their qualification; the first item is "no formation".
    void carregarFormacoes(TConexao &conexao, int curso);
    // The offering's own values (the entry's stay as they are).
    void mostrarOferta(const QSqlRecord &oferta);
    // The entry's group, formation and teacher-education flag.
    void mostrarEntrada(const QString &grupo, const QVariant &formacao, bool complementar);
    TOferta oferta(const QVariant &ementa) const;
    // Theory, practice and extension add up to the discipline's total; says so when they do not.
    bool horasConferem(int chTotal) const;

    // An offering of the syllabus with the same hours, kind and unit (and, when exata, the same
    // assessment and attendance); 0 when there is none.
    static int procurar(TConexao &conexao, const TOferta &o, bool exata);
    // A new offering row; its id.
    static int inserir(TConexao &conexao, const TOferta &o);

    QComboBox *cbTipoUnidade, *cbAvaliacao, *cbTipo, *cbGrupo, *cbQualificacao;
    QSpinBox *edtChTeorica, *edtChPratica, *edtChExtensao;
    QCheckBox *ckFrequencia, *ckComplementar;
    QFormLayout *form;
    // "&Salvar" and "&Cancelar", in a row the dialog places under everything else.
    QPushButton *btSalvar, *btCancelar;
    QHBoxLayout *botoes;
};
