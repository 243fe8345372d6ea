/*
 * Tests the class-enrolment screen TfrmMatriculaTurma against a test database. initTestCase builds
 * all data once: a secretary session, four courses with ECA associated to ENG, a 2024/1 CÁLCULO
 * class whose nine students differ in course, situation, stage and occurrence, and a current
 * period with two MED classes meeting at the same slot plus three MED students. Each test opens
 * the screen for one group through abrir and drives it with clicks, while a TMensagensTeste
 * answers the dialogs in the order queued. Each test then checks the recorded messages, the list
 * and the database. The tests share that data, so the cancellation and cancelled-class tests put
 * back what they change, and the clash test clears its student's enrolments on every data row.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "enrolment/UnMatriculaTurma.h"
#include "forms/UnLista.h"
#include "forms/UnModeloLista.h"
#include "students/UnSelecionarAcademico.h"

#include <QComboBox>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

class TstMatriculaTurma : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots, which Qt Test runs in the order declared here, so later
    // tests see any row an earlier one leaves behind.
    void initTestCase();

    void lista_esconde_pedidos_e_quem_saiu_e_pinta_pela_ultima_regra_que_vale();
    void filtro_de_situacao_mostra_so_as_canceladas();
    void aluno_do_seriado_escolhe_sem_verificar_choque_data();
    void aluno_do_seriado_escolhe_sem_verificar_choque();
    void aluno_com_exclusao_nao_e_matriculado_data();
    void aluno_com_exclusao_nao_e_matriculado();
    void remover_matricula_com_acoes_oferece_cancelamento();
    void turma_cancelada_nao_matricula_nem_remove();

private:
    // Needs FSessao from initTestCase; the caller owns the shown screen, and it closes when the
    // pointer goes out of scope at the end of the test.
    std::unique_ptr<TfrmMatriculaTurma> abrir(int grupo);
    // Names of the list in order, with the background each row is drawn on.
    static QList<QPair<QString, QColor>> linhas(TfrmMatriculaTurma &tela);
    // Reads the first column of the query's first row as an int; used both for ids picked with
    // min(id) and for count(*) checks.
    int valor(const QString &sql) const { return FBanco.valor(sql).toInt(); }
    // The student picker, when it opens, finds the student by name and continues.
    static void escolherAluno(TMensagensTeste &msgs, const char *nome)
    {
        // Queues a handler for the next dialog; the reference dynamic_cast throws std::bad_cast if
        // that dialog is not the student picker. Only the pointer nome is captured, so its text
        // must stay alive until the dialog opens.
        msgs.aoAbrirDialogo([nome](QDialog &d) {
            auto &seletor = dynamic_cast<TfrmSelecionarAcademico &>(d);
            QTest::keyClicks(seletor.txtProcurar, nome);
            seletor.btContinuar->click();
        });
    }

    // FGrupo is the CÁLCULO group; FGrupoSeriado and FGrupoChoque are the FISIOLOGIA and ANATOMIA
    // groups, which share one time slot; FSeriado is the student enrolled in ANATOMIA by the clash
    // test.
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    int FGrupo = 0, FGrupoSeriado = 0, FGrupoChoque = 0;
    TFabricaTeste::Aluno FSeriado;
};

void TstMatriculaTurma::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("sec"), QStringLiteral("9001"));
    const int grupo = f.grupo(QStringLiteral("SECRETARIA"), 1);
    f.membro(grupo, QStringLiteral("9001"));
    // Gives the group MATRICULAR_TURMAS with all four flags set, so the session opened next may
    // enrol, remove and cancel.
    f.direito(grupo, QStringLiteral("9001"), QStringLiteral("MATRICULAR_TURMAS"), QStringLiteral("Gerência"), true,
              true, true, true);
    FSessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("9001"));
    const auto eng = f.cursoComEstrutura(QStringLiteral("ENG"), QStringLiteral("ENGENHARIA CIVIL"));
    const auto arq = f.cursoComEstrutura(QStringLiteral("ARQ"), QStringLiteral("ARQUITETURA"));
    const auto eca = f.cursoComEstrutura(QStringLiteral("ECA"), QStringLiteral("ENGENHARIA CIVIL AMBIENTAL"));
    const auto med = f.cursoComEstrutura(QStringLiteral("MED"), QStringLiteral("MEDICINA"), 2020, 1);
    // Marks ECA as associated with ENG, which is why HELENA, of ECA, must not get the other-course
    // colour in the first test.
    FBanco.executar(QStringLiteral("UPDATE secretaria.cursos SET curso_associado_id = %1 WHERE id = %2")
                        .arg(eng.curso)
                        .arg(eca.curso));
    const int periodo = f.periodo(2024, 1);
    const int turma = f.turma(
        f.disciplinaNaEstrutura(eng.estrutura, QStringLiteral("ET101"), QStringLiteral("CÁLCULO"), 60), periodo,
        eng.curso);
    // The lowest group id of the CÁLCULO class is the one every test of this list opens.
    FGrupo = valor(QStringLiteral("SELECT min(id) FROM secretaria.grupos WHERE turma_id = %1").arg(turma));
    // One student of the CÁLCULO list: enrolment situation, stage (only CAIO has one) and the
    // occurrence recorded for the 2024/1 period.
    struct Linha
    {
        const char *nome;
        TFabricaTeste::Curso curso;
        int situacao;
        const char *etapa, *ocorrencia;
    };
    const QList<Linha> alunos = {
        {"ANA", eng, 1, "", "MAT"},  {"BIA", eng, 2, "", "MAT"},    {"CAIO", eng, 1, "M4", "MAT"},
        {"DANI", arq, 1, "", "MAT"}, {"EVA", arq, 2, "", "MAT"},    {"FABIO", eng, 0, "", "MAT"},
        {"GIL", eng, 1, "", "DVV"},  {"HELENA", eca, 1, "", "MAT"}, {"IARA", eng, 3, "", "MAT"}};
    // Each student gets a distinct seed, so cpf and registration number are unique: ANA gets
    // cpf(11) and "2024X11", IARA cpf(19). Later students use 40 to 42, which do not clash.
    int semente = 10;
    for (const Linha &l : alunos) {
        ++semente;
        const auto a = f.alunoComVinculo(QLatin1String(l.nome), TFabricaTeste::cpf(semente), l.curso,
                                         QStringLiteral("2024X%1").arg(semente));
        f.ocorrencia(a.cursaCurso, QLatin1String(l.ocorrencia), periodo, QDate(2024, 2, 10));
        const int m = f.matricula(a.cursaCurso, turma, l.situacao);
        // NULLIF stores an empty stage as NULL, so only CAIO's row keeps a stage, the "M4" that
        // the first test expects in the fourth-stage colour.
        FBanco.executar(QStringLiteral("UPDATE secretaria.matriculas SET etapa = NULLIF('%1', '') WHERE id = %2")
                            .arg(QLatin1String(l.etapa))
                            .arg(m));
    }
    // a SERIADO class on Mondays at 8:00, a Monday 8:00 class the student already attends, and an excluded student
    const int seriado = f.periodo(2099, 1, 1);
    // Moves the 2099 period to run from 30 days before today to 30 days after, so it is the
    // current one whenever the test runs.
    FBanco.executar(QStringLiteral("UPDATE secretaria.periodos_letivos SET data_inicio = CURRENT_DATE - 30, "
                                   "data_fim = CURRENT_DATE + 30 WHERE id = %1")
                        .arg(seriado));
    const int anatomia = f.turma(
        f.disciplinaNaEstrutura(med.estrutura, QStringLiteral("MD101"), QStringLiteral("ANATOMIA"), 60), seriado,
        med.curso);
    const int fisiologia = f.turma(
        f.disciplinaNaEstrutura(med.estrutura, QStringLiteral("MD102"), QStringLiteral("FISIOLOGIA"), 60), seriado,
        med.curso);
    // Adds the same weekday and hour to every group of both MED classes, the slot that the
    // expected clash message names as Monday 08:00.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.modulos_aula (grupo_id, dia_semana, horario) SELECT id, 2, "
                                   "'08:00' FROM secretaria.grupos WHERE turma_id IN (%1, %2)")
                        .arg(anatomia)
                        .arg(fisiologia));
    // FISIOLOGIA is the class the seriado student is offered; ANATOMIA is the one the clash test
    // enrols her in first.
    FGrupoSeriado = valor(QStringLiteral("SELECT min(id) FROM secretaria.grupos WHERE turma_id = %1").arg(fisiologia));
    FGrupoChoque = valor(QStringLiteral("SELECT min(id) FROM secretaria.grupos WHERE turma_id = %1").arg(anatomia));
    FSeriado = f.alunoComVinculo(QStringLiteral("JOANA SERIADA"), TFabricaTeste::cpf(40), med,
                                 QStringLiteral("2099MED1"));
    // A MAT occurrence dated today in the current period, so her bond is active when the picker
    // finds her.
    f.ocorrencia(FSeriado.cursaCurso, QStringLiteral("MAT"), seriado, QDate::currentDate());
    // a student who concluded, and one who dropped out in 2020, before this class was offered
    const auto excluido = f.alunoComVinculo(QStringLiteral("JOANA EXCLUIDA"), TFabricaTeste::cpf(41), med,
                                            QStringLiteral("2099MED2"));
    // An ECC occurrence in the current period; the exclusion test expects MensagemExclusao for
    // this student.
    f.ocorrencia(excluido.cursaCurso, QStringLiteral("ECC"), seriado, QDate::currentDate());
    const auto evadido = f.alunoComVinculo(QStringLiteral("JOANA EVADIDA"), TFabricaTeste::cpf(42), med,
                                           QStringLiteral("2020MED3"));
    // An EDE occurrence in a 2020 period, before the class's period; the exclusion test expects
    // MensagemOfertaPosterior for her.
    f.ocorrencia(evadido.cursaCurso, QStringLiteral("EDE"), f.periodo(2020, 1, 1), QDate(2020, 5, 10));
}

std::unique_ptr<TfrmMatriculaTurma> TstMatriculaTurma::abrir(int grupo)
{
    auto tela = std::make_unique<TfrmMatriculaTurma>(*FSessao, grupo);
    tela->show();
    return tela;
}

QList<QPair<QString, QColor>> TstMatriculaTurma::linhas(TfrmMatriculaTurma &tela)
{
    // Clearing the selection keeps the current row from being sampled in the highlight colour
    // instead of its rule colour.
    tela.grid->selectionModel()->clear();
    // The viewport is grabbed once and every row's colour is read from that one image.
    const QImage imagem = tela.grid->viewport()->grab().toImage();
    const TModeloLista *modelo = tela.Lista->modelo();
    const int nome = modelo->record().indexOf(QStringLiteral("nome"));
    QList<QPair<QString, QColor>> r;
    for (int i = 0; i < modelo->rowCount(); ++i) {
        const QRect celula = tela.grid->visualRect(modelo->index(i, nome));
        // The pixel 3 in from the cell's top-right corner lies off the border and, in a wide name
        // cell, away from the text, so it shows the row background.
        r << qMakePair(modelo->data(modelo->index(i, nome)).toString(),
                       imagem.pixelColor(celula.right() - 3, celula.top() + 3));
    }
    return r;
}

void TstMatriculaTurma::lista_esconde_pedidos_e_quem_saiu_e_pinta_pela_ultima_regra_que_vale()
{
    auto tela = abrir(FGrupo);
    // Waits until the window is shown, so the grab in linhas holds painted rows.
    QVERIFY(QTest::qWaitForWindowExposed(tela.get()));
    const QColor situacao(0xFF, 0xD1, 0xC1), etapa4(0xFF, 0xEF, 0x97), outroCurso(0xE8, 0xD9, 0xB3);
    // The rows come in the order ANA 0, BIA 1, CAIO 2, DANI 3, EVA 4, HELENA 5, IARA 6, which the
    // index checks below rely on.
    const auto r = linhas(*tela);
    QStringList nomes;
    for (const auto &[nome, cor] : r)
        nomes << nome;
    // FABIO's request is not decided and GIL left by transfer
    QCOMPARE(nomes, (QStringList{"ANA", "BIA", "CAIO", "DANI", "EVA", "HELENA", "IARA"}));
    QCOMPARE(r[1].second, situacao);   // cancelled
    QCOMPARE(r[2].second, etapa4);     // fourth stage
    QCOMPARE(r[3].second, outroCurso); // another course
    QCOMPARE(r[4].second, outroCurso); // another course wins over cancelled
    QCOMPARE(r[6].second, situacao);   // rejected
    for (int i : {0, 5})               // of the course, or of a course associated with it
        QVERIFY2(r[i].second != situacao && r[i].second != etapa4 && r[i].second != outroCurso, qPrintable(r[i].first));
}

void TstMatriculaTurma::filtro_de_situacao_mostra_so_as_canceladas()
{
    auto tela = abrir(FGrupo);
    // QComboBox emits activated only on user choice, not on setCurrentIndex, so the test emits it
    // to make the screen refilter. The result keeps BIA and EVA, the two with situation 2.
    tela->cbSituacao->setCurrentIndex(2);
    emit tela->cbSituacao->activated(2);
    QStringList nomes;
    for (const auto &[nome, cor] : linhas(*tela))
        nomes << nome;
    QCOMPARE(nomes, (QStringList{"BIA", "EVA"}));
}

void TstMatriculaTurma::aluno_do_seriado_escolhe_sem_verificar_choque_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("resposta");
    QTest::addColumn<QStringList>("depois"); // the messages after the question
    QTest::addColumn<int>("matriculas");
    // Answering Yes enrols her in FISIOLOGIA despite the clash, so she has 2 enrolments. Answering
    // No runs the check, shows the clash error and leaves only ANATOMIA.
    QTest::newRow("Sim: sem verificar choque") << QMessageBox::Yes << QStringList() << 2;
    QTest::newRow("Não: verificando choque")
        << QMessageBox::No
        << QStringList{QStringLiteral(
               "Erro / Choque de horário com a disciplina MD101 - ANATOMIA (Segunda-Feira 08:00).")}
        << 1;
}

void TstMatriculaTurma::aluno_do_seriado_escolhe_sem_verificar_choque()
{
    QFETCH(QMessageBox::StandardButton, resposta);
    QFETCH(QStringList, depois);
    QFETCH(int, matriculas);
    // Each data row starts from no enrolments and then enrols her directly in ANATOMIA, so the
    // clash exists before the click.
    FBanco.executar(
        QStringLiteral("DELETE FROM secretaria.matriculas WHERE cursa_curso_id = %1").arg(FSeriado.cursaCurso));
    FBanco.conexao().executar(QStringLiteral("SELECT secretaria.matricular_aluno_2(:cc, :g, 'S', '')"),
                              {{QStringLiteral("cc"), FSeriado.cursaCurso}, {QStringLiteral("g"), FGrupoChoque}});
    auto tela = abrir(FGrupoSeriado);
    TMensagensTeste msgs;
    // The queued handlers follow the dialog order: picker, justification input, then the seriado
    // question.
    escolherAluno(msgs, "joana seriada");
    msgs.responderEntrada(QStringLiteral("Pedido d'ela; fora de prazo"));
    msgs.responder(resposta);
    QTest::mouseClick(tela->btMatricularAluno, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             (QStringList{QStringLiteral("Justificativa / Observação:"),
                          QStringLiteral("Confirmação / ") + TfrmMatriculaTurma::PerguntaSeriado}
              + depois));
    // The justification is saved only with the new enrolment; with No there is no row in
    // FGrupoSeriado, so the expected value is an empty string.
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT justificativa FROM secretaria.matriculas WHERE grupo_id = %1")
                            .arg(FGrupoSeriado))
                 .toString(),
             matriculas == 2 ? QStringLiteral("Pedido d'ela; fora de prazo") : QString());
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.matriculas WHERE cursa_curso_id = %1")
                       .arg(FSeriado.cursaCurso)),
             matriculas);
    // The ANATOMIA enrolment belongs to another group, so the list shows one fewer: 1 with Yes, 0
    // with No.
    QCOMPARE(tela->Lista->quantidade(), matriculas - 1);
}

void TstMatriculaTurma::aluno_com_exclusao_nao_e_matriculado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("concluiu o curso") << "JOANA EXCLUIDA" << TfrmMatriculaTurma::MensagemExclusao;
    QTest::newRow("evadiu antes da oferta") << "JOANA EVADIDA" << TfrmMatriculaTurma::MensagemOfertaPosterior;
}

void TstMatriculaTurma::aluno_com_exclusao_nao_e_matriculado()
{
    QFETCH(QString, nome);
    QFETCH(QString, mensagem);
    auto tela = abrir(FGrupoSeriado);
    TMensagensTeste msgs;
    // busca keeps the lower-case UTF-8 bytes alive until the click below opens the picker, since
    // escolherAluno keeps only their pointer.
    const QByteArray busca = nome.toLower().toUtf8();
    escolherAluno(msgs, busca.constData());
    QTest::mouseClick(tela->btMatricularAluno, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não pode matricular / ") + mensagem});
    // LIKE 'JOANA E%' matches both JOANA EXCLUIDA and JOANA EVADIDA but not JOANA SERIADA, so
    // either refusal must leave the count at 0.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.matriculas m JOIN secretaria.cursa_curso cc ON "
                                  "cc.id = m.cursa_curso_id JOIN secretaria.academicos a ON a.id = cc.academico_id "
                                  "WHERE a.nome LIKE 'JOANA E%'")),
             0);
}

void TstMatriculaTurma::remover_matricula_com_acoes_oferece_cancelamento()
{
    // ANA's enrolment gets an action, and as the first row she is the current key when the screen
    // opens, as the next check confirms.
    const int m = valor(QStringLiteral("SELECT m.id FROM secretaria.matriculas m JOIN secretaria.cursa_curso cc ON "
                                       "cc.id = m.cursa_curso_id JOIN secretaria.academicos a ON a.id = "
                                       "cc.academico_id WHERE a.nome = 'ANA'"));
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.matricula_acoes (matricula_id, acao) VALUES (%1, 'AJUSTE')").arg(m));
    auto tela = abrir(FGrupo);
    QCOMPARE(tela->Lista->chaveAtual().toInt(), m);
    TMensagensTeste msgs;
    // The first Yes confirms the deletion and the second accepts cancelling instead, since the
    // action blocks deleting.
    msgs.responder(QMessageBox::Yes);
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btRemoverMatricula, Qt::LeftButton);
    QCOMPARE(
        msgs.textos(),
        (QStringList{QStringLiteral("Confirmação / Tem certeza que deseja excluir a matricula do aluno, ANA?"),
                     QStringLiteral("Alerta / Impossivel realizar esta operação.\r Esta matrícula possui ações de "
                                    "alteração registrada(s) \n Deseja cancelar esta matricula em vez de excluir?"),
                     QStringLiteral("Alerta / Matricula cancelada")}));
    // Situation 2 is the cancelled value, the same one BIA holds in the list test.
    QCOMPARE(valor(QStringLiteral("SELECT situacao FROM secretaria.matriculas WHERE id = %1").arg(m)), 2);
    // Removes every action and sets ANA back to situation 1, so the later test on FGrupo finds the
    // list as initTestCase left it.
    FBanco.executar(
        QStringLiteral("DELETE FROM secretaria.matricula_acoes; UPDATE secretaria.matriculas SET situacao = 1 "
                       "WHERE id = %1")
            .arg(m));
}

void TstMatriculaTurma::turma_cancelada_nao_matricula_nem_remove()
{
    // The class is cancelled only while the screen is built and is cleared at once after, so the
    // checks below show button states fixed when the screen opened.
    FBanco.executar(QStringLiteral("UPDATE secretaria.turmas SET cancelada = true WHERE id = (SELECT turma_id FROM "
                                   "secretaria.grupos WHERE id = %1)")
                        .arg(FGrupo));
    auto tela = abrir(FGrupo);
    FBanco.executar(QStringLiteral("UPDATE secretaria.turmas SET cancelada = NULL WHERE id = (SELECT turma_id FROM "
                                   "secretaria.grupos WHERE id = %1)")
                        .arg(FGrupo));
    QVERIFY(!tela->btMatricularAluno->isEnabled());
    QVERIFY(!tela->btRemoverMatricula->isEnabled());
    // Cancelling an enrolment stays possible in a cancelled class, unlike enrolling or removing.
    QVERIFY(tela->btCancelarMatricula->isEnabled());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstMatriculaTurma)
#include "tst_matriculaturma.moc"
