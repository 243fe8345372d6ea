/*
 * Drives the period-offering screen against a test database that is rebuilt before every test.
 * Each test gets a fresh offering from montar and opens the screen on the offering's period. The
 * tests check the listed rows, header sorting and the resolution dialog. They also check
 * cancelling a class: questions are answered ahead of time through msgs, and a callback fills the
 * dialog. The effect is measured by row counts, or by comparing snapshots of the tables in
 * TabelasCancelamento. A connection observer makes each write of the cancellation fail in turn, to
 * show that a failure leaves every table as it was.
 */
#include "UnFalhaTeste.h"
#include "UnMensagensTeste.h"
#include "UnOfertaTeste.h"
#include "UnVistoriaTeste.h"
#include "calendar_classes/UnGradeOrdenada.h"
#include "calendar_classes/UnInformarResolucao.h"
#include "calendar_classes/UnTurmaOferta.h"
#include "enrolment/UnMatricular.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace TOfertaTeste;

namespace {
// Tables a cancellation writes to. Snapshots of them taken before and after are compared, so a
// write to a table left off this list would go unseen.
const QStringList TabelasCancelamento = {"secretaria.turmas", "secretaria.turmas_cancelamento", "secretaria.matriculas",
                                         "secretaria.historicos", "secretaria.historicos_equivalencia"};
} // namespace

// The offering of a period: what it lists and how it sorts, and the cancellation of a class that did
// not take place, which takes its enrolments out of the students' history all at once or not at all.
class TstTurmaOferta : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lista_a_oferta_do_periodo_escolhido();
    void cabecalho_ordena_nos_dois_sentidos_data();
    void cabecalho_ordena_nos_dois_sentidos();
    void resolucao_curta_e_recusada_data();
    void resolucao_curta_e_recusada();
    void cancelar_avisa_o_que_a_turma_perde_data();
    void cancelar_avisa_o_que_a_turma_perde();
    void cancelar_retira_matriculas_e_historicos_da_turma();
    void cancelamento_que_falha_no_meio_nao_muda_nada_data();
    void cancelamento_que_falha_no_meio_nao_muda_nada();
    void duplo_clique_matricula_o_aluno_da_tela_de_matriculas_aberta();

private:
    // The screen on the offering's period, the row of turma current.
    std::unique_ptr<TfrmTurmaOferta> abrir(int turma = 0);
    // Cancels the current row answering every question Yes, with a resolution.
    void cancelar(TfrmTurmaOferta &tela, TMensagensTeste &msgs);
    // Runs a single-value query on the test database and reads it as an int; it is used for
    // count(*) queries.
    int contar(const QString &sql) const;

    // Test database: recreated by init, and the source of every snapshot and count.
    TBancoTeste FBanco;
    // Session of user 7310001. init builds a new one after each recreation and cleanup drops it,
    // so no screen outlives its test's session.
    std::unique_ptr<TSessao> FSessao;
    // Ids that montar built for the current test: the period, the classes, ALGEBRA's practical
    // group and the student links.
    Oferta FOferta;
};

// Grants 7310001 full rights on turmas_ofertas and MATRICULAS_ACADEMICO through the group Oferta.
// init calls this again right after recriar, so the rights exist in every rebuilt database.
void TstTurmaOferta::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario("oferta", "7310001");
    const int grupo = f.grupo("Oferta", 1);
    f.membro(grupo, "7310001");
    f.direito(grupo, "7310001", "turmas_ofertas", "Gerência", true, true, true, true);
    f.direito(grupo, "7310001", "MATRICULAS_ACADEMICO", "Gerência", true, true, true, true);
}

void TstTurmaOferta::init()
{
    // every test starts from the same offering
    QVERIFY2(FBanco.recriar(), qPrintable(FBanco.erro()));
    initTestCase();
    FOferta = montar(FBanco);
    FSessao = FBanco.novaSessao("oferta", "7310001");
}

void TstTurmaOferta::cleanup() { FSessao.reset(); }

int TstTurmaOferta::contar(const QString &sql) const { return FBanco.valor(sql).toInt(); }

// Returns the screen shown and filtered. Each combo is set through findData, so the item is picked
// by its data and not by its position.
std::unique_ptr<TfrmTurmaOferta> TstTurmaOferta::abrir(int turma)
{
    auto tela = std::make_unique<TfrmTurmaOferta>(*FSessao);
    tela->show();
    tela->cbRegime->setCurrentIndex(tela->cbRegime->findData(3));
    tela->cbAno->setCurrentIndex(tela->cbAno->findData(2026));
    tela->cbPeriodoLetivo->setCurrentIndex(tela->cbPeriodoLetivo->findData(FOferta.periodo));
    // The turma != 0 test sits in the loop condition, so for the default 0 no row is selected and
    // the screen keeps its own current row.
    for (int i = 0; turma && i < tela->Lista->quantidade(); ++i)
        if (tela->Lista->modelo()->record(i).value("turma_id").toInt() == turma)
            tela->grid->selectRow(i);
    return tela;
}

// Answers are given in the order the screen asks them: Yes to the first question, then the
// resolution dialog filled and confirmed, then Yes to the warning. Only then does the click start
// the cancellation.
void TstTurmaOferta::cancelar(TfrmTurmaOferta &tela, TMensagensTeste &msgs)
{
    msgs.responder(QMessageBox::Yes);
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto &r = static_cast<TfrmInformarResolucao &>(d);
        // These values come back from turmas_cancelamento as "RESOLUÇÃO 12/2026 | 2026-09-01 |
        // oferta" in the cancellation test.
        r.edtResolucao->setText("RESOLUÇÃO 12/2026");
        r.edtDataResolucao->setDate(QDate(2026, 9, 1));
        r.btContinuar->click();
    });
    msgs.responder(QMessageBox::Yes);
    tela.btCancelarOferta->click();
}

void TstTurmaOferta::lista_a_oferta_do_periodo_escolhido()
{
    TMensagensTeste msgs;
    auto tela = abrir();
    // one line per class: ALGEBRA under its practical group, named with both groups
    QCOMPARE(coluna(tela->Lista, "disciplina"), (QVariantList{"ALGEBRA", "BIOLOGIA", "CALCULO"}));
    QCOMPARE(coluna(tela->Lista, "turma").first(), QVariant("T1 - P1"));
    // ALGEBRA's row carries the practical group's id in the id column, not the class id.
    QCOMPARE(coluna(tela->Lista, "id").first(), QVariant(FOferta.pratica));
    capturarTela(tela.get(), QStringLiteral("frmTurmaOferta"));
    // BIOLOGIA is closed straight in the database. Ticking the open-only box must reload the list
    // and drop it.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.turmas SET encerrado = true WHERE id = %1").arg(FOferta.biologia));
    tela->chkApenasAbertas->setChecked(true);
    QCOMPARE(coluna(tela->Lista, "disciplina"), (QVariantList{"ALGEBRA", "CALCULO"}));
    // a period with nothing chosen lists nothing
    tela->cbRegime->setCurrentIndex(0);
    QCOMPARE(tela->Lista->quantidade(), 0);
    // With no row listed there is nothing to cancel, so the button is off.
    QVERIFY(!tela->btCancelarOferta->isEnabled());
    // No step of this test shows a message.
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstTurmaOferta::cabecalho_ordena_nos_dois_sentidos_data()
{
    // One row for each sortable column, each checked in both directions.
    QTest::addColumn<QString>("campo");
    for (const char *campo : {"id", "disciplina", "turma", "total_vagas", "vagas_geral_sobrando", "cancelada"})
        QTest::newRow(campo) << QString::fromLatin1(campo);
}

void TstTurmaOferta::cabecalho_ordena_nos_dois_sentidos()
{
    QFETCH(QString, campo);
    // Cancelling CALCULO gives the cancelada column two different values, so its sort can be seen.
    FBanco.executar(QStringLiteral("UPDATE secretaria.turmas SET cancelada = true WHERE id = %1").arg(FOferta.calculo));
    TMensagensTeste msgs;
    auto tela = abrir();
    const int secao = tela->Lista->modelo()->record().indexOf(campo);
    const QVariantList antes = coluna(tela->Lista, campo);
    // the list opens by discipline, so a click on it first turns it around
    const bool primeiroDescendo = campo == QLatin1String("disciplina");
    // Two clicks on the same header. For disciplina the order is descending then ascending; for
    // any other column it is ascending then descending.
    for (const bool desc : {primeiroDescendo, !primeiroDescendo}) {
        clicarCabecalho(tela->grid, secao);
        QVERIFY2(emOrdem(coluna(tela->Lista, campo), desc), qPrintable(campo));
    }
    const QVariantList ultima = coluna(tela->Lista, campo);
    QCOMPARE(ultima.size(), antes.size());
    // First and last values differ, so the column is not constant and the order checks above prove
    // something.
    QVERIFY(ultima.first() != ultima.last());
    // The order text reflects the second click, with turma and id breaking ties. For example
    // total_vagas ends as "ORDER BY total_vagas DESC, turma, id", while disciplina ends as "ORDER
    // BY disciplina, turma, id".
    QCOMPARE(tela->Lista->ordem(), "ORDER BY " + campo + (primeiroDescendo ? "" : " DESC") + ", turma, id");
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstTurmaOferta::resolucao_curta_e_recusada_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aceita");
    // The text is trimmed before its length is judged. An empty text or "  x  " is refused, and "
    // 12 " trims to two characters and passes.
    QTest::newRow("vazia") << "" << false;
    QTest::newRow("um caractere entre espaços") << "  x  " << false;
    QTest::newRow("dois caracteres") << " 12 " << true;
}

void TstTurmaOferta::resolucao_curta_e_recusada()
{
    QFETCH(QString, texto);
    QFETCH(bool, aceita);
    TMensagensTeste msgs;
    TfrmInformarResolucao r(*FSessao);
    // The date starts at today before anything is typed.
    QCOMPARE(r.dataResolucao(), QDate::currentDate());
    r.edtResolucao->setText(texto);
    r.btContinuar->click();
    QCOMPARE(r.result() == QDialog::Accepted, aceita);
    QCOMPARE(msgs.textos(), aceita ? QStringList() : QStringList{"Alerta / Informe a resolução para prosseguir"});
}

void TstTurmaOferta::cancelar_avisa_o_que_a_turma_perde_data()
{
    QTest::addColumn<bool>("algebra");
    QTest::addColumn<QStringList>("perguntas");
    // ALGEBRA has a teaching plan, 3 enrolments and passed students, so a second warning lists all
    // three. BIOLOGIA has none of these and gets only the first question.
    QTest::newRow("plano, matrículas e aprovados")
        << true
        << QStringList{"Atenção / Atenção, esta operação é irreversivel. Você tem certeza que deseja cancelar esta "
                       "oferta e retirar os registros dos historicos dos alunos matriculados?",
                       "Atenção / Esta turma possui plano de ensino. \n Esta oferta possui 3 matriculas \n Esta turma "
                       "possui alunos aprovados.\n Deseja realmente cancelar esta oferta ?"};
    QTest::newRow("nada a perder: só a primeira pergunta")
        << false
        << QStringList{"Atenção / Atenção, esta operação é irreversivel. Você tem certeza que deseja cancelar esta "
                       "oferta e retirar os registros dos historicos dos alunos matriculados?"};
}

void TstTurmaOferta::cancelar_avisa_o_que_a_turma_perde()
{
    QFETCH(bool, algebra);
    QFETCH(QStringList, perguntas);
    const int turma = algebra ? FOferta.algebra : FOferta.biologia;
    TMensagensTeste msgs;
    auto tela = abrir(turma);
    // the last question is answered No: nothing changes
    msgs.responder(QMessageBox::Yes);
    msgs.aoAbrirDialogo([](QDialog &d) {
        static_cast<TfrmInformarResolucao &>(d).edtResolucao->setText("RES 1");
        static_cast<TfrmInformarResolucao &>(d).btContinuar->click();
    });
    // A No is queued only for ALGEBRA, because BIOLOGIA is never asked a second question.
    if (algebra)
        msgs.responder(QMessageBox::No);
    // Snapshot taken before the click. For ALGEBRA the tables must match it afterwards, row for
    // row.
    const QStringList antes = TFalhaTeste::foto(FBanco, TabelasCancelamento, false);
    tela->btCancelarOferta->click();
    if (algebra) {
        QCOMPARE(msgs.textos(), perguntas);
        QCOMPARE(TFalhaTeste::foto(FBanco, TabelasCancelamento, false), antes);
        return;
    }
    // BIOLOGIA goes through: its question, the success notice, and the class marked cancelled.
    QCOMPARE(msgs.textos(), perguntas + QStringList{"Aviso / Operação realizada com sucesso."});
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.turmas WHERE cancelada AND id = %1").arg(turma)),
             1);
}

void TstTurmaOferta::cancelar_retira_matriculas_e_historicos_da_turma()
{
    TMensagensTeste msgs;
    auto tela = abrir(FOferta.algebra);
    // History rows have no class of their own, so they are counted through enrolment and group
    // back to the class.
    const QString daAlgebra = QStringLiteral(
        "SELECT count(*) FROM secretaria.historicos h JOIN secretaria.matriculas m "
        "ON m.id = h.matricula_id JOIN secretaria.grupos g ON g.id = m.grupo_id "
        "WHERE g.turma_id = %1");
    QCOMPARE(contar(daAlgebra.arg(FOferta.algebra)), 3);
    const int outros = contar("SELECT count(*) FROM secretaria.historicos");
    const int ligacoes = contar("SELECT count(*) FROM secretaria.historicos_equivalencia");
    // The date of the enrolment that was already cancelled (situacao 2). It is checked afterwards
    // to show the cancellation leaves it untouched.
    const QString canceladaAntes = FBanco
                                       .valor("SELECT data_cancelamento::text FROM secretaria.matriculas "
                                              "WHERE situacao = 2")
                                       .toString();
    cancelar(*tela, msgs);
    QCOMPARE(msgs.textos().last(), QStringLiteral("Aviso / Operação realizada com sucesso."));
    QCOMPARE(contar(daAlgebra.arg(FOferta.algebra)), 0);
    // Exactly ALGEBRA's 3 history rows and their 3 links are gone. The counts for the whole tables
    // fall by the same 3, and CALCULO still has its 1.
    QCOMPARE(contar("SELECT count(*) FROM secretaria.historicos"), outros - 3);
    QCOMPARE(contar("SELECT count(*) FROM secretaria.historicos_equivalencia"), ligacoes - 3);
    QCOMPARE(contar(daAlgebra.arg(FOferta.calculo)), 1);
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT concat_ws(' | ', numero_resolucao, data_resolucao, usuario) FROM "
                                         "secretaria.turmas_cancelamento WHERE turma_id = %1")
                              .arg(FOferta.algebra)),
             QVariant("RESOLUÇÃO 12/2026 | 2026-09-01 | oferta"));
    // every enrolment of both groups is cancelled; the one cancelled before keeps its own date
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT string_agg(DISTINCT concat_ws(' | ', situacao, tipo_cancelamento, "
                                         "justificativa), '; ') FROM secretaria.matriculas m JOIN secretaria.grupos g "
                                         "ON g.id = m.grupo_id WHERE g.turma_id = %1 AND m.situacao <> 2 OR "
                                         "m.data_cancelamento::date = CURRENT_DATE AND g.turma_id = %1")
                              .arg(FOferta.algebra)),
             QVariant("2 | S | Matricula cancelada pela secretaria (oferta)"));
    // The enrolment cancelled earlier has no tipo_cancelamento, which keeps it apart from the 'S'
    // rows written now.
    QCOMPARE(FBanco
                 .valor("SELECT data_cancelamento::text FROM secretaria.matriculas WHERE situacao = 2 AND "
                        "tipo_cancelamento IS NULL")
                 .toString(),
             canceladaAntes);
    // the cancelled row is marked, and cannot be cancelled again
    QCOMPARE(tela->Lista->valorAtual("cancelada"), QVariant("Não houve a turma"));
    QVERIFY(!tela->btCancelarOferta->isEnabled());
    QVERIFY(!tela->btPlanoEnsino->isEnabled());
    // The final minutes stay reachable for a cancelled class, while the teaching plan does not.
    QVERIFY(tela->btAtaFinal->isEnabled());
}

void TstTurmaOferta::cancelamento_que_falha_no_meio_nao_muda_nada_data()
{
    QTest::addColumn<int>("instrucao");
    // the class, its cancellation row, the links, the history, the enrolments and the COMMIT
    for (int i = 1; i <= 6; ++i)
        QTest::addRow("falha na escrita %d", i) << i;
}

void TstTurmaOferta::cancelamento_que_falha_no_meio_nao_muda_nada()
{
    // Each of the six data rows makes a different write fail, from the first to the COMMIT.
    QFETCH(int, instrucao);
    TMensagensTeste msgs;
    auto tela = abrir(FOferta.algebra);
    const QStringList antes = TFalhaTeste::foto(FBanco, TabelasCancelamento, false);
    // The observer counts statements after BEGIN. BEGIN sets n to 1, and each later statement
    // compares n with instrucao before incrementing it. So instrucao 1 arms falharNaInstrucao on
    // the first statement after BEGIN, and 6 arms it on the sixth.
    FSessao->Conexao.definirObservador([&, n = 0](const QString &sql, const Parametros &) mutable {
        // the BEGIN opens the writes
        if (sql.startsWith("BEGIN"))
            n = 1;
        else if (n > 0 && n++ == instrucao)
            FSessao->Conexao.falharNaInstrucao(1);
    });
    cancelar(*tela, msgs);
    // The observer is cleared so it does not act after this cancellation.
    FSessao->Conexao.definirObservador({});
    QCOMPARE(msgs.textos().last(), QStringLiteral("Erro / Ocorreu um erro ao realizar esta operação."));
    QCOMPARE(TFalhaTeste::foto(FBanco, TabelasCancelamento, false), antes);
    // The screen still shows the row as not cancelled after the error.
    QCOMPARE(tela->Lista->valorAtual("cancelada"), QVariant(""));
}

void TstTurmaOferta::duplo_clique_matricula_o_aluno_da_tela_de_matriculas_aberta()
{
    const int cc = FOferta.vinculos[2];
    // Gives the student of cc an occurrence in the offering's period.
    TFabricaTeste(FBanco).ocorrencia(cc, "MAT", FOferta.periodo, QDate(2026, 8, 1));
    // Moves the period to run from 30 days before today to 30 days after, so today falls inside
    // it.
    FBanco.executar(QStringLiteral("UPDATE secretaria.periodos_letivos SET data_inicio = CURRENT_DATE - 30, "
                                   "data_fim = CURRENT_DATE + 30 WHERE id = %1")
                        .arg(FOferta.periodo));
    TMensagensTeste msgs;
    auto tela = abrir(FOferta.biologia);
    // The enrolment screen for cc is opened before the double-click, since the double-click enrols
    // into that open screen.
    TFrmMatricular matriculas(*FSessao, cc);
    matriculas.show();
    const QPoint linha = tela->grid->visualRect(tela->grid->currentIndex()).center();
    // the second press of a double-click lands where the first one did
    QTest::mouseClick(tela->grid->viewport(), Qt::LeftButton, {}, linha);
    QTest::mouseDClick(tela->grid->viewport(), Qt::LeftButton, {}, linha);
    // The enrolment happens with no message shown.
    QCOMPARE(msgs.textos(), QStringList());
    // Exactly one active enrolment (situacao 1) of cc in BIOLOGIA results.
    QCOMPARE(
        contar(QStringLiteral("SELECT count(*) FROM secretaria.matriculas m JOIN secretaria.grupos g ON "
                              "g.id = m.grupo_id WHERE m.cursa_curso_id = %1 AND g.turma_id = %2 AND m.situacao = 1")
                   .arg(cc)
                   .arg(FOferta.biologia)),
        1);
    // the student's timetable shows it at once (the class has no times)
    QVERIFY(!matriculas.lstSemHorario->findItems(QStringLiteral("BIOLOGIA"), Qt::MatchEndsWith).isEmpty());
}

QTEST_MAIN(TstTurmaOferta)
#include "tst_turmaoferta.moc"
