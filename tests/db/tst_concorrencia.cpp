// Database rules under simultaneous clerks: each call runs in a session of its own, inside its own
// READ COMMITTED transaction (as the program runs it), and all are released together at a barrier.
// Every case is repeated on a fresh fixture; a deadlock in any session fails the case.
#include "UnBancoTeste.h"
#include "UnSessoesSimultaneas.h"

#include <QTest>

namespace {

// A race that passes once can still fail on another interleaving, so most cases repeat this many
// times on a fresh fixture; the repeated call-list case runs once and the control-permission case
// keeps its own count of ten rounds.
constexpr int Rodadas = 3;

// Reads the first value of the query through the test database and converts it with toInt, which
// gives 0 for a null or non-numeric value, so an empty count compares as 0 rather than failing.
int inteiro(const TBancoTeste &banco, const char *sql) { return banco.valor(QString::fromUtf8(sql)).toInt(); }

// A course with a structure of three disciplines offered in one period, and 20 active bonds.
const char *FixtureTurmas = R"SQL(
INSERT INTO secretaria.faculdades (id, nome, sigla) VALUES (900001, 'Faculdade X', 'FX');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id, regime_id) VALUES (900001, 'T01', 900001, 3);
INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES (900001, 900001, 'CURSO UM');
UPDATE secretaria.cursos SET registro_atual = id WHERE id = 900001;
INSERT INTO secretaria.disciplinas (id, codigo, nome, ch_total) VALUES
    (900001, 'D1', 'Cálculo I', 60), (900002, 'D2', 'Química', 60), (900003, 'D3', 'Ética', 30);
INSERT INTO secretaria.ementas (id, disciplina_id) VALUES (900001, 900001), (900002, 900002), (900003, 900003);
INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo, tipo_unidade, ch_teorica, ch_pratica) VALUES
    (900001, 900001, 'OBR', 'C', 60, 0), (900002, 900002, 'OPT', 'C', 60, 0), (900003, 900003, 'OBR', 'U', 30, 0);
INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, estado) VALUES (900001, 900001, 2024, 1);
INSERT INTO secretaria.estruturas_grades (id, estrutura_curricular_id, grade_disciplinar_id) VALUES
    (900001, 900001, 900001), (900002, 900001, 900002), (900003, 900001, 900003);
INSERT INTO secretaria.anos_letivos (id, regime_id, ano, data_inicio, data_fim) VALUES (900024, 3, 2024, '2024-02-01', '2024-12-20');
INSERT INTO secretaria.periodos_letivos (id, ano_letivo_id, semestre) VALUES (902241, 900024, 1);
-- Cálculo I on Monday 19:00 (group 1); Química twice: Monday 19:00 (group 2) and Friday 8:00 (group 3);
-- a small Cálculo I group of 10 places (group 4).
INSERT INTO secretaria.turmas (id, grade_disciplinar_id, periodo_letivo_id, curso_resp_id, semestre_oferta) VALUES
    (900001, 900001, 902241, 900001, 1), (900002, 900002, 902241, 900001, 1), (900003, 900002, 902241, 900001, 1),
    (900004, 900001, 902241, 900001, 1);
INSERT INTO secretaria.grupos (id, turma_id, nome, tipo, vagas, vagas_fora) VALUES
    (900001, 900001, 'A', 'T', 60, 0), (900002, 900002, 'B', 'T', 60, 0), (900003, 900003, 'C', 'T', 60, 0),
    (900004, 900004, 'D', 'T', 10, 0);
INSERT INTO secretaria.modulos_aula (grupo_id, dia_semana, horario) VALUES
    (900001, 2, '19:00'), (900002, 2, '19:00'), (900003, 6, '08:00'), (900004, 5, '10:00');
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900001, 'A', 'A', '52998224725', 'F');
INSERT INTO public.estatus (id, pessoa_id, data_fim) VALUES (900001, 900001, '2030-12-31');
INSERT INTO secretaria.academicos (id, estatus_id, nome_rg) SELECT g, 900001, 'A' FROM generate_series(900001, 900040) g;
INSERT INTO secretaria.cursa_curso (id, academico_id, registro_curso_id, estrutura_curricular_id)
SELECT g, g, 900001, 900001 FROM generate_series(900001, 900040) g;
INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre, periodo_letivo_id)
SELECT g, 42, date '2024-02-01', 2024, 1, 902241 FROM generate_series(900001, 900040) g;
)SQL";

// One selection process with free places and more candidates than places, and two calls of it.
const char *FixtureChamadas = R"SQL(
INSERT INTO secretaria.faculdades (id, nome) VALUES (900001, 'F');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id) VALUES (900001, 'T01', 900001);
INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES (900001, 900001, 'CURSO');
INSERT INTO secretaria.vestibulares (id, titulo, tipo_vestibular_id) VALUES (900001, 'SISU', 2);
INSERT INTO secretaria.vestibulares_cursos (id, vestibular_id, curso_id, vagas_universal, vagas_cotas) VALUES (900001, 900001, 900001, 14, 0);
INSERT INTO secretaria.vagas (id, registro_curso_id, vestibular_id_origem, tipo_lista_id_origem, vestibular_id_ocupacao,
                              tipo_lista_id_ocupacao, ocupada)
SELECT g, 900001, 900001, 1, 900001, 1, false FROM generate_series(900001, 900014) g;
INSERT INTO secretaria.importacoes (id, vestibular_id, numero_importacao) VALUES (900001, 900001, 1);
INSERT INTO secretaria.classificados (id, importacao_id, vestibulares_cursos_id, tipo_lista_id, colocacao_curso, nota_curso, cpf, data_nasc)
SELECT g, 900001, 900001, 1, g - 900000, 900 - (g - 900000), lpad((g - 900000)::text, 11, '0'), '2000-01-01'
  FROM generate_series(900001, 900040) g;
-- the first call is already closed: a process has one open call at a time
INSERT INTO secretaria.chamadas (id, vestibular_id, numero, tipo, multiplicador, finalizada) VALUES
    (900001, 900001, 1, 'CSI', 1, true), (900002, 900001, 2, 'CSI', 1, false);
)SQL";

// Builds a list of the same statement repeated vezes times, so that as many sessions as copies
// race on identical SQL at the barrier.
QList<QByteArray> repetir(const QByteArray &sql, int vezes) { return QList<QByteArray>(vezes, sql); }

} // namespace

// Test cases that build a fixture, fire many statements at once through simultaneos, and then
// check the final table contents against what a one-at-a-time run would leave.
class TstConcorrencia : public QObject
{
    Q_OBJECT
private slots:
    // The test database is prepared once for the whole class; if that fails, every case is skipped
    // with the server's error as the message.
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }

    void um_aluno_nao_entra_em_duas_turmas_que_se_excluem_data();
    void um_aluno_nao_entra_em_duas_turmas_que_se_excluem();
    void turma_nao_recebe_mais_alunos_que_vagas();
    void ocorrencias_simultaneas_de_um_vinculo_ficam_em_ordem_sem_lacunas();
    void duas_chamadas_de_um_processo_nao_repetem_candidato_nem_vaga();
    void a_mesma_chamada_gerada_duas_vezes_recusa_a_segunda();
    void primeira_via_do_cartao_sai_uma_vez();
    void copias_para_um_vinculo_nao_se_duplicam_data();
    void copias_para_um_vinculo_nao_se_duplicam();
    void membro_novo_recebe_o_controle_criado_ao_mesmo_tempo();
    void dois_pre_requisitos_que_fecham_um_ciclo_nao_entram_juntos();

private:
    // Replaces the database contents with the given SQL script; callers wrap it in QVERIFY so a
    // failed recreation stops the case.
    bool fixture(const char *sql);
    TBancoTeste FBanco;
};

// recriar is called before the script runs, so each round starts from the same rows regardless of
// what the previous round committed; on failure the error is logged and false returned so the
// caller's QVERIFY aborts.
bool TstConcorrencia::fixture(const char *sql)
{
    if (!FBanco.recriar()) {
        qWarning("%s", qPrintable(FBanco.erro()));
        return false;
    }
    // The whole multi-statement fixture is handed over in one call, so rows that later statements
    // refer to, such as cursos before registros_curso, are inserted first by their order in the
    // script.
    FBanco.executar(QString::fromUtf8(sql));
    return true;
}

// Each row pairs two groups that no bond may hold together: 900001 and 900002 both meet on day 2
// at 19:00 in different disciplines, while 900002 and 900003 are two offerings of the same
// discipline (grade 900002) on different days; recusa is the refusal text expected for the losing
// call.
void TstConcorrencia::um_aluno_nao_entra_em_duas_turmas_que_se_excluem_data()
{
    QTest::addColumn<int>("grupoA");
    QTest::addColumn<int>("grupoB");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("horarios em choque") << 900001 << 900002 << QStringLiteral("Choque de horário");
    QTest::newRow("mesma disciplina") << 900002 << 900003 << QStringLiteral("O acadêmico já está matriculado");
}

// Twenty bonds each try both groups of the row at once, 40 calls in all; exactly one enrolment
// must survive per bond.
void TstConcorrencia::um_aluno_nao_entra_em_duas_turmas_que_se_excluem()
{
    QFETCH(int, grupoA);
    QFETCH(int, grupoB);
    QFETCH(QString, recusa);
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture(FixtureTurmas));
        QList<QByteArray> chamadas;
        // Both enrolments of one bond sit next to each other in the list, so the pair that must
        // exclude each other is released at the same barrier.
        for (int cc = 900001; cc <= 900020; ++cc)
            for (int grupo : {grupoA, grupoB})
                chamadas << QStringLiteral("SELECT secretaria.matricular_aluno_2(%1, %2, 'S', '')")
                                .arg(cc)
                                .arg(grupo)
                                .toUtf8();
        QString erro;
        // Only failures carrying the row's refusal text are accepted; anything else, including a
        // deadlock, makes the check return false with the report in erro.
        QVERIFY2(semFalhasInesperadas(simultaneos(FBanco, chamadas), {recusa}, erro), qPrintable(erro));
        // Twenty bonds with exactly one enrolment plus a total of twenty rows together prove that
        // no bond got both groups and none was left with neither.
        QCOMPARE(inteiro(FBanco,
                         "SELECT count(*) FROM (SELECT cursa_curso_id FROM secretaria.matriculas "
                         "GROUP BY 1 HAVING count(*) = 1) x"),
                 20);
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.matriculas"), 20);
    }
}

// Forty bonds race for group 900004, which has 10 places, so 30 calls must be refused for lack of
// places and exactly 10 must get in.
void TstConcorrencia::turma_nao_recebe_mais_alunos_que_vagas()
{
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture(FixtureTurmas));
        QList<QByteArray> chamadas;
        for (int cc = 900001; cc <= 900040; ++cc)
            chamadas << QStringLiteral("SELECT secretaria.matricular_aluno_2(%1, 900004, 'S', '')").arg(cc).toUtf8();
        const QList<Resultado> r = simultaneos(FBanco, chamadas);
        QString erro;
        QVERIFY2(semFalhasInesperadas(r, {QStringLiteral("Não há vagas disponíveis na turma D")}, erro),
                 qPrintable(erro));
        // Counting successful calls checks that what the callers were told agrees with the rows
        // actually stored in the next comparison.
        QCOMPARE(int(std::count_if(r.begin(), r.end(), [](const Resultado &x) { return x.ok; })), 10);
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.matriculas WHERE grupo_id = 900004"), 10);
    }
}

// The fixture already gives bond 900001 one occurrence; twenty more inserted at once must receive
// consecutive orders, 1 through 21, with no repeat or gap.
void TstConcorrencia::ocorrencias_simultaneas_de_um_vinculo_ficam_em_ordem_sem_lacunas()
{
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture(FixtureTurmas));
        // a later period's enrolment occurrence, twenty times at once
        const QList<Resultado> r = simultaneos(
            FBanco,
            repetir("INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre) "
                    "VALUES (900001, 42, date '2024-08-01', 2024, 2)",
                    20));
        QString erro;
        QVERIFY2(semFalhasInesperadas(r, {}, erro), qPrintable(erro));
        // Builds "1,2,...,21" from generate_series and compares it with the stored orders joined
        // the same way; a duplicate or a skipped number changes the string, and no rows at all
        // give NULL, which reads as false.
        QCOMPARE(FBanco
                     .valor("SELECT string_agg(ordem::text, ',' ORDER BY ordem) = "
                            "(SELECT string_agg(g::text, ',' ORDER BY g) FROM generate_series(1, 21) g) "
                            "FROM secretaria.ocorrencias WHERE cursa_curso_id = 900001")
                     .toBool(),
                 true);
        // The bond's current-occurrence pointer must land on the last order, 21, not on whichever
        // insert happened to finish last.
        QCOMPARE(inteiro(FBanco,
                         "SELECT o.ordem FROM secretaria.cursa_curso cc "
                         "JOIN secretaria.ocorrencias o ON o.id = cc.ocorrencia_atual_id WHERE cc.id = 900001"),
                 21);
    }
}

// Call 900001 is already finalised and 900002 is open; both are generated at once over 14 free
// places and 40 candidates, and the result must match running them in sequence.
void TstConcorrencia::duas_chamadas_de_um_processo_nao_repetem_candidato_nem_vaga()
{
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture(FixtureChamadas));
        QString erro;
        QVERIFY2(semFalhasInesperadas(simultaneos(FBanco,
                                                  {"SELECT secretaria.gerar_lista_chamada(900001)",
                                                   "SELECT secretaria.gerar_lista_chamada(900002)"}),
                                      {}, erro),
                 qPrintable(erro));
        // as one after the other: the first call takes the 14 places, the second finds none left
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.lista_chamada WHERE vaga_id IS NOT NULL"), 14);
        // count(DISTINCT) ignores NULLs, so 14 distinct places among 14 filled rows means no place
        // was handed out twice.
        QCOMPARE(inteiro(FBanco, "SELECT count(DISTINCT vaga_id) FROM secretaria.lista_chamada"), 14);
        // Any candidate listed twice would make the total exceed the distinct count, so zero means
        // each candidate appears once.
        QCOMPARE(inteiro(FBanco, "SELECT count(*) - count(DISTINCT classificado_id) FROM secretaria.lista_chamada"), 0);
        // Fourteen occupied places confirm that the places were marked taken together with the
        // list rows, not merely referenced.
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.vagas WHERE ocupada"), 14);
    }
}

// The same call is generated by two sessions at once: one must succeed and the other must be
// refused, leaving exactly the 14 rows of a single generation.
void TstConcorrencia::a_mesma_chamada_gerada_duas_vezes_recusa_a_segunda()
{
    QVERIFY(fixture(FixtureChamadas));
    const QList<Resultado> r = simultaneos(FBanco, repetir("SELECT secretaria.gerar_lista_chamada(900001)", 2));
    QString erro;
    QVERIFY2(semFalhasInesperadas(r, {QStringLiteral("A lista desta chamada já foi gerada.")}, erro), qPrintable(erro));
    QCOMPARE(int(std::count_if(r.begin(), r.end(), [](const Resultado &x) { return x.ok; })), 1);
    QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.lista_chamada"), 14);
}

// Twenty sessions ask for the first card of status 900001 at once; only one current card may exist
// afterwards.
void TstConcorrencia::primeira_via_do_cartao_sai_uma_vez()
{
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture(FixtureTurmas));
        const QList<Resultado> r = simultaneos(
            FBanco, repetir("SELECT public.cartao_gerar_primeira_via(900001, '', NULL)", 20));
        // No refusal is accepted here, so every session must succeed and return a card instead of
        // being turned away.
        QString erro;
        QVERIFY2(semFalhasInesperadas(r, {}, erro), qPrintable(erro));
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM public.cartoes WHERE estatus_id = 900001 AND atual"), 1);
        // every caller is answered with the one card
        const QString atual = FBanco.valor("SELECT id FROM public.cartoes WHERE estatus_id = 900001").toString();
        // Each caller must get back the id of the single stored card, so a session that lost the
        // race is answered with the winner's card.
        for (const Resultado &x : r)
            QCOMPARE(x.valor, atual);
    }
}

// Each row prepares source data, names a copying function to run twenty times at once, and gives a
// count query with the value a single run would produce.
void TstConcorrencia::copias_para_um_vinculo_nao_se_duplicam_data()
{
    QTest::addColumn<QByteArray>("preparo");
    QTest::addColumn<QByteArray>("chamada");
    QTest::addColumn<QByteArray>("contagem");
    QTest::addColumn<int>("esperado");
    // three rows of the university-common discipline, each to be linked to its offering once
    QTest::newRow("ligações de disciplinas comuns")
        << QByteArray(
               "INSERT INTO secretaria.historicos (cursa_curso_id, disciplina_id, codigo_disciplina, ch_total, ano, "
               "semestre, nota, resultado) SELECT 900001, 900003, 'D3', 30, 2023, s, 8, 'AP' FROM generate_series(1, "
               "3) s")
        << QByteArray("SELECT secretaria.gerar_historico_equivalencia_disciplinas_reuni(900001)")
        << QByteArray("SELECT count(*) FROM secretaria.historicos_equivalencia") << 3;
    // two blocks of complementary hours copied to the new bond once
    QTest::newRow("horas complementares") << QByteArray(
        "INSERT INTO secretaria.horas_complementares (cursa_curso_id, horas_aprovadas) VALUES (900001, 40), (900001, "
        "20);"
        "INSERT INTO secretaria.programas_complementares (horas_complementares_id, titulo, inicio, fim, carga_horaria) "
        "SELECT id, 'Monitoria', '2024-01-01', '2024-06-30', horas_aprovadas FROM secretaria.horas_complementares")
                                          << QByteArray("SELECT secretaria.migrar_horas_complementares(900001, 900002)")
                                          << QByteArray(
                                                 "SELECT count(*) * 10 + (SELECT count(*) FROM "
                                                 "secretaria.programas_complementares p "
                                                 "JOIN secretaria.horas_complementares h ON h.id = "
                                                 "p.horas_complementares_id WHERE h.cursa_curso_id = 900002) "
                                                 "FROM secretaria.horas_complementares WHERE cursa_curso_id = 900002")
                                          << 22;
    // five linked rows of the old bond, each with its copy on the new bond
    QTest::newRow("ligações copiadas") << QByteArray(
        "INSERT INTO secretaria.historicos (cursa_curso_id, codigo_disciplina, ch_total, ano, semestre, nota, "
        "resultado) "
        "SELECT cc, 'D1', 60, 2020 + s, 1, 8, 'AP' FROM generate_series(1, 5) s, (VALUES (900001), (900002)) v(cc);"
        "INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id) "
        "SELECT id, 900001 FROM secretaria.historicos WHERE cursa_curso_id = 900001")
                                       << QByteArray(
                                              "SELECT secretaria.importar_historico_equivalencia(900001, 900002)")
                                       << QByteArray("SELECT count(*) FROM secretaria.historicos_equivalencia he JOIN "
                                                     "secretaria.historicos h "
                                                     "ON h.id = he.historico_id WHERE h.cursa_curso_id = 900002")
                                       << 5;
}

// The preparation runs after the fresh fixture and before the race, so all twenty calls see the
// same source rows; any duplicated copy raises the count above esperado.
void TstConcorrencia::copias_para_um_vinculo_nao_se_duplicam()
{
    QFETCH(QByteArray, preparo);
    QFETCH(QByteArray, chamada);
    QFETCH(QByteArray, contagem);
    QFETCH(int, esperado);
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture(FixtureTurmas));
        FBanco.executar(QString::fromUtf8(preparo));
        QString erro;
        QVERIFY2(semFalhasInesperadas(simultaneos(FBanco, repetir(chamada, 20)), {}, erro), qPrintable(erro));
        QCOMPARE(FBanco.valor(QString::fromUtf8(contagem)).toInt(), esperado);
    }
}

// The fixture is built once, not per round, so controls and members from earlier rounds remain and
// the second check covers them as well.
void TstConcorrencia::membro_novo_recebe_o_controle_criado_ao_mesmo_tempo()
{
    QVERIFY(fixture("INSERT INTO public.grupo (id, nome, sistema, nivel) VALUES (900001, 'Secretaria', 9, 1);"
                    "INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES (900001, '7000000');"));
    // Each round uses a new member and a new control name, so rounds do not collide with rows left
    // by earlier ones.
    for (int rodada = 0; rodada < 10; ++rodada) {
        const QString siape = QString::number(7000001 + rodada);
        const QString controle = QStringLiteral("controle_%1").arg(rodada);
        // A new member of group 900001 and a new control of system 9 are inserted at the same
        // moment; whichever commits second must still produce the permission row linking them.
        QString erro;
        QVERIFY2(semFalhasInesperadas(
                     simultaneos(
                         FBanco,
                         {QStringLiteral("INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES (900001, '%1')")
                              .arg(siape)
                              .toUtf8(),
                          QStringLiteral("INSERT INTO secretaria.sys_controles (nome, area, sistema_id) "
                                         "VALUES ('%1', 'Teste', 9)")
                              .arg(controle)
                              .toUtf8()}),
                     {}, erro),
                 qPrintable(erro));
        // the new member has exactly one row per control of the system, the new one included
        QCOMPARE(FBanco.conexao()
                     .valor(QStringLiteral("SELECT count(*) FROM secretaria.sys_permissoes p "
                                           "JOIN secretaria.sys_controles c ON c.id = p.sys_controle_id "
                                           "WHERE p.funcionario_grupo_siape = :siape AND c.nome = :controle"),
                            {{QStringLiteral("siape"), siape}, {QStringLiteral("controle"), controle}})
                     .toInt(),
                 1);
        // Subtracts the member's permission rows from the number of system-9 controls; zero means
        // one row per control, for example four controls in round 3 and four rows.
        QCOMPARE(FBanco.conexao()
                     .valor(QStringLiteral(
                                "SELECT (SELECT count(*) FROM secretaria.sys_controles WHERE sistema_id = 9) "
                                "- count(*) FROM secretaria.sys_permissoes WHERE funcionario_grupo_siape = :siape "
                                "AND funcionario_grupo_grupo_id = 900001"),
                            {{QStringLiteral("siape"), siape}})
                     .toInt(),
                 0);
    }
}

// Each insert alone adds a valid prerequisite, but together 900002 requiring 900001 and 900001
// requiring 900002 would form a cycle, so one must be refused with a message starting "O
// pré-requisito ".
void TstConcorrencia::dois_pre_requisitos_que_fecham_um_ciclo_nao_entram_juntos()
{
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture(FixtureTurmas));
        // each clerk alone would be right; together they would close a loop
        const QList<Resultado> r = simultaneos(
            FBanco,
            {"INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900002, 900001)",
             "INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (900001, 900002)"});
        QString erro;
        QVERIFY2(semFalhasInesperadas(r, {QStringLiteral("O pré-requisito ")}, erro), qPrintable(erro));
        // Exactly one success and exactly one stored row show the refusal happened in the
        // database, not only in the message returned to the caller.
        QCOMPARE(int(std::count_if(r.begin(), r.end(), [](const Resultado &x) { return x.ok; })), 1);
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.requisitos"), 1);
    }
}

// The tests talk only to the database, so a main without a GUI application object is enough.
QTEST_GUILESS_MAIN(TstConcorrencia)
#include "tst_concorrencia.moc"
