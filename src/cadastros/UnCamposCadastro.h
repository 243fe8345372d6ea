#pragma once

#include "db/UnConexao.h"

#include <QString>

class QComboBox;
class TRegistro;
class TfrmBaseSimplesCadastros;
class QWidget;

// Pieces the reference-table registers share: lookup combos and the checks every register runs
// the same way (their fields come from TConstrutorForm).
namespace TCamposCadastro {

// Fills a combo with the (id, text) rows of sql, item data = id; the chosen id stays chosen when it
// is still among the rows, otherwise nothing is chosen.
void carregar(QComboBox *combo, TConexao &conexao, const QString &sql, const Parametros &parametros = {});
// Chooses the item whose data is id (none when absent).
void escolher(QComboBox *combo, const QVariant &id);
// The id of the chosen item, 0 when none.
int idEscolhido(const QComboBox *combo);

// A uniqueness check: sql counts the other rows (":id" is the edited record, 0 for a new one) and
// true means one exists.
bool existeOutro(TConexao &conexao, const QString &sql, Parametros parametros, const QVariant &id);

// Posts the record; when the server refuses, the register's own message follows the server's
// and the record stays in edit.
void gravarOuAvisar(TRegistro &registro, const QString &titulo, const QString &mensagem);

// Runs a register (built on the stack) modally for another screen, which it names as its caller:
// it starts on a new record, and true means the opener should refresh its lists.
bool abrirDeOutraTela(TfrmBaseSimplesCadastros &cadastro, QWidget *chamador);

} // namespace TCamposCadastro
