/*
 * Checks how TPeriodoAberto::ler picks the year and semester to propose. Each data row seeds
 * periods whose start dates are offsets from the database's CURRENT_DATE, so the cases hold on any
 * run date. init empties both calendar tables before every row. With nothing seeded, the answer
 * falls back to today's semester.
 */
#include "UnBancoTeste.h"
#include "core/UnPeriodoAberto.h"

#include <QDate>
#include <QTest>

// The period every dialog proposes, read from the calendar against the server's date.
class TstPeriodoAberto : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    // Periods are deleted first because each one points at an academic year through ano_letivo_id.
    void init() { FBanco.executar("DELETE FROM secretaria.periodos_letivos; DELETE FROM secretaria.anos_letivos"); }
    void periodo_aberto_e_o_regular_mais_novo_ja_comecado_data();
    void periodo_aberto_e_o_regular_mais_novo_ja_comecado();
    void sem_calendario_vale_o_semestre_de_hoje();

private:
    TBancoTeste FBanco;
};

void TstPeriodoAberto::periodo_aberto_e_o_regular_mais_novo_ja_comecado_data()
{
    // each period: "ano/semestre/tipo/days from today to its start/regime"
    QTest::addColumn<QStringList>("periodos");
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("semestre");
    // Offsets -300 and -10 have started and +150 has not, so the newest started period, 2040/1, is
    // expected.
    QTest::newRow("em curso, o seguinte ainda por vir")
        << QStringList{"2039/2/RL/-300/3", "2040/1/RL/-10/3", "2040/2/RL/150/3"} << 2040 << 1;
    QTest::newRow("entre períodos vale o último") << QStringList{"2039/1/RL/-400/3", "2039/2/RL/-200/3"} << 2039 << 2;
    // The ES period started more recently (-2 days), yet 2040/1 is expected, so only RL periods
    // count.
    QTest::newRow("especial não conta") << QStringList{"2040/1/RL/-10/3", "2040/2/ES/-2/3"} << 2040 << 1;
    // The regime-1 period at -5 beats the regime-3 one at -100: the newest start wins whatever the
    // regime.
    QTest::newRow("o mais novo de qualquer regime") << QStringList{"2040/1/RL/-100/3", "2040/2/RL/-5/1"} << 2040 << 2;
    // With no start in the past, the earliest future one wins: +100 gives 2041/1 although it is
    // listed second.
    QTest::newRow("nenhum começou: o primeiro por vir")
        << QStringList{"2041/2/RL/300/3", "2041/1/RL/100/3"} << 2041 << 1;
}

void TstPeriodoAberto::periodo_aberto_e_o_regular_mais_novo_ja_comecado()
{
    QFETCH(QStringList, periodos);
    QFETCH(int, ano);
    QFETCH(int, semestre);
    for (const QString &p : std::as_const(periodos)) {
        const QStringList c = p.split(u'/');
        // The CTE inserts the year once per (ano, regime). For a second period in the same year,
        // the no-op DO UPDATE still makes RETURNING yield the existing id, which DO NOTHING would
        // not. Each period lasts 120 days from its start.
        FBanco.conexao().executar(
            "WITH al AS (INSERT INTO secretaria.anos_letivos (regime_id, ano, data_inicio, data_fim) "
            "VALUES (:regime, :ano, make_date(:ano, 1, 1), make_date(:ano, 12, 31)) "
            "ON CONFLICT (ano, regime_id) DO UPDATE SET ano = EXCLUDED.ano RETURNING id) "
            "INSERT INTO secretaria.periodos_letivos (ano_letivo_id, semestre, tipo, data_inicio, data_fim) "
            "SELECT id, :semestre, :tipo, CURRENT_DATE + CAST(:dias AS integer), CURRENT_DATE + CAST(:dias AS integer) "
            "+ 120 FROM al",
            {{"regime", c[4].toInt()},
             {"ano", c[0].toInt()},
             {"semestre", c[1].toInt()},
             {"tipo", c[2]},
             {"dias", c[3].toInt()}});
    }
    const TPeriodoAberto aberto = TPeriodoAberto::ler(FBanco.conexao());
    QCOMPARE(aberto.ano, ano);
    QCOMPARE(aberto.semestre, semestre);
}

void TstPeriodoAberto::sem_calendario_vale_o_semestre_de_hoje()
{
    const QDate hoje = QDate::currentDate();
    const TPeriodoAberto aberto = TPeriodoAberto::ler(FBanco.conexao());
    QCOMPARE(aberto.ano, hoje.year());
    // January to June gives semester 1; July to December gives semester 2.
    QCOMPARE(aberto.semestre, hoje.month() <= 6 ? 1 : 2);
}

QTEST_MAIN(TstPeriodoAberto)
#include "tst_periodoaberto.moc"
