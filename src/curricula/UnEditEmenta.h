#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Editor of one syllabus: its discipline, text, approving document and validity. A syllabus without
// an end of validity is the current one.
class TfrmEditEmenta : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // A null id starts a new syllabus.
    TfrmEditEmenta(TSessao &sessao, const QVariant &ementa, QWidget *parent = nullptr);

    QComboBox *cbDisciplina;
    QLabel *lbSigla;
    QPlainTextEdit *edtEmenta;
    QLineEdit *edtDocumento;
    QDateEdit *dtDe, *dtAte;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void carregarDisciplinas();
};
