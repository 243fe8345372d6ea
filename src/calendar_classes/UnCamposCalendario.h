#pragma once

#include "db/UnConexao.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QToolButton;
class TRegistro;
class TSessao;
class TfrmBaseSimplesCadastros;

// What the calendar registers share: their filter and pick fields, the rights of the registers they
// open, and how a repeated key is told.
namespace TCamposCalendario {

// The calendar years that have an academic year, newest first (key and text the year).
inline const QString SqlAnos = QStringLiteral(
    "SELECT DISTINCT ano AS id, ano::text AS texto FROM secretaria.anos_letivos ORDER BY id DESC");

// Posts the record; a key the table already holds (the server's unique-key refusal) shows the
// register's own message and the record stays in edit. Any other failure goes on to the caller.
void gravarSemRepetir(TRegistro &registro, const QString &titulo, const QString &mensagem);

// A labelled pick list in the register's filter panel, with a clear button beside it.
QComboBox *filtro(TfrmBaseSimplesCadastros *cadastro, const QString &rotulo, const char *nome,
                  const char *nomeLimpar = nullptr, QToolButton **limpar = nullptr);

// A labelled pick list at the end of a row of filters.
QComboBox *filtro(QHBoxLayout *linha, const QString &rotulo, const char *nome);

// Fills lista with the rows (key, text) of sql after a first item (key 0) meaning none or all, and
// selects it, without announcing the change.
void preencher(QComboBox *lista, TSessao &sessao, const QString &sql, const Parametros &parametros,
               const QString &primeiro);

// A title row of a form.
void titulo(QFormLayout *form, const QString &texto);

// A labelled date box of a form, shown day/month/year.
QDateEdit *data(QFormLayout *form, const char *nome, const QString &rotulo);

// The text is kept in upper case as it is typed.
void maiusculas(QLineEdit *campo);

// The person's rights on another register's control: any of them, or the right to see it.
bool algumDireito(TSessao &sessao, const QString &controle, const QString &area);
bool podeConsultar(TSessao &sessao, const QString &controle, const QString &area);

} // namespace TCamposCalendario
