/*
 * Drives the student document menu, the library lookup and the photo loader against a test
 * database and a local report server, checking what each request carries. initTestCase builds one
 * staff member with a diploma right, a course and two bonds, and only the first bond gets a social
 * name and conclusion and diploma dates; every test function shares that data. init routes each
 * report viewer into FVisualizadores instead of a tab, and cleanup deletes those viewers and the
 * last menu, so each test starts with none. Message boxes, input prompts and dialogs are answered
 * from a script held by TMensagensTeste.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnServidorRelatoriosTeste.h"
#include "calendar_classes/UnSelecaoPeriodoLetivo.h"
#include "core/UnRelatorioClass.h"
#include "reports/UnRelatorios.h"
#include "students/UnDocumentosAcademico.h"
#include "students/UnFotoAcademico.h"
#include "students/UnServicosInstitucionais.h"

#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

class TstDocumentos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cada_documento_chega_ao_servidor_com_os_parametros_em_ordem_data();
    void cada_documento_chega_ao_servidor_com_os_parametros_em_ordem();
    void sem_data_de_conclusao_as_declaracoes_nao_sao_pedidas();
    void diploma_segue_o_direito_e_a_data_e_legado_bloqueia_historicos();
    void biblioteca_responde_pelo_cartao_atual_com_o_token();
    void biblioteca_fora_do_ar_da_a_mensagem_e_a_tela_continua_usavel();
    void biblioteca_so_por_https_fora_desta_maquina();
    void foto_vem_do_servico_pela_chave_da_pessoa();

private:
    TBancoTeste FBanco;
    TServidorRelatoriosTeste FServidor;
    // Created only after the database starts, since the factory is built over FBanco.
    std::unique_ptr<TFabricaTeste> FFabrica;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FCurso;
    // FSocial gets the social name and both dates in initTestCase while FSemSocial keeps neither,
    // which several tests rely on to see items refused or disabled.
    TFabricaTeste::Aluno FSocial, FSemSocial;
    // Period created for 2024/2; the atestado row selects it in the period dialog and expects its
    // id as prdId.
    int FPeriodo = 0;
    int FGrupo = 0;
    // Guarded pointers: a viewer already destroyed elsewhere reads as null here, and deleting null
    // does nothing.
    QList<QPointer<QWidget>> FVisualizadores;
    // Menus are built without a parent, so this pointer is what lets cleanup and the diploma test
    // delete them.
    QPointer<QMenu> FMenu;
};

void TstDocumentos::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    QVERIFY2(FServidor.iniciar(), qPrintable(FServidor.erro()));
    FFabrica = std::make_unique<TFabricaTeste>(FBanco);
    // Report server and photo service both point at the same local test server, so its request log
    // shows report queries and photo fetches alike.
    FFabrica->propriedade(QStringLiteral("Servidor Relatorio"), FServidor.url());
    FFabrica->propriedade(TServicosInstitucionais::PropriedadeFoto, FServidor.url());
    FFabrica->funcionario(QStringLiteral("Maria.Souza"), QStringLiteral("7001"));
    FGrupo = FFabrica->grupo(QStringLiteral("DIPLOMAS"), 1);
    FFabrica->membro(FGrupo, QStringLiteral("7001"));
    // With these four flags the diploma item is enabled; the diploma test swaps them and then puts
    // them back.
    FFabrica->direito(FGrupo, QStringLiteral("7001"), QStringLiteral("imprimir_diploma"), QStringLiteral("Gerência"),
                      true, true, false, false);
    FSessao = FBanco.novaSessao(QStringLiteral("Maria.Souza"), QStringLiteral("7001"));
    FCurso = FFabrica->cursoComEstrutura(QStringLiteral("8001"), QStringLiteral("LETRAS"));
    FSocial = FFabrica->alunoComVinculo(QStringLiteral("ANA SOCIAL"), TFabricaTeste::cpf(501), FCurso,
                                        QStringLiteral("20238001001"));
    FSemSocial = FFabrica->alunoComVinculo(QStringLiteral("BETO CIVIL"), TFabricaTeste::cpf(502), FCurso,
                                           QStringLiteral("20238001002"));
    // Only the first bond gets the social-name flag and the conclusion and diploma dates, which
    // the conclusion, colação and diploma paths need.
    FBanco.conexao().executar(
        QStringLiteral("UPDATE secretaria.academicos SET possui_nome_social = true, "
                       "data_conclusao = '2024-07-01', data_diplomacao = '2024-12-20' WHERE id = :a"),
        {{"a", FSocial.academico}});
    FPeriodo = FFabrica->periodo(2024, 2);
}

void TstDocumentos::init()
{
    // Replaces the tab opener for the whole test function, so each report viewer lands in
    // FVisualizadores and its count tells how many documents were opened.
    TRelatorioClass::definirAbridorAba([this](QWidget *w) { FVisualizadores << w; });
    FServidor.marcar();
}

void TstDocumentos::cleanup()
{
    for (const auto &v : FVisualizadores)
        delete v;
    FVisualizadores.clear();
    delete FMenu;
    // Unregisters the opener once the viewers are gone, so nothing is routed into this object
    // between tests.
    TRelatorioClass::definirAbridorAba(nullptr);
}

void TstDocumentos::cada_documento_chega_ao_servidor_com_os_parametros_em_ordem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("social");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QString>("esperado");

    // The answers travel through a QList<int> column, so the buttons are stored as plain ints and
    // cast back in the test.
    const int y = QMessageBox::Yes, n = QMessageBox::No;
    // The expected query keeps {cc}, {prd} and {rd} as placeholders; the test fills the first two
    // and reads the third back from the matched request.
    QTest::newRow("atestado") << "mnAtestado" << true << QList<int>{y} << QStringList()
                              << "AtestadoMatricula&&faculdade=0&&curso=0&&cc={cc}&&usuario=Maria.Souza&&RD={rd}"
                                 "&&prdId={prd}&&nomesocial=true";
    // Here No declines the social name (nomesocial=false) and Yes accepts a date, typed as
    // 10/12/2024 and sent as 10%2F12%2F2024; the next row swaps both answers and the dc parameter
    // disappears.
    QTest::newRow("conclusao com data") << "mnDeclaracaoConclusao" << true << QList<int>{n, y}
                                        << QStringList{"10/12/2024"}
                                        << "DeclaracaoConclusaoCurso&&cc={cc}&&usuario=%20&&dc=10%2F12%2F2024&&RD={rd}"
                                           "&&nomesocial=false";
    QTest::newRow("conclusao sem data") << "mnDeclaracaoConclusao" << true << QList<int>{y, n} << QStringList()
                                        << "DeclaracaoConclusaoCurso&&cc={cc}&&usuario=%20&&RD={rd}&&nomesocial=true";
    QTest::newRow("colacao") << "mnDeclaracaoColacao" << true << QList<int>{y} << QStringList()
                             << "DeclaracaoColacaoGrau&&cc={cc}&&usuario=%20&&RD={rd}&&nomesocial=true";
    // History rows ask about the social name first and credit transfers second: No then Yes gives
    // nomesocial=false and mostrar_aproveitamento=1.
    QTest::newRow("controle") << "mnHistoricoControle" << true << QList<int>{n, y} << QStringList()
                              << "HistoricoAcademico&&cursaCurso={cc}&&tipo=simples&&RD={rd}&&mostrar_aproveitamento=1"
                                 "&&nomesocial=false";
    // For the bond without a social name that question is never asked, so the single No goes to
    // credit transfers and no nomesocial parameter is sent.
    QTest::newRow("completo sem nome social") << "mnHistoricoCompleto" << false << QList<int>{n} << QStringList()
                                              << "HistoricoAcademico&&cursaCurso={cc}&&tipo=completo&&RD={rd}"
                                                 "&&mostrar_aproveitamento=0";
    QTest::newRow("documento") << "mnHistoricoDocumento" << true << QList<int>{y, y} << QStringList()
                               << "HistoricoAcademico&&cursaCurso={cc}&&tipo=documento&&RD={rd}"
                                  "&&mostrar_aproveitamento=1&&nomesocial=true";
    QTest::newRow("folha") << "mnFolhaRosto" << true << QList<int>{y, n} << QStringList()
                           << "HistoricoAcademico&&cursaCurso={cc}&&tipo=folha&&RD={rd}&&mostrar_aproveitamento=0"
                              "&&nomesocial=true";
    QTest::newRow("formando") << "mnHistoricoFormando" << true << QList<int>{n} << QStringList()
                              << "HistoricoFormando&&cc={cc}&&RD={rd}&&nomesocial=false";
    // An empty first entry yields v=1 and the date comes from data_diplomacao, 2024-12-20; the
    // next row types via 2 and its own date instead.
    QTest::newRow("diploma via 1") << "mnDiploma" << true << QList<int>{y} << QStringList{""}
                                   << "DiplomaAcademico&&cc={cc}&&v=1&&usuario=Maria.Souza&dt=20%2F12%2F2024&&RD={rd}"
                                      "&&nomesocial=true";
    QTest::newRow("diploma via 2") << "mnDiploma" << true << QList<int>{n} << QStringList{"2", "05/01/2025"}
                                   << "DiplomaAcademico&&cc={cc}&&v=2&&usuario=Maria.Souza&dt=05%2F01%2F2025&&RD={rd}"
                                      "&&nomesocial=false";
}

void TstDocumentos::cada_documento_chega_ao_servidor_com_os_parametros_em_ordem()
{
    QFETCH(QString, item);
    QFETCH(bool, social);
    QFETCH(QList<int>, respostas);
    QFETCH(QStringList, entradas);
    QFETCH(QString, esperado);
    // The social column alone ties the row to a bond; rows marked false use the bond that has no
    // social name.
    const int cc = social ? FSocial.cursaCurso : FSemSocial.cursaCurso;
    TMensagensTeste msgs;
    // Answers are consumed in the order they are queued, one per message box shown.
    for (int r : respostas)
        msgs.responder(QMessageBox::StandardButton(r));
    for (const QString &e : entradas)
        msgs.responderEntrada(e);
    // The atestado first opens the period dialog, which is driven in place: it picks the regime
    // entry whose data is 3, then FPeriodo, and presses continue.
    if (item == QLatin1String("mnAtestado"))
        msgs.aoAbrirDialogo([this](QDialog &d) {
            auto *s = qobject_cast<TFrmSelecaoPeriodoLetivo *>(&d);
            QVERIFY(s);
            s->cbRegime->setCurrentIndex(s->cbRegime->findData(3));
            s->cbPeriodo->setCurrentIndex(s->cbPeriodo->findData(FPeriodo));
            QTest::mouseClick(s->btContinuar, Qt::LeftButton);
        });
    // In this row the date is typed into a dialog's edtData field rather than given to an input
    // prompt, so the script is cleared and the answers queued again without that entry.
    if (item == QLatin1String("mnDeclaracaoConclusao") && !entradas.isEmpty()) {
        const QString data = entradas.takeFirst();
        msgs.limpar();
        for (int r : respostas)
            msgs.responder(QMessageBox::StandardButton(r));
        msgs.aoAbrirDialogo([data](QDialog &d) {
            auto *edt = d.findChild<QLineEdit *>(QStringLiteral("edtData"));
            // Slashes are stripped before typing, 10/12/2024 becoming 10122024; the expected query
            // still holds 10%2F12%2F2024, so the form supplies them again.
            QTest::keyClicks(edt, QString(data).remove(u'/'));
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btOK")), Qt::LeftButton);
        });
    }
    // Each row builds a fresh parentless menu; the QPointer lets cleanup delete it.
    FMenu = TDocumentosAcademico::montarMenu(*FSessao, cc, nullptr);
    QAction *acao = FMenu->findChild<QAction *>(item);
    // Actions are looked up by object name, so renaming a menu item breaks every row that uses it.
    QVERIFY(acao && acao->isEnabled());
    acao->trigger();
    // On failure the unanswered prompts are printed, which shows where the script and the dialog
    // sequence part ways.
    QVERIFY2(msgs.roteiroCumprido(), qPrintable(msgs.naoRespondidas().join(u'\n')));
    QVERIFY(msgs.naoRespondidas().isEmpty());
    // The social-name question must appear exactly when the bond has a social name.
    QCOMPARE(msgs.textos().contains(QStringLiteral("Alerta / Imprimir utilizando o nome social?")), social);
    // Each trigger must open exactly one report viewer.
    QCOMPARE(FVisualizadores.size(), 1);

    const QString consulta = QString(esperado).replace(QStringLiteral("{cc}"), QString::number(cc))
                                 .replace(QStringLiteral("{prd}"), QString::number(FPeriodo));
    // The viewer fetches asynchronously, so the server log is polled for up to 15 seconds until a
    // request matches the filled pattern.
    QTRY_VERIFY_WITH_TIMEOUT(!FServidor.requisicao(consulta).isEmpty(), 15000);
    int rd = 0;
    // A second lookup with &rd reads back the value the matched request carried where {rd} stood;
    // it must stay below TRelatorioClass::LimiteRDDocumentos.
    FServidor.requisicao(consulta, &rd);
    QVERIFY(rd < TRelatorioClass::LimiteRDDocumentos);
}

void TstDocumentos::sem_data_de_conclusao_as_declaracoes_nao_sao_pedidas()
{
    TMensagensTeste msgs;
    // This bond has no conclusion date, so both declarations stop at the error before any report
    // is requested.
    FMenu = TDocumentosAcademico::montarMenu(*FSessao, FSemSocial.cursaCurso, nullptr);
    msgs.responder(QMessageBox::No);
    FMenu->findChild<QAction *>(QStringLiteral("mnDeclaracaoConclusao"))->trigger();
    FMenu->findChild<QAction *>(QStringLiteral("mnDeclaracaoColacao"))->trigger();
    // Counting the text, rather than checking presence, proves each of the two triggers showed its
    // own error.
    QCOMPARE(msgs.textos().count(QStringLiteral("Erro / Data de conclusão de curso não encontrada.")), 2);
    QVERIFY(FVisualizadores.isEmpty());
    // "Cancel" requests nothing either
    msgs.limpar();
    // The social bond does have the date: Yes answers the social-name question and Cancel the next
    // prompt, and still no viewer may open.
    msgs.responder(QMessageBox::Yes);
    msgs.responder(QMessageBox::Cancel);
    TDocumentosAcademico(*FSessao, FSocial.cursaCurso).declaracaoConclusao();
    QVERIFY(FVisualizadores.isEmpty());
}

void TstDocumentos::diploma_segue_o_direito_e_a_data_e_legado_bloqueia_historicos()
{
    TMensagensTeste msgs;
    // Deletes the previous menu before building the next; assigning a new menu to the QPointer
    // alone would leave the old one alive.
    const auto habilitado = [this](int cc, const char *item) {
        delete FMenu;
        FMenu = TDocumentosAcademico::montarMenu(*FSessao, cc, nullptr);
        return FMenu->findChild<QAction *>(QString::fromLatin1(item))->isEnabled();
    };
    QVERIFY(habilitado(FSocial.cursaCurso, "mnDiploma"));
    // empty diploma date
    QVERIFY(!habilitado(FSemSocial.cursaCurso, "mnDiploma"));
    // without the right to create on imprimir_diploma
    FFabrica->direito(FGrupo, QStringLiteral("7001"), QStringLiteral("imprimir_diploma"), QStringLiteral("Gerência"),
                      true, false, true, true);
    // Only the rights changed since the first check, so the diploma item depends on them.
    QVERIFY(!habilitado(FSocial.cursaCurso, "mnDiploma"));
    // Restores the original flags, since the database and its rights persist into the later checks
    // and test functions.
    FFabrica->direito(FGrupo, QStringLiteral("7001"), QStringLiteral("imprimir_diploma"), QStringLiteral("Gerência"),
                      true, true, false, false);

    // a diploma recorded by the legacy system: histories and certificate off, declarations on
    const auto legado = FFabrica->alunoComVinculo(QStringLiteral("CID ANTIGO"), TFabricaTeste::cpf(503), FCurso,
                                                  QStringLiteral("2005800103"));
    // The only data added to this bond is an EDI occurrence dated 2008-12-01 in period 2008/2, so
    // that occurrence alone switches the items checked below.
    FFabrica->ocorrencia(legado.cursaCurso, QStringLiteral("EDI"), FFabrica->periodo(2008, 2), QDate(2008, 12, 1));
    for (const char *item : {"mnAtestado", "mnHistoricoControle", "mnHistoricoCompleto", "mnHistoricoDocumento",
                             "mnHistoricoFormando", "mnFolhaRosto", "mnPlanoEnsino"})
        QVERIFY2(!habilitado(legado.cursaCurso, item), item);
    QVERIFY(habilitado(legado.cursaCurso, "mnDeclaracaoConclusao"));
    // The social bond keeps its complete history enabled, so the block follows the occurrence and
    // not the course.
    QVERIFY(habilitado(FSocial.cursaCurso, "mnHistoricoCompleto"));
}

void TstDocumentos::biblioteca_responde_pelo_cartao_atual_com_o_token()
{
    FFabrica->propriedade(TServicosInstitucionais::PropriedadeBiblioteca, FServidor.url());
    // Credentials come from environment variables and stay set after this test; the following
    // library tests set them again.
    qputenv(TServicosInstitucionais::VariavelUsuarioBiblioteca, "secretaria");
    qputenv(TServicosInstitucionais::VariavelSenhaBiblioteca, "conta-de-teste");
    TServicosInstitucionais servicos(*FSessao);
    QLabel painel;
    // Each lookup starts from a blank hidden label and polls every 20 ms for up to 10 seconds,
    // returning whatever text arrived, or an empty string on timeout.
    const auto consultar = [&](int academico) -> QString {
        painel.clear();
        painel.hide();
        servicos.consultarBiblioteca(academico, &painel);
        QDeadlineTimer prazo(10000);
        while (painel.text().isEmpty() && !prazo.hasExpired())
            QTest::qWait(20);
        return painel.text();
    };
    // A person with no card gets the fixed SemCartao text, and the label is shown even for that
    // outcome.
    QCOMPARE(consultar(FSemSocial.academico), TServicosInstitucionais::SemCartao);
    QVERIFY(!painel.isHidden());
    // an old card with pending loans and the current valid one
    FBanco.conexao().executar(
        QStringLiteral("INSERT INTO public.cartoes (estatus_id, numero, estado, validade, atual) VALUES "
                       "(:e, '1009', 2, '2001-01-01', false), (:e, '1234', 2, NULL, true)"),
        {{"e", FSocial.estatus}});
    FServidor.marcar();
    QCOMPARE(consultar(FSocial.academico), QStringLiteral("Nada consta"));
    // The request path carries card 1234, so the card marked atual was chosen over the older one.
    QVERIFY(FServidor.requisicoes()
                .filter(QStringLiteral("/nadaconsta"))
                .contains(QStringLiteral("GET /GerenciadorWeb/api/usuario/1234/nadaconsta HTTP/1.1")));
    // a wrong account gets no token, and the library's refusal is what the panel shows
    qputenv(TServicosInstitucionais::VariavelSenhaBiblioteca, "errada");
    // With the wrong password the panel shows the server's own refusal text rather than a local
    // message.
    QCOMPARE(consultar(FSocial.academico), QStringLiteral("Token inválido"));
    qunsetenv(TServicosInstitucionais::VariavelSenhaBiblioteca);
    // Without the password variable the lookup ends in the BibliotecaSemConfiguracao text.
    QCOMPARE(consultar(FSocial.academico), TServicosInstitucionais::BibliotecaSemConfiguracao);
}

void TstDocumentos::biblioteca_fora_do_ar_da_a_mensagem_e_a_tela_continua_usavel()
{
    // Takes a free local port and closes it, so the configured address refuses connections instead
    // of answering.
    QTcpServer livre;
    QVERIFY(livre.listen(QHostAddress::LocalHost));
    const quint16 porta = livre.serverPort();
    livre.close();
    FFabrica->propriedade(TServicosInstitucionais::PropriedadeBiblioteca,
                          QStringLiteral("http://127.0.0.1:%1").arg(porta));
    qputenv(TServicosInstitucionais::VariavelUsuarioBiblioteca, "secretaria");
    qputenv(TServicosInstitucionais::VariavelSenhaBiblioteca, "conta-de-teste");
    // Inserts a current card only if the bond has none, since the previous test already added
    // cards to it.
    FBanco.conexao().executar(
        QStringLiteral(
            "INSERT INTO public.cartoes (estatus_id, numero, estado, atual) "
            "SELECT :e, '5555', 2, true WHERE NOT EXISTS (SELECT 1 FROM public.cartoes WHERE estatus_id = :e)"),
        {{"e", FSocial.estatus}});
    QWidget tela;
    auto *painel = new QLabel(&tela);
    auto *campo = new QLineEdit(&tela);
    // Hidden first, so the isVisible check at the end proves the failure message made the label
    // appear.
    painel->hide();
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    TServicosInstitucionais(*FSessao).consultarBiblioteca(FSocial.academico, painel);
    // the request is under way and the screen takes typing meanwhile
    QTest::keyClicks(campo, QStringLiteral("ok"));
    QCOMPARE(campo->text(), QStringLiteral("ok"));
    // Up to 10 seconds for the refused connection to end in BibliotecaSemResposta.
    QTRY_COMPARE_WITH_TIMEOUT(painel->text(), TServicosInstitucionais::BibliotecaSemResposta, 10000);
    QVERIFY(painel->isVisible());
}

void TstDocumentos::biblioteca_so_por_https_fora_desta_maquina()
{
    // A plain http address on a host other than this machine.
    FFabrica->propriedade(TServicosInstitucionais::PropriedadeBiblioteca,
                          QStringLiteral("http://biblioteca.exemplo.org"));
    qputenv(TServicosInstitucionais::VariavelUsuarioBiblioteca, "secretaria");
    qputenv(TServicosInstitucionais::VariavelSenhaBiblioteca, "conta-de-teste");
    QString texto;
    QLabel contexto;
    // The callback receives the text instead of a label; it is compared right after the call with
    // no waiting, so the refusal happens inside consultarBiblioteca itself.
    TServicosInstitucionais(*FSessao).consultarBiblioteca(FSocial.academico, &contexto,
                                                          [&](const QString &t) { texto = t; });
    // refused before anything leaves the machine
    QCOMPARE(texto, TServicosInstitucionais::BibliotecaInsegura);
    // No request for the library path appears in the test server's log.
    QVERIFY(FServidor.requisicoes().filter(QStringLiteral("GerenciadorWeb")).isEmpty());
}

void TstDocumentos::foto_vem_do_servico_pela_chave_da_pessoa()
{
    // The key holds a space and a slash, both of which must be escaped in the URL path.
    FBanco.conexao().executar(QStringLiteral("UPDATE public.pessoas SET hash = 'ab c/9' WHERE id = :p"),
                              {{"p", FSocial.pessoa}});
    TFotoAcademico foto;
    QSignalSpy carregada(&foto, &TFotoAcademico::carregada);
    foto.carregar(*FSessao, QStringLiteral("ab c/9"));
    // Loading is asynchronous; the carregada signal is awaited for up to 10 seconds.
    QVERIFY(carregada.wait(10000));
    QVERIFY(foto.temFoto());
    // The key appears percent-encoded as ab%20c%2F9, followed by the 130/190 segments, on the
    // server set as the photo property.
    QVERIFY(FServidor.requisicoes().contains(QStringLiteral("GET /foto/ab%20c%2F9/130/190 HTTP/1.1")));
}

QTEST_MAIN(TstDocumentos)
#include "tst_documentos.moc"
