/*
 * Checks that each report link in the main window, alone or through its picker dialog, makes the
 * application send the expected GET request to a test report server. initTestCase builds one set
 * of database rows for the whole run, writes the connection settings into a temporary directory
 * and stores the test server's address as a system property. init opens a fresh main window with a
 * session already filled in for each test and each data row, and cleanup destroys it. For a
 * picker, a callback registered on TMensagensTeste fills in the dialog according to the acao
 * column and confirms it. The test then matches the server's request log against a pattern whose
 * placeholders are replaced by the ids the fixture generated.
 */
#include "UnBancoTeste.h"
#include "forms/UnSelecaoFaculdades.h"

#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnServidorRelatoriosTeste.h"
#include "UnVistoriaTeste.h"
#include "app/UnConfiguracao.h"
#include "app/UnPrincipal.h"
#include "calendar_classes/UnSelecaoPeriodoLetivo.h"
#include "core/UnRelatorioClass.h"
#include "reports/UnRelAcademicosEleicao.h"
#include "reports/UnRelAlunosPeriodo.h"
#include "reports/UnRelBaseEstatisticas.h"
#include "reports/UnRelFaculdadeCurso.h"
#include "reports/UnRelMensalSeguro.h"
#include "reports/UnRelatorios.h"
#include "reports/UnSelecaoCursoDisciplinaDaEstrutura.h"
#include "reports/UnSelecaoCursoPeriodoLetivo.h"
#include "reports/UnSelecaoDisciplinaOfertada.h"
#include "reports/UnSelecaoRel4_10.h"
#include "reports/UnSelecionarAcademicoIDA.h"
#include "reports/UnSelecionarAnoCurso.h"
#include "reports/UnSelecionarAnoSemestre.h"
#include "reports/UnSelecionarAnoSemestreCurso.h"
#include <QTableView>
#include <QTableWidget>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// The same SIAPE is used for the employee, the group membership, each granted right and the
// session in init, so all four must agree for the links to be allowed.
const QString Siape = QStringLiteral("3000001");

// Chooses the row whose text starts with texto, as a person picking from the list does.
void escolher(QComboBox *caixa, const QString &texto)
{
    // MatchStartsWith takes the first row whose text begins with texto, so a short prefix such as
    // "CREDITOS" picks the first matching row, not necessarily a unique one.
    const int i = caixa->findText(texto, Qt::MatchStartsWith);
    // A failed QVERIFY2 inside this void helper returns only from the helper and records the
    // failure, so the caller goes on with the combo unchanged.
    QVERIFY2(i >= 0, qPrintable("no row " + texto + " in " + caixa->objectName()));
    caixa->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, which Qt keeps for user interaction, so the
    // signal is emitted by hand to run the dialog's reaction to a user pick.
    emit caixa->activated(i);
}
} // namespace

// Each slot runs against one shared test database and one report server, and the main window is
// rebuilt between them.
class TstLinks : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests and creates every row the data-driven cases expect.
    void initTestCase();
    // Runs before every test function and before every data row of the data-driven tests.
    void init();
    // Destroying the window after each test or row leaves no tab, dialog or request state for the
    // next one.
    void cleanup() { FPrincipal.reset(); }

    // Covers a link that opens its report without a picker.
    void link_sem_parametros_termina_no_nome_do_relatorio();
    // One row per link and picker choice, giving the expected request for each.
    void links_com_seletor_pedem_o_que_foi_escolhido_data();
    void links_com_seletor_pedem_o_que_foi_escolhido();
    // Covers a picker that is rejected.
    void seletor_cancelado_nao_abre_visualizador();
    // Gives the two links whose picker needs a period.
    void sem_periodo_nada_e_pedido_data();
    // Covers confirming a picker with no period chosen.
    void sem_periodo_nada_e_pedido();
    // Covers a parameter value that contains an ampersand.
    void valor_com_e_comercial_chega_intacto();

private:
    // Builds the start of the request line that the server records for a report.
    QString pedido(const QString &relatorio);

    // Test database, started in initTestCase; the fixtures and direct SQL all go through it.
    TBancoTeste FBanco;
    // Report server whose recorded request lines the tests inspect.
    TServidorRelatoriosTeste FServidor;
    // Holds the configuration file for the whole run; each new main window reads it from this
    // path.
    QTemporaryDir FDir;
    // Rebuilt by init and released by cleanup, so each test starts with no open tabs.
    std::unique_ptr<TfrmPrincipal> FPrincipal;
    // Ids from the fixture for the two courses; the patterns use Direito's course and faculty ids.
    TFabricaTeste::Curso FDireito, FLetras;
    // Ids captured in initTestCase that stand for the {P}, {PR}, {G}, {GP} and {DC} placeholders
    // in the expected requests.
    int FPeriodo = 0, FProfessor = 0, FGradeCivil = 0, FGradePenal = 0, FDisciplinaCivil = 0;
};

void TstLinks::initTestCase()
{
    // Both services must be up before anything is written, and each failure message carries the
    // service's own error text.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    QVERIFY2(FServidor.iniciar(), qPrintable(FServidor.erro()));
    // The connection settings are written to the temporary directory, so lerConfiguracao in init
    // connects the window to this test database.
    TConfiguracao(FDir.path()).gravar({FBanco.servidor(), FBanco.nome(), QStringLiteral("postgres"), QString()});
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("rel.tecnico"), Siape);
    // Every right in the loop below is granted to this one group of which the user is a member.
    const int grupo = f.grupo(QStringLiteral("Relatórios"), 1);
    f.membro(grupo, Siape);
    // Grants the five report control names used by the links under test, each with the same four
    // flags.
    for (const char *controle :
         {"REL_OUTROS", "REL_OCORRENCIAS", "REL_COORDENACAO", "REL_ESTATISTICA", "REL_DISCIPLINAS"})
        f.direito(grupo, Siape, QString::fromLatin1(controle), QStringLiteral("Relatórios"), true, false, false, false);
    // Two courses, each with its own curriculum structure; the picker tests then show Direito
    // listed and Letras left out.
    FDireito = f.cursoComEstrutura(QStringLiteral("DIR01"), QStringLiteral("DIREITO"));
    FLetras = f.cursoComEstrutura(QStringLiteral("LET01"), QStringLiteral("LETRAS"));
    // only Direito has an enrolled student, so only it is offered for the performance index
    const auto ana = f.alunoComVinculo(QStringLiteral("ANA"), TFabricaTeste::cpf(1), FDireito,
                                       QStringLiteral("2020001"));
    // With no WHERE clause, this sets the column on every cursa_curso row, including Ana's.
    FBanco.executar(QStringLiteral("UPDATE secretaria.cursa_curso SET ultima_ocorrencia_id = 42"));
    // The period 2022/2 is the open period, so pickers propose year 2022 and semester 2.
    FPeriodo = f.periodo(2022, 2);
    // Direito has student movement in the period, Letras none
    f.ocorrencia(ana.cursaCurso, QStringLiteral("MAT"), FPeriodo, QDate(2022, 8, 1));
    // faculty 21 is kept out of the student statistics; a course whose registration has ended
    FBanco.executar(QStringLiteral("SELECT setval('secretaria.faculdades_id_seq', 20)"));
    // The faculdade field is checked against 21 because the fc- cases search for that exact id and
    // must not find it.
    QCOMPARE(f.cursoComEstrutura(QStringLiteral("DIR21"), QStringLiteral("EXCLUIDO")).faculdade, 21);
    const auto encerrado = f.cursoComEstrutura(QStringLiteral("ENC01"), QStringLiteral("ENCERRADO"));
    // An end date in 2010 makes ENC01 a course that no longer runs, so only the pending-items
    // dialog should list it.
    FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET fim_funcionamento = DATE '2010-12-31' "
                                   "WHERE id = %1")
                        .arg(encerrado.registro));
    // Penal is on the structure but offered in no class; an older structure of Direito must not be listed
    const int antiga = FBanco
                           .valor(
                               QStringLiteral("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero) "
                                              "VALUES (%1, 2015, 1) RETURNING id")
                                   .arg(FDireito.curso))
                           .toInt();
    // A discipline on the older 2015 structure; the structure picker must show only the two rows
    // from the current structure.
    f.disciplinaNaEstrutura(antiga, QStringLiteral("DIR001"), QStringLiteral("ANTIGA"), 60);
    FGradeCivil = f.disciplinaNaEstrutura(FDireito.estrutura, QStringLiteral("DIR101"), QStringLiteral("CIVIL I"), 60);
    FGradePenal = f.disciplinaNaEstrutura(FDireito.estrutura, QStringLiteral("DIR102"), QStringLiteral("PENAL I"), 60);
    // Only Civil gets a class in the period, which is why the offered-discipline picker lists one
    // discipline.
    const int turma = f.turma(FGradeCivil, FPeriodo, FDireito.curso);
    const int professor = f.funcionario(QStringLiteral("prof.civil"), QStringLiteral("3000002"), QStringLiteral("D"));
    // Setting this class's responsible teacher makes prof.civil a choice for the 4.10 report by
    // teacher.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.turmas SET docente_resp_id = %1 WHERE id = %2").arg(professor).arg(turma));
    // The teacher picker stores pessoa_id as item data, so the person id is read through estatus,
    // not the employee id.
    FProfessor = FBanco
                     .valor(QStringLiteral("SELECT e.pessoa_id FROM cogep.funcionarios f "
                                           "JOIN public.estatus e ON e.id = f.estatus_id WHERE f.id = %1")
                                .arg(professor))
                     .toInt();
    // Civil's discipline id is reached through its ementa and appears as disciplina_id in the 5.1
    // request.
    FDisciplinaCivil = FBanco
                           .valor(QStringLiteral("SELECT e.disciplina_id FROM secretaria.grade_disciplinar g "
                                                 "JOIN secretaria.ementas e ON e.id = g.ementa_id WHERE g.id = %1")
                                      .arg(FGradeCivil))
                           .toInt();
    // This property sends the application's report requests to the test server, where
    // requisicoes() can see them.
    FBanco.conexao().executar(QStringLiteral("INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES "
                                             "('Servidor Relatorio', :url)"),
                              {{"url", FServidor.url()}});
}

void TstLinks::init()
{
    // The window reads its configuration from the same temporary path that initTestCase wrote.
    FPrincipal = std::make_unique<TfrmPrincipal>(FDir.path());
    // The window must have read the configuration and connected before any link is clicked.
    QVERIFY(FPrincipal->lerConfiguracao());
    // The session is filled in directly with the user that owns the granted rights; the
    // "usuario=rel\.tecnico" parameters in the patterns come from this value.
    FPrincipal->sessao().Fusuario = QStringLiteral("rel.tecnico");
    FPrincipal->sessao().Fsiape = Siape;
    FPrincipal->sessao().FTipoVinculo = QStringLiteral("TECNICO");
    FPrincipal->show();
    // Waiting until the window is exposed makes sure mouse clicks reach the menu items.
    QVERIFY(QTest::qWaitForWindowExposed(FPrincipal.get()));
    // Marks the server once the window is ready, so the checks that follow read requisicoes() from
    // this point.
    FServidor.marcar();
}

QString TstLinks::pedido(const QString &relatorio)
{
    // Callers append " HTTP/1.1" or the rest of a pattern; an empty relatorio gives just the
    // prefix that is used in the regex.
    return QStringLiteral("GET /relatorios/FabricaPDF?relatorio=") + relatorio;
}

void TstLinks::link_sem_parametros_termina_no_nome_do_relatorio()
{
    TMensagensTeste msgs;
    // The link is found by object name and clicked like a user would; with no picker it must open
    // exactly one tab.
    QTest::mouseClick(FPrincipal->item("AcademicosMatriculadosSeguradora"), Qt::LeftButton);
    QCOMPARE(FPrincipal->tabs->count(), 1);
    // The tab must hold the report viewer, not some other screen.
    auto *v = qobject_cast<TfrmRelatorios *>(FPrincipal->telaDaAba(0));
    QVERIFY(v);
    QCOMPARE(FPrincipal->tabs->tabText(0), QStringLiteral("Acadêmicos Matriculados Para Seguradora"));
    // The request ends right after the report name, with no "&&" parameters before the protocol.
    const QString esperado = pedido("AcademicosMatriculadosSeguradora") + " HTTP/1.1";
    // The viewer loads the report from the server asynchronously, so the request is polled for up
    // to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(FServidor.requisicoes().contains(esperado), 20000);
    // No message box may have appeared along the way.
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstLinks::links_com_seletor_pedem_o_que_foi_escolhido_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("acao"); // what the person does in the picker
    QTest::addColumn<QString>("titulo");
    // pattern of the request; {D} is Direito's course id, {F} its faculty, {P} the period 2022/2,
    // {G} and {GP} the curriculum entries of Civil and Penal, {DC} Civil's discipline, {Y} the year of
    // the open period (2022/2: the newest regular period that has begun)
    QTest::addColumn<QString>("esperado");
    // A parameter of one to four digits whose exact value the test does not fix; the rows append
    // it where the link puts it.
    const QString rd = QStringLiteral("&&RD=\\d{1,4}");
    // The dialog sets 2.5 and 7, and the request is expected to carry them with two decimals, as
    // inicioIDA=2.50 and fimIDA=7.00, so the dots are escaped in the regex.
    QTest::newRow("5.3 IDA 2.5 a 7") << "W7ActiveLabel15"
                                     << "ida"
                                     << "Academicos com IDA"
                                     << "AcademicosComIDA&&curso={D}&&inicioIDA=2\\.50&&fimIDA=7\\.00";
    QTest::newRow("4.7 todos os cursos") << "btPossiveisJubilacoes"
                                         << "todos"
                                         << "Possiveis Jubilações"
                                         << "PossiveisJubilacoes&&curso_id=0";
    QTest::newRow("4.7 um curso") << "btPossiveisJubilacoes"
                                  << "curso"
                                  << "Possiveis Jubilações"
                                  << "PossiveisJubilacoes&&curso_id={D}";
    // 2019 is typed over the proposed 2022, so the request shows the year the user set.
    QTest::newRow("1.1 curso e ano") << "btRel11"
                                     << "anocurso"
                                     << "1.1 - Acompanhamento de Alunos nos Cursos"
                                     << "SituacaoAlunos&&curso_id={D}&&ano=2019";
    QTest::newRow("5.4 todos e ano") << "W7ActiveLabel16"
                                     << "anotodos"
                                     << "5.4 - Desempenho dos acadêmicos por ano de ingresso"
                                     << "DesempenhoAcademicoAnoIngresso&&curso=0&&ano=2019";
    // Year 2021 and semester 1 are typed over the proposed open period; RD follows them.
    QTest::newRow("4.3 ano e semestre") << "W7ActiveLabel8"
                                        << "anosemestre"
                                        << "Matriculas, Abandonos e Exclusões"
                                        << "MatriculasAbandonoExclusoes&&ano=2021&&semestre=1" + rd;
    // Same dialog with the semester editor hidden, so only ano is sent.
    QTest::newRow("4.5 só o ano") << "W7ActiveLabel10"
                                  << "ano"
                                  << "PINGIFES 01"
                                  << "PINGIFES_1&&ano=2021" + rd;
    // The request carries Direito's faculty id, chosen through the search grid.
    QTest::newRow("3.15 faculdade") << "btRel315"
                                    << "faculdade"
                                    << "Utilização de disciplinas"
                                    << "UtilizacaoDisciplinasDeFaculdade&&faculdade_id={F}";
    // 4.2 and 4.6 use the same period picker but put RD in different places relative to the period
    // id.
    QTest::newRow("4.2 período") << "W7ActiveLabel4"
                                 << "periodo"
                                 << "Totalizador/Ocorrências"
                                 << "TotalizadorOcorrencias&&prdId={P}" + rd;
    QTest::newRow("4.6 período") << "W7ActiveLabel11"
                                 << "periodo"
                                 << "Vinculos nos cursos"
                                 << "VinculosCursos" + rd + "&&periodo_letivo_id={P}";
    // The two Perfil rows differ only in the checkbox: checked sends curso_id=0, unchecked sends
    // Direito's id.
    QTest::newRow("2 período e curso") << "W7ActiveLabel7"
                                       << "perfil"
                                       << "Perfil Socioeconômico"
                                       << "PerfilSocioeconomico&&prd_id={P}&&curso_id={D}";
    QTest::newRow("2 todos os cursos") << "W7ActiveLabel7"
                                       << "perfiltodos"
                                       << "Perfil Socioeconômico"
                                       << "PerfilSocioeconomico&&prd_id={P}&&curso_id=0";
    // One offered-discipline pick sends course, period, discipline and faculty along with year
    // 2022 and semester 2 of that period.
    QTest::newRow("5.1 disciplina ofertada") << "W7ActiveLabel12"
                                             << "ofertada"
                                             << "Alunos sem matricula"
                                             << "AlunosSemMatricula&&curso_id={D}&&periodo_id={P}&&disciplina_id={DC}"
                                                "&&faculdade_id={F}&&ano=2022&&semestre=2";
    // The same picker for 5.5 sends the curriculum entry id {G} instead of the discipline id.
    QTest::newRow("5.5 disciplina ofertada") << "W7ActiveLabel17"
                                             << "ofertada"
                                             << "Turmas reprovações"
                                             << "TurmasReprovacoes&&curso={D}&&pl={P}&&gd={G}";
    // The structure picker sends Penal's curriculum entry, which sits on the structure but has no
    // class.
    QTest::newRow("5.2 disciplina da estrutura") << "W7ActiveLabel13"
                                                 << "estrutura"
                                                 << "Alunos repetentes"
                                                 << "AlunosRepetentes&&curso={D}&&gd={GP}";
    // The common start of every statistics request; %1 is the report number, and the year follows
    // ano=.
    const QString estatisticas = QStringLiteral("Estatisticas&&numero=%1&&usuario=rel\\.tecnico&&ano=");
    QTest::newRow("6.1 nada escolhido") << "W7ActiveLabel19"
                                        << "est-nada"
                                        << "Relatório de Acadêmicos evadidos" << estatisticas.arg(1) + "{Y}";
    QTest::newRow("6.5 tudo escolhido, semestre Todos")
        << "W7ActiveLabel28"
        << "est-tudo"
        << "Relatório de oferta no semestre por docente e índice gerais"
        << estatisticas.arg(5) + "2021&&semestre=0&&regime=3&&faculdade={F}&&curso={D}";
    // Clearing the faculty also clears the course, so only the year and the regime remain.
    QTest::newRow("6.7 faculdade limpa leva o curso")
        << "W7ActiveLabel31"
        << "est-limpa"
        << "Relatório de acadêmicos matriculados e trancados por curso" << estatisticas.arg(7) + "{Y}&&regime=3";
    // This dialog has no course combo, so the faculty is the last parameter.
    QTest::newRow("6.8 sem curso")
        << "lbRelatorioOfertaOutrasFaculdades"
        << "est-semcurso"
        << "Relatório de oferta para outras faculdades no semestre por docente e índice gerais"
        << estatisticas.arg(8) + "{Y}&&faculdade={F}";
    // Report 6 sends no year, only faculty and course.
    QTest::newRow("6.6 faculdade e curso") << "W7ActiveLabel29"
                                           << "fc-sexo"
                                           << "Total de Acadêmicos Ativos por Curso e Sexo"
                                           << "Estatisticas&&numero=6&&usuario=rel\\.tecnico&&faculdade={F}&&curso={D}";
    // ano=0 is always sent; clearing the course leaves only the faculty after it.
    QTest::newRow("1.3 ano sempre, curso limpo") << "W7ActiveLabel30"
                                                 << "fc-especiais"
                                                 << "Relação de Acadêmicos com Necessidades Especiais"
                                                 << "AcademicosEspeciais&&usuario=rel\\.tecnico&&ano=0&&faculdade={F}";
    // With nothing chosen only the user parameter follows the report name.
    QTest::newRow("4.21 nada escolhido") << "btAcademicosComPendencias"
                                         << "fc-pendencias"
                                         << "Relatório de Acadêmicos com pendências na Biblioteca"
                                         << "AcademicosComPendencias&&usuario=rel\\.tecnico";
    // With nothing chosen, regime, faculty and course are all sent as 0.
    QTest::newRow("1.2 nada escolhido") << "W7ActiveLabel5"
                                        << "eleicao-nada"
                                        << "Relatório de Acadêmicos Matriculados para Eleição"
                                        << "AcademicosEleicao&&usuario=rel\\.tecnico&&rId=0&&fId=0&&cId=0";
    QTest::newRow("1.2 tudo escolhido") << "W7ActiveLabel5"
                                        << "eleicao-tudo"
                                        << "Relatório de Acadêmicos Matriculados para Eleição"
                                        << "AcademicosEleicao&&usuario=rel\\.tecnico&&rId=3&&fId={F}&&cId={D}";
    // Clearing the faculty after a full choice sends the same zeros as choosing nothing.
    QTest::newRow("1.2 faculdade limpa leva tudo") << "W7ActiveLabel5"
                                                   << "eleicao-limpa"
                                                   << "Relatório de Acadêmicos Matriculados para Eleição"
                                                   << "AcademicosEleicao&&usuario=rel\\.tecnico&&rId=0&&fId=0&&cId=0";
    // With no course checked the list is just 0, and the docente parameter is empty.
    QTest::newRow("4.10 por curso, nenhum marcado") << "W7ActiveLabel27"
                                                    << "rel410-nenhum"
                                                    << "Encerramento turmas"
                                                    << "TurmasAbertasSecretaria&&pl={P}" + rd + "&&curso=0&&docente=";
    // With every course checked, %2C is the percent-encoded comma, so the list reads 0 followed by
    // Direito's id.
    QTest::newRow("4.10 por curso, todos marcados")
        << "W7ActiveLabel27"
        << "rel410-todos"
        << "Encerramento turmas"
        << "TurmasAbertasSecretaria&&pl={P}" + rd + "&&curso=0%2C{D}&&docente=";
    QTest::newRow("4.10 por docente") << "W7ActiveLabel27"
                                      << "rel410-docente"
                                      << "Encerramento turmas"
                                      << "TurmasAbertasSecretaria&&pl={P}" + rd + "&&curso=&&docente={PR}";
    // the types' siglas, each quoted, joined by commas, percent-encoded
    QTest::newRow("3.1 seguro, duas ocorrências")
        << "lbRelacaoMensalSeguro"
        << "seguro-duas"
        << "Relação Mensal do Seguro"
        << "MovimentacaoAcademicaSeguradora&&inicio=2024-03-01&&fim=2024-03-31"
           "&&tipo=1&&ocorrencias=%27ECC%27%2C%27EDE%27";
    // After switching to post-graduate the occurrence panel is hidden, yet the request still
    // carries tipo=2 and the one occurrence added before the switch.
    QTest::newRow("3.1 seguro, pós ainda envia o painel oculto")
        << "lbRelacaoMensalSeguro"
        << "seguro-pos"
        << "Relação Mensal do Seguro"
        << "MovimentacaoAcademicaSeguradora&&inicio=2024-03-01&&fim=2024-03-31&&tipo=2&&ocorrencias=%27EDI%27";
    // The period, faculty and course picker sends the period, the user and the course.
    QTest::newRow("1 período e curso") << "btRel01"
                                       << "periodo-situacao"
                                       << "Relação de alunos por situação"
                                       << "AlunosSituacao&&pl={P}&&usuario=rel\\.tecnico&&curso={D}";
    // 3.19 sends curso_id when a course is chosen and faculdade_id when only the faculty is.
    QTest::newRow("3.19 período, faculdade e curso") << "W7ActiveLabel32"
                                                     << "periodo-pne-curso"
                                                     << "Relação de alunos auto declarados PNE"
                                                     << "AlunosAtivosComNecessidadeEspecial&&prd={P}&&curso_id={D}";
    QTest::newRow("3.19 período e faculdade") << "W7ActiveLabel32"
                                              << "periodo-pne-faculdade"
                                              << "Relação de alunos auto declarados PNE"
                                              << "AlunosAtivosComNecessidadeEspecial&&prd={P}&&faculdade_id={F}";
}

void TstLinks::links_com_seletor_pedem_o_que_foi_escolhido()
{
    QFETCH(QString, link);
    QFETCH(QString, acao);
    QFETCH(QString, titulo);
    QFETCH(QString, esperado);
    TMensagensTeste msgs;
    // The callback runs when the link opens its dialog and must be registered before the click
    // below.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        // Each dialog must have no widget left without an object name; on failure the unnamed ones
        // are listed.
        QVERIFY2(widgetsSemNome(&d).isEmpty(), qPrintable(widgetsSemNome(&d).join(", ")));
        // Each branch casts to the dialog type that the link is expected to open; a wrong type
        // makes the cast throw.
        if (acao == "ida") {
            auto &p = dynamic_cast<TfrmSelecionarAcademicoIDA &>(d);
            QCOMPARE(p.windowTitle(), QStringLiteral("Selecionar curso e faixa de IDA"));
            // The IDA picker lists only courses with someone enrolled, so Letras is missing.
            QCOMPARE(p.cbCurso->count(), 1); // Letras has nobody enrolled
            // The lower bound starts at 1.0; setting 2.5 and 7 produces the inicioIDA and fimIDA
            // values in the pattern.
            QCOMPARE(p.edtInicioIDA->value(), 1.0);
            escolher(p.cbCurso, "[DIR01]DIREITO");
            p.edtInicioIDA->setValue(2.5);
            p.edtFimIDA->setValue(7);
            capturarTela(&p, QStringLiteral("selecionar_ida"));
        } else if (acao == "faculdade") {
            // Typing in the search box filters the grid, and Return in the grid confirms the
            // faculty.
            auto &p = dynamic_cast<TfrmSelecaoFaculdades &>(d);
            QTest::keyClicks(p.txtProcurar, "direito");
            QTRY_COMPARE(p.valor("sigla").toString(), QStringLiteral("DIR01"));
            QTest::keyClick(p.grid, Qt::Key_Return);
            // Return already closed the dialog, so this branch skips the shared button click and
            // visibility check at the end.
            return;
        } else if (acao == "periodo") {
            // Picking the regime fills the period list, and "CREDITOS-" then picks the fixture's
            // period.
            auto &p = dynamic_cast<TFrmSelecaoPeriodoLetivo &>(d);
            escolher(p.cbRegime, "CREDITOS");
            escolher(p.cbPeriodo, "CREDITOS-");
            QCOMPARE(p.periodoId(), FPeriodo);
        } else if (acao == "perfil" || acao == "perfiltodos") {
            // Both Perfil rows fill the same fields and differ only in the checkbox set at the
            // end.
            auto &p = dynamic_cast<TfrmSelecaoCursoPeriodoLetivo &>(d);
            QVERIFY(p.chkTodosCursos->isVisible());
            escolher(p.cbRegime, "CREDITOS");
            // The open period 2022/2 must be the first period offered.
            QCOMPARE(p.cbPeriodo->itemText(0), QStringLiteral("2022/2-Regular"));
            escolher(p.cbPeriodo, "2022/2");
            escolher(p.cbCurso, "[DIR01]DIREITO");
            p.chkTodosCursos->setChecked(acao == "perfiltodos");
            capturarTela(&p, QStringLiteral("selecao_curso_periodo"));
        } else if (acao == "ofertada") {
            auto &p = dynamic_cast<TfrmSelecaoDisciplinaOfertada &>(d);
            QCOMPARE(p.windowTitle(), QStringLiteral("Selecionar disciplina ofertada"));
            // The period is picked by its id in the item data rather than its text, and activated
            // is emitted so that the faculty list refills.
            const int periodo = p.cbPeriodo->findData(FPeriodo);
            QVERIFY(periodo >= 0);
            // Period texts end with the regime in brackets.
            QVERIFY(p.cbPeriodo->itemText(periodo).endsWith(" - [CREDITOS]"));
            p.cbPeriodo->setCurrentIndex(periodo);
            emit p.cbPeriodo->activated(periodo);
            // Only faculties offering something in the period are listed, so Letras' faculty is
            // missing.
            QCOMPARE(p.cbFaculdade->count(), 1); // Letras offers nothing
            escolher(p.cbFaculdade, "FACULDADE DE DIREITO");
            escolher(p.cbCurso, "[DIR01]DIREITO");
            // Civil is the only discipline with a class, so Penal is not listed.
            QCOMPARE(p.cbDisciplina->count(), 1);
            escolher(p.cbDisciplina, "[DIR101]CIVIL I");
            capturarTela(&p, QStringLiteral("selecao_disciplina_ofertada"));
        } else if (acao == "estrutura") {
            // The course list also depends on enrolled students, as in the IDA picker.
            auto &p = dynamic_cast<TfrmSelecaoCursoDisciplinaDaEstrutura &>(d);
            QCOMPARE(p.cbCurso->count(), 1); // Letras has nobody enrolled
            escolher(p.cbCurso, "[DIR01]DIREITO");
            // Direito's current structure is shown as 2020/1, and the grid lists its two
            // disciplines.
            QCOMPARE(p.edtEstrutura->text(), QStringLiteral("2020/1"));
            QCOMPARE(p.grdDisciplinas->rowCount(), 2);
            // Row 1 is Penal I, whose curriculum id {GP} ends up in the request.
            p.grdDisciplinas->setCurrentCell(1, 1);
            QCOMPARE(p.grdDisciplinas->item(1, 1)->text(), QStringLiteral("PENAL I"));
            capturarTela(&p, QStringLiteral("selecao_curso_disciplina_estrutura"));
        } else if (acao.startsWith("est-")) {
            // Every est- row shares one filter dialog whose fields depend on the report number.
            auto &p = dynamic_cast<TfrmRelBaseEstatisticas &>(d);
            QCOMPARE(p.windowTitle(), QStringLiteral("Filtros do relatório..."));
            // The year starts at the open period's year, which is the {Y} value in the patterns.
            QCOMPARE(p.edtAno->value(), 2022);
            // Only report 6.8 builds its dialog without a course combo.
            QCOMPARE(p.cbCurso == nullptr, acao == "est-semcurso");
            if (p.cbSemestre) {
                QCOMPARE(p.cbSemestre->currentIndex(), -1);
                QCOMPARE(p.cbSemestre->placeholderText(), QStringLiteral("Todos"));
            }
            if (acao == "est-tudo") {
                p.edtAno->setValue(2021);
                escolher(p.cbSemestre, "Todos");
                escolher(p.cbRegime, "CREDITOS");
                escolher(p.cbFaculdade, "DIR01 - FACULDADE DE DIREITO");
                // After a faculty is chosen, the course list narrows to that faculty's courses,
                // here just Direito.
                QCOMPARE(p.cbCurso->count(), 1); // the faculty's own courses only
                escolher(p.cbCurso, "DIR01 - DIREITO");
                capturarTela(&p, QStringLiteral("estatisticas"));
            } else if (acao == "est-limpa") {
                escolher(p.cbRegime, "CREDITOS");
                escolher(p.cbFaculdade, "DIR01 - FACULDADE DE DIREITO");
                escolher(p.cbCurso, "DIR01 - DIREITO");
                // Clearing the faculty also clears the course choice and refills the course list.
                p.btLimparFaculdade->click();
                QCOMPARE(p.cbCurso->currentIndex(), -1);
                // At least two courses come back, since the list no longer stops at the faculty's
                // one course.
                QVERIFY(p.cbCurso->count() >= 2); // every course of the regime again
            } else if (acao == "est-semcurso") {
                // The dialog without a course combo takes only a faculty, which is sent as
                // faculdade={F}.
                escolher(p.cbFaculdade, "DIR01 - FACULDADE DE DIREITO");
            }
        } else if (acao.startsWith("fc-")) {
            // Every fc- row uses a faculty and course dialog that starts with no faculty chosen.
            auto &p = dynamic_cast<TfrmRelBaseFaculdadeCurso &>(d);
            QCOMPARE(p.cbFaculdade->currentIndex(), -1);
            // The pending-items dialog lists the ended ENC01 course and puts focus on the faculty
            // combo.
            if (acao == "fc-pendencias") {
                // any registration counts here, ended ones too
                QVERIFY(p.cbCurso->findText("ENC01 - ENCERRADO") >= 0);
                // Focus is set after the dialog shows, so it is polled.
                QTRY_VERIFY(p.cbFaculdade->hasFocus());
            } else {
                // faculty 21 and its courses stay out, and so do courses no longer running
                QCOMPARE(p.cbFaculdade->findData(21), -1);
                QCOMPARE(p.cbCurso->findText("DIR21 - EXCLUIDO"), -1);
                QCOMPARE(p.cbCurso->findText("ENC01 - ENCERRADO"), -1);
                escolher(p.cbFaculdade, "DIR01 - FACULDADE DE DIREITO");
                escolher(p.cbCurso, "DIR01 - DIREITO");
                if (acao == "fc-especiais") {
                    QCOMPARE(p.windowTitle(), QStringLiteral("Filtros do relatório..."));
                    // Clearing the course leaves the faculty, so the 1.3 request has faculdade={F}
                    // and no curso.
                    p.btLimparCurso->click();
                    capturarTela(&p, QStringLiteral("academicos_especiais"));
                }
            }
        } else if (acao.startsWith("eleicao-")) {
            // The election dialog chains faculty, regime and course, with focus starting on the
            // faculty.
            auto &p = dynamic_cast<TfrmRelAcademicosMatriculadosParaEleicao &>(d);
            QTRY_VERIFY(p.cbFaculdade->hasFocus());
            // The regime list stays empty until a faculty is chosen.
            QCOMPARE(p.cbRegime->count(), 0);
            // the empty lists say what they wait for
            QCOMPARE(p.cbRegime->placeholderText(), QStringLiteral("Escolha a faculdade"));
            QCOMPARE(p.cbCurso->placeholderText(), QStringLiteral("Escolha o regime"));
            // Every election row except eleicao-nada fills all three levels.
            if (acao != "eleicao-nada") {
                escolher(p.cbFaculdade, "DIR01 - FACULDADE DE DIREITO");
                escolher(p.cbRegime, "CREDITOS");
                QCOMPARE(p.cbCurso->count(), 1);
                escolher(p.cbCurso, "DIR01 - DIREITO");
            }
            // Clearing the faculty empties both lower lists and puts back the placeholder that
            // asks for a faculty.
            if (acao == "eleicao-limpa") {
                p.btLimparFaculdade->click();
                QCOMPARE(p.cbRegime->count() + p.cbCurso->count(), 0);
                QCOMPARE(p.cbRegime->placeholderText(), QStringLiteral("Escolha a faculdade"));
            }
        } else if (acao.startsWith("periodo-")) {
            // Every periodo- row uses the students-per-period dialog, whose period list waits for
            // a regime.
            auto &p = dynamic_cast<TfrmRelBaseAlunosPeriodo &>(d);
            QCOMPARE(p.cbPeriodo->placeholderText(), QStringLiteral("Escolha o regime"));
            // a regime without periods: the list says there is nothing for that choice
            escolher(p.cbRegime, "SERIADO");
            // The fixture creates no period under SERIADO, so the list stays empty and its
            // placeholder says there is nothing to choose.
            QCOMPARE(p.cbPeriodo->count(), 0);
            QCOMPARE(p.cbPeriodo->placeholderText(), TfrmSelecaoRelatorio::NadaParaEscolher);
            escolher(p.cbRegime, "CREDITOS");
            // Once CREDITOS has periods, the placeholder is cleared.
            QVERIFY(p.cbPeriodo->placeholderText().isEmpty());
            // The period is picked by id, and activated is emitted so that the faculty and course
            // lists load.
            const int periodo = p.cbPeriodo->findData(FPeriodo);
            QVERIFY(periodo >= 0);
            p.cbPeriodo->setCurrentIndex(periodo);
            emit p.cbPeriodo->activated(periodo);
            // Report 1 and 3.19 use different titles, and each counts only Direito's faculty and
            // course.
            if (acao == "periodo-situacao") {
                QCOMPARE(p.windowTitle(), QStringLiteral("Filtros do relatório..."));
                // only courses with movement in the period
                QCOMPARE(p.cbFaculdade->count(), 1);
                QCOMPARE(p.cbCurso->count(), 1);
            } else {
                QCOMPARE(p.windowTitle(), QStringLiteral("Relatório"));
                QCOMPARE(p.cbFaculdade->count(), 1); // Letras has no bond with occurrences
            }
            escolher(p.cbFaculdade, "FACULDADE DE DIREITO");
            // The pne-faculdade row leaves the course empty, so faculdade_id is sent instead of
            // curso_id.
            if (acao != "periodo-pne-faculdade")
                escolher(p.cbCurso, "DIREITO");
            capturarTela(&p, QStringLiteral("alunos_periodo"));
        } else if (acao.startsWith("seguro-")) {
            auto &p = dynamic_cast<TfrmRelMensalSeguro &>(d);
            // The graduate option is selected at first and shows the occurrence panel.
            QVERIFY(p.rbGraduacao->isChecked() && p.gbOcorrencias->isVisible());
            // The occurrence list starts empty; choosing a type below fills it.
            QCOMPARE(p.lstOcorrencias->count(), 0);
            p.dtInicial->setDate(QDate(2024, 3, 1));
            p.dtFinal->setDate(QDate(2024, 3, 31));
            escolher(p.cbTipoOcorrencia, "EXCLUSÃO");
            // Finds the row of the first item whose text is exactly nome.
            const auto linha = [&p](const char *nome) {
                return p.lstOcorrencias->row(
                    p.lstOcorrencias->findItems(QString::fromUtf8(nome), Qt::MatchExactly).value(0));
            };
            // Desistência is added twice on purpose, giving three grid rows.
            if (acao == "seguro-duas") {
                // the same type may go in twice; Retirar takes out the current row only
                for (const char *nome : {"Conclusão de curso", "Desistência do curso", "Desistência do curso"}) {
                    p.lstOcorrencias->setCurrentRow(linha(nome));
                    p.btAdicionar->click();
                }
                QCOMPARE(p.grdOcorrencias->rowCount(), 3);
                // Row 2 is the second Desistência; Retirar removes only that row, leaving the two
                // quoted entries of the request.
                p.grdOcorrencias->setCurrentCell(2, 0);
                p.btRetirar->click();
                capturarTela(&p, QStringLiteral("mensal_seguro"));
            } else {
                // Adding all and then removing all must return the grid to zero rows before the
                // single pick.
                p.btAdicionarTodas->click();
                QCOMPARE(p.grdOcorrencias->rowCount(), p.lstOcorrencias->count());
                p.btRetirarTodas->click();
                QCOMPARE(p.grdOcorrencias->rowCount(), 0);
                p.lstOcorrencias->setCurrentRow(linha("Expedição de diploma"));
                p.btAdicionar->click();
                // Switching to post-graduate hides the panel but keeps the Expedição entry, which
                // is still sent.
                p.rbPosGraduacao->click();
                QVERIFY(!p.gbOcorrencias->isVisible());
            }
        } else if (acao.startsWith("rel410-")) {
            auto &p = dynamic_cast<TfrmSelecaoRel4_10 &>(d);
            // The dialog opens in by-course mode, with the teacher combo disabled.
            QVERIFY(p.rbPorCurso->isChecked() && p.grdCursos->isEnabled() && !p.cbProfessor->isEnabled());
            escolher(p.cbRegime, "CREDITOS");
            // Only Direito has a class in 2022/2, so the course grid has one row, and it starts
            // unchecked.
            escolher(p.cbPeriodo, "[2022/2]Regular");
            QCOMPARE(p.grdCursos->rowCount(), 1);
            QCOMPARE(p.grdCursos->item(0, 0)->text(), QStringLiteral("[DIR01]DIREITO"));
            QCOMPARE(p.grdCursos->item(0, 0)->checkState(), Qt::Unchecked);
            if (acao == "rel410-todos") {
                // Marking all checks Direito's row, so the request lists 0 followed by its id.
                p.btMarcarTodos->click();
                capturarTela(&p, QStringLiteral("rel4_10"));
            } else if (acao == "rel410-docente") {
                p.grdCursos->item(0, 0)->setCheckState(Qt::Checked); // not sent when filtering by teacher
                // By-teacher mode disables the course grid and enables the teacher combo.
                p.rbPorDocente->click();
                QVERIFY(!p.grdCursos->isEnabled() && p.cbProfessor->isEnabled());
                // The teacher is found by the pessoa_id that initTestCase stored in FProfessor.
                const int i = p.cbProfessor->findData(FProfessor);
                QVERIFY(i >= 0);
                p.cbProfessor->setCurrentIndex(i);
            }
        } else if (acao == "todos" || acao == "curso") {
            // The 4.7 picker keeps year and semester hidden but still loaded with the open period,
            // and neither is sent.
            auto &p = dynamic_cast<TFrmSelecionarAnoSemestreCurso &>(d);
            QVERIFY(p.chkTodosCursos->isVisible());
            QVERIFY(!p.edtAno->isVisible() && !p.edtSemestre->isVisible());
            QCOMPARE(p.edtAno->value(), 2022);
            QCOMPARE(p.edtSemestre->value(), 2);
            QCOMPARE(p.cbCurso->count(), 1);
            escolher(p.cbFaculdade, "FACULDADE DE DIREITO");
            escolher(p.cbCurso, "[DIR01]DIREITO");
            p.chkTodosCursos->setChecked(acao == "todos");
        } else if (acao == "anocurso" || acao == "anotodos") {
            auto &p = dynamic_cast<TFrmSelecionarAnoCurso &>(d);
            QCOMPARE(p.windowTitle(), QStringLiteral("Gerar relatório"));
            QCOMPARE(p.edtAno->value(), 2022);
            QCOMPARE(p.cbCurso->currentText(), QStringLiteral("Todos..."));
            if (acao == "anocurso")
                escolher(p.cbCurso, "[DIR01]DIREITO");
            p.edtAno->setValue(2019);
        } else {
            // Every remaining acao, namely "anosemestre" and "ano", falls through to the year and
            // semester picker.
            auto &p = dynamic_cast<TfrmSelecionarAnoSemestre &>(d);
            // The semester editor is shown only when the link asks for a semester.
            QCOMPARE(p.edtSemestre->isVisible(), acao == "anosemestre");
            // the open period is proposed
            QCOMPARE(p.edtAno->value(), 2022);
            QCOMPARE(p.edtSemestre->value(), 2);
            // The semester is set in both cases but sent only by 4.3.
            p.edtAno->setValue(2021);
            p.edtSemestre->setValue(1);
        }
        // findChild returns the first QPushButton among the dialog's children, and the test relies
        // on that being the confirming button.
        QTest::mouseClick(d.findChild<QPushButton *>(), Qt::LeftButton);
        // once it asked, the dialog steps aside: the report's tab is not left behind it
        QVERIFY(!d.isVisible());
    });
    // The dialog opens during this click, and the callback above fills and confirms it.
    QTest::mouseClick(FPrincipal->item(link), Qt::LeftButton);
    // Confirms that the callback's script ran.
    QVERIFY(msgs.roteiroCumprido());
    // Any message box that appeared fails the row, and its texts are joined into the failure
    // message.
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join("; ")));
    // Exactly one tab must be open after the picker, with the report's title.
    QCOMPARE(FPrincipal->tabs->count(), 1);
    QCOMPARE(FPrincipal->tabs->tabText(0), titulo);
    // The prefix is escaped but esperado is used as a regex, and the anchors require a full-line
    // match. For example, with a course id of 5, "4.7 um curso" becomes "^GET
    // /relatorios/FabricaPDF\?relatorio=PossiveisJubilacoes&&curso_id=5 HTTP/1\.1$". The
    // placeholders keep their braces, so none is a substring of another and the replacement order
    // does not matter.
    const QRegularExpression padrao("^" + QRegularExpression::escape(pedido(QString()))
                                    + QString(esperado)
                                          .replace("{D}", QString::number(FDireito.curso))
                                          .replace("{F}", QString::number(FDireito.faculdade))
                                          .replace("{PR}", QString::number(FProfessor))
                                          .replace("{P}", QString::number(FPeriodo))
                                          .replace("{GP}", QString::number(FGradePenal))
                                          .replace("{G}", QString::number(FGradeCivil))
                                          .replace("{DC}", QString::number(FDisciplinaCivil))
                                          .replace("{Y}", QStringLiteral("2022"))
                                    + " HTTP/1\\.1$");
    // The log may hold other requests, so the row passes if any one line matches.
    const auto chegou = [&] {
        for (const QString &r : FServidor.requisicoes())
            if (padrao.match(r).hasMatch())
                return true;
        return false;
    };
    // Polled for up to 20 seconds; on timeout the message lists every recorded request.
    QTRY_VERIFY2_WITH_TIMEOUT(chegou(), qPrintable(FServidor.requisicoes().join("\n")), 20000);
}

// Rejecting the IDA picker must leave the menu visible, with no tab and no request.
void TstLinks::seletor_cancelado_nao_abre_visualizador()
{
    TMensagensTeste msgs;
    msgs.aoAbrirDialogo([](QDialog &d) { d.reject(); });
    // This is the same IDA link used in the data rows, so a request would be named
    // AcademicosComIDA.
    QTest::mouseClick(FPrincipal->item("W7ActiveLabel15"), Qt::LeftButton);
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(FPrincipal->tabs->count(), 0);
    QVERIFY(FPrincipal->menu->isVisible());
    // The wait gives any stray request time to reach the server before the log is checked.
    QTest::qWait(300);
    // other test programs share the server: look only for this report
    QVERIFY(FServidor.requisicoes().filter("AcademicosComIDA").isEmpty());
}

void TstLinks::sem_periodo_nada_e_pedido_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("1") << "btRel01";
    QTest::newRow("3.19") << "W7ActiveLabel32";
}

// The period is never chosen in the picker, only the regime.
void TstLinks::sem_periodo_nada_e_pedido()
{
    QFETCH(QString, link);
    TMensagensTeste msgs;
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto &p = dynamic_cast<TfrmRelBaseAlunosPeriodo &>(d);
        escolher(p.cbRegime, "CREDITOS");
        // OK with no period must keep the dialog open, which the QVERIFY below checks.
        p.btOk->click();
        QVERIFY(d.isVisible());
    });
    QTest::mouseClick(FPrincipal->item(link), Qt::LeftButton);
    QVERIFY(msgs.roteiroCumprido());
    // Exactly one error message is shown, and no report tab opens.
    QCOMPARE(msgs.textos(), QStringList{"ERRO / Selecione o período letivo para ver o relatório"});
    QCOMPARE(FPrincipal->tabs->count(), 0);
}

// Calls ShowRelatorio directly, without a link or a picker, to send a value that contains a single
// ampersand.
void TstLinks::valor_com_e_comercial_chega_intacto()
{
    // The first value carries " & " and the second is an integer, so the URL has an ampersand
    // inside a value next to the "&&" separators.
    TRelatorioClass(FPrincipal->sessao())
        .ShowRelatorio("AcademicosPorCurso", "Por curso",
                       TRelatorioClass::parametro("rc", "Não encontrado & cia")
                           + TRelatorioClass::parametro("curso", 3));
    auto *v = qobject_cast<TfrmRelatorios *>(FPrincipal->telaDaAba(0));
    QVERIFY(v);
    // The HTML button makes the viewer ask for the page that urlAtual() then points to.
    v->btHtml->click();
    // The page is fetched again from the viewer's current URL so its HTML can be inspected.
    const QByteArray pagina = TServidorRelatoriosTeste::baixar(v->urlAtual());
    // the server read two parameters, the first with its ampersand
    QVERIFY2(pagina.contains("<th>rc</th><td>Não encontrado &amp; cia</td>"), pagina.constData());
    QVERIFY(pagina.contains("<th>curso</th><td>3</td>"));
    // Exactly two header cells show that the ampersand did not split the value into an extra
    // parameter.
    QCOMPARE(pagina.count("<th>"), 2);
}

// Creates the application object that the widgets need and runs every private slot of TstLinks.
QTEST_MAIN(TstLinks)
#include "tst_links.moc"
