#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>

class QDateEdit;
class QFormLayout;
class QTimeEdit;
class QWidget;

// What the call screens share: the kinds of call, how their times are stored and how their dates
// are checked.
namespace TChamadas {

struct Tipo
{
    const char *sigla;
    const char *nome;
};
// The kinds a call is created with, in the order the editor offers them.
inline constexpr std::array<Tipo, 3> Tipos = {
    {{"CCV", "Chamada Normal"}, {"CVE", "Chamada Pública"}, {"CSI", "Chamada Automática"}}};
inline const QString Publica = QStringLiteral("CVE");
inline const QString Normal = QStringLiteral("CCV");

// Times are kept as "HH:mm" whatever the workstation's regional settings.
inline const QString FormatoHora = QStringLiteral("HH:mm");
inline QString hora(const QTime &t) { return t.isValid() ? t.toString(FormatoHora) : QString(); }
// A stored time, or midnight when it is missing or unreadable.
inline QTime lerHora(const QString &texto)
{
    const QTime t = QTime::fromString(texto.trimmed(), FormatoHora);
    return t.isValid() ? t : QTime(0, 0);
}

// The reasons the period of a call cannot be saved; empty when it can.
QStringList errosPeriodo(const QDate &inicio, const QDate &fim);
// Shows the reasons in one box ("Erro:"); true when there was none.
bool validarPeriodo(const QDate &inicio, const QDate &fim);

inline const QString MsgAberta = QStringLiteral("A chamada %1 ainda está aberta!\nPara continuar é necessário "
                                                "encerrar a chamada!");

// A labelled row of a date picker and a time picker (one end of a call's period), named nomeData and nomeHora.
void linhaPeriodo(QFormLayout *form, const QString &rotulo, const char *nomeData, QDateEdit *&data,
                  const char *nomeHora, QTimeEdit *&hora);

} // namespace TChamadas
