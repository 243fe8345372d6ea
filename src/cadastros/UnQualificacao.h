#pragma once

#include "forms/UnDescritorTela.h"
#include "forms/UnBaseEdit.h"

class QComboBox;
class QLineEdit;

// One qualification of a degree, common to the degree or specific to a course: opened on its id,
// or on 0 for a new one.
class TFrmqualificacao : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    TFrmqualificacao(TSessao &sessao, const QVariant &id, QWidget *parent = nullptr);

    QComboBox *cbTipo;
    QLineEdit *edtNome;
    QComboBox *cbGrau;
};
