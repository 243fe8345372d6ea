/*
 * Drives the credit-transfer screens against a test database. TfrmEditDispensas ticks curriculum
 * disciplines, adds outside ones and saves. TFrmConferirAproveitamento reviews a request and
 * closes, reopens, rejects or resets it. TfrmAproveitamentoEstudos lists requests. initTestCase
 * builds a staff member with full rights on aproveitamento_estudos, a course structure with two
 * 60-hour disciplines, a 40+20-hour university offering, one student bond and period 2024/1. init
 * deletes every request, credit and history row, so each test starts from that base. Dialogs the
 * screens open are answered through TMensagensTeste hooks queued before the click that opens them.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "core/UnRelatorioClass.h"
#include "credit_transfer/UnAproveitamentoEstudos.h"
#include "credit_transfer/UnConferirAproveitamento.h"
#include "credit_transfer/UnEditDispensas.h"
#include "forms/UnLista.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

class TstAproveitamento : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void salvar_exige_75_por_cento_das_horas_e_credita_como_eletiva_data();
    void salvar_exige_75_por_cento_das_horas_e_credita_como_eletiva();
    void salvar_que_falha_em_qualquer_instrucao_nao_deixa_nada();
    void disciplina_desmarcada_e_salva_de_novo_sai_com_suas_ligacoes();
    void encerrar_define_a_situacao_pelas_disciplinas_deferidas_data();
    void encerrar_define_a_situacao_pelas_disciplinas_deferidas();
    void encerrar_cancela_a_matricula_e_grava_o_progresso();
    void reabrir_apos_mudanca_de_curso_move_as_requisicoes_e_apaga_o_creditado();
    void remover_disciplina_tira_so_o_grupo_e_botoes_mudam_a_situacao();
    void resolucao_antiga_recebe_a_carga_da_oferta_ao_encerrar();
    void salvar_e_novo_grava_e_recomeca_e_sem_direito_nada_se_altera();
    void abrir_a_revisao_custa_as_mesmas_instrucoes_com_um_ou_muitos_grupos();
    void impressao_pede_a_analise_do_vinculo_e_da_resolucao_data();
    void impressao_pede_a_analise_do_vinculo_e_da_resolucao();
    void lista_abre_no_semestre_que_comeca_em_junho_data();
    void lista_abre_no_semestre_que_comeca_em_junho();

private:
    // A resolution of the fixture's bond with a request in the fixture's period; its id.
    int resolucao(int id, int situacao = 0, const QString &texto = QStringLiteral("RES 12/2024"));
    // Credits the grade entry under the resolution as the editor would, with one outside discipline.
    void creditar(int resolucao, int grade, int ch, const QString &nome);
    // Ticks the curriculum row of the grade entry.
    static void marcar(TfrmEditDispensas &dlg, int grade, bool marcada = true);
    // Queues the outside-discipline dialog, filled with ch hours and saved.
    static void preencherFora(TMensagensTeste &msgs, int ch, const QString &disciplina);
    TPermissoes permissoes() const;
    // Reads the query's single value as an int.
    int valor(const QString &sql) const { return FBanco.valor(sql).toInt(); }

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FCurso;
    TFabricaTeste::Aluno FAluno;
    // Grade-entry ids of the two structure disciplines and the university offering, and the 2024/1
    // period id, all set in initTestCase.
    int FGrade1 = 0, FGrade2 = 0, FGradeU = 0, FPeriodo = 0;
};

void TstAproveitamento::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("rui.melo"), QStringLiteral("9101"));
    const int grupo = f.grupo(QStringLiteral("SECRETARIA"), 1);
    f.membro(grupo, QStringLiteral("9101"));
    f.direito(grupo, QStringLiteral("9101"), QStringLiteral("aproveitamento_estudos"), QStringLiteral("Cadastro"), true,
              true, true, true);
    FSessao = FBanco.novaSessao(QStringLiteral("rui.melo"), QStringLiteral("9101"));
    FCurso = f.cursoComEstrutura(QStringLiteral("HIS"), QStringLiteral("HISTÓRIA"));
    FGrade1 = f.disciplinaNaEstrutura(FCurso.estrutura, QStringLiteral("HI101"), QStringLiteral("ANTIGUIDADE"), 60);
    // Each structure discipline carries 60 hours, so ticking both gives the 120 hours the 75 %
    // test uses. The university offering below is OPT with 40 theory and 20 practice hours, so it
    // also adds 60.
    FGrade2 = f.disciplinaNaEstrutura(FCurso.estrutura, QStringLiteral("HI102"), QStringLiteral("MEDIEVAL"), 60);
    // a university-wide offering outside the structure
    FGradeU = FBanco
                  .valor(QStringLiteral(
                      "WITH d AS (INSERT INTO secretaria.disciplinas (codigo, nome, ch_total) "
                      "VALUES ('UN001', 'LÍNGUA PORTUGUESA', 60) RETURNING id), "
                      "e AS (INSERT INTO secretaria.ementas (disciplina_id) SELECT id FROM d RETURNING id) "
                      "INSERT INTO secretaria.grade_disciplinar (ementa_id, tipo, tipo_unidade, ch_teorica, "
                      "ch_pratica) SELECT id, 'OPT', 'U', 40, 20 FROM e RETURNING id"))
                  .toInt();
    FAluno = f.alunoComVinculo(QStringLiteral("CARLA NUNES"), TFabricaTeste::cpf(11), FCurso,
                               QStringLiteral("2020HIS01"));
    FPeriodo = f.periodo(2024, 1);
}

void TstAproveitamento::init()
{
    // Link tables go before the tables they point to. dispensas_historico refers to dispensas and
    // historicos, dispensas to resolutions, and requisicao_disciplina to requests. The progress
    // columns are reset because closing a process writes them.
    FBanco.executar(QStringLiteral(
        "DELETE FROM secretaria.requisicao_disciplina; DELETE FROM secretaria.requisicao_dispensa;"
        "DELETE FROM secretaria.dispensas_historico; DELETE FROM secretaria.dispensas;"
        "DELETE FROM secretaria.dispensas_resolucao; DELETE FROM secretaria.historicos_equivalencia;"
        "DELETE FROM secretaria.historicos; DELETE FROM secretaria.matriculas;"
        "UPDATE secretaria.cursa_curso SET prc_concluida_com_mat = NULL, prc_concluida_sem_mat = NULL;"));
}

// The same id serves as the resolution's id, the request's id and the request's number, so tests
// name both by one value. An empty text stores NULL, which is how a resolution without data is
// made.
int TstAproveitamento::resolucao(int id, int situacao, const QString &texto)
{
    FBanco.conexao().executar(
        QStringLiteral("INSERT INTO secretaria.dispensas_resolucao (id, cursa_curso_id, situacao, resolucao) "
                       "VALUES (:id, :cc, :s, :t)"),
        {{"id", id}, {"cc", FAluno.cursaCurso}, {"s", situacao}, {"t", texto.isEmpty() ? QVariant() : texto}});
    FBanco.conexao().executar(
        QStringLiteral("INSERT INTO secretaria.requisicao_dispensa (id, numero, cursa_curso_id, periodo_letivo_id, "
                       "dispensa_resolucao_id) VALUES (:id, :id, :cc, :p, :id)"),
        {{"id", id}, {"cc", FAluno.cursaCurso}, {"p", FPeriodo}});
    return id;
}

TPermissoes TstAproveitamento::permissoes() const
{
    TPermissoes p(*FSessao);
    // Loads the rights the fixture granted on aproveitamento_estudos/Cadastro for the session's
    // user.
    p.carregar(FSessao->Fusuario, QStringLiteral("aproveitamento_estudos"), QStringLiteral("Cadastro"),
               TSessao::NomeSistema);
    return p;
}

// Ticks one grade entry, adds one outside discipline through the queued dialog, then saves and
// closes. Only the success message is asserted.
void TstAproveitamento::creditar(int resolucao, int grade, int ch, const QString &nome)
{
    TMensagensTeste msgs;
    TfrmEditDispensas dlg(*FSessao, FAluno.cursaCurso, resolucao, 2024, 1, {}, permissoes());
    dlg.show();
    marcar(dlg, grade);
    preencherFora(msgs, ch, nome);
    dlg.btAdicionarFora->click();
    dlg.btSalvarFechar->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / ") + TfrmEditDispensas::MsgSalvas});
}

// Rows are found by grade id in disciplinasKwen, since their order is the dialog's own; column 0
// holds the checkbox.
void TstAproveitamento::marcar(TfrmEditDispensas &dlg, int grade, bool marcada)
{
    for (int r = 0; r < dlg.disciplinasKwen().size(); ++r)
        if (dlg.disciplinasKwen()[r].grade == grade)
            dlg.gridKwen->item(r, 0)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

// The hook runs when the next dialog opens and casts it to TfrmEditDisciplinaFora, so it must be
// queued right before the click that opens that dialog. Its save button closes it.
void TstAproveitamento::preencherFora(TMensagensTeste &msgs, int ch, const QString &disciplina)
{
    msgs.aoAbrirDialogo([ch, disciplina](QDialog &d) {
        auto &f = static_cast<TfrmEditDisciplinaFora &>(d);
        f.edtAno->setText(QStringLiteral("2019"));
        f.edtCargaHoraria->setText(QString::number(ch));
        f.edtInstituicao->setText(QStringLiteral("UNIVERSIDADE DO LITORAL"));
        f.edtCurso->setText(QStringLiteral("HISTÓRIA"));
        f.edtDisciplina->setText(disciplina);
        f.btSalvarFechar->click();
    });
}

// Ticking FGrade1 with either FGrade2 or the university offering gives 120 hours, so 90 outside
// hours pass and 89 fail. Structure disciplines are credited as ELT, while the offering keeps OPT.
void TstAproveitamento::salvar_exige_75_por_cento_das_horas_e_credita_como_eletiva_data()
{
    QTest::addColumn<bool>("universal");
    QTest::addColumn<int>("chFora");
    QTest::addColumn<bool>("aceita");
    QTest::addColumn<QString>("tipo");
    // 120 curriculum hours: 90 outside hours are exactly 75 %
    QTest::newRow("exatamente 75 %") << false << 90 << true << QStringLiteral("ELT");
    QTest::newRow("uma hora abaixo") << false << 89 << false << QString();
    QTest::newRow("oferta da universidade mantém seu tipo") << true << 90 << true << QStringLiteral("OPT");
}

void TstAproveitamento::salvar_exige_75_por_cento_das_horas_e_credita_como_eletiva()
{
    QFETCH(bool, universal);
    QFETCH(int, chFora);
    QFETCH(bool, aceita);
    QFETCH(QString, tipo);
    const int r = resolucao(7001);
    TMensagensTeste msgs;
    TfrmEditDispensas dlg(*FSessao, FAluno.cursaCurso, r, 2024, 1, {}, permissoes());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    marcar(dlg, FGrade1);
    marcar(dlg, universal ? FGradeU : FGrade2);
    QCOMPARE(dlg.totalKwen(), 120);
    // two outside disciplines making up the hours
    preencherFora(msgs, 50, QStringLiteral("HISTÓRIA ANTIGA"));
    dlg.btAdicionarFora->click();
    // The second outside discipline takes chFora - 50 hours (40 or 39), so the total equals
    // chFora.
    preencherFora(msgs, chFora - 50, QStringLiteral("HISTÓRIA MEDIEVAL"));
    dlg.btAdicionarFora->click();
    QCOMPARE(dlg.totalFora(), chFora);
    QCOMPARE(widgetsSemNome(&dlg), QStringList());
    dlg.btSalvarFechar->click();

    // A rejected save shows Msg75, keeps the dialog open and writes neither credits nor history.
    if (!aceita) {
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro: / ") + TfrmEditDispensas::Msg75});
        QVERIFY(dlg.isVisible());
        QCOMPARE(valor("SELECT count(*) FROM secretaria.dispensas")
                     + valor("SELECT count(*) FROM secretaria.historicos"),
                 0);
        return;
    }
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / ") + TfrmEditDispensas::MsgSalvas});
    QVERIFY(!dlg.isVisible());
    const int outra = universal ? FGradeU : FGrade2;
    // Each credited row reads type/result/year/semester: result DS, with year and semester taken
    // from the 2024, 1 given to the dialog.
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT string_agg(h.tipo_disciplina || '/' || h.resultado || '/' || "
                                       "h.ano || '/' || h.semestre, ',' ORDER BY he.grade_disciplinar_id) "
                                       "FROM secretaria.historicos h JOIN secretaria.historicos_equivalencia he "
                                       "ON he.historico_id = h.id WHERE he.grade_disciplinar_id IN (%1, %2)")
                            .arg(FGrade1)
                            .arg(outra))
                 .toString(),
             QStringLiteral("ELT/DS/2024/1,%1/DS/2024/1").arg(tipo));
    // every outside discipline stands for every credited row
    QCOMPARE(valor("SELECT count(DISTINCT (dispensa_id, historico_id)) FROM secretaria.dispensas_historico"), 4);
}

void TstAproveitamento::salvar_que_falha_em_qualquer_instrucao_nao_deixa_nada()
{
    const int r = resolucao(7002);
    // Makes statement n of the save fail, for n = 1, 2, … until a save runs through without
    // reaching n. The cap of 40 stops the loop if that never happens.
    for (int n = 1;; ++n) {
        QVERIFY2(n < 40, "the save never ran to its end");
        TMensagensTeste msgs;
        TfrmEditDispensas dlg(*FSessao, FAluno.cursaCurso, r, 2024, 1, {}, permissoes());
        dlg.show();
        marcar(dlg, FGrade1);
        marcar(dlg, FGrade2);
        preencherFora(msgs, 60, QStringLiteral("ANTIGA"));
        dlg.btAdicionarFora->click();
        preencherFora(msgs, 60, QStringLiteral("MEDIEVAL"));
        dlg.btAdicionarFora->click();
        FSessao->Conexao.falharNaInstrucao(n);
        dlg.btSalvarFechar->click();
        // A failure still pending means the save ended before statement n, so this run succeeded.
        // The count is reset to 0 before the checks, which run statements of their own.
        if (FSessao->Conexao.falhaPendente()) {
            FSessao->Conexao.falharNaInstrucao(0);
            QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / ") + TfrmEditDispensas::MsgSalvas});
            // 2 history rows, 2 equivalences and 2 credits from the two ticked disciplines, and 2
            // × 2 links.
            QCOMPARE(valor("SELECT count(*) FROM secretaria.historicos WHERE resultado = 'DS'"), 2);
            QCOMPARE(valor("SELECT count(*) FROM secretaria.historicos_equivalencia"), 2);
            QCOMPARE(valor("SELECT count(*) FROM secretaria.dispensas WHERE dispensa_resolucao_id = 7002"), 2);
            QCOMPARE(valor("SELECT count(*) FROM secretaria.dispensas_historico"), 4);
            break;
        }
        const QString passo = QStringLiteral("statement %1").arg(n);
        // After a failure at any step, the dialog stays open with MsgErroSalvar, all four tables
        // stay empty and no transaction is left open.
        QVERIFY2(dlg.isVisible(), qPrintable(passo));
        QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro: / ") + TfrmEditDispensas::MsgErroSalvar});
        QVERIFY2(valor("SELECT (SELECT count(*) FROM secretaria.historicos) + (SELECT count(*) FROM "
                       "secretaria.dispensas) + (SELECT count(*) FROM secretaria.dispensas_historico) + (SELECT "
                       "count(*) FROM secretaria.historicos_equivalencia)")
                     == 0,
                 qPrintable(passo));
        QVERIFY(!FSessao->Conexao.emTransacao());
    }
}

void TstAproveitamento::disciplina_desmarcada_e_salva_de_novo_sai_com_suas_ligacoes()
{
    const int r = resolucao(7003);
    creditar(r, FGrade1, 60, QStringLiteral("ANTIGA"));
    QCOMPARE(valor("SELECT count(*) FROM secretaria.historicos"), 1);
    TMensagensTeste msgs;
    TfrmEditDispensas dlg(*FSessao, FAluno.cursaCurso, r, 2024, 1, {QStringLiteral(" ANTIGUIDADE ")}, permissoes());
    dlg.show();
    // the stored row and its outside discipline come back ticked
    QCOMPARE(dlg.totalKwen(), 60);
    QCOMPARE(dlg.totalFora(), 60);
    QCOMPARE(dlg.disciplinasFora().size(), 1);
    marcar(dlg, FGrade1, false);
    // Column 0 of gridFora is the outside discipline's checkbox.
    dlg.gridFora->item(0, 0)->setCheckState(Qt::Unchecked);
    // With both rows unticked, saving again must delete the credit, its history, its equivalence
    // and its links.
    dlg.btSalvarFechar->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / ") + TfrmEditDispensas::MsgSalvas});
    QCOMPARE(valor("SELECT (SELECT count(*) FROM secretaria.historicos) + (SELECT count(*) FROM secretaria.dispensas) "
                   "+ (SELECT count(*) FROM secretaria.dispensas_historico) + (SELECT count(*) FROM "
                   "secretaria.historicos_equivalencia)"),
             0);
}

void TstAproveitamento::encerrar_define_a_situacao_pelas_disciplinas_deferidas_data()
{
    QTest::addColumn<QString>("decisoes");
    QTest::addColumn<int>("situacao");
    // Two request rows get these decisions: all granted gives 2, a mix gives 4, and none granted
    // or none decided both give 1.
    QTest::newRow("todas deferidas") << QStringLiteral("true,true") << 2;
    QTest::newRow("algumas deferidas") << QStringLiteral("true,false") << 4;
    QTest::newRow("nenhuma deferida") << QStringLiteral("false,false") << 1;
    QTest::newRow("nenhuma decidida") << QStringLiteral("NULL,NULL") << 1;
}

void TstAproveitamento::encerrar_define_a_situacao_pelas_disciplinas_deferidas()
{
    QFETCH(QString, decisoes);
    QFETCH(int, situacao);
    // The resolution starts in situation 3, where the screen enables Encerrar and not Reabrir.
    const int r = resolucao(7004, 3);
    // Row Dn takes the n-th value of the array, so D1 gets the first decision and D2 the second.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.requisicao_disciplina (requisicao_dispensa_id, disciplina, "
                                   "ch_total, deferido) SELECT 7004, 'D' || n, 60, (ARRAY[%1]::boolean[])[n] "
                                   "FROM generate_series(1, 2) n")
                        .arg(decisoes));
    TMensagensTeste msgs;
    TFrmConferirAproveitamento tela(*FSessao, FAluno.cursaCurso, 2024, 1, r);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    QVERIFY(tela.btEncerrar->isEnabled());
    QVERIFY(!tela.btReabrir->isEnabled());
    QCOMPARE(widgetsSemNome(&tela), QStringList());
    capturarTela(&tela, QStringLiteral("conferiraproveitamento"));
    // Queues the Yes answer for the confirmation that Encerrar asks.
    msgs.responder(QMessageBox::Yes);
    tela.btEncerrar->click();
    QCOMPARE(msgs.textos().last(), QStringLiteral("Sucesso: / O processo foi encerrado com sucesso!"));
    QCOMPARE(valor(QStringLiteral("SELECT situacao FROM secretaria.dispensas_resolucao WHERE id = %1").arg(r)),
             situacao);
    QVERIFY(!tela.btEncerrar->isEnabled());
    QVERIFY(tela.btReabrir->isEnabled());
    QCOMPARE(tela.gridResolucao->item(0, 0)->text(), TProcessoAproveitamento::textoSituacao(situacao));
    // Only false decisions count as refused; NULL rows do not.
    QCOMPARE(tela.ListaIndeferidas->quantidade(), decisoes.count(QStringLiteral("false")));
}

void TstAproveitamento::encerrar_cancela_a_matricula_e_grava_o_progresso()
{
    TFabricaTeste f(FBanco);
    const int r = resolucao(7005, 3);
    creditar(r, FGrade1, 60, QStringLiteral("ANTIGA"));
    const int matricula = f.matricula(FAluno.cursaCurso, f.turma(FGrade1, FPeriodo, FCurso.curso));
    // An enrolment in FGrade2's class, which was not credited, must keep situation 1.
    const int outra = f.matricula(FAluno.cursaCurso, f.turma(FGrade2, FPeriodo, FCurso.curso));
    // a passed mandatory discipline the progress counts
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.historicos (cursa_curso_id, disciplina_id, "
                       "codigo_disciplina, nome_disciplina, ch_total, tipo_disciplina, ano, semestre, "
                       "nota, resultado) SELECT %1, e.disciplina_id, 'HI102', 'MEDIEVAL', 60, 'OBR', "
                       "2023, 2, 8, 'AP' FROM secretaria.grade_disciplinar g JOIN secretaria.ementas e "
                       "ON e.id = g.ementa_id WHERE g.id = %2;"
                       "INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id) "
                       "SELECT max(id), %2 FROM secretaria.historicos WHERE resultado = 'AP'")
            .arg(FAluno.cursaCurso)
            .arg(FGrade2));
    TMensagensTeste msgs;
    TFrmConferirAproveitamento tela(*FSessao, FAluno.cursaCurso, 2024, 1, r);
    msgs.responder(QMessageBox::Yes);
    tela.btEncerrar->click();
    QCOMPARE(msgs.textos().last(), QStringLiteral("Sucesso: / O processo foi encerrado com sucesso!"));
    // The enrolment in FGrade1's class, credited above, is cancelled with situation 4 and a fixed
    // note.
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT situacao || '/' || observacao FROM secretaria.matriculas WHERE id = %1")
                            .arg(matricula))
                 .toString(),
             QStringLiteral("4/Matricula cancelada por realização de aproveitamento"));
    QCOMPARE(valor(QStringLiteral("SELECT situacao FROM secretaria.matriculas WHERE id = %1").arg(outra)), 1);
    // the figures are stored, as the function gives them now
    const QString cc = QString::number(FAluno.cursaCurso);
    // The passed HI102 row makes the progress without enrolments greater than 0.
    QVERIFY(FBanco.valor("SELECT prc_concluida_sem_mat FROM secretaria.cursa_curso WHERE id = " + cc).toDouble() > 0);
    QCOMPARE(valor("SELECT count(*) FROM secretaria.cursa_curso WHERE id = " + cc
                   + " AND prc_concluida_sem_mat = secretaria.calcular_porcentagem_cursada(id, FALSE)"
                     " AND prc_concluida_com_mat = secretaria.calcular_porcentagem_cursada(id, TRUE)"),
             1);
}

void TstAproveitamento::reabrir_apos_mudanca_de_curso_move_as_requisicoes_e_apaga_o_creditado()
{
    TFabricaTeste f(FBanco);
    const int r = resolucao(7006, 3);
    const int outraResolucao = resolucao(7007, 0);
    creditar(r, FGrade1, 60, QStringLiteral("ANTIGA"));
    FBanco.executar("INSERT INTO secretaria.requisicao_disciplina (requisicao_dispensa_id, disciplina, ch_total, "
                    "deferido, dispensa_id) SELECT 7006, 'ANTIGA', 60, true, id FROM secretaria.dispensas");
    TMensagensTeste msgs;
    {
        TFrmConferirAproveitamento tela(*FSessao, FAluno.cursaCurso, 2024, 1, r);
        msgs.responder(QMessageBox::Yes);
        tela.btEncerrar->click();
    }
    // One granted request row closes the process at situation 2.
    QCOMPARE(valor("SELECT situacao FROM secretaria.dispensas_resolucao WHERE id = 7006"), 2);
    // the same entry, now active in another course
    const auto curso = f.cursoComEstrutura(QStringLiteral("GEO"), QStringLiteral("GEOGRAFIA"));
    const auto novo = f.alunoComVinculo(QStringLiteral("CARLA NUNES"), TFabricaTeste::cpf(11), curso,
                                        QStringLiteral("2024GEO07"));
    // The new academic record shares the old one's ingresso_id, and an MCA occurrence in 2024/1
    // makes the new bond the active one.
    FBanco.executar(QStringLiteral("UPDATE secretaria.academicos SET ingresso_id = (SELECT ingresso_id FROM "
                                   "secretaria.academicos WHERE id = %1) WHERE id = %2")
                        .arg(FAluno.academico)
                        .arg(novo.academico));
    f.ocorrencia(novo.cursaCurso, QStringLiteral("MCA"), FPeriodo, QDate(2024, 2, 1));

    // Clears the recorded boxes so the first one is the reopen confirmation.
    msgs.limpar();
    TFrmConferirAproveitamento tela(*FSessao, FAluno.cursaCurso, 2024, 1, r);
    tela.show();
    msgs.responder(QMessageBox::Yes);
    tela.btReabrir->click();
    // The confirmation names the new bond's registration and student.
    QCOMPARE(msgs.mostradas().first().titulo, QStringLiteral("Confirmação"));
    QVERIFY2(msgs.mostradas().first().texto.contains(QStringLiteral("2024GEO07 - CARLA NUNES")),
             qPrintable(msgs.mostradas().first().texto));
    QCOMPARE(msgs.textos().last(),
             QStringLiteral("Sucesso: / O processo foi reaberto com sucesso, o coordenador do "
                            "curso já pode efetuar as alterações!"));
    // After reopening, both requests and both resolutions belong to the new bond. 7006 goes back
    // to 0, and decisions and credit links are cleared. The credits, history rows and links are
    // deleted, and the screen closes.
    QVERIFY(!tela.isVisible());
    const QString cc = QString::number(novo.cursaCurso);
    QCOMPARE(valor("SELECT count(*) FROM secretaria.requisicao_dispensa WHERE cursa_curso_id = " + cc), 2);
    QCOMPARE(valor("SELECT count(*) FROM secretaria.dispensas_resolucao WHERE cursa_curso_id = " + cc), 2);
    QCOMPARE(valor("SELECT situacao FROM secretaria.dispensas_resolucao WHERE id = 7006"), 0);
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.dispensas_resolucao WHERE id = %1 AND situacao = 0")
                       .arg(outraResolucao)),
             1);
    QCOMPARE(valor("SELECT count(*) FROM secretaria.requisicao_disciplina WHERE deferido IS NOT NULL OR dispensa_id "
                   "IS NOT NULL"),
             0);
    QCOMPARE(valor("SELECT (SELECT count(*) FROM secretaria.historicos) + (SELECT count(*) FROM secretaria.dispensas) "
                   "+ (SELECT count(*) FROM secretaria.dispensas_historico)"),
             0);
    // Restores ingresso_id because init does not reset academic records and later tests reuse the
    // same student.
    FBanco.executar("UPDATE secretaria.academicos SET ingresso_id = NULL WHERE id = "
                    + QString::number(novo.academico));
}

void TstAproveitamento::lista_abre_no_semestre_que_comeca_em_junho_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<int>("semestre");
    // periodoInicial gives semester 1 up to May 31 and semester 2 from June 1.
    QTest::newRow("31 de maio") << QDate(2024, 5, 31) << 1;
    QTest::newRow("1º de junho") << QDate(2024, 6, 1) << 2;
    QTest::newRow("janeiro") << QDate(2024, 1, 2) << 1;
}

void TstAproveitamento::lista_abre_no_semestre_que_comeca_em_junho()
{
    QFETCH(QDate, hoje);
    QFETCH(int, semestre);
    QCOMPARE(TfrmAproveitamentoEstudos::periodoInicial(hoje), qMakePair(hoje.year(), semestre));
    // Only the January row goes on, so the list checks run once.
    if (semestre != 1 || hoje.month() != 1)
        return;
    // the list of the fixture's period finds its request, by period and by a piece of the name
    resolucao(7008);
    TMensagensTeste msgs;
    TfrmAproveitamentoEstudos lista(*FSessao);
    lista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lista));
    lista.edtAno->setValue(2024);
    lista.edtSemestre->setValue(1);
    lista.filtrar();
    QCOMPARE(lista.Lista->quantidade(), 1);
    // A resolution in situation 0 is listed as PENDENTE.
    QCOMPARE(lista.Lista->valorAtual(QStringLiteral("situacao_texto")).toString(), QStringLiteral("PENDENTE"));
    QCOMPARE(lista.lbTotal->text(), QStringLiteral("Total de registros: 1"));
    // A lower-case fragment of the name still finds the request.
    lista.txtProcurar->setText(QStringLiteral("carla nun"));
    lista.filtrar();
    QCOMPARE(lista.Lista->quantidade(), 1);
    // a double click reviews the request, and the list comes back on it
    resolucao(7009);
    lista.filtrar();
    QCOMPARE(lista.Lista->quantidade(), 2);
    // Double-clicking the second row opens the review dialog, seen through the hook's title. When
    // it closes, the list must still stand on the same numero.
    lista.grid->selectRow(1);
    const QVariant numero = lista.Lista->valorAtual(QStringLiteral("numero"));
    QString titulo;
    msgs.aoAbrirDialogo([&](QDialog &d) { titulo = d.windowTitle(); });
    emit lista.grid->doubleClicked(lista.grid->currentIndex());
    QCOMPARE(titulo, QStringLiteral("Conferir aproveitamento"));
    QCOMPARE(lista.Lista->valorAtual(QStringLiteral("numero")), numero);
    // A search text with a quote and SQL fragments must match nothing and show no message.
    lista.txtProcurar->setText(QStringLiteral("carla%' OR 1=1 --"));
    lista.filtrar();
    QCOMPARE(lista.Lista->quantidade(), 0);
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstAproveitamento::remover_disciplina_tira_so_o_grupo_e_botoes_mudam_a_situacao()
{
    const int r = resolucao(7010, 3);
    creditar(r, FGrade1, 60, QStringLiteral("ANTIGA"));
    creditar(r, FGrade2, 60, QStringLiteral("MEDIEVAL"));
    TMensagensTeste msgs;
    TFrmConferirAproveitamento tela(*FSessao, FAluno.cursaCurso, 2024, 1, r);
    tela.show();
    // Two creditar calls make two groups; the current one is the ANTIGUIDADE group with its
    // outside discipline and hours.
    QCOMPARE(tela.ListaDeferidas->quantidade(), 2);
    QCOMPARE(tela.ListaDeferidas->valorAtual(QStringLiteral("disciplinas")).toString(), QStringLiteral("ANTIGUIDADE"));
    QCOMPARE(tela.ListaDeferidas->valorAtual(QStringLiteral("disciplinas_fora")).toString(),
             QStringLiteral("ANTIGA [60h]"));
    // the group's row opens the editor on its stored disciplines
    int kwen = -1, fora = -1;
    msgs.aoAbrirDialogo([&](QDialog &d) {
        kwen = static_cast<TfrmEditDispensas &>(d).totalKwen();
        fora = static_cast<TfrmEditDispensas &>(d).disciplinasFora().size();
    });
    // Opening the editor on the current group shows only that group's 60 hours and one outside
    // discipline.
    tela.btAbrirEdicao->click();
    QCOMPARE(kwen, 60);
    QCOMPARE(fora, 1);
    msgs.responder(QMessageBox::Yes);
    // Removing takes out only the current group, leaving MEDIEVAL's history, credit and single
    // link.
    tela.btRemover->click();
    QCOMPARE(msgs.textos(),
             (QStringList{QStringLiteral("Mensagem: / Deseja realmente remover a dispensa ?\n\nANTIGUIDADE"),
                          QStringLiteral("Sucesso: / A dispensa foi removida!")}));
    QCOMPARE(tela.ListaDeferidas->quantidade(), 1);
    QCOMPARE(FBanco.valor("SELECT string_agg(nome_disciplina, ',') FROM secretaria.historicos").toString(),
             QStringLiteral("MEDIEVAL"));
    QCOMPARE(FBanco.valor("SELECT string_agg(disciplina, ',') FROM secretaria.dispensas").toString(),
             QStringLiteral("MEDIEVAL"));
    QCOMPARE(valor("SELECT count(*) FROM secretaria.dispensas_historico"), 1);

    msgs.limpar();
    msgs.responder(QMessageBox::Yes);
    // Rejecting sets situation 1 and enables Reabrir; Pendente sets it back to 0 and enables
    // Encerrar. Each change asks one confirmation.
    tela.btRejeitar->click();
    QCOMPARE(valor("SELECT situacao FROM secretaria.dispensas_resolucao WHERE id = 7010"), 1);
    QVERIFY(tela.btReabrir->isEnabled());
    msgs.responder(QMessageBox::Yes);
    tela.btPendente->click();
    QCOMPARE(valor("SELECT situacao FROM secretaria.dispensas_resolucao WHERE id = 7010"), 0);
    QVERIFY(tela.btEncerrar->isEnabled());
    QCOMPARE(msgs.titulos(), (QStringList{QStringLiteral("Confirmar"), QStringLiteral("Confirmar")}));
}

void TstAproveitamento::resolucao_antiga_recebe_a_carga_da_oferta_ao_encerrar()
{
    const int r = resolucao(5019, 3);
    creditar(r, FGrade1, 60, QStringLiteral("ANTIGA"));
    // recorded before the rows followed the offering's workload
    FBanco.executar("UPDATE secretaria.historicos SET ch_total = 45");
    TMensagensTeste msgs;
    TFrmConferirAproveitamento tela(*FSessao, FAluno.cursaCurso, 2024, 1, r);
    msgs.responder(QMessageBox::Yes);
    tela.btEncerrar->click();
    QCOMPARE(msgs.titulos(),
             (QStringList{QStringLiteral("Confirmar"), QStringLiteral("Alerta"), QStringLiteral("Sucesso:")}));
    QCOMPARE(valor("SELECT ch_total FROM secretaria.historicos"), 60);

    // without resolution data the process cannot be closed
    const int semDados = resolucao(7011, 3, QString());
    msgs.limpar();
    TFrmConferirAproveitamento outra(*FSessao, FAluno.cursaCurso, 2024, 1, semDados);
    // No answer is queued: the missing resolution text is reported before any confirmation, and
    // the situation stays 3.
    outra.btEncerrar->click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro / ") + TFrmConferirAproveitamento::MsgSemDados});
    QCOMPARE(valor("SELECT situacao FROM secretaria.dispensas_resolucao WHERE id = 7011"), 3);
}

void TstAproveitamento::salvar_e_novo_grava_e_recomeca_e_sem_direito_nada_se_altera()
{
    const int r = resolucao(7012);
    TMensagensTeste msgs;
    {
        TfrmEditDispensas dlg(*FSessao, FAluno.cursaCurso, r, 2024, 1, {}, permissoes());
        dlg.show();
        marcar(dlg, FGrade2);
        // "Salvar e Novo" of the outside dialog hands over each discipline
        msgs.aoAbrirDialogo([](QDialog &d) {
            auto &f = static_cast<TfrmEditDisciplinaFora &>(d);
            for (const char *nome : {"MEDIEVAL I", "MEDIEVAL II"}) {
                f.edtAno->setText(QStringLiteral("2020"));
                f.edtCargaHoraria->setText(QStringLiteral("30"));
                f.edtInstituicao->setText(QStringLiteral("UNIVERSIDADE DO LITORAL"));
                f.edtCurso->setText(QStringLiteral("HISTÓRIA"));
                f.edtDisciplina->setText(QString::fromUtf8(nome));
                f.btSalvarNovo->click();
            }
            QCOMPARE(f.edtDisciplina->text(), QString());
            f.btCancelar->click();
        });
        dlg.btAdicionarFora->click();
        QCOMPARE(dlg.totalFora(), 60);
        // Saving with Salvar e Novo keeps the dialog open with both grids emptied. The saved
        // credit has one row and two outside disciplines, so 2 links.
        dlg.btSalvarNovo->click();
        QVERIFY(dlg.isVisible());
        QCOMPARE(dlg.totalKwen() + dlg.totalFora(), 0);
        QCOMPARE(dlg.disciplinasFora().size(), 0);
    }
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / ") + TfrmEditDispensas::MsgSalvas});
    QCOMPARE(valor("SELECT count(*) FROM secretaria.dispensas_historico"), 2);

    // A TPermissoes never loaded grants nothing. The stored outside disciplines still show, but
    // every editing button is disabled, only Cancelar works and the rows cannot be ticked.
    TfrmEditDispensas semDireito(*FSessao, FAluno.cursaCurso, r, 2024, 1, {QStringLiteral("MEDIEVAL")},
                                 TPermissoes(*FSessao));
    QCOMPARE(semDireito.disciplinasFora().size(), 2);
    for (QPushButton *b :
         {semDireito.btAdicionarKwen, semDireito.btRemoverKwen, semDireito.btAdicionarFora, semDireito.btRemoverFora,
          semDireito.btAlterarFora, semDireito.btSalvarFechar, semDireito.btSalvarNovo})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(semDireito.btCancelar->isEnabled());
    QVERIFY(!(semDireito.gridFora->item(0, 0)->flags() & Qt::ItemIsUserCheckable));
}

void TstAproveitamento::abrir_a_revisao_custa_as_mesmas_instrucoes_com_um_ou_muitos_grupos()
{
    const int r = resolucao(7013, 3);
    // Counts the statements spent building the screen. It returns -1 when the list does not hold
    // the expected number of groups, so a wrong list fails the comparison.
    auto instrucoesAoAbrir = [this, r](int grupos) {
        const int antes = FSessao->Conexao.instrucoes();
        TFrmConferirAproveitamento tela(*FSessao, FAluno.cursaCurso, 2024, 1, r);
        const int gasto = FSessao->Conexao.instrucoes() - antes;
        return tela.ListaDeferidas->quantidade() == grupos ? gasto : -1;
    };
    creditar(r, FGrade1, 60, QStringLiteral("ANTIGA"));
    const int um = instrucoesAoAbrir(1);
    creditar(r, FGrade2, 60, QStringLiteral("MEDIEVAL"));
    creditar(r, FGradeU, 60, QStringLiteral("PORTUGUÊS"));
    QVERIFY(um > 0);
    // Opening with 3 groups must cost the same statements as with 1.
    QCOMPARE(instrucoesAoAbrir(3), um);
}

void TstAproveitamento::impressao_pede_a_analise_do_vinculo_e_da_resolucao_data()
{
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("subtitulo");
    QTest::newRow("análise") << QStringLiteral("btAnalise") << QStringLiteral("analise") << QString();
    QTest::newRow("ad referendum") << QStringLiteral("mnAdReferendum") << QStringLiteral("adreferendum")
                                   << QStringLiteral("AdReferendum");
    QTest::newRow("conselho") << QStringLiteral("mnConselho") << QStringLiteral("conselho")
                              << QStringLiteral("Conselho Diretor");
}

void TstAproveitamento::impressao_pede_a_analise_do_vinculo_e_da_resolucao()
{
    QFETCH(QString, controle);
    QFETCH(QString, tipo);
    QFETCH(QString, subtitulo);
    const int r = resolucao(7014, 3);
    TMensagensTeste msgs;
    QStringList pedidos;
    std::unique_ptr<QWidget> visualizador;
    // The factory records each report request and returns a plain QWidget, which the tab opener
    // hands to visualizador, so it is deleted when the test ends.
    TRelatorioClass::definirFabricaVisualizador([&](TSessao &, const QString &relatorio, const QString &titulo,
                                                    const QString &parametros, const QString &tituloFormulario) {
        pedidos << QStringList{relatorio, titulo, parametros, tituloFormulario}.join(u'|');
        return new QWidget;
    });
    TRelatorioClass::definirAbridorAba([&](QWidget *w) { visualizador.reset(w); });
    TFrmConferirAproveitamento tela(*FSessao, FAluno.cursaCurso, 2024, 1, r);
    // the decisions' printouts wait for their dates
    QVERIFY(!tela.mnAdReferendum->isEnabled() && !tela.mnConselho->isEnabled());
    FBanco.executar("UPDATE secretaria.dispensas_resolucao SET data_resolucao = '2024-03-10', "
                    "resolucao_conselho = 'RC 4/2024', data_resolucao_conselho = '2024-04-02' WHERE id = 7014");
    // Reloading after the dates are set is what enables the two menu actions.
    tela.carregar();
    QObject *o = tela.findChild<QObject *>(controle);
    // The analysis control is a tool button; the two decisions are menu actions.
    if (auto *a = qobject_cast<QAction *>(o))
        a->trigger();
    else
        static_cast<QToolButton *>(o)->click();
    // Both hooks are reset to nullptr before the locals their lambdas capture by reference go out
    // of scope.
    TRelatorioClass::definirFabricaVisualizador(nullptr);
    TRelatorioClass::definirAbridorAba(nullptr);
    QCOMPARE(pedidos,
             QStringList{QStringLiteral("DispensaResolucao|Análise de Currículo|&&cursaCurso=%1"
                                        "&&dispensaResolucao=7014&&tipo=%2|%3")
                             .arg(FAluno.cursaCurso)
                             .arg(tipo, subtitulo)});
    QVERIFY(visualizador);
    QVERIFY(msgs.mostradas().isEmpty());
}

QTEST_MAIN(TstAproveitamento)
#include "tst_aproveitamento.moc"
