#pragma once

#include "UnDadosAcademico.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnSomenteLeitura.h"

#include <QWidget>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QToolButton;
class TValidacao;

// One page of the student record window, built the first time it is shown. A built page fills its
// lists, binds its fields to the shared rows and shows them; it checks and writes its own fields on
// save. A page never built changed nothing, so it is neither checked nor written.
class TPaginaAcademico : public QWidget
{
    Q_OBJECT
public:
    // Built inside its frame from the start: a page moved into the window once built would make every
    // field take the window's style and font again.
    TPaginaAcademico(TDadosAcademico &dados, const QString &nome, QWidget *moldura);

    // Readies a page just built: lists, bound fields, what else it shows, the window's edit mode.
    void iniciar();
    // Refills its pick-lists from the shared ones, keeping each choice.
    virtual void preencherListas() { }
    // Shows what is not a bound column (captions, cities, which groups apply) from the shared data.
    virtual void mostrar() { }
    // Outside editing the fields stay readable, read-only rather than disabled.
    virtual void definirEdicao(bool editando) { definirSomenteLeitura(this, !editando); }
    // Adds the errors of its own fields.
    virtual void validar(TValidacao &) const { }
    // Inside the save's transaction, before the rows are posted: puts into the rows what its fields
    // hold beyond the bound columns, and writes what belongs to no row.
    virtual void gravar() { }
    // After a save: shows what the save changed.
    virtual void gravado() { }

protected:
    using Campos = QList<QPair<QWidget *, const char *>>;
    // Binds each editor to its column and shows the row's current value in it (the value it has now,
    // even while the window is editing).
    static void vincular(TRegistro &registro, const Campos &campos);
    virtual void vincularCampos() { }

    TDadosAcademico &FDados;
};

// Small builders the record's pages share.
namespace TCamposAcademico {

QLineEdit *texto(const char *nome, QWidget *pai, bool somenteLeitura = false);
QComboBox *combo(const char *nome, QWidget *pai, const TDadosAcademico::Lista &itens = {});
// A year (or other small number) box; one below the range stands for "not given".
QSpinBox *ano(const char *nome, QWidget *pai, int minimo, int maximo);
// the shared builders, under the names the pages use
using TConstrutorForm::comBotao;
using TConstrutorForm::grupo;
using TConstrutorForm::limpar;
QFormLayout *formulario(QWidget *pai);
// Fills a pick-list after an empty item; refilling keeps the choice already made (a list refreshed
// after a register closed).
void preencher(QComboBox *c, const TDadosAcademico::Lista &itens);

// A chosen id, or NULL when none (0) was chosen.
QVariant idOuNulo(int id);

} // namespace TCamposAcademico
