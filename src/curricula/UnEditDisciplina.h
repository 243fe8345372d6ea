#pragma once

#include "forms/UnBaseEdit.h"
#include "forms/UnDescritorTela.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableView;
class TLista;

// The discipline editor: the discipline, its syllabus and its offering, saved together in one
// transaction. A new discipline gets its code on the first save: its faculty's code and the
// six-digit number of a discipline of the same name and hours, or the next free number. While a
// locked structure holds an offering of the discipline, the offering's hours, unit, assessment and
// attendance stay as they are.
class TfrmEditDisciplina : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    // Null ids start a new discipline (or, for a discipline without one, a new syllabus or offering).
    TfrmEditDisciplina(TSessao &sessao, const QVariant &disciplina, const QVariant &ementa, const QVariant &grade,
                       QWidget *parent = nullptr);

    // The structures holding the discipline include a locked one (known once shown).
    bool bloqueada() const { return FBloqueada; }

    QLineEdit *edtCodigo, *edtNome, *edtDocumento;
    QComboBox *cbTipo, *cbFaculdade, *cbTipoUnidade, *cbAvaliacao;
    QCheckBox *ckTopico, *ckFrequencia;
    QSpinBox *edtChTotal, *edtChTeorica, *edtChPratica, *edtChExtensao;
    QPlainTextEdit *edtEmenta;
    QDateEdit *dtIncorporacao, *dtRetirada;
    QTableView *gridNomes;
    TLista *ListaNomes;
    QToolButton *btEstruturaCurricular;

protected:
    void FormShow() override;
    bool validar() override;
    void gravar() override;

private:
    void montarCampos();
    void vincularCampos();
    void carregarListas();
    void abrirRegistros();
    void verificarBloqueio();
    void prepararNovo();
    // The kind chosen is the one whose total is typed instead of summed.
    bool totalDigitado() const;
    void tipoEscolhido();
    void somarHoras();
    void procurarNomes();
    void copiarNome();
    QString proporCodigo();
    void gravarRegistros();

    TRegistro FEmenta, FGrade;
    QVariant FTipoAT; // id of the kind whose total is typed ("AT"), when there is one
    bool FBloqueada = false;
    bool FCarregando = false;
    bool FGravouAgora = false;
};
