#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QComboBox;
class QDialog;
class QLabel;
class QPushButton;
class QTableView;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class TConexao;
class QWidget;

// Pieces the course screens share.
namespace TPartesCursos {

// The shift codes a registration may hold, each with its label.
const QList<std::pair<QString, QString>> &turnos();
// A shift list of every code; a code stored outside it still shows and is kept, under its own text.
QComboBox *listaTurnos(QFormLayout *form, const char *nome, const QString &rotulo);
void mostrarTurno(QComboBox *caixa, const QString &codigo);
// A labelled list of fixed choices, each with the value stored.
QComboBox *opcoes(QFormLayout *form, const char *nome, const QString &rotulo,
                  const QList<std::pair<QString, QVariant>> &itens);
// A labelled line edit that keeps what is typed in capitals.
QLineEdit *maiusculas(QFormLayout *form, const char *nome, const QString &rotulo, int maximo);
// A labelled number of years (minimum and maximum to finish a course).
QDoubleSpinBox *anos(QFormLayout *form, const char *nome, const QString &rotulo);
// "[codigo]nome" of a course, by its current registration.
QString tituloCurso(const QVariant &codigo, const QVariant &nome);
// The layout of a course's small list dialogs: the course's title, a row of pickers (stretched) and
// buttons, the grid, and fechar at the bottom right, which accepts the dialog.
void disporDialogo(QDialog *janela, QLabel *titulo, std::initializer_list<QWidget *> linha, QTableView *grid,
                   QPushButton *fechar);
// The course's code and the name of its current registration (empty when there is no such course).
std::pair<QString, QString> codigoNomeCurso(TConexao &conexao, int curso);

// The modality of the technological degrees, the one with an axis and professional competences.
inline const QString Tecnologico = QStringLiteral("GTE");
inline const QList<std::pair<QString, QVariant>> Modalidades{{QStringLiteral("Licenciatura"), QStringLiteral("GLI")},
                                                             {QStringLiteral("Bacharelado"), QStringLiteral("GBA")},
                                                             {QStringLiteral("Tecnológico"), Tecnologico}};
inline const QString MsgErroSuporte =
    QStringLiteral("Ocorreu um erro ao realizar esta operação, entre em contato com o suporte");
inline const QString MsgDataInvalida =
    QStringLiteral("Data de inicio de funcionamento é invalida, corrija para prosseguir.");

} // namespace TPartesCursos
