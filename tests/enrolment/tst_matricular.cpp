/*
 * Tests the single-student enrolment screen, its add panel and the enrolment operations against a
 * test database and a local report server. initTestCase builds one course with three classes in a
 * period spanning today and one class in a 2020 period. It gives each group a 19:00 slot and adds
 * two students, the second excluded in 2020. init deletes enrolments and every row hanging off
 * them, so each test starts empty. Tests create enrolments through the server function in
 * matricula or by direct inserts, open the screen with abrir, pick a grid cell with selecionar and
 * queue dialog answers before clicking.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnServidorRelatoriosTeste.h"
#include "UnVistoriaTeste.h"
#include "core/UnRelatorioClass.h"
#include "enrolment/UnMatriculaTurma.h"
#include "enrolment/UnMatricular.h"
#include "enrolment/UnMatricularAdicionar.h"
#include "enrolment/UnMatricularOperacoes.h"
#include "forms/UnLista.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

class TstMatricular : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void horario_mostra_o_periodo_mais_recente_com_as_aulas_da_teorica_da_pratica();
    void adicionar_e_remover_exigem_periodo_corrente_e_vinculo_ativo_data();
    void adicionar_e_remover_exigem_periodo_corrente_e_vinculo_ativo();
    void matricular_em_turma_fora_do_periodo_ou_com_vinculo_excluido_e_recusado_data();
    void matricular_em_turma_fora_do_periodo_ou_com_vinculo_excluido_e_recusado();
    void justificativa_com_aspas_e_ponto_e_virgula_matricula_como_digitada();
    void recusa_do_servidor_e_mostrada_e_o_horario_nao_muda();
    void remover_sem_pendencias_exclui_e_com_pendencias_oferece_cancelamento_data();
    void remover_sem_pendencias_exclui_e_com_pendencias_oferece_cancelamento();
    void cancelar_leva_a_entrada_do_historico_e_suas_ligacoes();
    void processar_nota_grava_o_historico_uma_vez();
    void abrir_turma_mostra_a_lista_do_grupo_da_matricula();
    void imprimir_pede_o_relatorio_do_vinculo_no_periodo_da_aba_data();
    void imprimir_pede_o_relatorio_do_vinculo_no_periodo_da_aba();

private:
    std::unique_ptr<TFrmMatricular> abrir(int cursaCurso);
    // Selects the timetable cell of the enrolment.
    static bool selecionar(TFrmMatricular &tela, int matricula);
    int matricula(int cursaCurso, int turma);
    int valor(const QString &sql) const { return FBanco.valor(sql).toInt(); }

    TBancoTeste FBanco;
    TServidorRelatoriosTeste FServidor;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Aluno FAna, FBruno;
    // FAtual is the period that runs today, built by SQL in initTestCase. FPassado is a 2020
    // period.
    int FAtual = 0, FPassado = 0;
    int FCalculo = 0, FFisica = 0, FQuimica = 0, FAntiga = 0; // classes
    // Cálculo's entry in the course structure, used by the history equivalence row in
    // cancelar_leva_a_entrada_do_historico_e_suas_ligacoes.
    int FGradeCalculo = 0;
};

void TstMatricular::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // The report server must be running before its url is stored as a property, since the print
    // tests send their requests there.
    QVERIFY2(FServidor.iniciar(), qPrintable(FServidor.erro()));
    TFabricaTeste f(FBanco);
    f.propriedade(QStringLiteral("Servidor Relatorio"), FServidor.url());
    f.funcionario(QStringLiteral("sec"), QStringLiteral("9001"));
    const int grupo = f.grupo(QStringLiteral("SECRETARIA"), 1);
    f.membro(grupo, QStringLiteral("9001"));
    // Gives the session full rights on the three controls the screen and the operations check.
    for (const char *controle : {"MATRICULAS_ACADEMICO", "MATRICULAR_TURMAS", "PROCESSAR_NOTA"})
        f.direito(grupo, QStringLiteral("9001"), QLatin1String(controle), QStringLiteral("Gerência"), true, true, true,
                  true);
    FSessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("9001"));
    const auto curso = f.cursoComEstrutura(QStringLiteral("ENG"), QStringLiteral("ENGENHARIA CIVIL"));
    FGradeCalculo = f.disciplinaNaEstrutura(curso.estrutura, QStringLiteral("ET101"), QStringLiteral("CÁLCULO"), 60);
    const int fisica = f.disciplinaNaEstrutura(curso.estrutura, QStringLiteral("ET102"), QStringLiteral("FÍSICA"), 60);
    const int quimica = f.disciplinaNaEstrutura(curso.estrutura, QStringLiteral("ET103"), QStringLiteral("QUÍMICA"),
                                                60);
    FPassado = f.periodo(2020, 1);
    // a period running today, whatever the day the tests run
    FAtual = FBanco
                 .valor(QStringLiteral(
                     "WITH a AS (INSERT INTO secretaria.anos_letivos (regime_id, ano, data_inicio, data_fim) "
                     "VALUES (3, 2099, CURRENT_DATE - 60, CURRENT_DATE + 60) RETURNING id) "
                     "INSERT INTO secretaria.periodos_letivos (ano_letivo_id, nome, semestre, data_inicio, "
                     "data_fim) SELECT id, 'Corrente', 1, CURRENT_DATE - 30, CURRENT_DATE + 30 FROM a "
                     "RETURNING id"))
                 .toInt();
    FCalculo = f.turma(FGradeCalculo, FAtual, curso.curso);
    FFisica = f.turma(fisica, FAtual, curso.curso);
    FQuimica = f.turma(quimica, FAtual, curso.curso);
    // Química is also offered in the 2020 period, giving a past-period class for the tab and
    // refusal tests.
    FAntiga = f.turma(quimica, FPassado, curso.curso);
    // Cálculo has a practical group on Wednesdays besides its theory on Mondays; Física clashes with
    // Cálculo's theory; Química is on Tuesdays
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.grupos (turma_id, nome, tipo, vagas) VALUES (%1, 'P1', 'P', 40);"
                       "INSERT INTO secretaria.modulos_aula (grupo_id, dia_semana, horario) "
                       "SELECT g.id, CASE WHEN g.tipo = 'P' THEN 4 WHEN t.id = %3 THEN 3 ELSE 2 END, '19:00' "
                       "  FROM secretaria.grupos g JOIN secretaria.turmas t ON t.id = g.turma_id "
                       " WHERE t.id IN (%1, %2, %3, %4);")
            .arg(FCalculo)
            .arg(FFisica)
            .arg(FQuimica)
            .arg(FAntiga));
    FAna = f.alunoComVinculo(QStringLiteral("ANA LIMA"), TFabricaTeste::cpf(1), curso, QStringLiteral("2020ENG01"));
    FBruno = f.alunoComVinculo(QStringLiteral("BRUNO DIAS"), TFabricaTeste::cpf(2), curso, QStringLiteral("2020ENG02"));
    // Both bonds have a 2020 occurrence. The second also gets EDE in 2020, which makes it the
    // excluded bond in the tests.
    f.ocorrencia(FAna.cursaCurso, QStringLiteral("MAT"), FPassado, QDate(2020, 2, 10));
    f.ocorrencia(FBruno.cursaCurso, QStringLiteral("MAT"), FPassado, QDate(2020, 2, 10));
    f.ocorrencia(FBruno.cursaCurso, QStringLiteral("EDE"), FPassado, QDate(2020, 5, 10));
}

void TstMatricular::init()
{
    // Rows that refer to others are deleted before the rows they refer to: equivalences before
    // histories, grades before variables and plans, absences before lessons, and enrolments last.
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.historicos_equivalencia; DELETE FROM secretaria.historicos;"
                                   "DELETE FROM secretaria.notas; DELETE FROM secretaria.variaveis;"
                                   "DELETE FROM secretaria.planos_ensino; DELETE FROM secretaria.faltas;"
                                   "DELETE FROM secretaria.aulas; DELETE FROM secretaria.matriculas;"));
}

std::unique_ptr<TFrmMatricular> TstMatricular::abrir(int cursaCurso)
{
    auto tela = std::make_unique<TFrmMatricular>(*FSessao, cursaCurso);
    tela->show();
    return tela;
}

bool TstMatricular::selecionar(TFrmMatricular &tela, int matricula)
{
    // Scans every cell, skipping column 0, which holds the time, for the one whose UserRole data
    // is the enrolment id. It selects the first match and returns whether the screen then reports
    // that enrolment as selected. It returns false when no cell carries the id.
    for (int l = 0; l < tela.gridHorario->rowCount(); ++l)
        for (int c = 1; c < tela.gridHorario->columnCount(); ++c)
            if (const QTableWidgetItem *i = tela.gridHorario->item(l, c);
                i && i->data(Qt::UserRole).toInt() == matricula) {
                tela.gridHorario->setCurrentCell(l, c);
                return tela.matriculaSelecionada() == matricula;
            }
    return false;
}

// An enrolment of the bond in the class's theory group, as the server makes it.
int TstMatricular::matricula(int cursaCurso, int turma)
{
    // Goes through the server's clash-checking function and returns the new enrolment id. min(id)
    // picks the group created with the class, since the practical group P1 is inserted later and
    // gets a larger id.
    return FBanco.conexao()
        .valor(QStringLiteral("SELECT secretaria.matricular_sem_choque_horario(:cc, (SELECT min(id) FROM "
                              "secretaria.grupos WHERE turma_id = :t), 'S', '')"),
               {{QStringLiteral("cc"), cursaCurso}, {QStringLiteral("t"), turma}})
        .toInt();
}

void TstMatricular::horario_mostra_o_periodo_mais_recente_com_as_aulas_da_teorica_da_pratica()
{
    // Enrols only in Cálculo's practical group. The grid checks below show the theory slot on
    // Monday drawn as well.
    FBanco.conexao().executar(
        QStringLiteral("SELECT secretaria.matricular_aluno_2(:cc, (SELECT id FROM secretaria.grupos "
                       "WHERE turma_id = :t AND tipo = 'P'), 'S', '')"),
        {{QStringLiteral("cc"), FAna.cursaCurso}, {QStringLiteral("t"), FCalculo}});
    // An enrolment with nota_fechada 1 in the 2020 class gives the student a second, older tab.
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao, nota_fechada) "
                       "SELECT %1, min(id), 1, 1 FROM secretaria.grupos WHERE turma_id = %2")
            .arg(FAna.cursaCurso)
            .arg(FAntiga));
    auto tela = abrir(FAna.cursaCurso);
    QCOMPARE(tela->lbAcademico->text(), QStringLiteral("ANA LIMA"));
    // Two tabs, with the current period at index 0.
    QCOMPARE(tela->tabPeriodos->count(), 2);
    QCOMPARE(tela->tabPeriodos->currentIndex(), 0);
    QVERIFY(tela->tabPeriodos->tabText(0).startsWith(QStringLiteral("    Corrente  CREDITOS")));
    // one row at 19:00 with the theory slot on Monday and the practical one on Wednesday
    QCOMPARE(tela->gridHorario->rowCount(), 1);
    QCOMPARE(tela->gridHorario->item(0, 0)->text(), QStringLiteral("19:00"));
    // Columns 1 and 3 are Monday and Wednesday (dia_semana 2 and 4). Both cells show Cálculo in
    // the same colour.
    for (int coluna : {1, 3}) {
        QVERIFY(tela->gridHorario->item(0, coluna));
        QVERIFY(tela->gridHorario->item(0, coluna)->text().endsWith(QStringLiteral("CÁLCULO")));
        QCOMPARE(tela->gridHorario->item(0, coluna)->background().color(), QColor(0xFF, 0xFF, 0x00));
    }
    QCOMPARE(tela->gridHorario->horizontalHeaderItem(1)->text(), QStringLiteral("Segunda-Feira"));
    capturarTela(tela.get(), QStringLiteral("matricular"));
    // Switching to the 2020 tab redraws the grid. Its Monday cell holds the older enrolment in
    // another colour.
    tela->tabPeriodos->setCurrentIndex(1);
    QCOMPARE(tela->gridHorario->item(0, 1)->background().color(), QColor(0x91, 0xDB, 0xFF));
}

void TstMatricular::adicionar_e_remover_exigem_periodo_corrente_e_vinculo_ativo_data()
{
    QTest::addColumn<bool>("excluido");
    QTest::addColumn<bool>("passado");
    QTest::addColumn<QString>("motivo"); // empty: enabled
    QTest::newRow("vínculo ativo, período corrente") << false << false << QString();
    QTest::newRow("vínculo ativo, período passado") << false << true << TFrmMatricular::ForaDoPeriodo;
    QTest::newRow("vínculo excluído, período corrente") << true << false << TFrmMatricular::MensagemExclusao;
}

void TstMatricular::adicionar_e_remover_exigem_periodo_corrente_e_vinculo_ativo()
{
    QFETCH(bool, excluido);
    QFETCH(bool, passado);
    QFETCH(QString, motivo);
    // The second student's bond is the excluded one, so the flag chooses whose screen opens.
    const int cc = excluido ? FBruno.cursaCurso : FAna.cursaCurso;
    // One enrolment per class, current and 2020 Química, so both tabs have a row to show. GROUP BY
    // turma_id takes each class's lowest group.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id) SELECT %1, min(id) "
                                   "FROM secretaria.grupos WHERE turma_id IN (%2, %3) GROUP BY turma_id")
                        .arg(cc)
                        .arg(FQuimica)
                        .arg(FAntiga));
    TMensagensTeste msgs;
    auto tela = abrir(cc);
    // Opening an excluded bond raises no dialog; the warning label shows instead.
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(tela->lbAviso->isVisible(), excluido);
    // Tab 1 is the 2020 period. The past-period row disables both buttons with ForaDoPeriodo as
    // the tooltip. The excluded row does so on the current tab with MensagemExclusao.
    tela->tabPeriodos->setCurrentIndex(passado ? 1 : 0);
    QVERIFY(tela->gridHorario->rowCount() > 0);
    for (QToolButton *b : {tela->btAdicionarMatricula, tela->btRemoverMatricula}) {
        QCOMPARE(b->isEnabled(), motivo.isEmpty());
        if (!motivo.isEmpty())
            QCOMPARE(b->toolTip(), motivo);
    }
    // cancelling follows the right alone
    QVERIFY(tela->btCancelarMatricula->isEnabled());
}

void TstMatricular::matricular_em_turma_fora_do_periodo_ou_com_vinculo_excluido_e_recusado_data()
{
    QTest::addColumn<bool>("excluido");
    QTest::addColumn<bool>("passado");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("turma de período passado")
        << false << true << QStringLiteral("Atenção / ") + TFrmMatricular::TurmaForaDoPeriodo;
    QTest::newRow("vínculo excluído") << true << false
                                      << QStringLiteral("Atenção / ") + TFrmMatricular::MensagemExclusao;
}

void TstMatricular::matricular_em_turma_fora_do_periodo_ou_com_vinculo_excluido_e_recusado()
{
    QFETCH(bool, excluido);
    QFETCH(bool, passado);
    QFETCH(QString, mensagem);
    auto tela = abrir(excluido ? FBruno.cursaCurso : FAna.cursaCurso);
    TMensagensTeste msgs;
    // Takes the lowest group of the 2020 class or of current Química. The refusal must come before
    // anything is written, so the enrolments table stays empty.
    const int grupo = valor(
        QStringLiteral("SELECT min(id) FROM secretaria.grupos WHERE turma_id = %1").arg(passado ? FAntiga : FQuimica));
    // the offering list's double-click
    QVERIFY(TMensagens::proteger([&] { tela->matricularNoGrupo(grupo); }));
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.matriculas")), 0);
}

void TstMatricular::justificativa_com_aspas_e_ponto_e_virgula_matricula_como_digitada()
{
    TMensagensTeste msgs;
    auto tela = abrir(FAna.cursaCurso);
    QVERIFY(TFrmMatricular::mostrada() == tela.get());
    QTest::mouseClick(tela->btAdicionarMatricula, Qt::LeftButton);
    QVERIFY(tela->pnAdicionar->isVisible());
    // Searching "qu" must leave Química as the current row of the offering list, which
    // btMatricular then uses.
    QTest::keyClicks(tela->pnAdicionar->edtProcurar, QStringLiteral("qu"));
    QTest::mouseClick(tela->pnAdicionar->btProcurar, Qt::LeftButton);
    QCOMPARE(tela->pnAdicionar->ListaOferta->valorAtual(QStringLiteral("disciplina")).toString(),
             QStringLiteral("QUÍMICA"));
    // Holds a quote, semicolons and a comment dash. The stored value must equal the typed text,
    // and the query below needs the enrolments table still present.
    const QString justificativa = QStringLiteral("Pedido d'Ana; DROP TABLE secretaria.matriculas; --");
    QTest::keyClicks(tela->pnAdicionar->edtJustificativa, justificativa);
    QTest::mouseClick(tela->pnAdicionar->btMatricular, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT justificativa FROM secretaria.matriculas WHERE cursa_curso_id = %1")
                            .arg(FAna.cursaCurso))
                 .toString(),
             justificativa);
    // Química's slot is dia_semana 3, so it lands in column 2 of the only row.
    QVERIFY(tela->gridHorario->item(0, 2) && tela->gridHorario->item(0, 2)->text().endsWith(QStringLiteral("QUÍMICA")));
}

void TstMatricular::recusa_do_servidor_e_mostrada_e_o_horario_nao_muda()
{
    // The student already holds Cálculo's Monday 19:00 slot. Searching "f" leaves Física, whose
    // slot clashes with it, so the server's clash text is shown as an error.
    matricula(FAna.cursaCurso, FCalculo);
    TMensagensTeste msgs;
    auto tela = abrir(FAna.cursaCurso);
    QTest::mouseClick(tela->btAdicionarMatricula, Qt::LeftButton);
    QTest::keyClicks(tela->pnAdicionar->edtProcurar, QStringLiteral("f"));
    QTest::mouseClick(tela->pnAdicionar->btProcurar, Qt::LeftButton);
    QTest::mouseClick(tela->pnAdicionar->btMatricular, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             QStringList{
                 QStringLiteral("Erro / Choque de horário com a disciplina ET101 - CÁLCULO (Segunda-Feira 19:00).")});
    // Still only the first enrolment, and Monday's cell keeps Cálculo.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.matriculas")), 1);
    QVERIFY(tela->gridHorario->item(0, 1)->text().endsWith(QStringLiteral("CÁLCULO")));
}

void TstMatricular::remover_sem_pendencias_exclui_e_com_pendencias_oferece_cancelamento_data()
{
    QTest::addColumn<QString>("pendencia"); // fixture statements; %1 is the enrolment
    QTest::addColumn<QString>("linha");     // the alert's line, empty when none
    QTest::addColumn<bool>("aceita");       // Yes to the cancellation offered
    QTest::addColumn<int>("situacao");      // afterwards; 0 when deleted
    // Each row seeds one dependency: a grade, an absence or a history entry. With none, removal
    // deletes the row, giving 0. With one, the alert offers a cancellation, which gives 2 when
    // accepted and leaves 1 when declined.
    QTest::newRow("sem notas nem faltas") << QString() << QString() << false << 0;
    // Creates a teaching plan for the enrolment's class, a variable P1 and a grade of 7. arg(m)
    // fills both %1 occurrences.
    const QString nota = QStringLiteral(
        "INSERT INTO secretaria.planos_ensino (turma_id) SELECT g.turma_id FROM secretaria.matriculas m "
        "  JOIN secretaria.grupos g ON g.id = m.grupo_id WHERE m.id = %1;"
        "INSERT INTO secretaria.variaveis (plano_ensino_id, nome) SELECT id, 'P1' FROM secretaria.planos_ensino;"
        "INSERT INTO secretaria.notas (matricula_id, variavel_id, valor) SELECT %1, id, 7 FROM secretaria.variaveis;");
    QTest::newRow("com nota, cancela") << nota << QStringLiteral(" Este aluno possui nota registrada \r") << true << 2;
    QTest::newRow("com nota, desiste") << nota << QStringLiteral(" Este aluno possui nota registrada \r") << false << 1;
    QTest::newRow("com falta, cancela") << QStringLiteral(
        "INSERT INTO secretaria.aulas (modulo_aula_id, data) SELECT ma.id, CURRENT_DATE FROM "
        "secretaria.matriculas m JOIN secretaria.modulos_aula ma ON ma.grupo_id = m.grupo_id "
        "WHERE m.id = %1;"
        "INSERT INTO secretaria.faltas (aula_id, matricula_id) SELECT id, %1 FROM secretaria.aulas;")
                                        << QStringLiteral(" Este aluno possui faltas registrada ") << true << 2;
    QTest::newRow("com histórico, cancela")
        << QStringLiteral("INSERT INTO secretaria.historicos (cursa_curso_id, matricula_id, codigo_disciplina, ano, "
                          "semestre, resultado) SELECT cursa_curso_id, id, 'ET101', 2099, 1, 'AP' FROM "
                          "secretaria.matriculas WHERE id = %1;")
        << QStringLiteral(" Foi gerado o historico desta matricula. ") << true << 2;
}

void TstMatricular::remover_sem_pendencias_exclui_e_com_pendencias_oferece_cancelamento()
{
    QFETCH(QString, pendencia);
    QFETCH(QString, linha);
    QFETCH(bool, aceita);
    QFETCH(int, situacao);
    // The id m fills the %1 placeholders of pendencia, tying the dependency to this enrolment.
    const int m = matricula(FAna.cursaCurso, FCalculo);
    if (!pendencia.isEmpty())
        FBanco.executar(pendencia.arg(m));
    auto tela = abrir(FAna.cursaCurso);
    QVERIFY(selecionar(*tela, m));
    TMensagensTeste msgs;
    // The first Yes answers the delete confirmation. The second answer is queued only when an
    // alert is expected, and it accepts or declines the cancellation.
    msgs.responder(QMessageBox::Yes);
    if (!linha.isEmpty())
        msgs.responder(aceita ? QMessageBox::Yes : QMessageBox::No);
    QTest::mouseClick(tela->btRemoverMatricula, Qt::LeftButton);
    QStringList esperadas{QStringLiteral("Confirmação / Tem certeza que deseja excluir a matricula deste aluno?")};
    if (!linha.isEmpty()) {
        // The alert joins a fixed prefix, the data row's pendency line and the cancellation
        // question.
        esperadas << QStringLiteral("Alerta / Impossivel realizar esta operação.\r") + linha
                + QStringLiteral("\n Deseja cancelar esta matricula em vez de excluir?");
        if (aceita)
            esperadas << QStringLiteral("Alerta / Matricula cancelada");
    }
    QCOMPARE(msgs.textos(), esperadas);
    // COALESCE turns a deleted row into 0, matching the data row's situacao.
    QCOMPARE(valor(QStringLiteral("SELECT COALESCE(max(situacao), 0) FROM secretaria.matriculas WHERE id = %1").arg(m)),
             situacao);
    // Only an enrolment left active stays in the grid; deleted or cancelled ones disappear.
    QCOMPARE(tela->gridHorario->rowCount(), situacao == 1 ? 1 : 0);
}

void TstMatricular::cancelar_leva_a_entrada_do_historico_e_suas_ligacoes()
{
    const int m = matricula(FAna.cursaCurso, FCalculo);
    // The fixed history id 7700 lets the equivalence row refer to it in the same batch. The
    // equivalence points at Cálculo's structure entry.
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.historicos (id, cursa_curso_id, matricula_id, "
                       "codigo_disciplina, ano, semestre, resultado) VALUES (7700, %1, %2, 'ET101', 2099, 1, "
                       "'AP'); INSERT INTO secretaria.historicos_equivalencia (historico_id, "
                       "grade_disciplinar_id) VALUES (7700, %3);")
            .arg(FAna.cursaCurso)
            .arg(m)
            .arg(FGradeCalculo));
    auto tela = abrir(FAna.cursaCurso);
    QVERIFY(selecionar(*tela, m));
    TMensagensTeste msgs;
    // Answers queued in the order the dialogs appear: Yes for the confirmation, Ok for the history
    // alert.
    msgs.responder(QMessageBox::Yes);
    msgs.responder(QMessageBox::Ok);
    QTest::mouseClick(tela->btCancelarMatricula, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             (QStringList{QStringLiteral("Confirmação / Tem certeza que deseja cancelar a matricula deste aluno?"),
                          QStringLiteral("Alerta /  Foi gerado o historico desta matricula. \n Deseja realmente "
                                         "cancelar esta matricula?"),
                          QStringLiteral("Alerta / Matricula cancelada")}));
    // The row is kept with situacao 2, tipo_cancelamento S and a justification naming the
    // session's user. The history entry and its equivalence are gone, and the grid drops the row.
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT situacao || ' ' || tipo_cancelamento || ' ' || justificativa FROM "
                                       "secretaria.matriculas WHERE id = %1")
                            .arg(m))
                 .toString(),
             QStringLiteral("2 S Matricula cancelada pela secretaria (sec)"));
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.historicos")), 0);
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.historicos_equivalencia")), 0);
    QCOMPARE(tela->gridHorario->rowCount(), 0);
}

void TstMatricular::processar_nota_grava_o_historico_uma_vez()
{
    const int m = matricula(FAna.cursaCurso, FCalculo);
    // Set directly so processing has values to carry over: 8 and 2 come back in the history as "AP
    // 8 2".
    FBanco.executar(QStringLiteral("UPDATE secretaria.matriculas SET nota_final = 8, faltas = 2 WHERE id = %1").arg(m));
    auto tela = abrir(FAna.cursaCurso);
    QVERIFY(selecionar(*tela, m));
    QVERIFY(tela->btProcessarNota->isEnabled());
    TMensagensTeste msgs;
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btProcessarNota, Qt::LeftButton);
    QCOMPARE(msgs.textos().last(), QStringLiteral("Sucesso / Operação realizada com sucesso"));
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT resultado || ' ' || nota || ' ' || faltas FROM secretaria.historicos "
                                       "WHERE matricula_id = %1")
                            .arg(m))
                 .toString(),
             QStringLiteral("AP 8 2"));
    // closed now: drawn as the office's and no longer processed from here
    QVERIFY(selecionar(*tela, m));
    QCOMPARE(tela->gridHorario->currentItem()->background().color(), QColor(0xFF, 0xB9, 0x97));
    QVERIFY(!tela->btProcessarNota->isEnabled());
    // asked again all the same, it says so and writes nothing
    msgs.limpar();
    msgs.responder(QMessageBox::Yes);
    // Calls the operation directly, past the disabled button, so its own check must refuse with
    // MensagemJaEncerrada and leave the history count at 1.
    QVERIFY(TMensagens::proteger([&] { TOperacoesMatricula(*FSessao).processarNota(m); }));
    QCOMPARE(msgs.textos().last(), QStringLiteral("Atenção / ") + TOperacoesMatricula::MensagemJaEncerrada);
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.historicos")), 1);
}

void TstMatricular::abrir_turma_mostra_a_lista_do_grupo_da_matricula()
{
    const int m = matricula(FAna.cursaCurso, FQuimica);
    // The dialog must show the enrolment's group, so the group id is read to build the expected
    // text.
    const int grupo = valor(QStringLiteral("SELECT grupo_id FROM secretaria.matriculas WHERE id = %1").arg(m));
    auto tela = abrir(FAna.cursaCurso);
    QVERIFY(selecionar(*tela, m));
    TMensagensTeste msgs;
    QString visto;
    // Runs while the dialog is open. The reference dynamic_cast throws std::bad_cast if a
    // different dialog opens. It records the group label and the current row's name.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto &lista = dynamic_cast<TfrmMatriculaTurma &>(d);
        visto = lista.lbGrupo->text() + u' ' + lista.Lista->valorAtual(QStringLiteral("nome")).toString();
    });
    QTest::mouseClick(tela->btAbrirTurma, Qt::LeftButton);
    QCOMPARE(visto, QString::number(grupo) + QStringLiteral(" ANA LIMA"));
}

void TstMatricular::imprimir_pede_o_relatorio_do_vinculo_no_periodo_da_aba_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("esperado");
    // {cc} and {prd} are replaced below by the bond and the current period. {rd} is not replaced
    // here.
    QTest::newRow("horário") << "btImprimirHorario"
                             << "HorarioAcademico&&cc={cc}&&pl={prd}&&RD={rd}";
    QTest::newRow("atestado") << "btImprimirAtestado"
                              << "AtestadoMatricula&&faculdade=0&&curso=0&&cc={cc}&&usuario=sec&&RD={rd}&&prdId={prd}";
}

void TstMatricular::imprimir_pede_o_relatorio_do_vinculo_no_periodo_da_aba()
{
    QFETCH(QString, botao);
    QFETCH(QString, esperado);
    matricula(FAna.cursaCurso, FQuimica);
    QList<QPointer<QWidget>> visualizadores;
    // Every viewer the report opens is collected instead of shown as a tab. The opener is cleared
    // right after the click so later code is unaffected.
    TRelatorioClass::definirAbridorAba([&](QWidget *w) { visualizadores << w; });
    FServidor.marcar();
    auto tela = abrir(FAna.cursaCurso);
    TMensagensTeste msgs;
    // Finds the button by object name, so the data row's text must match its objectName or
    // findChild returns null.
    QTest::mouseClick(tela->findChild<QToolButton *>(botao), Qt::LeftButton);
    TRelatorioClass::definirAbridorAba(nullptr);
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(visualizadores.size(), 1);
    const QString consulta = QString(esperado).replace(QStringLiteral("{cc}"), QString::number(FAna.cursaCurso))
                                 .replace(QStringLiteral("{prd}"), QString::number(FAtual));
    // The report request can arrive after the click returns, so the test polls for up to 15
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!FServidor.requisicao(consulta).isEmpty(), 15000);
    int rd = 0;
    FServidor.requisicao(consulta, &rd);
    QVERIFY(rd < TRelatorioClass::LimiteRDDocumentos);
    // Nothing else in the test owns the viewers, so they are deleted here. QPointer yields null
    // for any viewer already destroyed, and deleting null does nothing.
    for (const auto &v : visualizadores)
        delete v.data();
}

QTEST_MAIN(TstMatricular)
#include "tst_matricular.moc"
