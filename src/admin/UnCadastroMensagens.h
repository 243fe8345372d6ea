#pragma once

#include "forms/UnDescritorTela.h"
#include "forms/UnBaseEdit.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;

// Editor of one notice for the other systems: whom it is for (the whole university, one faculty or
// one course, chosen on two drop-down buttons), when it shows, and its text.
class TfrmCadastroMensagens : public TfrmBaseEdit
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;
    // A null id starts a new notice.
    TfrmCadastroMensagens(TSessao &sessao, const QVariant &id, QWidget *parent = nullptr);

    QGroupBox *gbEnviarPara, *gbMensagem;
    QToolButton *btFaculdade, *btCurso;
    QMenu *mnFaculdades, *mnCursos;
    QDateEdit *edtDataInicio, *edtDataFim;
    QLineEdit *edtHoraInicio, *edtHoraFim, *edtTitulo;
    QPlainTextEdit *edtTexto;
    QComboBox *cbTipoMensagem, *cbSistema;

    // The scope the buttons stand for: "U", "F" or "C" and the target unit.
    QString tipo() const { return FTipo; }
    QVariant unidade() const { return FUnidade; }

protected:
    void FormShow() override;
    void gravar() override;

private:
    void montarFaculdades();
    void escolherUniversidade();
    void escolherFaculdade(int faculdade, const QString &nome, const QVariant &unidade);
    void montarCursos(const QVariant &faculdade);
    void escolherTodaFaculdade();
    void escolherCurso(const QString &nome, const QVariant &unidade);
    void mostrarEscopoGravado();

    QString FTipo;
    QVariant FUnidade;
    QVariant FUnidadeFaculdade; // null while the whole university is chosen
};
