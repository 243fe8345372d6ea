/*
 * Runs the teacher list and the teacher's classes form against a database rebuilt before every
 * test, logged in as a user whose group holds every right on the teacher controls. Each test
 * starts from the offering built by montar, whose teacher has login prof2026, plus two more
 * teachers in two faculties, one of them inactive. abrir opens the list and may search at once.
 * Sorting is checked through the statement's ORDER BY and the column values, and access grants
 * through the rows of kwennet.pessoa_grupo. Closing a class is checked through the class row and
 * the history rows of its enrolments.
 */
#include "UnMensagensTeste.h"
#include "UnOfertaTeste.h"
#include "UnVistoriaTeste.h"
#include "admin/UnFuncionarioLogin.h"
#include "calendar_classes/UnProfessor.h"
#include "calendar_classes/UnTurmas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace TOfertaTeste;

// The teacher list: sorting, access to the teachers' web system and e-mail, and a teacher's classes,
// closed from there into the students' history.
class TstProfessor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cabecalho_ordena_por_um_campo_fixo_data();
    void cabecalho_ordena_por_um_campo_fixo();
    void atribuir_acessos_insere_os_dois_grupos_uma_vez();
    void atribuir_acesso_recusado_data();
    void atribuir_acesso_recusado();
    void turmas_tem_uma_aba_por_ano_e_semestre();
    void encerrar_turma_grava_historico_e_hora_de_24_horas_data();
    void encerrar_turma_grava_historico_e_hora_de_24_horas();

private:
    // Shows a new list form; a non-empty name is searched at once, as with the search button.
    std::unique_ptr<TfrmProfessor> abrir(const QString &nome = QString());
    // Runs a single-value query and reads the value as an integer.
    int contar(const QString &sql) const { return FBanco.valor(sql).toInt(); }

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    Oferta FOferta;
    int FPessoa = 0; // the offering's teacher
};

// Starts the database once; every test then rebuilds it in init.
void TstProfessor::initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }

void TstProfessor::init()
{
    // Recreated before each test, so no test sees another's rows.
    QVERIFY2(FBanco.recriar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario("professores", "7320001");
    const int grupo = f.grupo("Professores", 1);
    f.membro(grupo, "7320001");
    // The logged-in user belongs to the Professores group, which gets every right on each of these
    // controls.
    for (const char *controle :
         {"PROFESSOR", "mudar_faculdade", "alterar_login", "atribuir_permissao", "turmas", "horario"})
        f.direito(grupo, "7320001", controle, "PROFESSOR", true, true, true, true);
    // The offering whose ids (teacher, classes, course, student links) the tests read from
    // FOferta.
    FOferta = montar(FBanco);
    // two more teachers, of two faculties; one of them no longer active
    f.funcionario("bia.dias", "2026100", "D");
    f.funcionario("caio.reis", "2026050", "D", false);
    const int norte = f.faculdade("FACULDADE NORTE", "FN"), sul = f.faculdade("FACULDADE SUL", "FS");
    // Gives each teacher's person the employee's login. It then places bia.dias in FACULDADE NORTE
    // and the other teachers in FACULDADE SUL, so the faculty column holds two different values.
    FBanco.executar(
        QStringLiteral(
            "UPDATE public.pessoas p SET login = f.login FROM public.estatus e, cogep.funcionarios f "
            " WHERE e.pessoa_id = p.id AND f.estatus_id = e.id AND f.tecnico_docente_estagiario = 'D';"
            "UPDATE cogep.funcionarios SET faculdade_id = (SELECT id FROM secretaria.unidades_kwen WHERE faculdade_id "
            "= "
            "CASE WHEN login = 'bia.dias' THEN %1 ELSE %2 END AND tipo = 'F') WHERE tecnico_docente_estagiario = 'D'")
            .arg(norte)
            .arg(sul));
    // The offering's teacher is an employee id; the access grants are stored against the person
    // behind it.
    FPessoa = FBanco
                  .valor(QStringLiteral("SELECT e.pessoa_id FROM cogep.funcionarios f JOIN public.estatus e "
                                        "ON e.id = f.estatus_id WHERE f.id = %1")
                             .arg(FOferta.professor))
                  .toInt();
    // The session belongs to the user given the rights above.
    FSessao = FBanco.novaSessao("professores", "7320001");
}

// Closes the session after each test; init opens a fresh one on the recreated database.
void TstProfessor::cleanup() { FSessao.reset(); }

std::unique_ptr<TfrmProfessor> TstProfessor::abrir(const QString &nome)
{
    auto tela = std::make_unique<TfrmProfessor>(*FSessao);
    tela->show();
    if (!nome.isEmpty()) {
        tela->txtProcurar->setText(nome);
        tela->btProcurar->click();
    }
    return tela;
}

// Each row maps a clicked column to the field expected in order and the expression ORDER BY must
// use; situacao, for instance, sorts by fu.ativo.
void TstProfessor::cabecalho_ordena_por_um_campo_fixo_data()
{
    QTest::addColumn<QString>("cabecalho"); // the column clicked
    QTest::addColumn<QString>("campo");     // what comes in order
    QTest::addColumn<QString>("expressao"); // what the statement sorts by
    QTest::newRow("Siape") << "siape"
                           << "siape"
                           << "fu.siape";
    QTest::newRow("Nome") << "nome"
                          << "nome"
                          << "p.nome";
    QTest::newRow("Login") << "login"
                           << "login"
                           << "fu.login";
    QTest::newRow("Faculdade") << "faculdade"
                               << "faculdade"
                               << "fa.nome";
    QTest::newRow("Situação") << "situacao"
                              << "ativo"
                              << "fu.ativo";
    // Docente does not sort, so both clicks leave the list in ascending name order.
    QTest::newRow("Docente: não ordena") << "docente"
                                         << "nome"
                                         << "p.nome";
}

void TstProfessor::cabecalho_ordena_por_um_campo_fixo()
{
    QFETCH(QString, cabecalho);
    QFETCH(QString, campo);
    QFETCH(QString, expressao);
    TMensagensTeste msgs;
    auto tela = abrir();
    // Init's three teachers, the inactive one included.
    QCOMPARE(tela->Lista->quantidade(), 3);
    // The header section is found by the query's field name.
    const int secao = tela->Lista->modelo()->record().indexOf(cabecalho);
    // the header's own text can never reach the statement
    tela->grid->model()->setHeaderData(secao, Qt::Horizontal, "nome; DROP TABLE x");
    // the list opens by name, so a click on "Nome" first turns it around
    const bool ordena = cabecalho != QLatin1String("docente");
    // Only the name column starts descending. Other sortable columns go ascending and then
    // descending, and docente stays ascending by name both times.
    const bool descendo = ordena && expressao == QLatin1String("p.nome");
    for (const bool desc : {descendo, ordena && !descendo}) {
        clicarCabecalho(tela->grid, secao);
        // Every order ends with p.id and fu.id, so rows with equal values keep a fixed order.
        QCOMPARE(tela->Lista->ordem(), "ORDER BY " + expressao + (desc ? " DESC" : "") + ", p.id, fu.id");
        QVERIFY(emOrdem(coluna(tela->Lista, campo), desc));
    }
    const QVariantList valores = coluna(tela->Lista, campo);
    // Ensures the column holds different values, so the order checks cannot pass on equal values
    // alone.
    QVERIFY(valores.first() != valores.last());
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstProfessor::atribuir_acessos_insere_os_dois_grupos_uma_vez()
{
    TMensagensTeste msgs;
    auto tela = abrir();
    capturarTela(tela.get(), QStringLiteral("frmProfessor"));
    // Only the offering's teacher matches.
    tela->txtProcurar->setText("prof2026");
    tela->btProcurar->click();
    QCOMPARE(tela->Lista->quantidade(), 1);
    // Each access is triggered twice, and every confirmation is answered Yes.
    for (QAction *acesso :
         {tela->mnSistemaDocente, tela->mnSistemaEmail, tela->mnSistemaDocente, tela->mnSistemaEmail}) {
        msgs.responder(QMessageBox::Yes);
        acesso->trigger();
    }
    QCOMPARE(
        msgs.textos(),
        (QStringList{
            "Atenção / Deseja atribuir permissão no sistema Docente?", "Atenção / Permissão atribuída com sucesso!",
            "Atenção / Deseja atribuir permissão no sistema de Email?", "Atenção / Permissão atribuída com sucesso!",
            "Atenção / Deseja atribuir permissão no sistema Docente?", "Atenção / Permissão atribuída com sucesso!",
            "Atenção / Deseja atribuir permissão no sistema de Email?", "Atenção / Permissão atribuída com sucesso!"}));
    // Despite the repeated grants, each of the two groups holds exactly one row for the teacher's
    // person.
    QCOMPARE(FBanco.valor("SELECT string_agg(grupo_id || ':' || pessoa_id, ', ' ORDER BY grupo_id) "
                          "FROM kwennet.pessoa_grupo"),
             QVariant(QStringLiteral("35:%1, 58:%1").arg(FPessoa)));
}

void TstProfessor::atribuir_acesso_recusado_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<bool>("email");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("já tem o sistema docente")
        << "INSERT INTO public.userapp (\"user\", app) VALUES ('prof2026', 'PLOXA-Professor')" << false
        << "Erro / Usuário já tem permissão no sistema Docente!";
    QTest::newRow("já tem e-mail") << "INSERT INTO public.userapp (\"user\", app) VALUES ('prof2026', 'Email')" << true
                                   << "Erro / Usuário já tem permissão no sistema de Email!";
    // A teacher without a login cannot be granted either access.
    QTest::newRow("sem login") << "UPDATE public.pessoas SET login = NULL WHERE login = 'prof2026'" << true
                               << "Erro / Login do usuário não encontrado!";
}

void TstProfessor::atribuir_acesso_recusado()
{
    QFETCH(QString, preparo);
    QFETCH(bool, email);
    QFETCH(QString, mensagem);
    // Sets up the cause of the refusal before the list opens.
    FBanco.executar(preparo);
    TMensagensTeste msgs;
    auto tela = abrir("prof2026");
    (email ? tela->mnSistemaEmail : tela->mnSistemaDocente)->trigger();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // A refusal grants nothing.
    QCOMPARE(contar("SELECT count(*) FROM kwennet.pessoa_grupo"), 0);
}

void TstProfessor::turmas_tem_uma_aba_por_ano_e_semestre()
{
    // a class of an earlier year, in its first semester
    TFabricaTeste f(FBanco);
    // Reuses the subject of the offering's CALCULO class for a class in period 2025/1 of the same
    // course.
    const int antiga = f.turma(FBanco
                                   .valor(QStringLiteral("SELECT grade_disciplinar_id FROM secretaria.turmas WHERE "
                                                         "id = %1")
                                              .arg(FOferta.calculo))
                                   .toInt(),
                               f.periodo(2025, 1), FOferta.curso);
    // Makes the offering's teacher responsible for the old class too.
    FBanco.executar(QStringLiteral("UPDATE secretaria.turmas SET docente_resp_id = %1 WHERE id = %2")
                        .arg(FOferta.professor)
                        .arg(antiga));
    TMensagensTeste msgs;
    TfrmTurmas turmas(*FSessao, FOferta.professor);
    // There is one tab per year and semester, oldest first, with the latest selected.
    QCOMPARE(turmas.tabAnos->count(), 2);
    QCOMPARE(turmas.tabAnos->tabText(0), "2025/1");
    QCOMPARE(turmas.tabAnos->tabText(1), "2026/2");
    QCOMPARE(turmas.tabAnos->currentIndex(), 1);
    // The current tab lists the offering's three subjects.
    QCOMPARE(coluna(turmas.Lista, "disciplina"), (QVariantList{"ALGEBRA", "BIOLOGIA", "CALCULO"}));
    QCOMPARE(coluna(turmas.Lista, "turma").first(), QVariant("T1 - P1"));
    QCOMPARE(turmas.lbLogin->text(), "prof2026");
    QVERIFY(mostrarAtiva(&turmas));
    capturarTela(&turmas, QStringLiteral("frmTurmas"));
    turmas.tabAnos->setCurrentIndex(0);
    // The earlier tab holds only the old class.
    QCOMPARE(coluna(turmas.Lista, "disciplina"), QVariantList{"CALCULO"});
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstProfessor::encerrar_turma_grava_historico_e_hora_de_24_horas_data()
{
    QTest::addColumn<int>("hora");
    // At 15 and 23, a 12-hour clock would read 3 and 11, which the stored hour checked at the end
    // would expose.
    QTest::newRow("manhã") << 9;
    QTest::newRow("tarde") << 15;
    QTest::newRow("noite") << 23;
}

void TstProfessor::encerrar_turma_grava_historico_e_hora_de_24_horas()
{
    QFETCH(int, hora);
    // BIOLOGIA gets a practical group and its students: two in theory, one in practice, one cancelled
    const int pratica = grupoPratico(FBanco, FOferta.biologia, 10);
    TFabricaTeste f(FBanco);
    f.matricula(FOferta.vinculos[0], FOferta.biologia);
    f.matricula(FOferta.vinculos[1], FOferta.biologia);
    // The fourth student's enrolment is the cancelled one, and it ends with no history row.
    f.matricula(FOferta.vinculos[3], FOferta.biologia, 2);
    // The third student sits in the practical group with situacao 1 and final mark 8.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao, nota_final) "
                                   "VALUES (%1, %2, 1, 8)")
                        .arg(FOferta.vinculos[2])
                        .arg(pratica));
    // the clerk's clock shows the hour of the case
    const int agora = FSessao->Conexao.valor("SELECT extract(hour FROM now() AT TIME ZONE 'UTC')::int").toInt();
    // The offset that brings the server's local hour to the case's hour, kept between -12 and 11.
    // For example, hora 9 with UTC hour 14 gives (9-14+36)%24-12 = -5, and UTC-5 reads 09. The +36
    // keeps the left operand of % positive.
    const int fuso = (hora - agora + 36) % 24 - 12;
    FSessao->Conexao.executar(QStringLiteral("SET TIME ZONE %1").arg(fuso));
    // Read now and checked after the close, to show the time zone took effect.
    const QString horaServidor = FSessao->Conexao.valor("SELECT to_char(LOCALTIMESTAMP, 'HH24')").toString();

    TMensagensTeste msgs;
    TfrmTurmas turmas(*FSessao, FOferta.professor);
    // Selects the BIOLOGIA row.
    for (int i = 0; i < turmas.Lista->quantidade(); ++i)
        if (turmas.Lista->modelo()->record(i).value("turma_id").toInt() == FOferta.biologia)
            turmas.grid->selectRow(i);
    // The selected row's key is the practical group.
    QCOMPARE(turmas.Lista->chaveAtual().toInt(), pratica);
    QVERIFY(turmas.btEncerrarTurma->isEnabled());
    // Answers Ok to the closing message.
    msgs.responder(QMessageBox::Ok);
    turmas.btEncerrarTurma->click();

    // Closing shows exactly one message, titled "Encerramento de turma".
    QCOMPARE(msgs.titulos(), QStringList{"Encerramento de turma"});
    // Zero-padded, so 9 becomes "09".
    const QString hh = QStringLiteral("%1").arg(hora, 2, 10, QLatin1Char('0'));
    QCOMPARE(horaServidor, hh);
    // The first three characters of the stored time are the hour and its colon, so the case at 15
    // must read "15:". encerrado must be true and tipo_encerramento S.
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT concat_ws(' | ', encerrado, left(hora_encerramento, 3), "
                                         "tipo_encerramento) FROM secretaria.turmas WHERE id = %1")
                              .arg(FOferta.biologia)),
             QVariant(QStringLiteral("t | %1: | S").arg(hh)));
    // each active enrolment of both groups has its result in the history, linked to the offering
    QCOMPARE(
        FBanco.valor(QStringLiteral(
                         "SELECT string_agg(concat_ws(':', m.cursa_curso_id, h.resultado, m.nota_fechada, "
                         "(SELECT count(*) FROM secretaria.historicos_equivalencia he WHERE he.historico_id = h.id)), "
                         "', ' ORDER BY m.cursa_curso_id) FROM secretaria.matriculas m JOIN secretaria.grupos g "
                         "ON g.id = m.grupo_id LEFT JOIN secretaria.historicos h ON h.matricula_id = m.id "
                         "WHERE g.turma_id = %1")
                         .arg(FOferta.biologia)),
        QVariant(QStringLiteral("%1:RP:2:1, %2:RP:2:1, %3:AP:2:1, %4:0:0")
                     .arg(FOferta.vinculos[0])
                     .arg(FOferta.vinculos[1])
                     .arg(FOferta.vinculos[2])
                     .arg(FOferta.vinculos[3])));
    // a closed class cannot be closed again
    QVERIFY(!turmas.btEncerrarTurma->isEnabled());
    // The selection stays on BIOLOGIA after the close.
    QCOMPARE(turmas.Lista->valorAtual("turma_id").toInt(), FOferta.biologia);
}

QTEST_MAIN(TstProfessor)
#include "tst_professor.moc"
