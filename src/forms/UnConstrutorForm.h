#pragma once

#include <QString>

class QAbstractItemModel;
class QColor;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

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

// A legend of a grid's colours: the text drawn in cor (when valid) on fundo (when valid), bold on request.
QLabel *legenda(const char *nome, const QString &texto, const QColor &fundo, const QColor &cor, bool negrito,
                QWidget *pai);

// A titled frame around a group of fields.
QGroupBox *grupo(const char *nome, const QString &titulo, QWidget *pai);
// A push button that never takes Enter from the fields around it.
QPushButton *botao(const char *nome, const QString &texto, QWidget *pai);
// A read-only grid over modelo that selects one whole row at a time, without row numbers, its last
// column stretched.
QTableView *grade(const char *nome, QAbstractItemModel *modelo, QWidget *pai);
// A flat button that clears the field beside it.
QToolButton *limpar(const char *nome, QWidget *pai);
// The field with its button at its right.
QWidget *comBotao(QWidget *campo, QToolButton *botao);

} // namespace TConstrutorForm
