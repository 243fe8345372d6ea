// Times the batch tools on the demo as the demo login. Batch enrolment: about 1,000 active students of
// the newest period's courses, each into its course's first-semester groups, through the screen's own
// "Salvar" (one transaction, one call per student × group), next to the same calls replayed raw through
// libpq in one transaction; every run's enrolments are removed afterwards, untimed. Then the list of
// students who did not renew, opened at the start of a new period (before anyone renewed), next to its
// statement raw.
// Usage: bench_lote HOST DBNAME [repetitions]
#include "UnBench.h"
#include "enrolment/UnAcademicosSemMatricula.h"
#include "enrolment/UnMatricularEmLote.h"
#include "forms/UnLista.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <cstdio>
#include <vector>

namespace {

constexpr int Alunos = 1000;

// The newest period that offers first-semester groups, and its courses by how many active bonds they have.
const QString SqlPeriodo = QStringLiteral(
    "SELECT t.periodo_letivo_id FROM secretaria.view_oferta_matricula t WHERE t.semestre_oferta = 1 "
    "GROUP BY 1 ORDER BY 1 DESC LIMIT 1");
const QString SqlCursos = QStringLiteral(
    "SELECT c.id, c.faculdade_id, count(*) FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso rc ON rc.curso_id = c.id JOIN secretaria.cursa_curso cc ON cc.registro_curso_id = rc.id "
    "JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "WHERE t.tipo IN ('MAT', 'ING') AND c.id IN (SELECT curso_id FROM secretaria.view_oferta_matricula "
    "WHERE periodo_letivo_id = :periodo AND semestre_oferta = 1) GROUP BY c.id, c.faculdade_id ORDER BY 3 DESC, 1");
const QString SqlUltimaMatricula = QStringLiteral("SELECT COALESCE(max(id), 0) FROM secretaria.matriculas");
const QString SqlDesfazer = QStringLiteral("DELETE FROM secretaria.matriculas WHERE id > :id");
// The start of the next regular period of the regime with the most bonds, before anyone has renewed:
// the list is at its longest then, which is when the registrar reads it. The period is created for the
// run and removed after it.
const QString SqlRegime = QStringLiteral(
    "SELECT c.regime_id FROM secretaria.cursa_curso cc JOIN secretaria.registros_curso rc ON rc.id = "
    "cc.registro_curso_id JOIN secretaria.cursos c ON c.id = rc.curso_id GROUP BY 1 ORDER BY count(*) DESC LIMIT 1");
const QString SqlProximoAno = QStringLiteral(
    "INSERT INTO secretaria.anos_letivos (regime_id, ano, data_inicio, data_fim) SELECT :regime, max(ano) + 1, "
    "make_date(max(ano) + 1, 2, 1), make_date(max(ano) + 1, 12, 20) FROM secretaria.anos_letivos WHERE regime_id = "
    ":regime RETURNING id");
const QString SqlProximoPeriodo = QStringLiteral(
    "INSERT INTO secretaria.periodos_letivos (ano_letivo_id, nome, semestre, tipo) VALUES (:ano, 'bench', 1, 'RL') "
    "RETURNING id");
const QString SqlRemoverPeriodo = QStringLiteral("DELETE FROM secretaria.periodos_letivos WHERE id = :periodo");
const QString SqlRemoverAno = QStringLiteral("DELETE FROM secretaria.anos_letivos WHERE id = :ano");

struct Instrucao
{
    QString sql;
    Parametros parametros;
};

void escolher(QComboBox *caixa, const QVariant &chave)
{
    const int i = caixa->findData(chave);
    caixa->setCurrentIndex(i);
    emit caixa->activated(i);
}

struct Lote
{
    double ms = 0;
    int pares = 0, instrucoes = 0;
    std::vector<Instrucao> executadas;
};

// One batch through the screens, course by course until Alunos students; only "Salvar" is timed.
Lote matricular(TSessao &sessao, int periodo, const std::vector<std::pair<int, int>> &cursos)
{
    Lote l;
    int alunos = 0;
    for (const auto &[curso, faculdade] : cursos) {
        if (alunos >= Alunos)
            break;
        TfrmMatricularEmLote tela(sessao);
        escolher(tela.cbFaculdade, faculdade);
        escolher(tela.cbCurso, curso);
        escolher(tela.cbPeriodo, periodo);
        tela.chkCalouros->setChecked(true);
        for (int g = 0; g < tela.modeloDisciplinas->rowCount(); ++g)
            tela.modeloDisciplinas->item(g, 0)->setCheckState(Qt::Checked);
        for (int i = 0; i < tela.cbAcademico->count() && alunos < Alunos; ++i) {
            tela.cbAcademico->setCurrentIndex(i);
            const int antes = int(tela.vinculos().size());
            tela.incluirSelecionado();
            alunos += int(tela.vinculos().size()) - antes;
        }
        l.pares += int(tela.vinculos().size()) * tela.modeloDisciplinas->rowCount();
        sessao.Conexao.definirObservador([&l](const QString &sql, const Parametros &p) {
            l.executadas.push_back({sql, p});
        });
        const int antes = sessao.Conexao.instrucoes();
        QElapsedTimer t;
        t.start();
        tela.salvar();
        l.ms += t.nsecsElapsed() / 1e6;
        l.instrucoes += sessao.Conexao.instrucoes() - antes;
        sessao.Conexao.definirObservador(nullptr);
    }
    return l;
}

} // namespace

int main(int argc, char **argv)
{
    const auto app = bench::aplicacao(argc, argv);
    const int repeticoes = bench::repeticoes(argc, argv, "bench_lote");
    bench::TApresentadorMudo mudo("bench_lote");
    TMensagens::definirApresentador(&mudo);
    TSessao sessao;
    bench::conectar(sessao.Conexao, argv[1], argv[2]);
    bench::entrarComoDemo(sessao);
    bench::TLibpq pg(sessao.Conexao);

    const int periodo = sessao.Conexao.valor(SqlPeriodo).toInt();
    std::vector<std::pair<int, int>> cursos;
    QSqlQuery q = sessao.Conexao.executar(SqlCursos, {{QStringLiteral("periodo"), periodo}});
    while (q.next())
        cursos.emplace_back(q.value(0).toInt(), q.value(1).toInt());
    const int ultima = sessao.Conexao.valor(SqlUltimaMatricula).toInt();
    const auto desfazer = [&] { sessao.Conexao.executar(SqlDesfazer, {{QStringLiteral("id"), ultima}}); };

    std::printf("batch enrolment of up to %d students, period %d, median of %d runs (each run's enrolments "
                "removed untimed)\n",
                Alunos, periodo, repeticoes);
    Lote l = matricular(sessao, periodo, cursos); // warm-up
    const int feitas = sessao.Conexao.valor(QStringLiteral("SELECT count(*) FROM secretaria.matriculas WHERE id > :id"),
                                            {{QStringLiteral("id"), ultima}})
                           .toInt();
    desfazer();
    std::vector<TInstrucaoPg> replay;
    for (const Instrucao &i : l.executadas)
        replay.push_back(bench::preparar(i.sql, i.parametros));
    std::vector<double> cliente, raw;
    for (int r = 0; r < repeticoes; ++r) {
        l = matricular(sessao, periodo, cursos);
        cliente.push_back(l.ms);
        desfazer();
        QElapsedTimer t;
        t.start();
        for (const TInstrucaoPg &i : replay)
            pg.executar(i);
        raw.push_back(t.nsecsElapsed() / 1e6);
        desfazer();
    }
    const double c = bench::mediana(cliente), rw = bench::mediana(raw);
    std::printf("%-28s %7s %7s %7s %12s %12s %7s\n", "case", "pairs", "enrolled", "stmts", "client ms", "raw ms", "ratio");
    std::printf("%-28s %7d %7d %7d %12.1f %12.1f %6.2fx\n", "batch enrolment (Salvar)", l.pares, feitas, l.instrucoes, c,
                rw, c / rw);

    // the list of students who did not renew, at the start of the next period
    const QVariant regime = sessao.Conexao.valor(SqlRegime);
    const QVariant ano = sessao.Conexao.valor(SqlProximoAno, {{QStringLiteral("regime"), regime}});
    const int periodoLista = sessao.Conexao.valor(SqlProximoPeriodo, {{QStringLiteral("ano"), ano}}).toInt();
    int linhas = 0, linhasRaw = 0, instrucoes = 0;
    const TInstrucaoPg lista = bench::preparar(TNaoRenovacao::SqlLista, {{QStringLiteral("periodo"), periodoLista}});
    const auto [cl, rl] = bench::cronometrarLadoALado(
        repeticoes,
        [&] {
            const int antes = sessao.Conexao.instrucoes();
            TfrmAcademicosSemMatricula tela(sessao, periodoLista);
            tela.show();
            QApplication::processEvents();
            instrucoes = sessao.Conexao.instrucoes() - antes;
            return int(tela.vinculos().size());
        },
        [&] { return pg.executar(lista); }, linhas, linhasRaw);
    sessao.Conexao.executar(SqlRemoverPeriodo, {{QStringLiteral("periodo"), periodoLista}});
    sessao.Conexao.executar(SqlRemoverAno, {{QStringLiteral("ano"), ano}});
    std::printf("%-28s %7d %7s %7d %12.1f %12.1f %6.2fx   (%d rows raw)\n", "students without enrolment", linhas, "-",
                instrucoes, cl, rl, cl / rl, linhasRaw);
    return 0;
}
