/*
 * Qt Test suite for the academic picker and the generic student list, both run on one test
 * database filled once. initTestCase creates one course and five students; four of them get a MAT
 * occurrence, three in a 2024 period and one in a 2006 period. The picker tests type or set a
 * search, then check the names loaded, the status-bar count, the chosen bond's values, the assign
 * callback and paging one row at a time. The list test registers callbacks in
 * TDestinosAcademico::registrados() and exports two files; cleanup resets that registry after each
 * test, because those callbacks capture the test's locals by reference.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "students/UnListaAcademicosGenerica.h"
#include "students/UnSelecionarAcademico.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TstSelecionarAcademico : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { TDestinosAcademico::registrados() = {}; }
    void seletor_devolve_o_vinculo_escolhido();
    void seletor_so_oferece_ocorrencia_atual_depois_de_2006_data();
    // Runs once for each row of its _data function: "jo" matches JOÃO without the accent, but not
    // JOANA, whose occurrence is in the 2006 period, nor JOAQUIM, who has none. "%" is matched
    // literally and finds no one, and an empty search gives the three offered students in name
    // order.
    void seletor_so_oferece_ocorrencia_atual_depois_de_2006();
    void seletor_de_registro_de_curso_atribui_e_continua_aberto();
    void seletor_le_uma_pagina_por_vez_e_alcanca_todos();
    void lista_generica_conta_abre_e_exporta_html();
    void todo_controle_interativo_tem_nome();

private:
    // Names of the rows loaded in the list's model; with paging, these are only the rows read so
    // far.
    static QStringList nomes(const TLista &lista);

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // Students by name, so tests can compare ids with what the screens return.
    QMap<QString, TFabricaTeste::Aluno> FAlunos;
};

void TstSelecionarAcademico::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const auto adm = f.cursoComEstrutura("ADM", "ADMINISTRAÇÃO", 2020, 3);
    // The occurrence's period decides whether a student is offered: the recent one is, the 2006
    // one is not.
    const int recente = f.periodo(2024, 1), antigo = f.periodo(2006, 2);
    // name, period of the current occurrence (0: none)
    const std::pair<const char *, int> linhas[] = {{"JOÃO RECENTE", recente},
                                                   {"JOANA ANTIGA", antigo},
                                                   {"JOAQUIM SEM OCORRENCIA", 0},
                                                   {"MARIA CONCEIÇÃO", recente},
                                                   {"ANA & <BIA>", recente}};
    // Seeds 1 to 5 follow the table's order, so ANA & <BIA>, the fifth, gets RGA "2020ADM5", as
    // the export check expects.
    int semente = 1;
    for (const auto &[nome, periodo] : linhas) {
        const auto a = f.alunoComVinculo(QString::fromUtf8(nome), TFabricaTeste::cpf(semente), adm,
                                         QStringLiteral("2020ADM%1").arg(semente));
        ++semente;
        FAlunos.insert(QString::fromUtf8(nome), a);
        // Every inserted occurrence says 2024/1; only periodo_letivo_id differs between JOANA and
        // the others.
        if (periodo)
            FBanco.conexao().executar(
                "INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, ano, semestre, data, "
                "periodo_letivo_id) SELECT :cc, id, 2024, 1, DATE '2024-03-01', :p FROM secretaria.tipos_ocorrencia "
                "WHERE sigla = 'MAT' AND tipo = 'MAT'",
                {{"cc", a.cursaCurso}, {"p", periodo}});
    }
    FSessao = FBanco.novaSessao("teste");
}

QStringList TstSelecionarAcademico::nomes(const TLista &lista)
{
    QStringList r;
    for (int l = 0; l < lista.modelo()->rowCount(); ++l)
        r << lista.modelo()->record(l).value("nome").toString();
    return r;
}

void TstSelecionarAcademico::seletor_devolve_o_vinculo_escolhido()
{
    TMensagensTeste msgs;
    TfrmSelecionarAcademico seletor(*FSessao);
    QStringList vistos;
    // Runs once the picker is shown modally by TMensagens::executar; typing runs the search and
    // Continuar accepts.
    msgs.aoAbrirDialogo([&](QDialog &) {
        QTest::keyClicks(seletor.txtProcurar, "maria conc");
        vistos = nomes(*seletor.QProcurar);
        QCOMPARE(seletor.statusBar->currentMessage(), QStringLiteral("Registros encontrados:1 registros"));
        seletor.btContinuar->click();
    });
    QCOMPARE(TMensagens::executar(seletor), int(QDialog::Accepted));
    QCOMPARE(vistos, QStringList{"MARIA CONCEIÇÃO"});
    const auto maria = FAlunos["MARIA CONCEIÇÃO"];
    QCOMPARE(seletor.cursaCursoSelecionado(), maria.cursaCurso);
    QCOMPARE(seletor.valor("curso").toString(), QStringLiteral("[ADM] ADMINISTRAÇÃO"));
    QCOMPARE(seletor.valor("ultima_ocorrencia").toString(), QStringLiteral("Matrícula"));
    QCOMPARE(seletor.valor("sigla").toString(), QStringLiteral("MAT"));
    QCOMPARE(seletor.valor("tipo").toString(), QStringLiteral("MAT"));
    QCOMPARE(seletor.valor("periodo").toInt(), 20241);

    // "Cancelar" hands nothing back
    msgs.aoAbrirDialogo([&](QDialog &) { seletor.btCancelar->click(); });
    QCOMPARE(TMensagens::executar(seletor), int(QDialog::Rejected));
    QVERIFY(msgs.textos().isEmpty());
}

void TstSelecionarAcademico::seletor_so_oferece_ocorrencia_atual_depois_de_2006_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QStringList>("esperados");
    QTest::newRow("sem acento") << "jo" << QStringList{"JOÃO RECENTE"};
    QTest::newRow("com acento") << "JOÃO" << QStringList{"JOÃO RECENTE"};
    QTest::newRow("conceicao") << "conceicao" << QStringList{"MARIA CONCEIÇÃO"};
    QTest::newRow("literal") << "%" << QStringList{};
    QTest::newRow("tudo") << "" << QStringList{"ANA & <BIA>", "JOÃO RECENTE", "MARIA CONCEIÇÃO"};
}

void TstSelecionarAcademico::seletor_so_oferece_ocorrencia_atual_depois_de_2006()
{
    QFETCH(QString, busca);
    QFETCH(QStringList, esperados);
    TfrmSelecionarAcademico seletor(*FSessao);
    seletor.txtProcurar->setText(busca);
    // Runs the search at once on the text that was set.
    seletor.filtrar();
    QCOMPARE(nomes(*seletor.QProcurar), esperados);
}

void TstSelecionarAcademico::seletor_de_registro_de_curso_atribui_e_continua_aberto()
{
    TfrmSelecionarAcademico seletor(*FSessao);
    QList<int> atribuidos;
    int consultasAoAtribuir = 0;
    seletor.definirAtribuicao([&](int cc) {
        atribuidos << cc;
        // the picker searches again after the assignment: a changed row shows at once
        FBanco.executar("UPDATE secretaria.academicos SET nome = 'JOÃO RECENTE ATRIBUÍDO' WHERE nome = 'JOÃO RECENTE'");
        ++consultasAoAtribuir;
    });
    seletor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&seletor));
    QTest::keyClicks(seletor.txtProcurar, "joao");
    // Center of the first row's first cell; the single click selects it and the double click
    // assigns it.
    const QPoint celula = seletor.grid->visualRect(seletor.grid->model()->index(0, 0)).center();
    QTest::mouseClick(seletor.grid->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(seletor.grid->viewport(), Qt::LeftButton, {}, celula);
    QCOMPARE(atribuidos, QList<int>{FAlunos["JOÃO RECENTE"].cursaCurso});
    QVERIFY(seletor.isVisible());
    QCOMPARE(nomes(*seletor.QProcurar), QStringList{"JOÃO RECENTE ATRIBUÍDO"});
    // Restores the name, so later tests still find JOÃO RECENTE.
    FBanco.executar("UPDATE secretaria.academicos SET nome = 'JOÃO RECENTE' WHERE nome = 'JOÃO RECENTE ATRIBUÍDO'");
}

void TstSelecionarAcademico::seletor_le_uma_pagina_por_vez_e_alcanca_todos()
{
    TfrmSelecionarAcademico seletor(*FSessao);
    // A page of one row: only ANA & <BIA> is read at first.
    seletor.QProcurar->definirPagina(1);
    seletor.filtrar();
    QCOMPARE(nomes(*seletor.QProcurar), QStringList{"ANA & <BIA>"});
    // Polls, since the total of 3 is shown after the first page.
    QTRY_COMPARE(seletor.statusBar->currentMessage(), QStringLiteral("Registros encontrados:1 de 3 registros"));
    // Down past the last row read brings the next one, down to the last match
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(seletor.txtProcurar, Qt::Key_Down);
    QCOMPARE(nomes(*seletor.QProcurar), (QStringList{"ANA & <BIA>", "JOÃO RECENTE", "MARIA CONCEIÇÃO"}));
    QCOMPARE(seletor.valor("nome").toString(), QStringLiteral("MARIA CONCEIÇÃO"));
    QCOMPARE(seletor.statusBar->currentMessage(), QStringLiteral("Registros encontrados:3 registros"));
    // a new search starts again from its first page
    QTest::keyClicks(seletor.txtProcurar, "jo");
    QCOMPARE(nomes(*seletor.QProcurar), QStringList{"JOÃO RECENTE"});
    // a full page may be the last one: the count tells
    QTRY_COMPARE(seletor.statusBar->currentMessage(), QStringLiteral("Registros encontrados:1 registros"));
    // One match read in one full page; temMais is false because the count says there is no more.
    QVERIFY(!seletor.QProcurar->temMais());
}

void TstSelecionarAcademico::lista_generica_conta_abre_e_exporta_html()
{
    TMensagensTeste msgs;
    TfrmListaAcademicosGenerica lista(*FSessao);
    // The list lives on the stack, so it must not delete itself on close.
    lista.setAttribute(Qt::WA_DeleteOnClose, false);
    lista.abrir("SELECT a.id AS academico_id, cc.id AS cursa_curso_id, a.nome, cc.rga, 'MAT' AS ocorrencia "
                "FROM secretaria.academicos a JOIN secretaria.cursa_curso cc ON cc.academico_id = a.id "
                "WHERE a.nome LIKE :inicio ORDER BY a.nome",
                {{"inicio", "%"}});
    // The pattern '%' selects all five students, including the two the picker hides.
    QCOMPARE(lista.lbQuantidade->text(), QStringLiteral("Quantidade de registros: 5"));
    QVERIFY(!lista.btOcorrencias->isEnabled());

    QStringList feitas;
    auto &d = TDestinosAcademico::registrados();
    // Each callback records "name academico/cursaCurso" for the bond it receives.
    const auto abrir = [&](const char *nome) {
        return [&feitas, nome](TSessao &, QWidget *, const TVinculoAcademico &v) {
            feitas << QStringLiteral("%1 %2/%3").arg(QLatin1String(nome)).arg(v.academico).arg(v.cursaCurso);
        };
    };
    d.compilacao = abrir("compilacao");
    d.ocorrencias = abrir("ocorrencias");
    d.historico = abrir("historico");
    // Rows are in name order, so row 1 is JOANA ANTIGA.
    lista.Lista->mover(1); // ANA & <BIA> is first; the second row
    const auto aluno = FAlunos["JOANA ANTIGA"];
    QVERIFY(lista.btOcorrencias->isEnabled());
    lista.btCompilacao->click();
    lista.btOcorrencias->click();
    lista.btHistorico->click();
    const QString v = QStringLiteral("%1/%2").arg(aluno.academico).arg(aluno.cursaCurso);
    QCOMPARE(feitas, (QStringList{"compilacao " + v, "ocorrencias " + v, "historico " + v}));

    QTemporaryDir dir;
    // The name without an extension gets ".xls" added; "alunos.DOC" is kept exactly as given.
    msgs.responderArquivo(dir.filePath("alunos"));
    lista.btExportarXLS->click();
    msgs.responderArquivo(dir.filePath("alunos.DOC"));
    lista.btExportarDOC->click();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"alunos.DOC", "alunos.xls"}));
    QFile f(dir.filePath("alunos.xls"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The .xls file holds HTML, with &, < and > escaped in the cells.
    const QString html = QString::fromUtf8(f.readAll());
    QVERIFY(html.contains("<th>Acadêmico</th><th>RGA</th><th>Ocorrência</th>"));
    QVERIFY(html.contains("<td>ANA &amp; &lt;BIA&gt;</td><td>2020ADM5</td><td>MAT</td>"));
    // One header row and one row for each of the five students.
    QCOMPARE(html.count("<tr>"), 6);
    QCOMPARE(msgs.titulos(), (QStringList{"Exportar planilha", "Exportar planilha"}));
}

void TstSelecionarAcademico::todo_controle_interativo_tem_nome()
{
    TfrmSelecionarAcademico seletor(*FSessao);
    TfrmListaAcademicosGenerica lista(*FSessao);
    lista.setAttribute(Qt::WA_DeleteOnClose, false);
    lista.abrir(
        "SELECT a.id AS academico_id, cc.id AS cursa_curso_id, a.nome, cc.rga, 'MAT' AS ocorrencia "
        "FROM secretaria.academicos a JOIN secretaria.cursa_curso cc ON cc.academico_id = a.id ORDER BY a.nome");
    // Shown first, because the unnamed-widget check and the screenshot need exposed windows.
    for (QWidget *t : std::initializer_list<QWidget *>{&seletor, &lista}) {
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        const QStringList semNome = widgetsSemNome(t);
        QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join(u'\n')));
        capturarTela(t, t->objectName());
    }
}

QTEST_MAIN(TstSelecionarAcademico)
#include "tst_selecionaracademico.moc"
