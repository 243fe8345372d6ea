#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QTableView;
class QTimeEdit;
class QToolButton;
class TLista;

// "Cadastro de chamada...": a call as it was made, with the courses it called. It opens read-only;
// "Alterar dados" lets the period and the notice's title change. Its notices are printed from here.
class TfrmEditChamada : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmEditChamada(TSessao &sessao, const QVariant &chamada, QWidget *parent = nullptr);

    QLabel *lbNumero, *lbTipoChamada, *lbMultiplicador, *lbAvisoMultiplicador;
    QDateEdit *edtDataInicio, *edtDataFim;
    QTimeEdit *edtHoraInicio, *edtHoraFim;
    QLineEdit *edtTituloEdital;
    QTableView *gdCursos;
    TLista *Cursos;
    QToolButton *btAlterar, *btGravar, *btListagemChamados, *btVisualizarEdital;
    QMenu *mnEdital;
    QAction *mnEditalAgrupado, *mnEditalNome, *mnEditalClassificacao;

public slots:
    void reject() override;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void montarCampos();
    void montarBotoes();
    // Read-only (false) or changing the call (true).
    void modoEdicao(bool editando);
    void alterar();
    void salvar();
    void cancelar();
    void mostrarChamada();
    void edital(const QString &relatorio, const QString &ordem);

    QVariant FChamada;
    bool FEditando = false;
    bool FSalvou = false;
};
