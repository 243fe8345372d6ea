// The classified-candidates file: every field is read the way the selections write it, whatever the
// workstation's locale, and a file with one bad line loads nothing and says where the fault is.
#include "UnArquivoClassificadosTeste.h"
#include "admissions/UnArquivoClassificados.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QTest>

namespace A = TArquivoClassificadosTeste;

// Each case loads a whole file from memory through TArquivoClassificados and inspects erro(),
// linhas() and the summaries.
class TstArquivoClassificados : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cada_campo_e_lido_como_o_arquivo_o_escreve_data();
    void cada_campo_e_lido_como_o_arquivo_o_escreve();
    void tipo_de_lista_vem_das_cotas_data();
    void tipo_de_lista_vem_das_cotas();
    void linha_errada_nao_carrega_nada_e_diz_onde_data();
    void linha_errada_nao_carrega_nada_e_diz_onde();
    void tipo_de_lista_sem_cadastro_nao_carrega_nada();
    void arquivo_com_cifrao_guarda_ponto_e_virgula_no_nome();
    void curso_do_ead_e_o_campo_sozinho();
    void linhas_ficam_em_ordem_de_curso_lista_e_posicao();
    void so_cabecalho_nao_traz_ninguem();

private:
    // Reads text as a file of a process of type sigla.
    static TArquivoClassificados ler(const QString &sigla, const QByteArray &texto);
    // The list-type table given to every reader here; a row's tipoLista is looked up in it by
    // sigla.
    static QHash<QString, int> tipos()
    {
        return {{"UNIVERSAL", 1}, {"IPP MENOR", 5}, {"OUT MENOR", 6}, {"IPP MAIOR", 7}, {"OUT MAIOR", 8}};
    }
    QLocale FLocale;
};

void TstArquivoClassificados::initTestCase()
{
    // the workstation's decimal comma must not change how "712.34" reads
    FLocale = QLocale();
    // The previous default is restored in cleanupTestCase, so the Brazilian locale only lasts for
    // this test run.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TstArquivoClassificados::cleanupTestCase() { QLocale::setDefault(FLocale); }

TArquivoClassificados TstArquivoClassificados::ler(const QString &sigla, const QByteArray &texto)
{
    // The return value of ler is ignored here; callers check erro() and linhas() instead.
    TArquivoClassificados arquivo(sigla, tipos());
    QBuffer buffer;
    buffer.setData(texto);
    buffer.open(QIODevice::ReadOnly);
    arquivo.ler(buffer);
    return arquivo;
}

// Puts the shared header first and joins the lines with '\n', with no newline after the last one.
static QByteArray texto(const QStringList &linhas) { return (QStringList{A::Cabecalho} + linhas).join('\n').toUtf8(); }

void TstArquivoClassificados::cada_campo_e_lido_como_o_arquivo_o_escreve_data()
{
    QTest::addColumn<int>("campo");
    QTest::addColumn<QString>("bruto");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QVariant>("esperado");
    // A null double-typed QVariant is how a missing score is expected to come back.
    const QVariant semNota(QMetaType::fromType<double>());
    QTest::newRow("nota com ponto") << 47 << "712.34" << "nota_curso" << QVariant(712.34);
    QTest::newRow("nota com vírgula") << 47 << "712,34" << "nota_curso" << QVariant(712.34);
    // Surrounding spaces are trimmed before numbers are parsed: " 650 " reads as 650.0.
    QTest::newRow("nota inteira") << 37 << " 650 " << "nota_curso_linguagem" << QVariant(650.0);
    // ";;" becomes ";-;": a score the selection left empty is no score, not a broken file
    QTest::newRow("nota do ENEM vazia") << 28 << "" << "nota_enem_linguagem" << semNota;
    QTest::newRow("nota do curso vazia") << 47 << "" << "nota_curso" << semNota;
    QTest::newRow("percentual de bônus vazio") << 45 << "" << "percentual_bonus" << semNota;
    QTest::newRow("nota de corte com traço") << 48 << "-" << "nota_corte_curso" << semNota;
    QTest::newRow("data com traços") << 14 << "31-12-2001" << "data_nasc" << QVariant(QDate(2001, 12, 31));
    QTest::newRow("data com hora depois") << 14 << " 05/06/2002 00:00:00" << "data_nasc" << QVariant(QDate(2002, 6, 5));
    // Only leading spaces are removed from text fields, so the trailing one stays.
    QTest::newRow("nome sem espaços à esquerda") << 12 << "  ANA SOUZA " << "nome" << QVariant("ANA SOUZA ");
    QTest::newRow("apóstrofo vira espaço") << 12 << "JOANA D'ARC" << "nome" << QVariant("JOANA D ARC");
    QTest::newRow("aspas somem") << 17 << "MARIA \"DA\" PAZ" << "nome_mae" << QVariant("MARIA DA PAZ");
    QTest::newRow("texto vazio fica traço") << 20 << "" << "complemento_logradouro" << QVariant("-");
    QTest::newRow("vagas aparadas") << 10 << " 40 " << "vargas_curso" << QVariant(40);
    QTest::newRow("classificação vazia é zero") << 49 << "" << "colocacao_curso" << QVariant(0);
    // aprovado only counts the exact uppercase SIM: Sim reads as false.
    QTest::newRow("aprovado só com SIM maiúsculo") << 50 << "Sim" << "aprovado" << QVariant(false);
    QTest::newRow("aprovado SIM") << 50 << "SIM" << "aprovado" << QVariant(true);
    // In bonus a leading space already breaks SIM, while matriculado trims it and optante_pela_lei
    // also ignores letter case.
    QTest::newRow("bônus com espaço não é SIM") << 44 << " SIM" << "bonus" << QVariant(false);
    QTest::newRow("matriculado aparado") << 51 << " SIM " << "matriculado" << QVariant(true);
    QTest::newRow("optante em minúsculas") << 57 << " sim" << "optante_pela_lei" << QVariant(true);
    QTest::newRow("renda não") << 58 << "não" << "renda_inferior_a_1_5" << QVariant(false);
    // A value other than yes or no leaves the field null.
    QTest::newRow("indígena não informado") << 60 << "talvez" << "etnia_indigena"
                                            << QVariant(QMetaType::fromType<bool>());
}

void TstArquivoClassificados::cada_campo_e_lido_como_o_arquivo_o_escreve()
{
    QFETCH(int, campo);
    QFETCH(QString, bruto);
    QFETCH(QString, coluna);
    QFETCH(QVariant, esperado);
    // One SISU line with ';' separators and a single field overridden.
    const auto arquivo = ler("SISU", texto({A::linha(u';', "MEDICINA", "ANA", "111", 3, "UNIVERSAL", {{campo, bruto}})}));
    QVERIFY2(arquivo.erro().isEmpty(), qPrintable(arquivo.erro()));
    QCOMPARE(arquivo.linhas().size(), 1);
    const QVariant lido = arquivo.linhas().constFirst().valores.value(coluna);
    // Nullness is compared first; values are compared only when one is expected.
    QCOMPARE(lido.isNull(), esperado.isNull());
    if (!esperado.isNull())
        QCOMPARE(lido, esperado);
}

void TstArquivoClassificados::tipo_de_lista_vem_das_cotas_data()
{
    QTest::addColumn<QStringList>("cotas"); // fields 57 to 60
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<int>("tipo");
    // When field 57 is not SIM, the row is UNIVERSAL whatever the other three fields say.
    QTest::newRow("não optante") << QStringList{"NÃO", "SIM", "SIM", "SIM"} << "UNIVERSAL" << 1;
    QTest::newRow("optante sem resposta") << QStringList{"", "SIM", "SIM", "SIM"} << "UNIVERSAL" << 1;
    QTest::newRow("renda baixa, preto ou pardo") << QStringList{"SIM", "SIM", "SIM", "NÃO"} << "IPP MENOR" << 5;
    // Field 60 is read without regard to case: sim counts, so low income plus an indigenous
    // candidate gives IPP MENOR, type 5.
    QTest::newRow("renda baixa, indígena") << QStringList{"SIM", "SIM", "NÃO", "sim"} << "IPP MENOR" << 5;
    QTest::newRow("renda baixa, outros") << QStringList{"SIM", "SIM", "NÃO", "NÃO"} << "OUT MENOR" << 6;
    QTest::newRow("renda maior, indígena") << QStringList{"SIM", "NÃO", "NÃO", "SIM"} << "IPP MAIOR" << 7;
    // An unreadable income counts as not low and blank race fields as no, so the row is OUT MAIOR,
    // type 8.
    QTest::newRow("renda não informada, outros") << QStringList{"SIM", "?", "", ""} << "OUT MAIOR" << 8;
}

void TstArquivoClassificados::tipo_de_lista_vem_das_cotas()
{
    QFETCH(QStringList, cotas);
    QFETCH(QString, sigla);
    QFETCH(int, tipo);
    // The list name passed to A::linha is UNIVERSAL in every row; the expected list comes only
    // from fields 57 to 60.
    const auto arquivo = ler("PSTE", texto({A::linha(u'$', "DIREITO", "BIA", "222", 1, "UNIVERSAL",
                                                     {{57, cotas[0]}, {58, cotas[1]}, {59, cotas[2]}, {60, cotas[3]}})}));
    QVERIFY2(arquivo.erro().isEmpty(), qPrintable(arquivo.erro()));
    QCOMPARE(arquivo.linhas().constFirst().siglaLista, sigla);
    QCOMPARE(arquivo.linhas().constFirst().tipoLista, tipo);
}

void TstArquivoClassificados::linha_errada_nao_carrega_nada_e_diz_onde_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("mensagem");
    const QString boa = A::linha(u';', "MEDICINA", "ANA", "111", 1);
    // Dropping the last field leaves 60, one short of the 61 required.
    QStringList curta = boa.split(u';');
    curta.removeLast();
    QTest::newRow("campos de menos") << texto({boa, curta.join(u';')})
                                     << "Linha 2: a linha tem 60 campos; são esperados pelo menos 61.";
    QTest::newRow("nota com letra") << texto({A::linha(u';', "MEDICINA", "ANA", "111", 1, "UNIVERSAL", {{47, "7x"}})})
                                    << "Linha 1, campo 47: \"7x\" não é um valor válido para nota no curso.";
    QTest::newRow("nota com dois pontos")
        << texto({boa, A::linha(u';', "MEDICINA", "BIA", "222", 2, "UNIVERSAL", {{29, "1.234.5"}})})
        << "Linha 2, campo 29: \"1.234.5\" não é um valor válido para nota ENEM de humanas.";
    QTest::newRow("data impossível")
        << texto({A::linha(u';', "MEDICINA", "ANA", "111", 1, "UNIVERSAL", {{14, "31/02/2001"}})})
        << "Linha 1, campo 14: \"31/02/2001\" não é um valor válido para data de nascimento.";
    QTest::newRow("classificação ilegível")
        << texto({A::linha(u';', "MEDICINA", "ANA", "111", 1, "UNIVERSAL", {{49, "1º"}})})
        << "Linha 1, campo 49: \"1º\" não é um valor válido para classificação.";
    // JOSÉ encoded as Latin-1 is not valid UTF-8, and the error names the line it sits on.
    QTest::newRow("texto fora de UTF-8") << texto({boa}) + "\n" + A::linha(u';', "MEDICINA", "JOSÉ", "3", 2).toLatin1()
                                          << "Linha 2: o texto não está em UTF-8.";
}

void TstArquivoClassificados::linha_errada_nao_carrega_nada_e_diz_onde()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, mensagem);
    const auto arquivo = ler("SISU", conteudo);
    // Every such error ends with the same sentence, and no line is kept, not even the valid ones
    // before the bad one.
    QCOMPARE(arquivo.erro(), mensagem + "\nO arquivo não foi carregado; corrija a linha e abra-o de novo.");
    QVERIFY(arquivo.linhas().isEmpty());
}

void TstArquivoClassificados::tipo_de_lista_sem_cadastro_nao_carrega_nada()
{
    // Only UNIVERSAL is known, so the second line's OUT MAIOR cannot be resolved.
    TArquivoClassificados arquivo("SISU", {{"UNIVERSAL", 1}});
    QBuffer buffer;
    buffer.setData(texto({A::linha(u';', "MEDICINA", "ANA", "111", 1),
                          A::linha(u';', "MEDICINA", "CAIO", "333", 1, "OUT MAIOR")}));
    buffer.open(QIODevice::ReadOnly);
    // The error names the unknown type and the candidate, separated by '\r', and the first line is
    // dropped as well.
    QVERIFY(!arquivo.ler(buffer));
    QCOMPARE(arquivo.erro(), "Não é possivel realizar esta operação.Tipo de lista informado no arquivo não foi "
                             "reconhecido.\rTipo:OUT MAIOR\rCandidato:CAIO");
    QVERIFY(arquivo.linhas().isEmpty());
}

void TstArquivoClassificados::arquivo_com_cifrao_guarda_ponto_e_virgula_no_nome()
{
    // With '$' as the separator the semicolon is part of the name, not a field break.
    const auto arquivo = ler("PSTE", texto({A::linha(u'$', "DIREITO", "ANA; DROP TABLE x", "111", 1, "UNIVERSAL",
                                                     {{20, ""}, {28, ""}})}));
    QVERIFY2(arquivo.erro().isEmpty(), qPrintable(arquivo.erro()));
    const QVariantMap v = arquivo.linhas().constFirst().valores;
    QCOMPARE(v.value("nome").toString(), "ANA; DROP TABLE x");
    QCOMPARE(v.value("complemento_logradouro").toString(), ""); // "$$" is no ";;"
    QVERIFY(v.value("nota_enem_linguagem").isNull());
    // PSTE course names get a -Integral suffix.
    QCOMPARE(arquivo.linhas().constFirst().curso, "DIREITO-Integral");
}

void TstArquivoClassificados::curso_do_ead_e_o_campo_sozinho()
{
    const auto arquivo = ler("EAD", texto({A::linha(u'$', "PEDAGOGIA", "ANA", "111", 1)}));
    QCOMPARE(arquivo.linhas().constFirst().curso, "PEDAGOGIA");
}

void TstArquivoClassificados::linhas_ficam_em_ordem_de_curso_lista_e_posicao()
{
    const auto arquivo = ler("SISU", texto({A::linha(u';', "MEDICINA", "D", "4", 1, "OUT MAIOR"),
                                             A::linha(u';', "MEDICINA", "C", "3", 2, "UNIVERSAL"),
                                             A::linha(u';', "DIREITO", "B", "2", 1, "UNIVERSAL"),
                                             A::linha(u';', "MEDICINA", "A", "1", 1, "UNIVERSAL")}));
    QStringList ordem;
    for (const auto &l : arquivo.linhas())
        ordem << l.valores.value("nome").toString() + QString::number(l.linha);
    QCOMPARE(ordem, QStringList({"B3", "A4", "C2", "D1"}));
    // The course list holds each course once, in sorted order.
    QCOMPARE(arquivo.cursos(), QStringList({"DIREITO-Integral", "MEDICINA-Integral"}));
    QCOMPARE(arquivo.quantidadeListas(), 2);
}

void TstArquivoClassificados::so_cabecalho_nao_traz_ninguem()
{
    // A file holding only the header is valid and yields no rows and no courses.
    const auto arquivo = ler("SISU", texto({}));
    QVERIFY(arquivo.erro().isEmpty());
    QVERIFY(arquivo.linhas().isEmpty());
    QVERIFY(arquivo.cursos().isEmpty());
}

// Runs every private slot above in order.
QTEST_MAIN(TstArquivoClassificados)
#include "tst_arquivoclassificados.moc"
