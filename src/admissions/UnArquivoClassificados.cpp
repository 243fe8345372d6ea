/*
 * Turns each line of a classified-candidates file into a TLinhaClassificado. ler splits the input
 * on newlines, skips the header and blank lines, decodes each line as UTF-8 and hands it to
 * lerLinha. lerLinha splits the line with campos and converts every entry of the Campos table by
 * its Conversao kind into the valores map, then derives the course, position and list sigla apart;
 * the sigla must be a key of the map given to the constructor. The first failure stops the read
 * and empties FLinhas, so a caller gets every line or none. Lines that pass are stably sorted by
 * course, list type and position, and cursos and quantidadeListas summarize that result.
 */
#include "UnArquivoClassificados.h"

#include <QDate>
#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <tuple>

namespace {

// How lerLinha turns a field's text into its stored value; only Inteiro, Decimal and Data can
// reject a field, while the other kinds always produce a value.
enum class Conversao {
    Texto,          // as is
    SemEspacos,     // leading spaces removed
    Inteiro,        // trimmed integer; empty or "-" leaves it null
    Decimal,        // decimal; empty or "-" leaves it null
    Data,           // day/month/year
    Sim,            // exactly "SIM" is true
    SimAparado,     // trimmed, then exactly "SIM"
    SimNao,         // "SIM" / "NÃO" / not set, case aside
};

// One row of the Campos table: the split field that lerLinha reads (indice), the valores key it is
// stored under (coluna), and the conversion applied; descricao names the field in the error
// message.
struct Campo
{
    int indice;
    const char *coluna;
    Conversao conversao;
    const char *descricao; // for the person fixing the file
};

// Fields 0-5, 34, 35, 52-56 are not stored; 7 is the course name (read apart).
const Campo Campos[] = {
    {6, "codigo_curso", Conversao::Texto, "código do curso"},
    {8, "turno", Conversao::Texto, "turno"},
    {9, "formacao", Conversao::Texto, "formação"},
    {10, "vargas_curso", Conversao::Inteiro, "vagas do curso"},
    {11, "numero_inscricao_enem", Conversao::Texto, "inscrição no ENEM"},
    {12, "nome", Conversao::SemEspacos, "nome"},
    {13, "cpf", Conversao::SemEspacos, "CPF"},
    {14, "data_nasc", Conversao::Data, "data de nascimento"},
    {15, "sexo", Conversao::Texto, "sexo"},
    {16, "rg", Conversao::Texto, "RG"},
    {17, "nome_mae", Conversao::SemEspacos, "nome da mãe"},
    {18, "logradouro", Conversao::Texto, "logradouro"},
    {19, "numero_logradouro", Conversao::Texto, "número"},
    {20, "complemento_logradouro", Conversao::Texto, "complemento"},
    {21, "uf", Conversao::Texto, "UF"},
    {22, "municipio", Conversao::Texto, "município"},
    {23, "bairro", Conversao::Texto, "bairro"},
    {24, "cep", Conversao::Texto, "CEP"},
    {25, "telefone1", Conversao::Texto, "telefone 1"},
    {26, "telefone2", Conversao::Texto, "telefone 2"},
    {27, "email", Conversao::SemEspacos, "e-mail"},
    {28, "nota_enem_linguagem", Conversao::Decimal, "nota ENEM de linguagens"},
    {29, "nota_enem_humanas", Conversao::Decimal, "nota ENEM de humanas"},
    {30, "nota_enem_natureza", Conversao::Decimal, "nota ENEM de ciências da natureza"},
    {31, "nota_enem_matematica", Conversao::Decimal, "nota ENEM de matemática"},
    {32, "nota_enem_redacao", Conversao::Decimal, "nota ENEM de redação"},
    {33, "numero_inscricao_processo_seletivo", Conversao::Texto, "inscrição no processo"},
    {36, "opcao_inscricao", Conversao::Texto, "opção de inscrição"},
    {37, "nota_curso_linguagem", Conversao::Decimal, "nota de linguagens no curso"},
    {38, "nota_curso_humanas", Conversao::Decimal, "nota de humanas no curso"},
    {39, "nota_curso_natureza", Conversao::Decimal, "nota de ciências da natureza no curso"},
    {40, "nota_curso_matematica", Conversao::Decimal, "nota de matemática no curso"},
    {41, "nota_curso_redacao", Conversao::Decimal, "nota de redação no curso"},
    {42, "acao_afirmativa", Conversao::Sim, "ação afirmativa"},
    {43, "nome_acao_afirmativa", Conversao::Texto, "modalidade de ação afirmativa"},
    {44, "bonus", Conversao::Sim, "bônus"},
    {45, "percentual_bonus", Conversao::Decimal, "percentual do bônus"},
    {46, "acao_afirmativa_bonus", Conversao::Texto, "modalidade do bônus"},
    {47, "nota_curso", Conversao::Decimal, "nota no curso"},
    {48, "nota_corte_curso", Conversao::Decimal, "nota de corte"},
    {50, "aprovado", Conversao::Sim, "aprovado"},
    {51, "matriculado", Conversao::SimAparado, "matriculado"},
    {57, "optante_pela_lei", Conversao::SimNao, "optante pela lei"},
    {58, "renda_inferior_a_1_5", Conversao::SimNao, "renda inferior a 1,5"},
    {59, "etnia_pretos_ou_pardos", Conversao::SimNao, "pretos ou pardos"},
    {60, "etnia_indigena", Conversao::SimNao, "indígena"},
};
// Field indexes read outside the table: course name and shift, joined into curso unless the
// process is EAD, and the position that becomes colocacao. Field 8 is also stored through the
// table as turno.
constexpr int CampoCurso = 7, CampoTurno = 8, CampoColocacao = 49;

// Drops only leading whitespace and keeps trailing spaces, so "  Ana " becomes "Ana ".
QString semEspacosIniciais(const QString &texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    return texto.mid(i);
}

// True for a field that is blank or a lone "-" after trimming, which is what campos makes of an
// empty ";"-separated field; " - " counts too.
bool vazio(const QString &texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t == u'-';
}

} // namespace

// The sigla chooses the separator and how curso is built; every line's list sigla must be found in
// the tiposLista map.
TArquivoClassificados::TArquivoClassificados(const QString &siglaProcesso, const QHash<QString, int> &tiposLista)
    : FSigla(siglaProcesso), FTiposLista(tiposLista)
{
}

// The ";;" rule is one left-to-right pass over non-overlapping matches, so ";;;" becomes ";-;;"
// and one of three adjacent empty fields stays empty. The split keeps empty parts so field
// positions never shift.
QStringList TArquivoClassificados::campos(const QString &linha, QChar separador)
{
    QString t = linha;
    t.replace(u'\'', u' ');
    t.remove(u'"');
    t.replace(QStringLiteral(";;"), QStringLiteral(";-;"));
    return t.split(separador, Qt::KeepEmptyParts);
}

// An empty field gives a null double with ok true, so an absent grade is stored as null rather
// than refused.
QVariant TArquivoClassificados::decimal(const QString &texto, bool *ok)
{
    *ok = true;
    if (vazio(texto))
        return QVariant(QMetaType::fromType<double>());
    // the first "." is the decimal point; what is left must be one number with one decimal comma
    QString t = texto.trimmed();
    // Example: "12.5" becomes "12,5" here, while "1.234,5" becomes "1,234,5", which has two commas
    // and is refused below.
    const qsizetype ponto = t.indexOf(u'.');
    if (ponto >= 0)
        t[ponto] = u',';
    if (t.contains(u'.') || t.count(u',') > 1) {
        *ok = false;
        return {};
    }
    t.replace(u',', u'.');
    const double v = t.toDouble(ok); // QString::toDouble reads the C locale only
    return *ok ? QVariant(v) : QVariant();
}

QVariant TArquivoClassificados::simNao(const QString &texto)
{
    // Upper-casing makes "Sim" and " não" count, but a trailing space leaves the value not set.
    // Not set is a null bool, which siglaLista treats as false.
    const QString t = semEspacosIniciais(texto).toUpper();
    if (t == QStringLiteral("SIM"))
        return true;
    if (t == QStringLiteral("NÃO"))
        return false;
    return QVariant(QMetaType::fromType<bool>());
}

QString TArquivoClassificados::siglaLista(const QVariant &optante, const QVariant &renda,
                                          const QVariant &pretosPardos, const QVariant &indigena)
{
    // A candidate who is not an optant is UNIVERSAL whatever the other fields say. Otherwise renda
    // picks MENOR or MAIOR, and either ethnicity field picks IPP over OUT; for example, optant
    // true, renda null and indígena true give "IPP MAIOR".
    const auto verdade = [](const QVariant &v) { return !v.isNull() && v.toBool(); };
    if (!verdade(optante))
        return QStringLiteral("UNIVERSAL");
    const bool ipp = verdade(pretosPardos) || verdade(indigena);
    if (verdade(renda))
        return ipp ? QStringLiteral("IPP MENOR") : QStringLiteral("OUT MENOR");
    return ipp ? QStringLiteral("IPP MAIOR") : QStringLiteral("OUT MAIOR");
}

void TArquivoClassificados::falhar(int linha, int campo, const QString &motivo)
{
    // A campo of -1 means the problem concerns the whole line, so the message names only the line.
    FErro = campo < 0 ? QStringLiteral("Linha %1: %2").arg(linha).arg(motivo)
                      : QStringLiteral("Linha %1, campo %2: %3").arg(linha).arg(campo).arg(motivo);
    FErro += QStringLiteral("\nO arquivo não foi carregado; corrija a linha e abra-o de novo.");
    // Clearing here keeps the all-or-nothing rule: candidates read before the bad line are dropped
    // too.
    FLinhas.clear();
}

bool TArquivoClassificados::lerArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        // An unopenable file leaves no lines from an earlier read and reports Qt's error text.
        FLinhas.clear();
        FErro = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, arquivo.errorString());
        return false;
    }
    return ler(arquivo);
}

bool TArquivoClassificados::ler(QIODevice &origem)
{
    FLinhas.clear();
    FErro.clear();
    // The whole input is read at once and split on '\n' only; the '\r' of CRLF endings is chopped
    // per line below.
    const QList<QByteArray> brutas = origem.readAll().split('\n');
    // Starting at 1 skips the header. Blank lines are skipped but still counted, so i keeps
    // matching the file's lines and is the number reported and stored.
    for (qsizetype i = 1; i < brutas.size(); ++i) { // the header is not a candidate
        QByteArray bruta = brutas[i];
        if (bruta.endsWith('\r'))
            bruta.chop(1);
        if (bruta.trimmed().isEmpty())
            continue; // the blank line a file ends with
        // A fresh decoder per line keeps an error flag from one line from carrying into the next,
        // so the failure names the exact line.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texto = utf8(bruta);
        if (utf8.hasError()) {
            falhar(int(i), -1, QStringLiteral("o texto não está em UTF-8."));
            return false;
        }
        if (!lerLinha(int(i), texto))
            return false;
    }
    // The stable sort keeps file order among candidates with equal course, list type and position,
    // such as several with position 0 from empty fields.
    std::stable_sort(FLinhas.begin(), FLinhas.end(), [](const TLinhaClassificado &a, const TLinhaClassificado &b) {
        return std::tie(a.curso, a.tipoLista, a.colocacao) < std::tie(b.curso, b.tipoLista, b.colocacao);
    });
    return true;
}

bool TArquivoClassificados::lerLinha(int numero, const QString &texto)
{
    // Only the SISU process uses ';'; every other sigla uses '$'.
    const QStringList f = campos(texto, FSigla == QStringLiteral("SISU") ? u';' : u'$');
    // The fixed indexes below reach field 60, so a shorter line is refused before any of them is
    // read.
    if (f.size() < CamposMinimos) {
        falhar(numero, -1, QStringLiteral("a linha tem %1 campos; são esperados pelo menos %2.")
                               .arg(f.size())
                               .arg(CamposMinimos));
        return false;
    }
    TLinhaClassificado l;
    l.linha = numero;
    // EAD courses are named by field 7 alone; others add the shift, so "Direito" and "NOITE" give
    // "Direito-NOITE".
    l.curso = FSigla == QStringLiteral("EAD") ? f[CampoCurso] : f[CampoCurso] + u'-' + f[CampoTurno];
    // Entries are converted in table order; the first one that fails stops the line and, with it,
    // the whole read.
    for (const Campo &c : Campos) {
        const QString &t = f[c.indice];
        QVariant v;
        bool ok = true;
        switch (c.conversao) {
        case Conversao::Texto:
            v = t;
            break;
        case Conversao::SemEspacos:
            v = semEspacosIniciais(t);
            break;
        case Conversao::Inteiro:
            // Non-numeric text such as "12a" makes toInt set ok false.
            v = vazio(t) ? QVariant(QMetaType::fromType<int>()) : QVariant(t.trimmed().toInt(&ok));
            break;
        case Conversao::Decimal:
            v = decimal(t, &ok);
            break;
        case Conversao::Data: {
            // Dashes become slashes and only the first 10 characters count, so "5-3-2001" reads
            // like "5/3/2001". An empty field that campos turned into "-" becomes "/" and is
            // stored as a null date.
            const QString d = QString(t).replace(u'-', u'/').trimmed().left(10);
            if (d.isEmpty() || d == u'/') {
                v = QVariant(QMetaType::fromType<QDate>());
                break;
            }
            const QDate data = QDate::fromString(d, QStringLiteral("d/M/yyyy"));
            ok = data.isValid();
            v = data;
            break;
        }
        case Conversao::Sim:
            // The raw text is compared, so " SIM" or "sim" is false; SimAparado forgives only
            // surrounding spaces.
            v = t == QStringLiteral("SIM");
            break;
        case Conversao::SimAparado:
            v = t.trimmed() == QStringLiteral("SIM");
            break;
        case Conversao::SimNao:
            v = simNao(t);
            break;
        }
        if (!ok) {
            falhar(numero, c.indice, QStringLiteral("\"%1\" não é um valor válido para %2.").arg(t, c.descricao));
            return false;
        }
        l.valores.insert(QString::fromLatin1(c.coluna), v);
    }
    const QString colocacao = f[CampoColocacao].trimmed();
    bool ok = true;
    // An empty or "-" position becomes 0 instead of an error. The value serves both for sorting
    // and as the stored colocacao_curso.
    l.colocacao = vazio(colocacao) ? 0 : colocacao.toInt(&ok);
    if (!ok) {
        falhar(numero, CampoColocacao,
               QStringLiteral("\"%1\" não é um valor válido para classificação.").arg(f[CampoColocacao]));
        return false;
    }
    l.valores.insert(QStringLiteral("colocacao_curso"), l.colocacao);
    // The quota fields were stored by the SimNao rule, so a null among them counts as false here.
    l.siglaLista = siglaLista(l.valores.value(QStringLiteral("optante_pela_lei")),
                              l.valores.value(QStringLiteral("renda_inferior_a_1_5")),
                              l.valores.value(QStringLiteral("etnia_pretos_ou_pardos")),
                              l.valores.value(QStringLiteral("etnia_indigena")));
    // An unknown sigla stops the read like a bad field, but the message names the list type and
    // the candidate instead of line and field.
    if (!FTiposLista.contains(l.siglaLista)) {
        FErro = QStringLiteral("Não é possivel realizar esta operação.Tipo de lista informado no arquivo não foi "
                               "reconhecido.\rTipo:")
            + l.siglaLista + u'\r' + QStringLiteral("Candidato:") + l.valores.value(QStringLiteral("nome")).toString();
        FLinhas.clear();
        return false;
    }
    l.tipoLista = FTiposLista.value(l.siglaLista);
    FLinhas << l;
    return true;
}

QStringList TArquivoClassificados::cursos() const
{
    // The set drops repeated names; QStringList::sort then orders them case-sensitively.
    QSet<QString> nomes;
    for (const TLinhaClassificado &l : FLinhas)
        nomes.insert(l.curso);
    QStringList r(nomes.cbegin(), nomes.cend());
    r.sort();
    return r;
}

int TArquivoClassificados::quantidadeListas() const
{
    // Counts distinct list-type ids among the loaded lines, which is 0 after a failed or empty
    // read.
    QSet<int> tipos;
    for (const TLinhaClassificado &l : FLinhas)
        tipos.insert(l.tipoLista);
    return int(tipos.size());
}
