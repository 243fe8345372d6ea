#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class TPermissoes;

// A discipline studied at another institution, as the credit-transfer editor keeps it until saved.
struct TDisciplinaFora
{
    int id = 0; // secretaria.dispensas.id; 0 while not stored
    int ano = 0;
    QString instituicao, curso, disciplina;
    int ch = 0;
};

// "Cadastro de Disciplinas de outras universidades": fills one outside discipline. Nothing is
// written here; the credit-transfer editor stores it with the rest of its save.
class TfrmEditDisciplinaFora : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // With aoSalvarNovo set, "Salvar e Novo" hands each discipline over and clears the fields for
    // the next one; without it (editing a row) the button is hidden.
    TfrmEditDisciplinaFora(const TPermissoes &permissoes, const TDisciplinaFora &dados,
                           std::function<void(const TDisciplinaFora &)> aoSalvarNovo = {}, QWidget *parent = nullptr);

    // The discipline as filled, after "Salvar e Fechar".
    TDisciplinaFora dados() const;

    QLineEdit *edtAno, *edtCargaHoraria, *edtInstituicao, *edtCurso, *edtDisciplina;
    QPushButton *btSalvarFechar, *btSalvarNovo, *btCancelar;

private:
    bool validar() const;
    void mostrar(const TDisciplinaFora &dados);
    void btSalvarNovoClick();

    int FId;
    std::function<void(const TDisciplinaFora &)> FAoSalvarNovo;
};
