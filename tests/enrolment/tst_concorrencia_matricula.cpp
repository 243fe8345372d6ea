// Processing grades while the class is being closed, from connections of their own released together:
// every enrolment ends with exactly one history entry and one link, and nobody deadlocks.
#include "UnBancoTeste.h"
#include "UnSessoesSimultaneas.h"

#include <QTest>

namespace {

// Each test rebuilds the fixture and repeats its race this many times.
constexpr int Rodadas = 3;
// Must match the 20 ids 900001..900020 that Fixture generates; every count in verificarHistorico
// expects this number.
constexpr int Alunos = 20;

// One class of one group with 20 active, open enrolments with grades.
const char *Fixture = R"SQL(
INSERT INTO secretaria.faculdades (id, nome, sigla) VALUES (900001, 'Faculdade X', 'FX');
INSERT INTO secretaria.cursos (id, codigo, faculdade_id, regime_id) VALUES (900001, 'T01', 900001, 3);
INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES (900001, 900001, 'CURSO UM');
UPDATE secretaria.cursos SET registro_atual = id WHERE id = 900001;
INSERT INTO secretaria.disciplinas (id, codigo, nome, ch_total) VALUES (900001, 'D1', 'Cálculo I', 60);
INSERT INTO secretaria.ementas (id, disciplina_id) VALUES (900001, 900001);
INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo, tipo_unidade, ch_teorica, ch_pratica) VALUES
    (900001, 900001, 'OBR', 'C', 60, 0);
INSERT INTO secretaria.anos_letivos (id, regime_id, ano, data_inicio, data_fim) VALUES (900024, 3, 2024, '2024-02-01', '2024-12-20');
INSERT INTO secretaria.periodos_letivos (id, ano_letivo_id, semestre) VALUES (902241, 900024, 1);
INSERT INTO secretaria.turmas (id, grade_disciplinar_id, periodo_letivo_id, curso_resp_id, semestre_oferta) VALUES
    (900001, 900001, 902241, 900001, 1);
INSERT INTO secretaria.grupos (id, turma_id, nome, tipo, vagas) VALUES (900001, 900001, 'A', 'T', 60);
INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900001, 'A', 'A', '52998224725', 'F');
INSERT INTO public.estatus (id, pessoa_id) VALUES (900001, 900001);
INSERT INTO secretaria.academicos (id, estatus_id, nome_rg) SELECT g, 900001, 'A' FROM generate_series(900001, 900020) g;
INSERT INTO secretaria.cursa_curso (id, academico_id, registro_curso_id) SELECT g, g, 900001 FROM generate_series(900001, 900020) g;
INSERT INTO secretaria.matriculas (id, cursa_curso_id, grupo_id, situacao, nota_fechada, nota_final, faltas)
SELECT g, g, 900001, 1, 0, 4 + g % 6, g % 3 FROM generate_series(900001, 900020) g;
)SQL";

// Runs a single-value query on the test database and reads its first value as an int.
int inteiro(const TBancoTeste &banco, const char *sql) { return banco.valor(QString::fromUtf8(sql)).toInt(); }

} // namespace

class TstConcorrenciaMatricula : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }

    void processar_notas_enquanto_a_turma_e_encerrada_gera_uma_entrada_por_matricula();
    void a_mesma_matricula_processada_duas_vezes_ao_mesmo_tempo_gera_uma_entrada();

private:
    // Drops and recreates the database before loading Fixture, so each round starts with no
    // history; on failure it logs the error and returns false, which stops the round at QVERIFY.
    bool fixture()
    {
        if (!FBanco.recriar()) {
            qWarning("%s", qPrintable(FBanco.erro()));
            return false;
        }
        FBanco.executar(QString::fromUtf8(Fixture));
        return true;
    }
    // Every enrolment has one entry with one link, and the entries match the closing rule.
    void verificarHistorico()
    {
        // If the total equals the number of distinct enrolments and both are 20, no enrolment got
        // two entries.
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.historicos"), Alunos);
        QCOMPARE(inteiro(FBanco, "SELECT count(DISTINCT matricula_id) FROM secretaria.historicos"), Alunos);
        // One equivalence link per entry, 20 in all.
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.historicos_equivalencia"), Alunos);
        // Joining with apuracao_matriculas(900001) on both enrolment and result checks that each
        // entry's resultado is the one that function computes for that enrolment.
        QCOMPARE(inteiro(FBanco,
                         "SELECT count(*) FROM secretaria.historicos h JOIN secretaria.apuracao_matriculas(900001) a "
                         "ON a.matricula_id = h.matricula_id AND a.resultado = h.resultado"),
                 Alunos);
    }
    TBancoTeste FBanco;
};

void TstConcorrenciaMatricula::processar_notas_enquanto_a_turma_e_encerrada_gera_uma_entrada_por_matricula()
{
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture());
        QList<QByteArray> chamadas;
        // One processing call per enrolment, 900001 through 900020.
        for (int m = 900001; m < 900001 + Alunos; ++m)
            chamadas << QStringLiteral("SELECT secretaria.processar_nota_matricula(%1, 'sec')").arg(m).toUtf8();
        // the closing starts among them, at a different place in each round
        chamadas.insert(rodada * Alunos / Rodadas, "SELECT secretaria.encerrar_turma_secretaria(900001)");
        QString erro;
        // erro receives the description of any failure that semFalhasInesperadas rejects in the
        // results of the simultaneous calls.
        QVERIFY2(semFalhasInesperadas(simultaneos(FBanco, chamadas), {}, erro), qPrintable(erro));
        verificarHistorico();
        // Fixture starts every enrolment with nota_fechada 0; after the race all 20 must be at 2.
        QCOMPARE(inteiro(FBanco, "SELECT count(*) FROM secretaria.matriculas WHERE nota_fechada = 2"), Alunos);
    }
}

void TstConcorrenciaMatricula::a_mesma_matricula_processada_duas_vezes_ao_mesmo_tempo_gera_uma_entrada()
{
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QVERIFY(fixture());
        QList<QByteArray> chamadas;
        // Each enrolment is queued twice in a row, so 40 calls race in pairs.
        for (int m = 900001; m < 900001 + Alunos; ++m)
            for (int vez = 0; vez < 2; ++vez)
                chamadas << QStringLiteral("SELECT secretaria.processar_nota_matricula(%1, 'sec')").arg(m).toUtf8();
        const QList<Resultado> r = simultaneos(FBanco, chamadas);
        QString erro;
        QVERIFY2(semFalhasInesperadas(r, {}, erro), qPrintable(erro));
        // one of each pair processed, the other found it closed
        QCOMPARE(
            int(std::count_if(r.begin(), r.end(), [](const Resultado &x) { return x.valor == QLatin1String("t"); })),
            Alunos);
        verificarHistorico();
    }
}

QTEST_MAIN(TstConcorrenciaMatricula)
#include "tst_concorrencia_matricula.moc"
