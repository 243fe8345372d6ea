/*
 * Tests the course-wide exclusion screen against a database seeded once in initTestCase with two
 * courses, three periods, six students with bonds, occurrences, class enrolments and library
 * loans, plus one user allowed to write and one who only reads. Each test opens the screen with
 * abrir, moves candidates to the selected list and picks the occurrence type and period. It then
 * fills dates and clicks btExcluir, answering message boxes through TMensagensTeste. The database
 * is read back as sorted text lines by ocorrencias, datas and matriculas and compared with
 * expected lists. init undoes what a run wrote and checks that baseline; cleanup restores the
 * global destination registry.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "enrolment/UnMatricularEmLoteProgresso.h"
#include "status_batch/UnExclusaoConclusaoDiplomacao.h"
#include "students/UnRegrasDiploma.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// Closing many bonds of a course at once: the candidates and their filters, the library pendency,
// and the run that writes exactly the occurrences and dates asked for, or nothing at all.
class TstExclusao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void busca_lista_os_vinculos_do_curso_pelos_filtros_data();
    void busca_lista_os_vinculos_do_curso_pelos_filtros();
    void pendencia_na_biblioteca_pinta_de_vermelho_e_pede_confirmacao();
    void registrar_grava_as_ocorrencias_e_as_datas_de_cada_selecionado_data();
    void registrar_grava_as_ocorrencias_e_as_datas_de_cada_selecionado();
    void diploma_sem_conclusao_nomeia_os_alunos_e_nao_grava_nada();
    void dados_recusados_antes_de_gravar_data();
    void dados_recusados_antes_de_gravar();
    void ocorrencia_ja_registrada_e_recusada_e_vinculo_repetido_grava_uma_vez();
    void cancelar_durante_a_gravacao_nao_grava_nada();
    void sem_direito_de_incluir_a_gravacao_fica_desligada();
    void historico_e_ocorrencias_abrem_o_vinculo_clicado();
    void conclusao_invalida_ao_sair_do_campo_volta_a_ele();

private:
    std::unique_ptr<TFrmExclusaoConclusaoDiplomacao> abrir(TSessao &sessao);
    static QStringList nomes(const TModeloVinculosExclusao &modelo);
    static int linha(const TModeloVinculosExclusao &modelo, const QString &nome);
    static void duploClique(QTableView *grade, int linha);
    // Moves the named candidates to the selected list (none of them owes the library).
    static void selecionar(TFrmExclusaoConclusaoDiplomacao &tela, const QStringList &nomes);
    // Type (by name) and the fixture's period; the dates left to the test.
    void escolherTipoEPeriodo(TFrmExclusaoConclusaoDiplomacao &tela, const QString &tipo);
    // Every exclusion occurrence of the fixture's period, "NAME: SIGLA year/semester date obs".
    QStringList ocorrencias() const;
    // "NAME: conclusion ceremony diploma" of every student.
    QStringList datas() const;
    // "NAME: situation" of every enrolment.
    QStringList matriculas() const;

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FEng, FMed;
    // Ids of the 2010/1, 2023/2 and 2024/1 periods; FPeriodo is the one every run writes to and
    // the one init cleans.
    int FAntigo = 0, FAnterior = 0, FPeriodo = 0;
    TFabricaTeste::Aluno FAna, FDiego;
    // Copy of the registry taken after setup; cleanup writes it back after any test that replaces
    // its entries.
    TDestinosAcademico FDestinos;
};

namespace {
// These texts are matched with findText in the type combo, and they are also the type names each
// bond's last occurrence must carry after a run.
const QString Conclusao = QStringLiteral("Conclusão de curso");
const QString Diploma = QStringLiteral("Expedição de diploma");
const QString Desistencia = QStringLiteral("Desistência do curso");
// The four ENG students that have a situation, in name order; Elisa belongs to MED and Fabio has
// no occurrence.
const QStringList Todos{"ANA LIMA", "BRUNO DIAS", "CARLA REIS", "DIEGO SOUZA"};
// Each line reads NAME: conclusion ceremony diploma, with - for null; only Diego starts with a
// conclusion date, set in initTestCase.
const QStringList DatasIniciais{"ANA LIMA: - - -", "BRUNO DIAS: - - -", "CARLA REIS: - - -",
                                "DIEGO SOUZA: 15/12/2023 - -", "ELISA MOTA: - - -", "FABIO NUNES: - - -"};
// Situation values per enrolment: Ana and Carla in the 2024/1 class, plus Carla's second enrolment
// created with 2.
const QStringList MatriculasIniciais{"ANA LIMA: 1", "CARLA REIS: 1", "CARLA REIS: 2"};
} // namespace

void TstExclusao::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    FEng = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FMed = f.cursoComEstrutura("MED", "MEDICINA");
    FAntigo = f.periodo(2010, 1);
    FAnterior = f.periodo(2023, 2);
    FPeriodo = f.periodo(2024, 1);
    // The extra 2010 is Ana's entry year, which the 'ingresso em 2010' row filters on.
    FAna = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), FEng, "2010X1", 2010);
    const auto bruno = f.alunoComVinculo("BRUNO DIAS", TFabricaTeste::cpf(2), FEng, "2020X2");
    const auto carla = f.alunoComVinculo("CARLA REIS", TFabricaTeste::cpf(3), FEng, "2020X3");
    FDiego = f.alunoComVinculo("DIEGO SOUZA", TFabricaTeste::cpf(4), FEng, "2019X4");
    const auto elisa = f.alunoComVinculo("ELISA MOTA", TFabricaTeste::cpf(5), FMed, "2020X5");
    // Fabio's bond has no occurrence yet, so no situation: never listed
    f.alunoComVinculo("FABIO NUNES", TFabricaTeste::cpf(6), FEng, "2020X6");
    f.ocorrencia(FAna.cursaCurso, "IVE", FAntigo, QDate(2010, 2, 1));
    // Every student gets a MAT in 2023/2, so the 2023 enrolment filter alone would match all four
    // ENG students; only Carla also gets one in 2024/1.
    for (const auto &a : {FAna, bruno, carla, FDiego, elisa})
        f.ocorrencia(a.cursaCurso, "MAT", FAnterior, QDate(2023, 8, 1));
    f.ocorrencia(carla.cursaCurso, "MAT", FPeriodo, QDate(2024, 2, 10));
    // Diego's ECC is in 2023/2, outside FPeriodo, so ocorrencias() never lists it and init never
    // deletes it; it is what lets him take a diploma while Ana and Carla cannot.
    f.ocorrencia(FDiego.cursaCurso, "ECC", FAnterior, QDate(2023, 12, 15));
    FBanco.conexao().executar("UPDATE secretaria.academicos SET data_conclusao = DATE '2023-12-15' WHERE id = :id",
                              {{"id", FDiego.academico}});
    // Ana and Carla are in a class of the period; Carla also has an enrolment cancelled long ago
    const int turma = f.turma(f.disciplinaNaEstrutura(FEng.estrutura, "ET101", "CÁLCULO", 60), FPeriodo, FEng.curso);
    f.matricula(FAna.cursaCurso, turma);
    f.matricula(carla.cursaCurso, turma);
    f.matricula(carla.cursaCurso, turma, 2);
    // Bruno has a loan overdue; Ana returned hers and Carla's is not due yet
    FBanco.executar("INSERT INTO biblioteca.materiais (id, titulo) VALUES (1, 'CÁLCULO I');"
                    "INSERT INTO biblioteca.exemplares (id, material_id) VALUES (1, 1), (2, 1), (3, 1)");
    // Each loan is dated 30 days back, falls due at today plus prazo, and %1 is the return date.
    // Bruno is due 10 days ago and has not returned it; Ana was due 25 days ago but returned it 20
    // days ago; Carla is due in 5 days.
    const QString emprestimo = QStringLiteral(
        "INSERT INTO biblioteca.emprestimos (estatus_id, exemplar_id, data_emprestimo, data_previsao, "
        "data_devolucao, estado) VALUES (:e, :x, CURRENT_DATE - 30, CURRENT_DATE + CAST(:prazo AS integer), %1, 1)");
    FBanco.conexao().executar(emprestimo.arg("NULL"), {{"e", bruno.estatus}, {"x", 1}, {"prazo", -10}});
    FBanco.conexao().executar(emprestimo.arg("CURRENT_DATE - 20"), {{"e", FAna.estatus}, {"x", 2}, {"prazo", -25}});
    FBanco.conexao().executar(emprestimo.arg("NULL"), {{"e", carla.estatus}, {"x", 3}, {"prazo", 5}});

    f.funcionario("sec", "1001");
    const int g = f.grupo("SECRETARIA", 1);
    f.membro(g, "1001");
    // Full grant on the screen's resource for the secretary that most tests use.
    f.direito(g, "1001", "exclusao_conclusao_diplomacao", "Operacoes", true, true, true, true);
    FSessao = FBanco.novaSessao("sec", "1001");
    f.funcionario("leitor", "1002");
    const int leitores = f.grupo("CONSULTA", 2);
    f.membro(leitores, "1002");
    // The reader's grant differs only in the second flag, which the no-right test ties to
    // btExcluir staying disabled.
    f.direito(leitores, "1002", "exclusao_conclusao_diplomacao", "Operacoes", true, false, true, true);
    FDestinos = TDestinosAcademico::registrados();
}

void TstExclusao::init()
{
    // back to the fixture: what a run wrote goes away
    FBanco.conexao().executar(
        "DELETE FROM secretaria.ocorrencias o USING secretaria.tipos_ocorrencia t WHERE t.id = o.tipo_ocorrencia_id "
        "AND t.tipo = 'EXC' AND o.periodo_letivo_id = :p",
        {{"p", FPeriodo}});
    // Diego keeps his seeded conclusion date and everyone loses ceremony and diploma dates.
    // Enrolments cancelled by a run carry an observation and go back to 1; the fixture's
    // situation-2 enrolment must survive this filter, as the baseline check below requires.
    FBanco.executar("UPDATE secretaria.academicos SET data_conclusao = NULL, data_colacao_grau = NULL, "
                    "data_diplomacao = NULL WHERE nome <> 'DIEGO SOUZA';"
                    "UPDATE secretaria.academicos SET data_colacao_grau = NULL, data_diplomacao = NULL;"
                    "UPDATE secretaria.matriculas SET situacao = 1, observacao = NULL, data_cancelamento = NULL, "
                    "tipo_cancelamento = NULL WHERE situacao = 2 AND observacao IS NOT NULL");
    // A failure here means an earlier test left data behind, not that this test is wrong.
    QCOMPARE(datas(), DatasIniciais);
    QCOMPARE(matriculas(), MatriculasIniciais);
}

// The registry is global, so handlers replaced by historico_e_ocorrencias_abrem_o_vinculo_clicado
// would otherwise leak into later tests.
void TstExclusao::cleanup() { TDestinosAcademico::registrados() = FDestinos; }

std::unique_ptr<TFrmExclusaoConclusaoDiplomacao> TstExclusao::abrir(TSessao &sessao)
{
    auto tela = std::make_unique<TFrmExclusaoConclusaoDiplomacao>(sessao);
    tela->show();
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so it is
    // emitted by hand to trigger the screen's reaction to the choice.
    const auto escolher = [](QComboBox *caixa, const QVariant &chave) {
        const int i = caixa->findData(chave);
        caixa->setCurrentIndex(i);
        emit caixa->activated(i);
    };
    escolher(tela->cbFaculdade, FEng.faculdade);
    escolher(tela->cbCurso, FEng.curso);
    // The first search fills the candidate grid before the caller continues.
    QTest::mouseClick(tela->btMostrar, Qt::LeftButton);
    return tela;
}

QStringList TstExclusao::nomes(const TModeloVinculosExclusao &modelo)
{
    QStringList r;
    for (const TVinculoExclusao &l : modelo.linhas())
        r << l.nome;
    return r;
}

int TstExclusao::linha(const TModeloVinculosExclusao &modelo, const QString &nome)
{
    // Gives -1 for a name that is not in the grid, which duploClique rejects.
    return int(nomes(modelo).indexOf(nome));
}

void TstExclusao::duploClique(QTableView *grade, int linha)
{
    // QVERIFY only returns from this helper, but the failure is still recorded against the running
    // test.
    QVERIFY(linha >= 0);
    // The screen moves the bond between lists on this signal; column 0 of the row is enough.
    emit grade->doubleClicked(grade->model()->index(linha, 0));
}

void TstExclusao::selecionar(TFrmExclusaoConclusaoDiplomacao &tela, const QStringList &nomes)
{
    for (const QString &nome : nomes)
        duploClique(tela.gridCandidatos, linha(*tela.candidatos, nome));
}

void TstExclusao::escolherTipoEPeriodo(TFrmExclusaoConclusaoDiplomacao &tela, const QString &tipo)
{
    // Only the period emits activated; the tests then read 2024 and 1 in edtAno and cbSemestre.
    tela.cbTipo->setCurrentIndex(tela.cbTipo->findText(tipo));
    const int i = tela.cbPeriodo->findData(FPeriodo);
    tela.cbPeriodo->setCurrentIndex(i);
    emit tela.cbPeriodo->activated(i);
}

QStringList TstExclusao::ocorrencias() const
{
    QStringList r;
    // A line ends in ' (cadastro?)' when its registration date is not today, so expected lines
    // without it show the rows were written today.
    QSqlQuery q = FBanco.conexao().executar(
        "SELECT acd.nome || ': ' || t.sigla || ' ' || o.ano || '/' || o.semestre || ' ' || "
        "COALESCE(to_char(o.data, 'DD/MM/YYYY'), '-') || ' ' || COALESCE(o.obs, '-') "
        "|| CASE WHEN o.data_cadastro = CURRENT_DATE THEN '' ELSE ' (cadastro?)' END "
        "FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
        "JOIN secretaria.cursa_curso cc ON cc.id = o.cursa_curso_id "
        "JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
        "WHERE t.tipo = 'EXC' AND o.periodo_letivo_id = :p ORDER BY acd.nome, o.id",
        {{"p", FPeriodo}});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList TstExclusao::datas() const
{
    QStringList r;
    QSqlQuery q = FBanco.conexao().executar(
        "SELECT nome || ': ' || COALESCE(to_char(data_conclusao, 'DD/MM/YYYY'), '-') || ' ' || "
        "COALESCE(to_char(data_colacao_grau, 'DD/MM/YYYY'), '-') || ' ' || "
        "COALESCE(to_char(data_diplomacao, 'DD/MM/YYYY'), '-') FROM secretaria.academicos ORDER BY nome");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList TstExclusao::matriculas() const
{
    QStringList r;
    QSqlQuery q = FBanco.conexao().executar(
        "SELECT acd.nome || ': ' || m.situacao FROM secretaria.matriculas m "
        "JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id "
        "JOIN secretaria.academicos acd ON acd.id = cc.academico_id ORDER BY acd.nome, m.situacao");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

void TstExclusao::busca_lista_os_vinculos_do_curso_pelos_filtros_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("ingresso");
    QTest::addColumn<QString>("matricula");
    QTest::addColumn<QStringList>("esperados");
    // The - entry means no filter for that year.
    QTest::newRow("sem filtro: todos com situação, por nome") << "" << "-" << "-" << Todos;
    QTest::newRow("ingresso em 2010") << "" << "2010" << "-" << QStringList{"ANA LIMA"};
    QTest::newRow("matrícula em 2024") << "" << "-" << "2024" << QStringList{"CARLA REIS"};
    QTest::newRow("matrícula em 2023 e ingresso em 2010") << "" << "2010" << "2023" << QStringList{"ANA LIMA"};
    QTest::newRow("parte do nome, sem caixa") << "dIeGo" << "-" << "-" << QStringList{"DIEGO SOUZA"};
    // A % in the name matches no one, so the name is not used as a LIKE pattern.
    QTest::newRow("curinga tomado como texto") << "%" << "-" << "-" << QStringList();
    QTest::newRow("ninguém no ano") << "" << "2015" << "-" << QStringList();
}

void TstExclusao::busca_lista_os_vinculos_do_curso_pelos_filtros()
{
    QFETCH(QString, nome);
    QFETCH(QString, ingresso);
    QFETCH(QString, matricula);
    QFETCH(QStringList, esperados);
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    // The entry-year list starts at 2000 after the - entry, and the enrolment-year list ends at
    // the current year.
    QCOMPARE(tela->cbAnoIngresso->itemText(0), QStringLiteral("-"));
    QCOMPARE(tela->cbAnoIngresso->itemText(1), QStringLiteral("2000"));
    QCOMPARE(tela->cbAnoMatricula->itemText(tela->cbAnoMatricula->count() - 1),
             QString::number(QDate::currentDate().year()));
    tela->edtNome->setText(nome);
    tela->cbAnoIngresso->setCurrentText(ingresso);
    tela->cbAnoMatricula->setCurrentText(matricula);
    QTest::mouseClick(tela->btMostrar, Qt::LeftButton);
    QCOMPARE(nomes(*tela->candidatos), esperados);
    // a course whose search finds nobody hides the options
    QCOMPARE(tela->gbOpcoes->isVisible(), !esperados.isEmpty());
    // Even a search that finds no one raises no message.
    QCOMPARE(msgs.textos(), QStringList());
}

void TstExclusao::pendencia_na_biblioteca_pinta_de_vermelho_e_pede_confirmacao()
{
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    const auto fundo = [&](const QString &n) {
        return tela->candidatos->index(linha(*tela->candidatos, n), 0).data(Qt::BackgroundRole).value<QColor>();
    };
    // Only Bruno's unreturned overdue loan counts; Ana's past-due loan was returned and Carla's is
    // not yet due.
    QCOMPARE(fundo("BRUNO DIAS"), QColor(Qt::red));
    for (const char *n : {"ANA LIMA", "CARLA REIS", "DIEGO SOUZA"})
        QCOMPARE(fundo(n), QColor(Qt::white));
    // Column 1 of Bruno's row reads 1.
    QCOMPARE(tela->candidatos->index(linha(*tela->candidatos, "BRUNO DIAS"), 1).data().toInt(), 1);

    const QString pergunta = QStringLiteral(
        "Confirmar / Este aluno possui pêndencias na biblioteca. Tem certeza que deseja selecioná-lo?");
    // With No the move is refused and both lists stay as they were.
    msgs.responder(QMessageBox::No);
    selecionar(*tela, {"BRUNO DIAS"});
    QCOMPARE(msgs.textos(), QStringList{pergunta});
    QCOMPARE(nomes(*tela->candidatos), Todos);
    QCOMPARE(nomes(*tela->selecionados), QStringList());
    msgs.responder(QMessageBox::Yes);
    // Only Bruno triggers the question and Ana moves silently, giving two questions in all.
    selecionar(*tela, {"BRUNO DIAS", "ANA LIMA"});
    QCOMPARE(msgs.textos(), QStringList({pergunta, pergunta}));
    QCOMPARE(nomes(*tela->selecionados), QStringList({"BRUNO DIAS", "ANA LIMA"}));
    QCOMPARE(nomes(*tela->candidatos), QStringList({"CARLA REIS", "DIEGO SOUZA"}));
    // a new search keeps the selection and does not offer it again
    QTest::mouseClick(tela->btMostrar, Qt::LeftButton);
    QCOMPARE(nomes(*tela->candidatos), QStringList({"CARLA REIS", "DIEGO SOUZA"}));
    // back to the candidates without a question
    duploClique(tela->gridSelecionados, 0);
    QCOMPARE(nomes(*tela->selecionados), QStringList{"ANA LIMA"});
    QCOMPARE(nomes(*tela->candidatos), QStringList({"CARLA REIS", "DIEGO SOUZA", "BRUNO DIAS"}));
    QCOMPARE(msgs.textos().size(), 2);
}

void TstExclusao::registrar_grava_as_ocorrencias_e_as_datas_de_cada_selecionado_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QStringList>("alunos");
    QTest::addColumn<QString>("resumo");
    QTest::addColumn<QStringList>("gravadas");
    QTest::addColumn<QStringList>("datasDepois");
    QTest::addColumn<QStringList>("matriculasDepois");
    // Desistência rows use today's date, so their expected lines are built at run time.
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    QStringList conclusao = DatasIniciais;
    conclusao[0] = "ANA LIMA: 10/07/2024 - -";
    conclusao[2] = "CARLA REIS: 10/07/2024 - -";
    // Conclusion writes 10/07/2024 into the records of Ana and Carla (indexes 0 and 2 of
    // DatasIniciais) and also uses it as the occurrence date.
    QTest::newRow("conclusão: a data de conclusão no cadastro")
        << Conclusao << QStringList{"ANA LIMA", "CARLA REIS"}
        << "A conclusão em 10/07/2024 será gravada no cadastro de 2 aluno(s)."
        << QStringList{"ANA LIMA: ECC 2024/1 10/07/2024 turma de 2024", "CARLA REIS: ECC 2024/1 10/07/2024 turma de 2024"}
        << conclusao << MatriculasIniciais;
    QStringList diploma = DatasIniciais;
    diploma[3] = "DIEGO SOUZA: 15/12/2023 20/03/2024 05/06/2024";
    // Diploma dates the occurrence on the ceremony day; Diego keeps his conclusion and gains
    // ceremony and diploma dates.
    QTest::newRow("diploma: colação e diplomação no cadastro")
        << Diploma << QStringList{"DIEGO SOUZA"}
        << "A colação de grau em 20/03/2024 e a diplomação em 05/06/2024 serão gravadas no cadastro de 1 aluno(s)."
        << QStringList{"DIEGO SOUZA: EDI 2024/1 20/03/2024 turma de 2024"} << diploma << MatriculasIniciais;
    // Carla's 2024/1 enrolment in situation 1 is cancelled, which gives the count of 1: Bruno has
    // no enrolment and her other one is already 2.
    QTest::newRow("desistência: data do dia, cadastro intocado, matrículas do período canceladas")
        << Desistencia << QStringList{"BRUNO DIAS", "CARLA REIS"}
        << "1 matrícula(s) em turmas deste periodo letivo serão canceladas."
        << QStringList{"BRUNO DIAS: EDE 2024/1 " + hoje + " turma de 2024",
                       "CARLA REIS: EDE 2024/1 " + hoje + " turma de 2024"}
        << DatasIniciais << QStringList{"ANA LIMA: 1", "CARLA REIS: 2", "CARLA REIS: 2"};
}

void TstExclusao::registrar_grava_as_ocorrencias_e_as_datas_de_cada_selecionado()
{
    QFETCH(QString, tipo);
    QFETCH(QStringList, alunos);
    QFETCH(QString, resumo);
    QFETCH(QStringList, gravadas);
    QFETCH(QStringList, datasDepois);
    QFETCH(QStringList, matriculasDepois);
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    msgs.responder(QMessageBox::Yes); // Bruno owes the library
    selecionar(*tela, alunos);
    // Drops Bruno's question so the check below sees only the run's own messages.
    msgs.limpar();
    escolherTipoEPeriodo(*tela, tipo);
    QCOMPARE(tela->edtAno->value(), 2024);
    QCOMPARE(tela->cbSemestre->currentText(), QStringLiteral("1"));
    // the date fields of the kind chosen
    QCOMPARE(tela->edtDataConclusao->isVisibleTo(tela.get()), tipo == Conclusao);
    QCOMPARE(tela->edtDataColacao->isVisibleTo(tela.get()), tipo == Diploma);
    QCOMPARE(tela->dtOcorrencia->isVisibleTo(tela.get()), tipo == Desistencia);
    // All three date fields are filled whatever the type; the expected results show that only the
    // chosen type's fields are used.
    tela->edtDataConclusao->setText("10/07/2024");
    tela->edtDataColacao->setText("20/03/2024");
    tela->edtDataDiplomacao->setText("05/06/2024");
    tela->memObs->setPlainText("turma de 2024");
    // Answers the confirmation asked before writing.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    // The period label is taken from the combo rather than written into the test.
    const QString periodo = tela->cbPeriodo->currentText();
    const QString data = tipo == Desistencia ? QDate::currentDate().toString("dd/MM/yyyy")
                         : tipo == Diploma   ? QStringLiteral("20/03/2024")
                                             : QStringLiteral("10/07/2024");
    // The confirmation states type, count, period, year, semester, date and the type's summary;
    // the success alert follows it.
    QCOMPARE(msgs.textos(),
             QStringList({QStringLiteral("Confirmação / Tem certeza que deseja registrar, %1, para os alunos "
                                         "selecionados?\n\nSerão gravadas %2 ocorrência(s) \"%1\" no periodo letivo "
                                         "%3, ano 2024, semestre 1, com data %4.\n%5")
                              .arg(tipo)
                              .arg(alunos.size())
                              .arg(periodo, data, resumo),
                          "Alerta / Operação realizada com sucesso"}));
    QCOMPARE(ocorrencias(), gravadas);
    QCOMPARE(datas(), datasDepois);
    QCOMPARE(matriculas(), matriculasDepois);
    // the bonds' situation follows
    for (const TVinculoExclusao &l : tela->selecionados->linhas())
        QCOMPARE(FBanco.conexao()
                     .valor("SELECT t.nome FROM secretaria.cursa_curso cc JOIN secretaria.tipos_ocorrencia t "
                            "ON t.id = cc.ultima_ocorrencia_id WHERE cc.id = :cc",
                            {{"cc", l.cursaCurso}})
                     .toString(),
                 tipo);
    // A successful run leaves no transaction open on the session's connection.
    QVERIFY(!FSessao->Conexao.emTransacao());
}

void TstExclusao::diploma_sem_conclusao_nomeia_os_alunos_e_nao_grava_nada()
{
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    selecionar(*tela, {"ANA LIMA", "DIEGO SOUZA", "CARLA REIS"});
    escolherTipoEPeriodo(*tela, Diploma);
    tela->edtDataColacao->setText("20/03/2024");
    tela->edtDataDiplomacao->setText("05/06/2024");
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    // Diego passes because of his 2023/2 ECC; the others are listed in name order, and the check
    // stops the whole run.
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Atenção, o(s) aluno(s) \nANA LIMA\nCARLA REIS\n não possuem "
                                        "ocorrências ECC"});
    QCOMPARE(ocorrencias(), QStringList());
    QCOMPARE(datas(), DatasIniciais);
}

void TstExclusao::dados_recusados_antes_de_gravar_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("comPeriodo");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("conclusao");
    QTest::addColumn<QString>("colacao");
    QTest::addColumn<QString>("diplomacao");
    QTest::addColumn<QString>("mensagem");
    // Each row leaves one problem; the expected alert must be the only message, and nothing may be
    // written.
    QTest::newRow("sem tipo") << QString() << true << 2024 << "" << "" << "" << "Tipo de ocorrência não informado";
    QTest::newRow("sem periodo") << Conclusao << false << 2024 << "10/07/2024" << "" << ""
                                 << "Periodo letivo não informado.";
    // 2023 against the chosen 2024/1 period is refused even though the date is valid.
    QTest::newRow("ano fora do periodo")
        << Conclusao << true << 2023 << "10/07/2024" << "" << ""
        << "O ano e o semestre da ocorrência devem ser os do periodo letivo escolhido (2024/1).";
    QTest::newRow("conclusão vazia") << Conclusao << true << 2024 << "" << "" << ""
                                     << "Data de conclusão inválida ou não informada";
    // 31/02/2024 is not a calendar date.
    QTest::newRow("conclusão fora do calendário") << Conclusao << true << 2024 << "31/02/2024" << "" << ""
                                                   << "Data de conclusão inválida ou não informada";
    // Both date errors arrive in one alert, joined by a newline.
    QTest::newRow("diploma sem as duas datas")
        << Diploma << true << 2024 << "" << "" << ""
        << "Data de colação inválida ou não informada\nData de diplomação inválida ou não informada";
    // 13/13/2024 is invalid; the empty conclusion field is not checked for a diploma.
    QTest::newRow("diploma sem diplomação") << Diploma << true << 2024 << "" << "20/03/2024" << "13/13/2024"
                                            << "Data de diplomação inválida ou não informada";
    QTest::newRow("diplomação antes da colação") << Diploma << true << 2024 << "" << "20/03/2024" << "19/03/2024"
                                                 << TRegrasDiploma::MsgDataAnterior;
}

void TstExclusao::dados_recusados_antes_de_gravar()
{
    QFETCH(QString, tipo);
    QFETCH(bool, comPeriodo);
    QFETCH(int, ano);
    QFETCH(QString, conclusao);
    QFETCH(QString, colacao);
    QFETCH(QString, diplomacao);
    QFETCH(QString, mensagem);
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    selecionar(*tela, {"DIEGO SOUZA"});
    // Without a period only the type changes, so no activated signal fills the year and semester.
    if (comPeriodo)
        escolherTipoEPeriodo(*tela, tipo);
    else
        tela->cbTipo->setCurrentIndex(tela->cbTipo->findText(tipo));
    // Set after the period handler, so the row's year overrides the one it filled.
    tela->edtAno->setValue(ano);
    tela->edtDataConclusao->setText(conclusao);
    tela->edtDataColacao->setText(colacao);
    tela->edtDataDiplomacao->setText(diplomacao);
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Alerta / " + mensagem});
    QCOMPARE(ocorrencias(), QStringList());
    QCOMPARE(datas(), DatasIniciais);
}

void TstExclusao::ocorrencia_ja_registrada_e_recusada_e_vinculo_repetido_grava_uma_vez()
{
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    selecionar(*tela, {"ANA LIMA", "CARLA REIS"});
    escolherTipoEPeriodo(*tela, Conclusao);
    tela->edtDataConclusao->setText("10/07/2024");
    // Carla already has it: the run names her and writes nothing for anyone
    FBanco.conexao().executar("INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, "
                              "semestre, periodo_letivo_id) SELECT cc.id, 1, DATE '2024-06-01', 2024, 1, :p FROM "
                              "secretaria.cursa_curso cc WHERE cc.rga = '2020X3'",
                              {{"p", FPeriodo}});
    // The snapshot includes Carla's row inserted just above.
    const QStringList antes = ocorrencias();
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Atenção, o(s) aluno(s) \nCARLA REIS\n já possuem esta ocorrência "
                                        "neste periodo letivo"});
    QCOMPARE(ocorrencias(), antes);
    QCOMPARE(datas(), DatasIniciais);

    // a bond asked for twice is written once
    TExclusaoAlunos::Pedido pedido{.tipo = 1, .sigla = "ECC", .periodo = FPeriodo, .ano = 2024, .semestre = 1,
                                   .data = QDate(2024, 7, 10), .colacao = {}, .diplomacao = {}, .obs = "x",
                                   .vinculos = {{FAna.academico, FAna.cursaCurso}, {FAna.academico, FAna.cursaCurso}}};
    // Called directly with the screen's progress object; the duplicate pair in vinculos must
    // produce a single occurrence.
    QVERIFY(TExclusaoAlunos::registrar(FSessao->Conexao, pedido, *tela->findChild<TProgressoLote *>()));
    // Lines are sorted by name, so Ana's new line comes before Carla's.
    QCOMPARE(ocorrencias(), QStringList({"ANA LIMA: ECC 2024/1 10/07/2024 x", antes.first()}));
}

void TstExclusao::cancelar_durante_a_gravacao_nao_grava_nada()
{
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    selecionar(*tela, {"ANA LIMA", "CARLA REIS", "DIEGO SOUZA"});
    escolherTipoEPeriodo(*tela, Desistencia);
    msgs.responder(QMessageBox::Yes);
    // the click arrives while the first bond is being written, as the bar keeps the window live
    QTimer::singleShot(0, tela->btCancelar, &QPushButton::click);
    QTest::mouseClick(tela->btExcluir, Qt::LeftButton);
    // Only the last message is checked; the confirmation comes before it.
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Operação cancelada. Nenhuma ocorrência foi gravada."));
    QCOMPARE(ocorrencias(), QStringList());
    QCOMPARE(matriculas(), MatriculasIniciais);
    // Nothing from the first bond survives, the transaction is closed, and the screen is ready for
    // another run with its progress bar hidden.
    QVERIFY(!FSessao->Conexao.emTransacao());
    QVERIFY(tela->btExcluir->isEnabled());
    QVERIFY(!tela->pbProgresso->isVisible());
}

void TstExclusao::sem_direito_de_incluir_a_gravacao_fica_desligada()
{
    auto leitor = FBanco.novaSessao("leitor", "1002");
    TMensagensTeste msgs;
    auto tela = abrir(*leitor);
    QCOMPARE(nomes(*tela->candidatos), Todos);
    selecionar(*tela, {"ANA LIMA"});
    escolherTipoEPeriodo(*tela, Desistencia);
    QVERIFY(!tela->btExcluir->isEnabled());
    QVERIFY(tela->btExcluir->toolTip().startsWith(QStringLiteral("Sem permissão: ")));
    // Calling the slot directly, past the disabled button, still shows nothing and writes nothing.
    tela->excluir();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(ocorrencias(), QStringList());
}

void TstExclusao::historico_e_ocorrencias_abrem_o_vinculo_clicado()
{
    QStringList abertos;
    // tela is captured by value because the outer lambda's parameter is gone by the time the
    // returned handler runs; abertos outlives the screen.
    const auto registrar = [&](const char *tela) {
        return [&abertos, tela](TSessao &, QWidget *, const TVinculoAcademico &v) {
            abertos << QStringLiteral("%1 %2/%3").arg(tela).arg(v.academico).arg(v.cursaCurso);
        };
    };
    auto &d = TDestinosAcademico::registrados();
    d.historico = registrar("historico");
    d.ocorrencias = registrar("ocorrencias");
    // A null destination disables btCompilacao with the TMotivo::SemTela tooltip checked at the
    // end.
    d.compilacao = nullptr;
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    // Before any row is clicked the history button is disabled and explains why.
    QVERIFY(!tela->btHistorico->isEnabled());
    QCOMPARE(tela->btHistorico->toolTip(), TMotivo::ComRegistro);
    selecionar(*tela, {"DIEGO SOUZA"});
    const QModelIndex ana = tela->candidatos->index(linha(*tela->candidatos, "ANA LIMA"), 0);
    // The grid clicked last decides which bond opens: Ana from the candidates for the history,
    // then Diego from the selected list for the occurrences.
    emit tela->gridCandidatos->clicked(ana);
    QTest::mouseClick(tela->btHistorico, Qt::LeftButton);
    emit tela->gridSelecionados->clicked(tela->selecionados->index(0, 0));
    QTest::mouseClick(tela->btOcorrencias, Qt::LeftButton);
    QCOMPARE(abertos, QStringList({QStringLiteral("historico %1/%2").arg(FAna.academico).arg(FAna.cursaCurso),
                                   QStringLiteral("ocorrencias %1/%2").arg(FDiego.academico).arg(FDiego.cursaCurso)}));
    // the compilation is not in this version
    QVERIFY(!tela->btCompilacao->isEnabled());
    QCOMPARE(tela->btCompilacao->toolTip(), TMotivo::SemTela);
}

void TstExclusao::conclusao_invalida_ao_sair_do_campo_volta_a_ele()
{
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    escolherTipoEPeriodo(*tela, Conclusao);
    // Tab moves focus only in the active window, so the screen must be activated first.
    QApplication::setActiveWindow(tela.get());
    QVERIFY(QTest::qWaitForWindowActive(tela.get()));
    tela->edtDataConclusao->setFocus();
    // The typed digits form no valid date, so leaving the field must be refused.
    QTest::keyClicks(tela->edtDataConclusao, "3102");
    QTest::keyClick(tela->edtDataConclusao, Qt::Key_Tab);
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Data de conclusão inválida, corrija para prosseguir"});
    // Focus comes back on a later event, hence the polling.
    QTRY_COMPARE(QApplication::focusWidget(), tela->edtDataConclusao);
    // a valid date lets it go
    tela->edtDataConclusao->setText("10/07/2024");
    QTest::keyClick(tela->edtDataConclusao, Qt::Key_Tab);
    // Leaving with a valid date adds no second alert.
    QCOMPARE(msgs.textos().size(), 1);
}

QTEST_MAIN(TstExclusao)
#include "tst_exclusao.moc"
