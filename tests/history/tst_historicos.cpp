/*
 * Tests the academic history screens against a test database built once by a factory. It holds a
 * staff user in a group with rights on HISTORICO_ACADEMICO, a course whose structure has two
 * 60-hour subjects, a student bond and period 2020/1. init wipes the history, equivalence,
 * exemption and teacher-training tables before each test, so every test starts without history
 * entries, and entradaComDuasLigacoes adds one entry with grade 8 linked to both subjects. The
 * tests check that out-of-range grades or absences are refused on save with nothing written, and
 * that a save failing at any statement leaves entry and links untouched. They also check that a
 * full save writes entry, links and one log row, that opening the screen costs the same statements
 * for 1 or 41 rows, that grouping by type makes tabs, and the teacher-training hour limit.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "forms/UnLista.h"
#include "history/UnEditHistorico.h"
#include "history/UnHistoricos.h"
#include "history/UnPaginasHistorico.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

class TstHistoricos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void nota_ou_faltas_fora_da_faixa_sao_recusadas_ao_salvar_e_nada_e_gravado_data();
    void nota_ou_faltas_fora_da_faixa_sao_recusadas_ao_salvar_e_nada_e_gravado();
    void edicao_que_falha_em_qualquer_instrucao_mantem_todas_as_ligacoes();
    void edicao_grava_a_entrada_e_troca_as_ligacoes_juntas();
    void abrir_o_historico_custa_as_mesmas_instrucoes_com_poucas_ou_muitas_linhas();
    void aproveitamento_em_analise_fica_fora_e_tipo_agrupa_em_abas();
    void formacao_de_professores_aceita_ate_o_limite_medido_antes_da_adicao();

private:
    // An entry of the fixture's bond linked to both grade entries; its id.
    int entradaComDuasLigacoes(int nota = 8);
    // Returns the subject ids linked to one entry in ascending order, so comparisons with
    // {FGrade1, FGrade2} are stable.
    QList<int> ligacoes(int historico) const;
    // Reads the first column of a query as int. It is used for counts, ids and the whole-number
    // grade 8.
    int valor(const QString &sql) const { return FBanco.valor(sql).toInt(); }

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FCurso;
    TFabricaTeste::Aluno FAluno;
    // Filled in initTestCase and kept for every test, because init removes only history data.
    int FGrade1 = 0, FGrade2 = 0, FPeriodo = 0;
};

void TstHistoricos::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("ana.lima"), QStringLiteral("9001"));
    const int grupo = f.grupo(QStringLiteral("SECRETARIA"), 1);
    f.membro(grupo, QStringLiteral("9001"));
    f.direito(grupo, QStringLiteral("9001"), QStringLiteral("HISTORICO_ACADEMICO"), QStringLiteral("Gerência"), true,
              true, true, true);
    FSessao = FBanco.novaSessao(QStringLiteral("ana.lima"), QStringLiteral("9001"));
    // The course takes the teacher-training page's course code, so the history screen shows that
    // page and its label carries the code.
    FCurso = f.cursoComEstrutura(TFormacaoProfessoresPagina::CodigoCurso, QStringLiteral("PEDAGOGIA"));
    FGrade1 = f.disciplinaNaEstrutura(FCurso.estrutura, QStringLiteral("PD101"), QStringLiteral("DIDÁTICA"), 60);
    FGrade2 = f.disciplinaNaEstrutura(FCurso.estrutura, QStringLiteral("PD102"), QStringLiteral("CURRÍCULO"), 60);
    FAluno = f.alunoComVinculo(QStringLiteral("BEATRIZ COSTA"), TFabricaTeste::cpf(7), FCurso,
                               QStringLiteral("2020PED01"));
    FPeriodo = f.periodo(2020, 1);
}

void TstHistoricos::init()
{
    // Link tables are emptied before the tables whose rows they point to: dispensas_historico
    // before dispensas, historicos_equivalencia before historicos.
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.disciplinas_complementares_formacao_professores;"
                                   "DELETE FROM secretaria.dispensas_historico; DELETE FROM secretaria.dispensas;"
                                   "DELETE FROM secretaria.dispensas_resolucao;"
                                   "DELETE FROM secretaria.historicos_equivalencia; DELETE FROM secretaria.historicos;"));
}

int TstHistoricos::entradaComDuasLigacoes(int nota)
{
    // RETURNING id gives the new entry's id in the same statement. The entry stores grade 8,
    // result 'AP' and 2020/1.
    const int id = FBanco.conexao()
                       .valor(QStringLiteral("INSERT INTO secretaria.historicos (cursa_curso_id, codigo_disciplina, "
                                             "nome_disciplina, ch_total, tipo_disciplina, ano, semestre, nota, "
                                             "resultado, avaliacao) VALUES (:cc, 'PD101', 'DIDÁTICA', 60, 'OBR', "
                                             "2020, 1, :nota, 'AP', 'nota') RETURNING id"),
                              {{QStringLiteral("cc"), FAluno.cursaCurso}, {QStringLiteral("nota"), nota}})
                       .toInt();
    for (int grade : {FGrade1, FGrade2})
        FBanco.conexao().executar(QStringLiteral("INSERT INTO secretaria.historicos_equivalencia (historico_id, "
                                                 "grade_disciplinar_id) VALUES (:h, :g)"),
                                  {{QStringLiteral("h"), id}, {QStringLiteral("g"), grade}});
    return id;
}

QList<int> TstHistoricos::ligacoes(int historico) const
{
    QList<int> r;
    QSqlQuery q = FBanco.conexao().executar(QStringLiteral("SELECT grade_disciplinar_id FROM "
                                                           "secretaria.historicos_equivalencia WHERE historico_id = "
                                                           ":h ORDER BY 1"),
                                            {{QStringLiteral("h"), historico}});
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

void TstHistoricos::nota_ou_faltas_fora_da_faixa_sao_recusadas_ao_salvar_e_nada_e_gravado_data()
{
    QTest::addColumn<bool>("novo");
    QTest::addColumn<double>("nota");
    QTest::addColumn<int>("faltas");
    QTest::addColumn<QString>("mensagem");
    // Grade 11 is above the range and gives MsgNotaMaior, absences -1 give MsgFaltas, and grade
    // -0.5 gives MsgNotaMenor. Each is tried on an existing entry and on a new one where
    // applicable.
    QTest::newRow("nota 11 numa entrada existente") << false << 11.0 << 0 << TfrmEditHistorico::MsgNotaMaior;
    QTest::newRow("faltas -1 numa entrada existente") << false << 7.0 << -1 << TfrmEditHistorico::MsgFaltas;
    QTest::newRow("nota 11 numa entrada nova") << true << 11.0 << 0 << TfrmEditHistorico::MsgNotaMaior;
    QTest::newRow("faltas -1 numa entrada nova") << true << 5.0 << -1 << TfrmEditHistorico::MsgFaltas;
    QTest::newRow("nota negativa numa entrada nova") << true << -0.5 << 0 << TfrmEditHistorico::MsgNotaMenor;
}

void TstHistoricos::nota_ou_faltas_fora_da_faixa_sao_recusadas_ao_salvar_e_nada_e_gravado()
{
    QFETCH(bool, novo);
    QFETCH(double, nota);
    QFETCH(int, faltas);
    QFETCH(QString, mensagem);
    // Created in both cases, so a count of 1 with grade 8 proves that a new entry was not inserted
    // either.
    const int existente = entradaComDuasLigacoes();
    TMensagensTeste msgs;
    // A null id opens the dialog for a new entry, and the existing id opens it for editing.
    TfrmEditHistorico dlg(*FSessao, FCurso.estrutura, novo ? QVariant() : QVariant(existente), FAluno.cursaCurso,
                          QStringLiteral("BEATRIZ COSTA"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    if (novo) {
        // Adding the second subject fills the code with PD102. The semester is set so that only
        // the out-of-range value can make the save fail.
        dlg.cbDisciplinaSelecionada->setCurrentIndex(dlg.cbDisciplinaSelecionada->findData(FGrade2));
        dlg.btAdicionar->click();
        QCOMPARE(dlg.edtCodigo->text(), QStringLiteral("PD102"));
        dlg.edtSemestre->setValue(1);
    }
    // typed straight in: the field is never left, so only the save can catch it
    dlg.edtNota->setValue(nota);
    dlg.edtFaltas->setValue(faltas);
    dlg.btSalvar->click();

    QVERIFY(dlg.isVisible());
    // Exactly one message, titled "Erro:", and its text carries the expected rule.
    QCOMPARE(msgs.mostradas().size(), 1);
    QCOMPARE(msgs.mostradas().first().titulo, QStringLiteral("Erro:"));
    QVERIFY2(msgs.mostradas().first().texto.contains(mensagem), qPrintable(msgs.mostradas().first().texto));
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.historicos")), 1);
    QCOMPARE(valor(QStringLiteral("SELECT nota FROM secretaria.historicos")), 8);
    QCOMPARE(valor(QStringLiteral("SELECT faltas FROM secretaria.historicos")), 0);
    QCOMPARE(ligacoes(existente), (QList<int>{FGrade1, FGrade2}));
}

void TstHistoricos::edicao_que_falha_em_qualquer_instrucao_mantem_todas_as_ligacoes()
{
    const int id = entradaComDuasLigacoes();
    // each statement of the save fails in turn, the post among them, until the save runs whole
    for (int n = 1;; ++n) {
        // Guards against a save that never runs out of statements to fail.
        QVERIFY2(n < 30, "the save never ran to its end");
        TMensagensTeste msgs;
        TfrmEditHistorico dlg(*FSessao, FCurso.estrutura, id, FAluno.cursaCurso, QStringLiteral("BEATRIZ COSTA"));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Removes row 1 of the equivalence grid after answering Ok to the confirmation, leaving
        // FGrade1 as the only link to save.
        dlg.gridEquivalencias->setCurrentCell(1, 0);
        msgs.responder(QMessageBox::Ok);
        dlg.mnRemoverClick();
        dlg.edtNota->setValue(9.5);
        // Makes the n-th statement fail. If a failure is still pending after the click, the save
        // used fewer than n statements and so ran whole. The setting is then reset to 0 and the
        // saved state is checked.
        FSessao->Conexao.falharNaInstrucao(n);
        dlg.btSalvar->click();
        if (FSessao->Conexao.falhaPendente()) {
            FSessao->Conexao.falharNaInstrucao(0);
            QCOMPARE(ligacoes(id), QList<int>{FGrade1});
            QCOMPARE(FBanco.valor(QStringLiteral("SELECT nota FROM secretaria.historicos")).toDouble(), 9.5);
            break;
        }
        // Any failing statement must leave the dialog open with both links and grade 8, so the
        // save keeps all or nothing.
        QVERIFY2(dlg.isVisible(), qPrintable(QStringLiteral("statement %1").arg(n)));
        QCOMPARE(ligacoes(id), (QList<int>{FGrade1, FGrade2}));
        QCOMPARE(valor(QStringLiteral("SELECT nota FROM secretaria.historicos")), 8);
    }
}

void TstHistoricos::edicao_grava_a_entrada_e_troca_as_ligacoes_juntas()
{
    TMensagensTeste msgs;
    TfrmEditHistorico dlg(*FSessao, FCurso.estrutura, QVariant(), FAluno.cursaCurso, QStringLiteral("BEATRIZ COSTA"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    for (int grade : {FGrade1, FGrade2}) {
        dlg.cbDisciplinaSelecionada->setCurrentIndex(dlg.cbDisciplinaSelecionada->findData(grade));
        dlg.btAdicionar->click();
    }
    dlg.edtSemestre->setValue(2);
    dlg.edtNota->setValue(6.5);
    QCOMPARE(widgetsSemNome(&dlg), QStringList());
    capturarTela(&dlg, QStringLiteral("edithistorico"));
    dlg.btSalvar->click();
    // On failure, the messages shown explain why the dialog stayed open.
    QVERIFY2(!dlg.isVisible(), qPrintable(msgs.textos().join(u'\n')));
    const int id = valor(QStringLiteral("SELECT id FROM secretaria.historicos"));
    QCOMPARE(ligacoes(id), (QList<int>{FGrade1, FGrade2}));
    // the first grade entry named the entry, and the result starts as failed until set
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT codigo_disciplina || '/' || resultado || '/' || nota "
                                         "FROM secretaria.historicos"))
                 .toString(),
             QStringLiteral("PD101/RP/6.5"));
    // Exactly one insert log row for historicos, written with the saved entry.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.sys_torvelo_log WHERE tabela = 'historicos' AND "
                                  "tipo = 'IN'")),
             1);
}

void TstHistoricos::abrir_o_historico_custa_as_mesmas_instrucoes_com_poucas_ou_muitas_linhas()
{
    // Counts the statements run while a screen is built and then destroyed inside the lambda.
    auto instrucoesAoAbrir = [this] {
        const int antes = FSessao->Conexao.instrucoes();
        TfrmHistoricos tela(*FSessao, FAluno.cursaCurso);
        return FSessao->Conexao.instrucoes() - antes;
    };
    entradaComDuasLigacoes();
    // Measured with one entry. After 40 more, opening must cost the same, so no statement runs per
    // row.
    const int poucas = instrucoesAoAbrir();
    for (int i = 0; i < 40; ++i)
        entradaComDuasLigacoes();
    TMensagensTeste msgs;
    TfrmHistoricos tela(*FSessao, FAluno.cursaCurso);
    QCOMPARE(tela.Lista->quantidade(), 41);
    QCOMPARE(instrucoesAoAbrir(), poucas);
}

void TstHistoricos::aproveitamento_em_analise_fica_fora_e_tipo_agrupa_em_abas()
{
    const int id = entradaComDuasLigacoes();
    // EX1 is linked to resolution 901 (situacao 1, no resolution) and EX2 to 902 (situacao 2, R-12
    // of 2021-08-03). Only EX2 and the grade-8 entry are expected on screen.
    FBanco.executar(QStringLiteral(
        "INSERT INTO secretaria.historicos (cursa_curso_id, codigo_disciplina, nome_disciplina, ch_total, "
        "tipo_disciplina, ano, semestre, nota, resultado) VALUES (%1, 'EX1', 'DISPENSADA EM ANÁLISE', 30, 'ELT', 2021, "
        "1, 0, 'DS'), (%1, 'EX2', 'DISPENSADA APROVADA', 30, 'LEG', 2021, 2, 0, 'DS');"
        "INSERT INTO secretaria.dispensas_resolucao (id, cursa_curso_id, situacao, resolucao, data_resolucao) "
        "VALUES (901, %1, 1, NULL, NULL), (902, %1, 2, 'R-12', '2021-08-03');"
        "INSERT INTO secretaria.dispensas (id, dispensa_resolucao_id, disciplina) VALUES (901, 901, 'X'), "
        "(902, 902, 'Y');"
        "INSERT INTO secretaria.dispensas_historico (dispensa_id, historico_id) "
        "SELECT 901, id FROM secretaria.historicos WHERE codigo_disciplina = 'EX1' UNION ALL "
        "SELECT 902, id FROM secretaria.historicos WHERE codigo_disciplina = 'EX2';")
                        .arg(FAluno.cursaCurso));
    TMensagensTeste msgs;
    TfrmHistoricos tela(*FSessao, FAluno.cursaCurso);
    QCOMPARE(tela.Lista->quantidade(), 2);
    QCOMPARE(tela.Lista->chaveAtual().toInt(), id);
    tela.Lista->mover(1);
    // The stored date 2021-08-03 is shown day first as 03-08-2021. The council fields stay empty.
    QCOMPARE(tela.Lista->valorAtual(QStringLiteral("aproveitamento")).toString(),
             QStringLiteral("Resolução:R-12 Data:03-08-2021 Resolução conselho: Data:"));
    QCOMPARE(tela.lbEstrutura->text().contains(TFormacaoProfessoresPagina::CodigoCurso), true);
    tela.chkMostrarEquivalencia->setChecked(true);
    QVERIFY(mostrarAtiva(&tela));
    QCOMPARE(widgetsSemNome(&tela), QStringList());
    capturarTela(&tela, QStringLiteral("historicos"));

    tela.cbAgrupar->setCurrentIndex(int(TfrmHistoricos::Agrupamento::Tipo));
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the signal
    // is emitted by hand to regroup.
    emit tela.cbAgrupar->activated(tela.cbAgrupar->currentIndex());
    QStringList abas;
    for (int i = 0; i < tela.tabGrupos->count(); ++i)
        abas << tela.tabGrupos->tabText(i);
    // OBR and ELT get readable titles, while LEG is shown as stored.
    QCOMPARE(abas, (QStringList{QStringLiteral("Obrigatória"), QStringLiteral("Eletiva"), QStringLiteral("LEG")}));
    tela.tabGrupos->setCurrentIndex(2);
    // The third tab holds only EX2.
    QCOMPARE(tela.Lista->quantidade(), 1);
    QCOMPARE(tela.Lista->valorAtual(QStringLiteral("codigo_disciplina")).toString(), QStringLiteral("EX2"));
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstHistoricos::formacao_de_professores_aceita_ate_o_limite_medido_antes_da_adicao()
{
    // FGrade2 becomes a complementary subject, and FGrade1's subject is set to 350 hours. FGrade1
    // is then recorded for the student, so the page starts at a total of 350.
    FBanco.executar(QStringLiteral("UPDATE secretaria.estruturas_grades SET complementar_formacao_professores = true "
                                   "WHERE grade_disciplinar_id = %1;"
                                   "UPDATE secretaria.disciplinas SET ch_total = 350 WHERE id = (SELECT e.disciplina_id "
                                   "FROM secretaria.grade_disciplinar g JOIN secretaria.ementas e ON e.id = g.ementa_id "
                                   "WHERE g.id = %2);")
                        .arg(FGrade2)
                        .arg(FGrade1));
    FBanco.conexao().executar(QStringLiteral("INSERT INTO secretaria.disciplinas_complementares_formacao_professores "
                                             "(grade_disciplinar_id, cursa_curso_id, periodo_letivo_id) "
                                             "VALUES (:g, :cc, :p)"),
                              {{QStringLiteral("g"), FGrade1},
                               {QStringLiteral("cc"), FAluno.cursaCurso},
                               {QStringLiteral("p"), FPeriodo}});
    TMensagensTeste msgs;
    TfrmHistoricos tela(*FSessao, FAluno.cursaCurso);
    auto *pagina = tela.findChild<TFormacaoProfessoresPagina *>();
    QVERIFY(pagina);
    QCOMPARE(pagina->lbTotalHoras->text(), QStringLiteral("350"));
    pagina->cbDisciplina->setCurrentIndex(pagina->cbDisciplina->findData(FGrade2));
    pagina->cbPeriodo->setCurrentIndex(pagina->cbPeriodo->findData(FPeriodo));
    // The first add is checked against 350 and accepted, raising the total by 60 to 410. The
    // second is checked against 410 and refused with MsgLimite, so two rows remain.
    pagina->btAdicionar->click();
    QCOMPARE(pagina->lbTotalHoras->text(), QStringLiteral("410"));
    pagina->btAdicionar->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Alerta / ") + TFormacaoProfessoresPagina::MsgLimite});
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.disciplinas_complementares_formacao_professores")),
             2);
    // Sets every subject back to 60 hours, so the 350 does not reach later tests.
    FBanco.executar(QStringLiteral("UPDATE secretaria.disciplinas SET ch_total = 60"));
}

QTEST_MAIN(TstHistoricos)
#include "tst_historicos.moc"
