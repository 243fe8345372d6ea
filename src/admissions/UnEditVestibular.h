#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TGradeOferta;

// "Cadastro de vestibulares...": a selection process and its offer. A new process is saved with its
// courses and one place row per place offered, all in one transaction; an existing one changes only
// its own row.
class TfrmEditVestibular : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // A null id starts a new process.
    TfrmEditVestibular(TSessao &sessao, const QVariant &processo, QWidget *parent = nullptr);

    QLineEdit *edtTitulo, *edtPeriodoProva;
    QComboBox *cbTipo, *cbPeriodo, *cbOcorrencia, *cbProcessoSeletivo;
    QSpinBox *edtAno, *edtSemestre;
    QPlainTextEdit *mmDisciplinas;
    QCheckBox *ckAbertaChamada, *ckMatricularCalouro;
    TGradeOferta *gdCursos;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void montarCampos();
    int tipoAtual() const;
    // Lists the active courses of the chosen period's regime for a new process.
    void preencherCursos();
    // The offer of an existing process, as its place rows stand.
    void mostrarOferta();
    void ajustarColunas();
    void processoSeletivoEscolhido();
    void gravarOferta(const QVariant &processo);

    QVariant FProcesso;
    bool FNovo;
};
