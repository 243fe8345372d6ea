#pragma once

#include "UnSelecaoRelatorio.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

// Report 3.1 (insurance): students' movement between two dates, leaving out the occurrence types the person
// collects in the grid (graduate lists hide that panel but still send what it holds).
class TfrmRelMensalSeguro : public TfrmSelecaoRelatorio
{
    Q_OBJECT
public:
    explicit TfrmRelMensalSeguro(TSessao &sessao, QWidget *parent = nullptr);

    QDateEdit *dtInicial, *dtFinal;
    QRadioButton *rbGraduacao, *rbPosGraduacao;
    QGroupBox *gbOcorrencias;
    QComboBox *cbTipoOcorrencia;
    QListWidget *lstOcorrencias;
    QTableWidget *grdOcorrencias;
    QPushButton *btAdicionar, *btAdicionarTodas, *btRetirar, *btRetirarTodas;

    QString parametros() const;

protected:
    void confirmar() override;

private:
    void tipoEscolhido();
    void adicionar(int linha);
    void retirar();
    void tipoAlunoMudou();
};
