/*
 * Drives the report viewer against a local test report server and a test database. Each test
 * stores the server base in the 'Servidor Relatorio' property, builds a viewer on the shared
 * session and asks it for a report. It then checks the URL the viewer renders, the requests the
 * server receives, the loaded page, the saved file or the printed output. URL building is checked
 * on its own through TRelatorioClass::montarUrl with data rows; everything else goes through the
 * viewer's buttons and menus. Dialogs are answered by scripts registered on TMensagensTeste before
 * the action that opens them.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnServidorRelatoriosTeste.h"
#include "core/UnRelatorioClass.h"
#include "reports/UnRelatorios.h"

#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

using R = TRelatorioClass;

class TstRelatorios : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Each test starts with the property pointing at the running test server, because some tests
    // repoint the base or remove the property.
    void init() { definirServidor(FServidor.url()); }
    // The tab opener is a static hook shared by every viewer, so clearing it stops a tab widget of
    // one test from catching reports opened by the next.
    void cleanup() { TRelatorioClass::definirAbridorAba(nullptr); }

    void url_segue_a_gramatica_com_valores_codificados_data();
    void url_segue_a_gramatica_com_valores_codificados();
    void cache_buster_e_sorteado_de_novo_a_cada_renderizacao();
    void base_e_relida_a_cada_renderizacao_e_a_vazia_mostra_a_url_tentada();
    void navegador_so_e_criado_no_primeiro_relatorio();
    void pdf_e_html_carregam_do_servidor_com_os_valores_intactos();
    void cada_visualizador_renderiza_o_proprio_pedido();
    void doc_e_xls_sao_oferecidos_para_salvar_com_os_bytes_do_servidor_data();
    void doc_e_xls_sao_oferecidos_para_salvar_com_os_bytes_do_servidor();
    void fechar_janela_remove_a_aba_e_a_janela_nao_modal_so_se_esconde();
    void impressao_rapida_imprime_o_documento_com_a_pagina_configurada();

private:
    void definirServidor(const QString &base);
    static QString texto(QWebEngineView *navegador);

    TBancoTeste FBanco;
    TServidorRelatoriosTeste FServidor;
    // Created in initTestCase once the database is up; definirServidor and every viewer work
    // through it.
    std::unique_ptr<TSessao> FSessao;
};

void TstRelatorios::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    QVERIFY2(FServidor.iniciar(), qPrintable(FServidor.erro()));
    // This user name is what the 'usuário da sessão' row expects to find in the URL.
    FSessao = FBanco.novaSessao(QStringLiteral("Maria.Souza"));
}

void TstRelatorios::definirServidor(const QString &base)
{
    // Deleting first keeps at most one row for the property, so the value inserted below is the
    // one the viewer reads.
    FSessao->Conexao.executar(
        QStringLiteral("DELETE FROM secretaria.sys_propriedades WHERE propriedade = 'Servidor Relatorio'"));
    // A null string leaves the property absent, which the empty-base test relies on; an empty but
    // non-null string would still be inserted.
    if (!base.isNull())
        FSessao->Conexao.executar(
            QStringLiteral(
                "INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES ('Servidor Relatorio', :valor)"),
            {{QStringLiteral("valor"), base}});
}

QString TstRelatorios::texto(QWebEngineView *navegador)
{
    // The result lives in storage the callback also owns, so a callback arriving after the
    // 10-second wait has given up still writes into live memory.
    auto lido = std::make_shared<std::optional<QString>>();
    navegador->page()->toPlainText([lido](const QString &t) { *lido = t; });
    // qWaitFor spins the event loop, which is what lets toPlainText deliver its asynchronous
    // result.
    if (!QTest::qWaitFor([&] { return lido->has_value(); }, 10000))
        return QStringLiteral("(no text)");
    return **lido;
}

void TstRelatorios::url_segue_a_gramatica_com_valores_codificados_data()
{
    QTest::addColumn<QString>("fabrica");
    QTest::addColumn<QString>("relatorio");
    QTest::addColumn<QString>("parametros");
    QTest::addColumn<QString>("esperada");
    // Parameters are appended after relatorio=NAME exactly as given; each R::parametro piece
    // brings its own leading &&, as every expected URL shows.
    const QString b = QStringLiteral("http://rel.exemplo:8080/relatorios/");
    QTest::newRow("sem parâmetros termina no nome")
        << R::FabricaPDF << "AcademicosMatriculadosSeguradora"
        << "" << b + "FabricaPDF?relatorio=AcademicosMatriculadosSeguradora";
    QTest::newRow("inteiros na ordem dada")
        << R::FabricaHTML << "SituacaoAlunos" << R::parametro("curso_id", 12) + R::parametro("ano", "2024")
        << b + "FabricaHTML?relatorio=SituacaoAlunos&&curso_id=12&&ano=2024";
    // Percent-encoding turns space into %20, & into %26, # into %23, ? into %3F, = into %3D and /
    // into %2F, so the value cannot split into extra parameters, a query or a fragment.
    QTest::newRow("separadores e reservados codificados")
        << R::FabricaPDF << "AcademicosPorCurso" << R::parametro("nome", "Ana & Bia #1?x=y/z")
        << b + "FabricaPDF?relatorio=AcademicosPorCurso&&nome=Ana%20%26%20Bia%20%231%3Fx%3Dy%2Fz";
    // The accented letter is sent as its two UTF-8 bytes, and + is encoded so the server does not
    // read it as a space.
    QTest::newRow("acentos em UTF-8 e o sinal de mais")
        << R::FabricaDOC << "Oferta" << R::parametro("curso", "Ciência+Tecnologia")
        << b + "FabricaDOC?relatorio=Oferta&&curso=Ci%C3%AAncia%2BTecnologia";
    // QDate values are written as year-month-day with zero padding: 9 March 2024 gives 2024-03-09.
    QTest::newRow("data ano-mês-dia") << R::FabricaXLS << "Estatisticas"
                                      << R::parametro("inicio", QDate(2024, 3, 9))
            + R::parametro("fim", QDate(2024, 12, 31))
                                      << b + "FabricaXLS?relatorio=Estatisticas&&inicio=2024-03-09&&fim=2024-12-31";
    // usuario() yields a ready &&usuario= piece carrying the session user created in initTestCase.
    QTest::newRow("usuário da sessão") << R::FabricaPDF << "AtestadoMatricula"
                                       << R::parametro("cc", 7) + TRelatorioClass(*FSessao).usuario()
                                       << b + "FabricaPDF?relatorio=AtestadoMatricula&&cc=7&&usuario=Maria.Souza";
    // Raw text is not normalised: the single & and the empty item between two && pairs reach the
    // URL untouched.
    QTest::newRow("separador simples e item vazio mantidos")
        << R::FabricaPDF << "PerfilAcademicos" << QStringLiteral("&&curso=3&tipo=0&&") + R::parametro("ano", 2020)
        << b + "FabricaPDF?relatorio=PerfilAcademicos&&curso=3&tipo=0&&&&ano=2020";
    // Only the marker built by cacheBuster is replaced at render time; the same braces typed as a
    // value are encoded like any other text.
    QTest::newRow("marca de sorteio digitada não é sorteada")
        << R::FabricaPDF << "Oferta" << R::parametro("obs", "{RD:10}")
        << b + "FabricaPDF?relatorio=Oferta&&obs=%7BRD%3A10%7D";
}

void TstRelatorios::url_segue_a_gramatica_com_valores_codificados()
{
    QFETCH(QString, fabrica);
    QFETCH(QString, relatorio);
    QFETCH(QString, parametros);
    QFETCH(QString, esperada);
    // The base is passed without a trailing slash; montarUrl adds /relatorios/ itself.
    QCOMPARE(R::montarUrl(QStringLiteral("http://rel.exemplo:8080"), fabrica, relatorio, parametros), esperada);
}

void TstRelatorios::cache_buster_e_sorteado_de_novo_a_cada_renderizacao()
{
    auto v = std::make_unique<TfrmRelatorios>(*FSessao);
    v->buscarRelatorio("TotalizadorOcorrencias", "Totalizador/Ocorrências",
                       R::parametro("prdId", 41) + R::cacheBuster(R::LimiteRDLinks));
    // The rendered URL carries the drawn number while parametros() keeps the marker, so every
    // render, including the one triggered by btPdf, draws again.
    const QString primeira = v->urlAtual();
    v->btPdf->click();
    const QString segunda = v->urlAtual();
    // Group 1 must be identical across both renders; group 2 is the drawn number, expected to
    // differ between them and to stay below LimiteRDLinks.
    const QRegularExpression rd(QStringLiteral("^(.*&&prdId=41&&RD=)(\\d+)$"));
    const auto m1 = rd.match(primeira), m2 = rd.match(segunda);
    QVERIFY2(m1.hasMatch() && m2.hasMatch(), qPrintable(primeira + " | " + segunda));
    QCOMPARE(m1.captured(1),
             FServidor.url() + "/relatorios/FabricaPDF?relatorio=TotalizadorOcorrencias&&prdId=41&&RD=");
    QCOMPARE(m2.captured(1), m1.captured(1));
    QVERIFY(m1.captured(2) != m2.captured(2));
    for (const auto &m : {m1, m2})
        QVERIFY(m.captured(2).toInt() < R::LimiteRDLinks);
    QVERIFY(v->parametros().endsWith(R::cacheBuster(R::LimiteRDLinks)));
}

void TstRelatorios::base_e_relida_a_cada_renderizacao_e_a_vazia_mostra_a_url_tentada()
{
    TMensagensTeste msgs;
    auto v = std::make_unique<TfrmRelatorios>(*FSessao);
    // The first render uses the base stored by init.
    v->buscarRelatorio("VinculosCursos", "Vinculos nos cursos", R::parametro("periodo_letivo_id", 5));
    QCOMPARE(v->urlAtual(), FServidor.url() + "/relatorios/FabricaPDF?relatorio=VinculosCursos&&periodo_letivo_id=5");

    // Repointing the property between renders must show in the next click, so the viewer is
    // expected to reread the base rather than keep it.
    definirServidor(QStringLiteral("http://127.0.0.1:9"));
    v->btHtml->click();
    QCOMPARE(v->urlAtual(),
             QStringLiteral("http://127.0.0.1:9/relatorios/FabricaHTML?relatorio=VinculosCursos&&periodo_letivo_id=5"));

    // With no property the URL starts at /relatorios, the label shows that attempted address, and
    // no message box is raised.
    definirServidor(QString());
    v->btPdf->click();
    QCOMPARE(v->lbUrl->text(), QStringLiteral("/relatorios/FabricaPDF?relatorio=VinculosCursos&&periodo_letivo_id=5"));
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstRelatorios::navegador_so_e_criado_no_primeiro_relatorio()
{
    auto v = std::make_unique<TfrmRelatorios>(*FSessao);
    TfrmRelatorioNaoModal naoModal(*FSessao);
    v->show();
    naoModal.show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    // No web view exists before the first report, neither as the navegador() pointer nor as a
    // child widget, and the non-modal window creates none on show.
    QVERIFY(!v->navegador());
    QVERIFY(v->findChildren<QWebEngineView *>().isEmpty());
    QVERIFY(naoModal.findChildren<QWebEngineView *>().isEmpty());
    QCOMPARE(v->windowTitle(), QStringLiteral("Impressão de relatórios..."));

    v->buscarRelatorio("Oferta", "Oferta", R::parametro("pl", 1));
    QVERIFY(v->navegador());
    // The second render reuses the view created by buscarRelatorio instead of adding another one.
    v->btHtml->click();
    QCOMPARE(v->findChildren<QWebEngineView *>().size(), 1);
    QVERIFY(naoModal.findChildren<QWebEngineView *>().isEmpty());
}

void TstRelatorios::pdf_e_html_carregam_do_servidor_com_os_valores_intactos()
{
    FServidor.marcar();
    auto v = std::make_unique<TfrmRelatorios>(*FSessao);
    v->resize(900, 600);
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    // Values with &, # and a date check that encoding survives a real HTTP round trip.
    v->buscarRelatorio("ConferenciaChamada", "Conferência da chamada",
                       R::parametro("nome", "Ana & Bia #1") + R::parametro("data", QDate(2024, 3, 9)));
    QCOMPARE(v->windowTitle(), QStringLiteral("Conferência da chamada"));
    // The spy can only be attached after buscarRelatorio, since the view exists from then on; the
    // test relies on the load finishing after that.
    QSignalSpy carregou(v->navegador(), &QWebEngineView::loadFinished);
    QTRY_COMPARE_WITH_TIMEOUT(carregou.size(), 1, 20000);
    QCOMPARE(carregou.at(0).at(0).toBool(), true);
    // The server must see the encoded request line, so the values were neither decoded nor encoded
    // twice on the way.
    QVERIFY(FServidor.requisicoes().contains(
        "GET /relatorios/FabricaPDF?relatorio=ConferenciaChamada&&nome=Ana%20%26%20Bia%20%231&&data=2024-03-09 "
        "HTTP/1.1"));

    v->btHtml->click();
    QTRY_COMPARE_WITH_TIMEOUT(carregou.size(), 2, 20000);
    QCOMPARE(carregou.at(1).at(0).toBool(), true);
    // The HTML page shows the decoded values, so what the server parsed matches what was asked
    // for.
    const QString pagina = texto(v->navegador());
    QVERIFY2(pagina.contains("Relatório: ConferenciaChamada") && pagina.contains("Ana & Bia #1")
                 && pagina.contains("2024-03-09"),
             qPrintable(pagina));
}

void TstRelatorios::cada_visualizador_renderiza_o_proprio_pedido()
{
    // An empty title leaves the window title empty, as checked below.
    std::unique_ptr<TfrmRelatorios> antigo(TfrmRelatorios::criar(
        *FSessao, "SituacaoAlunos", "", R::parametro("curso_id", 3) + R::parametro("ano", "2019")));
    std::unique_ptr<TfrmRelatorios> novo(
        TfrmRelatorios::criar(*FSessao, "PossiveisJubilacoes", "Possiveis Jubilações", R::parametro("curso_id", 0)));
    const QString urlNovo = novo->urlAtual();
    FServidor.marcar();

    // Only the clicked viewer renders again; the other keeps its URL and title, and the server
    // receives the old viewer's own parameters.
    antigo->btHtml->click();
    const QString esperada = "/relatorios/FabricaHTML?relatorio=SituacaoAlunos&&curso_id=3&&ano=2019";
    QCOMPARE(antigo->urlAtual(), FServidor.url() + esperada);
    QCOMPARE(antigo->windowTitle(), QString());
    QCOMPARE(novo->urlAtual(), urlNovo);
    QCOMPARE(novo->windowTitle(), QStringLiteral("Possiveis Jubilações"));
    QTRY_VERIFY_WITH_TIMEOUT(FServidor.requisicoes().contains("GET " + esperada + " HTTP/1.1"), 20000);
}

void TstRelatorios::doc_e_xls_sao_oferecidos_para_salvar_com_os_bytes_do_servidor_data()
{
    QTest::addColumn<bool>("xls");
    QTest::addColumn<QString>("fabrica");
    QTest::addColumn<QString>("extensao");
    // The bool picks the menu action; fabrica and extensao are what that action must use in the
    // URL and in the suggested file name.
    QTest::newRow("Arquivo XLS") << true << R::FabricaXLS << "xls";
    QTest::newRow("Arquivo .DOC") << false << R::FabricaDOC << "doc";
}

void TstRelatorios::doc_e_xls_sao_oferecidos_para_salvar_com_os_bytes_do_servidor()
{
    QFETCH(bool, xls);
    QFETCH(QString, fabrica);
    QFETCH(QString, extensao);
    TMensagensTeste msgs;
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString destino = pasta.filePath("salvo." + extensao);
    QString sugerido;
    // Runs when the save dialog opens: it records the suggested name, then types a name inside the
    // temporary folder so the written file can be read back.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *dialogo = qobject_cast<QFileDialog *>(&d);
        QVERIFY(dialogo);
        sugerido = QFileInfo(dialogo->selectedFiles().value(0)).fileName();
        dialogo->setDirectory(pasta.path());
        auto *nome = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(nome);
        nome->clear();
        QTest::keyClicks(nome, QFileInfo(destino).fileName());
        d.accept(); // QFileDialog::accept checks the chosen name
    });
    auto v = std::make_unique<TfrmRelatorios>(*FSessao);
    v->show();
    const QString parametros = R::parametro("curso", "Direito & Letras") + R::parametro("pl", 12);
    v->buscarRelatorio("Oferta", "Oferta", parametros);
    (xls ? v->mnArquivoXls : v->mnArquivoDoc)->trigger();

    QCOMPARE(v->urlAtual(), FServidor.url() + "/relatorios/" + fabrica + "?relatorio=Oferta" + parametros);
    // The same URL is fetched directly to get the reference bytes; an empty download would make
    // the comparison below meaningless.
    const QByteArray doServidor = TServidorRelatoriosTeste::baixar(v->urlAtual());
    QVERIFY(!doServidor.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(msgs.roteiroCumprido(), 20000);
    QCOMPARE(sugerido, "Oferta." + extensao);
    auto conteudo = [&] {
        QFile f(destino);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Writing may finish after the dialog closes, so the file content is polled until it equals
    // the server bytes.
    QTRY_COMPARE_WITH_TIMEOUT(conteudo(), doServidor, 20000);
    // No unused scripted answer and no message shown means the save went through without an error
    // box.
    QVERIFY(msgs.naoRespondidas().isEmpty());
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstRelatorios::fechar_janela_remove_a_aba_e_a_janela_nao_modal_so_se_esconde()
{
    QTabWidget abas;
    // The hook replaces the viewer's own window: each viewer opened through ShowRelatorio is added
    // as a tab labelled with its title.
    TRelatorioClass::definirAbridorAba(
        [&](QWidget *visualizador) { abas.addTab(visualizador, visualizador->windowTitle()); });
    abas.show();
    TRelatorioClass(*FSessao).ShowRelatorio("DispensaResolucao", "Dispensa", R::parametro("id", 8), "Resolução");
    QCOMPARE(abas.count(), 1);
    // QPointer turns null when the viewer is deleted, which is how closing the tab is observed.
    QPointer<TfrmRelatorios> aba = qobject_cast<TfrmRelatorios *>(abas.widget(0));
    QVERIFY(aba);
    QCOMPARE(aba->windowTitle(), QStringLiteral("Dispensa"));
    QCOMPARE(aba->urlAtual(), FServidor.url() + "/relatorios/FabricaPDF?relatorio=DispensaResolucao&&id=8");
    aba->btFechar->click();
    // Deletion can happen on a later event-loop turn, so the pointer is polled.
    QTRY_VERIFY(aba.isNull());
    QCOMPARE(abas.count(), 0);

    TfrmRelatorioNaoModal janela(*FSessao);
    janela.buscarRelatorio("AtestadoMatricula", "Atestado de matrícula", R::parametro("cc", 4));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QCOMPARE(janela.size(), QSize(880, 462));
    QCOMPARE(janela.windowTitle(), QStringLiteral("Atestado de matrícula"));
    QPointer<TfrmRelatorios> dentro = janela.visualizador();
    // Closing from the inner viewer only hides the outer window; the viewer stays alive and shows
    // again with it.
    dentro->btFechar->click();
    QVERIFY(!janela.isVisible());
    QVERIFY(dentro);
    janela.show();
    QVERIFY(dentro->isVisible());
}

void TstRelatorios::impressao_rapida_imprime_o_documento_com_a_pagina_configurada()
{
    TMensagensTeste msgs;
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString saida = pasta.filePath("impresso.pdf");
    auto v = std::make_unique<TfrmRelatorios>(*FSessao);
    v->show();
    // Choosing HTML before the first report makes that report load from the HTML factory, which
    // the print path needs.
    v->btHtml->click();
    v->buscarRelatorio("HorarioAcademico", "Horário", R::parametro("cc", 9));
    QSignalSpy carregou(v->navegador(), &QWebEngineView::loadFinished);
    QTRY_COMPARE_WITH_TIMEOUT(carregou.size(), 1, 20000);

    // Scripts are used in order: this one sets landscape in page setup, and the next checks that
    // the print dialog sees it, so the layout carries over to printing.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *pagina = qobject_cast<QPageSetupDialog *>(&d);
        QVERIFY(pagina);
        pagina->printer()->setPageOrientation(QPageLayout::Landscape);
        d.accept();
    });
    v->btConfigImpressao->click();
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *impressao = qobject_cast<QPrintDialog *>(&d);
        QVERIFY(impressao);
        QCOMPARE(impressao->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        // Setting the file name sends the print to a file in the temporary folder instead of a
        // device.
        auto *arquivo = impressao->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(arquivo);
        arquivo->setText(saida);
        d.accept();
    });
    QSignalSpy imprimiu(v->navegador(), &QWebEngineView::printFinished);
    v->btImpressaoRapida->click();
    // Both scripted dialogs must have been answered by the time the click returns.
    QVERIFY(msgs.roteiroCumprido());
    QTRY_COMPARE_WITH_TIMEOUT(imprimiu.size(), 1, 20000);
    QCOMPARE(imprimiu.at(0).at(0).toBool(), true);
    QFile impresso(saida);
    QVERIFY(impresso.open(QIODevice::ReadOnly));
    // A PDF file begins with %PDF-, so this checks real printed output rather than an empty file.
    QVERIFY(impresso.read(5) == "%PDF-");
}

QTEST_MAIN(TstRelatorios)
#include "tst_relatorios.moc"
