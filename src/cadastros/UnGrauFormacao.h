#pragma once

#include "forms/UnDescritorTela.h"
#include "forms/UnBaseEdit.h"

class QLineEdit;

// One degree (bachelor, licentiate...): opened on its id, or on 0 for a new one.
class TfrmGrauFormacao : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    TfrmGrauFormacao(TSessao &sessao, const QVariant &id, QWidget *parent = nullptr);

    QLineEdit *edtNome;
};
