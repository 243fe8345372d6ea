/*
 * Tests of the fixture builder TFabricaTeste against a real database: each slot builds rows
 * through the builder and then reads them back with SQL on FBanco.conexao(). One TBancoTeste
 * serves every slot and is started once in initTestCase, so each slot uses its own course codes
 * and CPF indices to keep its rows apart from the others'. The checks cover CPF generation, the
 * joins a student bond creates, reuse of a person by CPF, the academic year shared by two periods,
 * and the uniqueness of structure numbers within a course and year.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "core/UnValidacao.h"

#include <QTest>

// The fixture builder other tests stand on: its rows must satisfy the database's own rules.
class TstFabrica : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the slots; when the database cannot start, QVERIFY2 fails with
    // FBanco.erro() as its message, and Qt Test then runs none of the test functions.
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    void cpfs_gerados_sao_validos_e_distintos();
    void aluno_com_vinculo_liga_pessoa_registro_e_curso();
    void segunda_entrada_do_mesmo_cpf_reusa_a_pessoa();
    void periodo_e_turma_ficam_no_ano_letivo_do_regime();
    void estruturas_do_mesmo_curso_e_ano_numeram_e_recusam_repeticao();

private:
    // The one database every slot writes to; rows from one slot stay beside those of the next,
    // which is why the slots pick distinct codes (DIR, MED/ENF, HIS, GEO) and distinct CPF
    // indices.
    TBancoTeste FBanco;
};

void TstFabrica::cpfs_gerados_sao_validos_e_distintos()
{
    QSet<QString> vistos;
    // Indices 1 to 500 inclusive, so 500 strings are generated; each must pass the same CPF check
    // the application uses.
    for (int i = 1; i <= 500; ++i) {
        const QString c = TFabricaTeste::cpf(i);
        QVERIFY2(TValidacao::cpfValido(c), qPrintable(c));
        vistos.insert(c);
    }
    // The set drops duplicates, so a size of exactly 500 means no two indices gave the same CPF.
    QCOMPARE(vistos.size(), 500);
}

void TstFabrica::aluno_com_vinculo_liga_pessoa_registro_e_curso()
{
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("DIR", "DIREITO");
    const int grade = f.disciplinaNaEstrutura(curso.estrutura, "DIR001", "INTRODUÇÃO AO DIREITO", 68);
    const auto aluno = f.alunoComVinculo("JOÃO DA SILVA", TFabricaTeste::cpf(1), curso, "2020.0001.001-1");
    // One query walks every link the bond creates (bond to student, to status, to person; bond to
    // registration, to course) and joins the four values with '|', so any broken link makes the
    // row vanish and the comparison fail; the registration name is expected to equal the course
    // name given to cursoComEstrutura.
    QCOMPARE(FBanco.conexao()
                 .valor("SELECT p.nome || '|' || rc.nome || '|' || cc.rga || '|' || c.codigo "
                        "FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id "
                        "JOIN public.estatus e ON e.id = a.estatus_id JOIN public.pessoas p ON p.id = e.pessoa_id "
                        "JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
                        "JOIN secretaria.cursos c ON c.id = rc.curso_id WHERE cc.id = :id",
                        {{"id", aluno.cursaCurso}})
                 .toString(),
             QStringLiteral("JOÃO DA SILVA|DIREITO|2020.0001.001-1|DIR"));
    // The grade must be linked to the structure by exactly one row; zero or two would both fail.
    QCOMPARE(FBanco.conexao()
                 .valor("SELECT count(*) FROM secretaria.estruturas_grades WHERE estrutura_curricular_id = :e "
                        "AND grade_disciplinar_id = :g",
                        {{"e", curso.estrutura}, {"g", grade}})
                 .toInt(),
             1);
}

void TstFabrica::segunda_entrada_do_mesmo_cpf_reusa_a_pessoa()
{
    TFabricaTeste f(FBanco);
    const auto med = f.cursoComEstrutura("MED", "MEDICINA");
    const auto enf = f.cursoComEstrutura("ENF", "ENFERMAGEM");
    const auto a = f.alunoComVinculo("ANA SOUZA", TFabricaTeste::cpf(2), med, "2019.1");
    // The second call adds the argument 2021 that the first leaves at its default, and uses a
    // different course and registration number with the same CPF.
    const auto b = f.alunoComVinculo("ANA SOUZA", TFabricaTeste::cpf(2), enf, "2021.1", 2021);
    // The same CPF must lead to one person, while the student record and the bond are new for the
    // second course.
    QCOMPARE(a.pessoa, b.pessoa);
    QVERIFY(a.academico != b.academico);
    QVERIFY(a.cursaCurso != b.cursaCurso);
}

void TstFabrica::periodo_e_turma_ficam_no_ano_letivo_do_regime()
{
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("HIS", "HISTÓRIA");
    const int grade = f.disciplinaNaEstrutura(curso.estrutura, "HIS001", "HISTÓRIA ANTIGA", 60);
    const int p1 = f.periodo(2024, 1);
    const int p2 = f.periodo(2024, 2);
    // Semesters 1 and 2 of 2024 must land in a single academic year, so counting distinct
    // ano_letivo_id over both periods gives 1.
    QCOMPARE(FBanco.conexao()
                 .valor("SELECT count(DISTINCT ano_letivo_id) FROM secretaria.periodos_letivos WHERE id IN (:a, :b)",
                        {{"a", p1}, {"b", p2}})
                 .toInt(),
             1);
    // The 30 passed as places must reach the class's group row.
    const int turma = f.turma(grade, p1, curso.curso, 30);
    QCOMPARE(FBanco.conexao().valor("SELECT vagas FROM secretaria.grupos WHERE turma_id = :t", {{"t", turma}}).toInt(),
             30);
}

void TstFabrica::estruturas_do_mesmo_curso_e_ano_numeram_e_recusam_repeticao()
{
    TFabricaTeste f(FBanco);
    // The builder creates the course's structure for 2022; the final check shows it takes number
    // 1.
    const auto curso = f.cursoComEstrutura("GEO", "GEOGRAFIA", 2022);
    TConexao &c = FBanco.conexao();
    c.executar("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero) VALUES (:c, 2022, 2)",
               {{"c", curso.curso}});
    // A second structure with the same course, year and number must be refused by the database,
    // surfacing as ErroBanco.
    QVERIFY_THROWS_EXCEPTION(ErroBanco,
                             c.executar("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero) "
                                        "VALUES (:c, 2022, 2)",
                                        {{"c", curso.curso}}));
    // Ordered aggregation gives "1,2": the fixture's structure and the one accepted insert,
    // proving the refused insert left no row.
    QCOMPARE(c.valor("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM secretaria.estruturas_curriculares "
                     "WHERE curso_id = :c",
                     {{"c", curso.curso}})
                 .toString(),
             QStringLiteral("1,2"));
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstFabrica)
#include "tst_fabrica.moc"
