/*
 * Declares the validator that a form fills with checks before saving and then asks Resultado once;
 * each check adds to one shared list instead of stopping at the first problem.
 */
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

// Collects field errors of one save attempt and shows them together in one box.
class TValidacao
{
public:
    TValidacao();
    // Clears the failure flag and restarts the list with its header; needed before reusing an
    // object after Resultado.
    void Inicializar();

    void validarInteiro(const QString &nome, const QVariant &valor, int minimo, int maximo);
    // Two candidate values for one field, checked against one range.
    void validarInteiro(const QString &nome, int valor, int valor2, int minimo, int maximo);
    void validarString(const QString &nome, const QVariant &valor);
    void validarString(const QString &nome, const QString &valor, const QString &valor2);
    void validarIgualdadeStrings(const QString &nome, const QString &valor, const QString &valor2);
    void validarDiferencaStrings(const QString &nome1, const QString &nome2, const QString &valor,
                                 const QString &valor2);
    void validarTextoComboBox(const QString &nome, const QString &valor);
    void validarTextoComboBox(const QString &nome, const QString &valor, const QString &valor2);
    // Either text or a nonzero number makes the field count as selected.
    void validarTextoComboBox(const QString &nome, const QString &valor, int valor2);
    void validarData(const QString &nome, const QVariant &valor);
    void validarData(const QString &nome, const QDate &valor);
    void validarDatasIguais(const QString &nome, const QString &nomeb, const QDate &valorA, const QDate &valorB);
    void validarDatasIguais(const QString &nome, const QString &nomeb, const QDateTime &valorA,
                            const QDateTime &valorB);
    void validarDatasIgualOuMenor(const QString &nome, const QString &nomeb, const QDate &valorA, const QDate &valorB);
    void validarDatasIgualOuMenor(const QString &nome, const QString &nomeb, const QDateTime &valorA,
                                  const QDateTime &valorB);
    void validarCPF(const QString &valor);
    void validarEmail(const QVariant &valor);
    void AdicionarMensagemErro(const QString &valor);

    // Shows the collected messages in one "Erro:" box; true when no check failed.
    bool Resultado();

    // Whether any check failed since the last Inicializar.
    bool erro() const { return FErro; }
    // A copy of the messages, header included until Resultado clears them.
    QStringList msg() const { return FMsg; }

    // The rules on their own, for callers that only need the answer.
    static bool cpfValido(const QString &valor);
    static bool emailValido(const QString &valor);

private:
    // Sets FErro and appends the message; every check reports through it.
    void falha(const QString &mensagem);

    bool FErro = false;
    QStringList FMsg;
};
