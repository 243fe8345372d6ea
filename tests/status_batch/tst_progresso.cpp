/*
 * Drives the progress-recalculation window against a test database and checks what it shows, asks
 * and stores. initTestCase builds the fixture once: a credit course with three formations, a
 * course that runs as a serial regime, four students and two employees with different rights. init
 * resets every stored percentage to -1 before each test. Each test then rewrites the structure's
 * workload rows with cargas, opens the window, queues dialog answers through TMensagensTeste and
 * clicks its buttons. Afterwards it reads back the outcome with gravados, or reads the exported
 * sheet with celulas.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "status_batch/UnProcessarProgressoAcademico.h"

#include <QDesktopServices>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

using Cargas = QList<QPair<int, int>>;

namespace {
// Receives what the program hands to the desktop to open.
class TReceptorUrl : public QObject
{
    Q_OBJECT
public:
    // URLs in the order the desktop service delivered them; the export test expects one per
    // export.
    QList<QUrl> urls;
public slots:
    // A slot because QDesktopServices::setUrlHandler calls the receiver by the method name
    // "abrir".
    void abrir(const QUrl &url) { urls << url; }
};

// "B1=text" for every cell of the first sheet, in order.
QStringList celulas(const QString &arquivo)
{
    // Pulls one member out of the zip through an external unzip writing to stdout, waiting at most
    // 10 seconds. A missing tool or member yields an empty string, so the parsers below find no
    // elements.
    const auto parte = [&](const char *nome) {
        QProcess unzip;
        unzip.start("unzip", {"-p", arquivo, nome});
        unzip.waitForFinished(10000);
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    QStringList textos, r;
    // Collects the shared strings in file order, so a position in textos is the index that a
    // cell's v element holds.
    QXmlStreamReader xs(parte("xl/sharedStrings.xml"));
    while (!xs.atEnd())
        if (xs.readNext() == QXmlStreamReader::StartElement && xs.name() == u"t")
            textos << xs.readElementText();
    // Each c element sets the current reference and the following v maps through the shared
    // strings. For example, c r="D1" with v 2 gives "D1=" plus textos[2]. QStringList::value
    // returns an empty string for an index out of range.
    QXmlStreamReader xf(parte("xl/worksheets/sheet1.xml"));
    QString celula;
    while (!xf.atEnd()) {
        if (xf.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xf.name() == u"c")
            celula = xf.attributes().value("r").toString();
        else if (xf.name() == u"v")
            r << celula + u'=' + textos.value(xf.readElementText().toInt());
    }
    // An empty sheet, or one that could not be read, gives an empty list.
    return r;
}
} // namespace

// Recomputing the progress of every enrolled student of the credit-based regimes: the workload check
// stops the run before any write, questions some bonds without stopping, and the run stores what the
// database's own function gives, or nothing.
class TstProgresso : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // QTest runs each private slot in declaration order, feeding the _data rows to the slot of the
    // same name.
    void conferencia_das_cargas_horarias_decide_a_gravacao_data();
    void conferencia_das_cargas_horarias_decide_a_gravacao();
    void cancelar_durante_a_gravacao_nao_grava_nada();
    void sem_direito_de_alterar_o_processamento_fica_desligado();
    void exportar_grava_os_problemas_da_segunda_coluna_em_diante_sem_titulos();

private:
    // Shows the window because the tests check isVisible on its label and cancel button, which is
    // false for unshown widgets; the caller owns the window.
    std::unique_ptr<TfrmProcessarProgressoAcademico> abrir(TSessao &sessao) const;
    // The structure's workload rows: formation -> the obligatory minimum.
    void cargas(const Cargas &linhas) const;
    // Names of the bonds whose stored percentages are the function's, and of those untouched.
    QStringList gravados() const;

    // FSessao belongs to "sec", whose group holds every flag of the processing right.
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FEng;
    // Formation ids, fixed at 900 to 902 by the inserts in initTestCase.
    int FBach = 0, FLic = 0, FComum = 0;
};

void TstProgresso::initTestCase()
{
    // Stops the whole test case if the database cannot be prepared, since every test depends on
    // it.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    FEng = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    const auto med = f.cursoComEstrutura("MED", "MEDICINA", 2020, 1); // a serial regime: left out
    const int periodo = f.periodo(2024, 1);
    const int periodoSeriado = f.periodo(2024, 1, 1);
    // Fixed ids let the data rows name formations before any query runs; all three belong to the
    // engineering course.
    FBanco.executar(QStringLiteral(
        "INSERT INTO secretaria.grau_formacao (id, nome) VALUES (900, 'BACHARELADO');"
        "INSERT INTO secretaria.qualificacoes (id, nome, sigla, tipo, grau_id) VALUES "
        "(900, 'BACHAREL', 'B', 'B', 900), (901, 'LICENCIADO', 'L', 'L', 900), (902, 'COMUM', 'C', 'C', 900);"
        "INSERT INTO secretaria.cursos_formacao (id, curso_id, qualificacao_id) VALUES "
        "(900, %1, 900), (901, %1, 901), (902, %1, 902)")
                        .arg(FEng.curso));
    FBach = 900;
    FLic = 901;
    FComum = 902;
    // Ana and Bruno are the only ones expected to be processed. Carla gets a concluding occurrence
    // and Diego belongs to the serial-regime course.
    const auto ana = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), FEng, "2020X1");
    const auto bruno = f.alunoComVinculo("BRUNO DIAS", TFabricaTeste::cpf(2), FEng, "2020X2");
    const auto carla = f.alunoComVinculo("CARLA REIS", TFabricaTeste::cpf(3), FEng, "2020X3");
    const auto diego = f.alunoComVinculo("DIEGO SOUZA", TFabricaTeste::cpf(4), med, "2020X4");
    f.ocorrencia(ana.cursaCurso, "MAT", periodo, QDate(2024, 2, 1));
    f.ocorrencia(bruno.cursaCurso, "MAT", periodo, QDate(2024, 2, 1));
    // Carla concluded: not enrolled, left out
    f.ocorrencia(carla.cursaCurso, "ECC", periodo, QDate(2024, 2, 1));
    f.ocorrencia(diego.cursaCurso, "MAT", periodoSeriado, QDate(2024, 2, 1));
    // Ana is a bachelor's student; Bruno chose no formation
    FBanco.conexao().executar("UPDATE secretaria.cursa_curso SET curso_formacao_id = 900 WHERE id = :cc",
                              {{"cc", ana.cursaCurso}});
    f.funcionario("sec", "1001");
    const int g = f.grupo("SECRETARIA", 1);
    f.membro(g, "1001");
    // Grants all four flags of PROCESSAR_PROGRESSO; the reader group below differs only in the
    // third, which is what the permission test relies on.
    f.direito(g, "1001", "PROCESSAR_PROGRESSO", "Operacoes", true, true, true, true);
    FSessao = FBanco.novaSessao("sec", "1001");
    f.funcionario("leitor", "1002");
    const int leitores = f.grupo("CONSULTA", 2);
    f.membro(leitores, "1002");
    f.direito(leitores, "1002", "PROCESSAR_PROGRESSO", "Operacoes", true, true, false, true);
}

void TstProgresso::init()
{
    // -1 in both columns means "never written" to gravados. Resetting keeps one test's writes from
    // showing up in the next.
    FBanco.executar("UPDATE secretaria.cursa_curso SET prc_concluida_sem_mat = -1, prc_concluida_com_mat = -1");
}

std::unique_ptr<TfrmProcessarProgressoAcademico> TstProgresso::abrir(TSessao &sessao) const
{
    auto tela = std::make_unique<TfrmProcessarProgressoAcademico>(sessao);
    tela->show();
    return tela;
}

void TstProgresso::cargas(const Cargas &linhas) const
{
    // Deleting first makes the structure hold exactly the given rows; ch_total is always 3000, so
    // only the obligatory minimum varies between cases.
    FBanco.conexao().executar("DELETE FROM secretaria.estruturas_carga_horaria WHERE estrutura_curricular_id = :e",
                              {{"e", FEng.estrutura}});
    for (const auto &[formacao, obrigatorias] : linhas)
        FBanco.conexao().executar("INSERT INTO secretaria.estruturas_carga_horaria (estrutura_curricular_id, "
                                  "curso_formacao_id, ch_total, ch_minima_obr) VALUES (:e, :f, 3000, :obr)",
                                  {{"e", FEng.estrutura}, {"f", formacao}, {"obr", obrigatorias}});
}

QStringList TstProgresso::gravados() const
{
    QStringList r;
    // Both columns at -1 give ": -", both equal to the database function give ": gravado",
    // anything else ": outro valor". Ordering by name fixes the list as Ana, Bruno, Carla, Diego.
    QSqlQuery q = FBanco.conexao().executar(
        "SELECT acd.nome || CASE WHEN cc.prc_concluida_sem_mat = -1 AND cc.prc_concluida_com_mat = -1 THEN ': -' "
        "WHEN cc.prc_concluida_sem_mat = secretaria.calcular_porcentagem_cursada(cc.id, false) AND "
        "cc.prc_concluida_com_mat = secretaria.calcular_porcentagem_cursada(cc.id, true) THEN ': gravado' "
        "ELSE ': outro valor' END FROM secretaria.cursa_curso cc JOIN secretaria.academicos acd "
        "ON acd.id = cc.academico_id ORDER BY acd.nome");
    while (q.next())
        r << q.value(0).toString();
    return r;
}

void TstProgresso::conferencia_das_cargas_horarias_decide_a_gravacao_data()
{
    QTest::addColumn<Cargas>("linhas");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QStringList>("problemas");
    QTest::addColumn<bool>("grava");
    // The confirmation always counts 2 enrolled students, Ana and Bruno; %1 is how many of them
    // appear among the problems.
    const QStringList sucesso{
        "Confirmação / Serão recalculados e gravados os percentuais cursados de 2 acadêmico(s) matriculado(s), %1 "
        "deles listado(s) em problemas. Deseja continuar?",
        "Sucesso / Processamento realizado com sucesso."};
    const QString inconsistencia = QStringLiteral(
        "Alerta /  Há uma inconsistência nos dados de ENGENHARIA CIVIL-Estrutura [2020/1]. Verifique se foram "
        "informadas as cargas horárias totais de obrigatórias, optativas, eletivas e comuns em todos os tipos de "
        "formações na estrutura.");
    // The expected messages of a successful run with the given number of listed problems.
    const auto com = [&](int problemas) {
        return QStringList{sucesso[0].arg(problemas), sucesso[1]};
    };
    // With a single formation row Bruno is processed without being listed. With two rows he lacks
    // a common area and is listed, but the run still writes. Adding the COMUM row removes the
    // problem. A zero minimum on the student's formation, an empty structure or four rows raise
    // the inconsistency alert and nothing is stored.
    QTest::newRow("uma linha preenchida") << Cargas{{FBach, 2000}} << com(0) << QStringList() << true;
    QTest::newRow("uma linha sem mínimos") << Cargas{{FBach, 0}} << QStringList{inconsistencia}
                                           << QStringList() << false;
    QTest::newRow("estrutura sem linhas") << Cargas() << QStringList{inconsistencia} << QStringList()
                                          << false;
    QTest::newRow("duas formações, aluno sem formação listado")
        << Cargas{{FBach, 2000}, {FLic, 2000}} << com(1)
        << QStringList{"ENGENHARIA CIVIL[ENG] | 2020/1 | BRUNO DIAS | 2020-1 | " + TProgressoAcademico::SemAreaComum}
        << true;
    QTest::newRow("duas formações, a do aluno sem mínimos") << Cargas{{FBach, 0}, {FLic, 2000}}
                                                            << QStringList{inconsistencia} << QStringList() << false;
    QTest::newRow("três linhas, aluno sem formação na comum")
        << Cargas{{FBach, 2000}, {FLic, 2000}, {FComum, 2000}} << com(0) << QStringList() << true;
    QTest::newRow("quatro linhas") << Cargas{{FBach, 1}, {FLic, 1}, {FComum, 1}, {903, 1}}
                                   << QStringList{inconsistencia} << QStringList() << false;
}

void TstProgresso::conferencia_das_cargas_horarias_decide_a_gravacao()
{
    QFETCH(Cargas, linhas);
    QFETCH(QStringList, mensagens);
    QFETCH(QStringList, problemas);
    QFETCH(bool, grava);
    // Only the four-row case needs formation 903. ON CONFLICT keeps the insert harmless if it
    // already exists, since the fixture persists across rows.
    if (linhas.size() == 4)
        FBanco.executar(QStringLiteral("INSERT INTO secretaria.qualificacoes (id, nome, tipo, grau_id) VALUES "
                                       "(903, 'OUTRA', 'B', 900) ON CONFLICT DO NOTHING;"
                                       "INSERT INTO secretaria.cursos_formacao (id, curso_id, qualificacao_id) VALUES "
                                       "(903, %1, 903) ON CONFLICT DO NOTHING")
                            .arg(FEng.curso));
    cargas(linhas);
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    // The answer is queued before the click because the click opens a modal confirmation.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btProcessar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), mensagens);
    QStringList listados;
    // Column 0 is skipped; the remaining cells are joined with " | ", the same columns the export
    // writes from B onwards.
    for (int l = 0; l < tela->modeloProblemas->rowCount(); ++l) {
        QStringList celulas;
        for (int c = 1; c < tela->modeloProblemas->columnCount(); ++c)
            celulas << tela->modeloProblemas->item(l, c)->text();
        listados << celulas.join(" | ");
    }
    QCOMPARE(listados, problemas);
    const QString feito = grava ? QStringLiteral(": gravado") : QStringLiteral(": -");
    // Carla is not enrolled and Diego studies in a serial regime
    QCOMPARE(gravados(), QStringList({"ANA LIMA" + feito, "BRUNO DIAS" + feito, "CARLA REIS: -", "DIEGO SOUZA: -"}));
    // Whatever the outcome, the button is enabled again, the waiting label is hidden and no
    // transaction is left open.
    QVERIFY(tela->btProcessar->isEnabled());
    QVERIFY(!tela->lbAguarde->isVisible());
    QVERIFY(!FSessao->Conexao.emTransacao());
}

void TstProgresso::cancelar_durante_a_gravacao_nao_grava_nada()
{
    cargas({{FBach, 2000}});
    TMensagensTeste msgs;
    auto tela = abrir(*FSessao);
    msgs.responder(QMessageBox::Yes);
    // the click arrives once the writing started, as the bar keeps the window live
    QTimer vigia;
    // An interval of 0 fires on every event-loop pass, so cancel is pressed as soon as it becomes
    // visible while processing runs.
    vigia.setInterval(0);
    // Using the window as context ties the connection to the window's lifetime.
    connect(&vigia, &QTimer::timeout, tela.get(), [&] {
        if (tela->btCancelar->isVisible())
            tela->btCancelar->click();
    });
    vigia.start();
    QTest::mouseClick(tela->btProcessar, Qt::LeftButton);
    // All four still at -1 shows that writes made before the cancel were not kept.
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Operação cancelada. Nenhum percentual foi gravado."));
    QCOMPARE(gravados(), QStringList({"ANA LIMA: -", "BRUNO DIAS: -", "CARLA REIS: -", "DIEGO SOUZA: -"}));
    QVERIFY(tela->btProcessar->isEnabled());
    QVERIFY(!FSessao->Conexao.emTransacao());
}

void TstProgresso::sem_direito_de_alterar_o_processamento_fica_desligado()
{
    cargas({{FBach, 2000}});
    // The reader session lacks the third right flag.
    auto leitor = FBanco.novaSessao("leitor", "1002");
    TMensagensTeste msgs;
    auto tela = abrir(*leitor);
    QVERIFY(!tela->btProcessar->isEnabled());
    QVERIFY(tela->btProcessar->toolTip().startsWith(QStringLiteral("Sem permissão: ")));
    // Calling processar directly bypasses the disabled button to show that the method itself
    // refuses, with no dialog and no write.
    tela->processar();
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(gravados(), QStringList({"ANA LIMA: -", "BRUNO DIAS: -", "CARLA REIS: -", "DIEGO SOUZA: -"}));
}

void TstProgresso::exportar_grava_os_problemas_da_segunda_coluna_em_diante_sem_titulos()
{
    TMensagensTeste msgs;
    TReceptorUrl receptor;
    // Captures file URLs so opening the exported sheet reaches the receptor instead of a desktop
    // application.
    QDesktopServices::setUrlHandler("file", &receptor, "abrir");
    auto tela = abrir(*FSessao);
    QTemporaryDir dir;
    // an empty grid gives an empty sheet
    msgs.responderArquivo(dir.filePath("vazia"));
    QTest::mouseClick(tela->btExportar, Qt::LeftButton);
    QCOMPARE(celulas(dir.filePath("vazia.xlsx")), QStringList());
    // Two formations make Bruno a listed problem, giving the grid one row to export.
    cargas({{FBach, 2000}, {FLic, 2000}});
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(tela->btProcessar, Qt::LeftButton);
    msgs.responderArquivo(dir.filePath("problemas.xlsx"));
    QTest::mouseClick(tela->btExportar, Qt::LeftButton);
    // Removing the handler before the comparisons means a failing QCOMPARE cannot leave it
    // installed.
    QDesktopServices::unsetUrlHandler("file");
    // The row starts at B1: no title row, and the first grid column is not exported.
    QCOMPARE(celulas(dir.filePath("problemas.xlsx")),
             QStringList({"B1=ENGENHARIA CIVIL[ENG]", "C1=2020/1", "D1=BRUNO DIAS", "E1=2020-1",
                          "F1=" + TProgressoAcademico::SemAreaComum}));
    // Each export is opened exactly once, in the order the exports happened.
    QCOMPARE(receptor.urls, QList<QUrl>({QUrl::fromLocalFile(dir.filePath("vazia.xlsx")),
                                         QUrl::fromLocalFile(dir.filePath("problemas.xlsx"))}));
}

// QTEST_MAIN supplies main; the moc include is needed because Q_OBJECT classes are defined in this
// source file.
QTEST_MAIN(TstProgresso)
#include "tst_progresso.moc"
