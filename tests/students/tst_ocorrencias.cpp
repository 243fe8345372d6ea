/*
 * Qt Test suite that drives the student occurrence screen, its edit dialog and the dates dialog
 * against a test database, then checks both the rows written and what the screen shows.
 * initTestCase creates two staff users in one group with the occurrences right, a session for the
 * first user, and a course with one discipline. Each test calls cenario() for a new student whose
 * bond has two periods, two classes and one starting MAT occurrence, and opens the screen with
 * abrir(). Message-box answers and dialog handlers are queued on a TMensagensTeste before the
 * click that shows them. cleanup deletes the screen kept in FTela and clears the report tab
 * opener, so no window or hook carries over into the next test.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnLista.h"
#include "reports/UnRelatorios.h"
#include "students/UnInformarDados.h"
#include "students/UnOcorrenciaEdit.h"
#include "students/UnOcorrencias.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TstOcorrencias : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void desistencia_cancela_so_as_matriculas_ainda_de_pe_do_periodo_e_muda_a_situacao();
    void ocorrencia_duplicada_e_recusada_com_a_mensagem_e_nada_muda();
    void falha_no_meio_da_gravacao_nao_deixa_nada_para_tras();
    void edi_pede_as_datas_e_recusa_diplomacao_antes_da_colacao();
    void remover_edi_e_ecc_limpa_as_datas_e_a_ultima_avisa_que_nao_ha_ocorrencia();
    void campos_vazios_sao_listados_e_nada_e_gravado();
    void estagiario_ve_e_imprime_mas_nao_altera();
    void telas_tem_nomes_e_aparencia();

private:
    // Ids made for one test; every scenario gets its own student, periods and classes, so tests do
    // not see each other's rows.
    struct Cenario
    {
        TFabricaTeste::Aluno aluno;
        // Period 1 and period 2 of the same year, each with one class of the course's discipline.
        int periodo1 = 0, periodo2 = 0, turma1 = 0, turma2 = 0;
    };
    Cenario cenario(const QString &nome);
    // Opens the screen for the scenario's bond and keeps it in FTela, so cleanup deletes it even
    // when a check fails part way through.
    TfrmOcorrencias *abrir(const Cenario &c, TSessao &sessao);
    // Fills the edit dialog for a new occurrence of sigla in the period and presses "&Salvar".
    static void preencher(QDialog &dialogo, int periodo, const QString &sigla, const QString &obs = {});
    // "caption / text" of the error boxes shown.
    static QStringList erros(const TMensagensTeste &msgs);
    // Runs a one-value query on the test connection and returns it as an int; a NULL result reads
    // as 0.
    int valor(const QString &sql, const QVariantMap &p = {}) const;

    TBancoTeste FBanco;
    std::unique_ptr<TFabricaTeste> FFabrica;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FCurso;
    int FGrade = 0;
    // Counter behind each scenario's CPF, RGA and year.
    int FSemente = 0;
    // Null once the screen has been deleted, and delete on a null pointer does nothing, so cleanup
    // can run after a test that never opened the screen.
    QPointer<TfrmOcorrencias> FTela;
};

void TstOcorrencias::initTestCase()
{
    // On failure the message is the database's own error text.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    FFabrica = std::make_unique<TFabricaTeste>(FBanco);
    FFabrica->funcionario(QStringLiteral("ana.lima"), QStringLiteral("9001"));
    FFabrica->funcionario(QStringLiteral("edu.estagio"), QStringLiteral("9002"), QStringLiteral("E"));
    const int grupo = FFabrica->grupo(QStringLiteral("SECRETARIA"), 1);
    // Both users get the same right with all four flags set, so the intern test's refusals cannot
    // come from a missing right.
    for (const char *siape : {"9001", "9002"}) {
        FFabrica->membro(grupo, QString::fromLatin1(siape));
        FFabrica->direito(grupo, QString::fromLatin1(siape), QStringLiteral("OCORRENCIAS_ACADEMICO"),
                          QStringLiteral("Gerência"), true, true, true, true);
    }
    // Session used by every test except the intern one.
    FSessao = FBanco.novaSessao(QStringLiteral("ana.lima"), QStringLiteral("9001"));
    FCurso = FFabrica->cursoComEstrutura(QStringLiteral("7001"), QStringLiteral("ENGENHARIA DE TESTES"));
    // The discipline's grade id; each scenario opens its classes on it.
    FGrade = FFabrica->disciplinaNaEstrutura(FCurso.estrutura, QStringLiteral("ET101"), QStringLiteral("CÁLCULO"), 60);
}

void TstOcorrencias::cleanup()
{
    delete FTela;
    // The intern test installs an opener that captures one of its own locals by reference, so it
    // must be cleared before that local goes out of scope.
    TRelatorioClass::definirAbridorAba(nullptr);
}

int TstOcorrencias::valor(const QString &sql, const QVariantMap &p) const
{
    return FBanco.conexao().valor(sql, p).toInt();
}

TstOcorrencias::Cenario TstOcorrencias::cenario(const QString &nome)
{
    // Third call, for example: CPF from seed 3, RGA "20237001003", periods 2003/1 and 2003/2.
    ++FSemente;
    Cenario c;
    c.aluno = FFabrica->alunoComVinculo(nome, TFabricaTeste::cpf(FSemente), FCurso,
                                        QStringLiteral("2023700100%1").arg(FSemente));
    // past years: an occurrence dated today is then the latest of its bond
    const int ano = 2000 + FSemente;
    c.periodo1 = FFabrica->periodo(ano, 1);
    c.periodo2 = FFabrica->periodo(ano, 2);
    c.turma1 = FFabrica->turma(FGrade, c.periodo1, FCurso.curso);
    c.turma2 = FFabrica->turma(FGrade, c.periodo2, FCurso.curso);
    // Every scenario starts with this one MAT occurrence, so a freshly opened screen lists 1 row.
    FFabrica->ocorrencia(c.aluno.cursaCurso, QStringLiteral("MAT"), c.periodo1, QDate(ano, 2, 10));
    return c;
}

TfrmOcorrencias *TstOcorrencias::abrir(const Cenario &c, TSessao &sessao)
{
    FTela = TfrmOcorrencias::abrir(sessao, c.aluno.cursaCurso, nullptr);
    // Only a warning, so the test still goes on and its own checks decide whether it fails.
    if (!QTest::qWaitForWindowExposed(FTela))
        qWarning("occurrence screen not exposed");
    // The screen is made the active window and the grid gets focus, so Delete and Return key
    // clicks reach the grid.
    QApplication::setActiveWindow(FTela);
    FTela->grid->setFocus();
    return FTela;
}

void TstOcorrencias::preencher(QDialog &dialogo, int periodo, const QString &sigla, const QString &obs)
{
    // A QVERIFY failure here returns from this helper only; the failure is still recorded for the
    // running test.
    auto *d = qobject_cast<TfrmEditOcorrencias *>(&dialogo);
    QVERIFY(d);
    // Periods are stored as item data, so the scenario's period id is found directly.
    const int p = d->cbPeriodo->findData(periodo);
    QVERIFY(p >= 0);
    d->cbPeriodo->setCurrentIndex(p);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand and the dialog
    // reacts as it would to a user's choice.
    emit d->cbPeriodo->activated(p);
    // The sigla is matched against model column 0, which is not always the text the combo shows
    // (AFT shows as "Afastamento temporário"). When several rows match, the last one wins.
    int t = -1;
    for (int i = 0; i < d->cbTipo->count(); ++i)
        if (d->cbTipo->model()->index(i, 0).data().toString() == sigla)
            t = i;
    QVERIFY(t >= 0);
    d->cbTipo->setCurrentIndex(t);
    d->edtObs->setPlainText(obs);
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
}

QStringList TstOcorrencias::erros(const TMensagensTeste &msgs)
{
    QStringList r;
    // Only boxes with the error icon are kept, so confirmations and alerts do not count when a
    // test checks that exactly one error was shown.
    for (const auto &m : msgs.mostradas())
        if (m.icone == TMensagens::Icone::Erro)
            r << m.titulo + QStringLiteral(" / ") + m.texto;
    return r;
}

void TstOcorrencias::desistencia_cancela_so_as_matriculas_ainda_de_pe_do_periodo_e_muda_a_situacao()
{
    const Cenario c = cenario(QStringLiteral("ALICE DESISTENTE"));
    // The last argument sets the enrolment situation: 1 active, 0 waiting, 2 cancelled, 3
    // rejected, as the checks below read them back.
    const int ativa = FFabrica->matricula(c.aluno.cursaCurso, c.turma1, 1);
    const int aguardando = FFabrica->matricula(c.aluno.cursaCurso, c.turma1, 0);
    const int outroPeriodo = FFabrica->matricula(c.aluno.cursaCurso, c.turma2, 1);
    const int cancelada = FFabrica->matricula(c.aluno.cursaCurso, c.turma1, 2);
    const int rejeitada = FFabrica->matricula(c.aluno.cursaCurso, c.turma1, 3);
    // The already cancelled enrolment gets its own date and note, so the test can show they are
    // not overwritten.
    FBanco.conexao().executar(QStringLiteral("UPDATE secretaria.matriculas SET data_cancelamento = '2031-03-01', "
                                             "observacao = 'antiga' WHERE id = :id"),
                              {{"id", cancelada}});
    TMensagensTeste msgs;
    auto *tela = abrir(c, *FSessao);
    QCOMPARE(tela->Lista->quantidade(), 1);

    // Answers are used in order: the first confirmation gets No, the second gets Yes.
    msgs.responder(QMessageBox::No);
    msgs.responder(QMessageBox::Yes);
    bool ficouAberto = false;
    msgs.aoAbrirDialogo([&](QDialog &d) {
        preencher(d, c.periodo1, QStringLiteral("EDE"), QStringLiteral("pediu desligamento"));
        // "No" abandons: the dialog stays and nothing was written
        ficouAberto = d.isVisible();
        // Only the enrolment cancelled beforehand has situation 2 at this point, which proves the
        // No answer wrote nothing.
        QCOMPARE(valor(QStringLiteral(
                           "SELECT count(*) FROM secretaria.matriculas WHERE situacao = 2 AND cursa_curso_id = :cc"),
                       {{"cc", c.aluno.cursaCurso}}),
                 1);
        // Second save; it takes the queued Yes.
        QTest::mouseClick(qobject_cast<TfrmEditOcorrencias *>(&d)->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(tela->btNovaOcorrencia, Qt::LeftButton);
    QVERIFY(ficouAberto);
    QVERIFY(msgs.roteiroCumprido());

    const auto situacao = [&](int id) {
        return valor(QStringLiteral("SELECT situacao FROM secretaria.matriculas WHERE id = :id"), {{"id", id}});
    };
    // Active and waiting enrolments of period 1 become cancelled; the period 2 enrolment and the
    // rejected one stay as they were.
    QCOMPARE(situacao(ativa), 2);
    QCOMPARE(situacao(aguardando), 2);
    QCOMPARE(situacao(outroPeriodo), 1);
    QCOMPARE(situacao(rejeitada), 3);
    // The cancelled row gets the fixed note, cancellation type S and today's date.
    QCOMPARE(
        FBanco.conexao()
            .valor(QStringLiteral("SELECT observacao || '|' || tipo_cancelamento || '|' || "
                                  "(data_cancelamento::date = CURRENT_DATE) FROM secretaria.matriculas WHERE id = :id"),
                   {{"id", ativa}})
            .toString(),
        QStringLiteral("EXC.: Lançamento de EDE no sistema, cancelamento de matrícula automático!|S|true"));
    // an enrolment cancelled before keeps its own date and note
    QCOMPARE(FBanco.conexao()
                 .valor(QStringLiteral("SELECT observacao || '|' || data_cancelamento::date "
                                       "FROM secretaria.matriculas WHERE id = :id"),
                        {{"id", cancelada}})
                 .toString(),
             QStringLiteral("antiga|2031-03-01"));
    QCOMPARE(valor(QStringLiteral("SELECT ultima_ocorrencia_id FROM secretaria.cursa_curso WHERE id = :cc"),
                   {{"cc", c.aluno.cursaCurso}}),
             2);
    QVERIFY(msgs.textos().contains(QStringLiteral("Alerta / Ocorrência cadastrada com sucesso")));
    // The confirmation comes before any other message.
    QCOMPARE(msgs.titulos().first(), QStringLiteral("Confirmação..."));
    // the screen reloaded: the new occurrence is the last, current row, and the header shows the situation
    QCOMPARE(tela->Lista->quantidade(), 2);
    QCOMPARE(tela->Lista->valorAtual(QStringLiteral("sigla")).toString(), QStringLiteral("EDE"));
    QCOMPARE(tela->lbSituacao->text(), QStringLiteral("EDE - Desistência do curso"));
}

void TstOcorrencias::ocorrencia_duplicada_e_recusada_com_a_mensagem_e_nada_muda()
{
    const Cenario c = cenario(QStringLiteral("BRUNO REPETIDO"));
    // An EDE already exists in period 1, so saving another EDE there is a duplicate.
    FFabrica->ocorrencia(c.aluno.cursaCurso, QStringLiteral("EDE"), c.periodo1, QDate(2031, 5, 1));
    const int ativa = FFabrica->matricula(c.aluno.cursaCurso, c.turma1, 1);
    TMensagensTeste msgs;
    auto *tela = abrir(c, *FSessao);
    // One Yes, for the confirmation; no second answer is queued.
    msgs.responder(QMessageBox::Yes);
    bool ficouAberto = false;
    msgs.aoAbrirDialogo([&](QDialog &d) {
        preencher(d, c.periodo1, QStringLiteral("EDE"));
        ficouAberto = d.isVisible();
    });
    QTest::mouseClick(tela->btNovaOcorrencia, Qt::LeftButton);
    QVERIFY(ficouAberto);
    // the dialog explains the refusal itself: one error box, not the server's text besides
    QCOMPARE(erros(msgs), QStringList{QStringLiteral("Erro: / ") + TfrmEditOcorrencias::MensagemDuplicada});
    QVERIFY(!msgs.textos().contains(QStringLiteral("Alerta / Ocorrência cadastrada com sucesso")));
    // Still the MAT and the earlier EDE only.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.ocorrencias WHERE cursa_curso_id = :cc"),
                   {{"cc", c.aluno.cursaCurso}}),
             2);
    // the cancellation ran before the refused insert and was rolled back with it
    QCOMPARE(valor(QStringLiteral("SELECT situacao FROM secretaria.matriculas WHERE id = :id"), {{"id", ativa}}), 1);
}

void TstOcorrencias::falha_no_meio_da_gravacao_nao_deixa_nada_para_tras()
{
    const Cenario c = cenario(QStringLiteral("CARLA FALHA"));
    const int ativa = FFabrica->matricula(c.aluno.cursaCurso, c.turma2, 1);
    // The trigger fails only inserts whose obs is 'falhar', so other tests' inserts are not
    // affected while it exists.
    FBanco.executar(QStringLiteral("CREATE FUNCTION public.tg_falhar() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                   "BEGIN RAISE EXCEPTION 'falha provocada'; END $$; "
                                   "CREATE TRIGGER falhar BEFORE INSERT ON secretaria.ocorrencias FOR EACH ROW "
                                   "WHEN (NEW.obs = 'falhar') EXECUTE FUNCTION public.tg_falhar();"));
    TMensagensTeste msgs;
    auto *tela = abrir(c, *FSessao);
    // EDE cancels enrolments and ECC sets a conclusion date; both must be undone when the insert
    // fails.
    for (const QString &sigla : {QStringLiteral("EDE"), QStringLiteral("ECC")}) {
        // Clears the recorded messages and script from the previous round, so each round's error
        // is counted on its own.
        msgs.limpar();
        msgs.responder(QMessageBox::Yes);
        msgs.aoAbrirDialogo([&](QDialog &d) { preencher(d, c.periodo2, sigla, QStringLiteral("falhar")); });
        QTest::mouseClick(tela->btNovaOcorrencia, Qt::LeftButton);
        QVERIFY(!msgs.textos().contains(QStringLiteral("Alerta / Ocorrência cadastrada com sucesso")));
        // nobody explains this one: the server's message, once
        QCOMPARE(erros(msgs), QStringList{QStringLiteral("Erro / falha provocada")});
    }
    // Dropped before the checks, so later tests on this database are not affected.
    FBanco.executar(QStringLiteral("DROP TRIGGER falhar ON secretaria.ocorrencias; DROP FUNCTION public.tg_falhar();"));
    QCOMPARE(valor(QStringLiteral("SELECT situacao FROM secretaria.matriculas WHERE id = :id"), {{"id", ativa}}), 1);
    // The ECC round left no conclusion date behind.
    QCOMPARE(
        valor(QStringLiteral("SELECT count(*) FROM secretaria.academicos WHERE id = :a AND data_conclusao IS NULL"),
              {{"a", c.aluno.academico}}),
        1);
    // Only the scenario's MAT occurrence remains.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.ocorrencias WHERE cursa_curso_id = :cc"),
                   {{"cc", c.aluno.cursaCurso}}),
             1);
    // the connection is usable again afterwards
    QCOMPARE(tela->Lista->quantidade(), 1);
}

void TstOcorrencias::edi_pede_as_datas_e_recusa_diplomacao_antes_da_colacao()
{
    const Cenario c = cenario(QStringLiteral("DANIEL DIPLOMA"));
    TMensagensTeste msgs;
    auto *tela = abrir(c, *FSessao);
    QString aviso;
    // Handlers are used in the order dialogs open: first the edit dialog, then the dates dialog
    // that EDI opens after it.
    msgs.aoAbrirDialogo([&](QDialog &d) { preencher(d, c.periodo2, QStringLiteral("EDI")); });
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *datas = qobject_cast<TfrmInformarDados *>(&d);
        QVERIFY(datas);
        QVERIFY(!datas->edtNumeroSerie->isVisible());
        // Diplomation nine days before colação is refused and the dates dialog stays open; its
        // warning is the first message shown.
        datas->dtColacao->setDate(QDate(2034, 12, 10));
        datas->dtDiplomacao->setDate(QDate(2034, 12, 1));
        QTest::mouseClick(datas->btSalvar, Qt::LeftButton);
        QVERIFY(datas->isVisible());
        aviso = msgs.textos().value(0);
        // Moving diplomation to after colação lets the second save through.
        datas->dtDiplomacao->setDate(QDate(2034, 12, 20));
        QTest::mouseClick(datas->btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(tela->btNovaOcorrencia, Qt::LeftButton);
    QCOMPARE(aviso, QStringLiteral("Alerta / A data de diplomação não pode ser anterior à data de colação!"));
    QCOMPARE(FBanco.conexao()
                 .valor(QStringLiteral("SELECT data_colacao_grau || ' ' || data_diplomacao "
                                       "FROM secretaria.academicos WHERE id = :a"),
                        {{"a", c.aluno.academico}})
                 .toString(),
             QStringLiteral("2034-12-10 2034-12-20"));
    QCOMPARE(valor(QStringLiteral("SELECT ultima_ocorrencia_id FROM secretaria.cursa_curso WHERE id = :cc"),
                   {{"cc", c.aluno.cursaCurso}}),
             8);
}

void TstOcorrencias::remover_edi_e_ecc_limpa_as_datas_e_a_ultima_avisa_que_nao_ha_ocorrencia()
{
    const Cenario c = cenario(QStringLiteral("ELISA FORMADA"));
    // All occurrences are removed, including the scenario's MAT, so only the two added below
    // exist.
    FBanco.conexao().executar(QStringLiteral("DELETE FROM secretaria.ocorrencias WHERE cursa_curso_id = :cc"),
                              {{"cc", c.aluno.cursaCurso}});
    FFabrica->ocorrencia(c.aluno.cursaCurso, QStringLiteral("ECC"), c.periodo2, QDate(2035, 12, 1));
    FFabrica->ocorrencia(c.aluno.cursaCurso, QStringLiteral("EDI"), c.periodo2, QDate(2035, 12, 15));
    FBanco.conexao().executar(
        QStringLiteral("UPDATE secretaria.academicos SET data_conclusao = '2035-12-01', "
                       "data_colacao_grau = '2035-12-10', data_diplomacao = '2035-12-15' WHERE id = :a"),
        {{"a", c.aluno.academico}});
    const auto datas = [&] {
        return FBanco.conexao()
            .valor(QStringLiteral("SELECT concat_ws(',', data_conclusao, data_colacao_grau, data_diplomacao) "
                                  "FROM secretaria.academicos WHERE id = :a"),
                   {{"a", c.aluno.academico}})
            .toString();
    };
    TMensagensTeste msgs;
    auto *tela = abrir(c, *FSessao);
    // The row opened as current is the latest occurrence, EDI.
    QCOMPARE(tela->Lista->valorAtual(QStringLiteral("sigla")).toString(), QStringLiteral("EDI"));

    msgs.responder(QMessageBox::Yes);
    tela->grid->setFocus();
    // Removing EDI clears the colação and diplomation dates but keeps the conclusion date;
    // concat_ws skips the NULLs, leaving "2035-12-01".
    QTest::keyClick(tela->grid, Qt::Key_Delete);
    QCOMPARE(msgs.textos().value(0),
             QStringLiteral("CUIDADO: Aviso importante! / Deseja realmente excluir a ocorrência selecionada?"));
    QCOMPARE(datas(), QStringLiteral("2035-12-01"));
    QCOMPARE(tela->lbSituacao->text(), QStringLiteral("ECC - Conclusão de curso"));

    msgs.limpar();
    msgs.responder(QMessageBox::Yes);
    // Removing ECC clears the conclusion date as well; with all three dates NULL, concat_ws
    // returns an empty string.
    QTest::mouseClick(tela->btRemover, Qt::LeftButton);
    QCOMPARE(datas(), QString());
    QCOMPARE(tela->Lista->quantidade(), 0);
    // With the list now empty, the last message says there is no occurrence.
    QCOMPARE(msgs.textos().last(), QStringLiteral("Erro: / ") + TfrmOcorrencias::SemOcorrencia);

    // "No" removes nothing
    FFabrica->ocorrencia(c.aluno.cursaCurso, QStringLiteral("MAT"), c.periodo1, QDate(2035, 2, 1));
    // Reloads the screen so the MAT inserted directly into the database is listed.
    tela->carregar();
    msgs.limpar();
    msgs.responder(QMessageBox::No);
    QTest::mouseClick(tela->btRemover, Qt::LeftButton);
    QCOMPARE(tela->Lista->quantidade(), 1);
}

void TstOcorrencias::campos_vazios_sao_listados_e_nada_e_gravado()
{
    const Cenario c = cenario(QStringLiteral("FABIO VAZIO"));
    TMensagensTeste msgs;
    auto *tela = abrir(c, *FSessao);
    msgs.aoAbrirDialogo([&](QDialog &dialogo) {
        auto *d = qobject_cast<TfrmEditOcorrencias *>(&dialogo);
        // a new occurrence starts today, in this year's half, with the order hidden
        QCOMPARE(d->dtData->date(), QDate::currentDate());
        QCOMPARE(d->edtAno->value(), QDate::currentDate().year());
        QCOMPARE(d->edtSemestre->value(), QDate::currentDate().month() < 7 ? 1 : 2);
        QVERIFY(!d->edtOrdem->isVisible());
        // The minimum date counts as an empty date, so it is listed among the empty fields below.
        d->dtData->setDate(d->dtData->minimumDate());
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        QVERIFY(d->isVisible());
    });
    QTest::mouseClick(tela->btNovaOcorrencia, Qt::LeftButton);
    // All problems come in one box, one line each, and the dialog stays open.
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Erro: / ERRO: \n\nSelecione o periodo letivo!\n"
                                        "O campo data de não pode ficar vazio!\n"
                                        "O campo tipo da ocorrência não pode ficar vazio!")});
    QCOMPARE(tela->Lista->quantidade(), 1);
}

void TstOcorrencias::estagiario_ve_e_imprime_mas_nao_altera()
{
    const Cenario c = cenario(QStringLiteral("GABI CONSULTADA"));
    auto estagiario = FBanco.novaSessao(QStringLiteral("edu.estagio"), QStringLiteral("9002"),
                                        QStringLiteral("ESTAGIARIO"));
    QPointer<TfrmRelatorios> visualizador;
    // The report opener hands over the viewer widget instead of opening a tab, so the test can
    // read its report, title and parameters.
    TRelatorioClass::definirAbridorAba([&](QWidget *w) { visualizador = qobject_cast<TfrmRelatorios *>(w); });
    TMensagensTeste msgs;
    auto *tela = abrir(c, *estagiario);
    // Each of the three editing buttons shows the same no-access alert and changes nothing.
    for (QToolButton *b : {tela->btNovaOcorrencia, tela->btAlterar, tela->btRemover})
        QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList(3, QStringLiteral("Alerta / Você não tem acesso a este recurso.")));
    QVERIFY(msgs.naoRespondidas().isEmpty());
    QCOMPARE(tela->Lista->quantidade(), 1);

    QTest::mouseClick(tela->btImprimirLista, Qt::LeftButton);
    QVERIFY(visualizador);
    QCOMPARE(visualizador->relatorio(), QStringLiteral("OcorrenciasAcademico"));
    QCOMPARE(visualizador->titulo(), QStringLiteral("Ocorrências de GABI CONSULTADA"));
    // The parameters carry the bond id and the login of the session that printed.
    QCOMPARE(visualizador->parametros(),
             QStringLiteral("&&cursaCurso=%1&&usuario=edu.estagio").arg(c.aluno.cursaCurso));
    // The viewer was not given a parent or tab by the opener, so the test deletes it.
    delete visualizador;
}

void TstOcorrencias::telas_tem_nomes_e_aparencia()
{
    const Cenario c = cenario(QStringLiteral("HELENA VISTA"));
    // The newest occurrence, so it becomes the current row when the screen opens.
    FFabrica->ocorrencia(c.aluno.cursaCurso, QStringLiteral("AFT"), c.periodo2, QDate(2038, 8, 2));
    TMensagensTeste msgs;
    auto *tela = abrir(c, *FSessao);
    QCOMPARE(widgetsSemNome(tela), QStringList());
    // The RGA built in cenario from the current FSemente.
    QCOMPARE(tela->lbRga->text(), QStringLiteral("2023700100%1").arg(FSemente));
    capturarTela(tela, QStringLiteral("ocorrencias"));
    QStringList semNome;
    msgs.aoAbrirDialogo([&](QDialog &d) {
        semNome = widgetsSemNome(&d);
        auto *e = qobject_cast<TfrmEditOcorrencias *>(&d);
        QVERIFY(e->edtOrdem->isVisible());
        QCOMPARE(e->cbTipo->currentText(), QStringLiteral("Afastamento temporário"));
        capturarTela(&d, QStringLiteral("ocorrencia_edicao"));
    });
    tela->grid->setFocus();
    // Return on the grid opens the current occurrence for editing. An existing occurrence shows
    // the order field, which a new one hides.
    QTest::keyClick(tela->grid, Qt::Key_Return);
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(semNome, QStringList());
}

QTEST_MAIN(TstOcorrencias)
#include "tst_ocorrencias.moc"
