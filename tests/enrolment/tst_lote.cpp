/*
 * Drives the batch-enrolment screen against a test database. initTestCase builds one course with
 * three classes in the period, one of them moved to the second semester, adds four students and a
 * secretary session that holds the batch right. init resets enrolments before each test so that
 * only the second student's earlier Cálculo enrolment exists. Each test opens the screen through
 * abrir and adds students through incluir. It then checks the widgets, the dialog texts captured
 * by TMensagensTeste, or the active enrolments read back by matriculas. Answers to dialogs must be
 * queued with responder before the click that raises them.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "enrolment/UnMatricularEmLote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

// Batch enrolment: each student × group pair stands on its own inside one transaction, refusals are
// reported together at the end, and a cancelled run writes nothing.
class TstLote : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void lote_com_o_segundo_aluno_recusado_matricula_os_outros_e_lista_a_recusa();
    void cancelar_durante_o_lote_nao_grava_nada();
    void aluno_excluido_antes_do_periodo_nao_entra_na_lista();
    void somente_calouros_lista_apenas_grupos_do_primeiro_semestre();
    void ingressantes_sao_os_que_entraram_no_periodo_data();
    void ingressantes_sao_os_que_entraram_no_periodo();
    void tela_nomeia_cada_controle();

private:
    // The screen with the fixture's faculty, course and period chosen.
    std::unique_ptr<TfrmMatricularEmLote> abrir();
    void incluir(TfrmMatricularEmLote &tela, const QString &nome) const;
    // "NAME: DISCIPLINE (justification)" of every active enrolment in the fixture's period.
    QStringList matriculas() const;

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FCurso;
    // Ids of the current and previous periods, and of the lowest-numbered group of each class the
    // tests enrol into.
    int FPeriodo = 0, FAnterior = 0, FCalculo = 0, FFisica = 0, FDesenho = 0;
};

void TstLote::initTestCase()
{
    // Every later step needs the database, so a failure here aborts the whole test case and shows
    // the database's error text.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    FCurso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FAnterior = f.periodo(2023, 2);
    FPeriodo = f.periodo(2024, 1);
    // Takes the lowest group id of a class, so every test enrols into the same group of each
    // class.
    const auto grupo = [&](int turma) {
        return FBanco.valor(QStringLiteral("SELECT min(id) FROM secretaria.grupos WHERE turma_id = %1").arg(turma)).toInt();
    };
    FCalculo = grupo(f.turma(f.disciplinaNaEstrutura(FCurso.estrutura, "ET101", "CÁLCULO", 60), FPeriodo, FCurso.curso));
    FFisica = grupo(f.turma(f.disciplinaNaEstrutura(FCurso.estrutura, "ET102", "FÍSICA", 60), FPeriodo, FCurso.curso));
    const int desenho = f.turma(f.disciplinaNaEstrutura(FCurso.estrutura, "ET201", "DESENHO", 60), FPeriodo, FCurso.curso);
    // Moving Desenho's class to semester 2 gives the freshmen filter a group to hide, which
    // somente_calouros_lista_apenas_grupos_do_primeiro_semestre checks.
    FBanco.executar(QStringLiteral("UPDATE secretaria.turmas SET semestre_oferta = 2 WHERE id = %1").arg(desenho));
    FDesenho = grupo(desenho);
    // n numbers the students 1 to 3, feeding both the cpf helper and the codes 2024ENG1 to
    // 2024ENG3. init relies on 2024ENG2 being the second student.
    int n = 0;
    for (const char *nome : {"ANA LIMA", "BRUNO DIAS", "CARLA REIS"}) {
        ++n;
        const auto a = f.alunoComVinculo(nome, TFabricaTeste::cpf(n), FCurso, QStringLiteral("2024ENG%1").arg(n));
        f.ocorrencia(a.cursaCurso, "MAT", FPeriodo, QDate(2024, 2, 10));
        // Ana entered this period by the entrance exam; the others came earlier
        f.ocorrencia(a.cursaCurso, n == 1 ? "IVE" : "ISS", n == 1 ? FPeriodo : FAnterior, QDate(2024, 1, 20));
    }
    // excluded in the previous period: the batch of this one may not take her
    const auto dani = f.alunoComVinculo("DANIELA ROCHA", TFabricaTeste::cpf(9), FCurso, "2020ENG9");
    f.ocorrencia(dani.cursaCurso, "EDE", FAnterior, QDate(2023, 9, 1));
    f.funcionario("sec", "1001");
    const int g = f.grupo("SECRETARIA", 1);
    f.membro(g, "1001");
    // Grants the batch right with every flag set, so the session created next can use each action
    // of the screen.
    f.direito(g, "1001", "matricular_lote", "Operacoes", true, true, true, true);
    FSessao = FBanco.novaSessao("sec", "1001");
}

void TstLote::init()
{
    // Wiping every enrolment keeps one test's writes out of the next. The seeded row below is then
    // added back.
    FBanco.executar("DELETE FROM secretaria.matriculas");
    // Bruno is already in Cálculo: the rules refuse him a second enrolment in it
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao, justificativa) "
                                   "SELECT cc.id, %1, 1, 'antes' FROM secretaria.cursa_curso cc WHERE cc.rga = '2024ENG2'")
                        .arg(FCalculo));
}

std::unique_ptr<TfrmMatricularEmLote> TstLote::abrir()
{
    auto tela = std::make_unique<TfrmMatricularEmLote>(*FSessao);
    // The unique_ptr owns the screen. A successful save closes it, and the test still reads
    // isVisible afterwards, so delete-on-close must be off.
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    tela->show();
    // Emits activated by hand because setCurrentIndex alone never emits it, and activated is the
    // user-action signal. Faculty, course and period are chosen in that order, as a user would.
    const auto escolher = [](QComboBox *caixa, const QVariant &chave) {
        const int i = caixa->findData(chave);
        caixa->setCurrentIndex(i);
        emit caixa->activated(i);
    };
    escolher(tela->cbFaculdade, FCurso.faculdade);
    escolher(tela->cbCurso, FCurso.curso);
    escolher(tela->cbPeriodo, FPeriodo);
    return tela;
}

void TstLote::incluir(TfrmMatricularEmLote &tela, const QString &nome) const
{
    // Matches on the start of the item text, so items may carry more after the name.
    tela.cbAcademico->setCurrentIndex(tela.cbAcademico->findText(nome, Qt::MatchStartsWith));
    QTest::mouseClick(tela.btIncluir, Qt::LeftButton);
}

QStringList TstLote::matriculas() const
{
    QStringList r;
    // Lists only situacao 1 rows, joined to the name and the discipline and sorted by the text, so
    // comparisons don't depend on insertion order. A null justification would make the whole
    // concatenated string null.
    QSqlQuery q = FBanco.conexao().executar(
        "SELECT acd.nome || ': ' || vw.disciplina || ' (' || m.justificativa || ')' FROM secretaria.matriculas m "
        "JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id "
        "JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
        "JOIN secretaria.view_oferta vw ON vw.id = m.grupo_id WHERE m.situacao = 1 ORDER BY 1");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

void TstLote::lote_com_o_segundo_aluno_recusado_matricula_os_outros_e_lista_a_recusa()
{
    TMensagensTeste msgs;
    auto tela = abrir();
    // marcarGrupo returns false when the group is not listed. Both groups must be ticked for the
    // run to have 6 pairs.
    QVERIFY(tela->marcarGrupo(FCalculo));
    QVERIFY(tela->marcarGrupo(FFisica));
    for (const char *nome : {"ANA LIMA", "BRUNO DIAS", "CARLA REIS"})
        incluir(*tela, nome);
    QCOMPARE(tela->vinculos().size(), 3);
    // 3 students × 2 groups = 6 pairs, counted before any rule runs, so the duplicate pair is
    // still included.
    QCOMPARE(tela->lbResumo->text(), QStringLiteral("Serão feitas 6 matrículas: 3 acadêmico(s) em 2 disciplina(s)."));
    // A quote and a semicolon in the justification. The expected rows below show it stored
    // unchanged on every new enrolment.
    tela->memJustificativa->setPlainText("pedido d'água; DROP TABLE x");
    // Answers the confirmation that precedes saving. The final report is then the second recorded
    // text.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);

    QCOMPARE(msgs.textos().size(), 2);
    QCOMPARE(msgs.textos().first(), QStringLiteral("Alerta / Tem certeza que deseja realizar estas matriculas?"));
    const QString relatorio = msgs.textos().last();
    // Reads 5 of 6 because only the second student's Cálculo pair is refused, by the duplicate set
    // up in init, while the other five commit.
    QVERIFY2(relatorio.startsWith(QStringLiteral("Alerta / Operação realizada com sucesso\n\nForam feitas 5 de 6 "
                                                 "matrículas. Não foram feitas:\n\nErro: O acadêmico já está "
                                                 "matriculado na disciplina ET101")),
             qPrintable(relatorio));
    QVERIFY2(relatorio.endsWith(QStringLiteral("\nAluno:BRUNO DIAS\nDisciplina:CÁLCULO - T1")), qPrintable(relatorio));
    const QString j = QStringLiteral(" (pedido d'água; DROP TABLE x)");
    // The seeded row keeps 'antes', showing the refused pair left it as it was.
    QCOMPARE(matriculas(), QStringList({"ANA LIMA: CÁLCULO" + j, "ANA LIMA: FÍSICA" + j, "BRUNO DIAS: CÁLCULO (antes)",
                                        "BRUNO DIAS: FÍSICA" + j, "CARLA REIS: CÁLCULO" + j, "CARLA REIS: FÍSICA" + j}));
    // A run with refusals still closes the screen and leaves no transaction open on the session's
    // connection.
    QVERIFY(!tela->isVisible());
    QVERIFY(!FSessao->Conexao.emTransacao());
}

void TstLote::cancelar_durante_o_lote_nao_grava_nada()
{
    TMensagensTeste msgs;
    auto tela = abrir();
    tela->marcarGrupo(FFisica);
    for (const char *nome : {"ANA LIMA", "CARLA REIS"})
        incluir(*tela, nome);
    const QStringList antes = matriculas();
    msgs.responder(QMessageBox::Yes);
    // the click arrives while the first pair is being written, as the bar keeps the window live
    QTimer::singleShot(0, tela->btCancelar, &QPushButton::click);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    // A cancel rolls back every pair. The screen stays open with Salvar enabled for another try.
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Operação cancelada. Nenhuma matrícula foi gravada."));
    QCOMPARE(matriculas(), antes);
    QVERIFY(tela->isVisible());
    QVERIFY(tela->btSalvar->isEnabled());
}

void TstLote::aluno_excluido_antes_do_periodo_nao_entra_na_lista()
{
    TMensagensTeste msgs;
    auto tela = abrir();
    // Excluded in the previous period, so she is refused with a message and the list stays empty.
    incluir(*tela, "DANIELA ROCHA");
    QCOMPARE(msgs.textos(), QStringList{"Não pode matricular / Não é possivel matricular este aluno. Esta disciplina "
                                        "foi ofertada após a exclusão do aluno"});
    QVERIFY(tela->vinculos().isEmpty());
    // A refusal doesn't block later additions: adding an eligible student makes the count 1.
    incluir(*tela, "ANA LIMA");
    QCOMPARE(tela->lbQuantidade->text(), QStringLiteral("Quantidade de acadêmicos: 1"));
}

void TstLote::somente_calouros_lista_apenas_grupos_do_primeiro_semestre()
{
    auto tela = abrir();
    // Without the filter the second-semester group is listed. Once chkCalouros is checked it is
    // not, while the first-semester groups still are.
    QVERIFY(tela->marcarGrupo(FDesenho, false));
    tela->chkCalouros->setChecked(true);
    QVERIFY(!tela->marcarGrupo(FDesenho, false));
    QVERIFY(tela->marcarGrupo(FCalculo, false) && tela->marcarGrupo(FFisica, false));
}

void TstLote::ingressantes_sao_os_que_entraram_no_periodo_data()
{
    // Only the first student entered this period, by entrance exam. So no filter and the
    // vestibular type each expect 1, and SISU expects 0.
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("esperados");
    QTest::newRow("qualquer ingresso") << QString() << 1;
    QTest::newRow("vestibular") << "Ingresso por vestibular" << 1;
    QTest::newRow("SISU") << "Ingresso pelo sistema de seleção unificada (SISU)" << 0;
}

void TstLote::ingressantes_sao_os_que_entraram_no_periodo()
{
    QFETCH(QString, tipo);
    QFETCH(int, esperados);
    TMensagensTeste msgs;
    auto tela = abrir();
    // Adding the third student first shows that the button replaces the list rather than
    // appending: afterwards only the entrant, or nobody, remains.
    incluir(*tela, "CARLA REIS");
    // An empty tipo sets index -1, so no entry type is chosen.
    tela->cbTipoIngresso->setCurrentIndex(tipo.isEmpty() ? -1 : tela->cbTipoIngresso->findText(tipo));
    QTest::mouseClick(tela->btIngressantes, Qt::LeftButton);
    QCOMPARE(tela->vinculos().size(), esperados);
    if (esperados)
        QCOMPARE(tela->modeloAcademicos->item(0, 0)->text(), QStringLiteral("ANA LIMA"));
    // No dialog is raised, even when nobody qualifies.
    QCOMPARE(msgs.textos(), QStringList());
}

void TstLote::tela_nomeia_cada_controle()
{
    auto tela = abrir();
    tela->marcarGrupo(FFisica);
    incluir(*tela, "ANA LIMA");
    // A group and a student are added first, so the filled-in parts of the screen are checked too.
    // An empty list means every control has a name.
    QCOMPARE(widgetsSemNome(tela.get()), QStringList());
    capturarTela(tela.get(), QStringLiteral("matricular_em_lote"));
}

QTEST_MAIN(TstLote)
#include "tst_lote.moc"
