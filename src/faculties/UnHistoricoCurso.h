#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabBar;

// The registration history of a course, one tab per registration. A new registration starts as a copy
// of the latest, once that one has an end date; saving it makes it the course's current one and
// moves the course's running bonds to it, all in one transaction.
class TfrmHistoricoCurso : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // The columns a new registration takes from the latest one (besides the optional ones).
    static const QStringList &colunasCopiadas();

    TfrmHistoricoCurso(TSessao &sessao, int curso, QWidget *parent = nullptr);

    QLabel *lbCurso;
    QTabBar *tabRegistros;
    QToolButton *btNovo, *btAlunosRegistro, *btFormacao;
    QSpinBox *edtVagas;
    QLineEdit *edtReconhecimentoMec, *edtAprovacaoKwen, *edtCodIntegracao, *edtEixo;
    QDoubleSpinBox *edtLimiteMinimo, *edtLimiteMaximo;
    QComboBox *cbTipoIntegracao, *cbModalidade, *cbTurno;
    QDateEdit *dtInicio, *dtFim;
    QCheckBox *ckEnade;
    QPlainTextEdit *memCompetencias;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void montarCampos();
    void carregarAbas();
    void abrirAba(int indice);
    void novoRegistro();
    void modalidadeMudou();

    int FCurso;
    QString FTitulo;
    bool FGravouAgora = false;
};
