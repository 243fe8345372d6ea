#pragma once

#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TCampoFuncionario;

// The faculties: the university's own (each with its unit row, director, deputy and secretary) or,
// in the second mode, those of other universities.
class TfrmFaculdade : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    enum class Modo { Proprias = 1, Outras = 2 };
    static const TDescritorTela Descritor, DescritorOutras;

    TfrmFaculdade(TSessao &sessao, Modo modo, QWidget *parent = nullptr);
    Modo modo() const { return FModo; }

    QLineEdit *edtCodigo, *edtSigla;
    QPlainTextEdit *memNome, *memArea;
    QComboBox *cbUniversidade = nullptr; // other universities only
    TCampoFuncionario *edtDiretor = nullptr, *edtViceDiretor = nullptr, *edtSecretaria = nullptr;
    QPushButton *btDiretor = nullptr, *btViceDiretor = nullptr, *btSecretaria = nullptr;
    QToolButton *btTodos;

protected:
    bool validar() override;
    void gravar() override;
    void btAlterarClick() override;
    void novoRegistro() override;

private:
    void montarCampos();
    void montarPessoas(QFormLayout *form);
    void mostrarPessoas();
    void escolherPessoa(TCampoFuncionario *campo);
    void abrirDiretores();

    Modo FModo;
    QList<QPair<TCampoFuncionario *, QString>> FPessoas; // box and its column
};
