/*
 * Drives the regime, academic-year, period, holiday and class-time forms through one secretary
 * session against a test database, clicking and typing as a user would. Each test starts from the
 * rows init writes, so expectations such as three class times, one year for regime 3 or the Natal
 * holiday depend on them. A TMensagensTeste made in each test gathers the message boxes the forms
 * show. The assertions compare those texts, values read back with SQL, and the last audit line
 * returned by ultimoLog. Each _data method feeds the test of the same name.
 */
#include "UnCalendarioTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "calendar_classes/UnAnoLetivo.h"
#include "calendar_classes/UnFeriados.h"
#include "calendar_classes/UnHorariosAula.h"
#include "calendar_classes/UnPeriodoLetivo.h"
#include "calendar_classes/UnRegime.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace TCalendarioTeste;

// The regime, period, holiday and class-time registers: what each refuses and with which words, and
// what each stores and writes to the audit log.
class TstCalendario : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void regime_lista_todas_as_falhas_juntas_data();
    void regime_lista_todas_as_falhas_juntas();
    void regime_sem_exame_e_alterado_sem_intervalo();
    void horario_de_aulas_do_regime_abre_filtrado();
    void periodo_repetido_so_em_outro_tipo_data();
    void periodo_repetido_so_em_outro_tipo();
    void novo_ano_letivo_entra_nas_listas_do_periodo();
    void feriado_precisa_ser_uma_data_de_todo_ano_data();
    void feriado_precisa_ser_uma_data_de_todo_ano();
    void busca_de_feriados_toma_curingas_ao_pe_da_letra();
    void horario_alem_de_2359_volta_a_0000_data();
    void horario_alem_de_2359_volta_a_0000();
    void horario_novo_validado_repetido_e_removido();
    void cada_controle_tem_nome_data();
    void cada_controle_tem_nome();

private:
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
};

// The database is started once for the run, and a single session built by secretario serves every
// form; a failed start reports the database's own error text.
void TstCalendario::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    FSessao = secretario(FBanco);
}

void TstCalendario::init()
{
    // Runs before every test: regimes with id up to 3 are kept and the rest of these tables is
    // rebuilt. Regime 3 gets one year (9001, 2027) with period P1 of type RL, there are two
    // holidays, and there are three class times, two for regime 1 and one for regime 3.
    FBanco.executar(
        "DELETE FROM secretaria.periodos_letivos; DELETE FROM secretaria.anos_letivos;"
        "DELETE FROM secretaria.feriados; DELETE FROM secretaria.horarios_aula;"
        "DELETE FROM secretaria.regimes WHERE id > 3;"
        "INSERT INTO secretaria.anos_letivos (id, regime_id, ano, data_inicio, data_fim)"
        " VALUES (9001, 3, 2027, '2027-02-01', '2027-06-30');"
        "INSERT INTO secretaria.periodos_letivos (ano_letivo_id, nome, semestre, tipo) VALUES (9001, 'P1', 1, 'RL');"
        "INSERT INTO secretaria.feriados (dia, mes, descricao) VALUES (25, 12, 'Natal'), (21, 4, 'Tiradentes');"
        "INSERT INTO secretaria.horarios_aula (regime_id, horario, periodo_dia)"
        " VALUES (1, '07:30', 'MANHA'), (1, '19:00', 'NOITE'), (3, '08:20', 'MANHA')");
}

void TstCalendario::regime_lista_todas_as_falhas_juntas_data()
{
    // a mark of -1 is left blank; formula -1 leaves none chosen
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("exame");
    QTest::addColumn<QList<double>>("notas"); // pass mark, exam pass mark, interval from, to
    QTest::addColumn<double>("faltas");
    QTest::addColumn<int>("modulo");
    QTest::addColumn<int>("formula");
    QTest::addColumn<QString>("erros");
    // Valid marks with the exam interval 4 to 5.9, for the rows that test only the name.
    const QList<double> boas{6, 5, 4, 5.9};
    // There is no exam, so the blank interval raises nothing. Both marks over 10, the absence
    // limit, the module and the formula all fail together in one message, in field order.
    QTest::newRow("acima de 10 e vazios, sem exame")
        << "ANUAL" << false << QList<double>{10.5, 11, -1, -1} << 100.0 << -1 << -1
        << "ERRO: O campo \"média aprovação\" está vazio ou é maior que 10.0!\n"
           "ERRO: O campo \"média aprovação exame\" está vazio ou é maior que 10.0!\n"
           "ERRO: O campo \"percentual limite de faltas\" está vazio ou é maior que 100.0!\n"
           "ERRO: O campo \"modulo\" não pode ficar vazio!\n"
           "ERRO: O campo \"fórmula média final\" não pode ficar vazio!";
    // Once the exam is checked the interval is validated too, and both bounds are reported
    // although only the lower one is blank.
    QTest::newRow("com exame o intervalo conta")
        << "ANUAL" << true << QList<double>{6, 5, -1, 10} << 25.0 << 17 << 1
        << "ERRO: O campo \"limite inferior exame\" está vazio ou é maior que 10.0!\n"
           "ERRO: O campo \"limite superior exame\" está vazio ou é maior que 10.0!";
    QTest::newRow("nome vazio") << "" << false << boas << 25.0 << 17 << 0
                                << "ERRO: O campo \"descrição\" não pode ficar vazio!";
    // The name differs from the seeded SERIADO regime only in case, and that is enough to refuse
    // it.
    QTest::newRow("mesmo nome em outra caixa")
        << "Seriado" << false << boas << 25.0 << 17 << 0 << "ERRO: Já existe um regime com o mesmo nome!";
    // The one accepted row; its stored values are checked after the save.
    QTest::newRow("aceito, com exame") << "ANUAL" << true << QList<double>{6, 5, 4, 5.9} << 25.0 << 17 << 1 << "";
}

void TstCalendario::regime_lista_todas_as_falhas_juntas()
{
    QFETCH(QString, nome);
    QFETCH(bool, exame);
    QFETCH(QList<double>, notas);
    QFETCH(double, faltas);
    QFETCH(int, modulo);
    QFETCH(int, formula);
    QFETCH(QString, erros);
    // Lives for the whole test, so every message the form shows is collected; textos joins each
    // title and text with " / ".
    TMensagensTeste msgs;
    TfrmRegime t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // A new record starts with the exam and both substitutive options unchecked.
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    QVERIFY(!t.chkAplicacaoExame->isChecked());
    QVERIFY(!t.chkSubstitutivaObrigatorio->isChecked() && !t.chkSubstitutivaAutomatico->isChecked());
    t.edtDescricao->setText(nome);
    // A click rather than setChecked, so the form reacts as it would for a user.
    if (exame)
        QTest::mouseClick(t.chkAplicacaoExame, Qt::LeftButton);
    const QList<QDoubleSpinBox *> campos{t.edtMediaAprovacao, t.edtMediaAprovacaoExame, t.edtLimiteInferiorExame,
                                         t.edtLimiteSuperiorExame};
    // A negative entry leaves the field at the value the new record gave it, which is how the rows
    // express a blank.
    for (int i = 0; i < campos.size(); ++i)
        if (notas[i] >= 0)
            campos[i]->setValue(notas[i]);
    t.edtMaximoFaltas->setValue(faltas);
    if (modulo >= 0)
        t.edtModulo->setValue(modulo);
    // Index -1 leaves the combo with nothing chosen.
    t.cbFormulaMediaFinal->setCurrentIndex(formula);
    // Counted before saving, so a refused save can be shown to write nothing.
    const int antes = FBanco.valor("SELECT count(*) FROM secretaria.regimes").toInt();
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    if (!erros.isEmpty()) {
        // All failures arrive in a single message, its lines joined by newlines.
        QCOMPARE(msgs.textos(), QStringList{"Erro: / " + erros});
        QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.regimes").toInt(), antes);
        // After a refusal the form stays on its edit page.
        QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
        return;
    }
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    // Row "aceito, com exame" stores the exam as 1, pass mark 6, upper bound 5.9, formula index 1
    // as "(MA+EX)/2" and module 17. substitutiva_obrigatorio is false because it was never
    // checked.
    QCOMPARE(FBanco
                 .valor("SELECT concat_ws(' ', aplicacao_exame, media_aprovacao, limite_superior_exame,"
                        " formula_media_final, modulo, substitutiva_obrigatorio)"
                        " FROM secretaria.regimes WHERE descricao = 'ANUAL'")
                 .toString(),
             QStringLiteral("1 6 5.9 (MA+EX)/2 17 f"));
    QCOMPARE(ultimoLog(FBanco), QStringLiteral("secretaria.regimes | IN | Inserção em Cadastro de Regime"));
}

void TstCalendario::regime_sem_exame_e_alterado_sem_intervalo()
{
    // EAD has no exam and no exam interval
    TMensagensTeste msgs;
    TfrmRegime t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // Return in the search box runs the search, leaving EAD as the current record for btAlterar.
    t.txtProcurar->setText("EAD");
    QTest::keyClick(t.txtProcurar, Qt::Key_Return);
    QTest::mouseClick(t.btAlterar, Qt::LeftButton);
    QCOMPARE(t.edtDescricao->text(), QStringLiteral("EAD"));
    QVERIFY(!t.chkAplicacaoExame->isChecked());
    // With no exam the interval field is disabled, so the save below goes through without interval
    // values.
    QVERIFY(!t.edtLimiteInferiorExame->isEnabled());
    capturarTela(&t, QStringLiteral("frmRegime"));
    t.edtModulo->setValue(20);
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    // EAD is the seeded regime with id 2; only its module changed.
    QCOMPARE(
        FBanco.valor("SELECT concat_ws(' ', modulo, aplicacao_exame) FROM secretaria.regimes WHERE id = 2").toString(),
        QStringLiteral("20 0"));
    QCOMPARE(ultimoLog(FBanco), QStringLiteral("secretaria.regimes | AL | Alteração em Cadastro de Regime"));
}

void TstCalendario::horario_de_aulas_do_regime_abre_filtrado()
{
    TMensagensTeste msgs;
    TfrmRegime t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // SERIADO here is regime 1, which owns two of init's three class times.
    t.txtProcurar->setText("SERIADO");
    QTest::keyClick(t.txtProcurar, Qt::Key_Return);
    QVERIFY(t.btHorarioAulas->isEnabled());
    QTest::mouseClick(t.btHorarioAulas, Qt::LeftButton);
    // The class-time form is created as a child of the regime form, so findChild reaches it.
    auto *horarios = t.findChild<TfrmHorariosAula *>();
    QVERIFY(horarios);
    QVERIFY(QTest::qWaitForWindowExposed(horarios));
    QCOMPARE(horarios->cbFiltroRegime->currentText(), QStringLiteral("SERIADO"));
    capturarTela(horarios, QStringLiteral("frmHorariosAula"));
    QVERIFY(horarios->pFiltrar->isVisible());
    const auto *modelo = horarios->QueryLista->modelo();
    // Only regime 1's times, 07:30 and 19:00, are listed; regime 3's 08:20 is filtered out.
    QCOMPARE(valoresDaColuna(modelo, "horario"), (QStringList{"07:30", "19:00"}));
    // clearing the filter lists every regime's times
    QTest::mouseClick(horarios->btLimparFiltroRegime, Qt::LeftButton);
    QCOMPARE(valoresDaColuna(modelo, "horario").size(), 3);
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join("; ")));
}

void TstCalendario::periodo_repetido_so_em_outro_tipo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("mensagem");
    // This row matches init's P1 in year 9001, semester 1 and type, and P1's RL is what REGULAR is
    // stored as.
    QTest::newRow("mesmo ano, semestre e tipo") << "REGULAR"
                                                << "ERRO / Não foi possível adicionar pois já existe um período letivo "
                                                   "com o mesmo ano letivo, semestre e tipo!";
    QTest::newRow("outro tipo") << "ESPECIAL"
                                << "Sucesso / Cadastro feito com sucesso!";
}

void TstCalendario::periodo_repetido_so_em_outro_tipo()
{
    QFETCH(QString, tipo);
    QFETCH(QString, mensagem);
    TMensagensTeste msgs;
    TfrmPeriodoLetivo t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // A new period defaults to type REGULAR, semester 1 and today's registration date.
    QCOMPARE(t.cbTipo->currentText(), QStringLiteral("REGULAR"));
    QCOMPARE(t.edtSemestre->value(), 1);
    QCOMPARE(t.dtCadastro->date(), QDate::currentDate());
    // Choosing regime 3 by its id fills the year list with that regime's years, and init left
    // exactly one.
    t.cbRegime->setCurrentIndex(t.cbRegime->findData(3));
    QCOMPARE(t.cbAnoLetivo->count(), 1);
    QCOMPARE(t.cbAnoLetivo->itemText(0), QStringLiteral("2027 - De 01/02/2027 até 30/06/2027"));
    t.cbAnoLetivo->setCurrentIndex(0);
    t.cbTipo->setCurrentIndex(t.cbTipo->findText(tipo));
    // Typed in lower case; the stored name is upper case, as the expected rows show.
    QTest::keyClicks(t.edtDescricao, "1º semestre especial");
    t.dtInicio->setDate(QDate(2027, 2, 1));
    t.dtFim->setDate(QDate(2027, 6, 30));
    capturarTela(&t, QStringLiteral("frmPeriodoLetivo"));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // Ordered by type code, so ES comes before RL.
    const QString guardados =
        FBanco.valor("SELECT string_agg(tipo || ' ' || nome, ', ' ORDER BY tipo) FROM secretaria.periodos_letivos")
            .toString();
    if (tipo == QLatin1String("REGULAR")) {
        QCOMPARE(guardados, QStringLiteral("RL P1"));
        // A refused duplicate writes nothing and the form stays on its edit page.
        QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
        return;
    }
    QCOMPARE(guardados, QStringLiteral("ES 1º SEMESTRE ESPECIAL, RL P1"));
    QCOMPARE(ultimoLog(FBanco),
             QStringLiteral("secretaria.periodos_letivos | IN | Inserção em Cadastro de Período Letivo"));
}

void TstCalendario::novo_ano_letivo_entra_nas_listas_do_periodo()
{
    TMensagensTeste msgs;
    TfrmPeriodoLetivo t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    t.cbRegime->setCurrentIndex(t.cbRegime->findData(3));
    // The script runs when the year dialog opens and saves a 2028 year for regime 3. Escape on its
    // search box then closes the dialog, so the click below returns.
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto *ano = qobject_cast<TfrmAnoLetivo *>(&d);
        QVERIFY(ano);
        QCOMPARE(ano->apcBase->currentWidget(), ano->atsEdit);
        ano->cbRegime->setCurrentIndex(ano->cbRegime->findData(3));
        ano->dtFim->setDate(QDate(2028, 6, 30));
        ano->dtInicio->setDate(QDate(2028, 2, 1));
        QTest::mouseClick(ano->btSalvar, Qt::LeftButton);
        QTest::keyClick(ano->txtProcurar, Qt::Key_Escape);
    });
    QTest::mouseClick(t.btNovoAnoLetivo, Qt::LeftButton);
    // Confirms that the dialog really opened and the script ran.
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    // The new year is listed first, and the year filter gains 2028 too.
    QCOMPARE(t.cbAnoLetivo->itemText(0), QStringLiteral("2028 - De 01/02/2028 até 30/06/2028"));
    QVERIFY(t.cbFiltroAno->findData(2028) >= 0);
}

void TstCalendario::feriado_precisa_ser_uma_data_de_todo_ano_data()
{
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("mensagem");
    // Shared by the two rows whose day and month fail to form a date in some year.
    const QString dataInvalida = QStringLiteral(
        "Erro: / ERRO: \n\nO dia e mês inserido não corresponde a uma data válida!");
    // 29 February exists only in leap years, so a yearly holiday on it is refused.
    QTest::newRow("29 de fevereiro") << "29"
                                     << "02" << dataInvalida;
    // The month is accepted with or without a leading zero.
    QTest::newRow("31 de abril") << "31"
                                 << "4" << dataInvalida;
    QTest::newRow("mês 13") << "13"
                            << "13"
                            << "Erro: / ERRO: \n\nO campo \"Mês\" é inválido, pois não está entre 1 e 12!";
    // Same day and month as init's Natal.
    QTest::newRow("dia e mês de outro feriado")
        << "25"
        << "12"
        << "Erro:  / O Feriado não pode ser adicionado, pois já existe um feriado com o mesmo dia e mês!";
    QTest::newRow("30 de abril") << "30"
                                 << "04"
                                 << "Sucesso / Cadastro feito com sucesso!";
}

void TstCalendario::feriado_precisa_ser_uma_data_de_todo_ano()
{
    QFETCH(QString, dia);
    QFETCH(QString, mes);
    QFETCH(QString, mensagem);
    TMensagensTeste msgs;
    TfrmFeriados t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // Typed key by key, so the fields' input handling applies as it would for a user.
    QTest::keyClicks(t.edtDia, dia);
    QTest::keyClicks(t.edtMes, mes);
    QTest::keyClicks(t.edtDescricao, "FERIADO NOVO");
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    const int novos = FBanco.valor("SELECT count(*) FROM secretaria.feriados WHERE descricao = 'FERIADO NOVO'").toInt();
    // Only the accepted row may leave a new holiday behind.
    QCOMPARE(novos, mensagem.startsWith("Sucesso") ? 1 : 0);
    if (novos)
        QCOMPARE(ultimoLog(FBanco), QStringLiteral("secretaria.feriados | IN | Inserção em Cadastro de Feriado"));
}

void TstCalendario::busca_de_feriados_toma_curingas_ao_pe_da_letra()
{
    TMensagensTeste msgs;
    TfrmFeriados t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    const auto *modelo = t.QueryLista->modelo();
    // Init's two holidays, with Tiradentes listed before Natal.
    QCOMPARE(valoresDaColuna(modelo, "descricao"), (QStringList{"Tiradentes", "Natal"}));
    // Each of these would match Natal as a LIKE pattern; none may match here, so the wildcards are
    // searched as plain text.
    for (const char *curinga : {"%", "_atal", "N%"}) {
        t.txtProcurar->setText(QString::fromLatin1(curinga));
        QTest::keyClick(t.txtProcurar, Qt::Key_Return);
        QVERIFY2(valoresDaColuna(modelo, "descricao").isEmpty(), curinga);
    }
    // A lower-case fragment still finds Natal.
    t.txtProcurar->setText("nat");
    QTest::keyClick(t.txtProcurar, Qt::Key_Return);
    QCOMPARE(valoresDaColuna(modelo, "descricao"), QStringList{"Natal"});
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstCalendario::horario_alem_de_2359_volta_a_0000_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("fica");
    QTest::addColumn<bool>("recusado");
    // 24:00 is refused and the field goes back to 00:00.
    QTest::newRow("24 horas") << "2400"
                              << "00:00" << true;
    // As text, "19:99" sorts below "23:59", yet the minutes over 59 are still refused.
    QTest::newRow("minutos além de 59, menor que 23:59 como texto") << "1999"
                                                                    << "00:00" << true;
    QTest::newRow("23:59") << "2359"
                           << "23:59" << false;
}

void TstCalendario::horario_alem_de_2359_volta_a_0000()
{
    QFETCH(QString, digitado);
    QFETCH(QString, fica);
    QFETCH(bool, recusado);
    TMensagensTeste msgs;
    TfrmHorariosAula t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // A new record starts at 00:00.
    QCOMPARE(t.edtHorario->text(), QStringLiteral("00:00"));
    t.edtHorario->setFocus();
    // The cursor goes to the start, so the typed digits fill the time from its first position.
    t.edtHorario->setCursorPosition(0);
    QTest::keyClicks(t.edtHorario, digitado);
    QCOMPARE(t.edtHorario->text(), fica);
    // A refusal shows one error; an accepted time shows nothing.
    QCOMPARE(msgs.textos(),
             recusado ? QStringList{"Erro:  / O Horário não pode ser maior que 23:59h!"} : QStringList{});
}

void TstCalendario::horario_novo_validado_repetido_e_removido()
{
    TMensagensTeste msgs;
    TfrmHorariosAula t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // New class times allow clashes by default, and the saved row keeps this as t.
    QVERIFY(t.chkPermiteChoque->isChecked());
    t.cbRegime->setCurrentIndex(t.cbRegime->findData(1));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    // The missing period and the missing time are reported together in one message.
    QCOMPARE(msgs.textos(),
             QStringList{"Erro: / ERRO: \n\nO campo \"Período\" não foi selecionado!\n"
                         "O campo Horário não foi preenchido!"});

    // Clears the collected messages, so each step compares only its own.
    msgs.limpar();
    t.cbPeriodoDia->setCurrentIndex(t.cbPeriodoDia->findText("MANHA"));
    // 07:30 for regime 1 already exists from init.
    t.edtHorario->setText("07:30");
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             QStringList{"Erro:  / O Horário de Aula não pode ser adicionado, pois já existe um "
                         "horário de aula com o mesmo regime e horário!"});
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);

    msgs.limpar();
    // A free time for regime 1; MANHA is still selected as the period.
    t.edtHorario->setText("07:40");
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    QCOMPARE(FBanco
                 .valor("SELECT concat_ws(' ', periodo_dia, permite_choque) FROM secretaria.horarios_aula"
                        " WHERE regime_id = 1 AND horario = '07:40'")
                 .toString(),
             QStringLiteral("MANHA t"));
    QCOMPARE(ultimoLog(FBanco), QStringLiteral("secretaria.horarios_aula | IN | Inserção em Cadastro de Horário"));

    // deleting writes the deleted row to the log
    msgs.limpar();
    // Answers Yes to the removal's confirmation question.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t.btRemover, Qt::LeftButton);
    // The question is recorded first, so only the last message is the result.
    QCOMPARE(msgs.textos().last(), QStringLiteral("Ok  / O registro foi removido com sucesso!"));
    QCOMPARE(ultimoLog(FBanco), QStringLiteral("secretaria.horarios_aula | EX | Exclusão em Cadastro de Horário"));
    // Back to init's three rows after removing the one just added, which was the current record.
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.horarios_aula").toInt(), 3);
}

void TstCalendario::cada_controle_tem_nome_data()
{
    QTest::addColumn<QString>("tela");
    // One row per form, named after the objectName each form must carry.
    for (const char *tela : {"frmRegime", "frmAnoLetivo", "frmPeriodoLetivo", "frmFeriados", "frmHorariosAula"})
        QTest::newRow(tela) << QString::fromLatin1(tela);
}

void TstCalendario::cada_controle_tem_nome()
{
    QFETCH(QString, tela);
    // Each form is built from its name, owned by the unique_ptr below and deleted when the test
    // ends.
    const QMap<QString, std::function<QWidget *(TSessao &)>> telas{
        {"frmRegime", [](TSessao &s) { return new TfrmRegime(s); }},
        {"frmAnoLetivo", [](TSessao &s) { return new TfrmAnoLetivo(s); }},
        {"frmPeriodoLetivo", [](TSessao &s) { return new TfrmPeriodoLetivo(s); }},
        {"frmFeriados", [](TSessao &s) { return new TfrmFeriados(s); }},
        {"frmHorariosAula", [](TSessao &s) { return new TfrmHorariosAula(s); }}};
    TMensagensTeste msgs;
    std::unique_ptr<QWidget> t(telas.value(tela)(*FSessao));
    QCOMPARE(t->objectName(), tela);
    // widgetsSemNome lists child widgets that lack an object name, and the failure text names
    // them.
    QVERIFY2(widgetsSemNome(t.get()).isEmpty(), qPrintable(widgetsSemNome(t.get()).join(", ")));
    // Building a form must not show any message.
    QVERIFY(msgs.mostradas().isEmpty());
}

QTEST_MAIN(TstCalendario)
#include "tst_calendario.moc"
