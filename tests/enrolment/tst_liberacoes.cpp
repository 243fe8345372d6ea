/*
 * Drives the operation calendar TfrmLiberacoes and its editor TfrmCadastroLiberacao against a test
 * database by clicking their buttons and reading back secretaria.sys_operacoes. initTestCase
 * builds one course with a faculty unit, a period, a teacher with a class and a weekly slot, and a
 * secretary with full rights on operacoes, whose session every form uses. init empties
 * sys_operacoes, so each test and data row starts with no windows. TMensagensTeste records the
 * messages shown and hands over dialogs; its aoAbrirDialogo callback fills and saves the editor
 * that the calendar opens. linhas flattens the saved rows into one string that the tests compare.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "enrolment/UnCadastroLiberacao.h"
#include "enrolment/UnLiberacoes.h"
#include "forms/UnLista.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

// The operation calendar: every operation offered is saved with a code, teacher windows need a class,
// times are checked, and the list of kinds leaves out the ones that are not windows.
class TstLiberacoes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cada_operacao_oferecida_grava_com_codigo_data();
    void cada_operacao_oferecida_grava_com_codigo();
    void docente_sem_turma_nao_grava_e_o_editor_fica_aberto();
    void hora_fora_de_00_00_a_23_59_e_recusada_data();
    void hora_fora_de_00_00_a_23_59_e_recusada();
    void lista_de_tipos_deixa_de_fora_pelo_codigo();
    void janela_de_docente_abre_como_gravada_e_so_muda_depois_de_editar();

private:
    // A new window in the editor for the scope, its unit and the operation, from 08:00 to 18:00.
    void preencher(TfrmCadastroLiberacao &editor, int escopo, const QVariant &unidade, const QString &operacao) const;
    // Renders each row as "tipo code unit-type start-end", for example "C AJUSTEMATRICULACURSO C
    // 08:00-18:00", joined by "; " in id order; an empty table gives an empty string.
    QString linhas() const;

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FCurso;
    // Ids created in initTestCase and shared by every test: the period offered in cbPeriodo, the
    // teacher used as a Docente unit, and his class.
    int FPeriodo = 0, FDocente = 0, FTurma = 0;
};

void TstLiberacoes::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    FCurso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    // Registers the course's faculty as a unit of type 'F', so the Faculdade scope row can find
    // FCurso.faculdade and linhas shows 'F' for it.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.unidades_kwen (tipo, faculdade_id, universidade_id) "
                                   "VALUES ('F', %1, 1)")
                        .arg(FCurso.faculdade));
    FPeriodo = f.periodo(2024, 1);
    FDocente = f.funcionario("prof", "2001", "D");
    // the teacher's class of the period, with a weekly slot of his
    FTurma = f.turma(f.disciplinaNaEstrutura(FCurso.estrutura, "ET101", "CÁLCULO", 60), FPeriodo, FCurso.curso);
    // The weekly slot ties the teacher to the class's group; the Docente tests expect exactly this
    // class in cbTurma.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.modulos_aula (grupo_id, dia_semana, horario, docente_id) "
                                   "SELECT id, 2, '19:00', %1 FROM secretaria.grupos WHERE turma_id = %2")
                        .arg(FDocente)
                        .arg(FTurma));
    f.funcionario("sec", "1001");
    const int g = f.grupo("SECRETARIA", 1);
    f.membro(g, "1001");
    // The secretary's group gets all four rights on operacoes, and the session opened from this
    // login is the one every form runs under.
    f.direito(g, "1001", "operacoes", "Operacoes", true, true, true, true);
    FSessao = FBanco.novaSessao("sec", "1001");
}

// Runs before each test function and each data row, so saved windows never carry over.
void TstLiberacoes::init() { FBanco.executar("DELETE FROM secretaria.sys_operacoes"); }

void TstLiberacoes::preencher(TfrmCadastroLiberacao &editor, int escopo, const QVariant &unidade,
                              const QString &operacao) const
{
    editor.cbPeriodo->setCurrentIndex(editor.cbPeriodo->findData(FPeriodo));
    editor.cbLiberarPara->setCurrentIndex(escopo);
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the signal
    // is emitted by hand to run the form's handler.
    emit editor.cbLiberarPara->activated(escopo);
    // The unit is looked up only after the scope handler has run, so findData searches the items
    // for that scope.
    const int u = editor.cbUnidade->findData(unidade);
    editor.cbUnidade->setCurrentIndex(u);
    emit editor.cbUnidade->activated(u);
    editor.cbOperacao->setCurrentIndex(editor.cbOperacao->findText(operacao));
    editor.edtHoraInicio->setText("08:00");
    editor.edtHoraFim->setText("18:00");
}

QString TstLiberacoes::linhas() const
{
    // COALESCE is needed because || with NULL yields NULL, which would drop a whole row from the
    // text; a teacher window has no unit and shows '-'.
    return FBanco.valor("SELECT string_agg(o.tipo || ' ' || o.tipo_operacao || ' ' || COALESCE(u.tipo, '-') || ' ' || "
                        "COALESCE(o.hora_inicio, '') || '-' || COALESCE(o.hora_fim, ''), '; ' ORDER BY o.id) "
                        "FROM secretaria.sys_operacoes o LEFT JOIN secretaria.unidades_kwen u ON u.id = o.unidade_id")
        .toString();
}

void TstLiberacoes::cada_operacao_oferecida_grava_com_codigo_data()
{
    QTest::addColumn<int>("escopo");
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("gravada");
    // Each row gives a scope, the caption chosen in cbOperacao and the line linhas must return
    // after saving.
    QTest::newRow("curso, ajuste de matrícula") << int(TfrmCadastroLiberacao::Curso) << "Ajuste de Matrícula"
                                                << "C AJUSTEMATRICULACURSO C 08:00-18:00";
    QTest::newRow("faculdade, etapa 4") << int(TfrmCadastroLiberacao::Faculdade) << "Matricula Etapa 4"
                                        << "F MATRICULAETAPA4UNIDADE F 08:00-18:00";
    QTest::newRow("universidade, notas") << int(TfrmCadastroLiberacao::Universidade) << "Lançamento de Notas"
                                         << "U LANCAMENTONOTAS U 08:00-18:00";
}

void TstLiberacoes::cada_operacao_oferecida_grava_com_codigo()
{
    QFETCH(int, escopo);
    QFETCH(QString, operacao);
    QFETCH(QString, gravada);
    // every caption any scope offers has a code
    for (int e = TfrmCadastroLiberacao::Universidade; e <= TfrmCadastroLiberacao::Docente; ++e)
        for (const QString &o : TfrmCadastroLiberacao::operacoes(e))
            QVERIFY2(!TfrmCadastroLiberacao::codigo(o).isEmpty(), qPrintable(o));
    // The unit follows the scope: the course id, the faculty id, or 1, which is the
    // universidade_id given to the faculty unit.
    const QVariant unidade = escopo == TfrmCadastroLiberacao::Curso ? QVariant(FCurso.curso)
        : escopo == TfrmCadastroLiberacao::Faculdade                ? QVariant(FCurso.faculdade)
                                                                     : QVariant(1);
    TMensagensTeste msgs;
    TfrmLiberacoes calendario(*FSessao);
    // Registered before the click because btNovo opens the editor as a dialog; the callback fills
    // and saves it while it is open.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto &editor = static_cast<TfrmCadastroLiberacao &>(d);
        preencher(editor, escopo, unidade, operacao);
        QTest::mouseClick(editor.btGravar, Qt::LeftButton);
    });
    QTest::mouseClick(calendario.btNovo, Qt::LeftButton);
    // Exactly one message, the success alert, so no validation error came first.
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Registro gravado com sucesso"});
    QCOMPARE(linhas(), gravada);
    // the calendar lists the new window under its kind
    QCOMPARE(calendario.lstTipos->count(), 1);
    calendario.lstTipos->setCurrentRow(0);
    calendario.lstPeriodos->setCurrentRow(0);
    QCOMPARE(calendario.Lista->quantidade(), 1);
}

void TstLiberacoes::docente_sem_turma_nao_grava_e_o_editor_fica_aberto()
{
    TMensagensTeste msgs;
    // Id 0 opens the editor for a new window.
    TfrmCadastroLiberacao editor(*FSessao, 0);
    editor.show();
    preencher(editor, TfrmCadastroLiberacao::Docente, FDocente, "Plano de Ensino");
    // his class is offered, none chosen
    QCOMPARE(editor.cbTurma->count(), 1);
    // The teacher's one class is offered but none is selected, so saving must be refused.
    QCOMPARE(editor.cbTurma->currentIndex(), -1);
    QTest::mouseClick(editor.btGravar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Selecione a turma/disciplina para continuar."});
    QCOMPARE(linhas(), QString());
    // After the refusal the editor is still visible, so the user can pick the class.
    QVERIFY(editor.isVisible());
}

void TstLiberacoes::hora_fora_de_00_00_a_23_59_e_recusada_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("mensagem");
    // Covers an hour past 23, a missing leading zero and non-digits; each row names the field
    // expected in the error.
    QTest::newRow("24:00") << "24:00" << "18:00" << "A Hora de Início não é válida";
    QTest::newRow("sem o zero") << "08:00" << "9:00" << "A Hora Fim não é válida";
    QTest::newRow("letras") << "ab:cd" << "18:00" << "A Hora de Início não é válida";
}

void TstLiberacoes::hora_fora_de_00_00_a_23_59_e_recusada()
{
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, mensagem);
    TMensagensTeste msgs;
    TfrmCadastroLiberacao editor(*FSessao, 0);
    editor.show();
    preencher(editor, TfrmCadastroLiberacao::Curso, FCurso.curso, "Plano de Ensino");
    editor.edtHoraInicio->setText(inicio);
    editor.edtHoraFim->setText(fim);
    QTest::mouseClick(editor.btGravar, Qt::LeftButton);
    // Exactly one message: an error naming the rejected field, and nothing is saved.
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.textos().first().startsWith("Erro: / ") && msgs.textos().first().contains(mensagem),
             qPrintable(msgs.textos().first()));
    QCOMPARE(linhas(), QString());
}

void TstLiberacoes::lista_de_tipos_deixa_de_fora_pelo_codigo()
{
    // Four windows of different kinds are inserted with the Universidade scope; of them only
    // PLANOENSINO appears in lstTipos.
    for (const char *codigo : {"LISTAOFERTA", "APROVACAOMATRICULAETAPA4", "PLANOENSINO", "DISPONIBILIZACAO"})
        FBanco.conexao().executar("INSERT INTO secretaria.sys_operacoes (periodo_letivo_id, tipo, tipo_operacao, "
                                  "unidade_id) VALUES (:p, 'U', :c, 67)",
                                  {{"p", FPeriodo}, {"c", QString::fromLatin1(codigo)}});
    TMensagensTeste msgs;
    TfrmLiberacoes calendario(*FSessao);
    QCOMPARE(calendario.lstTipos->count(), 1);
    QCOMPARE(calendario.lstTipos->item(0)->text(), QStringLiteral("Plano de Ensino"));
    calendario.lstTipos->setCurrentRow(0);
    calendario.lstPeriodos->setCurrentRow(0);
    // The listed window shows KWEN in its aplicavel column.
    QCOMPARE(calendario.Lista->valorAtual("aplicavel").toString(), QStringLiteral("KWEN"));
    // Answers Yes to the delete confirmation that btExcluir asks for.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(calendario.btExcluir, Qt::LeftButton);
    // Only the PLANOENSINO row is deleted, and its kind then leaves the list.
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_operacoes WHERE tipo_operacao = 'PLANOENSINO'").toInt(), 0);
    QCOMPARE(calendario.lstTipos->count(), 0);
}

void TstLiberacoes::janela_de_docente_abre_como_gravada_e_so_muda_depois_de_editar()
{
    // A teacher window is inserted directly with a class, dates and hours, and its id is kept to
    // open it in the editor.
    const int id = FBanco.conexao()
                       .valor("INSERT INTO secretaria.sys_operacoes (periodo_letivo_id, tipo, tipo_operacao, docente_id, "
                              "turma_id, data_inicio, data_fim, hora_inicio, hora_fim) VALUES (:p, 'D', 'PLANOENSINO', "
                              ":d, :t, DATE '2024-03-01', DATE '2024-03-31', '08:00', '18:00') RETURNING id",
                              {{"p", FPeriodo}, {"d", FDocente}, {"t", FTurma}})
                       .toInt();
    TMensagensTeste msgs;
    // A nonzero id makes the editor load that record with its scope, teacher, class and dates.
    TfrmCadastroLiberacao editor(*FSessao, id);
    editor.show();
    QCOMPARE(editor.cbLiberarPara->currentText(), QStringLiteral("DOCENTE"));
    QCOMPARE(editor.cbUnidade->currentData().toInt(), FDocente);
    QCOMPARE(editor.cbTurma->currentData().toInt(), FTurma);
    QCOMPARE(editor.cbTurma->currentText(), QStringLiteral("[ENG]ENGENHARIA CIVIL - CÁLCULO [T1]"));
    QCOMPARE(editor.cbOperacao->currentText(), QStringLiteral("Plano de Ensino"));
    QCOMPARE(editor.dtFim->date(), QDate(2024, 3, 31));
    // A loaded record opens read-only, so Gravar and the hour fields stay disabled until Editar is
    // clicked.
    QVERIFY(!editor.btGravar->isEnabled() && !editor.edtHoraFim->isEnabled());
    QTest::mouseClick(editor.btEditar, Qt::LeftButton);
    editor.edtHoraFim->setText("19:30");
    QTest::mouseClick(editor.btGravar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Registro gravado com sucesso"});
    // Only the end hour changed, and the unit shows '-' because a teacher window has none.
    QCOMPARE(linhas(), QStringLiteral("D PLANOENSINO - 08:00-19:30"));
    // Saving the edit keeps the class the window was stored with.
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT turma_id FROM secretaria.sys_operacoes WHERE id = %1").arg(id)).toInt(),
             FTurma);
}

QTEST_MAIN(TstLiberacoes)
#include "tst_liberacoes.moc"
