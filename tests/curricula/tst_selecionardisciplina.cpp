/*
 * Opens the discipline picker on a session and checks which offerings it lists for each search
 * text and validity option, what its status bar reports, and which record it hands back.
 * initTestCase creates, once for all tests, two courses with disciplines whose syllabus either has
 * no end date or ended in 2021, one entry switched off in its structure, and a newer ENG
 * structure. oferta writes the discipline, syllabus, grade row and structure entry in a single
 * statement. Each test builds a fresh picker and reads the names from its model's disciplina
 * column.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "curricula/UnSelecionarDisciplina.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

using Validade = TFrmSelecionarDisciplina::Validade;
// Registered as a metatype so Validade can be a column of QTest data rows.
Q_DECLARE_METATYPE(Validade)

// The discipline picker: what each search and validity option finds, and the row it hands back.
class TstSelecionarDisciplina : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void busca_encontra_so_o_que_corresponde_data();
    void busca_encontra_so_o_que_corresponde();
    void texto_em_branco_nao_consulta_e_mantem_a_lista();
    void ativas_grade_fica_na_ultima_estrutura_de_cada_curso();
    void ok_devolve_a_linha_escolhida();

private:
    // An offering of a new discipline on the structure; its syllabus ends on fim (null: current).
    // Returns the structure entry.
    int oferta(int estrutura, const QString &codigo, const QString &nome, const QVariant &fim, bool ativa = true);
    static QStringList nomes(const TFrmSelecionarDisciplina &s);

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FCivil, FDireito;
    int FEstruturaNova = 0, FCalculo = 0;
};

int TstSelecionarDisciplina::oferta(int estrutura, const QString &codigo, const QString &nome, const QVariant &fim,
                                    bool ativa)
{
    // Each CTE passes its returned id to the next, so the four rows are written in one statement
    // and the faculty is taken from the structure's course. A null fim binds as a NULL date, which
    // leaves the syllabus open-ended; the 45 and 15 hours are checked back in
    // ok_devolve_a_linha_escolhida.
    return FBanco.conexao()
        .valor("WITH d AS (INSERT INTO secretaria.disciplinas (codigo, nome, ch_total, faculdade_id) "
               "  SELECT :codigo, :nome, 60, c.faculdade_id FROM secretaria.estruturas_curriculares e "
               "  JOIN secretaria.cursos c ON c.id = e.curso_id WHERE e.id = :e RETURNING id), "
               "em AS (INSERT INTO secretaria.ementas (disciplina_id, ementa, vigencia_de, vigencia_ate) "
               "  SELECT id, 'texto', DATE '2015-01-01', CAST(:fim AS date) FROM d RETURNING id), "
               "g AS (INSERT INTO secretaria.grade_disciplinar (ementa_id, tipo, tipo_unidade, ch_teorica, ch_pratica) "
               "  SELECT id, 'OBR', 'C', 45, 15 FROM em RETURNING id) "
               "INSERT INTO secretaria.estruturas_grades (estrutura_curricular_id, grade_disciplinar_id, ativa) "
               "SELECT :e, id, :ativa FROM g RETURNING id",
               {{"codigo", codigo}, {"nome", nome}, {"e", estrutura}, {"fim", fim}, {"ativa", ativa}})
        .toInt();
}

void TstSelecionarDisciplina::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    FCivil = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL", 2019);
    FDireito = f.cursoComEstrutura("DIR", "DIREITO", 2020);
    // A null QDate: passed as fim, it stores no end date, and such a syllabus is what the Ativas
    // option lists.
    const QVariant atual(QMetaType(QMetaType::QDate));
    const QDate encerrada(2021, 6, 30);
    FCalculo = oferta(FCivil.estrutura, "ENG001", "CÁLCULO DIFERENCIAL E INTEGRAL", atual);
    oferta(FCivil.estrutura, "ENG002", "CALCULO NUMERICO", encerrada);
    oferta(FCivil.estrutura, "ENG003", "ESTATÍSTICA 100% APLICADA", atual);
    oferta(FCivil.estrutura, "ENG004", "ESTATÍSTICA 1000 APLICADA", atual);
    oferta(FCivil.estrutura, "ENG005", "D'ÁVILA: LEITURAS", atual);
    oferta(FCivil.estrutura, "ENG006", "DAVILA E OUTROS", atual);
    // Switched off in its structure: no search below lists it, under any validity.
    oferta(FCivil.estrutura, "ENG007", "CALCULO RETIRADO DA GRADE", atual, false);
    oferta(FDireito.estrutura, "DIR001", "CÁLCULO JURÍDICO", atual);
    // a newer structure of the civil engineering course holds a discipline of its own
    FEstruturaNova = FBanco.conexao()
                         .valor("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, estado) "
                                "VALUES (:c, 2023, 0) RETURNING id",
                                {{"c", FCivil.curso}})
                         .toInt();
    oferta(FEstruturaNova, "ENG101", "CÁLCULO NOVO", atual);
    // A plain session with no rights set up here; the picker is the only code that uses it.
    FSessao = FBanco.novaSessao("teste");
}

QStringList TstSelecionarDisciplina::nomes(const TFrmSelecionarDisciplina &s)
{
    return valoresDaColuna(s.QProcurar->modelo(), QStringLiteral("disciplina"));
}

void TstSelecionarDisciplina::busca_encontra_so_o_que_corresponde_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Validade>("validade");
    QTest::addColumn<QStringList>("esperados");
    // "calculo" finds CÁLCULO, so case and accents are ignored; the ended CALCULO NUMERICO shows
    // only under Inativas or Todas.
    const QStringList atuais{"CÁLCULO DIFERENCIAL E INTEGRAL", "CÁLCULO JURÍDICO", "CÁLCULO NOVO"};
    QTest::newRow("somente ativas: sem data de fim") << "calculo" << Validade::Ativas << atuais;
    QTest::newRow("somente inativas: com data de fim")
        << "calculo" << Validade::Inativas << QStringList{"CALCULO NUMERICO"};
    QTest::newRow("todas") << "CALCULO" << Validade::Todas
                           << QStringList{"CÁLCULO DIFERENCIAL E INTEGRAL", "CÁLCULO JURÍDICO", "CÁLCULO NOVO",
                                          "CALCULO NUMERICO"};
    QTest::newRow("palavras separadas, sem acento")
        << "calculo integral" << Validade::Ativas << QStringList{"CÁLCULO DIFERENCIAL E INTEGRAL"};
    // The code search "eng00" reaches ENG001 to ENG006, but not the switched-off ENG007 or ENG101.
    QTest::newRow("pelo código") << "eng00" << Validade::Todas << QStringList{"CÁLCULO DIFERENCIAL E INTEGRAL",
                                                                              "CALCULO NUMERICO",
                                                                              "D'ÁVILA: LEITURAS",
                                                                              "DAVILA E OUTROS",
                                                                              "ESTATÍSTICA 100% APLICADA",
                                                                              "ESTATÍSTICA 1000 APLICADA"};
    // "%", "_" and the quote are matched as themselves: "100%" skips the 1000 name, "D_VILA" finds
    // neither DAVILA name, and "d'avila" finds D'ÁVILA but not DAVILA.
    QTest::newRow("% ao pé da letra") << "100%" << Validade::Ativas << QStringList{"ESTATÍSTICA 100% APLICADA"};
    QTest::newRow("_ ao pé da letra") << "D_VILA" << Validade::Ativas << QStringList{};
    QTest::newRow("aspas ao pé da letra") << "d'avila" << Validade::Ativas << QStringList{"D'ÁVILA: LEITURAS"};
    QTest::newRow("barra invertida") << "\\" << Validade::Todas << QStringList{};
}

void TstSelecionarDisciplina::busca_encontra_so_o_que_corresponde()
{
    QFETCH(QString, texto);
    QFETCH(Validade, validade);
    QFETCH(QStringList, esperados);
    TMensagensTeste msgs;
    TFrmSelecionarDisciplina s(*FSessao);
    s.definirValidade(validade);
    QVERIFY(mostrarAtiva(&s));
    // The search runs as the text is typed; no Return is pressed.
    QTest::keyClicks(s.txtProcurar, texto);
    QCOMPARE(nomes(s), esperados);
    QCOMPARE(msgs.textos(), QStringList{});
    // The status bar gives the row count, for example "Registros encontrados:1 registros" for one
    // match.
    QCOMPARE(s.statusBar->currentMessage(), QStringLiteral("Registros encontrados:%1 registros").arg(esperados.size()));
}

void TstSelecionarDisciplina::texto_em_branco_nao_consulta_e_mantem_a_lista()
{
    TFrmSelecionarDisciplina s(*FSessao);
    QVERIFY(mostrarAtiva(&s));
    QCOMPARE(s.QProcurar->modelo()->rowCount(), 0);
    QTest::keyClicks(s.txtProcurar, "juridico");
    QCOMPARE(nomes(s), QStringList{"CÁLCULO JURÍDICO"});
    // Statements sent on the session are counted around the blank text: neither clearing the box
    // nor typing spaces may send any, and the last results stay.
    const int antes = FSessao->Conexao.instrucoes();
    s.txtProcurar->clear();
    QTest::keyClicks(s.txtProcurar, "   ");
    QCOMPARE(FSessao->Conexao.instrucoes(), antes);
    QCOMPARE(nomes(s), QStringList{"CÁLCULO JURÍDICO"});
    // another validity choice applies to the text at once; a double-click on an empty list chooses nothing
    s.txtProcurar->setText("juridico");
    // Choosing Inativas reruns the search for "juridico" at once, and as that syllabus has no end
    // date the list empties.
    s.rbInativas->click();
    QCOMPARE(nomes(s), QStringList{});
    // A double click on the empty grid must not close the picker.
    QTest::mouseDClick(s.grid->viewport(), Qt::LeftButton);
    QVERIFY(s.isVisible());
}

void TstSelecionarDisciplina::ativas_grade_fica_na_ultima_estrutura_de_cada_curso()
{
    TFrmSelecionarDisciplina s(*FSessao);
    // ativasGrade keeps only the newest structure of each course, DIR's 2020 one and ENG's 2023
    // one, so ENG001 from ENG's 2019 structure drops out.
    s.ativasGrade = true;
    QVERIFY(mostrarAtiva(&s));
    QTest::keyClicks(s.txtProcurar, "calculo");
    QCOMPARE(nomes(s), (QStringList{"CÁLCULO JURÍDICO", "CÁLCULO NOVO"}));
    s.cursoId = FCivil.curso;
    // filtrar is called by hand after cursoId or ativasGrade changes, to rerun the search with the
    // new fields.
    s.filtrar();
    QCOMPARE(nomes(s), QStringList{"CÁLCULO NOVO"});
    s.ativasGrade = false;
    s.filtrar();
    // Without ativasGrade both ENG structures count, still limited to current syllabi, since
    // Ativas is the default.
    QCOMPARE(nomes(s), (QStringList{"CÁLCULO DIFERENCIAL E INTEGRAL", "CÁLCULO NOVO"}));
}

void TstSelecionarDisciplina::ok_devolve_a_linha_escolhida()
{
    TMensagensTeste msgs;
    TFrmSelecionarDisciplina s(*FSessao);
    s.cursoId = FCivil.curso;
    // The handler runs while executar shows the picker, so it acts on the open dialog and ends it
    // with OK.
    msgs.aoAbrirDialogo([&](QDialog &) {
        QVERIFY(widgetsSemNome(&s).isEmpty());
        QCOMPARE(s.rbAtivas->isChecked(), true);
        QTest::keyClicks(s.txtProcurar, "diferencial");
        capturarTela(&s, QStringLiteral("FrmSelecionarDisciplina"));
        s.btOK->click();
    });
    QCOMPARE(TMensagens::executar(s), int(QDialog::Accepted));
    const QSqlRecord r = s.registroAtual();
    QStringList campos;
    for (int i = 0; i < r.count(); ++i)
        campos << r.fieldName(i);
    // The fields of the returned record, checked in this exact order.
    QCOMPARE(campos,
             (QStringList{"grade_id", "cd_disciplina", "disciplina", "ch_total", "ch_teorica", "ch_pratica", "cd_curso",
                          "curso", "estrutura", "lotacao", "disciplina_id", "tipo_unidade", "tipo", "faculdade_nome"}));
    QCOMPARE(r.value("grade_id").toInt(), FCalculo);
    QCOMPARE(r.value("cd_disciplina").toString(), QStringLiteral("ENG001"));
    QCOMPARE(r.value("ch_teorica").toInt(), 45);
    QCOMPARE(r.value("ch_pratica").toInt(), 15);
    QCOMPARE(r.value("curso").toString(), QStringLiteral("ENGENHARIA CIVIL"));
    // The 2019 structure is shown as "2019/1".
    QCOMPARE(r.value("estrutura").toString(), QStringLiteral("2019/1"));
    QCOMPARE(r.value("lotacao").toString(), QStringLiteral("ENG"));
    QCOMPARE(r.value("faculdade_nome").toString(), QStringLiteral("FACULDADE DE ENGENHARIA CIVIL"));
    QCOMPARE(r.value("tipo").toString(), QStringLiteral("OBR"));

    // "&Fechar" hands nothing back
    msgs.aoAbrirDialogo([&](QDialog &) { s.btFechar->click(); });
    QCOMPARE(TMensagens::executar(s), int(QDialog::Rejected));
}

QTEST_MAIN(TstSelecionarDisciplina)
#include "tst_selecionardisciplina.moc"
