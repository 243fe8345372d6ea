/*
 * Qt Test suite that drives the curriculum structure editor and its add and change dialogs against
 * a test database, then checks both the widgets and the rows left behind. initTestCase builds one
 * shared fixture: an editing session and a read-only session, two courses with locked structures,
 * an open 2024 structure on the engineering course, and an architecture entry that shares the
 * calculus offering. Qt Test runs the slots in declaration order on that one database, so later
 * tests see earlier changes. The entrada, editor and valor helpers build entries, open shown
 * editor windows and read single integers.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "curricula/UnAdicionarDisciplinaEstrutura.h"
#include "curricula/UnAlterarDisciplinaEstrutura.h"
#include "curricula/UnCargaHorariaEstrutura.h"
#include "curricula/UnEquivalenciasEstrutura.h"
#include "curricula/UnEstruturaCurso.h"
#include "curricula/UnGradeEstrutura.h"
#include "curricula/UnOfertaEstrutura.h"
#include "forms/UnLista.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// The structure editor and its dialogs: what the grid shows, who may change a structure, how an
// entry is added, changed and removed, and what each change leaves in the database.
class TstEstruturaCurso : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before every test; if it fails, Qt Test runs none of the other slots.
    void initTestCase();
    void grade_agrupa_por_unidade_e_destaca_outra_faculdade();
    void quem_pode_editar_data();
    void quem_pode_editar();
    void buscas_tomam_aspas_e_porcento_ao_pe_da_letra_data();
    void buscas_tomam_aspas_e_porcento_ao_pe_da_letra();
    void adicionar_so_grava_quando_as_horas_somam();
    void alterar_oferta_compartilhada_nao_muda_a_outra_estrutura();
    void carga_horaria_minima_grava_a_extensao();
    void desativar_recusa_pre_requisito_e_leva_equivalencias();
    void concluir_e_bloquear_fecha_a_estrutura();

private:
    // A discipline with its syllabus and an offering on the structure; returns the entry.
    int entrada(int estrutura, const QString &codigo, const QString &nome, const QString &tipo, const QString &unidade,
                int faculdade, int grade = 0);
    // Reads the first value of the query as an int, so a count or id comes back directly; a
    // non-numeric value gives 0.
    int valor(const QString &sql) const { return FBanco.valor(sql).toInt(); }
    // Returns ownership, so each test's editor window is destroyed when the test ends.
    std::unique_ptr<TfrmEstruturaCurso> editor(TSessao &sessao, int estrutura);

    TBancoTeste FBanco;
    // FEditor holds all four flags on ESTRUTURA and FLeitor only the first; quem_pode_editar shows
    // only FEditor can edit.
    std::unique_ptr<TSessao> FEditor, FLeitor;
    // FCurso is the engineering course and FOutro the architecture course, each with its own
    // locked structure.
    TFabricaTeste::Curso FCurso, FOutro;
    // FAberta is the open structure's id; the others are ids of estruturas_grades rows returned by
    // entrada, not discipline ids.
    int FAberta = 0, FCalculo = 0, FLibras = 0, FDesenho = 0, FTopicos = 0;
};

// With grade 0, creates a discipline, its syllabus and an offering, then links the offering to the
// structure. With a nonzero grade, links that existing offering instead, so two structures can
// share one offering; the text and faculty arguments go unused then.
int TstEstruturaCurso::entrada(int estrutura, const QString &codigo, const QString &nome, const QString &tipo,
                               const QString &unidade, int faculdade, int grade)
{
    TConexao &c = FBanco.conexao();
    if (grade == 0) {
        const int d = c.valor("INSERT INTO secretaria.disciplinas (codigo, nome, ch_total, faculdade_id) "
                              "VALUES (:c, :n, 60, :f) RETURNING id",
                              {{"c", codigo}, {"n", nome}, {"f", faculdade}})
                          .toInt();
        const int e = c.valor("INSERT INTO secretaria.ementas (disciplina_id, ementa) VALUES (:d, 'texto') "
                              "RETURNING id",
                              {{"d", d}})
                          .toInt();
        // 60 theoretical plus 0 practical and extension hours equal the discipline's ch_total of
        // 60, the sum the add dialog checks before it saves.
        grade = c.valor("INSERT INTO secretaria.grade_disciplinar (ementa_id, tipo, tipo_unidade, ch_teorica, "
                        "ch_pratica, ch_extensao) VALUES (:e, :t, :u, 60, 0, 0) RETURNING id",
                        {{"e", e}, {"t", tipo}, {"u", unidade}})
                    .toInt();
    }
    // The returned link id is what the tests call an entry, and it is what the editor and dialogs
    // take.
    return c
        .valor("INSERT INTO secretaria.estruturas_grades (estrutura_curricular_id, grade_disciplinar_id) "
               "VALUES (:e, :g) RETURNING id",
               {{"e", estrutura}, {"g", grade}})
        .toInt();
}

void TstEstruturaCurso::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    // Two groups are needed so the editor and the reader hold different rights on the same
    // ESTRUTURA item.
    const int grupoEditor = f.grupo("ESTRUTURAS", 1), grupoLeitor = f.grupo("CONSULTA", 2);
    f.funcionario("editor.estrutura", "7200001");
    f.membro(grupoEditor, "7200001");
    f.direito(grupoEditor, "7200001", "ESTRUTURA", "ESTRUTURA", true, true, true, true);
    f.funcionario("leitor.estrutura", "7200002");
    f.membro(grupoLeitor, "7200002");
    // Only the first flag is true, so this user can open structures but every editing control
    // stays disabled.
    f.direito(grupoLeitor, "7200002", "ESTRUTURA", "ESTRUTURA", true, false, false, false);
    FEditor = FBanco.novaSessao("editor.estrutura", "7200001");
    FLeitor = FBanco.novaSessao("leitor.estrutura", "7200002");

    // the fixture's structures are locked; the course gets an open one of 2024 beside it
    FCurso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL", 2020, 3);
    // The last argument differs from the engineering course's 3; the workload test treats this as
    // a different regime that hides the university and area fields.
    FOutro = f.cursoComEstrutura("ARQ", "ARQUITETURA", 2020, 1);
    // estado 0 is the open state: locking sets it to 1, and the last test resets it to 0. The year
    // 2024 produces the tab text "2024/1".
    FAberta = FBanco.conexao()
                  .valor("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, estado) VALUES (:c, 2024, 0) "
                         "RETURNING id",
                         {{"c", FCurso.curso}})
                  .toInt();
    const int eng = FCurso.faculdade, arq = FOutro.faculdade;
    // Tipo and unidade pick the grid group: OBR with unit F goes under group 1, OBR with C under
    // 2, ELT under 3 and OPT under 4.
    FCalculo = entrada(FAberta, "ENG001", "CÁLCULO I", "OBR", "C", eng);
    // Comes from the architecture faculty, so the grid shows it on a highlighted background.
    FDesenho = entrada(FAberta, "ARQ001", "DESENHO TÉCNICO", "OBR", "C", arq);
    entrada(FAberta, "ENG002", "FILOSOFIA DA CIÊNCIA", "OBR", "F", eng);
    FTopicos = entrada(FAberta, "ENG003", "TÓPICOS DE ESTRUTURAS", "ELT", "C", eng);
    FLibras = entrada(FAberta, "ENG004", "LIBRAS", "OPT", "C", eng);
    // The apostrophe, the percent sign and the "1000" twin exist so searches can prove they take
    // quotes, % and _ literally, e.g. "100%" must not also find "1000".
    entrada(FAberta, "ENG005", "LEITURA D'ÁGUA", "OBR", "C", eng);
    entrada(FAberta, "ENG006", "ESTATÍSTICA 100% APLICADA", "OBR", "C", eng);
    entrada(FAberta, "ENG007", "ESTATÍSTICA 1000 APLICADA", "OBR", "C", eng);
    // The only entry on the locked structure, which is all its tab shows.
    entrada(FCurso.estrutura, "ENG000", "INTRODUÇÃO À ENGENHARIA", "OBR", "C", eng);
    // the architecture course's structure shares the calculus offering
    entrada(FOutro.estrutura, {}, {}, {}, {}, 0,
            valor(QStringLiteral("SELECT grade_disciplinar_id FROM "
                                 "secretaria.estruturas_grades WHERE id = %1")
                      .arg(FCalculo)));
    // Builds a formation for the course and one workload row of 3600 hours on the open structure;
    // the workload test expects exactly this single row.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.grau_formacao (id, nome) VALUES (900, 'BACHARELADO');"
                                   "INSERT INTO secretaria.qualificacoes (id, nome, sigla, tipo, grau_id) "
                                   "VALUES (900, 'ENGENHEIRO CIVIL', 'NBACH', 'E', 900);"
                                   "INSERT INTO secretaria.cursos_formacao (id, curso_id, qualificacao_id) "
                                   "VALUES (900, %1, 900);"
                                   "INSERT INTO secretaria.estruturas_carga_horaria (estrutura_curricular_id, "
                                   "curso_formacao_id, ch_total) VALUES (%2, 900, 3600)")
                        .arg(FCurso.curso)
                        .arg(FAberta));
}

std::unique_ptr<TfrmEstruturaCurso> TstEstruturaCurso::editor(TSessao &sessao, int estrutura)
{
    // mostrarAtiva shows and activates the window so visibility and focus checks behave as for a
    // user.
    auto e = std::make_unique<TfrmEstruturaCurso>(sessao, estrutura);
    mostrarAtiva(e.get());
    return e;
}

void TstEstruturaCurso::grade_agrupa_por_unidade_e_destaca_outra_faculdade()
{
    TMensagensTeste msgs;
    auto e = editor(*FEditor, FAberta);
    QCOMPARE(e->windowTitle(), QStringLiteral("Estruturas Curriculares, ENG - [ENG] - ENGENHARIA CIVIL"));
    // Two tabs: the locked 2020 structure and the open 2024 one, which opens selected.
    QCOMPARE(e->tabEstruturas->count(), 2);
    QCOMPARE(e->tabEstruturas->tabText(e->tabEstruturas->currentIndex()), QStringLiteral("2024/1"));
    // Groups come in number order, each header followed by its entries sorted by name. CÁLCULO,
    // DESENHO, ESTATÍSTICA 100%, ESTATÍSTICA 1000 and LEITURA are in alphabetical order.
    QCOMPARE(e->Grade->linhas(),
             (QStringList{"1 - EIXO DE FORMAÇÃO COMUM À ÁREA", "FILOSOFIA DA CIÊNCIA", "2 - DISCIPLINAS OBRIGATÓRIAS",
                          "CÁLCULO I", "DESENHO TÉCNICO", "ESTATÍSTICA 100% APLICADA", "ESTATÍSTICA 1000 APLICADA",
                          "LEITURA D'ÁGUA", "3 - DISCIPLINAS ELETIVAS", "TÓPICOS DE ESTRUTURAS",
                          "4 - OUTRAS DISCIPLINAS", "LIBRAS"}));
    // a group row is no entry; another faculty's discipline stands out
    const auto *modelo = qobject_cast<QStandardItemModel *>(e->gridDisciplinas->model());
    // Row 0 is the group 1 header, so no entry is current and entrada() gives 0.
    e->gridDisciplinas->setCurrentIndex(modelo->index(0, 0));
    QCOMPARE(e->Grade->entrada(), 0);
    // Row 4 is DESENHO TÉCNICO (0 header, 1 FILOSOFIA, 2 header, 3 CÁLCULO); column 3 holds the
    // name.
    e->gridDisciplinas->setCurrentIndex(modelo->index(4, 3));
    QCOMPARE(e->Grade->entrada(), FDesenho);
    // Only the other faculty's entry gets this colour; CÁLCULO in row 3 keeps no brush.
    QCOMPARE(modelo->item(4, 3)->background().color(), QColor(0xE7, 0xE1, 0xB8));
    QCOMPARE(modelo->item(3, 3)->background().style(), Qt::NoBrush);
    capturarTela(e.get(), QStringLiteral("frmEstruturaCurso"));
    // kind filter and words apart
    e->cbFiltroTipo->setCurrentIndex(e->cbFiltroTipo->findText("ELT"));
    // Lower case, no accents and separate words still find "TÓPICOS DE ESTRUTURAS", combined with
    // the ELT type filter.
    QTest::keyClicks(e->txtProcurar, "topicos estruturas");
    QCOMPARE(e->Grade->linhas(), (QStringList{"3 - DISCIPLINAS ELETIVAS", "TÓPICOS DE ESTRUTURAS"}));
    // the locked structure of the same course opens in its tab
    e->cbFiltroTipo->setCurrentIndex(0);
    e->txtProcurar->clear();
    // Tab 0 is the locked structure; switching tabs changes the structure the editor shows.
    e->tabEstruturas->setCurrentIndex(0);
    QCOMPARE(e->estrutura(), FCurso.estrutura);
    QCOMPARE(e->Grade->linhas(), (QStringList{"2 - DISCIPLINAS OBRIGATÓRIAS", "INTRODUÇÃO À ENGENHARIA"}));
    QVERIFY(widgetsSemNome(e.get()).isEmpty());
    // This is the first test to open the editor on FAberta, so exactly one view log row matches;
    // later tests add more.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.sys_torvelo_log WHERE tipo = 'VI' AND "
                                  "observacao LIKE 'Visualização da estrutura curricular [%1]%'")
                       .arg(FAberta)),
             1);
    // No message box appeared anywhere in the test.
    QCOMPARE(msgs.textos(), QStringList{});
}

void TstEstruturaCurso::quem_pode_editar_data()
{
    // The structure is editable only when it is open and the session has the edit right; every
    // other combination is read-only.
    QTest::addColumn<bool>("bloqueada");
    QTest::addColumn<bool>("podeEditar");
    QTest::addColumn<bool>("editavel");
    QTest::newRow("aberta, com direito de editar") << false << true << true;
    QTest::newRow("aberta, sem direito de editar") << false << false << false;
    QTest::newRow("bloqueada, com direito de editar") << true << true << false;
    QTest::newRow("bloqueada, sem direito de editar") << true << false << false;
}

void TstEstruturaCurso::quem_pode_editar()
{
    QFETCH(bool, bloqueada);
    QFETCH(bool, podeEditar);
    QFETCH(bool, editavel);
    TMensagensTeste msgs;
    auto e = editor(podeEditar ? *FEditor : *FLeitor, bloqueada ? FCurso.estrutura : FAberta);
    QCOMPARE(e->editavel(), editavel);
    // Each editing button, menu action and page follows editavel, and the failing object's name is
    // reported.
    for (QObject *o : std::initializer_list<QObject *>{
             e->btAdicionarDisciplina, e->btAlterarDisciplina, e->btDesativarDisciplina, e->btRemoverEquivalencia,
             e->btConcluirBloquear, e->mnAlterarDisciplina, e->mnDesativarDisciplina, e->pgCargaHoraria->btGravar,
             e->pgCargaHoraria->edtChTotal, e->pgEquivalencia})
        QVERIFY2(o->property("enabled").toBool() == editavel, qPrintable(o->objectName()));
    QCOMPARE(e->edtObservacao->isReadOnly(), !editavel);
    // Save starts disabled even when editable; it enables only after the observation text changes.
    QVERIFY(!e->btSalvarAlteracoes->isEnabled());
    // the actions themselves refuse too, whatever starts them
    const int antes = valor("SELECT count(*) FROM secretaria.estruturas_grades");
    e->gridDisciplinas->setFocus();
    // Row 1, column 3 is the FILOSOFIA DA CIÊNCIA entry; a double click there would open the
    // change dialog.
    const QPoint celula = e->gridDisciplinas->visualRect(e->gridDisciplinas->model()->index(1, 3)).center();
    QTest::mouseClick(e->gridDisciplinas->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(e->gridDisciplinas->viewport(), Qt::LeftButton, {}, celula);
    // only an editable structure opens the change dialog (here left unanswered, so it changes nothing)
    QCOMPARE(msgs.naoRespondidas().isEmpty(), !editavel);
    QCOMPARE(msgs.textos(), QStringList{});
    QCOMPARE(valor("SELECT count(*) FROM secretaria.estruturas_grades"), antes);
}

void TstEstruturaCurso::buscas_tomam_aspas_e_porcento_ao_pe_da_letra_data()
{
    // Each text runs both in the editor's search and in the add dialog's search.
    QTest::addColumn<bool>("dialogo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperados");
    for (bool dialogo : {false, true}) {
        const char *onde = dialogo ? "adicionar" : "editor";
        // The apostrophe must not break the query and matches "D'ÁGUA" regardless of case and
        // accents.
        QTest::addRow("%s: aspas", onde) << dialogo << "d'agua" << QStringList{"LEITURA D'ÁGUA"};
        QTest::addRow("%s: por cento", onde) << dialogo << "100%" << QStringList{"ESTATÍSTICA 100% APLICADA"};
        // The underscore is literal, so "D_AGUA" finds nothing even though "D'ÁGUA" differs by a
        // single character.
        QTest::addRow("%s: sublinhado", onde) << dialogo << "D_AGUA" << QStringList{};
    }
}

void TstEstruturaCurso::buscas_tomam_aspas_e_porcento_ao_pe_da_letra()
{
    QFETCH(bool, dialogo);
    QFETCH(QString, texto);
    QFETCH(QStringList, esperados);
    TMensagensTeste msgs;
    QStringList achados;
    if (dialogo) {
        TfrmAdicionarDisciplinaEstrutura d(*FEditor, FAberta, FCurso.curso);
        QVERIFY(mostrarAtiva(&d));
        QTest::keyClicks(d.edtLocalizar, texto);
        achados = valoresDaColuna(d.Lista->modelo(), "nome");
    } else {
        auto e = editor(*FEditor, FAberta);
        QTest::keyClicks(e->txtProcurar, texto);
        // Group headers begin with a digit ("1 - ..."), so only discipline names are collected.
        for (const QString &linha : e->Grade->linhas())
            if (!linha.front().isDigit())
                achados << linha;
    }
    QCOMPARE(achados, esperados);
    QCOMPARE(msgs.textos(), QStringList{});
}

void TstEstruturaCurso::adicionar_so_grava_quando_as_horas_somam()
{
    TMensagensTeste msgs;
    // The architecture structure starts with one entry, the shared calculus offering.
    const QString entradas = QStringLiteral("SELECT count(*) FROM secretaria.estruturas_grades WHERE "
                                            "estrutura_curricular_id = %1")
                                 .arg(FOutro.estrutura);
    // The offering count proves the saved entry reuses an offering instead of creating one.
    const int ofertas = valor("SELECT count(*) FROM secretaria.grade_disciplinar");
    TfrmAdicionarDisciplinaEstrutura d(*FEditor, FOutro.estrutura, FOutro.curso);
    QVERIFY(mostrarAtiva(&d));
    QVERIFY(widgetsSemNome(&d).isEmpty());
    QTest::keyClicks(d.edtLocalizar, "libras");
    // "libras" narrows the list to LIBRAS, which becomes the discipline being added.
    QCOMPARE(d.Lista->quantidade(), 1);
    QCOMPARE(d.lbAdicionando->text(), QStringLiteral("LIBRAS"));
    capturarTela(&d, QStringLiteral("frmAdicionarDisciplinaEstrutura"));
    // The type starts from the chosen offering's OPT.
    QCOMPARE(d.dados->cbTipo->currentText(), QStringLiteral("OPT"));
    // 50 theoretical plus 0 practical is not the total of 60, so saving warns, the dialog stays
    // open and nothing is written.
    d.dados->edtChTeorica->setValue(50);
    d.btSalvar->click();
    QCOMPARE(msgs.textos(),
             QStringList{"Atenção / Atenção as cargas horárias teóricas e praticas não conferem com "
                         "carga horária total da disciplina?"});
    QVERIFY(d.isVisible());
    QCOMPARE(valor(entradas), 1);
    // hours that add up reuse the same offering, and the chosen group is kept
    d.dados->edtChPratica->setValue(10);
    d.dados->cbGrupo->setCurrentIndex(d.dados->cbGrupo->findData("A1"));
    msgs.limpar();
    // The final 60 theoretical and 0 practical equal the LIBRAS offering's own hours. With the
    // group A1 kept, the save closes the dialog as accepted.
    d.dados->edtChTeorica->setValue(60);
    d.dados->edtChPratica->setValue(0);
    d.btSalvar->click();
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(valor(entradas), 2);
    QCOMPARE(valor("SELECT count(*) FROM secretaria.grade_disciplinar"), ofertas);
    // The newest architecture entry must carry group A1 and the same offering id as FLibras;
    // PostgreSQL formats the boolean true as "t".
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT format('%s|%s', grupo, grade_disciplinar_id = (SELECT "
                                       "grade_disciplinar_id FROM secretaria.estruturas_grades WHERE id = %1)) "
                                       "FROM secretaria.estruturas_grades WHERE estrutura_curricular_id = %2 "
                                       "ORDER BY id DESC LIMIT 1")
                            .arg(FLibras)
                            .arg(FOutro.estrutura))
                 .toString(),
             QStringLiteral("A1|t"));
    QCOMPARE(msgs.textos(), QStringList{});
}

void TstEstruturaCurso::alterar_oferta_compartilhada_nao_muda_a_outra_estrutura()
{
    const QString ofertaDe = QStringLiteral(
        "SELECT format('%s|%s', g.id, g.avaliacao) FROM secretaria.estruturas_grades eg "
        "JOIN secretaria.grade_disciplinar g ON g.id = eg.grade_disciplinar_id WHERE eg.id = %1");
    // Finds the architecture structure's entry that points to the same offering as FCalculo.
    const int outraEntrada = valor(QStringLiteral("SELECT id FROM secretaria.estruturas_grades WHERE "
                                                  "estrutura_curricular_id = %1 AND grade_disciplinar_id = "
                                                  "(SELECT grade_disciplinar_id FROM secretaria.estruturas_grades "
                                                  "WHERE id = %2)")
                                       .arg(FOutro.estrutura)
                                       .arg(FCalculo));
    const QString antesOutra = FBanco.valor(ofertaDe.arg(outraEntrada)).toString();
    TMensagensTeste msgs;
    TfrmAlterarDisciplinaEstrutura d(*FEditor, FCalculo);
    QVERIFY(mostrarAtiva(&d));
    QVERIFY(widgetsSemNome(&d).isEmpty());
    capturarTela(&d, QStringLiteral("frmAlterarDisciplinaEstrutura"));
    // The label shows the discipline as "[code]name".
    QCOMPARE(d.lbDisciplina->text(), QStringLiteral("[ENG001]CÁLCULO I"));
    // The label appears because another structure uses this offering.
    QVERIFY(d.lbCompartilhada->isVisible());
    d.dados->cbAvaliacao->setCurrentIndex(d.dados->cbAvaliacao->findData("conceito"));
    d.btSalvar->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The architecture entry's offering id and evaluation stay exactly as before the save.
    QCOMPARE(FBanco.valor(ofertaDe.arg(outraEntrada)).toString(), antesOutra);
    const QString depois = FBanco.valor(ofertaDe.arg(FCalculo)).toString();
    QVERIFY(depois.endsWith(QStringLiteral("|conceito")));
    QVERIFY(depois != antesOutra);

    // an offering only this entry uses is changed where it is
    const int ofertas = valor("SELECT count(*) FROM secretaria.grade_disciplinar");
    const QString topicos = FBanco.valor(ofertaDe.arg(FTopicos)).toString();
    // TÓPICOS DE ESTRUTURAS is used only by the open structure, so its label stays hidden.
    TfrmAlterarDisciplinaEstrutura s(*FEditor, FTopicos);
    QVERIFY(mostrarAtiva(&s));
    QVERIFY(!s.lbCompartilhada->isVisible());
    s.dados->cbAvaliacao->setCurrentIndex(s.dados->cbAvaliacao->findData("conceito"));
    s.btSalvar->click();
    // No offering is added; the same id now carries the conceito evaluation.
    QCOMPARE(valor("SELECT count(*) FROM secretaria.grade_disciplinar"), ofertas);
    QCOMPARE(FBanco.valor(ofertaDe.arg(FTopicos)).toString(),
             topicos.section(u'|', 0, 0) + QStringLiteral("|conceito"));
    // One change log row on grade_disciplinar per save in this test.
    QCOMPARE(valor("SELECT count(*) FROM secretaria.sys_torvelo_log WHERE tipo = 'AL' AND tabela = "
                   "'grade_disciplinar'"),
             2);
    QCOMPARE(msgs.textos(), QStringList{});
}

void TstEstruturaCurso::carga_horaria_minima_grava_a_extensao()
{
    TMensagensTeste msgs;
    auto e = editor(*FEditor, FAberta);
    TCargaHorariaEstrutura *ch = e->pgCargaHoraria;
    // Switches to the workload page, which loads the structure's rows.
    e->btMostrarCargaHoraria->click();
    // regime 3 counts the hours common to the university and the area
    QVERIFY(ch->edtChUniversidade->isVisible());
    QCOMPARE(ch->Lista->quantidade(), 1);
    QCOMPARE(ch->edtChTotal->value(), 3600);
    ch->edtChExtensao->setValue(360);
    ch->edtChObr->setValue(2400);
    // Saving writes the minimum mandatory and extension hours onto the existing 3600-hour row.
    ch->btGravar->click();
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT format('%s|%s|%s', ch_total, ch_minima_obr, ch_minima_extensao) FROM "
                                       "secretaria.estruturas_carga_horaria WHERE estrutura_curricular_id = %1")
                            .arg(FAberta))
                 .toString(),
             QStringLiteral("3600|2400|360"));
    // a new row without its formation is refused
    ch->btNovo->click();
    // Index -1 clears the formation, which the save must refuse with a warning.
    ch->cbFormacao->setCurrentIndex(-1);
    ch->btGravar->click();
    QCOMPARE(msgs.textos(),
             QStringList{"Aviso / Não foi possivel realizar esta operação. Formação não foi selecionada."});
    // Still only the row from initTestCase; the refused new row was not inserted.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.estruturas_carga_horaria WHERE "
                                  "estrutura_curricular_id = %1")
                       .arg(FAberta)),
             1);
    // another regime hides them
    auto outro = editor(*FEditor, FOutro.estrutura);
    // isVisibleTo checks the field against its own window, so the open editor of the other course
    // does not matter.
    QVERIFY(!outro->pgCargaHoraria->edtChUniversidade->isVisibleTo(outro.get()));
}

void TstEstruturaCurso::desativar_recusa_pre_requisito_e_leva_equivalencias()
{
    const int base = entrada(FAberta, "ENG010", "MECÂNICA GERAL", "OBR", "C", FCurso.faculdade);
    const int dependente = entrada(FAberta, "ENG011", "MECÂNICA DOS SÓLIDOS", "OBR", "C", FCurso.faculdade);
    const int antiga = entrada(FOutro.estrutura, "ARQ010", "MECÂNICA ANTIGA", "OBR", "C", FOutro.faculdade);
    // The first INSERT makes base a prerequisite of dependente (%1 is reused). Equivalence 900
    // leads from the architecture entry antiga to dependente.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (%1, %2);"
                                   "INSERT INTO secretaria.equivalencias (id, tipo) VALUES (900, 'E');"
                                   "INSERT INTO secretaria.equivalencias_de VALUES (900, %3);"
                                   "INSERT INTO secretaria.equivalencias_para VALUES (900, %1)")
                        .arg(dependente)
                        .arg(base)
                        .arg(antiga));
    TMensagensTeste msgs;
    auto e = editor(*FEditor, FAberta);
    // Selects the grid row whose column 3 equals the name; with duplicates, the last match stays
    // current.
    const auto escolher = [&](const QString &nome) {
        const auto *m = e->gridDisciplinas->model();
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->index(l, 3).data().toString() == nome)
                e->gridDisciplinas->setCurrentIndex(m->index(l, 3));
    };
    escolher("MECÂNICA GERAL");
    // Answers Yes in advance to the removal confirmation the click raises.
    msgs.responder(QMessageBox::Yes);
    e->btDesativarDisciplina->click();
    // The confirmation is followed by a refusal, because dependente still lists base as a
    // prerequisite, and base stays.
    QCOMPARE(msgs.textos(),
             (QStringList{"Remover Disciplina da Estrutura Grade / Deseja realmente remover a "
                          "disciplina \"ENG010 - MECÂNICA GERAL\" da estrutura?",
                          "Erro: / Não é possível remover esta disciplina, pois ela está sendo usada "
                          "como um pré-requisito para outra disciplina!"}));
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.estruturas_grades WHERE id = %1").arg(base)), 1);

    // the dependent goes with its prerequisite rows and its equivalence links; the equivalence page shows it first
    e->btMostrarEquivalencia->click();
    // The single equivalence shows the target in column 4 and the source in column 2; "c.h.: 60"
    // is each discipline's ch_total.
    QCOMPARE(e->pgEquivalencia->grid->rowCount(), 1);
    QCOMPARE(e->pgEquivalencia->grid->item(0, 4)->text(), QStringLiteral("[ENG011] MECÂNICA DOS SÓLIDOS - (c.h.: 60)"));
    QCOMPARE(e->pgEquivalencia->grid->item(0, 2)->text(), QStringLiteral("[ARQ010] MECÂNICA ANTIGA - (c.h.: 60)"));
    e->btMostrarEstrutura->click();
    msgs.limpar();
    escolher("MECÂNICA DOS SÓLIDOS");
    msgs.responder(QMessageBox::Yes);
    e->btDesativarDisciplina->click();
    // Message 0 is the confirmation; message 1 must report success.
    QCOMPARE(msgs.textos().value(1), QStringLiteral("Sucesso / Disciplina removida com sucesso!"));
    // The link row, its prerequisite rows and its equivalence target rows must all be gone, so the
    // sum is 0.
    QCOMPARE(valor(QStringLiteral("SELECT (SELECT count(*) FROM secretaria.estruturas_grades WHERE id = %1) + "
                                  "(SELECT count(*) FROM secretaria.requisitos WHERE grade_id = %1) + "
                                  "(SELECT count(*) FROM secretaria.equivalencias_para WHERE estrutura_grade_id = %1)")
                       .arg(dependente)),
             0);
    QVERIFY(!e->Grade->linhas().contains("MECÂNICA DOS SÓLIDOS"));
    // Only one removal log row, since the refused attempt wrote none.
    QCOMPARE(valor("SELECT count(*) FROM secretaria.sys_torvelo_log WHERE tipo = 'EX' AND tabela = "
                   "'estruturas_grades'"),
             1);
}

void TstEstruturaCurso::concluir_e_bloquear_fecha_a_estrutura()
{
    TMensagensTeste msgs;
    auto e = editor(*FEditor, FAberta);
    e->btMostrarObservacao->click();
    e->edtObservacao->setPlainText("Revista em 2024.");
    // Editing the observation is what enables saving.
    QVERIFY(e->btSalvarAlteracoes->isEnabled());
    // Yes confirms locking; the observation is saved with it in the same action.
    msgs.responder(QMessageBox::Yes);
    e->btConcluirBloquear->click();
    QCOMPARE(e->result(), int(QDialog::Accepted));
    // Locking sets estado to 1 and keeps the typed observation.
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT format('%s|%s', estado, observacao) FROM "
                                       "secretaria.estruturas_curriculares WHERE id = %1")
                            .arg(FAberta))
                 .toString(),
             QStringLiteral("1|Revista em 2024."));
    auto depois = editor(*FEditor, FAberta);
    // A freshly opened editor sees the locked state and is read-only.
    QVERIFY(!depois->editavel());
    // Puts the structure back to estado 0 in the database, undoing the lock for anything that runs
    // afterwards.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.estruturas_curriculares SET estado = 0 WHERE id = %1").arg(FAberta));
}

// QTEST_MAIN creates the application and runs the slots; the .moc include follows because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstEstruturaCurso)
#include "tst_estruturacurso.moc"
