#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QIODevice;

// One candidate of a classified-candidates file, ready to be written.
struct TLinhaClassificado
{
    int linha = 0;        // from 1 at the first line after the header
    QString curso;        // the course name as the file writes it (what the mapping matches)
    int tipoLista = 0;    // tipos_lista id
    QString siglaLista;
    int colocacao = 0;
    QVariantMap valores;  // classificados column -> value (null where the file leaves it empty)
};

// Reads the delimited file of classified candidates that a selection produces: UTF-8 text, a header
// line, one candidate per line with at least 61 fields separated by ";" (national selection) or "$".
// Everything is checked while reading, so a file with one bad line loads nothing and the message
// says which line and field to fix.
class TArquivoClassificados
{
public:
    static constexpr int CamposMinimos = 61;

    // siglaProcesso: the process type's sigla; tiposLista: tipos_lista sigla -> id.
    TArquivoClassificados(const QString &siglaProcesso, const QHash<QString, int> &tiposLista);

    // False when the file cannot be read or a line is wrong; erro() then tells why and linhas() is empty.
    bool lerArquivo(const QString &caminho);
    bool ler(QIODevice &origem);
    QString erro() const { return FErro; }

    // In the order they are written: course name, list type, position.
    const QList<TLinhaClassificado> &linhas() const { return FLinhas; }
    // Distinct course names, in name order.
    QStringList cursos() const;
    int quantidadeListas() const;

    // The line as it is split: apostrophes become spaces, double quotes go, and each ";;" becomes
    // ";-;" (left to right), as the selection's tools expect of these files.
    static QStringList campos(const QString &linha, QChar separador);
    // Reads "12.5" and "12,5" alike, whatever the workstation's locale; empty or "-" (an empty field
    // after the ";;" rule) is no number at all. ok is false for anything else that is not a number.
    static QVariant decimal(const QString &texto, bool *ok);
    // Fields 57 to 60: "SIM" true, "NÃO" false, anything else not set.
    static QVariant simNao(const QString &texto);
    // The tipos_lista sigla of a candidate by the quota fields (null or false count as "not true").
    static QString siglaLista(const QVariant &optante, const QVariant &renda, const QVariant &pretosPardos,
                              const QVariant &indigena);

private:
    bool lerLinha(int numero, const QString &texto);
    void falhar(int linha, int campo, const QString &motivo);

    QString FSigla;
    QHash<QString, int> FTiposLista;
    QList<TLinhaClassificado> FLinhas;
    QString FErro;
};
