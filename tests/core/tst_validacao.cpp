/*
 * Checks TValidacao, which gathers failures from a series of validar calls and shows them together
 * when Resultado() is asked. TMensagensTeste records each shown box as "title / text". A passing
 * call adds nothing, and failed lines keep the order of the calls. After a failure, Resultado()
 * keeps answering false until Inicializar() resets it.
 */
#include "UnMensagensTeste.h"
#include "core/UnValidacao.h"

#include <QTest>

class TstValidacao : public QObject
{
    Q_OBJECT
private slots:
    void cpf_segue_a_regra_dos_digitos_verificadores_data();
    void cpf_segue_a_regra_dos_digitos_verificadores();
    void email_precisa_casar_com_o_valor_inteiro_data();
    void email_precisa_casar_com_o_valor_inteiro();
    void inteiros_respeitam_minimo_e_maximo_zero_sem_limite();
    void datas_fora_de_ordem_nomeiam_o_segundo_campo_primeiro();
    void duas_falhas_mostram_uma_caixa_na_ordem_das_chamadas();
    void segundo_resultado_sem_inicializar_continua_em_erro();
    void textos_e_combos_comparam_sem_brancos_nem_caixa();
};

void TstValidacao::cpf_segue_a_regra_dos_digitos_verificadores_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("valido");
    // By the standard rule, 529982247 weighted 10 down to 2 sums to 295; 295 mod 11 is 9, so the
    // first check digit is 11 - 9 = 2. Then 5299822472 weighted 11 down to 2 sums to 347, with
    // remainder 6, so the second digit is 5.
    QTest::newRow("simples") << "52998224725" << true;
    QTest::newRow("mascarado") << "529.982.247-25" << true;
    QTest::newRow("digito trocado") << "52998224724" << false;
    QTest::newRow("primeiro digito trocado") << "52998224715" << false;
    // Repeated digits satisfy the check-digit sums, so they have to be refused on their own.
    QTest::newRow("onze iguais") << "11111111111" << false;
    QTest::newRow("zeros") << "000.000.000-00" << false;
    QTest::newRow("mascara vazia") << "   .   .   -  " << false;
    QTest::newRow("so separadores") << "..-" << false;
    QTest::newRow("curto") << "5299822472" << false;
    QTest::newRow("letras") << "5299822472a" << false;
    QTest::newRow("resto menor que dois") << "111.444.777-35" << true;
    // A twelfth digit is refused even though the first eleven are valid.
    QTest::newRow("longo") << "529.982.247-255" << false;
    // the equal-digit test looks at the digits, not at a separator typed first
    QTest::newRow("ponto e onze iguais") << ".11111111111" << false;
    QTest::newRow("traco e onze iguais") << "-22222222222" << false;
    QTest::newRow("dois pontos e iguais") << "..33333333333" << false;
    // the shape as typed counts: no extra separators, no blanks around it
    QTest::newRow("tres pontos") << "529.982.247.25" << false;
    QTest::newRow("dois tracos") << "529-982-24725" << false;
    QTest::newRow("espaco antes") << " 52998224725" << false;
    QTest::newRow("quebra de linha no fim") << "52998224725\n" << false;
    QTest::newRow("espaco inseparavel no fim") << QStringLiteral("52998224725\u00a0") << false;
}

void TstValidacao::cpf_segue_a_regra_dos_digitos_verificadores()
{
    QFETCH(QString, cpf);
    QFETCH(bool, valido);
    TMensagensTeste msgs;
    TValidacao v;
    v.validarCPF(cpf);
    QCOMPARE(v.Resultado(), valido);
    // The error box appears only when the CPF is refused, with one fixed message.
    QCOMPARE(msgs.textos(), valido ? QStringList() : QStringList{"Erro: / ERRO: \n\nO CPF não é válido!"});
}

void TstValidacao::email_precisa_casar_com_o_valor_inteiro_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("valido");
    QTest::newRow("simples") << "a@b.com" << true;
    QTest::newRow("nome e angulos") << "Joana Silva <joana.silva@ufxx.edu.br>" << true;
    QTest::newRow("nome entre aspas") << "\"Joe Q\" <a@b.com>" << true;
    QTest::newRow("literal IPv4") << "a@[192.168.0.1]" << true;
    QTest::newRow("mais e hifen") << "a+tag@b-c.de" << true;
    // A one-letter top-level label is refused.
    QTest::newRow("tld de uma letra") << "a@b.c" << false;
    QTest::newRow("ponto inicial") << ".a@b.com" << false;
    QTest::newRow("rotulo terminado em hifen") << "a@b-.com" << false;
    QTest::newRow("rotulo iniciado em hifen") << "a@-b.com" << false;
    QTest::newRow("angulo sem fechar") << "Joe <a@b.com" << false;
    // The pattern must span the whole value, so a trailing newline fails.
    QTest::newRow("quebra de linha final") << "a@b.com\n" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("brancos") << "   " << false;
    // An address literal is checked octet by octet: 256 is out of range.
    QTest::newRow("ipv4 invalido") << "a@[256.1.1.1]" << false;
}

void TstValidacao::email_precisa_casar_com_o_valor_inteiro()
{
    QFETCH(QString, email);
    QFETCH(bool, valido);
    TMensagensTeste msgs;
    TValidacao v;
    v.validarEmail(email);
    QCOMPARE(v.Resultado(), valido);
    if (!valido)
        QCOMPARE(msgs.textos(), QStringList{"Erro: / ERRO: \n\nO Email não é válido!"});
}

void TstValidacao::inteiros_respeitam_minimo_e_maximo_zero_sem_limite()
{
    TMensagensTeste msgs;
    TValidacao v;
    // 13 and 0 fail the 1..12 range; 12 passes, so both bounds are inclusive.
    v.validarInteiro("Semestre", 13, 1, 12);
    v.validarInteiro("Semestre", 0, 1, 12);
    v.validarInteiro("Semestre", 12, 1, 12);
    v.validarInteiro("Vagas", 99999, 1, 0); // maximo 0: no upper limit
    // A null QVariant and an empty string are reported as empty, not as out of range.
    v.validarInteiro("Vagas", QVariant(), 1, 0);
    v.validarInteiro("Ano", "", 1, 0);
    v.validarInteiro("Par", 0, 5, 1, 10);  // one value inside: accepted
    v.validarInteiro("Par", 0, 11, 1, 10); // both outside
    v.validarInteiro("Par", 0, 11, 1, 0);  // maximo 0: the pair form never fails
    QVERIFY(!v.Resultado());
    // All five failures share one box, one line each, in call order.
    QCOMPARE(msgs.mostradas().size(), 1);
    QCOMPARE(msgs.mostradas().first().texto,
             QStringLiteral("ERRO: \n\n"
                            "O campo \"Semestre\" é inválido, pois não está entre 1 e 12!\n"
                            "O campo \"Semestre\" é inválido, pois não está entre 1 e 12!\n"
                            "O campo \"Vagas\" está vazio!\n"
                            "O campo \"Ano\" está vazio!\n"
                            "O campo \"Par\" é inválido, pois não está entre 1 e 10!"));
}

void TstValidacao::datas_fora_de_ordem_nomeiam_o_segundo_campo_primeiro()
{
    TMensagensTeste msgs;
    TValidacao v;
    const QDate ini(2026, 3, 1);
    // Equal dates fail this check, so the second date must be strictly later; ini + 1 day is the
    // only pass.
    v.validarDatasIgualOuMenor("Início", "Fim", ini, ini);
    v.validarDatasIgualOuMenor("Início", "Fim", ini, ini.addDays(-1));
    v.validarDatasIgualOuMenor("Início", "Fim", ini, ini.addDays(1));
    v.validarDatasIgualOuMenor("Entrada", "Saída", QDateTime(ini, QTime(8, 0)), QDateTime(ini, QTime(7, 0)));
    // validarDatasIguais fails when the two dates are the same.
    v.validarDatasIguais("Início", "Fim", ini, ini);
    v.validarData("Nascimento", QVariant());
    v.validarData("Nascimento", QDate(2000, 1, 1));
    QVERIFY(!v.Resultado());
    // mid(2) drops the "ERRO: " heading and the blank line after it, leaving one line per failure.
    QCOMPARE(msgs.mostradas().first().texto.split('\n').mid(2),
             (QStringList{"O campo \"Fim\" está com a data igual ou menor que o campo \"Início\" !",
                          "O campo \"Fim\" está com a data igual ou menor que o campo \"Início\" !",
                          "O campo \"Saída\" está com a data igual ou menoe que o campo \"Entrada\" !",
                          "O campo \"Início\" está com a data igual ao do campo \"Fim\" !",
                          "O campo \"Nascimento\" está vazio!"}));
}

void TstValidacao::duas_falhas_mostram_uma_caixa_na_ordem_das_chamadas()
{
    TMensagensTeste msgs;
    TValidacao v;
    v.validarString("Nome", QVariant(QStringLiteral("  ")));
    // A blank string counts as empty, and "123" is too short for a CPF.
    v.validarCPF("123");
    QVERIFY(!v.Resultado());
    QCOMPARE(msgs.textos(), QStringList{"Erro: / ERRO: \n\nO campo \"Nome\" está vazio!\nO CPF não é válido!"});
    QCOMPARE(msgs.mostradas().first().icone, TMensagens::Icone::Erro);
}

void TstValidacao::segundo_resultado_sem_inicializar_continua_em_erro()
{
    TMensagensTeste msgs;
    TValidacao v;
    v.validarString("Nome", QVariant());
    QVERIFY(!v.Resultado());
    // The second call fails again but shows an empty box. The first call emptied the message list
    // without clearing the failure.
    QVERIFY(!v.Resultado());
    QCOMPARE(msgs.textos().last(), QStringLiteral("Erro: / "));
    // Inicializar clears the failure, so the next valid call passes without a box: two boxes in
    // all.
    v.Inicializar();
    v.validarString("Nome", QVariant(QStringLiteral("Ana")));
    QVERIFY(v.Resultado());
    QCOMPARE(msgs.mostradas().size(), 2);
}

void TstValidacao::textos_e_combos_comparam_sem_brancos_nem_caixa()
{
    TMensagensTeste msgs;
    TValidacao v;
    // Both sides are trimmed and compared without case, so " Direito " equals "direito".
    v.validarIgualdadeStrings("Curso", " Direito ", "direito");        // equal: passes
    v.validarIgualdadeStrings("Curso", "Direito", "Medicina");         // M3
    // This check fails when the two values match after trimming and ignoring case: "abc" and " ABC
    // " do.
    v.validarDiferencaStrings("Senha", "Confirmação", "abc", " ABC "); // M4
    v.validarTextoComboBox("Cidade", " ");                             // M5
    // A chosen key makes an empty combo text acceptable; key 0 counts as nothing chosen.
    v.validarTextoComboBox("Cidade", "", 7);                           // key chosen: passes
    v.validarTextoComboBox("Cidade", "", 0);                           // M5
    v.validarTextoComboBox("UF", "", "MS");                            // passes
    v.validarString("Telefone", "", " ");                              // M1
    v.AdicionarMensagemErro("Regra própria");
    QVERIFY(!v.Resultado());
    QCOMPARE(msgs.mostradas().first().texto.split('\n').mid(2),
             (QStringList{"O campo \"Curso\" não está igual o selecionado na tabela!",
                          "O campo \"Senha\" não pode ser igual ao campo \"Confirmação\"!",
                          "O campo \"Cidade\" não foi selecionado!", "O campo \"Cidade\" não foi selecionado!",
                          "O campo \"Telefone\" está vazio!", "Regra própria"}));
}

QTEST_MAIN(TstValidacao)
#include "tst_validacao.moc"
