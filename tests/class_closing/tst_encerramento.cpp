// Closing and reopening classes: a ticked class is closed whole (every group), its enrolments reach
// the history by the closing rule, a reopening undoes exactly that, and two clerks closing the same
// class at once close it once.
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "class_closing/UnEncerramentoTurma.h"
#include "class_closing/UnOperacoesEncerramento.h"
#include "class_closing/UnProfessoresSemEncerrarTurmas.h"
#include "class_closing/UnReabrirTurmas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <latch>
#include <thread>

// The data is built once in initTestCase. init resets the closing state of every class before each
// test, so each test starts from the same point whatever ran before.
class TstEncerramento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void encerrar_turma_de_dois_grupos_processa_os_dois_e_grava_o_historico();
    void reabrir_desfaz_exatamente_o_encerramento();
    void cancelar_durante_o_encerramento_nao_grava_nada();
    void direitos_de_quem_abre_data();
    void direitos_de_quem_abre();
    void estatisticas_contam_turmas_e_matriculas_do_periodo();
    void dois_secretarios_encerrando_a_mesma_turma_encerram_uma_vez();
    void reabrir_matriculas_de_uma_turma_data();
    void reabrir_matriculas_de_uma_turma();
    void professores_com_turmas_abertas_contam_cada_turma_uma_vez();

private:
    // Shows the closing screen for a session, with regime, year and period picked by item data.
    std::unique_ptr<TfrmEncerramentoTurma> abrir(TSessao &sessao, int periodo) const;
    // "matricula:resultado" of the class's history entries that have their link, in order.
    QStringList historico(int turma) const;
    // What the closing rule gives the class's active enrolments, in the same form.
    QStringList regra(int turma) const;
    // Closing state of a class as one string: encerrado, closing type or "-", whether the closing
    // date is today, whether the hour has the form HH:MM, each group's finalizado in id order, and
    // each enrolment's nota_fechada in id order. For example, "true S true true true,true 2,2,1"
    // is ALGEBRA closed today with type S: both groups are finished, Ana's and Bruno's enrolments
    // are 2 and Carla's is 1.
    QString estado(int turma) const;

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // FVazio is a second period holding only DESENHO, which has no enrolments. FAno is the school
    // year of FPeriodo.
    int FPeriodo = 0, FVazio = 0, FAno = 0;
    // FTeoria is the group created along with ALGEBRA, and FPratica is the practical group P1
    // added to ALGEBRA.
    int FAlgebra = 0, FBiologia = 0, FCalculo = 0, FTeoria = 0, FPratica = 0;
    int FAna = 0, FBruno = 0; // their ALGEBRA enrolments
};

void TstEncerramento::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FPeriodo = f.periodo(2025, 1);
    FVazio = f.periodo(2025, 2);
    FAno = FBanco.valor(QStringLiteral("SELECT ano_letivo_id FROM secretaria.periodos_letivos WHERE id = %1").arg(FPeriodo))
               .toInt();
    const int professor = f.funcionario("prof", "3001", "D");
    // Creates a class with its discipline and makes professor its responsible teacher. That puts
    // every class under one teacher for the open-classes test.
    const auto turma = [&](const char *codigo, const char *nome, int periodo) {
        const int t = f.turma(f.disciplinaNaEstrutura(curso.estrutura, codigo, nome, 60), periodo, curso.curso);
        FBanco.executar(QStringLiteral("UPDATE secretaria.turmas SET docente_resp_id = %1 WHERE id = %2").arg(professor).arg(t));
        return t;
    };
    FAlgebra = turma("ET101", "ALGEBRA", FPeriodo);
    FBiologia = turma("ET102", "BIOLOGIA", FPeriodo);
    FCalculo = turma("ET103", "CALCULO", FPeriodo);
    turma("ET104", "DESENHO", FVazio);
    // The only group of ALGEBRA at this point; FPratica is inserted just after.
    FTeoria = FBanco.valor(QStringLiteral("SELECT id FROM secretaria.grupos WHERE turma_id = %1").arg(FAlgebra)).toInt();
    FPratica = FBanco.valor(QStringLiteral("INSERT INTO secretaria.grupos (turma_id, nome, tipo, vagas) VALUES (%1, 'P1', "
                                           "'P', 20) RETURNING id")
                                .arg(FAlgebra))
                   .toInt();
    const auto ana = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), curso, "2025ENG1");
    const auto bruno = f.alunoComVinculo("BRUNO DIAS", TFabricaTeste::cpf(2), curso, "2025ENG2");
    const auto carla = f.alunoComVinculo("CARLA REIS", TFabricaTeste::cpf(3), curso, "2025ENG3");
    // Only Ana and Bruno get a MAT occurrence in FPeriodo.
    for (const auto &a : {ana, bruno})
        f.ocorrencia(a.cursaCurso, "MAT", FPeriodo, QDate(2025, 2, 10));
    // Ana passes in the theory group, Bruno fails in the practical one; Carla left before the end
    FAna = f.matricula(ana.cursaCurso, FAlgebra);
    // Bruno is inserted straight into FPratica as an active enrolment (situacao 1). This gives
    // ALGEBRA enrolments in both of its groups.
    FBruno = FBanco.valor(QStringLiteral("INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao) "
                                         "VALUES (%1, %2, 1) RETURNING id")
                              .arg(bruno.cursaCurso)
                              .arg(FPratica))
                 .toInt();
    // Carla's ALGEBRA enrolment has situation 2. Every check shows it kept out of the history and
    // out of the active counts.
    f.matricula(carla.cursaCurso, FAlgebra, 2);
    f.matricula(ana.cursaCurso, FCalculo);
    // Ana's grade of 8 and Bruno's grade of 3 are what the closing rule turns into AP for Ana and
    // RP for Bruno.
    FBanco.executar(QStringLiteral("UPDATE secretaria.matriculas SET nota_final = 8 WHERE id = %1;"
                                   "UPDATE secretaria.matriculas SET nota_final = 3 WHERE id = %2;")
                        .arg(FAna)
                        .arg(FBruno));
    f.funcionario("sec", "1001");
    f.funcionario("leitor", "1002");
    const int grupo = f.grupo("SECRETARIA", 1);
    f.membro(grupo, "1001");
    // sec holds every right on encerrar_turmas.
    f.direito(grupo, "1001", "encerrar_turmas", "Gerência", true, true, true, true);
    const int leitura = f.grupo("CONSULTA", 2);
    f.membro(leitura, "1002");
    // leitor holds only the first right, which is enough to open and read the screen.
    f.direito(leitura, "1002", "encerrar_turmas", "Gerência", true, false, false, false);
    FSessao = FBanco.novaSessao("sec", "1001");
}

void TstEncerramento::init()
{
    // ALGEBRA and BIOLOGIA open, nothing in the history; CALCULO closed by its teacher long ago
    FBanco.executar(QStringLiteral(
        "DELETE FROM secretaria.historicos_equivalencia; DELETE FROM secretaria.historicos;"
        "UPDATE secretaria.turmas SET encerrado = false, data_encerramento = NULL, hora_encerramento = NULL, "
        "tipo_encerramento = NULL;"
        "UPDATE secretaria.grupos SET finalizado = false;"
        "UPDATE secretaria.matriculas SET nota_fechada = CASE WHEN situacao = 2 THEN 1 ELSE 0 END, resultado = 'MA';"
        "SELECT secretaria.encerrar_turma_secretaria(min(id)) FROM secretaria.grupos WHERE turma_id = %1;"
        "UPDATE secretaria.turmas SET encerrado = true, data_encerramento = DATE '2025-07-01', "
        "hora_encerramento = '18:00', tipo_encerramento = 'P' WHERE id = %1;")
                        .arg(FCalculo));
}

std::unique_ptr<TfrmEncerramentoTurma> TstEncerramento::abrir(TSessao &sessao, int periodo) const
{
    auto tela = std::make_unique<TfrmEncerramentoTurma>(sessao);
    tela->show();
    tela->cbRegime->setCurrentIndex(tela->cbRegime->findData(3));
    tela->cbAno->setCurrentIndex(tela->cbAno->findData(FAno));
    tela->cbPeriodoLetivo->setCurrentIndex(tela->cbPeriodoLetivo->findData(periodo));
    return tela;
}

// The inner join with historicos_equivalencia leaves out any history row that has no link.
QStringList TstEncerramento::historico(int turma) const
{
    QStringList r;
    QSqlQuery q = FBanco.conexao().executar(
        QStringLiteral("SELECT h.matricula_id || ':' || h.resultado FROM secretaria.historicos h "
                       "JOIN secretaria.historicos_equivalencia e ON e.historico_id = h.id "
                       "JOIN secretaria.matriculas m ON m.id = h.matricula_id "
                       "JOIN secretaria.grupos g ON g.id = m.grupo_id WHERE g.turma_id = :t ORDER BY h.matricula_id"),
        {{QStringLiteral("t"), turma}});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Runs apuracao_matriculas on the class's first group. Its rows are compared with historico to
// show that the history holds exactly what the rule gives.
QStringList TstEncerramento::regra(int turma) const
{
    QStringList r;
    QSqlQuery q = FBanco.conexao().executar(
        QStringLiteral("SELECT a.matricula_id || ':' || a.resultado FROM secretaria.apuracao_matriculas("
                       "(SELECT min(id) FROM secretaria.grupos WHERE turma_id = :t)) a ORDER BY a.matricula_id"),
        {{QStringLiteral("t"), turma}});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QString TstEncerramento::estado(int turma) const
{
    return FBanco.conexao()
        .valor(QStringLiteral(
                   "SELECT t.encerrado || ' ' || COALESCE(t.tipo_encerramento, '-') || ' ' || "
                   "COALESCE(CAST(t.data_encerramento = CURRENT_DATE AS text), '-') || ' ' || "
                   "COALESCE(CAST(t.hora_encerramento ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$' AS text), '-') || ' ' || "
                   "(SELECT string_agg(g.finalizado::text, ',' ORDER BY g.id) FROM secretaria.grupos g "
                   "WHERE g.turma_id = t.id) || ' ' || (SELECT string_agg(m.nota_fechada::text, ',' ORDER BY m.id) "
                   "FROM secretaria.matriculas m JOIN secretaria.grupos g ON g.id = m.grupo_id WHERE g.turma_id = t.id) "
                   "FROM secretaria.turmas t WHERE t.id = :t"),
               {{QStringLiteral("t"), turma}})
        .toString();
}

void TstEncerramento::encerrar_turma_de_dois_grupos_processa_os_dois_e_grava_o_historico()
{
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao, FPeriodo);
    // FPeriodo lists its three classes; DESENHO belongs to FVazio.
    QCOMPARE(tela->modelo->rowCount(), 3);
    const QString calculoAntes = estado(FCalculo);
    const QStringList historicoCalculo = historico(FCalculo);
    // the offering shows ALGEBRA under its practical group; the closed CALCULO is ticked too
    QVERIFY(tela->marcarGrupo(FPratica));
    QVERIFY(tela->marcarGrupo(
        FBanco.valor(QStringLiteral("SELECT min(id) FROM secretaria.grupos WHERE turma_id = %1").arg(FCalculo)).toInt()));
    // One open class (ALGEBRA) with 2 active enrolments, Ana and Bruno, since Carla's is
    // cancelled. One closed class (CALCULO) with 1 history row, Ana's, written by init.
    QCOMPARE(tela->lbResumo->text(),
             QStringLiteral("Encerrar selecionadas: 1 turma(s) aberta(s), com todos os seus grupos; 2 matrícula(s) "
                            "ativa(s) irão para o histórico. Reabrir selecionadas: 1 turma(s) encerrada(s); 1 "
                            "registro(s) de histórico serão retirados."));
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btEncerrarSelecionadas, Qt::LeftButton);

    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Atenção / Tem certeza que deseja encerrar as turmas selecionadas?"),
                                         QStringLiteral("Alerta / Encerramento de turmas realizado com sucesso")}));
    // The notice uses the information icon even though its title is Alerta.
    QCOMPARE(msgs.mostradas().last().icone, TMensagens::Icone::Informacao);
    // both groups' enrolments, with the rule's results; the cancelled one stays out
    QCOMPARE(historico(FAlgebra),
             (QStringList{QStringLiteral("%1:AP").arg(FAna), QStringLiteral("%1:RP").arg(FBruno)}));
    // The history matches the closing rule row for row.
    QCOMPARE(historico(FAlgebra), regra(FAlgebra));
    QCOMPARE(estado(FAlgebra), QStringLiteral("true S true true true,true 2,2,1"));
    // The ticked, already-closed CALCULO is left as it was by the closing, in both its state and
    // its history.
    QCOMPARE(estado(FCalculo), calculoAntes);
    QCOMPARE(historico(FCalculo), historicoCalculo);
    // The grid is still shown after the operation.
    QVERIFY(tela->grid->isVisible());
    // The ALGEBRA row in the grid now reads closed, without the screen being reopened.
    for (int l = 0; l < tela->modelo->rowCount(); ++l)
        if (tela->modelo->item(l, TfrmEncerramentoTurma::ColTurmaId)->text().toInt() == FAlgebra)
            QCOMPARE(tela->modelo->item(l, TfrmEncerramentoTurma::ColEncerrado)->text(), QStringLiteral("Sim"));
}

void TstEncerramento::reabrir_desfaz_exatamente_o_encerramento()
{
    TMensagensTeste msgs;
    const QString antes = estado(FAlgebra);
    const QStringList calculo = historico(FCalculo);
    auto tela = abrir(*FSessao, FPeriodo);
    tela->marcarGrupo(FPratica);
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btEncerrarSelecionadas, Qt::LeftButton);
    // Closed first, so that the reopening below has something to undo.
    QCOMPARE(historico(FAlgebra).size(), 2);

    tela->marcarGrupo(FPratica);
    // Earlier messages are dropped so that only the reopening's messages are compared.
    msgs.limpar();
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btReabrirSelecionadas, Qt::LeftButton);
    QCOMPARE(msgs.textos(), (QStringList{QStringLiteral("Atenção / Tem certeza que deseja reabrir as turmas selecionadas?"),
                                         QStringLiteral("Alerta / Reabertura de turmas realizado com sucesso")}));
    QCOMPARE(historico(FAlgebra), QStringList());
    // Every history row of ALGEBRA is gone, not only the rows with a link.
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT count(*) FROM secretaria.historicos h JOIN secretaria.matriculas m ON "
                                         "m.id = h.matricula_id JOIN secretaria.grupos g ON g.id = m.grupo_id WHERE "
                                         "g.turma_id = %1")
                              .arg(FAlgebra))
                 .toInt(),
             0);
    // open as before, marked reopened by the office (an empty closing type)
    QCOMPARE(antes, QStringLiteral("false - - - false,false 0,0,1"));
    // The empty closing type prints as nothing between two spaces, where a NULL type would print
    // "-". The date and hour are NULL again, and the groups and enrolments are back to their state
    // before the closing.
    QCOMPARE(estado(FAlgebra), QStringLiteral("false  - - false,false 0,0,1"));
    QCOMPARE(historico(FCalculo), calculo);
}

void TstEncerramento::cancelar_durante_o_encerramento_nao_grava_nada()
{
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao, FPeriodo);
    const QString algebra = estado(FAlgebra), biologia = estado(FBiologia);
    // Every class is ticked, so the cancel must stop before any of them is written.
    tela->marcarTodas(true);
    msgs.responder(QMessageBox::Yes);
    // the click arrives while the first class is being closed, as the bar keeps the window live
    QTimer::singleShot(0, tela->btCancelarOperacao, &QPushButton::click);
    QTest::mouseClick(tela->btEncerrarSelecionadas, Qt::LeftButton);
    // The notice states that no class was changed.
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Operação cancelada. Nenhuma turma foi alterada."));
    QCOMPARE(estado(FAlgebra), algebra);
    QCOMPARE(estado(FBiologia), biologia);
    QCOMPARE(historico(FAlgebra), QStringList());
    QVERIFY(tela->grid->isVisible());
    QVERIFY(tela->btEncerrarSelecionadas->isEnabled());
    // No transaction is left open on the session after the cancel.
    QVERIFY(!FSessao->Conexao.emTransacao());
}

void TstEncerramento::direitos_de_quem_abre_data()
{
    // Each row is a login, its id, the messages shown on opening, and whether the buttons that
    // change data are on.
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("siape");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<bool>("altera");
    QTest::newRow("quem só consulta é avisado e só lê")
        << "leitor" << "1002" << QStringList{QStringLiteral("Alerta / Você não tem permissão para encerrar turmas")}
        << false;
    QTest::newRow("quem altera encerra e reabre") << "sec" << "1001" << QStringList() << true;
}

void TstEncerramento::direitos_de_quem_abre()
{
    QFETCH(QString, login);
    QFETCH(QString, siape);
    QFETCH(QStringList, mensagens);
    QFETCH(bool, altera);
    TMensagensTeste msgs;
    // A session for this row's user, apart from FSessao.
    auto sessao = FBanco.novaSessao(login, siape);
    auto tela = abrir(*sessao, FPeriodo);
    QCOMPARE(msgs.textos(), mensagens);
    QCOMPARE(tela->btEncerrarSelecionadas->isEnabled(), altera);
    QCOMPARE(tela->btReabrirSelecionadas->isEnabled(), altera);
    // reading stays open to both
    QVERIFY(tela->cbRegime->isEnabled());
    QVERIFY(tela->btVerPorProfessores->isEnabled());
    // Both users see the same three classes.
    QCOMPARE(tela->modelo->rowCount(), 3);
}

void TstEncerramento::estatisticas_contam_turmas_e_matriculas_do_periodo()
{
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao, FPeriodo);
    // Reads the seven labels in a fixed order: offered, open, open share, students, enrolments,
    // closed enrolments, enrolment share.
    const auto textos = [&] {
        return QStringList{tela->lbTurmasOfertadas->text(),    tela->lbTurmasAbertas->text(),
                           tela->lbPercentualTurmas->text(),   tela->lbAlunosMatriculados->text(),
                           tela->lbTotalMatriculas->text(),    tela->lbMatriculasEncerradas->text(),
                           tela->lbPercentualMatriculas->text()};
    };
    // ALGEBRA and BIOLOGIA open, CALCULO closed; Ana and Bruno enrolled, Ana twice, once in CALCULO
    QCOMPARE(textos(), (QStringList{"3", "2", "66,67%", "2", "3", "1", "66,67%"}));
    // classes without enrolments: the enrolment share is left at zero
    tela->cbPeriodoLetivo->setCurrentIndex(tela->cbPeriodoLetivo->findData(FVazio));
    // The one class of FVazio is open, giving 100,00%. With 0 enrolments the share shows 0,00%
    // instead of being divided by zero.
    QCOMPARE(textos(), (QStringList{"1", "1", "100,00%", "0", "0", "0", "0,00%"}));
}

void TstEncerramento::dois_secretarios_encerrando_a_mesma_turma_encerram_uma_vez()
{
    // each clerk on a connection of its own: the first closes and holds its transaction a moment, the
    // second starts meanwhile, waits on the class row and finds it closed
    std::latch primeiroEncerrou(1);
    // segundo starts as true, so the check that it is false proves the second call really returned
    // false.
    bool primeiro = false, segundo = true;
    QString erro;
    const auto clerk = [&](bool comeca, bool &resultado) {
        try {
            // Each thread opens its own TConexao as postgres, so the two closings run in separate
            // transactions.
            TConexao c;
            c.definirServidor(FBanco.servidor());
            c.definirBanco(FBanco.nome());
            c.definirUsuario(QStringLiteral("postgres"));
            c.conectar();
            // The second clerk opens its transaction only after the first one has closed ALGEBRA.
            if (!comeca)
                primeiroEncerrou.wait();
            TTransacao t(c);
            resultado = TOperacoesEncerramento::encerrar(c, FAlgebra);
            if (comeca) {
                // The latch is released before the commit, and the first thread holds its
                // transaction for 300 ms. The second clerk's closing therefore runs while the
                // first has not committed.
                primeiroEncerrou.count_down();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
            t.confirmar();
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
            // The latch is also released on an error, so the second thread is not left waiting for
            // ever and join can return.
            if (comeca)
                primeiroEncerrou.count_down();
        }
    };
    std::thread a(clerk, true, std::ref(primeiro));
    std::thread b(clerk, false, std::ref(segundo));
    a.join();
    b.join();
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    QVERIFY(primeiro);
    QVERIFY(!segundo);
    QCOMPARE(historico(FAlgebra), regra(FAlgebra));
    // 3 history rows in all: Ana and Bruno from ALGEBRA, written once, plus Ana's CALCULO row from
    // init.
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT count(*) FROM secretaria.historicos")).toInt(), 3);
}

void TstEncerramento::reabrir_matriculas_de_uma_turma_data()
{
    QTest::addColumn<bool>("todas");
    QTest::addColumn<QString>("estadoFinal");
    // Reopening only Ana gives her a nota_fechada of 0 and leaves the class and its groups closed.
    QTest::newRow("parte das matrículas: a turma continua encerrada") << false << "true S true true true,true 0,2,1";
    QTest::newRow("todas as matrículas: a turma é reaberta") << true << "false  - - false,false 0,0,1";
}

void TstEncerramento::reabrir_matriculas_de_uma_turma()
{
    QFETCH(bool, todas);
    QFETCH(QString, estadoFinal);
    {
        // ALGEBRA is closed and committed before the screen opens, so the screen has closed
        // enrolments to list.
        TTransacao t(FBanco.conexao());
        TOperacoesEncerramento::encerrar(FBanco.conexao(), FAlgebra);
        t.confirmar();
    }
    TMensagensTeste msgs;
    TfrmReabrirTurmas tela(*FSessao, FPratica);
    tela.show();
    // Ana and Bruno are listed; Carla's cancelled enrolment is not.
    QCOMPARE(tela.modelo->rowCount(), 2);
    QCOMPARE(tela.lbDisciplina->text(), QStringLiteral("ET101 - ALGEBRA"));
    QVERIFY(tela.marcarMatricula(FAna));
    if (todas)
        QVERIFY(tela.marcarMatricula(FBruno));
    // Ok answers the single confirmation question.
    msgs.responder(QMessageBox::Ok);
    QTest::mouseClick(tela.btReabrir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("ATENÇÃO / A turma será reaberta e os alunos matriculados "
                                                       "selecionados terão sua situação alterada para ABERTO\r\nDeseja "
                                                       "realmente reabrir a turma?")});
    QCOMPARE(tela.result(), int(QDialog::Accepted));
    QCOMPARE(estado(FAlgebra), estadoFinal);
    // a reopened enrolment leaves the history until it is closed again
    QCOMPARE(historico(FAlgebra), todas ? QStringList() : QStringList{QStringLiteral("%1:RP").arg(FBruno)});
}

void TstEncerramento::professores_com_turmas_abertas_contam_cada_turma_uma_vez()
{
    TMensagensTeste msgs;
    TfrmProfessoresSemEncerrarTurmas tela(*FSessao, FPeriodo, 0);
    tela.show();
    QCOMPARE(tela.modeloProfessores->rowCount(), 1);
    QCOMPARE(tela.modeloProfessores->item(0, 1)->text(), QStringLiteral("2"));
    QCOMPARE(tela.modeloTurmas->rowCount(), 2);
    QStringList linhas;
    for (int l = 0; l < 2; ++l) {
        QStringList c;
        for (int col = 2; col < 5; ++col)
            c << tela.modeloTurmas->item(l, col)->text();
        linhas << c.join(u'|');
    }
    QCOMPARE(linhas, (QStringList{"ALGEBRA|T1 - P1|1", "BIOLOGIA|T1|0"}));
}

QTEST_MAIN(TstEncerramento)
#include "tst_encerramento.moc"
