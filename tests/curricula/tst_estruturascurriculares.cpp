/*
 * Qt Test case that drives the curricular structure screens against a test database and checks the
 * rows they write and the messages they show. initTestCase builds three sessions with different
 * rights, plus two courses, an open 2024 structure and three students with history rows, and every
 * later slot reads that shared state. Each slot opens a form for one session, registers handlers
 * on TMensagensTeste for the dialogs and questions the click will raise, clicks a button, and then
 * queries the tables. Most slots delete or restore the rows they changed, so the slots that follow
 * start from the same students and structures.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "curricula/UnAlunosNaEstrutura.h"
#include "curricula/UnEstruturaCurso.h"
#include "curricula/UnEstruturaEixo.h"
#include "curricula/UnEstruturasCurriculares.h"
#include "curricula/UnImportarEstrutura.h"
#include "curricula/UnNovaEstrutura.h"
#include "curricula/UnSelecionarAcademicosParaEstrutura.h"
#include "forms/UnLista.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The screens around the structure editor: the list with its state changes, creating a structure,
// importing another's entries and moving students onto a structure.
class TstEstruturasCurriculares : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void criar_grava_as_horas_digitadas_e_abre_a_nova_data();
    void criar_grava_as_horas_digitadas_e_abre_a_nova();
    void estado_muda_so_com_direito_data();
    void estado_muda_so_com_direito();
    void excluir_recusa_estrutura_com_alunos_e_leva_o_resto();
    void importar_copia_as_entradas_ativas();
    void eixo_soma_as_horas_e_desativa_a_ementa();
    void mover_vinculos_refaz_equivalencias_numa_transacao_data();
    void mover_vinculos_refaz_equivalencias_numa_transacao();

private:
    // Runs a query and reads its first value as an int; count(*) checks and id lookups go through
    // here.
    int valor(const QString &sql) const { return FBanco.valor(sql).toInt(); }
    // Same as valor but keeps the value as text, used for concat_ws and string_agg results
    // compared whole.
    QString texto(const QString &sql) const { return FBanco.valor(sql).toString(); }
    // The list, shown, with the row of estrutura current.
    std::unique_ptr<TfrmEstruturasCurriculares> lista(TSessao &sessao, int estrutura);
    // Inserts a bare structure row of the given course, year, number and state and returns its new
    // id.
    int estrutura(int curso, int ano, int numero, int estado);

    // Test database shared by every slot; the sessions and the fixture rows all live in it.
    TBancoTeste FBanco;
    // Three logins whose rights are set in initTestCase: full editing, editing plus closing, and
    // read only.
    std::unique_ptr<TSessao> FEditor, FEncerrador, FLeitor;
    // FCurso holds the three students and their locked 2020 structure; FNova is the course where
    // slots create and delete their own structures.
    TFabricaTeste::Curso FCurso, FNova;
    // cursa_curso ids and history row ids of the three students, in the order the students were
    // inserted.
    QList<int> FVinculos, FHistoricos;
    // FDestino is the open 2024 structure of FCurso; FGradeNova is the grade_disciplinar id of
    // ENG100 inside it.
    int FDestino = 0, FGradeNova = 0;
};

int TstEstruturasCurriculares::estrutura(int curso, int ano, int numero, int estado)
{
    // Values go in as named binds and RETURNING hands back the id, so callers never look the row
    // up again.
    return FBanco.conexao()
        .valor("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero, estado) "
               "VALUES (:c, :a, :n, :e) RETURNING id",
               {{"c", curso}, {"a", ano}, {"n", numero}, {"e", estado}})
        .toInt();
}

void TstEstruturasCurriculares::initTestCase()
{
    // A failure here stops the whole test case, because no slot can run without the database.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const int editores = f.grupo("ESTRUTURAS", 1), encerradores = f.grupo("ENCERRAMENTO", 1),
              leitores = f.grupo("CONSULTA", 2);
    f.funcionario("editor", "7300001");
    f.membro(editores, "7300001");
    f.direito(editores, "7300001", "ESTRUTURA", "ESTRUTURA", true, true, true, true);
    f.direito(editores, "7300001", "ESTRUTURA_EIXO", "ESTRUTURA", true, true, true, true);
    f.funcionario("encerrador", "7300002");
    f.membro(encerradores, "7300002");
    f.direito(encerradores, "7300002", "ESTRUTURA", "ESTRUTURA", true, true, true, true);
    // Only the closer also gets ESTRUTURA_ENCERRAR, and the reopen rows of the state test hang on
    // that difference.
    f.direito(encerradores, "7300002", "ESTRUTURA_ENCERRAR", "Gerência", true, true, true, true);
    f.funcionario("leitor", "7300003");
    f.membro(leitores, "7300003");
    // The reader gets just the first of the four flags, which the state and axis tests expect to
    // leave the lock and change buttons disabled.
    f.direito(leitores, "7300003", "ESTRUTURA", "ESTRUTURA", true, false, false, false);
    FEditor = FBanco.novaSessao("editor", "7300001");
    FEncerrador = FBanco.novaSessao("encerrador", "7300002");
    FLeitor = FBanco.novaSessao("leitor", "7300003");

    // three students of 2022 on the course's locked structure of 2020, each with a history row of a
    // discipline that only the open structure of 2024 offers
    FCurso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL", 2020);
    // A second course, so that structures created and deleted by the slots never touch the
    // students' course.
    FNova = f.cursoComEstrutura("ARQ", "ARQUITETURA", 2020);
    // Same course as the students but state 0, which makes it the destination of the move test.
    FDestino = estrutura(FCurso.curso, 2024, 1, 0);
    FGradeNova = f.disciplinaNaEstrutura(FDestino, "ENG100", "RESISTÊNCIA DOS MATERIAIS", 60);
    // The discipline is reached through the syllabus of FGradeNova, so each history row names the
    // discipline that the 2024 structure offers.
    const int disciplina = valor(QStringLiteral("SELECT e.disciplina_id FROM secretaria.grade_disciplinar g "
                                                "JOIN secretaria.ementas e ON e.id = g.ementa_id WHERE g.id = %1")
                                     .arg(FGradeNova));
    const int periodo = f.periodo(2022, 1);
    const QStringList nomes = {"ANA LIMA", "BRUNO COSTA", "CARLA DIAS"};
    for (int i = 0; i < nomes.size(); ++i) {
        // cpf(i + 1) and the suffix keep the three students distinct, for example 2022ENG1 to
        // 2022ENG3.
        const auto a = f.alunoComVinculo(nomes[i], TFabricaTeste::cpf(i + 1), FCurso,
                                         QStringLiteral("2022ENG%1").arg(i + 1), 2022);
        f.ocorrencia(a.cursaCurso, "IVE", periodo, QDate(2022, 2, 1));
        FVinculos << a.cursaCurso;
        // The history rows get no equivalence rows here, which is why the move test expects a
        // count of 0 per bond before it runs.
        FHistoricos << FBanco.conexao()
                           .valor("INSERT INTO secretaria.historicos (cursa_curso_id, disciplina_id, "
                                  "codigo_disciplina, nome_disciplina, ch_total, ano, semestre, nota, resultado) "
                                  "VALUES (:cc, :d, 'ENG100', 'RESISTÊNCIA DOS MATERIAIS', 60, 2022, 1, 8, 'AP') "
                                  "RETURNING id",
                                  {{"cc", a.cursaCurso}, {"d", disciplina}})
                           .toInt();
    }
}

// Builds and shows the list, then scans column 0 of the grid for the id and makes that row
// current. If no row matches, the current row is left as the form set it, and if several match,
// the last one wins.
std::unique_ptr<TfrmEstruturasCurriculares> TstEstruturasCurriculares::lista(TSessao &sessao, int estrutura)
{
    auto l = std::make_unique<TfrmEstruturasCurriculares>(sessao);
    mostrarAtiva(l.get());
    const QAbstractItemModel *m = l->grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toInt() == estrutura)
            l->grid->setCurrentIndex(m->index(r, 0));
    return l;
}

// Example: for 2031 a structure 1 already exists, so the dialog proposes "2". For 2032 the user
// overrides the proposal with "1", which collides and is refused.
void TstEstruturasCurriculares::criar_grava_as_horas_digitadas_e_abre_a_nova_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<bool>("haPrimeira"); // the course already has structure 1 of that year
    QTest::addColumn<QString>("proposto");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<bool>("criada");
    QTest::newRow("primeira do ano") << 2030 << false << "1"
                                     << "1" << true;
    QTest::newRow("segunda do ano") << 2031 << true << "2"
                                    << "2" << true;
    QTest::newRow("semestre já usado") << 2032 << true << "2"
                                       << "1" << false;
}

void TstEstruturasCurriculares::criar_grava_as_horas_digitadas_e_abre_a_nova()
{
    QFETCH(int, ano);
    QFETCH(bool, haPrimeira);
    QFETCH(QString, proposto);
    QFETCH(QString, escolhido);
    QFETCH(bool, criada);
    // A locked structure 1 of that year is created first, so the dialog has to propose the next
    // number.
    if (haPrimeira)
        estrutura(FNova.curso, ano, 1, 1);
    // another clerk's newer structure must not be the one that opens
    const int antes = valor("SELECT count(*) FROM secretaria.estruturas_curriculares");
    // Seven hours fed in order to edtHoras[0..6] and expected back in the same order: total, then
    // the minimums for required, elective, optional, university, faculty and extension.
    const QList<int> horas = {3200, 2400, 300, 200, 120, 80, 320};
    TMensagensTeste msgs;
    auto l = lista(*FEditor, FNova.estrutura);
    int aberta = -1;
    // The first handler casts to TfrmNovaEstrutura and the second to TfrmEstruturaCurso, so the
    // test relies on the dialogs opening in that order.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto &nova = dynamic_cast<TfrmNovaEstrutura &>(d);
        QVERIFY(widgetsSemNome(&nova).isEmpty());
        // The course combo starts with nothing selected and has to be chosen before the year.
        QCOMPARE(nova.cbCurso->currentIndex(), -1);
        nova.cbCurso->setCurrentIndex(nova.cbCurso->findData(FNova.curso));
        nova.edtAno->setValue(ano);
        QCOMPARE(nova.cbSemestre->currentText(), proposto);
        nova.cbSemestre->setCurrentText(escolhido);
        for (int i = 0; i < horas.size(); ++i)
            nova.edtHoras[i]->setValue(horas[i]);
        capturarTela(&nova, QStringLiteral("frmNovaEstrutura"));
        nova.btSalvar->click();
        // The dialog stays open only when the save was refused.
        QCOMPARE(nova.isVisible(), !criada);
        // The row for year 2099 is inserted after the save but before the editor opens, so the
        // editor must open the saved id rather than the newest row.
        if (criada)
            FBanco.executar(QStringLiteral("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero) "
                                           "VALUES (%1, 2099, 9)")
                                .arg(FCurso.curso));
    });
    msgs.aoAbrirDialogo([&](QDialog &d) { aberta = dynamic_cast<TfrmEstruturaCurso &>(d).estrutura(); });
    l->btNovo->click();
    // Finds the created structure by course, year and chosen number, with the same filter reused
    // for its values and for its id.
    const QString criadaSql = QStringLiteral("FROM secretaria.estruturas_curriculares WHERE curso_id = %1 AND "
                                             "ano = %2 AND numero = %3")
                                  .arg(FNova.curso)
                                  .arg(ano)
                                  .arg(escolhido);
    if (!criada) {
        QCOMPARE(msgs.textos(), QStringList{"Erro / Já existe uma estrutura com este ano e semestre!"});
        QCOMPARE(valor("SELECT count(*) FROM secretaria.estruturas_curriculares"), antes);
        QCOMPARE(aberta, -1);
        return;
    }
    QCOMPARE(msgs.textos().join(u'|'), QString());
    // State 0 means the new structure starts open, followed by the seven hours as typed.
    QCOMPARE(texto(QStringLiteral("SELECT concat_ws('|', estado, ch_total, ch_minima_obr, ch_minima_elt, "
                                  "ch_minima_opt, ch_minima_universidade, ch_minima_faculdade, ch_minima_extensao) ")
                   + criadaSql),
             QStringLiteral("0|3200|2400|300|200|120|80|320"));
    QCOMPARE(aberta, valor(QStringLiteral("SELECT id ") + criadaSql));
    // Exactly one insert log entry whose content starts with the new id.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.sys_torvelo_log WHERE tipo = 'IN' AND tabela = "
                                  "'estruturas_curriculares' AND conteudo LIKE 'id->%1;%'")
                       .arg(aberta)),
             1);
    // Only the 2099 row is removed; the created 2030 and 2031 structures stay in the database.
    FBanco.executar("DELETE FROM secretaria.estruturas_curriculares WHERE ano = 2099");
}

void TstEstruturasCurriculares::estado_muda_so_com_direito_data()
{
    QTest::addColumn<QString>("quem");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("ligado");
    QTest::addColumn<int>("depois");
    QTest::addColumn<bool>("abreEditor");
    // reopening: only with every right on the control that closes structures
    QTest::newRow("reabrir com o direito") << "encerrador" << 1 << "btAbrirAlterar" << true << 0 << true;
    QTest::newRow("reabrir sem o direito") << "editor" << 1 << "btAbrirAlterar" << false << 1 << false;
    QTest::newRow("reabrir estrutura aberta") << "encerrador" << 0 << "btAbrirAlterar" << false << 0 << false;
    // locking: whoever may edit the structures
    QTest::newRow("bloquear com editar") << "editor" << 0 << "btConcluirBloquear" << true << 1 << false;
    QTest::newRow("bloquear só consultando") << "leitor" << 0 << "btConcluirBloquear" << false << 0 << false;
    QTest::newRow("bloquear estrutura bloqueada") << "encerrador" << 1 << "btConcluirBloquear" << false << 1 << false;
}

void TstEstruturasCurriculares::estado_muda_so_com_direito()
{
    QFETCH(QString, quem);
    QFETCH(int, estado);
    QFETCH(QString, botao);
    QFETCH(bool, ligado);
    QFETCH(int, depois);
    QFETCH(bool, abreEditor);
    // an older structure of the course than its newest: reopening asks nothing
    const int id = estrutura(FNova.curso, 2010, 1, estado);
    // A newer locked structure of the same course, so the row under test is never the newest.
    estrutura(FNova.curso, 2011, 1, 1);
    // Any name other than the two listed falls back to the reader session.
    TSessao &s = quem == "encerrador" ? *FEncerrador : quem == "editor" ? *FEditor : *FLeitor;
    TMensagensTeste msgs;
    auto l = lista(s, id);
    // Confirms that lista found the row, so the button states belong to this structure.
    QCOMPARE(l->Lista->chaveAtual().toInt(), id);
    auto *b = l->findChild<QToolButton *>(botao);
    QVERIFY(b);
    QCOMPARE(b->isEnabled(), ligado);
    bool abriu = false, editavel = false;
    // Locking asks a question that is answered Yes; reopening registers no answer, and
    // naoRespondidas later shows that no question went unanswered.
    if (botao == "btConcluirBloquear")
        msgs.responder(QMessageBox::Yes);
    msgs.aoAbrirDialogo([&](QDialog &d) {
        abriu = true;
        editavel = dynamic_cast<TfrmEstruturaCurso &>(d).editavel();
    });
    // QAbstractButton::click does nothing on a disabled button, so in the disabled rows depois
    // equals the starting state.
    b->click();
    QCOMPARE(valor(QStringLiteral("SELECT estado FROM secretaria.estruturas_curriculares WHERE id = %1").arg(id)),
             depois);
    // the reopened structure is editable in the editor that opens on it
    QCOMPARE(abriu, abreEditor);
    QCOMPARE(editavel, abreEditor);
    QCOMPARE(msgs.naoRespondidas(), QStringList{});
    // Removes both structures so the next data row can insert 2010 and 2011 again.
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.estruturas_curriculares WHERE curso_id = %1 AND ano IN "
                                   "(2010, 2011)")
                        .arg(FNova.curso));
}

void TstEstruturasCurriculares::excluir_recusa_estrutura_com_alunos_e_leva_o_resto()
{
    TMensagensTeste msgs;
    // the course's structure of 2020 holds the three students
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.estruturas_curriculares SET estado = 0 WHERE id = %1").arg(FCurso.estrutura));
    auto l = lista(*FEditor, FCurso.estrutura);
    capturarTela(l.get(), QStringLiteral("frmEstruturasCurriculares"));
    l->btExcluir->click();
    QCOMPARE(msgs.textos(),
             QStringList{"Informação... / Não é possível remover a estrutura curricular pois há 3 acadêmico(s) com "
                         "vínculo na estrutura!\nÉ necessário mover os acadêmicos para uma outra estrutura para "
                         "poder remover!"});
    // The refused structure is still there.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.estruturas_curriculares WHERE id = %1")
                       .arg(FCurso.estrutura)),
             1);
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.estruturas_curriculares SET estado = 1 WHERE id = %1").arg(FCurso.estrutura));

    // an empty open structure goes with its entries, prerequisites and equivalences
    const int vazia = estrutura(FNova.curso, 2015, 1, 0);
    TFabricaTeste f(FBanco);
    const int g1 = f.disciplinaNaEstrutura(vazia, "ARQ101", "DESENHO I", 60);
    const int g2 = f.disciplinaNaEstrutura(vazia, "ARQ102", "DESENHO II", 60);
    // Links the two entries of the empty structure by a prerequisite and by equivalence 950, so
    // deleting the structure must also take rows that point at its entries.
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.requisitos (grade_id, requisito_id) SELECT b.id, a.id FROM "
                       "secretaria.estruturas_grades a, secretaria.estruturas_grades b WHERE a.grade_disciplinar_id "
                       "= %1 AND b.grade_disciplinar_id = %2;"
                       "INSERT INTO secretaria.equivalencias (id, tipo) VALUES (950, 'E');"
                       "INSERT INTO secretaria.equivalencias_de SELECT 950, id FROM secretaria.estruturas_grades "
                       "WHERE grade_disciplinar_id = %1;"
                       "INSERT INTO secretaria.equivalencias_para SELECT 950, id FROM secretaria.estruturas_grades "
                       "WHERE grade_disciplinar_id = %2")
            .arg(g1)
            .arg(g2));
    auto outra = lista(*FEditor, vazia);
    msgs.limpar();
    // Answers the confirmation that the delete of a structure without students asks.
    msgs.responder(QMessageBox::Yes);
    outra->btExcluir->click();
    QCOMPARE(msgs.textos(),
             QStringList{"Confirmação... / Deseja realmente excluir a estrutura curricular 2015/1 do "
                         "curso [ARQ] - [ARQ] - ARQUITETURA?"});
    // Adds the three counts, so 0 proves that the structure, its entries and equivalence 950 are
    // all gone.
    QCOMPARE(valor(QStringLiteral("SELECT (SELECT count(*) FROM secretaria.estruturas_curriculares WHERE id = %1) + "
                                  "(SELECT count(*) FROM secretaria.estruturas_grades WHERE estrutura_curricular_id = "
                                  "%1) + (SELECT count(*) FROM secretaria.equivalencias WHERE id = 950)")
                       .arg(vazia)),
             0);
}

void TstEstruturasCurriculares::importar_copia_as_entradas_ativas()
{
    TFabricaTeste f(FBanco);
    // Locked source with three entries: one moved to group 'A1', one left plain and one marked
    // inactive.
    const int origem = estrutura(FNova.curso, 2016, 1, 1);
    const int agrupada = f.disciplinaNaEstrutura(origem, "ARQ201", "TEORIA DA ARQUITETURA", 60);
    f.disciplinaNaEstrutura(origem, "ARQ202", "URBANISMO", 60);
    const int inativa = f.disciplinaNaEstrutura(origem, "ARQ203", "MAQUETES", 60);
    FBanco.executar(QStringLiteral("UPDATE secretaria.estruturas_grades SET grupo = 'A1' WHERE grade_disciplinar_id = "
                                   "%1; UPDATE secretaria.estruturas_grades SET ativa = false WHERE "
                                   "grade_disciplinar_id = %2")
                        .arg(agrupada)
                        .arg(inativa));
    const int destino = estrutura(FNova.curso, 2017, 1, 0);
    // Counts active destination entries with an empty group; two per import are expected, the
    // number of active source entries.
    const QString copiadas = QStringLiteral("SELECT count(*) FROM secretaria.estruturas_grades WHERE "
                                            "estrutura_curricular_id = %1 AND ativa AND grupo = ''")
                                 .arg(destino);
    TMensagensTeste msgs;
    for (int vez = 1; vez <= 2; ++vez) {
        // A fresh dialog each pass, so the second import starts from nothing left over by the
        // first.
        TfrmImportarEstrutura d(*FEditor, destino);
        QVERIFY(mostrarAtiva(&d));
        QTest::keyClicks(d.txtProcurar, "arq");
        // The destination structure itself is not offered as a source.
        QVERIFY(!valoresDaColuna(d.QProcurar->modelo(), "id").contains(QString::number(destino)));
        // Makes the source row current by id, since the filter may list other structures of the
        // course.
        for (int r = 0; r < d.QProcurar->quantidade(); ++r)
            if (d.QProcurar->modelo()->record(r).value("id").toInt() == origem)
                d.grid->setCurrentIndex(d.QProcurar->modelo()->index(r, 0));
        // Each pass has its own import confirmation to answer.
        msgs.responder(QMessageBox::Yes);
        d.btImportar->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // a second import adds the entries again
        QCOMPARE(valor(copiadas), 2 * vez);
    }
    // Only the first message is checked; it names the source year and number and its course.
    QCOMPARE(msgs.textos().value(0),
             QStringLiteral("Confirmação... / Deseja realmente importar a estrutura 2016/1\n "
                            "do curso ARQ - ARQUITETURA"));
}

void TstEstruturasCurriculares::eixo_soma_as_horas_e_desativa_a_ementa()
{
    // two disciplines of the university's axis and one whose syllabus has ended
    TFabricaTeste f(FBanco);
    QList<int> ementas;
    // Two syllabi have no end date and UNI003's ended in 2020, so only two disciplines count as
    // current.
    for (const auto &[codigo, nome, ch, fim] :
         {std::tuple{"UNI001", "LEITURA E ESCRITA", 60, false}, std::tuple{"UNI002", "ÉTICA", 45, false},
          std::tuple{"UNI003", "CIDADANIA", 30, true}}) {
        const int grade = f.disciplinaNaEstrutura(FNova.estrutura, codigo, nome, ch);
        ementas << valor(QStringLiteral("SELECT ementa_id FROM secretaria.grade_disciplinar WHERE id = %1").arg(grade));
        // tipo_unidade 'U' puts the discipline in the axis; vigencia_ate is set to a past date or
        // left NULL.
        FBanco.executar(QStringLiteral("UPDATE secretaria.grade_disciplinar SET tipo_unidade = 'U' WHERE id = %1;"
                                       "UPDATE secretaria.ementas SET vigencia_ate = %2 WHERE id = %3")
                            .arg(grade)
                            .arg(fim ? "DATE '2020-12-31'" : "NULL")
                            .arg(ementas.last()));
    }
    TMensagensTeste msgs;
    TfrmEstruturaEixo eixo(*FEditor);
    QVERIFY(mostrarAtiva(&eixo));
    QVERIFY(widgetsSemNome(&eixo).isEmpty());
    capturarTela(&eixo, QStringLiteral("frmEstruturaEixo"));
    // Only the two current disciplines are listed, in name order, and the total is 60 + 45 = 105.
    QCOMPARE(valoresDaColuna(eixo.Lista->modelo(), "nome"), (QStringList{"ÉTICA", "LEITURA E ESCRITA"}));
    QCOMPARE(eixo.lbTotal->text(), QStringLiteral("C.H. total: 105"));
    // Row 0 is ÉTICA, given the order checked above.
    eixo.grid->setCurrentIndex(eixo.Lista->modelo()->index(0, 3));
    eixo.btDesativarDisciplina->click();
    QCOMPARE(valoresDaColuna(eixo.Lista->modelo(), "nome"), QStringList{"LEITURA E ESCRITA"});
    // ementas[1] is ÉTICA's syllabus; deactivating it sets its end to today rather than deleting
    // anything.
    QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM secretaria.ementas WHERE id = %1 AND vigencia_ate = "
                                  "CURRENT_DATE")
                       .arg(ementas[1])),
             1);
    // whoever only reads the structures changes nothing here
    TfrmEstruturaEixo leitura(*FLeitor);
    QVERIFY(mostrarAtiva(&leitura));
    // All three change buttons are disabled for the read-only session; the object name shows which
    // one failed.
    for (QToolButton *b : {leitura.btAdicionarDisciplina, leitura.btAlterarDisciplina, leitura.btDesativarDisciplina})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // No message at all, so the deactivation asked no question and reported nothing.
    QCOMPARE(msgs.textos(), QStringList{});
}

void TstEstruturasCurriculares::mover_vinculos_refaz_equivalencias_numa_transacao_data()
{
    // the move runs BEGIN, then for each bond its UPDATE and its equivalences, then COMMIT
    QTest::addColumn<int>("falhaNa");
    // With three bonds, BEGIN is instruction 1 and the bonds take 2-3, 4-5 and 6-7, so 6 fails the
    // third UPDATE, 7 its equivalences, 8 the COMMIT, and 0 fails none.
    QTest::newRow("sem falha") << 0;
    QTest::newRow("falha ao mover o terceiro") << 6;
    QTest::newRow("falha nas equivalências do terceiro") << 7;
    QTest::newRow("falha ao confirmar") << 8;
}

void TstEstruturasCurriculares::mover_vinculos_refaz_equivalencias_numa_transacao()
{
    QFETCH(int, falhaNa);
    // Per bond, in id order, "structure:number of history equivalences", joined with commas into
    // one string.
    const QString onde = QStringLiteral("SELECT string_agg(concat_ws(':', cc.estrutura_curricular_id, "
                                        "(SELECT count(*) FROM secretaria.historicos_equivalencia he JOIN "
                                        "secretaria.historicos h ON h.id = he.historico_id WHERE h.cursa_curso_id = "
                                        "cc.id)), ',' ORDER BY cc.id) FROM secretaria.cursa_curso cc WHERE cc.id IN "
                                        "(%1, %2, %3)")
                             .arg(FVinculos[0])
                             .arg(FVinculos[1])
                             .arg(FVinculos[2]);
    const QString antes = texto(onde);
    // All three start on the locked 2020 structure with no equivalences.
    QCOMPARE(antes, QStringLiteral("%1:0,%1:0,%1:0").arg(FCurso.estrutura));
    TMensagensTeste msgs;
    // The form lists the students of the 2024 structure, which has none yet.
    TFrmAlunosNaEstrutura alunos(*FEditor, FDestino);
    QVERIFY(mostrarAtiva(&alunos));
    QVERIFY(widgetsSemNome(&alunos).isEmpty());
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto &sel = dynamic_cast<TFrmSelecionarAcademicosParaEstrutura &>(d);
        QVERIFY(widgetsSemNome(&sel).isEmpty());
        QCOMPARE(sel.btCurso->text(), QStringLiteral("[ENG]ENGENHARIA CIVIL"));
        // nothing is listed before an entry year is chosen
        QCOMPARE(sel.modelo->rowCount(), 0);
        // Picks 2022 from the entry-year menu; that is what fills the list.
        for (QAction *a : sel.btAnoIngresso->menu()->actions())
            if (a->text() == "2022")
                a->trigger();
        QCOMPARE(sel.modelo->rowCount(), 3);
        QCOMPARE(sel.modelo->item(0, 5)->text(), QStringLiteral("Ingresso por vestibular"));
        QCOMPARE(sel.modelo->item(0, 6)->text(), QStringLiteral("2020/1"));
        sel.btSelecionarTodos->click();
        capturarTela(&sel, QStringLiteral("FrmSelecionarAcademicosParaEstrutura"));
        // The failure is set just before the move and cleared right after it, so the checks that
        // follow run normally.
        FEditor->Conexao.falharNaInstrucao(falhaNa);
        sel.btMoverSelecionados->click();
        FEditor->Conexao.falharNaInstrucao(0);
    });
    alunos.btAdicionarAcademico->click();
    // No transaction may stay open, whether the move committed or failed.
    QVERIFY(!FEditor->Conexao.emTransacao());
    if (falhaNa > 0) {
        QCOMPARE(msgs.textos(),
                 QStringList{"Erro / Não foi possivel realizar esta operação, entre em contato com o suporte."});
        // Even a failure at the third bond or at COMMIT leaves all three bonds as they were, the
        // first two included.
        QCOMPARE(texto(onde), antes);
        QCOMPARE(alunos.Lista->quantidade(), 0);
        return;
    }
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Operação realizada com sucesso."});
    // each bond follows the structure and its history row now stands for the structure's entry
    QCOMPARE(texto(onde), QStringLiteral("%1:1,%1:1,%1:1").arg(FDestino));
    QCOMPARE(valoresDaColuna(alunos.Lista->modelo(), "nome"), (QStringList{"ANA LIMA", "BRUNO COSTA", "CARLA DIAS"}));
    // Puts every bond back on the 2020 structure and drops every history equivalence, so the next
    // data row sees the same starting string.
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.historicos_equivalencia; UPDATE secretaria.cursa_curso SET "
                                   "estrutura_curricular_id = %1")
                        .arg(FCurso.estrutura));
}

// Runs initTestCase first and then each slot in declaration order, the _data slots feeding their
// rows.
QTEST_MAIN(TstEstruturasCurriculares)
#include "tst_estruturascurriculares.moc"
