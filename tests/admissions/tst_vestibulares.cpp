// Selection processes: a new process stores one place row per place it offers, in one go; places
// move between processes and list types only while free, and never twice when two clerks move
// them at once.
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnSessoesSimultaneas.h"
#include "UnVistoriaTeste.h"
#include "admissions/UnEditVestibular.h"
#include "admissions/UnGerenciarVagas.h"
#include "admissions/UnGradeOferta.h"
#include "admissions/UnListaVestibulares.h"
#include "admissions/UnSelecaoProcessoSeletivoAberto.h"
#include "admissions/UnTransferirVagas.h"
#include "admissions/UnVagasDisponiveis.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnLista.h"
#include "reports/UnRelatorios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using Quantidades = QList<int>; // universal, I.P.P menor, out. menor, I.P.P maior, out. maior
// Registers the list with Qt's meta-type system so that QTest::addColumn<Quantidades> and QFETCH
// can carry it through the test data table. Index i of the list fills grid column 3 + i in the
// process editor.
Q_DECLARE_METATYPE(Quantidades)

class TstVestibulares : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any test. The clerk, group, rights, period, courses and session it makes
    // are never deleted by cleanup(), so every test and data row shares them.
    void initTestCase();
    // Runs after every test function and after every data row. It empties only the process-related
    // tables. Entry rows are kept but unlinked from processes. Poles, course-pole links, extra
    // periods, entry 9001 and selection-centre rows are left in place, which is why the setup SQL
    // in several tests uses ON CONFLICT DO NOTHING or WHERE NOT EXISTS.
    void cleanup();

    // QTest calls the test of the same name without the suffix once for each row this function
    // adds.
    void novo_processo_grava_uma_vaga_por_vaga_oferecida_data();
    void novo_processo_grava_uma_vaga_por_vaga_oferecida();
    void processo_sem_campos_obrigatorios_nao_grava_nada();
    void processo_ead_oferece_cada_polo_e_avisa_excesso();
    void aberto_para_chamada_segue_a_caixa();
    void processo_do_centro_de_selecao_traz_disciplinas_e_prova();
    void processo_existente_muda_so_o_proprio_registro();
    void transferencia_move_so_vagas_livres_data();
    void transferencia_move_so_vagas_livres();
    void transferencia_recusada_na_confirmacao_nao_muda_nada();
    void transferencia_com_polo_so_toca_o_polo_data();
    void transferencia_com_polo_so_toca_o_polo();
    void dois_funcionarios_nao_movem_a_mesma_vaga_duas_vezes();
    void vagas_disponiveis_conta_as_livres_por_lista();
    void gerenciar_vagas_mostra_uso_e_quem_se_matriculou();
    void gerenciar_vagas_ead_mostra_um_polo_por_vez();
    void lista_libera_vagas_disponiveis_so_depois_do_limite();
    void escolha_de_processo_aberto_oferece_so_os_abertos();

private:
    // A process of the fixture's period with n free universal places of the first course.
    int processo(const QString &titulo, int vagasUniversais, int id = 0) const;
    // Returns the one-column rows of sql as one sorted string, so results can be compared with
    // QCOMPARE whatever order the rows come back in.
    QString lista(const QString &sql) const;
    // Reads the first value of a query as an int. Used for counts and also for single ids.
    int contar(const QString &sql) const { return FBanco.valor(sql).toInt(); }
    // Opens the transfer screen on a process for medicine, with no pole, and with source list type
    // 1 already chosen.
    std::unique_ptr<TfrmTransferirVagas> transferencia(int processo) const;

    // Test database. It provides the connection, raw execution and the single-value reads that
    // every helper here uses.
    TBancoTeste FBanco;
    // Session of clerk "sec". Each screen under test is built on it, so all of them run with the
    // rights granted in initTestCase.
    std::unique_ptr<TSessao> FSessao;
    // Id of the 2025 first-term period. It is the entry period of every process made by processo()
    // and of the editor tests.
    int FPeriodo = 0;
    // Medicine and law courses made with their structure. Only medicine's course id and
    // registration id are read here.
    TFabricaTeste::Curso FMedicina, FDireito;
};

void TstVestibulares::initTestCase()
{
    // If the database cannot start, the whole test case stops and its error is printed.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("sec"), QStringLiteral("1001"));
    const int grupo = f.grupo(QStringLiteral("VESTIBULAR"), 1);
    f.membro(grupo, QStringLiteral("1001"));
    // Grants the same four true flags on both controls to clerk 1001 inside the group.
    for (const char *controle : {"VESTIBULAR", "GERENCIAR_VAGAS"})
        f.direito(grupo, QStringLiteral("1001"), QString::fromLatin1(controle), QStringLiteral("VESTIBULAR"), true,
                  true, true, true);
    FPeriodo = f.periodo(2025, 1);
    FMedicina = f.cursoComEstrutura(QStringLiteral("MED"), QStringLiteral("MEDICINA"));
    FDireito = f.cursoComEstrutura(QStringLiteral("DIR"), QStringLiteral("DIREITO"));
    // The session is opened last, after the clerk and the rights it needs exist.
    FSessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("1001"));
}

void TstVestibulares::cleanup()
{
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.lista_chamada; DELETE FROM secretaria.chamadas;"
                                   "DELETE FROM secretaria.classificados; DELETE FROM secretaria.importacoes;"
                                   "DELETE FROM secretaria.vagas; DELETE FROM secretaria.vestibulares_cursos;"
                                   "UPDATE secretaria.ingressos SET vestibular_id = NULL;"
                                   "DELETE FROM secretaria.vestibulares;"));
}

// Writes a process straight to the tables, without using the editor. An id of 0 becomes NULL
// through NULLIF, so COALESCE falls back to the sequence. Any other id is stored as given.
// Medicine gets one offer row, plus one place row per universal place through generate_series(1,
// n). With n = 0 the series is empty and no place row is made. Each place starts with the new
// process and list type 1 as both origin and occupation.
int TstVestibulares::processo(const QString &titulo, int vagasUniversais, int id) const
{
    const int novo = FBanco.conexao()
                         .valor(QStringLiteral("INSERT INTO secretaria.vestibulares (id, titulo, tipo_vestibular_id, "
                                               "periodo_letivo_ingresso_id, periodo_prova, disciplinas) VALUES "
                                               "(COALESCE(NULLIF(:id, 0), nextval('secretaria.vestibulares_id_seq')), "
                                               ":t, 1, :p, '01/12/2024 - 02/12/2024', 'QUIMICA') RETURNING id"),
                                {{"id", id}, {"t", titulo}, {"p", FPeriodo}})
                         .toInt();
    // QString::arg fills every occurrence of the lowest placeholder. So %1 (the new id) lands
    // three times, and %3 (the count) appears both as vagas_universal and as the series end.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.vestibulares_cursos (vestibular_id, curso_id, "
                                   "vagas_universal) VALUES (%1, %2, %3);"
                                   "INSERT INTO secretaria.vagas (registro_curso_id, periodo_letivo_id, "
                                   "vestibular_id_origem, tipo_lista_id_origem, vestibular_id_ocupacao, "
                                   "tipo_lista_id_ocupacao) SELECT %4, %5, %1, 1, %1, 1 FROM generate_series(1, %3)")
                        .arg(novo)
                        .arg(FMedicina.curso)
                        .arg(vagasUniversais)
                        .arg(FMedicina.registro)
                        .arg(FPeriodo));
    return novo;
}

// Wraps sql as a derived table with a single column x and joins it with ' | ', ordered as text.
// For example, rows "MED 3+0" and "DIR 0+0" give "DIR 0+0 | MED 3+0". string_agg yields NULL when
// there are no rows, so COALESCE turns that into an empty string. Callers cast ids with ::text
// because x is aggregated as a string.
QString TstVestibulares::lista(const QString &sql) const
{
    return FBanco
        .valor(QStringLiteral("SELECT COALESCE(string_agg(x, ' | ' ORDER BY x), '') FROM (%1) AS t(x)").arg(sql))
        .toString();
}

// The expected strings show the mapping from the five quantities to list types 1, 5, 6, 7 and 8.
// Every place beyond the universal ones counts as a quota: {2,1,2,1,3} gives MED 2+(1+2+1+3) =
// 2+7.
void TstVestibulares::novo_processo_grava_uma_vaga_por_vaga_oferecida_data()
{
    QTest::addColumn<Quantidades>("medicina");
    QTest::addColumn<QString>("vagas");
    QTest::addColumn<QString>("cursos");
    QTest::newRow("só universais") << Quantidades{3, 0, 0, 0, 0} << "1:3"
                                   << "DIR 0+0 | MED 3+0";
    QTest::newRow("todas as listas") << Quantidades{2, 1, 2, 1, 3} << "1:2 | 5:1 | 6:2 | 7:1 | 8:3"
                                     << "DIR 0+0 | MED 2+7";
    // the courses are offered even with no place: no place row is made for them
    QTest::newRow("nenhuma vaga") << Quantidades{0, 0, 0, 0, 0} << ""
                                  << "DIR 0+0 | MED 0+0";
}

// Fills the editor the way a clerk would, saves, then checks the offer rows per course and the
// place rows per list type.
void TstVestibulares::novo_processo_grava_uma_vaga_por_vaga_oferecida()
{
    QFETCH(Quantidades, medicina);
    QFETCH(QString, vagas);
    QFETCH(QString, cursos);
    TMensagensTeste msgs;
    TfrmEditVestibular e(*FSessao, QVariant());
    e.show();
    e.edtTitulo->setText(QStringLiteral("VESTIBULAR 2025"));
    e.cbTipo->setCurrentIndex(e.cbTipo->findData(1));
    const int periodo = e.cbPeriodo->findData(FPeriodo);
    e.cbPeriodo->setCurrentIndex(periodo);
    // setCurrentIndex does not emit activated. The course grid is filled on activated, so the
    // signal is sent by hand.
    emit e.cbPeriodo->activated(periodo);
    e.mmDisciplinas->setPlainText(QStringLiteral("QUIMICA, FISICA"));
    e.edtPeriodoProva->setText(QStringLiteral("01/12/2024 - 02/12/2024"));
    // Row 0 is law and row 1 is medicine; only medicine gets places.
    QCOMPARE(e.gdCursos->rowCount(), 2);
    QCOMPARE(e.gdCursos->item(1, 0)->text(), QStringLiteral("[MED]MEDICINA"));
    for (int i = 0; i < 5; ++i)
        e.gdCursos->item(1, 3 + i)->setData(Qt::EditRole, medicina[i]);
    // Column 9 must show 50 less the row's total(). The expected value is derived from the grid's
    // own total rather than hard-coded.
    QCOMPARE(e.gdCursos->item(1, 9)->data(Qt::DisplayRole).toInt(), 50 - e.gdCursos->linhas()[1].total());
    capturarTela(&e, QStringLiteral("editvestibular"));
    QTest::mouseClick(e.btSalvar, Qt::LeftButton);

    // TMensagensTeste records each message box as "title / text" instead of showing it, so the
    // list holds exactly the boxes that were raised.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / Cadastro feito com sucesso!")});
    // cleanup() left the table empty, so the highest id is the process just saved.
    const int novo = contar(QStringLiteral("SELECT max(id) FROM secretaria.vestibulares"));
    QCOMPARE(lista(QStringLiteral("SELECT c.codigo || ' ' || vc.vagas_universal || '+' || vc.vagas_cotas FROM "
                                  "secretaria.vestibulares_cursos vc JOIN secretaria.cursos c ON c.id = vc.curso_id "
                                  "WHERE vc.vestibular_id = %1")
                       .arg(novo)),
             cursos);
    // The count runs over the whole table, which holds only this process's places because
    // cleanup() emptied it.
    QCOMPARE(lista(QStringLiteral("SELECT tipo_lista_id_ocupacao || ':' || count(*) FROM secretaria.vagas "
                                  "GROUP BY tipo_lista_id_ocupacao")),
             vagas);
    // each place is born in the new process, of the course's registration and the entry period, free
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas WHERE NOT (vestibular_id_origem = %1 AND "
                                   "vestibular_id_ocupacao = %1 AND tipo_lista_id_origem = tipo_lista_id_ocupacao AND "
                                   "registro_curso_id = %2 AND periodo_letivo_id = %3 AND NOT ocupada AND "
                                   "ingresso_id IS NULL AND curso_polo_id IS NULL)")
                        .arg(novo)
                        .arg(FMedicina.registro)
                        .arg(FPeriodo)),
             0);
}

void TstVestibulares::processo_sem_campos_obrigatorios_nao_grava_nada()
{
    TMensagensTeste msgs;
    TfrmEditVestibular e(*FSessao, QVariant());
    e.show();
    // the courses wait for the kind of process
    e.cbPeriodo->setCurrentIndex(e.cbPeriodo->findData(FPeriodo));
    emit e.cbPeriodo->activated(e.cbPeriodo->currentIndex());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Alerta / Selecione o tipo de processo seletivo primeiro")});
    QCOMPARE(e.gdCursos->rowCount(), 0);
    // Clearing the period again makes the save report all five missing fields in one error.
    e.cbPeriodo->setCurrentIndex(-1);
    msgs.limpar();
    // A title made only of spaces counts as not filled in.
    e.edtTitulo->setText(QStringLiteral("   "));
    QTest::mouseClick(e.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Erro: / ERRO: \n\n"
                                        "O campo \"Titulo do processo\" não foi preenchido!\n"
                                        "O campo \"Disciplinas\" não foi preenchido!\n"
                                        "O campo \"Tipo de processo\" não foi preenchido!\n"
                                        "O período letivo de ingresso precisa ser selecionado!\n"
                                        "O campo \"Periodo da prova\" não foi preenchido!")});
    // The editor stays open after the refused save, so the clerk can correct the fields.
    QVERIFY(e.isVisible());
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vestibulares")), 0);
}

void TstVestibulares::processo_ead_oferece_cada_polo_e_avisa_excesso()
{
    // a distance-learning entry period: medicine at two poles, law at none
    const int periodo = TFabricaTeste(FBanco).periodo(2025, 2);
    // Marks the new 2025/2 period as EAD and links medicine to two poles, reusing existing poles
    // and links. Medicine's registration is cut to 3 places, so an offer of 4 at one pole passes
    // its limit. The value is set back to 50 at the end of the test.
    FBanco.executar(
        QStringLiteral(
            "UPDATE secretaria.periodos_letivos SET nome = 'EAD' WHERE id = %1;"
            "INSERT INTO secretaria.polos_ead (cidade_id) SELECT id FROM public.cidade ORDER BY nome LIMIT 2 "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO secretaria.curso_polo (curso_id, polo_id) SELECT %2, id FROM secretaria.polos_ead "
            "WHERE NOT EXISTS (SELECT 1 FROM secretaria.curso_polo WHERE curso_id = %2);"
            "UPDATE secretaria.registros_curso SET vagas = 3 WHERE id = %3;")
            .arg(periodo)
            .arg(FMedicina.curso)
            .arg(FMedicina.registro));
    TMensagensTeste msgs;
    TfrmEditVestibular e(*FSessao, QVariant());
    e.show();
    e.edtTitulo->setText(QStringLiteral("VESTIBULAR EAD 2025"));
    // Type 3 is chosen and activated before the period, because the courses wait for the type.
    e.cbTipo->setCurrentIndex(e.cbTipo->findData(3));
    emit e.cbTipo->activated(e.cbTipo->currentIndex());
    e.cbPeriodo->setCurrentIndex(e.cbPeriodo->findData(periodo));
    emit e.cbPeriodo->activated(e.cbPeriodo->currentIndex());
    e.mmDisciplinas->setPlainText(QStringLiteral("QUIMICA"));
    e.edtPeriodoProva->setText(QStringLiteral("01/12/2024 - 02/12/2024"));
    // The two rows are medicine at each of its poles. Law is absent, having no pole.
    QCOMPARE(e.gdCursos->rowCount(), 2);
    QVERIFY(!e.gdCursos->isColumnHidden(1));
    QVERIFY(!e.gdCursos->item(0, 1)->text().isEmpty());
    // Row 0 asks for 2 places, within the 3 available, so it raises no alert and is not shown in
    // bold.
    e.gdCursos->item(0, 3)->setData(Qt::EditRole, 2);
    e.gdCursos->item(1, 3)->setData(Qt::EditRole, 4); // one more than the course has: warned, not blocked
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Alerta / Atenção, [MED]MEDICINAesta oferecendo mais vagas do que o "
                                        "disponivel.Corrija a quantidade de vagas.")});
    QVERIFY(e.gdCursos->item(1, 0)->font().bold());
    QVERIFY(!e.gdCursos->item(0, 0)->font().bold());
    QTest::mouseClick(e.btSalvar, Qt::LeftButton);
    // The excess alert stays first in the list; the save still succeeds after it.
    QCOMPARE(msgs.textos().last(), QStringLiteral("Sucesso: / Cadastro feito com sucesso!"));
    // each pole's offer and places carry the pole
    QCOMPARE(lista(QStringLiteral("SELECT vc.curso_polo_id || ':' || vc.vagas_universal || ':' || (SELECT count(*) "
                                  "FROM secretaria.vagas v WHERE v.curso_polo_id = vc.curso_polo_id AND "
                                  "v.periodo_letivo_id = %1) FROM secretaria.vestibulares_cursos vc")
                       .arg(periodo)),
             lista(QStringLiteral("SELECT id || ':' || CASE WHEN id = (SELECT min(id) FROM secretaria.curso_polo "
                                  "WHERE curso_id = %1) THEN '2:2' ELSE '4:4' END FROM secretaria.curso_polo WHERE "
                                  "curso_id = %1")
                       .arg(FMedicina.curso)));
    // Restores medicine's 50 places, which later tests read, for example in the course place count
    // of the manager screen.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.registros_curso SET vagas = 50 WHERE id = %1").arg(FMedicina.registro));
}

void TstVestibulares::aberto_para_chamada_segue_a_caixa()
{
    TMensagensTeste msgs;
    TfrmEditVestibular e(*FSessao, QVariant());
    e.show();
    // A new process starts open for calls.
    QVERIFY(e.ckAbertaChamada->isChecked());
    e.edtTitulo->setText(QStringLiteral("TRANSFERÊNCIA 2025"));
    e.cbTipo->setCurrentIndex(e.cbTipo->findData(4)); // no subjects nor exam needed
    e.cbPeriodo->setCurrentIndex(e.cbPeriodo->findData(FPeriodo));
    e.ckAbertaChamada->setChecked(false);
    // No activated signal is sent, so the grid stays empty, and a type 4 process still saves
    // without courses.
    QTest::mouseClick(e.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / Cadastro feito com sucesso!")});
    QCOMPARE(lista(QStringLiteral("SELECT titulo || ':' || aberta_chamada FROM secretaria.vestibulares")),
             QStringLiteral("TRANSFERÊNCIA 2025:false"));
}

void TstVestibulares::processo_do_centro_de_selecao_traz_disciplinas_e_prova()
{
    // 500 free to link, 501 linked to the process edited, 502 not an entrance process, 503 linked elsewhere
    FBanco.executar(QStringLiteral(
        "INSERT INTO centroselecao.selectiveprocess (id, title, ano, semestre, process_type) VALUES "
        "(500, 'VESTIBULAR 2025', 2025, 1, 'VEST'), (501, 'VESTIBULAR 2024', 2024, 1, 'VEST'), "
        "(502, 'CONCURSO', 2025, 1, 'CONC'), (503, 'TRANSFERÊNCIA 2025', 2025, 1, 'TRAN');"
        "INSERT INTO centroselecao.disciplinas (id, descricao) VALUES (600, 'QUIMICA'), (601, 'BIOLOGIA');"
        "INSERT INTO centroselecao.processoseletivo_disciplinas (processoseletivo_id, disciplina_id) VALUES "
        "(500, 600), (500, 601);"
        "INSERT INTO centroselecao.avaliacoes (processoseletivo_id, data) VALUES (500, '2024-12-02'), "
        "(500, '2024-12-01');"));
    // Both processes have no places, so neither offers a course.
    const int p = processo(QStringLiteral("PSV"), 0);
    const int outro = processo(QStringLiteral("TRANSFERÊNCIA"), 0);
    FBanco.executar(QStringLiteral("UPDATE secretaria.vestibulares SET processo_seletivo_id = 501 WHERE id = %1;"
                                   "UPDATE secretaria.vestibulares SET processo_seletivo_id = 503 WHERE id = %2;")
                        .arg(p)
                        .arg(outro));
    TMensagensTeste msgs;
    TfrmEditVestibular e(*FSessao, p);
    e.show();
    // On failure, any messages raised while loading are printed to help explain why the combo is
    // hidden.
    QVERIFY2(e.cbProcessoSeletivo->isVisible(), qPrintable(msgs.textos().join(u'|')));
    QCOMPARE(e.cbProcessoSeletivo->count(), 2);
    // The combo opens on the selection-centre process already linked to the edited one.
    QCOMPARE(e.cbProcessoSeletivo->currentData().toInt(), 501);
    const int escolhido = e.cbProcessoSeletivo->findData(500);
    e.cbProcessoSeletivo->setCurrentIndex(escolhido);
    // Activating 500 copies its data into the form. Subjects come sorted by name, whatever order
    // they were linked in. Of the two assessment dates, only the earlier one, 01/12/2024, fills
    // the exam period.
    emit e.cbProcessoSeletivo->activated(escolhido);
    QCOMPARE(e.mmDisciplinas->toPlainText(), QStringLiteral("BIOLOGIA, QUIMICA"));
    QCOMPARE(e.edtAno->value(), 2025);
    QCOMPARE(e.edtSemestre->value(), 1);
    QCOMPARE(e.edtPeriodoProva->text(), QStringLiteral("01/12/2024"));
    // it offers no course yet: not open for calls, and not to be opened here
    QVERIFY(!e.ckAbertaChamada->isChecked());
    QVERIFY(!e.ckAbertaChamada->isEnabled());
    QTest::mouseClick(e.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / Cadastro feito com sucesso!")});
    // One row holds the new link, the unticked call flag, the year and the subjects.
    QCOMPARE(lista(QStringLiteral("SELECT processo_seletivo_id || ':' || aberta_chamada || ':' || ano || ':' || "
                                  "disciplinas FROM secretaria.vestibulares WHERE id = %1")
                       .arg(p)),
             QStringLiteral("500:false:2025:BIOLOGIA, QUIMICA"));

    // A new process does not show the selection-centre combo.
    TfrmEditVestibular novo(*FSessao, QVariant());
    novo.show();
    QVERIFY(!novo.cbProcessoSeletivo->isVisible());
}

void TstVestibulares::processo_existente_muda_so_o_proprio_registro()
{
    const int p = processo(QStringLiteral("PSV 2025"), 4);
    // Each row is cast whole to text, so any change to any column of any place or offer row would
    // alter the string.
    const QString vagasAntes = lista(QStringLiteral("SELECT v::text FROM secretaria.vagas v"));
    const QString cursosAntes = lista(QStringLiteral("SELECT vc::text FROM secretaria.vestibulares_cursos vc"));
    TMensagensTeste msgs;
    TfrmEditVestibular e(*FSessao, p);
    e.show();
    // the offer as the places stand, and not to be typed over
    QCOMPARE(e.gdCursos->rowCount(), 1);
    QCOMPARE(e.gdCursos->item(0, 3)->text(), QStringLiteral("4"));
    // For an existing process the grid is read-only, so places can only change through the
    // transfer screen.
    QCOMPARE(e.gdCursos->editTriggers(), QAbstractItemView::NoEditTriggers);
    e.edtTitulo->setText(QStringLiteral("PSV 2025 - RETIFICADO"));
    QTest::mouseClick(e.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Sucesso: / Cadastro feito com sucesso!")});
    QCOMPARE(lista(QStringLiteral("SELECT titulo FROM secretaria.vestibulares")),
             QStringLiteral("PSV 2025 - RETIFICADO"));
    QCOMPARE(lista(QStringLiteral("SELECT v::text FROM secretaria.vagas v")), vagasAntes);
    QCOMPARE(lista(QStringLiteral("SELECT vc::text FROM secretaria.vestibulares_cursos vc")), cursosAntes);
}

// The caller owns the returned screen. activated is emitted so the screen reacts to the chosen
// source list, as it would to a clerk's click.
std::unique_ptr<TfrmTransferirVagas> TstVestibulares::transferencia(int processo) const
{
    auto t = std::make_unique<TfrmTransferirVagas>(*FSessao, processo, FMedicina.registro, 0);
    t->show();
    t->cbTipoDe->setCurrentIndex(t->cbTipoDe->findData(1));
    emit t->cbTipoDe->activated(t->cbTipoDe->currentIndex());
    return t;
}

// "movidas" is also how many ids the test takes for the expected list. Asking for 5 with 3 free
// moves 3.
void TstVestibulares::transferencia_move_so_vagas_livres_data()
{
    QTest::addColumn<int>("pedidas");
    QTest::addColumn<int>("movidas");
    QTest::newRow("parte das livres") << 2 << 2;
    QTest::newRow("todas as livres") << 3 << 3;
    // the quantity cannot go past the free places
    QTest::newRow("mais que as livres") << 5 << 3;
}

void TstVestibulares::transferencia_move_so_vagas_livres()
{
    QFETCH(int, pedidas);
    QFETCH(int, movidas);
    // Six places with consecutive ids. The setup SQL below marks the first three by min(id),
    // min(id) + 1 and min(id) + 2.
    const int de = processo(QStringLiteral("PSV 2025"), 6);
    const int para = processo(QStringLiteral("SISU 2025"), 0);
    // of the six places: one called, one already an entry, one with an enrolled candidate
    FBanco.executar(
        QStringLiteral(
            "UPDATE secretaria.vagas SET ocupada = true WHERE id = (SELECT min(id) FROM secretaria.vagas);"
            "INSERT INTO secretaria.ingressos (id, tipo) VALUES (9001, 'VES') ON CONFLICT DO NOTHING;"
            "UPDATE secretaria.vagas SET ingresso_id = 9001 WHERE id = (SELECT min(id) + 1 FROM secretaria.vagas);"
            "INSERT INTO secretaria.chamadas (id, vestibular_id, numero) VALUES (9100, %1, 1);"
            "INSERT INTO secretaria.lista_chamada (chamada_id, vaga_id, matricula_efetivada) "
            "SELECT 9100, min(id) + 2, true FROM secretaria.vagas;")
            .arg(de));
    // The free places are the ones after the first three, and the expected list assumes the lowest
    // free ids move first. With ids 101 to 106 and two moved, it expects "104 | 105".
    const QString livres = lista(QStringLiteral("SELECT id::text FROM (SELECT id FROM secretaria.vagas WHERE "
                                                "vestibular_id_origem = %1 ORDER BY id OFFSET 3 LIMIT %2) s")
                                     .arg(de)
                                     .arg(movidas));
    TMensagensTeste msgs;
    auto t = transferencia(de);
    // Three of the six are free: the called one, the one with an entry and the one with an
    // enrolled candidate are not counted.
    QCOMPARE(t->lbDisponiveis->text(), QStringLiteral("3 vagas disponiveis"));
    t->cbPara->setCurrentIndex(t->cbPara->findData(para));
    t->cbTipoPara->setCurrentIndex(t->cbTipoPara->findData(5));
    t->edtQtde->setValue(pedidas);
    // The answer is queued before the click, so the confirmation box gets Yes without showing.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t->btTransferir, Qt::LeftButton);
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Operação realizada com sucesso"));
    // The confirmation states the capped count: 3 when 5 were asked for.
    QVERIFY(msgs.textos().first().contains(QStringLiteral("Serão transferidas %1 vagas").arg(movidas)));
    // Moved places keep list type 1 as origin and take process para with list type 5 as
    // occupation.
    QCOMPARE(lista(QStringLiteral("SELECT id::text FROM secretaria.vagas WHERE vestibular_id_ocupacao = %1 AND "
                                  "tipo_lista_id_ocupacao = 5 AND tipo_lista_id_origem = 1")
                       .arg(para)),
             livres);
    // A transfer updates existing rows: no place is added or removed.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas")), 6);
}

void TstVestibulares::transferencia_recusada_na_confirmacao_nao_muda_nada()
{
    const int de = processo(QStringLiteral("PSV 2025"), 3);
    const int para = processo(QStringLiteral("SISU 2025"), 0);
    TMensagensTeste msgs;
    auto t = transferencia(de);
    t->cbPara->setCurrentIndex(t->cbPara->findData(para));
    t->cbTipoPara->setCurrentIndex(t->cbTipoPara->findData(1));
    t->edtQtde->setValue(2);
    // The confirmation gets No.
    msgs.responder(QMessageBox::No);
    QTest::mouseClick(t->btTransferir, Qt::LeftButton);
    // Only the confirmation box was raised: no success or error followed it.
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas WHERE vestibular_id_ocupacao = %1").arg(de)),
             3);
}

// With the second pole given, only its 2 places are free, so asking for 3 moves "2 | 2". With no
// pole, 4 are free and 3 move, lowest ids first, giving "1 | 1 | 2".
void TstVestibulares::transferencia_com_polo_so_toca_o_polo_data()
{
    QTest::addColumn<bool>("comPolo");
    QTest::addColumn<QString>("movidas"); // pole of each place moved: 1 the first pole, 2 the second
    QTest::newRow("polo dado") << true << "2 | 2";
    QTest::newRow("sem polo") << false << "1 | 1 | 2";
}

void TstVestibulares::transferencia_com_polo_so_toca_o_polo()
{
    QFETCH(bool, comPolo);
    QFETCH(QString, movidas);
    const int de = processo(QStringLiteral("PSV EAD 2025"), 4);
    const int para = processo(QStringLiteral("SISU 2025"), 0);
    // the first two places at the first pole, the last two at the second
    FBanco.executar(
        QStringLiteral(
            "INSERT INTO secretaria.polos_ead (cidade_id) SELECT id FROM public.cidade ORDER BY nome LIMIT 2 "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO secretaria.curso_polo (curso_id, polo_id) SELECT %1, id FROM secretaria.polos_ead "
            "WHERE NOT EXISTS (SELECT 1 FROM secretaria.curso_polo WHERE curso_id = %1);"
            "UPDATE secretaria.vagas v SET curso_polo_id = (SELECT CASE WHEN v.id < (SELECT min(id) + 2 FROM "
            "secretaria.vagas) THEN min(id) ELSE max(id) END FROM secretaria.curso_polo WHERE curso_id = %1);")
            .arg(FMedicina.curso));
    const int segundo = contar(
        QStringLiteral("SELECT max(id) FROM secretaria.curso_polo WHERE curso_id = %1").arg(FMedicina.curso));
    TMensagensTeste msgs;
    // Built by hand, unlike the helper, which always passes pole 0.
    TfrmTransferirVagas t(*FSessao, de, FMedicina.registro, comPolo ? segundo : 0);
    t.show();
    t.cbTipoDe->setCurrentIndex(t.cbTipoDe->findData(1));
    emit t.cbTipoDe->activated(t.cbTipoDe->currentIndex());
    // The free count already follows the pole: 2 at the second pole, 4 without one.
    QCOMPARE(t.lbDisponiveis->text(), QStringLiteral("%1 vagas disponiveis").arg(comPolo ? 2 : 4));
    t.cbPara->setCurrentIndex(t.cbPara->findData(para));
    t.cbTipoPara->setCurrentIndex(t.cbTipoPara->findData(1));
    t.edtQtde->setValue(3);
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t.btTransferir, Qt::LeftButton);
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Operação realizada com sucesso"));
    QCOMPARE(lista(QStringLiteral("SELECT CASE WHEN curso_polo_id = %1 THEN '2' ELSE '1' END FROM secretaria.vagas "
                                  "WHERE vestibular_id_ocupacao = %2")
                       .arg(segundo)
                       .arg(para)),
             movidas);
}

void TstVestibulares::dois_funcionarios_nao_movem_a_mesma_vaga_duas_vezes()
{
    // The two empty processes are the other clerk's target and this clerk's target.
    const int de = processo(QStringLiteral("PSV 2025"), 5);
    const int outro = processo(QStringLiteral("SISU 2025"), 0);
    const int para = processo(QStringLiteral("PSV 2025 - 2ª ETAPA"), 0);
    TMensagensTeste msgs;
    auto t = transferencia(de);
    t->cbPara->setCurrentIndex(t->cbPara->findData(para));
    t->cbTipoPara->setCurrentIndex(t->cbTipoPara->findData(1));
    t->edtQtde->setValue(3); // five were free when the screen counted

    // another clerk moves three of them and holds them until this transfer waits on them
    msgs.responder(QMessageBox::Yes);
    // The other clerk's UPDATE moves the three lowest-id places of de to outro. The lambda clicks
    // transfer while that runs, and its result says whether the other clerk's work went through.
    const Resultado colega = comColegaEmTransacao(
        FBanco,
        QStringLiteral("UPDATE secretaria.vagas SET vestibular_id_ocupacao = %1 WHERE id IN "
                       "(SELECT id FROM secretaria.vagas WHERE vestibular_id_ocupacao = %2 ORDER BY id LIMIT 3)")
            .arg(outro)
            .arg(de)
            .toUtf8(),
        [&] { QTest::mouseClick(t->btTransferir, Qt::LeftButton); });
    QVERIFY2(colega.ok, qPrintable(colega.mensagem));

    // only two were still free: nothing moved, the other clerk's move stands, no place made or lost
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / ") + TfrmTransferirVagas::MsgMudaram);
    // de keeps 2 places, outro has the 3 it took, and para has none.
    QCOMPARE(lista(QStringLiteral("SELECT vestibular_id_ocupacao || ':' || count(*) FROM secretaria.vagas "
                                  "GROUP BY vestibular_id_ocupacao")),
             QStringLiteral("%1:2 | %2:3").arg(de).arg(outro));
    // After the refusal the screen counts again and shows only what is left.
    QCOMPARE(t->lbDisponiveis->text(), QStringLiteral("2 vagas disponiveis"));
    // the two left move when asked for
    t->edtQtde->setValue(2);
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t->btTransferir, Qt::LeftButton);
    // de no longer appears because it has no place left.
    QCOMPARE(lista(QStringLiteral("SELECT vestibular_id_ocupacao || ':' || count(*) FROM secretaria.vagas "
                                  "GROUP BY vestibular_id_ocupacao")),
             QStringLiteral("%1:3 | %2:2").arg(outro).arg(para));
}

void TstVestibulares::vagas_disponiveis_conta_as_livres_por_lista()
{
    const int p = processo(QStringLiteral("PSV 2025"), 4);
    // The first place gets an entry and the last moves to list type 7.
    FBanco.executar(QStringLiteral(
        "INSERT INTO secretaria.ingressos (id, tipo) VALUES (9001, 'VES') ON CONFLICT DO NOTHING;"
        "UPDATE secretaria.vagas SET ingresso_id = 9001 WHERE id = (SELECT min(id) FROM secretaria.vagas);"
        "UPDATE secretaria.vagas SET tipo_lista_id_ocupacao = 7 WHERE id = (SELECT max(id) FROM secretaria.vagas);"));
    TfrmVagasDisponiveis v(*FSessao, p);
    QCOMPARE(v.lbTitulo->text(), QStringLiteral("PSV 2025"));
    QCOMPARE(v.Lista->valorAtual(QStringLiteral("curso")).toString(), QStringLiteral("MEDICINA"));
    // 4 places, less the one with an entry and the one moved to list 7, leave 2 universal places.
    // The moved one shows up as ipp_maior.
    QCOMPARE(v.Lista->valorAtual(QStringLiteral("universal")).toInt(), 2);
    QCOMPARE(v.Lista->valorAtual(QStringLiteral("ipp_maior")).toInt(), 1);
    QCOMPARE(v.Lista->valorAtual(QStringLiteral("ipp_menor")).toInt(), 0);

    QPointer<TfrmRelatorios> visualizador;
    // The hook receives the widget that would open as a tab. The QPointer turns null if that
    // widget is destroyed, so QVERIFY also checks it still exists. The hook is reset straight
    // after, so it does not apply beyond this click.
    TRelatorioClass::definirAbridorAba([&](QWidget *w) { visualizador = qobject_cast<TfrmRelatorios *>(w); });
    QTest::mouseClick(v.btImprimir, Qt::LeftButton);
    TRelatorioClass::definirAbridorAba(nullptr);
    QVERIFY(visualizador);
    QCOMPARE(visualizador->relatorio(), QStringLiteral("VagasDisponiveisProcessoSeletivo"));
    QCOMPARE(visualizador->titulo(), QStringLiteral("Vagas disponiveis"));
    // Parameters carry the process id first and the user name last, with RD between them.
    QVERIFY(visualizador->parametros().startsWith(QStringLiteral("&&vst_id=%1&&RD=").arg(p)));
    QVERIFY(visualizador->parametros().endsWith(QStringLiteral("&&usuario=sec")));
    // the number is drawn when the request goes out, below 5000
    const auto rd = QRegularExpression(QStringLiteral("RD=(\\d+)")).match(visualizador->urlAtual());
    QVERIFY2(rd.hasMatch() && rd.captured(1).toInt() < 5000, qPrintable(visualizador->urlAtual()));
    // Printing closes the dialog as accepted.
    QCOMPARE(v.result(), int(QDialog::Accepted));
    // The hook only stored the viewer, so it is deleted here.
    delete visualizador;
}

void TstVestibulares::gerenciar_vagas_mostra_uso_e_quem_se_matriculou()
{
    const int p = processo(QStringLiteral("PSV 2025"), 4);
    // the first place has an enrolled candidate; the last was moved to a quota list
    FBanco.executar(
        QStringLiteral(
            "INSERT INTO secretaria.importacoes (id, vestibular_id, numero_importacao) VALUES (9200, %1, 1);"
            "INSERT INTO secretaria.classificados (id, importacao_id, nome) VALUES (9300, 9200, 'ANA SOUZA');"
            "INSERT INTO secretaria.chamadas (id, vestibular_id, numero) VALUES (9100, %1, 1);"
            "INSERT INTO secretaria.lista_chamada (chamada_id, classificado_id, vaga_id, matricula_efetivada) "
            "SELECT 9100, 9300, min(id), true FROM secretaria.vagas;"
            "UPDATE secretaria.vagas SET tipo_lista_id_ocupacao = 5 WHERE id = (SELECT max(id) FROM secretaria.vagas);")
            .arg(p));
    TMensagensTeste msgs;
    TFrmGerenciarVagas g(*FSessao, p);
    QCOMPARE(g.lbProcesso->text(), QStringLiteral("PSV 2025"));
    QCOMPARE(g.cbCurso->currentText(), QStringLiteral("[MED]MEDICINA"));
    // The course has 50 places and the process has 4.
    QCOMPARE(g.lbVagasCurso->text(), QStringLiteral("50"));
    QCOMPARE(g.lbVagasProcesso->text(), QStringLiteral("4"));
    // Only the place with the enrolled candidate counts as occupied. The one moved to a quota list
    // is still not occupied, so 4 - 1 = 3 for the process and 50 - 1 = 49 for the course.
    QCOMPARE(g.lbNaoOcupadasProcesso->text(), QStringLiteral("3"));
    QCOMPARE(g.lbNaoOcupadasCurso->text(), QStringLiteral("49"));
    QCOMPARE(g.Lista->valorAtual(QStringLiteral("academico")).toString(), QStringLiteral("ANA SOUZA"));
    // The first place keeps its origin list, so it is not marked as changed.
    QCOMPARE(g.Lista->valorAtual(QStringLiteral("trocada")).toString(), QStringLiteral("N"));
    // Moves to the fourth row, the last place, whose occupation list 5 differs from its origin
    // list 1.
    g.Lista->mover(3);
    QCOMPARE(g.Lista->valorAtual(QStringLiteral("numero")).toInt(), 4);
    QCOMPARE(g.Lista->valorAtual(QStringLiteral("tp_ocupacao")).toString(), QStringLiteral("IPP MENOR"));
    QCOMPARE(g.Lista->valorAtual(QStringLiteral("trocada")).toString(), QStringLiteral("S"));
    QVERIFY(g.btTransferirVagas->isEnabled());
    QVERIFY(msgs.textos().isEmpty());
}

void TstVestibulares::gerenciar_vagas_ead_mostra_um_polo_por_vez()
{
    // The process's period must use the EAD regime for the pole combo to matter; the test stops
    // here if that regime is absent.
    const int regimeEad = contar(QStringLiteral("SELECT id FROM secretaria.regimes WHERE descricao = 'EAD'"));
    QVERIFY(regimeEad > 0);
    const int periodo = TFabricaTeste(FBanco).periodo(2026, 1, regimeEad);
    const int p = processo(QStringLiteral("PSV EAD 2026"), 3);
    // one place at the first pole (by city), two at the second
    FBanco.executar(
        QStringLiteral(
            "UPDATE secretaria.vestibulares SET periodo_letivo_ingresso_id = %2 WHERE id = %3;"
            "INSERT INTO secretaria.polos_ead (cidade_id) SELECT id FROM public.cidade ORDER BY nome LIMIT 2 "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO secretaria.curso_polo (curso_id, polo_id) SELECT %1, id FROM secretaria.polos_ead "
            "WHERE NOT EXISTS (SELECT 1 FROM secretaria.curso_polo WHERE curso_id = %1);")
            .arg(FMedicina.curso)
            .arg(periodo)
            .arg(p));
    // Poles are ordered by city name and then by id, the order the test expects in the combo.
    const QString polos =
        QStringLiteral("SELECT cp.id FROM secretaria.curso_polo cp JOIN secretaria.polos_ead pe ON pe.id = cp.polo_id "
                       "JOIN public.cidade ci ON ci.id = pe.cidade_id WHERE cp.curso_id = %1 ORDER BY ci.nome, cp.id")
            .arg(FMedicina.curso);
    const int primeiro = contar(polos + QStringLiteral(" LIMIT 1"));
    const int segundo = contar(polos + QStringLiteral(" OFFSET 1 LIMIT 1"));
    // The first place goes to the first pole and the other two to the second.
    FBanco.executar(QStringLiteral("UPDATE secretaria.vagas SET curso_polo_id = CASE WHEN id = (SELECT min(id) FROM "
                                   "secretaria.vagas) THEN %1 ELSE %2 END")
                        .arg(primeiro)
                        .arg(segundo));
    TMensagensTeste msgs;
    TFrmGerenciarVagas g(*FSessao, p);
    QVERIFY(g.cbPolo->isEnabled());
    QCOMPARE(g.cbPolo->count(), 2);
    // The screen opens on the first pole and counts only its single place.
    QCOMPARE(g.cbPolo->currentData().toInt(), primeiro);
    QCOMPARE(g.lbVagasProcesso->text(), QStringLiteral("1"));
    g.cbPolo->setCurrentIndex(1);
    // The place count and the list follow the pole only once activated is emitted.
    emit g.cbPolo->activated(1);
    QCOMPARE(g.lbVagasProcesso->text(), QStringLiteral("2"));
    QCOMPARE(g.Lista->quantidade(), 2);
    QVERIFY(msgs.textos().isEmpty());
}

void TstVestibulares::lista_libera_vagas_disponiveis_so_depois_do_limite()
{
    // The older process takes exactly the limit id; the newer one takes the next id.
    processo(QStringLiteral("ANTIGO"), 0, TfrmListaVestibulares::UltimoProcessoSemVagas);
    processo(QStringLiteral("NOVO"), 0, TfrmListaVestibulares::UltimoProcessoSemVagas + 1);
    TMensagensTeste msgs;
    TfrmListaVestibulares l(*FSessao);
    l.show();
    QCOMPARE(l.Lista->valorAtual(QStringLiteral("tt")).toString(), QStringLiteral("NOVO")); // newest first
    QVERIFY(l.btVagasDisponiveis->isEnabled());
    QVERIFY(l.btGerenciarVagas->isEnabled());
    // At the limit id, the available-places and call-list buttons are off.
    l.Lista->mover(1);
    QCOMPARE(l.Lista->valorAtual(QStringLiteral("tt")).toString(), QStringLiteral("ANTIGO"));
    QVERIFY(!l.btVagasDisponiveis->isEnabled());
    QVERIFY(!l.btListaChamada->isEnabled());
    QVERIFY(l.btImportarClassificados->isEnabled()); // every process takes its imports
    QVERIFY(msgs.textos().isEmpty());
}

void TstVestibulares::escolha_de_processo_aberto_oferece_so_os_abertos()
{
    // All three start open for calls; then one is closed.
    const int antigo = processo(QStringLiteral("PSV 2024"), 0);
    const int fechado = processo(QStringLiteral("PSV 2024 - ENCERRADO"), 0);
    const int novo = processo(QStringLiteral("PSV 2025"), 0);
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.vestibulares SET aberta_chamada = false WHERE id = %1").arg(fechado));
    TFrmSelecaoProcessoSeletivoAberto s(*FSessao);
    // Only the two open processes are offered, and the newest comes first as the default.
    QCOMPARE(s.cbProcesso->count(), 2);
    QCOMPARE(s.processo(), novo);
    s.cbProcesso->setCurrentIndex(1);
    QTest::mouseClick(s.btContinuar, Qt::LeftButton);
    QCOMPARE(s.result(), int(QDialog::Accepted));
    // processo() returns the id of the chosen entry, here the older open one at index 1.
    QCOMPARE(s.processo(), antigo);
}

QTEST_MAIN(TstVestibulares)
#include "tst_vestibulares.moc"
