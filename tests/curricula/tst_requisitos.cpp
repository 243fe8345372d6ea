/*
 * Drives the prerequisite dialog, the equivalence dialog, the equivalence map and the structure
 * editor against a test database, then reads the stored rows back with SQL. initTestCase builds
 * one shared fixture for all tests. It holds a locked 2020 structure and an open 2024 one for ENG,
 * plus two ARQ structures, and FEntradas keeps each entry id by code. init runs before every test
 * and resets the equivalences to the single GEO1-for-FIS1 row, so tests that add or remove links
 * start alike. Prerequisite rows are not reset, so tests that change them undo the change
 * themselves. The requisitos and equivalencias helpers flatten stored rows into sorted strings,
 * which tests compare before and after acting through the widgets.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "curricula/UnCadastrarEquivalencia.h"
#include "curricula/UnDesenhoMapa.h"
#include "curricula/UnEstruturaCurso.h"
#include "curricula/UnGradeEstrutura.h"
#include "curricula/UnMapaEquivalencia.h"
#include "curricula/UnMontarPreRequisito.h"
#include "forms/UnLista.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// The prerequisite dialog, the equivalence dialog and the equivalence map: what they offer, what they
// store and refuse, and what the map draws.
class TstRequisitos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void adicionar_recusa_propria_repetida_e_circular_data();
    void adicionar_recusa_propria_repetida_e_circular();
    void adicionar_e_remover_gravam_so_a_linha();
    void busca_liga_as_palavras_em_qualquer_caixa_data();
    void busca_liga_as_palavras_em_qualquer_caixa();
    void estrutura_bloqueada_abre_so_para_leitura();
    void duplo_clique_percorre_a_cadeia_e_para_no_ciclo();
    void equivalencia_oferece_so_o_que_ainda_nao_esta_ligado();
    void equivalencia_grava_exatamente_as_linhas_marcadas();
    void equivalencia_sem_marcas_ou_sem_confirmar_nada_grava_data();
    void equivalencia_sem_marcas_ou_sem_confirmar_nada_grava();
    void mapa_mostra_as_ligacoes_entre_as_duas_colunas();
    void mapa_junta_as_ligacoes_de_uma_disciplina_e_retira_a_ultima();
    void mapa_da_primeira_estrutura_nao_tem_coluna_anterior();

private:
    int entrada(int estrutura, const QString &codigo, const QString &nome);
    // The prerequisites of the fixture's entries as "requires>required" codes.
    QString requisitos() const;
    static void escolher(QTableView *grade, TLista *lista, const QString &codigo);
    // Every equivalence as "kind:de codes>para codes", sorted.
    QString equivalencias() const;
    // Clicks the name of an entry on the map.
    static void clicar(TfrmMapaEquivalencia &mapa, bool esquerda, int entrada);

    // FBanco runs the fixture and check queries directly, while every dialog opens on FSessao, the
    // session of the user created in initTestCase.
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // Ids of the open ENG 2024 structure, the locked ENG 2020 structure and the latest ARQ
    // structure (2021).
    int FAberta = 0, FBloqueada = 0, FOutra = 0;
    // Structure entry id (estruturas_grades) for each code made in initTestCase; init reads it
    // too, which works because initTestCase has already run.
    QMap<QString, int> FEntradas;
};

// Adds a 60-hour discipline to the structure and returns its structure entry id, the key that
// prerequisite and equivalence rows refer to.
int TstRequisitos::entrada(int estrutura, const QString &codigo, const QString &nome)
{
    const int grade = TFabricaTeste(FBanco).disciplinaNaEstrutura(estrutura, codigo, nome, 60);
    // The lookup runs right after creation, while the grade row still has a single structure
    // entry.
    return FBanco
        .valor(QStringLiteral("SELECT id FROM secretaria.estruturas_grades WHERE grade_disciplinar_id = %1").arg(grade))
        .toInt();
}

QString TstRequisitos::requisitos() const
{
    // Each prerequisite row is joined twice down to its discipline codes, once for the requiring
    // entry (grade_id) and once for the required one (requisito_id); with the fixture this gives
    // "CAL2>CAL1,CAL3>CAL2,LOG2>LOG1".
    return FBanco
        .valor("SELECT string_agg(a.codigo || '>' || b.codigo, ',' ORDER BY a.codigo, b.codigo) "
               "FROM secretaria.requisitos r "
               "JOIN secretaria.estruturas_grades ea ON ea.id = r.grade_id "
               "JOIN secretaria.grade_disciplinar ga ON ga.id = ea.grade_disciplinar_id "
               "JOIN secretaria.ementas ma ON ma.id = ga.ementa_id JOIN secretaria.disciplinas a ON a.id = "
               "ma.disciplina_id "
               "JOIN secretaria.estruturas_grades eb ON eb.id = r.requisito_id "
               "JOIN secretaria.grade_disciplinar gb ON gb.id = eb.grade_disciplinar_id "
               "JOIN secretaria.ementas mb ON mb.id = gb.ementa_id JOIN secretaria.disciplinas b ON b.id = "
               "mb.disciplina_id")
        .toString();
}

// Selects the row of the given code in a list's grid, so a following button click acts on that
// entry.
void TstRequisitos::escolher(QTableView *grade, TLista *lista, const QString &codigo)
{
    // The row is found by code in the model and selected at column 1; a missing code fails the
    // check with the code as message.
    const int linha = valoresDaColuna(lista->modelo(), QStringLiteral("codigo")).indexOf(codigo);
    QVERIFY2(linha >= 0, qPrintable(codigo));
    grade->setCurrentIndex(lista->modelo()->index(linha, 1));
}

QString TstRequisitos::equivalencias() const
{
    // Template for one side of an equivalence, with %1 the link table; its codes are joined with
    // '+' in code order, and COALESCE turns a side with no rows into '' so the concatenation below
    // is not nulled.
    const QString lado = QStringLiteral(
        "COALESCE((SELECT string_agg(d.codigo, '+' ORDER BY d.codigo) FROM secretaria.%1 l "
        "JOIN secretaria.estruturas_grades eg ON eg.id = l.estrutura_grade_id "
        "JOIN secretaria.grade_disciplinar g ON g.id = eg.grade_disciplinar_id "
        "JOIN secretaria.ementas em ON em.id = g.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
        "WHERE l.equivalencia_id = eq.id), '')");
    // For example equivalence 9000, kind E, GEO1 on the de side and FIS1 on the para side, becomes
    // "E:GEO1>FIS1"; all such strings are sorted as text and joined with " ; ".
    return FBanco
        .valor(QStringLiteral("SELECT string_agg(x, ' ; ' ORDER BY x) FROM (SELECT eq.tipo || ':' || %1 || '>' || %2 "
                              "AS x FROM secretaria.equivalencias eq) t")
                   .arg(lado.arg("equivalencias_de"), lado.arg("equivalencias_para")))
        .toString();
}

void TstRequisitos::clicar(TfrmMapaEquivalencia &mapa, bool esquerda, int entrada)
{
    // area gives the entry's rectangle in the left (previous structure) or right (current
    // structure) column; an empty rectangle means the entry is not on the map.
    const QRect r = mapa.Desenho->area(esquerda, entrada);
    QVERIFY(!r.isEmpty());
    QTest::mouseClick(mapa.Desenho, Qt::LeftButton, {}, r.center());
}

void TstRequisitos::init()
{
    // one equivalence to start from: the other course's GEO1 stands for FIS1
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.equivalencias_de; DELETE FROM secretaria.equivalencias_para;"
                                   "DELETE FROM secretaria.equivalencias;"
                                   "INSERT INTO secretaria.equivalencias (id, tipo) VALUES (9000, 'E');"
                                   "INSERT INTO secretaria.equivalencias_de VALUES (9000, %1);"
                                   "INSERT INTO secretaria.equivalencias_para VALUES (9000, %2)")
                        .arg(FEntradas["GEO1"])
                        .arg(FEntradas["FIS1"]));
}

void TstRequisitos::initTestCase()
{
    // The fixture is built once for all tests; a failed start reports the database error.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const int grupo = f.grupo("ESTRUTURAS", 1);
    f.funcionario("editor.requisitos", "7300001");
    f.membro(grupo, "7300001");
    f.direito(grupo, "7300001", "ESTRUTURA", "ESTRUTURA", true, true, true, true);
    // Every dialog opened in these tests runs on this session, whose user is a member of the group
    // given the ESTRUTURA right.
    FSessao = FBanco.novaSessao("editor.requisitos", "7300001");
    // the fixture's structure is locked; an open one of 2024 stands beside it
    const TFabricaTeste::Curso curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL", 2020, 3);
    FBloqueada = curso.estrutura;
    // This 2024 structure is the one the prerequisite and equivalence dialogs edit; the 2020 one
    // stays locked.
    FAberta = FBanco.conexao()
                  .valor("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, estado) VALUES (:c, 2024, 0) "
                         "RETURNING id",
                         {{"c", curso.curso}})
                  .toInt();
    for (const auto &[codigo, nome] :
         {std::pair{"CAL1", "CÁLCULO I"}, {"CAL2", "CÁLCULO II"}, {"CAL3", "CÁLCULO III"}, {"FIS1", "FÍSICA GERAL"}})
        FEntradas[codigo] = entrada(FAberta, codigo, nome);
    // LOG1 and LOG2 sit in the locked structure, so they appear in the map's left column when the
    // 2024 structure is current.
    FEntradas["LOG1"] = entrada(FBloqueada, "LOG1", "LÓGICA");
    FEntradas["LOG2"] = entrada(FBloqueada, "LOG2", "LÓGICA APLICADA");
    // another course: an older structure, and the latest, which shares CÁLCULO I's offering
    const TFabricaTeste::Curso outro = f.cursoComEstrutura("ARQ", "ARQUITETURA", 2019, 3);
    // ANT1's older ARQ structure is the one the equivalence dialog must leave out, as only the
    // latest structure of the other course is offered.
    entrada(outro.estrutura, "ANT1", "ANTIGA");
    FOutra = FBanco.conexao()
                 .valor("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, estado) VALUES (:c, 2021, 1) "
                        "RETURNING id",
                        {{"c", outro.curso}})
                 .toInt();
    for (const auto &[codigo, nome] : {std::pair{"DES1", "DESENHO"}, {"GEO1", "GEOMETRIA"}, {"TOP1", "TOPOGRAFIA"}})
        FEntradas[codigo] = entrada(FOutra, codigo, nome);
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.estruturas_grades (estrutura_curricular_id, "
                                   "grade_disciplinar_id) SELECT %1, grade_disciplinar_id FROM "
                                   "secretaria.estruturas_grades WHERE id = %2")
                        .arg(FOutra)
                        .arg(FEntradas["CAL1"]));
    // Fixture chain, grade_id requiring requisito_id: CAL2 requires CAL1, CAL3 requires CAL2, LOG2
    // requires LOG1.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES "
                                   "(%1, %2), (%3, %1), (%4, %5)")
                        .arg(FEntradas["CAL2"])
                        .arg(FEntradas["CAL1"])
                        .arg(FEntradas["CAL3"])
                        .arg(FEntradas["LOG2"])
                        .arg(FEntradas["LOG1"]));
}

void TstRequisitos::adicionar_recusa_propria_repetida_e_circular_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("candidata");
    QTest::addColumn<QString>("mensagem");
    // Each row names the entry whose dialog opens, the candidate picked and the refusal expected:
    // CAL2 already requires CAL1; CAL1 requiring CAL2 closes CAL1-CAL2 directly; CAL1 requiring
    // CAL3 closes the loop through CAL3>CAL2>CAL1.
    QTest::newRow("a própria") << "CAL1"
                               << "CAL1" << TfrmMontarPreRequisito::MensagemProprio;
    QTest::newRow("repetida") << "CAL2"
                              << "CAL1" << TfrmMontarPreRequisito::MensagemRepetido;
    QTest::newRow("ciclo direto") << "CAL1"
                                  << "CAL2" << TfrmMontarPreRequisito::MensagemCiclo;
    QTest::newRow("ciclo pela cadeia") << "CAL1"
                                       << "CAL3" << TfrmMontarPreRequisito::MensagemCiclo;
}

void TstRequisitos::adicionar_recusa_propria_repetida_e_circular()
{
    QFETCH(QString, entrada);
    QFETCH(QString, candidata);
    QFETCH(QString, mensagem);
    // A snapshot is taken first, so the checks can show that a refused add leaves every row as it
    // was.
    const QString antes = requisitos();
    TMensagensTeste msgs;
    TfrmMontarPreRequisito d(*FSessao, FAberta, FEntradas[entrada], false);
    mostrarAtiva(&d);
    escolher(d.gridDisciplinas, d.Disciplinas, candidata);
    d.btAdicionar->click();
    // Exactly one message box, shown as title and text joined by " / ", is expected for each
    // refusal.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção / ") + mensagem});
    QCOMPARE(requisitos(), antes);
    // the database refuses the same row when the dialog is not asked
    QVERIFY_THROWS_EXCEPTION(
        ErroBanco,
        FSessao->Conexao.executar("INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (:a, :b)",
                                  {{"a", FEntradas[entrada]}, {"b", FEntradas[candidata]}}));
    // Checked again, so the failed direct insert is shown to have left no row either.
    QCOMPARE(requisitos(), antes);
}

void TstRequisitos::adicionar_e_remover_gravam_so_a_linha()
{
    const QString antes = requisitos();
    TMensagensTeste msgs;
    // FIS1 has no prerequisites and nothing requires it, so adding CAL3 meets no refusal.
    TfrmMontarPreRequisito d(*FSessao, FAberta, FEntradas["FIS1"], false);
    mostrarAtiva(&d);
    // The search is typed in and run with Return before CAL3 is picked by code from the results.
    QTest::keyClicks(d.edtProcurar, "CULO III");
    QTest::keyClick(d.edtProcurar, Qt::Key_Return);
    escolher(d.gridDisciplinas, d.Disciplinas, "CAL3");
    d.btAdicionar->click();
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join('\n')));
    // Only FIS1>CAL3 is new; the three fixture rows stay, in code order.
    QCOMPARE(requisitos(), "CAL2>CAL1,CAL3>CAL2,FIS1>CAL3,LOG2>LOG1");
    QCOMPARE(valoresDaColuna(d.Requisitos->modelo(), "codigo"), QStringList{"CAL3"});
    // After an add the search box is emptied and keeps the focus, ready for the next search.
    QVERIFY(d.edtProcurar->text().isEmpty());
    QVERIFY(d.edtProcurar->hasFocus());
    capturarTela(&d, "montar_pre_requisito");

    // Removal selects the row in the dialog's own prerequisite list, not in the candidate list.
    escolher(d.gridRequisitos, d.Requisitos, "CAL3");
    d.btRemover->click();
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(requisitos(), antes);
    QCOMPARE(d.Requisitos->quantidade(), 0);
}

void TstRequisitos::busca_liga_as_palavras_em_qualquer_caixa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    // Both words must match: CAL2 and CAL3 contain "CULO" and "II", CAL1 does not. "%" and the
    // quoted text are matched as plain text and find nothing. An empty search lists all four
    // entries of the open structure, FIS1 itself included.
    QTest::newRow("minúsculas, duas palavras") << "culo ii" << QStringList{"CAL2", "CAL3"};
    QTest::newRow("código") << "fis" << QStringList{"FIS1"};
    QTest::newRow("porcento ao pé da letra") << "%" << QStringList{};
    QTest::newRow("aspas") << "' OR ''='" << QStringList{};
    QTest::newRow("vazio: todas") << "" << QStringList{"CAL1", "CAL2", "CAL3", "FIS1"};
}

void TstRequisitos::busca_liga_as_palavras_em_qualquer_caixa()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    TMensagensTeste msgs;
    TfrmMontarPreRequisito d(*FSessao, FAberta, FEntradas["FIS1"], false);
    mostrarAtiva(&d);
    QTest::keyClicks(d.edtProcurar, texto);
    // The box upper-cases the text as it is typed, whatever case was used.
    QCOMPARE(d.edtProcurar->text(), texto.toUpper());
    QTest::keyClick(d.edtProcurar, Qt::Key_Return);
    QCOMPARE(valoresDaColuna(d.Disciplinas->modelo(), "codigo"), codigos);
    QVERIFY(msgs.textos().isEmpty());
}

void TstRequisitos::estrutura_bloqueada_abre_so_para_leitura()
{
    TMensagensTeste msgs;
    TfrmEstruturaCurso editor(*FSessao, FBloqueada);
    mostrarAtiva(&editor);
    // The locked structure makes the editor read-only, yet the prerequisite button stays enabled
    // so the prerequisites can still be viewed.
    QVERIFY(!editor.editavel());
    const int linha = editor.Grade->linhas().indexOf(QStringLiteral("LÓGICA APLICADA"));
    QVERIFY(linha >= 0);
    // The row is found by name among the grid's lines and selected at column 2, which makes LOG2
    // the editor's current entry.
    editor.gridDisciplinas->setCurrentIndex(editor.gridDisciplinas->model()->index(linha, 2));
    QCOMPARE(editor.Grade->entrada(), FEntradas["LOG2"]);
    QVERIFY(editor.btPreRequisitos->isEnabled());
    bool aberto = false;
    // Runs when the prerequisite dialog opens and checks its read-only form: every editing widget
    // is hidden, the dialog is 210 pixels high, and LOG1 is listed as LOG2's prerequisite.
    msgs.aoAbrirDialogo([&](QDialog &dialogo) {
        auto &d = static_cast<TfrmMontarPreRequisito &>(dialogo);
        aberto = true;
        for (QWidget *oculto :
             std::initializer_list<QWidget *>{d.edtProcurar, d.gridDisciplinas, d.btAdicionar, d.btRemover})
            QVERIFY(oculto->isHidden());
        QVERIFY(d.gridRequisitos->isVisible());
        QCOMPARE(d.height(), 210);
        QCOMPARE(valoresDaColuna(d.Requisitos->modelo(), "codigo"), QStringList{"LOG1"});
    });
    editor.btPreRequisitos->click();
    // Proves the handler ran; if no dialog had opened, none of its checks would have run.
    QVERIFY(aberto);
    QVERIFY(msgs.roteiroCumprido());
}

void TstRequisitos::duplo_clique_percorre_a_cadeia_e_para_no_ciclo()
{
    // data from before loops were refused: CAL1 requires CAL3, which requires CAL2, which requires CAL1
    FBanco.executar(QStringLiteral("ALTER TABLE secretaria.requisitos DISABLE TRIGGER requisitos_sem_ciclo;"
                                   "INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (%1, %2);"
                                   "ALTER TABLE secretaria.requisitos ENABLE TRIGGER requisitos_sem_ciclo")
                        .arg(FEntradas["CAL1"])
                        .arg(FEntradas["CAL3"]));
    TMensagensTeste msgs;
    QStringList percorridas;
    // Records the codes a dialog lists, then double-clicks its first prerequisite, which opens
    // that entry's own dialog nested inside this one; an empty list ends the walk.
    const auto descer = [&](QDialog &dialogo) {
        auto &d = static_cast<TfrmMontarPreRequisito &>(dialogo);
        const QStringList codigos = valoresDaColuna(d.Requisitos->modelo(), "codigo");
        percorridas << codigos.join('+');
        if (codigos.isEmpty())
            return;
        d.gridRequisitos->setCurrentIndex(d.Requisitos->modelo()->index(0, 1));
        emit d.gridRequisitos->doubleClicked(d.gridRequisitos->currentIndex());
    };
    // Two handlers serve the two nested dialogs, CAL2's and then CAL1's. The third double click,
    // on CAL3 whose dialog is already open, brings a message instead of a dialog.
    for (int i = 0; i < 2; ++i)
        msgs.aoAbrirDialogo(descer);
    TfrmMontarPreRequisito d(*FSessao, FAberta, FEntradas["CAL3"], false);
    mostrarAtiva(&d);
    descer(d);
    // The loop row is removed before any comparison, because a failed QCOMPARE returns at once and
    // would leave the cycle in place for later tests.
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.requisitos WHERE grade_id = %1").arg(FEntradas["CAL1"]));
    // CAL3 -> CAL2 -> CAL1 -> back to CAL3: the third double click stops
    QCOMPARE(percorridas, (QStringList{"CAL2", "CAL1", "CAL3"}));
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Atenção / ") + TfrmMontarPreRequisito::MensagemCicloAberto});
    QVERIFY(msgs.roteiroCumprido());
}

void TstRequisitos::equivalencia_oferece_so_o_que_ainda_nao_esta_ligado()
{
    TMensagensTeste msgs;
    TfrmCadastrarEquivalencia d(*FSessao, FAberta);
    mostrarAtiva(&d);
    QCOMPARE(d.lbCurso->text(), "ENG - ENGENHARIA CIVIL [2024/1]");
    // only the latest structure of the other course
    QCOMPARE(d.cbEstruturas->count(), 1);
    QCOMPARE(d.cbEstruturas->currentData().toInt(), FOutra);
    // FIS1 is already on a "para" side; GEO1 on a "de" side; CÁLCULO I is in both structures
    QCOMPARE(TfrmCadastrarEquivalencia::entradas(d.gridPara),
             (QList<int>{FEntradas["CAL1"], FEntradas["CAL2"], FEntradas["CAL3"]}));
    QCOMPARE(TfrmCadastrarEquivalencia::entradas(d.gridDe), (QList<int>{FEntradas["DES1"], FEntradas["TOP1"]}));
    // the left search keeps the same rules
    QTest::keyClicks(d.edtProcurarDe, "topo");
    QTest::keyClick(d.edtProcurarDe, Qt::Key_Return);
    QCOMPARE(TfrmCadastrarEquivalencia::entradas(d.gridDe), QList<int>{FEntradas["TOP1"]});
    // a click on the tick cell ticks the row, which then stands out
    const QRect marca = d.gridDe->visualItemRect(d.gridDe->item(0, TfrmCadastrarEquivalencia::ColunaMarca));
    QTest::mouseClick(d.gridDe->viewport(), Qt::LeftButton, {}, marca.center());
    QCOMPARE(TfrmCadastrarEquivalencia::marcadas(d.gridDe), QList<int>{FEntradas["TOP1"]});
    // Column 3 of the ticked row takes the highlight colour.
    QCOMPARE(d.gridDe->item(0, 3)->background().color(), QColor(0xE7, 0xE1, 0xB8));
    capturarTela(&d, "cadastrar_equivalencia");
    QVERIFY(msgs.textos().isEmpty());
}

void TstRequisitos::equivalencia_grava_exatamente_as_linhas_marcadas()
{
    TMensagensTeste msgs;
    TfrmCadastrarEquivalencia d(*FSessao, FAberta);
    mostrarAtiva(&d);
    // Two entries on the left and one on the right make a single equivalence of kind OU, stored as
    // DES1+TOP1 for CAL2.
    for (const char *de : {"DES1", "TOP1"})
        QVERIFY(TfrmCadastrarEquivalencia::marcar(d.gridDe, FEntradas[de]));
    QVERIFY(TfrmCadastrarEquivalencia::marcar(d.gridPara, FEntradas["CAL2"]));
    d.cbTipo->setCurrentText("OU");
    // The Yes answer is queued before the click, ready for the confirmation box that saving shows.
    msgs.responder(QMessageBox::Yes);
    d.btSalvar->click();
    QCOMPARE(msgs.textos(),
             QStringList{"Confirmação de equivalência / Deseja realmente criar uma equivalência entre os cursos: "
                         "ARQ - ARQUITETURA[2021/1]\nENG - ENGENHARIA CIVIL [2024/1]\nDeseja realmente continuar?"});
    // Saving accepts the dialog, and the starting E:GEO1>FIS1 row is left as it was.
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(equivalencias(), "E:GEO1>FIS1 ; OU:DES1+TOP1>CAL2");
    // the key came from the sequence
    QVERIFY(FBanco
                .valor("SELECT max(id) = (SELECT last_value FROM secretaria.equivalencias_id_seq) FROM "
                       "secretaria.equivalencias WHERE id <> 9000")
                .toBool());
}

void TstRequisitos::equivalencia_sem_marcas_ou_sem_confirmar_nada_grava_data()
{
    QTest::addColumn<QStringList>("de");
    QTest::addColumn<QStringList>("para");
    QTest::addColumn<QString>("mensagem");
    // Each row gives the codes ticked on each side and the one message expected; an empty message
    // means the confirmation is shown and answered No.
    QTest::newRow("nada marcado") << QStringList{} << QStringList{"CAL1"}
                                  << "Erro / É necessário selecionar pelo menos uma disciplina data grade anterior "
                                     "para fazer equivalência!";
    QTest::newRow("só à esquerda") << QStringList{"DES1"} << QStringList{}
                                   << "Erro / É necessário selecionar pelo menos uma disciplina da grade atual para "
                                      "fazer equivalência!";
    QTest::newRow("não confirmada") << QStringList{"DES1"} << QStringList{"CAL1"} << QString();
}

void TstRequisitos::equivalencia_sem_marcas_ou_sem_confirmar_nada_grava()
{
    QFETCH(QStringList, de);
    QFETCH(QStringList, para);
    QFETCH(QString, mensagem);
    const QString antes = equivalencias();
    TMensagensTeste msgs;
    TfrmCadastrarEquivalencia d(*FSessao, FAberta);
    mostrarAtiva(&d);
    for (const QString &c : de)
        QVERIFY(TfrmCadastrarEquivalencia::marcar(d.gridDe, FEntradas[c]));
    for (const QString &c : para)
        QVERIFY(TfrmCadastrarEquivalencia::marcar(d.gridPara, FEntradas[c]));
    // Only the unconfirmed case queues an answer; in the other cases the comparison below proves
    // saving shows just the error, without asking.
    if (mensagem.isEmpty())
        msgs.responder(QMessageBox::No);
    d.btSalvar->click();
    if (!mensagem.isEmpty())
        QCOMPARE(msgs.textos(), QStringList{mensagem});
    QVERIFY(msgs.roteiroCumprido());
    // In every case the dialog stays open and the equivalences are unchanged.
    QVERIFY(d.isVisible());
    QCOMPARE(equivalencias(), antes);
}

void TstRequisitos::mapa_mostra_as_ligacoes_entre_as_duas_colunas()
{
    // An OU equivalence from LOG1 in the locked 2020 structure to CAL2 in the open 2024 one, the
    // only pair whose ends both sit on this map.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.equivalencias (id, tipo) VALUES (9001, 'OU');"
                                   "INSERT INTO secretaria.equivalencias_de VALUES (9001, %1);"
                                   "INSERT INTO secretaria.equivalencias_para VALUES (9001, %2)")
                        .arg(FEntradas["LOG1"])
                        .arg(FEntradas["CAL2"]));
    TMensagensTeste msgs;
    TfrmMapaEquivalencia m(*FSessao, FAberta, FBloqueada, true);
    mostrarAtiva(&m);
    QCOMPARE(m.windowTitle(), "Mapa de equivalências ENG - ENGENHARIA CIVIL");
    QCOMPARE(m.lbAnterior->text(), "2020/1");
    QCOMPARE(m.lbAtual->text(), "2024/1");
    // GEO1 -> FIS1 has its "de" end outside the left column: not drawn
    QCOMPARE(m.Desenho->ligacoes(), (QList<TDesenhoMapa::Ligacao>{{FEntradas["LOG1"], FEntradas["CAL2"], "OU"}}));
    const QRect log1 = m.Desenho->area(true, FEntradas["LOG1"]), log2 = m.Desenho->area(true, FEntradas["LOG2"]);
    const QRect cal2 = m.Desenho->area(false, FEntradas["CAL2"]);
    // Left-column entries are laid out from Topo downwards, one Passo apart: LOG1 first, LOG2
    // next.
    QCOMPARE(log1.top(), TDesenhoMapa::Topo);
    QCOMPARE(log2.top(), TDesenhoMapa::Topo + TDesenhoMapa::Passo);
    QCOMPARE(log1.right(), log2.right()); // both end at the drawing's left edge
    const QImage imagem = m.Desenho->grab().toImage();
    // Boxes of linked entries are filled with this colour; the pixel one step in from the corner
    // lies inside the box.
    const QColor ligado(0xE0, 0xC1, 0xA3);
    QCOMPARE(imagem.pixelColor(log1.topLeft() + QPoint(1, 1)), ligado);
    QCOMPARE(imagem.pixelColor(cal2.topLeft() + QPoint(1, 1)), ligado);
    QVERIFY(imagem.pixelColor(log2.topLeft() + QPoint(1, 1)) != ligado);
    // the line runs from the left edge at LOG1's middle height to the right edge at CAL2's
    const auto traco = [&](int x, int y) {
        return std::min({imagem.pixelColor(x, y - 1).value(), imagem.pixelColor(x, y).value(),
                         imagem.pixelColor(x, y + 1).value()})
            < 200;
    };
    // Probes just outside the boxes: 10 pixels left of CAL2 and 2 pixels right of LOG1 must cross
    // the line, while beside the unlinked LOG2 nothing is drawn.
    QVERIFY(traco(cal2.left() - 10, cal2.center().y()));
    QVERIFY(traco(log1.right() + 2, log1.center().y()));
    QVERIFY(!traco(log2.right() + 2, log2.center().y()));
    // One click per column selects an entry; the labels show "[code]name - hours", with the 60
    // hours given by entrada.
    clicar(m, true, FEntradas["LOG2"]);
    clicar(m, false, FEntradas["CAL1"]);
    QCOMPARE(m.lbSelecaoAnterior->text(), "[LOG2]LÓGICA APLICADA - 60");
    QCOMPARE(m.lbSelecaoAtual->text(), "[CAL1]CÁLCULO I - 60");
    capturarTela(&m, "mapa_equivalencia");
    QVERIFY(msgs.textos().isEmpty());
}

void TstRequisitos::mapa_junta_as_ligacoes_de_uma_disciplina_e_retira_a_ultima()
{
    TMensagensTeste msgs;
    TfrmMapaEquivalencia m(*FSessao, FAberta, FBloqueada, true);
    mostrarAtiva(&m);
    // Selects the left entry and CAL3, sets the kind and defines the link between them.
    const auto ligar = [&](const char *de, const char *tipo) {
        clicar(m, true, FEntradas[de]);
        clicar(m, false, FEntradas["CAL3"]);
        m.cbTipo->setCurrentText(tipo);
        m.btDefinirLigacao->click();
    };
    ligar("LOG1", "E");
    QCOMPARE(equivalencias(), "E:GEO1>FIS1 ; E:LOG1>CAL3");
    // A second left entry for CAL3 joins the existing equivalence, whose kind becomes OU, instead
    // of creating a new one.
    ligar("LOG2", "OU");
    QCOMPARE(equivalencias(), "E:GEO1>FIS1 ; OU:LOG1+LOG2>CAL3");
    ligar("LOG2", "OU"); // the same link again adds nothing
    QCOMPARE(equivalencias(), "E:GEO1>FIS1 ; OU:LOG1+LOG2>CAL3");
    // Two drawn lines, one per left entry, for the one stored equivalence.
    QCOMPARE(m.Desenho->ligacoes().size(), 2);

    // Each removal is confirmed with a queued Yes.
    const auto retirar = [&](const char *de) {
        clicar(m, true, FEntradas[de]);
        clicar(m, false, FEntradas["CAL3"]);
        msgs.responder(QMessageBox::Yes);
        m.btRetirarLigacao->click();
    };
    retirar("LOG1");
    QCOMPARE(equivalencias(), "E:GEO1>FIS1 ; OU:LOG2>CAL3");
    // Removing the last left entry deletes the whole equivalence, not only its link row.
    retirar("LOG2");
    QCOMPARE(equivalencias(), "E:GEO1>FIS1");
    QVERIFY(m.Desenho->ligacoes().isEmpty());
    QCOMPARE(msgs.textos(), QStringList(2, "Confirmação / Tem certeza que deseja exluir esta ligação"));
    // no link between the selections: nothing is asked
    m.btRetirarLigacao->click();
    QCOMPARE(msgs.textos().size(), 2);
    QVERIFY(msgs.roteiroCumprido());
}

void TstRequisitos::mapa_da_primeira_estrutura_nao_tem_coluna_anterior()
{
    TMensagensTeste msgs;
    TfrmEstruturaCurso editor(*FSessao, FBloqueada);
    mostrarAtiva(&editor);
    bool aberto = false;
    // The map opened from the editor has the locked 2020 structure as current, and ENG has no
    // earlier structure. So the previous label is empty, LOG1 is in the right column, and the GEO1
    // equivalence, touching neither side, draws nothing.
    msgs.aoAbrirDialogo([&](QDialog &dialogo) {
        auto &m = static_cast<TfrmMapaEquivalencia &>(dialogo);
        aberto = true;
        QVERIFY(m.lbAnterior->text().isEmpty());
        QCOMPARE(m.lbAtual->text(), "2020/1");
        QVERIFY(m.Desenho->area(false, FEntradas["LOG1"]).isValid());
        QVERIFY(m.Desenho->ligacoes().isEmpty());
        // the structure is locked: the links are only read
        QVERIFY(!m.btDefinirLigacao->isEnabled());
        QVERIFY(!m.btRetirarLigacao->isEnabled());
    });
    editor.btMapaEquivalencia->click();
    QVERIFY(aberto);
    QVERIFY(msgs.roteiroCumprido());
}

QTEST_MAIN(TstRequisitos)
#include "tst_requisitos.moc"
