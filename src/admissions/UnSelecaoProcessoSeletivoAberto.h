#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TSessao;

// Asks for one of the processes still open for calls, newest first; the caller reads processo()
// after "Continuar".
class TFrmSelecaoProcessoSeletivoAberto : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TFrmSelecaoProcessoSeletivoAberto(TSessao &sessao, QWidget *parent = nullptr);

    // The chosen process, or 0.
    int processo() const;

    QComboBox *cbProcesso;
    QPushButton *btContinuar;
};
