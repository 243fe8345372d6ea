#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTableView;
class QTimeEdit;
class TLista;

// "Gerenciamento de chamadas...": a new call of a process. It proposes the next number and a period
// starting the day after the latest call ended, shows the places still free to call, and saves the
// call with the list the database builds for it, all in one transaction.
class TfrmEditListaChamada : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmEditListaChamada(TSessao &sessao, const QVariant &processo, QWidget *parent = nullptr);

    static inline const QString MsgSucesso = QStringLiteral("Cadastro realizado com sucesso");
    static inline const QString MsgFalha = QStringLiteral("Ocorreu um erro ao realizar esta operação");

    QLabel *lbNumero, *lbMultiplicador, *lbAguarde;
    QDateEdit *edtDataInicio, *edtDataFim;
    QTimeEdit *edtHoraInicio, *edtHoraFim;
    QComboBox *cbTipo;
    QSpinBox *edtMultiplicador;
    QTableView *gdCursos;
    TLista *Cursos;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void montarCampos();
    void tipoMudou();
    void ocupado(bool sim);

    QVariant FProcesso;
};
