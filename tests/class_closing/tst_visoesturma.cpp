// The read-only class views: grades with a column per plan variable, lessons by month, attendance
// marked present or absent.
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "class_closing/UnAulas.h"
#include "class_closing/UnCabecalhoTurma.h"
#include "class_closing/UnFrequenciaDiario.h"
#include "class_closing/UnNotas.h"
#include "class_closing/UnPlanoEnsino.h"
#include "class_closing/UnSelecionarDisciplinaPlanoEnsino.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

// Every test opens its views against one database built once in initTestCase; Qt runs the slots in
// declaration order, and the last two slots add rows (plan status, objective, book, history), so
// the grade tests still see the plan without them.
class TstVisoesTurma : public QObject
{
    Q_OBJECT
private slots:
    // Builds one course and one term with two classes: ALGEBRA has a plan, a theory group and an
    // added practical group, and BIOLOGIA has no plan; Ana is enrolled in both classes and Bruno
    // only in ALGEBRA.
    void initTestCase();
    void notas_tem_uma_coluna_por_variavel_do_plano();
    void turma_sem_plano_abre_notas_sem_cabecalho_nem_variaveis();
    void aulas_tem_uma_aba_por_mes_com_as_aulas_de_todos_os_grupos();
    void frequencia_marca_falta_e_presenca_do_aluno_no_mes();
    void plano_mostra_as_secoes_sem_scripts();
    void planos_das_disciplinas_aprovadas_sao_escolhidos_para_imprimir();

private:
    // The texts of a model, row by row, columns joined by "|".
    static QStringList linhas(const QStandardItemModel *m);
    static QStringList cabecalhos(const QStandardItemModel *m);

    // Test database; FSessao is opened on it only after all rows are written, and every view in
    // this file uses that session.
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // Group ids: FTeoria is the group the factory creates with ALGEBRA, FPratica the practical
    // group inserted by hand, and FSemPlano BIOLOGIA's group, whose class has no teaching plan.
    int FTeoria = 0, FPratica = 0, FSemPlano = 0;
    // ALGEBRA enrolment ids; the grades grid shows them in its first column.
    int FAna = 0, FBruno = 0;
    // Ana's course link, which the plan picker is opened with and the history rows are tied to.
    int FVinculoAna = 0;
};

void TstVisoesTurma::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    const int periodo = f.periodo(2025, 1);
    const int algebra = f.turma(f.disciplinaNaEstrutura(curso.estrutura, "ET101", "ALGEBRA", 60), periodo, curso.curso);
    const int biologia = f.turma(f.disciplinaNaEstrutura(curso.estrutura, "ET102", "BIOLOGIA", 60), periodo, curso.curso);
    // Runs before the practical group is inserted, so ALGEBRA still has a single group and the
    // query returns one row.
    FTeoria = FBanco.valor(QStringLiteral("SELECT id FROM secretaria.grupos WHERE turma_id = %1").arg(algebra)).toInt();
    FSemPlano = FBanco.valor(QStringLiteral("SELECT id FROM secretaria.grupos WHERE turma_id = %1").arg(biologia)).toInt();
    // Adds a second group of type 'P' with 20 places to ALGEBRA; RETURNING hands back its id.
    FPratica = FBanco.valor(QStringLiteral("INSERT INTO secretaria.grupos (turma_id, nome, tipo, vagas) VALUES (%1, 'P1', "
                                           "'P', 20) RETURNING id")
                                .arg(algebra))
                   .toInt();
    // The lecturer of both lesson modules; the lessons view is expected to name them "SERVIDOR
    // PROF".
    const int docente = f.funcionario("prof", "3001", "D");
    const auto ana = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), curso, "2025ENG1");
    const auto bruno = f.alunoComVinculo("BRUNO DIAS", TFabricaTeste::cpf(2), curso, "2025ENG2");
    // Only Ana gets an enrolment occurrence: it fills her "Ocr." cell, and Bruno, who has none, is
    // shown struck out.
    f.ocorrencia(ana.cursaCurso, "MAT", periodo, QDate(2025, 2, 10));
    FAna = f.matricula(ana.cursaCurso, algebra);
    FVinculoAna = ana.cursaCurso;
    FBruno = f.matricula(bruno.cursaCurso, algebra);
    // Gives the class without a plan exactly one student row.
    f.matricula(ana.cursaCurso, biologia);
    // a plan with two variables, Ana graded in both, Bruno in the second only; lessons in March (theory
    // and practical) and April (theory), Ana absent on 10 March
    FBanco.executar(
        QStringLiteral(
            "UPDATE secretaria.matriculas SET media_anual = 7.5, nota_final = 7.5, resultado = 'AP' WHERE id = %1;"
            "INSERT INTO secretaria.planos_ensino (id, turma_id) VALUES (9100, %2);"
            "INSERT INTO secretaria.variaveis (id, plano_ensino_id, nome, ordem) VALUES (9101, 9100, 'P2', 2), "
            "(9102, 9100, 'P1', 1);"
            "INSERT INTO secretaria.notas (matricula_id, variavel_id, valor) VALUES (%1, 9102, 7), (%1, 9101, 8), "
            "(%3, 9101, 4.5);"
            "INSERT INTO secretaria.modulos_aula (id, grupo_id, dia_semana, horario, docente_id) VALUES "
            "(9201, %4, 2, '08:00', %6), (9202, %5, 4, '10:00', %6);"
            "INSERT INTO secretaria.registros_aula (id, conteudo) VALUES (9301, 'Matrizes');"
            "INSERT INTO secretaria.aulas (id, modulo_aula_id, data, hora, registro_aula_id) VALUES "
            "(9401, 9201, DATE '2025-03-10', '08:00', 9301), (9402, 9202, DATE '2025-03-12', '10:00', NULL), "
            "(9403, 9201, DATE '2025-04-07', '08:00', NULL);"
            "INSERT INTO secretaria.faltas (aula_id, matricula_id) VALUES (9401, %1);")
            .arg(FAna)
            .arg(algebra)
            .arg(FBruno)
            .arg(FTeoria)
            .arg(FPratica)
            .arg(docente));
    // Opened last, so every form in the tests reads the finished fixture.
    FSessao = FBanco.novaSessao("sec", "1001");
}

// Empty cells become empty text, so a missing value shows as "||"; for example, Bruno's row reads
// "id||2025ENG2|BRUNO DIAS||4,50||||MA".
QStringList TstVisoesTurma::linhas(const QStandardItemModel *m)
{
    QStringList r;
    for (int l = 0; l < m->rowCount(); ++l) {
        QStringList c;
        for (int col = 0; col < m->columnCount(); ++col)
            c << m->index(l, col).data().toString();
        r << c.join(u'|');
    }
    return r;
}

// Display texts of the horizontal header, one per column, in column order.
QStringList TstVisoesTurma::cabecalhos(const QStandardItemModel *m)
{
    QStringList r;
    for (int c = 0; c < m->columnCount(); ++c)
        r << m->headerData(c, Qt::Horizontal).toString();
    return r;
}

// The variables were inserted with P2 (ordem 2) before P1 (ordem 1), yet the columns come out P1,
// P2, so they follow ordem and not insertion or id; grades print with two decimals and a comma, so
// 7 shows as "7,00".
void TstVisoesTurma::notas_tem_uma_coluna_por_variavel_do_plano()
{
    TMensagensTeste msgs;
    TfrmNotas tela(*FSessao, FTeoria);
    tela.show();
    QCOMPARE(tela.windowTitle(), QStringLiteral("ET101 - ALGEBRA"));
    QCOMPARE(cabecalhos(tela.modelo), (QStringList{"#", "Ocr.", "RGA", "Acadêmico", "P1", "P2", "Média Anual", "Exame",
                                                   "Média Final", "Res."}));
    // The UserRole header of a variable column is "nt_" followed by the variable's name.
    QCOMPARE(tela.modelo->headerData(4, Qt::Horizontal, Qt::UserRole).toString(), QStringLiteral("nt_P1"));
    QCOMPARE(linhas(tela.modelo),
             (QStringList{QStringLiteral("%1|MAT|2025ENG1|ANA LIMA|7,00|8,00|7,50||7,50|AP").arg(FAna),
                          QStringLiteral("%1||2025ENG2|BRUNO DIAS||4,50||||MA").arg(FBruno)}));
    // Bruno has no enrolment occurrence: struck out
    QVERIFY(!tela.modelo->item(0, 3)->font().strikeOut());
    QVERIFY(tela.modelo->item(1, 3)->font().strikeOut());
    // Variable columns are expected to be 44 pixels wide.
    QCOMPARE(tela.grid->columnWidth(4), 44);
    QVERIFY(msgs.mostradas().isEmpty());
}

// A class without a plan falls back to the title "Notas", an empty course label and only the eight
// fixed columns, with Ana as its one row.
void TstVisoesTurma::turma_sem_plano_abre_notas_sem_cabecalho_nem_variaveis()
{
    TMensagensTeste msgs;
    TfrmNotas tela(*FSessao, FSemPlano);
    tela.show();
    QCOMPARE(tela.windowTitle(), QStringLiteral("Notas"));
    QCOMPARE(tela.cabecalho->lbCurso->text(), QString());
    QCOMPARE(cabecalhos(tela.modelo),
             (QStringList{"#", "Ocr.", "RGA", "Acadêmico", "Média Anual", "Exame", "Média Final", "Res."}));
    QCOMPARE(tela.modelo->rowCount(), 1);
    // The diary attendance form, built without being shown, also leaves the course label empty for
    // this class.
    TfrmFrequenciaDiario frequencia(*FSessao, FSemPlano);
    QCOMPARE(frequencia.cabecalho->lbCurso->text(), QString());
    QVERIFY(msgs.mostradas().isEmpty());
}

// Opened through the theory group, yet the March tab also lists the practical group's lesson of 12
// March, so lessons are gathered per class; the tabs carry month names in month order.
void TstVisoesTurma::aulas_tem_uma_aba_por_mes_com_as_aulas_de_todos_os_grupos()
{
    TMensagensTeste msgs;
    TfrmAulas tela(*FSessao, FTeoria);
    tela.show();
    QCOMPARE(tela.tabMeses->count(), 2);
    QCOMPARE(tela.tabMeses->tabText(0), QStringLiteral("Março"));
    QCOMPARE(tela.tabMeses->tabText(1), QStringLiteral("Abril"));
    QCOMPARE(tela.cabecalho->lbCurso->text(), QStringLiteral("ENG - ENGENHARIA CIVIL"));
    // Row layout: day|weekday|group - type|lecturer|content; the content comes from the linked
    // lesson record and stays empty when registro_aula_id is NULL, as in lessons 9402 and 9403.
    tela.tabMeses->setCurrentIndex(0);
    QCOMPARE(linhas(tela.modelo), (QStringList{"10|Segunda-feira|T1 - Teórica|SERVIDOR PROF|Matrizes",
                                               "12|Quarta-feira|P1 - Prática|SERVIDOR PROF|"}));
    tela.tabMeses->setCurrentIndex(1);
    QCOMPARE(linhas(tela.modelo), QStringList{"7|Segunda-feira|T1 - Teórica|SERVIDOR PROF|"});
}

// Tabs read month/year in upper case, and the form opens on the last month (index 1, April);
// choosing a student row refills modeloFrequencia for that student and the chosen month.
void TstVisoesTurma::frequencia_marca_falta_e_presenca_do_aluno_no_mes()
{
    TMensagensTeste msgs;
    TfrmFrequenciaDiario tela(*FSessao, FTeoria);
    tela.show();
    QCOMPARE(tela.tabMeses->count(), 2);
    QCOMPARE(tela.tabMeses->tabText(0), QStringLiteral("MARÇO/2025"));
    QCOMPARE(tela.tabMeses->currentIndex(), 1);
    tela.tabMeses->setCurrentIndex(0);
    // Row 0 is Ana, who has an absence on lesson 9401 and so shows "F".
    tela.gridAlunos->setCurrentIndex(tela.modeloAlunos->index(0, 0));
    // a theory group sees only the theory's lessons
    QCOMPARE(linhas(tela.modeloFrequencia), QStringList{"10|08:00|T1|F"});
    // An absence cell gets a coloured background; a present cell keeps the default empty brush.
    QCOMPARE(tela.modeloFrequencia->item(0, 3)->background().color(), QColor(0xFF, 0x71, 0x71));
    tela.gridAlunos->setCurrentIndex(tela.modeloAlunos->index(1, 0));
    QCOMPARE(linhas(tela.modeloFrequencia), QStringList{"10|08:00|T1|P"});
    QCOMPARE(tela.modeloFrequencia->item(0, 3)->background(), QBrush());
}

// Gives plan 9100 a status, an objective holding an event attribute, a script and an outside
// image, a formula and one book; '' inside the SQL literals is an escaped single quote.
void TstVisoesTurma::plano_mostra_as_secoes_sem_scripts()
{
    FBanco.executar(QStringLiteral(
        "UPDATE secretaria.planos_ensino SET status = 2, objetivo = '<p onclick=\"roubar()\">Objetivo <b>geral</b>"
        "</p><script>document.write(''injetado'')</script><img src=\"http://fora.example/x.png\">', "
        "formula = '(P1 + P2) / 2' WHERE id = 9100;"
        "INSERT INTO biblioteca.materiais (id, titulo, forma_abnt) VALUES (9501, 'Álgebra', 'SILVA, A. Álgebra. 2020.');"
        "INSERT INTO secretaria.livros (plano_ensino_id, material_id) VALUES (9100, 9501);"));
    TMensagensTeste msgs;
    // Opened through the practical group, yet the form shows ALGEBRA's plan, which is reached
    // through the class.
    TfrmPlanoEnsino tela(*FSessao, FPratica);
    tela.show();
    QCOMPARE(tela.windowTitle(), QStringLiteral("ET101 - ALGEBRA"));
    QCOMPARE(tela.lbStatus->text(), QStringLiteral("Aprovado"));
    // the script's text is gone; the outside picture keeps only its place, never fetched
    QCOMPARE(tela.txtObjetivos->toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed(),
             QStringLiteral("Objetivo geral"));
    // The onclick attribute is dropped while the bold text survives as a font-weight style in the
    // HTML.
    QVERIFY(!tela.txtObjetivos->toHtml().contains(QStringLiteral("roubar")));
    QVERIFY(tela.txtObjetivos->toHtml().contains(QStringLiteral("font-weight")));
    QCOMPARE(linhas(tela.modeloLivros), QStringList{"9501|SILVA, A. Álgebra. 2020."});
    // One row per variable, ordered by ordem, with two empty columns and two "Não" flags.
    QCOMPARE(linhas(tela.modeloVariaveis), (QStringList{"1|P1|||Não|Não", "2|P2|||Não|Não"}));
    QCOMPARE(tela.txtFormula->toPlainText(), QStringLiteral("(P1 + P2) / 2"));
    // mostrarFormula brings the "Fórmula" tab to the front.
    tela.mostrarFormula();
    QCOMPARE(tela.pcPlano->tabText(tela.pcPlano->currentIndex()), QStringLiteral("Fórmula"));
    QVERIFY(msgs.mostradas().isEmpty());
}

// The history is filled from Ana's own enrolments through class, grid, syllabus and discipline:
// ET101 gets 7.5 and AP, and every other discipline (BIOLOGIA) gets 2 and RP.
void TstVisoesTurma::planos_das_disciplinas_aprovadas_sao_escolhidos_para_imprimir()
{
    // Ana passed ALGEBRA (whose class has a plan) and failed BIOLOGIA
    FBanco.executar(QStringLiteral(
        "INSERT INTO secretaria.historicos (cursa_curso_id, matricula_id, disciplina_id, codigo_disciplina, "
        "nome_disciplina, ch_total, ano, semestre, nota, resultado) SELECT %1, m.id, e.disciplina_id, d.codigo, "
        "d.nome, 60, 2025, 1, CASE WHEN d.codigo = 'ET101' THEN 7.5 ELSE 2 END, CASE WHEN d.codigo = 'ET101' THEN "
        "'AP' ELSE 'RP' END FROM secretaria.matriculas m JOIN secretaria.grupos g ON g.id = m.grupo_id "
        "JOIN secretaria.turmas t ON t.id = g.turma_id JOIN secretaria.grade_disciplinar gd ON gd.id = "
        "t.grade_disciplinar_id JOIN secretaria.ementas e ON e.id = gd.ementa_id JOIN secretaria.disciplinas d ON "
        "d.id = e.disciplina_id WHERE m.cursa_curso_id = %1")
                        .arg(FVinculoAna));
    TMensagensTeste msgs;
    TfrmSelecionarDisciplinaPlanoEnsino tela(*FSessao, FVinculoAna);
    tela.show();
    QCOMPARE(tela.lbRga->text(), QStringLiteral("2025ENG1"));
    QCOMPARE(tela.lbCurso->text(), QStringLiteral("[ENG]ENGENHARIA CIVIL"));
    QCOMPARE(tela.lstDisponiveis->count(), 1);
    QCOMPARE(tela.lstDisponiveis->item(0)->text(), QStringLiteral("[ET101]ALGEBRA"));
    // Printing with nothing chosen stops at a single alert.
    QTest::mouseClick(tela.btImprimir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Alerta / Escolha ao menos um plano de ensino.")});
    QTest::mouseClick(tela.btAdicionarTodos, Qt::LeftButton);
    QCOMPARE(tela.lstEscolhidos->count(), 1);
    // The chosen plans come back as a comma list that always starts with -1, followed by each
    // chosen plan id; with ALGEBRA chosen it reads "-1,9100".
    QCOMPARE(tela.planosEscolhidos(), QStringLiteral("-1,9100"));
    QTest::mouseClick(tela.btLimparTodos, Qt::LeftButton);
    QCOMPARE(tela.planosEscolhidos(), QStringLiteral("-1"));
    // Clearing leaves only the leading -1 and puts ALGEBRA back in the available list.
    QCOMPARE(tela.lstDisponiveis->count(), 1);
}

QTEST_MAIN(TstVisoesTurma)
#include "tst_visoesturma.moc"
