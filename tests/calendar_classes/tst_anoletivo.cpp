/*
 * Checks the academic-year form on a test database. It covers the school-day count derived from a
 * start and end date, and the month planner where optional days off are added, renamed and
 * removed. It also covers the refusals of a repeated year, of swapped dates and of a year still
 * used by a period, and the adding of a regime from inside the form. initTestCase starts the
 * database and the calendar staff session; init runs before every test, emptying periods, years,
 * holidays and optional days and seeding one 2027 year under regime 3 from 1 February to 30 June,
 * plus the Tiradentes holiday on 21 April. escolherDia selects a planner cell and contagem reads
 * the count labels as one string, while ultimoLog reads the audit row each change leaves.
 */
#include "UnCalendarioTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "calendar_classes/UnAnoLetivo.h"
#include "calendar_classes/UnRegime.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace TCalendarioTeste;

// The academic-year register: its count of school days, the optional days off set on its month
// planner, and its own refusals.
class TstAnoLetivo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void contagem_de_dias_letivos_data();
    void contagem_de_dias_letivos();
    void pontos_facultativos_no_planejador();
    void ano_repetido_ou_datas_trocadas_sao_recusados_data();
    void ano_repetido_ou_datas_trocadas_sao_recusados();
    void ano_usado_por_periodo_nao_e_removido();
    void novo_regime_entra_na_lista_do_ano();

private:
    // Selects the cell of dia in the month the planner shows.
    static void escolherDia(TfrmAnoLetivo &t, const QDate &dia);
    // Joins the six weekday labels with spaces, then the days-off label and the school-day label,
    // each after " | ", giving strings such as "1 1 1 1 1 1 | 0 | 6".
    static QString contagem(const TfrmAnoLetivo &t);

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
};

void TstAnoLetivo::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // The session belongs to a staff member with every right on the calendar registers.
    FSessao = secretario(FBanco);
}

void TstAnoLetivo::init()
{
    // Periods are deleted before the years they name through ano_letivo_id; the seeded 2027 year
    // is what the planner, repeat and removal tests work on.
    FBanco.executar("DELETE FROM secretaria.periodos_letivos; DELETE FROM secretaria.anos_letivos;"
                    "DELETE FROM secretaria.feriados; DELETE FROM secretaria.pontos_facultativos;"
                    "INSERT INTO secretaria.anos_letivos (regime_id, ano, data_inicio, data_fim)"
                    " VALUES (3, 2027, '2027-02-01', '2027-06-30');"
                    "INSERT INTO secretaria.feriados (dia, mes, descricao) VALUES (21, 4, 'Tiradentes')");
}

void TstAnoLetivo::escolherDia(TfrmAnoLetivo &t, const QDate &dia)
{
    // The month holding dia is shown first, then every cell is scanned and the one whose date is
    // dia becomes current; if none is, the test fails.
    t.planejador->mostrarMes(dia);
    for (int linha = 0; linha < t.planejador->grade->rowCount(); ++linha)
        for (int coluna = 0; coluna < t.planejador->grade->columnCount(); ++coluna)
            if (t.planejador->diaDaCelula(linha, coluna) == dia) {
                t.planejador->grade->setCurrentCell(linha, coluna);
                return;
            }
    QFAIL("the day is not on the planner");
}

QString TstAnoLetivo::contagem(const TfrmAnoLetivo &t)
{
    QStringList dias;
    for (const QLabel *l : t.lbDias)
        dias << l->text();
    return dias.join(u' ') + QStringLiteral(" | ") + t.lbPontosFeriados->text() + QStringLiteral(" | ")
        + t.lbDiasUteis->text();
}

void TstAnoLetivo::contagem_de_dias_letivos_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QString>("feriados"); // fixture rows (dia, mes, descricao)
    QTest::addColumn<QString>("pontos");   // fixture rows (data, descricao)
    // Monday .. Saturday | days off | school days
    QTest::addColumn<QString>("esperado");
    // 1 March 2027 is a Monday and 7 March the Sunday after, so this week has one of each weekday
    // and six school days, Sunday not counting.
    const QDate segunda(2027, 3, 1), domingo(2027, 3, 7);
    QTest::newRow("segunda a domingo sem folgas") << segunda << domingo << ""
                                                  << ""
                                                  << "1 1 1 1 1 1 | 0 | 6";
    // A holiday on Sunday counts as a day off but takes no school day away, since Sunday has none.
    QTest::newRow("feriado num domingo") << segunda << domingo << "(7, 3, 'DOMINGO')"
                                         << ""
                                         << "1 1 1 1 1 1 | 1 | 6";
    // With the start after the end nothing is counted, not even the holiday and optional day that
    // fall between the two dates.
    QTest::newRow("início depois do fim") << domingo << segunda << "(2, 3, 'TERÇA')"
                                          << "('2027-03-03', 'QUARTA')"
                                          << "0 0 0 0 0 0 | 0 | 0";
    // 3 August 2026 is a Monday and the span to 31 July 2027 has 363 days, 51 weeks plus Monday to
    // Saturday once more, so each weekday comes 52 times; 1 January 2027 is a Friday, leaving 51
    // Fridays and 6×52−1 = 311 school days.
    QTest::newRow("agosto a julho com feriado em janeiro")
        << QDate(2026, 8, 3) << QDate(2027, 7, 31) << "(1, 1, 'ANO NOVO')"
        << ""
        << "52 52 52 52 51 52 | 1 | 311";
    // A holiday and an optional day on the same Tuesday count as one day off, taking Tuesday to 0
    // and the total to 5.
    QTest::newRow("feriado em ponto facultativo sai uma vez") << segunda << domingo << "(2, 3, 'TERÇA')"
                                                              << "('2027-03-02', 'TERÇA TAMBÉM')"
                                                              << "1 0 1 1 1 1 | 1 | 5";
    // On different days both count: Tuesday and Friday drop to 0, with two days off and four
    // school days.
    QTest::newRow("ponto facultativo e feriado em dias diferentes") << segunda << domingo << "(2, 3, 'TERÇA')"
                                                                    << "('2027-03-05', 'SEXTA')"
                                                                    << "1 0 1 1 0 1 | 2 | 4";
    // 8 March and 27 February lie outside the year, so the count equals the bare week.
    QTest::newRow("folgas fora do ano letivo não contam") << segunda << domingo << "(8, 3, 'SEGUNDA SEGUINTE')"
                                                          << "('2027-02-27', 'SÁBADO ANTES')"
                                                          << "1 1 1 1 1 1 | 0 | 6";
}

void TstAnoLetivo::contagem_de_dias_letivos()
{
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(QString, feriados);
    QFETCH(QString, pontos);
    QFETCH(QString, esperado);
    // Removes the Tiradentes row that init added, so only the row's own holidays take part.
    FBanco.executar("DELETE FROM secretaria.feriados");
    if (!feriados.isEmpty())
        FBanco.executar("INSERT INTO secretaria.feriados (dia, mes, descricao) VALUES " + feriados);
    if (!pontos.isEmpty())
        FBanco.executar("INSERT INTO secretaria.pontos_facultativos (data, descricao) VALUES " + pontos);
    TMensagensTeste msgs;
    TfrmAnoLetivo t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // The end is set before the start, so the checks below read the form after the start has
    // changed.
    t.dtFim->setDate(fim);
    t.dtInicio->setDate(inicio);
    QCOMPARE(contagem(t), esperado);
    // The year field takes the start's year, and the planner opens on the start's month.
    QCOMPARE(t.edtAno->text(), QString::number(inicio.year()));
    QCOMPARE(t.planejador->mes(), QDate(inicio.year(), inicio.month(), 1));
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join("; ")));
}

void TstAnoLetivo::pontos_facultativos_no_planejador()
{
    TMensagensTeste msgs;
    TfrmAnoLetivo t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // the year opened for change is counted, and the planner opens on its first month
    QTest::mouseClick(t.btAlterar, Qt::LeftButton);
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
    QCOMPARE(t.planejador->mes(), QDate(2027, 2, 1));
    // 1 February to 30 June 2027 is 150 days from a Monday, 21 weeks plus Monday to Wednesday
    // again, so those three come 22 times and the rest 21; Tiradentes falls on a Wednesday, taking
    // it to 21, and 22+22+4×21 = 128.
    QCOMPARE(contagem(t), QStringLiteral("22 22 21 21 21 21 | 1 | 128"));

    // double-clicking a day names a new optional day off
    const QDate carnaval(2027, 2, 8), cinzas(2027, 2, 9);
    escolherDia(t, carnaval);
    QTableWidget *grade = t.planejador->grade;
    // The single click and the double click both land on the centre of the cell escolherDia made
    // current.
    const QPoint celula = grade->visualItemRect(grade->currentItem()).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
    QVERIFY(t.pPontoFacultativo->isVisible());
    // The panel shows the chosen day as day/month/year.
    QCOMPARE(t.lbDataPonto->text(), QStringLiteral("08/02/2027"));
    QTest::keyClicks(t.edtDescricaoPonto, "Carnaval");
    QTest::mouseClick(t.btSalvarPonto, Qt::LeftButton);
    QVERIFY(!t.pPontoFacultativo->isVisible());
    QCOMPARE(FBanco.valor("SELECT descricao FROM secretaria.pontos_facultativos WHERE data = '2027-02-08'").toString(),
             QStringLiteral("Carnaval"));
    QCOMPARE(ultimoLog(FBanco),
             QStringLiteral("secretaria.pontos_facultativos | IN | Inserção em Cadastro de Ano Letivo"));
    // 8 February 2027 is a Monday, so Monday drops to 21, days off rise to 2 and school days fall
    // to 127.
    QCOMPARE(contagem(t), QStringLiteral("21 22 21 21 21 21 | 2 | 127"));
    QCOMPARE(t.planejador->itens(carnaval).size(), 1);
    QCOMPARE(t.planejador->itens(carnaval).first().texto, QStringLiteral("Carnaval"));
    // The new day off appears both as a planner item and in the cell's own text.
    QVERIFY(grade->currentItem()->text().contains("Carnaval"));

    // a day off left unnamed gets the usual name
    t.planejador->diaAcionado(cinzas);
    QTest::mouseClick(t.btSalvarPonto, Qt::LeftButton);
    QCOMPARE(FBanco.valor("SELECT descricao FROM secretaria.pontos_facultativos WHERE data = '2027-02-09'").toString(),
             QStringLiteral("Ponto Facultativo"));
    // 9 February is a Tuesday, so Tuesday drops to 21 as well, giving 3 days off and 126.
    QCOMPARE(contagem(t), QStringLiteral("21 21 21 21 21 21 | 3 | 126"));

    // holidays are kept as they are
    escolherDia(t, QDate(2027, 4, 21));
    // On a holiday cell both menu actions only warn, and the holiday row stays.
    t.planejador->mnAlterar->trigger();
    t.planejador->mnRemover->trigger();
    QCOMPARE(
        msgs.textos(),
        (QStringList{"Atenção / Feriados não podem ser alterados!", "Atenção / Feriados não podem ser removidos!"}));
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.feriados").toInt(), 1);

    // "Alterar" renames the day off; "Remover" takes it away
    msgs.limpar();
    escolherDia(t, carnaval);
    // Alterar fills the description field with the stored name before it is edited.
    t.planejador->mnAlterar->trigger();
    QCOMPARE(t.edtDescricaoPonto->text(), QStringLiteral("Carnaval"));
    capturarTela(&t, QStringLiteral("frmAnoLetivo"));
    t.edtDescricaoPonto->setText(QStringLiteral("Segunda de Carnaval"));
    QTest::mouseClick(t.btSalvarPonto, Qt::LeftButton);
    QCOMPARE(FBanco.valor("SELECT descricao FROM secretaria.pontos_facultativos WHERE data = '2027-02-08'").toString(),
             QStringLiteral("Segunda de Carnaval"));
    QCOMPARE(ultimoLog(FBanco),
             QStringLiteral("secretaria.pontos_facultativos | AL | Alteração em Cadastro de Ano Letivo"));
    escolherDia(t, cinzas);
    t.planejador->mnRemover->trigger();
    // Removing a day off brings no confirmation question among the texts, only the success
    // message.
    QCOMPARE(msgs.textos(), QStringList{"Sucesso:  / O Ponto Facultativo foi removido!"});
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.pontos_facultativos WHERE data = '2027-02-09'").toInt(), 0);
    QCOMPARE(ultimoLog(FBanco),
             QStringLiteral("secretaria.pontos_facultativos | EX | Exclusão em Cadastro de Ano Letivo"));
    // With 9 February gone, Tuesday is back to 22 and the total to 127.
    QCOMPARE(contagem(t), QStringLiteral("21 22 21 21 21 21 | 2 | 127"));

    // with "Pontos Facultativos" up the planner shows no days off, and the count stays
    QTest::mouseClick(t.btPontosFacultativos, Qt::LeftButton);
    QVERIFY(t.planejador->itens(carnaval).isEmpty());
    QCOMPARE(contagem(t), QStringLiteral("21 22 21 21 21 21 | 2 | 127"));
}

void TstAnoLetivo::ano_repetido_ou_datas_trocadas_sao_recusados_data()
{
    QTest::addColumn<int>("regime");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QString>("mensagem");
    // init's year is 2027 under regime 3, and the year is taken from the start date, so this row
    // collides with it.
    QTest::newRow("mesmo ano e regime")
        << 3 << QDate(2027, 3, 1) << QDate(2027, 12, 10)
        << "Erro:  / O Ano Letivo não pode ser adicionado, pois já existe um ano letivo com o mesmo Ano e Regime!";
    QTest::newRow("fim antes do início")
        << 1 << QDate(2027, 3, 1) << QDate(2027, 2, 1)
        << "Erro: / ERRO: \n\nO campo \"Fim\" está com a data igual ou menor que o campo \"Início\" !";
    // The same dates under regime 1 are accepted, so a repeat needs both year and regime to match.
    QTest::newRow("outro regime") << 1 << QDate(2027, 3, 1) << QDate(2027, 12, 10) << "";
}

void TstAnoLetivo::ano_repetido_ou_datas_trocadas_sao_recusados()
{
    QFETCH(int, regime);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    QFETCH(QString, mensagem);
    TMensagensTeste msgs;
    TfrmAnoLetivo t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // findData picks the entry whose item data is the regime id.
    t.cbRegime->setCurrentIndex(t.cbRegime->findData(regime));
    t.dtInicio->setDate(inicio);
    t.dtFim->setDate(fim);
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    // A refused save leaves only init's year; an accepted one makes two.
    const int anos = FBanco.valor("SELECT count(*) FROM secretaria.anos_letivos").toInt();
    if (!mensagem.isEmpty()) {
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
        QCOMPARE(anos, 1);
        return;
    }
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    QCOMPARE(anos, 2);
    // The new row is year 2027 and dated today; concat_ws turns the PostgreSQL boolean true into
    // "t".
    QCOMPARE(FBanco
                 .valor("SELECT concat_ws(' ', ano, data_cadastro = CURRENT_DATE) FROM secretaria.anos_letivos"
                        " WHERE regime_id = 1")
                 .toString(),
             QStringLiteral("2027 t"));
    QCOMPARE(ultimoLog(FBanco), QStringLiteral("secretaria.anos_letivos | IN | Inserção em Cadastro de Ano Letivo"));
}

void TstAnoLetivo::ano_usado_por_periodo_nao_e_removido()
{
    // Gives every year a period, and after init there is only one year.
    FBanco.executar("INSERT INTO secretaria.periodos_letivos (ano_letivo_id, nome, semestre)"
                    " SELECT id, '1º SEMESTRE', 1 FROM secretaria.anos_letivos");
    TMensagensTeste msgs;
    TfrmAnoLetivo t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // Answers the removal question with Ok, so the form goes on to its own check.
    msgs.responder(QMessageBox::Ok);
    QTest::mouseClick(t.btRemover, Qt::LeftButton);
    // The question comes first and the refusal after it, and the year stays.
    QCOMPARE(
        msgs.textos(),
        (QStringList{"Cuidado: EXCLUSÃO / Deseja realmente excluir este registro?",
                     "Erro:  / O Ano Letivo não pode ser excluído, pois está sendo usado por algum Período Letivo!"}));
    FBanco.executar("DELETE FROM secretaria.periodos_letivos");
    msgs.limpar();
    // The answer is set again after limpar, ready for the second question.
    msgs.responder(QMessageBox::Ok);
    QTest::mouseClick(t.btRemover, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             (QStringList{"Cuidado: EXCLUSÃO / Deseja realmente excluir este registro?",
                          "Sucesso:  / O Ano Letivo foi removido com sucesso!"}));
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.anos_letivos").toInt(), 0);
    QCOMPARE(ultimoLog(FBanco), QStringLiteral("secretaria.anos_letivos | EX | Exclusão em Cadastro de Ano Letivo"));
}

void TstAnoLetivo::novo_regime_entra_na_lista_do_ano()
{
    // Removes any SEMESTRAL regime so the dialog can add it anew.
    FBanco.executar("DELETE FROM secretaria.regimes WHERE descricao = 'SEMESTRAL'");
    TMensagensTeste msgs;
    TfrmAnoLetivo t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    bool comecouNovo = false;
    // Runs when the regime dialog opens: it records whether the dialog starts on its edit page,
    // fills in and saves a lowercase "semestral", then presses Escape in the search field.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *r = qobject_cast<TfrmRegime *>(&d);
        QVERIFY(r);
        comecouNovo = r->apcBase->currentWidget() == r->atsEdit;
        QTest::keyClicks(r->edtDescricao, "semestral");
        r->edtMediaAprovacao->setValue(6);
        r->edtMediaAprovacaoExame->setValue(5);
        r->edtMaximoFaltas->setValue(25);
        r->edtModulo->setValue(17);
        r->cbFormulaMediaFinal->setCurrentIndex(0);
        QTest::mouseClick(r->btSalvar, Qt::LeftButton);
        QTest::keyClick(r->txtProcurar, Qt::Key_Escape);
    });
    QTest::mouseClick(t.btNovoRegime, Qt::LeftButton);
    // Passes only if the handler ran.
    QVERIFY(msgs.roteiroCumprido());
    QVERIFY(comecouNovo);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    // Typed in lowercase, the regime is found as "SEMESTRAL" in both the year's regime list and
    // its filter.
    QVERIFY(t.cbRegime->findText("SEMESTRAL") >= 0);
    QVERIFY(t.cbFiltroRegime->findText("SEMESTRAL") >= 0);
    // The year form stays on its edit page after the dialog closes.
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
}

QTEST_MAIN(TstAnoLetivo)
#include "tst_anoletivo.moc"
