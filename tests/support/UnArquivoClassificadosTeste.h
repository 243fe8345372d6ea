#pragma once

#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

// Builds classified-candidates files the way the selections write them, with only the fields a
// test cares about filled in.
namespace TArquivoClassificadosTeste {

inline const QString Cabecalho = QStringLiteral("CO_IES;NO_IES;SG_IES;...;CABECALHO");

// Fields 57-60 for a list type's sigla.
inline QMap<int, QString> cotas(const QString &sigla)
{
    const QMap<QString, QStringList> tabela{
        {QStringLiteral("UNIVERSAL"), {"NÃO", "NÃO", "NÃO", "NÃO"}},
        {QStringLiteral("IPP MENOR"), {"SIM", "SIM", "SIM", "NÃO"}},
        {QStringLiteral("OUT MENOR"), {"SIM", "SIM", "NÃO", "NÃO"}},
        {QStringLiteral("IPP MAIOR"), {"SIM", "NÃO", "NÃO", "SIM"}},
        {QStringLiteral("OUT MAIOR"), {"SIM", "NÃO", "NÃO", "NÃO"}}};
    const QStringList v = tabela.value(sigla);
    return {{42, sigla == QStringLiteral("UNIVERSAL") ? QStringLiteral("NÃO") : QStringLiteral("SIM")},
            {57, v.value(0)}, {58, v.value(1)}, {59, v.value(2)}, {60, v.value(3)}};
}

// One data line: a candidate of curso (field 7; the shift, field 8, is "Integral"), with the fields of
// extra put over the defaults.
inline QString linha(QChar separador, const QString &curso, const QString &nome, const QString &cpf, int colocacao,
                     const QString &lista = QStringLiteral("UNIVERSAL"), const QMap<int, QString> &extra = {})
{
    QStringList f(61);
    f[6] = QStringLiteral("C1");
    f[7] = curso;
    f[8] = QStringLiteral("Integral");
    f[9] = QStringLiteral("Bacharelado");
    f[10] = QStringLiteral("40");
    f[12] = nome;
    f[13] = cpf;
    f[14] = QStringLiteral("01/02/2000");
    f[15] = QStringLiteral("F");
    f[28] = QStringLiteral("650.5");
    f[47] = QStringLiteral("700.25");
    f[48] = QStringLiteral("600.1");
    f[49] = QString::number(colocacao);
    f[50] = QStringLiteral("SIM");
    f[51] = QStringLiteral("NÃO");
    const QMap<int, QString> quotas = cotas(lista);
    for (auto it = quotas.cbegin(); it != quotas.cend(); ++it)
        f[it.key()] = it.value();
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        f[it.key()] = it.value();
    return f.join(separador);
}

// Writes the header and the lines, UTF-8, one per line.
inline bool gravar(const QString &caminho, const QStringList &linhas)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    arquivo.write((QStringList{Cabecalho} + linhas).join(u'\n').toUtf8() + '\n');
    return true;
}

} // namespace TArquivoClassificadosTeste
