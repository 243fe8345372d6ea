/*
 * Runs field checks that append Portuguese messages instead of stopping, so one save attempt
 * gathers every problem; Resultado then shows them in one box and reports success. The list starts
 * with a header line and a blank line, set by Inicializar. falha is the one place that marks the
 * attempt failed. cpfValido and emailValido hold the rules on their own for callers that need only
 * an answer.
 */
#include "UnValidacao.h"

#include "UnMensagens.h"

#include <QRegularExpression>

namespace {

QString m1(const QString &nome) { return QStringLiteral("O campo \"%1\" está vazio!").arg(nome); }

bool branco(const QString &s) { return s.trimmed().isEmpty(); }

// Null, invalid, or only blanks once converted to text.
bool varianteVazia(const QVariant &v) { return !v.isValid() || v.isNull() || branco(v.toString()); }

// Mailbox with an optional display name, dot-atom or quoted local part, and a domain of labels or
// a bracketed literal; matched against the whole value.
const QString padraoEmail = QStringLiteral(
    R"RE(^((?>[a-zA-Z\d!#$%&'*+\-/=?^_`{|}~]+\x20*|"((?=[\x01-\x7f])[^"\\]|\\[\x01-\x7f])*"\x20*)*(?<angle><))?((?!\.)(?>\.?[a-zA-Z\d!#$%&'*+\-/=?^_`{|}~]+)+|"((?=[\x01-\x7f])[^"\\]|\\[\x01-\x7f])*")@(((?!-)[a-zA-Z\d\-]+(?<!-)\.)+[a-zA-Z]{2,}|\[(((?(?<!\[)\.)(25[0-5]|2[0-4]\d|[01]?\d?\d)){4}|[a-zA-Z\d\-]*[a-zA-Z\d]:((?=[\x01-\x7f])[^\\\[\]]|\\[\x01-\x7f])+)\])(?(angle)>)$)RE");

} // namespace

TValidacao::TValidacao() { Inicializar(); }

void TValidacao::Inicializar()
{
    FErro = false;
    // The header and the empty entry make the joined text start with "ERRO: " and a blank line
    // above the messages.
    FMsg = {QStringLiteral("ERRO: "), QString()};
}

void TValidacao::falha(const QString &mensagem)
{
    FErro = true;
    FMsg << mensagem;
}

void TValidacao::validarInteiro(const QString &nome, const QVariant &valor, int minimo, int maximo)
{
    bool ok = false;
    // Blank input leaves ok false, as does text that is not a whole number, so both report the
    // field as empty.
    const int v = varianteVazia(valor) ? 0 : valor.toString().trimmed().toInt(&ok);
    if (!ok) {
        falha(m1(nome));
        return;
    }
    // A maximo of 0 means no upper bound: with minimo 1 and maximo 0, 5000 passes.
    if (v < minimo || (maximo != 0 && v > maximo))
        falha(QStringLiteral("O campo \"%1\" é inválido, pois não está entre %2 e %3!")
                  .arg(nome)
                  .arg(minimo)
                  .arg(maximo));
}

void TValidacao::validarInteiro(const QString &nome, int valor, int valor2, int minimo, int maximo)
{
    const auto fora = [&](int v) { return v < minimo || v > maximo; };
    // Fails only when both values are outside the range, so either one inside passes; maximo 0
    // turns the check off.
    if (maximo != 0 && fora(valor) && fora(valor2))
        falha(QStringLiteral("O campo \"%1\" é inválido, pois não está entre %2 e %3!")
                  .arg(nome)
                  .arg(minimo)
                  .arg(maximo));
}

void TValidacao::validarString(const QString &nome, const QVariant &valor)
{
    if (varianteVazia(valor))
        falha(m1(nome));
}

void TValidacao::validarString(const QString &nome, const QString &valor, const QString &valor2)
{
    // Either value filled in is enough.
    if (branco(valor) && branco(valor2))
        falha(m1(nome));
}

void TValidacao::validarIgualdadeStrings(const QString &nome, const QString &valor, const QString &valor2)
{
    // Compared without outer blanks or letter case: " Ana" equals "ana".
    if (valor.trimmed().compare(valor2.trimmed(), Qt::CaseInsensitive) != 0)
        falha(QStringLiteral("O campo \"%1\" não está igual o selecionado na tabela!").arg(nome));
}

void TValidacao::validarDiferencaStrings(const QString &nome1, const QString &nome2, const QString &valor,
                                         const QString &valor2)
{
    if (valor.trimmed().compare(valor2.trimmed(), Qt::CaseInsensitive) == 0)
        falha(QStringLiteral("O campo \"%1\" não pode ser igual ao campo \"%2\"!").arg(nome1, nome2));
}

void TValidacao::validarTextoComboBox(const QString &nome, const QString &valor)
{
    if (branco(valor))
        falha(QStringLiteral("O campo \"%1\" não foi selecionado!").arg(nome));
}

void TValidacao::validarTextoComboBox(const QString &nome, const QString &valor, const QString &valor2)
{
    if (branco(valor) && branco(valor2))
        falha(QStringLiteral("O campo \"%1\" não foi selecionado!").arg(nome));
}

void TValidacao::validarTextoComboBox(const QString &nome, const QString &valor, int valor2)
{
    // A nonzero valor2 counts as selected even when the text is empty.
    if (branco(valor) && valor2 == 0)
        falha(QStringLiteral("O campo \"%1\" não foi selecionado!").arg(nome));
}

void TValidacao::validarData(const QString &nome, const QVariant &valor)
{
    // Only null or invalid counts as missing; any date value passes.
    if (!valor.isValid() || valor.isNull())
        falha(m1(nome));
}

void TValidacao::validarData(const QString &, const QDate &) { }

void TValidacao::validarDatasIguais(const QString &nome, const QString &nomeb, const QDate &valorA, const QDate &valorB)
{
    if (valorA == valorB)
        falha(QStringLiteral("O campo \"%1\" está com a data igual ao do campo \"%2\" !").arg(nome, nomeb));
}

void TValidacao::validarDatasIguais(const QString &nome, const QString &nomeb, const QDateTime &valorA,
                                    const QDateTime &valorB)
{
    if (valorA == valorB)
        falha(QStringLiteral("O campo \"%1\" está com a data igual ao do campo \"%2\" !").arg(nome, nomeb));
}

void TValidacao::validarDatasIgualOuMenor(const QString &nome, const QString &nomeb, const QDate &valorA,
                                          const QDate &valorB)
{
    // Fails when A is not strictly before B; the message names nomeb first, reading from B's side.
    if (valorA >= valorB)
        falha(QStringLiteral("O campo \"%1\" está com a data igual ou menor que o campo \"%2\" !").arg(nomeb, nome));
}

void TValidacao::validarDatasIgualOuMenor(const QString &nome, const QString &nomeb, const QDateTime &valorA,
                                          const QDateTime &valorB)
{
    if (valorA >= valorB)
        falha(QStringLiteral("O campo \"%1\" está com a data igual ou menoe que o campo \"%2\" !").arg(nomeb, nome));
}

bool TValidacao::cpfValido(const QString &valor)
{
    // Allows 11 to 14 characters, from bare digits up to three separators.
    if (valor.size() < 11 || valor.size() > 14)
        return false;
    if (valor.trimmed() == QLatin1String("..-") || valor == QLatin1String("   .   .   -  "))
        return false;
    QString d = valor;
    // Removes the first dot, the next dot and the first hyphen, one each; any other stray
    // character fails the digit test below.
    for (const QChar sep : {QChar(u'.'), QChar(u'.'), QChar(u'-')}) {
        const qsizetype i = d.indexOf(sep);
        if (i >= 0)
            d.remove(i, 1);
    }
    static const QRegularExpression onzeDigitos(QStringLiteral("\\A[0-9]{11}\\z"));
    if (!onzeDigitos.match(d).hasMatch())
        return false;
    // Eleven equal digits pass the check-digit formula (11111111111 gives 1 and 1), so they are
    // refused here.
    if (d.count(d.at(0)) == d.size())
        return false;
    const auto digitoVerificador = [&](int quantos) {
        int s = 0;
        for (int i = 0; i < quantos; ++i)
            s += d.at(i).digitValue() * (quantos + 1 - i);
        // Weights run from quantos+1 down to 2; a remainder of 0 or 1 gives digit 0, and a
        // remainder of 9 gives 2.
        return (11 - s % 11) % 11 % 10;
    };
    return digitoVerificador(9) == d.at(9).digitValue() && digitoVerificador(10) == d.at(10).digitValue();
}

void TValidacao::validarCPF(const QString &valor)
{
    if (!cpfValido(valor))
        falha(QStringLiteral("O CPF não é válido!"));
}

bool TValidacao::emailValido(const QString &valor)
{
    // anchored as a whole: "$" alone would also accept a trailing newline
    static const QRegularExpression re(QRegularExpression::anchoredPattern(padraoEmail));
    // A blank value is refused before the pattern runs.
    return !branco(valor) && re.match(valor).hasMatch();
}

void TValidacao::validarEmail(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull() || !emailValido(valor.toString()))
        falha(QStringLiteral("O Email não é válido!"));
}

void TValidacao::AdicionarMensagemErro(const QString &valor) { falha(valor); }

bool TValidacao::Resultado()
{
    // Messages go one per line; afterwards the list is empty but FErro stays set until
    // Inicializar.
    if (FErro)
        TMensagens::erro(QStringLiteral("Erro:"), FMsg.join(u'\n'));
    FMsg.clear();
    return !FErro;
}
