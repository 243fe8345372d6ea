/*
 * Tests the list of students who did not renew, the bulk run that excludes them, and the course
 * picker of their report. initTestCase enrols five students of ENG and MED in 2023/2. In 2024/1
 * only BRUNO renews and CARLA takes leave, so ANA, DIEGO and ELISA are the three listed. It opens
 * one session whose group holds EXCLUIR_SEM_MATRICULA with every flag, and makes a second user
 * whose group lacks the second flag. init deletes every occurrence of type 7 before each test, so
 * one test's exclusions never reach the next, and cleanup removes the report tab opener that the
 * report tests install.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "core/UnRelatorioClass.h"
#include "enrolment/UnAcademicosSemMatricula.h"
#include "enrolment/UnProcessarMatricula.h"
#include "enrolment/UnSelecaoCursoMatriculasNaoRenovadas.h"
#include "reports/UnRelatorios.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

// The students who did not renew: the list, its report's course picker and the processing read one
// rule, and registering them excludes exactly the students listed of the courses ticked.
class TstSemMatricula : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lista_e_exclusao_em_massa_excluem_os_mesmos_vinculos_data();
    void lista_e_exclusao_em_massa_excluem_os_mesmos_vinculos();
    void periodo_ja_processado_diz_que_nao_ha_alunos_e_nao_relata_sucesso();
    void cancelar_a_confirmacao_nao_grava_nada();
    void relatorio_leva_os_cursos_marcados_e_o_periodo();
    void imprimir_do_processamento_leva_so_os_cursos_marcados();
    void excluir_pede_o_direito_de_excluir_sem_matricula();

private:
    // Returns a shown processing screen already set to regime 3 and the 2024/1 period, as each
    // caller needs.
    std::unique_ptr<TfrmProcessarMatricula> processamento();
    // Names of the bonds with an exclusion for not renewing in the period, by name.
    QStringList excluidos() const;
    // Maps bond ids to student names and sorts them, so comparisons do not depend on the order the
    // screens list them.
    QStringList nomes(const QList<int> &vinculos) const;

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // FAnterior is the 2023/2 period everyone enrolled in; FPeriodo is the 2024/1 period being
    // processed.
    TFabricaTeste::Curso FEng, FMed;
    int FAnterior = 0, FPeriodo = 0;
};

void TstSemMatricula::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    FEng = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FMed = f.cursoComEstrutura("MED", "MEDICINA");
    FAnterior = f.periodo(2023, 2);
    FPeriodo = f.periodo(2024, 1);
    // everyone was enrolled in 2023/2; in 2024/1 Bruno renewed and Carla took a leave
    const QList<std::tuple<const char *, TFabricaTeste::Curso, const char *>> alunos = {
        {"ANA LIMA", FEng, nullptr}, {"BRUNO DIAS", FEng, "MAT"},  {"CARLA REIS", FEng, "ARM"},
        {"DIEGO SOUZA", FMed, nullptr}, {"ELISA MOTA", FMed, nullptr}};
    int n = 0;
    for (const auto &[nome, curso, agora] : alunos) {
        ++n;
        // n seeds distinct cpfs and registration numbers, 1 to 5, in list order.
        const auto a = f.alunoComVinculo(nome, TFabricaTeste::cpf(n), curso, QStringLiteral("2023X%1").arg(n), 2023);
        f.ocorrencia(a.cursaCurso, "MAT", FAnterior, QDate(2023, 8, 1));
        // A null third value leaves no 2024/1 occurrence, which is what makes ANA, DIEGO and ELISA
        // non-renewers.
        if (agora)
            f.ocorrencia(a.cursaCurso, agora, FPeriodo, QDate(2024, 2, 10));
    }
    f.funcionario("sec", "1001");
    const int g = f.grupo("SECRETARIA", 1);
    f.membro(g, "1001");
    f.direito(g, "1001", "EXCLUIR_SEM_MATRICULA", "Operacoes", true, true, true, true);
    FSessao = FBanco.novaSessao("sec", "1001");
    // who may see the list but not exclude
    f.funcionario("leitor", "1002");
    const int leitores = f.grupo("CONSULTA", 2);
    f.membro(leitores, "1002");
    // Same right as the secretary's except the second flag; the last test shows the list still
    // loads for this user but exclusion is refused.
    f.direito(leitores, "1002", "EXCLUIR_SEM_MATRICULA", "Operacoes", true, false, true, true);
}

void TstSemMatricula::init()
{
    // Clears exclusions written by any earlier test, so each one starts with all three students
    // listed.
    FBanco.executar("DELETE FROM secretaria.ocorrencias WHERE tipo_ocorrencia_id = 7");
}

// The installed lambda captures a test's local QPointer by reference, so it must not outlive that
// test.
void TstSemMatricula::cleanup() { TRelatorioClass::definirAbridorAba(nullptr); }

std::unique_ptr<TfrmProcessarMatricula> TstSemMatricula::processamento()
{
    auto tela = std::make_unique<TfrmProcessarMatricula>(*FSessao);
    tela->show();
    // findData gives -1 for a missing key, which clears the box; activated is emitted by hand
    // because setCurrentIndex does not emit it.
    const auto escolher = [](QComboBox *caixa, const QVariant &chave) {
        const int i = caixa->findData(chave);
        caixa->setCurrentIndex(i);
        emit caixa->activated(i);
    };
    escolher(tela->cbRegime, 3);
    escolher(tela->cbPeriodo, FPeriodo);
    return tela;
}

QStringList TstSemMatricula::excluidos() const
{
    QStringList r;
    // A name counts only when its type-7 occurrence is in FPeriodo and is also the bond's last
    // occurrence. The result is sorted by name to match the expected lists.
    QSqlQuery q = FBanco.conexao().executar(
        "SELECT acd.nome FROM secretaria.ocorrencias o JOIN secretaria.cursa_curso cc ON cc.id = o.cursa_curso_id "
        "JOIN secretaria.academicos acd ON acd.id = cc.academico_id JOIN secretaria.tipos_ocorrencia t "
        "ON t.id = cc.ultima_ocorrencia_id WHERE o.tipo_ocorrencia_id = 7 AND o.periodo_letivo_id = :p AND "
        "t.id = 7 ORDER BY acd.nome",
        {{"p", FPeriodo}});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList TstSemMatricula::nomes(const QList<int> &vinculos) const
{
    QStringList r;
    // One query per bond; the names are sorted afterwards.
    for (int v : vinculos)
        r << FBanco.conexao()
                 .valor("SELECT acd.nome FROM secretaria.cursa_curso cc JOIN secretaria.academicos acd "
                        "ON acd.id = cc.academico_id WHERE cc.id = :v",
                        {{"v", v}})
                 .toString();
    r.sort();
    return r;
}

void TstSemMatricula::lista_e_exclusao_em_massa_excluem_os_mesmos_vinculos_data()
{
    QTest::addColumn<bool>("pelaLista");
    QTest::addColumn<bool>("medicinaMarcada");
    QTest::addColumn<QStringList>("esperados");
    const QStringList todos{"ANA LIMA", "DIEGO SOUZA", "ELISA MOTA"};
    // Both the list and a run with every course ticked exclude all three; unticking MED leaves
    // only ANA, the ENG student.
    QTest::newRow("Excluir alunos da lista") << true << true << todos;
    QTest::newRow("processamento com todos os cursos") << false << true << todos;
    QTest::newRow("processamento sem medicina") << false << false << QStringList{"ANA LIMA"};
}

void TstSemMatricula::lista_e_exclusao_em_massa_excluem_os_mesmos_vinculos()
{
    QFETCH(bool, pelaLista);
    QFETCH(bool, medicinaMarcada);
    QFETCH(QStringList, esperados);
    TMensagensTeste msgs;
    TfrmAcademicosSemMatricula lista(*FSessao, FPeriodo);
    // Before acting, the list must hold exactly the three non-renewers, whatever path the row
    // takes next.
    QCOMPARE(nomes(lista.vinculos()), QStringList({"ANA LIMA", "DIEGO SOUZA", "ELISA MOTA"}));
    QCOMPARE(lista.lbTotal->text(), QStringLiteral("Total de registros: 3"));
    if (pelaLista) {
        // Ok answers the confirmation; the last recorded message must then be the success alert.
        msgs.responder(QMessageBox::Ok);
        QTest::mouseClick(lista.btExcluir, Qt::LeftButton);
        QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Operação realizada com sucesso"));
        QCOMPARE(lista.vinculos(), QList<int>());
    } else {
        auto tela = processamento();
        QCOMPARE(tela->lbNaoMatriculados->text(), QStringLiteral("Alunos que não fizeram matricula: 3"));
        // marcar returns whether the course was found, as the unknown id in the report test shows
        // by returning false.
        QVERIFY(tela->cursos->marcar(FMed.curso, medicinaMarcada));
        // what the run will write is in sight before it starts
        QCOMPARE(tela->lbResumo->text(), QStringLiteral("Serão excluídos %1 aluno(s) de %2 curso(s) marcado(s).")
                                             .arg(esperados.size())
                                             .arg(medicinaMarcada ? 2 : 1));
        msgs.responder(QMessageBox::Yes);
        QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
        QCOMPARE(msgs.textos(), QStringList({"Alerta / Tem certeza que deseja processar as matriculas?",
                                             "Alerta / Operação realizada com sucesso"}));
    }
    QCOMPARE(excluidos(), esperados);
    // who was not excluded is still listed, and nobody else is
    TfrmAcademicosSemMatricula depois(*FSessao, FPeriodo);
    QStringList restantes{"ANA LIMA", "DIEGO SOUZA", "ELISA MOTA"};
    for (const QString &e : esperados)
        restantes.removeAll(e);
    QCOMPARE(nomes(depois.vinculos()), restantes);
}

void TstSemMatricula::periodo_ja_processado_diz_que_nao_ha_alunos_e_nao_relata_sucesso()
{
    TMensagensTeste msgs;
    {
        auto tela = processamento();
        msgs.responder(QMessageBox::Yes);
        QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    }
    const QStringList antes = excluidos();
    QCOMPARE(antes.size(), 3);
    // Clears the first run's messages, so only the second run's alert is checked.
    msgs.limpar();
    auto tela = processamento();
    QCOMPARE(tela->lbNaoMatriculados->text(), QStringLiteral("Alunos que não fizeram matricula: 0"));
    // No answer is queued, since the only dialog expected is the no-students alert.
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Não há alunos a processar neste periodo letivo: as matriculas já "
                                        "foram processadas ou todos renovaram."});
    QCOMPARE(excluidos(), antes);
    // The screen must stay open after the alert.
    QVERIFY(tela->isVisible());
}

void TstSemMatricula::cancelar_a_confirmacao_nao_grava_nada()
{
    TMensagensTeste msgs;
    TfrmAcademicosSemMatricula lista(*FSessao, FPeriodo);
    // Cancel at the only confirmation must stop before writing, leaving all three listed.
    msgs.responder(QMessageBox::Cancel);
    QTest::mouseClick(lista.btExcluir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Confirmação / Tem certeza que deseja definir estes alunos como excluidos "
                                        "por desistencia?"});
    QCOMPARE(excluidos(), QStringList());
    QCOMPARE(lista.vinculos().size(), 3);
}

void TstSemMatricula::relatorio_leva_os_cursos_marcados_e_o_periodo()
{
    QPointer<TfrmRelatorios> visualizador;
    // The opener receives the widget the report would open in a tab; the viewer is kept through a
    // guarded pointer.
    TRelatorioClass::definirAbridorAba([&](QWidget *w) { visualizador = qobject_cast<TfrmRelatorios *>(w); });
    TMensagensTeste msgs;
    TfrmSelecaoCursoMatriculasNaoRenovadas selecao(*FSessao, FPeriodo);
    selecao.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selecao));
    // The picker starts on the period passed to its constructor.
    QCOMPARE(selecao.cbPeriodo->currentData().toInt(), FPeriodo);
    // ENG is unticked; an id that names no listed course returns false and changes nothing.
    QVERIFY(selecao.cursos->marcar(FEng.curso, false));
    QVERIFY(!selecao.cursos->marcar(FMed.curso + 1000, true));
    QTest::mouseClick(selecao.btOk, Qt::LeftButton);
    QVERIFY(visualizador);
    QCOMPARE(visualizador->relatorio(), QStringLiteral("AlunosNaoRenovaramMatricula"));
    // Only MED remains, so the course list is "0," followed by its id, then the period.
    QCOMPARE(visualizador->parametros(), QStringLiteral("&&curso_id=0,%1&&prd=%2").arg(FMed.curso).arg(FPeriodo));
    // The opener only records the viewer, so the test deletes it.
    delete visualizador;
}

void TstSemMatricula::imprimir_do_processamento_leva_so_os_cursos_marcados()
{
    QPointer<TfrmRelatorios> visualizador;
    TRelatorioClass::definirAbridorAba([&](QWidget *w) { visualizador = qobject_cast<TfrmRelatorios *>(w); });
    TMensagensTeste msgs;
    auto tela = processamento();
    // With nothing ticked, printing shows the alert and opens no viewer; ticking MED then lets it
    // open.
    tela->cursos->marcarTodos(false);
    QTest::mouseClick(tela->btImprimir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Você não selecionou nenhum curso. Selecione um curso para gerar o "
                                        "relatório."});
    QVERIFY(!visualizador);
    tela->cursos->marcar(FMed.curso, true);
    QTest::mouseClick(tela->btImprimir, Qt::LeftButton);
    QVERIFY(visualizador);
    QCOMPARE(visualizador->titulo(), QStringLiteral("Alunos que não renovaram matricula"));
    // Only the start and end of the parameters are checked.
    QVERIFY2(visualizador->parametros().startsWith("&&RD={RD:8500}&&prd=" + QString::number(FPeriodo)),
             qPrintable(visualizador->parametros()));
    QVERIFY2(visualizador->parametros().endsWith("&&curso_id=0," + QString::number(FMed.curso)),
             qPrintable(visualizador->parametros()));
    delete visualizador;
}

void TstSemMatricula::excluir_pede_o_direito_de_excluir_sem_matricula()
{
    auto leitor = FBanco.novaSessao("leitor", "1002");
    TMensagensTeste msgs;
    TfrmAcademicosSemMatricula lista(*leitor, FPeriodo);
    lista.show();
    QCOMPARE(lista.vinculos().size(), 3);
    QVERIFY(!lista.btExcluir->isEnabled());
    QVERIFY(lista.btExcluir->toolTip().startsWith(QStringLiteral("Sem permissão: ")));
    // Calling the slots directly, past the disabled buttons, must still show nothing and write
    // nothing, as the last two checks confirm.
    lista.excluirAlunos();
    TfrmProcessarMatricula processar(*leitor);
    QVERIFY(!processar.btExcluir->isEnabled());
    processar.excluirNaoMatriculados();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(excluidos(), QStringList());
}

QTEST_MAIN(TstSemMatricula)
#include "tst_semmatricula.moc"
