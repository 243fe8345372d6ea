#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

// A course, then one discipline of its newest curriculum structure.
class TfrmSelecaoCursoDisciplinaDaEstrutura : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmSelecaoCursoDisciplinaDaEstrutura(TSessao &sessao, QWidget *parent = nullptr);

    QComboBox *cbCurso;
    QLineEdit *edtEstrutura;
    QTableWidget *grdDisciplinas;

    // 0 while none is chosen; the discipline as its curriculum entry.
    int curso() const;
    int gradeDisciplinar() const;

protected:
    void carregar() override;

private:
    void cursoEscolhido();
};
