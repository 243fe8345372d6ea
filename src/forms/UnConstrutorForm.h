#pragma once

#include <QString>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The one way screens build the labelled rows of a form: each field gets its object name, and its
// look comes from the application style sheet through its role ("papel"), never from the screen.
namespace TConstrutorForm {

// A labelled line edit; maximo 0 leaves the length free.
QLineEdit *texto(QFormLayout *form, const char *nome, const QString &rotulo, int maximo = 0);
// A labelled lookup combo, with an optional button beside it (returned through botao).
QComboBox *lista(QFormLayout *form, const char *nome, const QString &rotulo, const char *nomeBotao = nullptr,
                 const QString &textoBotao = {}, QToolButton **botao = nullptr);
// A labelled value the form only shows; it can be selected and copied.
QLabel *valor(QFormLayout *form, const char *nome, const QString &rotulo);
// A small explanatory line under the previous row.
QLabel *nota(QFormLayout *form, const QString &texto);

} // namespace TConstrutorForm
