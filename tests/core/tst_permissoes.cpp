/*
 * Exercises TPermissoes against one fixture that initTestCase seeds and the tests only read. It
 * checks the rights a control gets for a session's SIAPE, and that a second carregar replaces
 * every field. It checks that carregarTodas answers eight lookups exactly like separate
 * BuscarPermissoes calls while issuing one statement. It also checks how a login resolves to a
 * SIAPE, and both temAcesso forms. Statement costs come from the connection's instrucoes()
 * counter, read before and after the call under test.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "core/UnClassePermissoes.h"

#include <QTest>

class TstPermissoes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void direitos_do_controle_data();
    void direitos_do_controle();
    void carregar_de_novo_substitui_os_campos();
    void todas_de_uma_vez_respondem_como_cada_busca();
    void retornaSiape_prefere_ativo_tecnico_docente_estagiario_data();
    void retornaSiape_prefere_ativo_tecnico_docente_estagiario();
    void temAcesso_ao_sistema_exige_grupo_deste_sistema();
    void temAcesso_ao_controle_compara_o_nome_com_caixa_e_exige_um_direito_data();
    void temAcesso_ao_controle_compara_o_nome_com_caixa_e_exige_um_direito();

private:
    TBancoTeste FBanco;
    // Session of login tecnico with SIAPE 1000001, built once in initTestCase and shared by the
    // tests that need no other SIAPE.
    std::unique_ptr<TSessao> FSessao;
};

// In the seed, groups 101, 102 and 104 belong to system 9 with levels 5, 1 and 9, and group 103
// belongs to system 10. Login tecnico has three staff rows: an inactive T, an active T and an
// active E stored as Tecnico. Rights rows with a NULL siape belong to the group alone. The
// feriados row grants only senha_superior.
void TstPermissoes::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // Lookups that do not choose meet rows in the order they were stored: the intern row of login
    // "tecnico" comes first, and the lower-level group's row comes once after the higher one (with
    // a higher group id) and once before it (with a lower id).
    FBanco.executar(R"SQL(
        INSERT INTO public.sistema (id, nome) VALUES (10, 'OUTRO SISTEMA');
        INSERT INTO public.grupo (id, nome, sistema, nivel) VALUES
            (101, 'Atendimento', 9, 5), (102, 'Chefia', 9, 1), (103, 'Outro', 10, 1), (104, 'Plantão', 9, 9);
        INSERT INTO cogep.funcionarios (siape, login, ativo, tecnico_docente_estagiario) VALUES
            ('1000002', 'Tecnico', true, 'E'),
            ('3000001', 'tecnico', false, 'T'),
            ('1000001', 'tecnico', true, 'T'),
            ('2000001', 'docente', true, 'D'),
            ('4000001', 'antigo', false, 'T'),
            ('5000001', 'bolsista', true, 'X'),
            ('', 'semsiape', true, 'T');
        INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES
            (101, '1000001'), (102, '1000001'), (104, '1000001'), (101, '1000002'), (103, '2000001');
        INSERT INTO secretaria.sys_permissoes
            (sys_controle_id, funcionario_grupo_grupo_id, funcionario_grupo_siape,
             consultar, novo, editar, excluir, senha_superior)
        SELECT c.id, v.grupo, v.siape, v.consultar, v.novo, v.editar, v.excluir, v.senha
        FROM (VALUES
            (1, 'horario_aula', 101, '1000001', true, true, true, true, false),
            (2, 'horario_aula', 102, '1000001', true, false, true, false, true),
            (3, 'horario_aula', 102, NULL, true, true, true, true, true),
            (4, 'regimes', 102, '1000001', true, false, true, false, true),
            (5, 'regimes', 104, '1000001', true, true, true, true, false),
            (6, 'cidades', 102, NULL, true, true, true, true, false),
            (7, 'feriados', 102, '1000001', false, false, false, false, true),
            (8, 'academicos', 101, '1000002', true, true, true, true, false),
            (9, 'academicos', 103, '2000001', true, true, true, true, false)
        ) v(ordem, controle, grupo, siape, consultar, novo, editar, excluir, senha)
        JOIN secretaria.sys_controles c ON c.nome = v.controle
        ORDER BY v.ordem
        -- the database already made a row without rights for each member and control
        ON CONFLICT (sys_controle_id, funcionario_grupo_grupo_id, funcionario_grupo_siape) DO UPDATE
        SET consultar = EXCLUDED.consultar, novo = EXCLUDED.novo, editar = EXCLUDED.editar,
            excluir = EXCLUDED.excluir, senha_superior = EXCLUDED.senha_superior;
    )SQL");
    FSessao = FBanco.novaSessao("tecnico", "1000001");
}

void TstPermissoes::direitos_do_controle_data()
{
    // Each row gives the SIAPE straight to the session, so the login plays no part in finding the
    // rights.
    QTest::addColumn<QString>("siape"); // the session's, resolved at login
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("sistema");
    QTest::addColumn<QString>("direitos"); // consultar novo editar remover senhaSuperior, as 0/1
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QStringList>("textos");

    const QString sistema = TSessao::NomeSistema;
    const QStringList nada;
    const QStringList semSiape{QStringLiteral("Erro: / O Siape do usuário não foi encontrado!")};
    // For horario_aula, group 101 (level 5) grants consultar, novo, editar and excluir, while
    // group 102 (level 1) grants consultar, editar and senha. Level 1 wins, giving 10101.
    QTest::newRow("o grupo de menor nivel decide") << "1000001"
                                                   << "horario_aula"
                                                   << "Cadastro" << sistema << "10101" << 1 << nada;
    // regimes repeats the choice with the level-9 group 104 stored after group 102, so the winner
    // does not depend on row order.
    QTest::newRow("o grupo de menor nivel decide na outra ordem") << "1000001"
                                                                  << "regimes"
                                                                  << "Cadastro" << sistema << "10101" << 1 << nada;
    // Control, area and system are all matched ignoring case.
    QTest::newRow("nome, area e sistema sem caixa") << "1000001"
                                                    << "HORARIO_AULA"
                                                    << "cadastro"
                                                    << "torvelo-secretaria"
                                                    << "10101" << 1 << nada;
    // the member's own rows made by the database carry no rights; the lowest group still names the level
    QTest::newRow("linha propria do membro sem direitos") << "1000001"
                                                          << "academicos"
                                                          << "Gerência" << sistema << "00000" << 1 << nada;
    // SIAPE 1000002 reaches academicos through group 101 at level 5, giving 11110. The other rows
    // of the same login are not consulted.
    QTest::newRow("o SIAPE da sessao, nao outra linha do mesmo login") << "1000002"
                                                                       << "academicos"
                                                                       << "Gerência" << sistema << "11110" << 5 << nada;
    // cidades has only a group row with NULL siape: level 1 is found, but nothing is granted.
    QTest::newRow("linha do grupo nao concede") << "1000001"
                                                << "cidades"
                                                << "Cadastro" << sistema << "00000" << 1 << nada;
    QTest::newRow("linha sem direitos") << "1000001"
                                        << "feriados"
                                        << "Cadastro" << sistema << "00001" << 1 << nada;
    QTest::newRow("outra area") << "1000001"
                                << "horario_aula"
                                << "Gerência" << sistema << "00000" << 0 << nada;
    // Level 0 means no row matched at all, as with the wrong area, wrong system or unknown
    // control.
    QTest::newRow("outro sistema") << "1000001"
                                   << "horario_aula"
                                   << "Cadastro"
                                   << "OUTRO SISTEMA"
                                   << "00000" << 0 << nada;
    QTest::newRow("controle que nao existe") << "1000001"
                                             << "nao_existe"
                                             << "Cadastro" << sistema << "00000" << 0 << nada;
    // An empty or blank SIAPE stops before any statement and shows the SIAPE error instead.
    QTest::newRow("sessao sem SIAPE") << ""
                                      << "horario_aula"
                                      << "Cadastro" << sistema << "00000" << 0 << semSiape;
    QTest::newRow("SIAPE em branco") << "  "
                                     << "horario_aula"
                                     << "Cadastro" << sistema << "00000" << 0 << semSiape;
}

void TstPermissoes::direitos_do_controle()
{
    QFETCH(QString, siape);
    QFETCH(QString, controle);
    QFETCH(QString, area);
    QFETCH(QString, sistema);
    QFETCH(QString, direitos);
    QFETCH(int, nivel);
    QFETCH(QStringList, textos);
    // ninguem has no staff row, so any right found must come from the SIAPE given to the session.
    auto sessao = FBanco.novaSessao("ninguem", siape); // a login that resolves no SIAPE of its own
    TMensagensTeste msgs;
    TConexao &c = sessao->Conexao;
    const int antes = c.instrucoes();
    TPermissoes p(*sessao, sessao->Fusuario, controle, area, sistema);
    // the SIAPE is the session's: one statement for the rights, none without a SIAPE
    QCOMPARE(c.instrucoes() - antes, textos.isEmpty() ? 1 : 0);
    const QString obtidos = QString::number(p.consultar) + QString::number(p.novo) + QString::number(p.editar)
        + QString::number(p.remover) + QString::number(p.senhaSuperior);
    QCOMPARE(obtidos, direitos);
    // mostrarIcone must equal novo in every row.
    QCOMPARE(p.mostrarIcone, p.novo);
    QCOMPARE(p.nivel, nivel);
    QCOMPARE(msgs.textos(), textos);
}

// The first load grants rights. Reloading for an absent control must clear each of them and set
// nivel back to 0, so nothing from the earlier load survives.
void TstPermissoes::carregar_de_novo_substitui_os_campos()
{
    TPermissoes p(*FSessao, FSessao->Fusuario, "horario_aula", "Cadastro", TSessao::NomeSistema);
    QVERIFY(p.consultar && p.editar && p.senhaSuperior);
    p.carregar(FSessao->Fusuario, "nao_existe", "Cadastro", TSessao::NomeSistema);
    QVERIFY(!p.consultar && !p.novo && !p.editar && !p.remover && !p.mostrarIcone && !p.senhaSuperior);
    QCOMPARE(p.nivel, 0);
}

void TstPermissoes::todas_de_uma_vez_respondem_como_cada_busca()
{
    // Flattens the fields into one string; the bools print as 1 or 0, and the level follows after
    // a space.
    const auto campos = [](const TPermissoes &p) {
        return QStringLiteral("%1%2%3%4%5%6 %7")
            .arg(p.consultar)
            .arg(p.novo)
            .arg(p.editar)
            .arg(p.remover)
            .arg(p.senhaSuperior)
            .arg(p.mostrarIcone)
            .arg(p.nivel);
    };
    // The list mixes a case variant, a wrong area and an absent control, so cache misses are
    // compared too.
    const QList<QPair<QString, QString>> controles = {{"horario_aula", "Cadastro"}, {"HORARIO_AULA", "cadastro"},
                                                      {"regimes", "Cadastro"},      {"academicos", "Gerência"},
                                                      {"cidades", "Cadastro"},      {"feriados", "Cadastro"},
                                                      {"horario_aula", "Gerência"}, {"nao_existe", "Cadastro"}};
    TConexao &c = FSessao->Conexao;
    TPermissoes todas(*FSessao), cada(*FSessao);
    const int antes = c.instrucoes();
    // carregarTodas reads the controls of SIAPE 1000001 for this system at once. The lookups below
    // pass the system name in lower case and must still be served from that load.
    todas.carregarTodas("1000001", TSessao::NomeSistema);
    QStringList deUmaVez, umaAUma;
    for (const auto &[controle, area] : controles) {
        todas.BuscarPermissoes("1000001", controle, area, TSessao::NomeSistema.toLower());
        deUmaVez << campos(todas);
    }
    // One statement covers the whole load and all eight lookups.
    QCOMPARE(c.instrucoes() - antes, 1);
    for (const auto &[controle, area] : controles) {
        cada.BuscarPermissoes("1000001", controle, area, TSessao::NomeSistema);
        umaAUma << campos(cada);
    }
    QCOMPARE(deUmaVez, umaAUma);
    // The expected "101010 1" reads as consultar 1, novo 0, editar 1, remover 0, senha 1, icon 0
    // and level 1.
    QCOMPARE(deUmaVez.first(), QStringLiteral("101010 1")); // the level-1 group decides

    // another member or system still asks the database
    const int depois = c.instrucoes();
    todas.BuscarPermissoes("1000002", "academicos", "Gerência", TSessao::NomeSistema);
    QVERIFY(todas.editar);
    todas.BuscarPermissoes("1000001", "horario_aula", "Cadastro", "OUTRO SISTEMA");
    QVERIFY(!todas.consultar);
    // Each lookup outside the loaded SIAPE or system costs its own statement, two in all.
    QCOMPARE(c.instrucoes() - depois, 2);
}

// Of tecnico's three rows, the active T row 1000001 must win over the active E row 1000002, and
// the inactive one is ignored. antigo has only an inactive row and bolsista only type X, so both
// resolve to an empty string.
void TstPermissoes::retornaSiape_prefere_ativo_tecnico_docente_estagiario_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("siape");
    QTest::newRow("tecnico antes do estagiario") << "tecnico"
                                                 << "1000001";
    // An upper-case login still finds the rows.
    QTest::newRow("sem caixa") << "TECNICO"
                               << "1000001";
    QTest::newRow("docente") << "docente"
                             << "2000001";
    QTest::newRow("so inativo") << "antigo"
                                << "";
    QTest::newRow("tipo fora de TDE") << "bolsista"
                                      << "";
    QTest::newRow("sem linha") << "ninguem"
                               << "";
}

void TstPermissoes::retornaSiape_prefere_ativo_tecnico_docente_estagiario()
{
    QFETCH(QString, login);
    QFETCH(QString, siape);
    QCOMPARE(TPermissoes(*FSessao).retornaSiape(login), siape);
}

// 1000001 and 1000002 are in groups of system 9 and pass. 2000001 is only in group 103 of system
// 10, 4000001 is in no group, and an empty SIAPE fails.
void TstPermissoes::temAcesso_ao_sistema_exige_grupo_deste_sistema()
{
    TPermissoes p(*FSessao);
    QVERIFY(p.temAcesso(QStringLiteral("1000001")));
    QVERIFY(p.temAcesso(QStringLiteral("1000002")));
    QVERIFY(!p.temAcesso(QStringLiteral("2000001"))); // only a group of another system
    QVERIFY(!p.temAcesso(QStringLiteral("4000001")));
    QVERIFY(!p.temAcesso(QString()));
}

// This form starts from a login and compares the control name case-sensitively: HORARIO_AULA fails
// here, although the rights lookup above ignores case.
void TstPermissoes::temAcesso_ao_controle_compara_o_nome_com_caixa_e_exige_um_direito_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("permissao");
    QTest::addColumn<bool>("acesso");
    QTest::newRow("um direito basta") << "tecnico"
                                      << "horario_aula" << true;
    QTest::newRow("nome com outra caixa") << "tecnico"
                                          << "HORARIO_AULA" << false;
    // feriados grants only senha_superior, which is not enough here; cidades has only the group's
    // row.
    QTest::newRow("linha sem direitos") << "tecnico"
                                        << "feriados" << false;
    QTest::newRow("so a linha do grupo") << "tecnico"
                                         << "cidades" << false;
    // Tecnico resolves to SIAPE 1000001, not to the intern row 1000002 that holds the academicos
    // rights.
    QTest::newRow("controle do estagiario nao vale para o tecnico") << "Tecnico"
                                                                    << "academicos" << false;
    // docente's academicos rights come through group 103 of system 10, so this check does not
    // restrict the system.
    QTest::newRow("grupo de outro sistema tambem vale") << "docente"
                                                        << "academicos" << true;
}

void TstPermissoes::temAcesso_ao_controle_compara_o_nome_com_caixa_e_exige_um_direito()
{
    QFETCH(QString, login);
    QFETCH(QString, permissao);
    QFETCH(bool, acesso);
    QCOMPARE(TPermissoes(*FSessao).temAcesso(login, permissao), acesso);
}

QTEST_MAIN(TstPermissoes)
#include "tst_permissoes.moc"
