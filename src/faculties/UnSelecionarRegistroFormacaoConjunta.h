#pragma once

#include "forms/UnDescritorTela.h"
#include "forms/UnFrmSelecaoBase.h"

class QPushButton;

// "Selecione o registro...": picks one registration of a joint-degree course, newest first; the
// search narrows by description.
class TFrmSelecionarRegistroFormacaoConjunta : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TFrmSelecionarRegistroFormacaoConjunta(TSessao &sessao, const QVariant &curso, QWidget *parent = nullptr);

    // Runs the dialog; the chosen row (id, descricao, reconhecimento_mec, aprovacao_kwen, ...), or an
    // empty record when cancelled.
    QSqlRecord escolher();

    QPushButton *btOK, *btCancelar;
};
