#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class ErroBanco;
class TConexao;

// The diploma rules shared by "Informar dados", the occurrence dialog and the record window.
namespace TRegrasDiploma {
inline const QString MsgDataAnterior = QStringLiteral("A data de diplomação não pode ser anterior à data de colação!");
inline const QString MsgSerieEmUso = QStringLiteral("Já existe um diploma registrado com este numero.");

// The diploma date is not before the ceremony date (either may be missing).
bool datasValidas(const QDate &colacao, const QDate &diplomacao);
// Another student record holds this positive serial.
bool serieEmUso(TConexao &conexao, int academicoId, const QVariant &serie);
// The server refused a serial another record holds (two people saving at once).
bool violacaoSerie(const ErroBanco &erro);
} // namespace TRegrasDiploma
