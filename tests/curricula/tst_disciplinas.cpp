/*
 * Drives the discipline list, the discipline editor, the syllabus list and editor, the
 * structures-per-discipline view and the syllabus viewer against a test database through their
 * widgets, then checks both the rows written and the messages shown. initTestCase builds one
 * shared fixture: a user with Cadastro rights on the disciplinas and ementas controls, a course
 * with a structure, a second faculty, faculty codes 123 and 456, and a set of disciplines, some
 * with syllabus and offering. QtTest runs the slots in declaration order on the same database, so
 * later tests see what earlier ones left, such as the renamed RESISTÊNCIA discipline. Dialogs
 * opened by a button are handled by a script registered on TMensagensTeste before the click.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "curricula/UnDisciplinas.h"
#include "curricula/UnEditDisciplina.h"
#include "curricula/UnEditEmenta.h"
#include "curricula/UnEmentas.h"
#include "curricula/UnEstruturaCurso.h"
#include "curricula/UnEstruturasPorDisciplina.h"
#include "curricula/UnFiltroMenu.h"
#include "curricula/UnVerEmenta.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

// The discipline and syllabus registers: finding, creating, changing and deleting, each save or
// delete whole or not at all.
class TstDisciplinas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lista_acha_disciplina_sem_oferta_e_sem_acento();
    // Supplies the rows for the test of the same name below; QtTest runs that test once per row.
    void buscas_tomam_aspas_e_porcento_ao_pe_da_letra_data();
    void buscas_tomam_aspas_e_porcento_ao_pe_da_letra();
    void nova_disciplina_grava_os_tres_registros_com_codigo();
    void campos_invalidos_nao_gravam_nada();
    void falha_ao_gravar_desfaz_tudo_e_deixa_corrigir();
    void estrutura_bloqueada_prende_as_horas_da_oferta();
    void estruturas_da_disciplina_abrem_no_editor();
    void exclusao_recusada_em_uso_e_inteira_quando_livre();
    void ementa_nova_fica_vigente_e_alterada_grava();
    void pagina_da_ementa_data();
    void pagina_da_ementa();
    void ementa_mostrada_sem_script_nem_carga_de_fora();

private:
    // A discipline of the faculty; with texto a syllabus, and with oferta an offering of it too.
    int disciplina(const QString &nome, int faculdade, const QString &texto = {}, bool oferta = false,
                   const QString &codigo = {});
    // Returns the first value of the query as an int, so it serves both for counts and for
    // fetching a single id.
    int contar(const QString &sql) const { return FBanco.valor(sql).toInt(); }
    // Runs the editor the list opens, filled in by roteiro.
    void noEditor(TMensagensTeste &msgs, std::function<void(TfrmEditDisciplina &)> roteiro);

    // Test database shared by every test function; initTestCase must start it before anything else
    // runs.
    TBancoTeste FBanco;
    // Session of the curriculo user created in initTestCase; every form under test is built on it.
    std::unique_ptr<TSessao> FSessao;
    // Course with a curricular structure; its faculty gets code 123 and its structure holds
    // ENG001.
    TFabricaTeste::Curso FCurso;
    // Filled in initTestCase: the law faculty, code 456, and the id of the discipline placed as
    // ENG001 in the structure.
    int FOutraFaculdade = 0, FResistencia = 0;
};

// Writes the rows directly with SQL rather than through the forms, and returns the discipline id.
// Every discipline gets ch_total 60 and type 1.
int TstDisciplinas::disciplina(const QString &nome, int faculdade, const QString &texto, bool oferta,
                               const QString &codigo)
{
    TConexao &c = FBanco.conexao();
    // An empty codigo is bound as a null of QString type, so the row stores NULL rather than an
    // empty string.
    const int d = c.valor(
                       "INSERT INTO secretaria.disciplinas (codigo, nome, ch_total, faculdade_id, tipo_disciplina_id) "
                       "VALUES (:codigo, :nome, 60, :f, 1) RETURNING id",
                       {{"codigo", codigo.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : codigo},
                        {"nome", nome},
                        {"f", faculdade}})
                      .toInt();
    // Without texto no syllabus is made and oferta is ignored, because the offering row needs the
    // syllabus id.
    if (texto.isEmpty())
        return d;
    // The syllabus starts on 2020-01-01 and leaves vigencia_ate empty, the state the tests below
    // read as current.
    const int e = c.valor("INSERT INTO secretaria.ementas (disciplina_id, ementa, vigencia_de) "
                          "VALUES (:d, :t, DATE '2020-01-01') RETURNING id",
                          {{"d", d}, {"t", texto}})
                      .toInt();
    // The offering is 'OBR' with unit kind 'C', 60 theory and 0 practical hours, matching the
    // discipline's ch_total of 60.
    if (oferta)
        c.executar("INSERT INTO secretaria.grade_disciplinar (ementa_id, tipo, tipo_unidade, ch_teorica, ch_pratica) "
                   "VALUES (:e, 'OBR', 'C', 60, 0)",
                   {{"e", e}});
    return d;
}

void TstDisciplinas::initTestCase()
{
    // A failure here aborts the whole run and prints the database's own error text.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario("curriculo", "7100001");
    const int grupo = f.grupo("CURRÍCULO", 1);
    f.membro(grupo, "7100001");
    // Gives the group the Cadastro right on both controls, with every flag passed as true.
    for (const char *controle : {"disciplinas", "ementas"})
        f.direito(grupo, "7100001", QString::fromLatin1(controle), "Cadastro", true, true, true, true);
    FSessao = FBanco.novaSessao("curriculo", "7100001");

    FCurso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FOutraFaculdade = f.faculdade("FACULDADE DE DIREITO", "FADIR");
    // Fixed faculty codes let the expected discipline codes be written out in full: new codes
    // start with 123 or 456.
    FBanco.executar(QStringLiteral("UPDATE secretaria.faculdades SET codigo = '123' WHERE id = %1;"
                                   "UPDATE secretaria.faculdades SET codigo = '456' WHERE id = %2")
                        .arg(FCurso.faculdade)
                        .arg(FOutraFaculdade));
    f.disciplinaNaEstrutura(FCurso.estrutura, "ENG001", "RESISTÊNCIA DOS MATERIAIS", 60);
    // contar hands back the first value, here the discipline id rather than a count.
    FResistencia = contar("SELECT id FROM secretaria.disciplinas WHERE nome = 'RESISTÊNCIA DOS MATERIAIS'");
    // ÉTICA PROFISSIONAL has no syllabus; together with ÉTICA E CIDADANIA in the other faculty it
    // drives the accent and faculty-filter checks.
    disciplina("ÉTICA PROFISSIONAL", FCurso.faculdade);
    disciplina("ÉTICA E CIDADANIA", FOutraFaculdade, "Cidadania e ética.");
    // An apostrophe, a per cent sign and the near twin 1000 feed the literal-search test; each of
    // the three gets an offering.
    disciplina("LEITURA D'ÁGUA", FCurso.faculdade, "Hidrologia.", true);
    disciplina("ESTATÍSTICA 100% APLICADA", FCurso.faculdade, "Estatística.", true);
    disciplina("ESTATÍSTICA 1000 APLICADA", FCurso.faculdade, "Estatística.", true);
    // the highest six-digit number so far
    disciplina("DESENHO TÉCNICO", FOutraFaculdade, {}, false, "12004567");
}

// Only registers the script; it runs later, when a click opens a dialog, and the check inside
// fails if that dialog is not the discipline editor.
void TstDisciplinas::noEditor(TMensagensTeste &msgs, std::function<void(TfrmEditDisciplina &)> roteiro)
{
    msgs.aoAbrirDialogo([roteiro](QDialog &d) {
        // qobject_cast yields null for any other dialog class, which the next check reports.
        auto *e = qobject_cast<TfrmEditDisciplina *>(&d);
        QVERIFY(e);
        roteiro(*e);
    });
}

void TstDisciplinas::lista_acha_disciplina_sem_oferta_e_sem_acento()
{
    TMensagensTeste msgs;
    TfrmDisciplinas t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // Typing 'etica' finds both ÉTICA names, so matching ignores accents and case; the expected
    // order is by name.
    QTest::keyClicks(t.txtProcurar, "etica");
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), "nome"), (QStringList{"ÉTICA E CIDADANIA", "ÉTICA PROFISSIONAL"}));
    // Row 1 is ÉTICA PROFISSIONAL, created without a syllabus: it is still listed, with a null
    // emt_id.
    QVERIFY(t.Lista->modelo()->record(1).isNull("emt_id"));
    // the faculty filter keeps the faculty's disciplines only
    QAction *fadir = nullptr;
    // Menu entries read 'sigla - name', so the FADIR entry is found by its full text.
    for (QAction *a : t.btFaculdade->menu->actions())
        if (a->text() == QStringLiteral("FADIR - FACULDADE DE DIREITO"))
            fadir = a;
    QVERIFY(fadir);
    // The search text stays in place, so the refiltered list keeps only the FADIR match.
    fadir->trigger();
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), "nome"), QStringList{"ÉTICA E CIDADANIA"});
    QVERIFY(widgetsSemNome(&t).isEmpty());
    t.resize(1200, 500);
    capturarTela(&t, QStringLiteral("frmDisciplinas"));
    // No message box may appear anywhere in this test.
    QCOMPARE(msgs.textos(), QStringList{});
}

// Each of the three screens gets the same searches. If % acted as a wildcard, '100%' would also
// bring ESTATÍSTICA 1000 APLICADA; if _ did, D_AGUA would find LEITURA D'ÁGUA. Both must be taken
// literally.
void TstDisciplinas::buscas_tomam_aspas_e_porcento_ao_pe_da_letra_data()
{
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperados");
    for (const char *tela : {"disciplinas", "ementas", "nomes do editor"}) {
        QTest::addRow("%s: aspas", tela) << tela << "d'agua" << QStringList{"LEITURA D'ÁGUA"};
        QTest::addRow("%s: por cento", tela) << tela << "100%" << QStringList{"ESTATÍSTICA 100% APLICADA"};
        QTest::addRow("%s: sublinhado", tela) << tela << "D_AGUA" << QStringList{};
    }
}

void TstDisciplinas::buscas_tomam_aspas_e_porcento_ao_pe_da_letra()
{
    QFETCH(QString, tela);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperados);
    TMensagensTeste msgs;
    QStringList achados;
    // The editor's name list is read from its disciplina column, the two lists from their own
    // columns.
    if (tela == QLatin1String("nomes do editor")) {
        TfrmEditDisciplina e(*FSessao, {}, {}, {});
        QVERIFY(mostrarAtiva(&e));
        QTest::keyClicks(e.edtNome, texto);
        achados = valoresDaColuna(e.ListaNomes->modelo(), "disciplina");
    } else if (tela == QLatin1String("ementas")) {
        TfrmEmentas t(*FSessao);
        QVERIFY(mostrarAtiva(&t));
        QTest::keyClicks(t.txtProcurar, texto);
        // The syllabus list prefixes each name with a bracketed code, so only the part after '] '
        // is compared.
        for (const QString &d : valoresDaColuna(t.Lista->modelo(), "disciplina"))
            achados << d.section(QStringLiteral("] "), 1);
    } else {
        TfrmDisciplinas t(*FSessao);
        QVERIFY(mostrarAtiva(&t));
        QTest::keyClicks(t.txtProcurar, texto);
        achados = valoresDaColuna(t.Lista->modelo(), "nome");
    }
    QCOMPARE(achados, esperados);
    QCOMPARE(msgs.textos(), QStringList{});
}

void TstDisciplinas::nova_disciplina_grava_os_tres_registros_com_codigo()
{
    TMensagensTeste msgs;
    TfrmDisciplinas t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // Checks a fresh editor's defaults, then fills it; total hours are disabled and equal theory
    // plus practice, 50 + 12 = 62.
    const auto preencher = [](TfrmEditDisciplina &e, int faculdade) {
        QVERIFY(widgetsSemNome(&e).isEmpty());
        QCOMPARE(e.cbTipoUnidade->currentData().toString(), QStringLiteral("C"));
        QCOMPARE(e.cbAvaliacao->currentData().toString(), QStringLiteral("nota"));
        QVERIFY(e.ckFrequencia->isChecked());
        QVERIFY(!e.edtChTotal->isEnabled());
        QTest::keyClicks(e.edtNome, "topologia geral");
        // The faculty is chosen by its item data, the faculty id, not by its text.
        e.cbFaculdade->setCurrentIndex(e.cbFaculdade->findData(faculdade));
        e.edtChTeorica->setValue(50);
        e.edtChPratica->setValue(12);
        QCOMPARE(e.edtChTotal->value(), 62);
        e.edtEmenta->setPlainText("Espaços topológicos.");
    };
    noEditor(msgs, [&](TfrmEditDisciplina &e) {
        preencher(e, FCurso.faculdade);
        capturarTela(&e, QStringLiteral("frmEditDisciplina"));
        // btSalvarNovo saves and clears the editor; the checks below show name, syllabus and
        // theory hours reset, so the same filler runs again for the other faculty.
        e.btSalvarNovo->click();
        // the editor starts the next discipline, syllabus and offering afresh
        QCOMPARE(e.edtNome->text(), QString());
        QCOMPARE(e.edtEmenta->toPlainText(), QString());
        QCOMPARE(e.edtChTeorica->value(), 0);
        preencher(e, FOutraFaculdade);
        e.btSalvar->click();
    });
    // The script registered above runs when this click opens the editor.
    t.btNovo->click();
    QVERIFY(msgs.roteiroCumprido());
    // One success per save. The highest existing six-digit number is 004567 (from 12004567), so
    // both new rows take 004568, after faculty code 123 or 456.
    QCOMPARE(msgs.textos(), (QStringList{"Sucesso:  / Disciplina cadastrada!", "Sucesso:  / Disciplina cadastrada!"}));
    // the same name and hours in another faculty share the number after their own faculty's code
    QCOMPARE(FBanco
                 .valor("SELECT string_agg(format('%s|%s|%s|%s|%s|%s', d.codigo, d.ch_total, e.ementa, "
                        "e.vigencia_ate IS NULL, g.ch_teorica + g.ch_pratica, g.tipo), ',' ORDER BY d.id) "
                        "FROM secretaria.disciplinas d JOIN secretaria.ementas e ON e.disciplina_id = d.id "
                        "JOIN secretaria.grade_disciplinar g ON g.ementa_id = e.id WHERE d.nome = 'TOPOLOGIA GERAL'")
                 .toString(),
             QStringLiteral("123004568|62|Espaços topológicos.|t|62|OBR,456004568|62|Espaços topológicos.|t|62|OBR"));
    // The list is refreshed after the editor and shows the new code.
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), "codigo").contains("123004568"), true);
}

void TstDisciplinas::campos_invalidos_nao_gravam_nada()
{
    TMensagensTeste msgs;
    TfrmEditDisciplina e(*FSessao, {}, {}, {});
    QVERIFY(mostrarAtiva(&e));
    // An empty editor reports all three missing fields in one message and writes nothing.
    e.btSalvar->click();
    QCOMPARE(msgs.textos(),
             QStringList{"Erro: / Erro :\n\nO campo Nome está vazio!\n"
                         "O campo Carga Horária Total está vazio ou é inválido!\n"
                         "O campo Faculdade não foi selecionado!"});
    // a name, hours and faculty already there; 9 hours are too few, 10 are enough
    msgs.limpar();
    e.edtNome->setText("ÉTICA PROFISSIONAL");
    e.cbFaculdade->setCurrentIndex(e.cbFaculdade->findData(FCurso.faculdade));
    e.edtChTeorica->setValue(60);
    // This name with 60 hours in the course faculty matches the fixture row, so the duplicate
    // check refuses it.
    e.btSalvar->click();
    // A new name passes the duplicate check, but 9 hours fail the hours rule.
    e.edtChTeorica->setValue(9);
    e.edtNome->setText("ÉTICA APLICADA");
    e.btSalvar->click();
    QCOMPARE(msgs.textos(),
             (QStringList{"Erro: / Erro :\n\nJá existe uma disciplina com este nome e carga horária nesta faculdade!",
                          "Erro: / Erro :\n\nO campo Carga Horária Total está vazio ou é inválido!"}));
    // Failed saves keep the dialog open with its fields, so the user can correct them and retry.
    QVERIFY(e.isVisible());
    QCOMPARE(contar("SELECT count(*) FROM secretaria.disciplinas WHERE nome = 'ÉTICA APLICADA'"), 0);
    // At 10 theory hours and 0 practical, the total is 10 and the same dialog saves.
    e.edtChTeorica->setValue(10);
    e.btSalvar->click();
    QCOMPARE(contar("SELECT count(*) FROM secretaria.disciplinas WHERE nome = 'ÉTICA APLICADA' AND ch_total = 10"), 1);
}

void TstDisciplinas::falha_ao_gravar_desfaz_tudo_e_deixa_corrigir()
{
    // the offering is the last of the three writes: refusing it must undo the discipline and the syllabus
    FBanco.executar("CREATE FUNCTION public.tst_recusar_oferta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF NEW.ch_teorica = 77 THEN RAISE EXCEPTION 'oferta recusada'; END IF; RETURN NEW; END $$;"
                    "CREATE TRIGGER recusar_oferta BEFORE INSERT OR UPDATE ON secretaria.grade_disciplinar "
                    "FOR EACH ROW EXECUTE FUNCTION public.tst_recusar_oferta()");
    TMensagensTeste msgs;
    TfrmEditDisciplina e(*FSessao, {}, {}, {});
    QVERIFY(mostrarAtiva(&e));
    e.edtNome->setText("GEOLOGIA");
    e.cbFaculdade->setCurrentIndex(e.cbFaculdade->findData(FCurso.faculdade));
    // Theory hours of 77 are the value the trigger refuses.
    e.edtChTeorica->setValue(77);
    e.edtEmenta->setPlainText("Rochas.");
    e.btSalvar->click();
    // The database's error text appears in brackets after the form's own message.
    QCOMPARE(msgs.textos(), QStringList{"Erro:  / Erro ao tentar salvar a disciplina![oferta recusada]"});
    QVERIFY(e.isVisible());
    QCOMPARE(contar("SELECT count(*) FROM secretaria.disciplinas WHERE nome = 'GEOLOGIA'"), 0);
    QCOMPARE(contar("SELECT count(*) FROM secretaria.ementas WHERE ementa = 'Rochas.'"), 0);
    // corrected, the same dialog saves all three
    msgs.limpar();
    // 70 passes the trigger; a single joined row proves that discipline, syllabus and offering
    // were each written once.
    e.edtChTeorica->setValue(70);
    e.btSalvar->click();
    QCOMPARE(msgs.textos(), QStringList{"Sucesso:  / Disciplina cadastrada!"});
    QCOMPARE(contar("SELECT count(*) FROM secretaria.disciplinas d JOIN secretaria.ementas e ON e.disciplina_id = d.id "
                    "JOIN secretaria.grade_disciplinar g ON g.ementa_id = e.id "
                    "WHERE d.nome = 'GEOLOGIA' AND e.ementa = 'Rochas.' AND g.ch_teorica = 70"),
             1);
    // Drops the trigger so later tests write offerings freely; the function itself stays.
    FBanco.executar("DROP TRIGGER recusar_oferta ON secretaria.grade_disciplinar");
}

void TstDisciplinas::estrutura_bloqueada_prende_as_horas_da_oferta()
{
    // Setting estado to 1 makes the editor treat the structure as blocked until this test restores
    // it at the end.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.estruturas_curriculares SET estado = 1 WHERE id = %1").arg(FCurso.estrutura));
    TMensagensTeste msgs;
    TfrmDisciplinas t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::keyClicks(t.txtProcurar, "resistencia");
    QCOMPARE(t.Lista->quantidade(), 1);
    // A discipline of a blocked structure opens with a warning and then the editor with its hour,
    // unit, assessment and attendance fields disabled.
    noEditor(msgs, [](TfrmEditDisciplina &e) {
        QVERIFY(e.bloqueada());
        for (QWidget *w :
             std::initializer_list<QWidget *>{e.edtChTeorica, e.edtChPratica, e.edtChExtensao, e.cbTipoUnidade,
                                              e.cbAvaliacao, e.ckFrequencia, e.edtChTotal})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(e.edtNome->isEnabled() && e.edtEmenta->isEnabled());
        e.edtNome->setText("RESISTÊNCIA DOS MATERIAIS I");
        // it was stored without a kind, which a save asks for
        e.cbTipo->setCurrentIndex(0);
        // The total stays at the stored 60 while the hour fields are locked.
        QCOMPARE(e.edtChTotal->value(), 60);
        e.edtEmenta->setPlainText("Tensões.");
        e.btSalvar->click();
    });
    // Opens the single row matched by 'resistencia'.
    t.btAlterar->click();
    QCOMPARE(msgs.textos(),
             (QStringList{"Aviso / Disciplina vinculada a estrutura curricular bloqueada para edição!",
                          "Sucesso:  / Disciplina alterada com sucesso!"}));
    // Name and syllabus change while the offering keeps its 60 theory hours.
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT format('%s|%s|%s', d.nome, e.ementa, g.ch_teorica) "
                                       "FROM secretaria.disciplinas d JOIN secretaria.ementas e ON e.disciplina_id = "
                                       "d.id JOIN secretaria.grade_disciplinar g ON g.ementa_id = e.id WHERE d.id = %1")
                            .arg(FResistencia))
                 .toString(),
             QStringLiteral("RESISTÊNCIA DOS MATERIAIS I|Tensões.|60"));
    // The refreshed list shows the new name, which the search text still matches.
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), "nome"), QStringList{"RESISTÊNCIA DOS MATERIAIS I"});
    // Restores estado 0 for the tests that follow.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.estruturas_curriculares SET estado = 0 WHERE id = %1").arg(FCurso.estrutura));
}

void TstDisciplinas::estruturas_da_disciplina_abrem_no_editor()
{
    TMensagensTeste msgs;
    // Built for one discipline id, the view lists the structures whose offerings use it.
    TfrmEstruturasPorDisciplina t(*FSessao, FResistencia);
    QVERIFY(mostrarAtiva(&t));
    QCOMPARE(t.lbCodigo->text(), QStringLiteral("ENG001"));
    // The fixture structure is shown as '2020/1' and the course as 'sigla - name'.
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), "estrutura"), QStringList{"2020/1"});
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), "curso"), QStringList{"ENG - ENGENHARIA CIVIL"});
    int aberta = 0;
    // Records which structure the opened editor shows.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *e = qobject_cast<TfrmEstruturaCurso *>(&d);
        QVERIFY(e);
        aberta = e->estrutura();
    });
    // A click selects the row; a double click on a cell of column 1 opens the structure editor for
    // it.
    const QPoint celula = t.grid->visualRect(t.grid->model()->index(0, 1)).center();
    QTest::mouseClick(t.grid->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(t.grid->viewport(), Qt::LeftButton, {}, celula);
    QCOMPARE(aberta, FCurso.estrutura);
}

void TstDisciplinas::exclusao_recusada_em_uso_e_inteira_quando_livre()
{
    // HIDRÁULICA gets a syllabus and an offering but no structure; a student's history row links
    // to it.
    const int livre = disciplina("HIDRÁULICA", FCurso.faculdade, "Escoamentos.", true);
    const auto aluno = TFabricaTeste(FBanco).alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(3), FCurso, "2020ENG1");
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.historicos (cursa_curso_id, disciplina_id, "
                                   "codigo_disciplina, nome_disciplina, ano, semestre, resultado) "
                                   "VALUES (%1, %2, 'ENG090', 'HIDRÁULICA', 2021, 1, 'AP')")
                        .arg(aluno.cursaCurso)
                        .arg(livre));
    // Sums the discipline, its syllabuses and its linked history rows; arg fills every %1.
    // HIDRÁULICA starts at 1 + 1 + 1 = 3, and RESISTÊNCIA at 2, with no history.
    const QString restos = QStringLiteral("SELECT (SELECT count(*) FROM secretaria.disciplinas WHERE id = %1) + "
                                          "(SELECT count(*) FROM secretaria.ementas WHERE disciplina_id = %1) + "
                                          "(SELECT count(*) FROM secretaria.historicos WHERE disciplina_id = %1)");
    TMensagensTeste msgs;
    TfrmDisciplinas t(*FSessao);
    QVERIFY(mostrarAtiva(&t));

    // used by the structure: refused, and nothing changes
    QTest::keyClicks(t.txtProcurar, "resistencia");
    // Answers Yes to the delete confirmation; the refusal is the second message, hence value(1).
    msgs.responder(QMessageBox::Yes);
    t.btExcluir->click();
    QCOMPARE(msgs.textos().value(1),
             QStringLiteral("Erro: / A disciplina não pode ser excluída: suas ofertas estão "
                            "em 1 estrutura(s) curricular(es) e em 0 turma(s)."));
    // Still 2: the discipline and its syllabus are untouched.
    QCOMPARE(contar(restos.arg(FResistencia)), 2);

    // a failure at the last statement leaves the syllabus, the offering and the history link in place
    FBanco.executar("CREATE FUNCTION public.tst_recusar_exclusao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "RAISE EXCEPTION 'recusada'; END $$;"
                    "CREATE TRIGGER recusar_exclusao BEFORE DELETE ON secretaria.disciplinas "
                    "FOR EACH ROW EXECUTE FUNCTION public.tst_recusar_exclusao()");
    msgs.limpar();
    // keyClicks appends to the search box, so it is cleared first.
    t.txtProcurar->clear();
    QTest::keyClicks(t.txtProcurar, "hidraulica");
    msgs.responder(QMessageBox::Yes);
    t.btExcluir->click();
    QCOMPARE(msgs.textos(),
             (QStringList{"Cuidado: EXCLUSÃO / Deseja realmente excluir esta disciplina?",
                          "Erro: / Não foi possível excluir a Disciplina!"}));
    // All 3 stay, and so does the offering: the earlier removals and the history unlink were
    // undone along with the refused delete.
    QCOMPARE(contar(restos.arg(livre)), 3);
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.grade_disciplinar g JOIN secretaria.ementas e "
                                   "ON e.id = g.ementa_id WHERE e.disciplina_id = %1")
                        .arg(livre)),
             1);
    FBanco.executar("DROP TRIGGER recusar_exclusao ON secretaria.disciplinas");

    // free: the discipline, its syllabus and offering go; the history keeps its copy without the link
    msgs.limpar();
    msgs.responder(QMessageBox::Yes);
    // The search still shows only HIDRÁULICA, so the same row is deleted now, without the trigger.
    t.btExcluir->click();
    QCOMPARE(msgs.textos().value(1), QStringLiteral("Sucesso: / Disciplina removida com sucesso!"));
    QCOMPARE(contar(restos.arg(livre)), 0);
    // The history row keeps its copied name with disciplina_id set to NULL.
    QCOMPARE(contar("SELECT count(*) FROM secretaria.historicos WHERE nome_disciplina = 'HIDRÁULICA' "
                    "AND disciplina_id IS NULL"),
             1);
    // The list is refreshed and the deleted row is gone.
    QCOMPARE(t.Lista->quantidade(), 0);
}

void TstDisciplinas::ementa_nova_fica_vigente_e_alterada_grava()
{
    TMensagensTeste msgs;
    TfrmEmentas t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // A new syllabus starts today; choosing ÉTICA PROFISSIONAL shows the sigla ENG.
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto *e = qobject_cast<TfrmEditEmenta *>(&d);
        QVERIFY(e);
        QVERIFY(widgetsSemNome(e).isEmpty());
        QCOMPARE(e->dtDe->date(), QDate::currentDate());
        e->cbDisciplina->setCurrentIndex(e->cbDisciplina->findText("ÉTICA PROFISSIONAL"));
        QCOMPARE(e->lbSigla->text(), QStringLiteral("ENG"));
        e->edtEmenta->setPlainText("Deontologia.");
        e->btSalvar->click();
    });
    t.btNovo->click();
    // The new syllabus runs from today with no end date.
    QCOMPARE(contar("SELECT count(*) FROM secretaria.ementas WHERE ementa = 'Deontologia.' "
                    "AND vigencia_de = current_date AND vigencia_ate IS NULL"),
             1);
    QTest::keyClicks(t.txtProcurar, "profissional");
    // Only one syllabus is listed for PROFISSIONAL, the new one, since the fixture made none.
    QCOMPARE(t.Lista->quantidade(), 1);
    // Editing reopens the stored text and adds a document reference; both saves report the same
    // message.
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto *e = qobject_cast<TfrmEditEmenta *>(&d);
        QCOMPARE(e->edtEmenta->toPlainText(), QStringLiteral("Deontologia."));
        e->edtDocumento->setText("RES 12/2024");
        e->btSalvar->click();
    });
    t.btAlterar->click();
    QCOMPARE(msgs.textos(), (QStringList{"Sucesso: / Ementa salva!", "Sucesso: / Ementa salva!"}));
    // The refreshed list shows the document just saved.
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), "documento"), QStringList{"RES 12/2024"});
}

void TstDisciplinas::pagina_da_ementa_data()
{
    QTest::addColumn<QString>("ementa");
    QTest::addColumn<QString>("corpo");
    // Stored markup arrives escaped as entities and the page decodes it, drops HTML comments (an
    // unclosed one runs to the end of the text) and leaves a bare ampersand as is.
    QTest::newRow("marcas guardadas como entidades") << "&lt;b&gt;Álgebra&lt;/b&gt;"
                                                     << "<b>Álgebra</b>";
    QTest::newRow("comentários saem") << "a<!-- x -->b<!--y-->c"
                                      << "abc";
    QTest::newRow("comentário sem fim vai até o fim") << "a<!-- resto"
                                                      << "a";
    QTest::newRow("texto simples") << "Vetores & matrizes"
                                   << "Vetores & matrizes";
}

void TstDisciplinas::pagina_da_ementa()
{
    QFETCH(QString, ementa);
    QFETCH(QString, corpo);
    // pagina is static and wraps the processed text in a bare html and body.
    QCOMPARE(TFrmVerEmenta::pagina(ementa), QStringLiteral("<html><body>") + corpo + QStringLiteral("</body></html>"));
}

void TstDisciplinas::ementa_mostrada_sem_script_nem_carga_de_fora()
{
    // Any fetch by the page of the image, stylesheet or frame URLs below would show up as a
    // pending connection on this local server.
    QTcpServer servidor;
    QVERIFY(servidor.listen(QHostAddress::LocalHost));
    const QString fora = QStringLiteral("http://127.0.0.1:%1/").arg(servidor.serverPort());
    // The syllabus mixes escaped markup, which must render, with raw tags and a script, which must
    // neither load nor run.
    const int ementa = FBanco.conexao()
                           .valor("INSERT INTO secretaria.ementas (disciplina_id, ementa) VALUES (:d, :t) RETURNING id",
                                  {{"d", FResistencia},
                                   {"t",
                                    QStringLiteral("&lt;p&gt;Tensões e deformações&lt;/p&gt;<!-- rascunho -->"
                                                   "<img src='%1a.png'><link rel='stylesheet' href='%1b.css'>"
                                                   "<iframe src='%1c.html'></iframe>"
                                                   "<script>document.body.innerText = 'SCRIPT RODOU';</script>")
                                        .arg(fora)}})
                           .toInt();
    TFrmVerEmenta ver(*FSessao, ementa);
    // The spy is created before the view is shown, so the first loadFinished is not missed.
    QSignalSpy carregou(ver.wbEmenta, &QWebEngineView::loadFinished);
    QVERIFY(mostrarAtiva(&ver));
    // The title is the bracketed code followed by the current name, read back because an earlier
    // test renamed the discipline.
    QCOMPARE(
        ver.windowTitle(),
        QStringLiteral("[ENG001]")
            + FBanco.valor(QStringLiteral("SELECT nome FROM secretaria.disciplinas WHERE id = %1").arg(FResistencia))
                  .toString());
    QVERIFY(carregou.wait(10000));
    QString texto;
    // toPlainText answers through the callback later, hence the retrying wait below.
    ver.wbEmenta->page()->toPlainText([&](const QString &t) { texto = t; });
    QTRY_VERIFY_WITH_TIMEOUT(!texto.isEmpty(), 10000);
    // Only the paragraph text shows: the script did not replace the body, and the comment is gone.
    QCOMPARE(texto.trimmed(), QStringLiteral("Tensões e deformações"));
    capturarTela(&ver, QStringLiteral("FrmVerEmenta"));
    // A short wait gives any late request time to reach the server before it is checked.
    QTest::qWait(300);
    QVERIFY(!servidor.hasPendingConnections());
}

QTEST_MAIN(TstDisciplinas)
#include "tst_disciplinas.moc"
