/*
 * Drives the small dialogs around one course with Qt Test against a test database, checking both
 * the messages captured by TMensagensTeste and the rows they leave behind. initTestCase builds a
 * serial course with its current registration plus an older, closed one, three curricular
 * structures, one student, a degree with a specific and a common qualification, and two cities.
 * cleanup resets both registrations' hours and dates and empties the joint-formation, formation,
 * hour and pole tables. initTestCase also runs cleanup once, so the first test starts from the
 * same state as the later ones. registro turns a registration row into one comparable string, and
 * editarCelula types into the registrations grid.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "faculties/UnCadastroFormacaoConjunta.h"
#include "faculties/UnCadastroPolos.h"
#include "faculties/UnCursos.h"
#include "faculties/UnEditCurso.h"
#include "faculties/UnFormacaoQualificacaoCurso.h"
#include "faculties/UnRegistroFormacaoConjunta.h"
#include "faculties/UnRegistrosCurso.h"
#include "faculties/UnSelecionarRegistroFormacaoConjunta.h"
#include "forms/UnLista.h"
#include "forms/UnRegistro.h"
#include "students/UnAcademicoForm.h"
#include "students/UnPaginaAcademicoGeral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

// The small dialogs around a course: the hours and dates of its registrations, the formations it
// confers, the pole register, and the registrations of a joint-degree course down to the student record.
class TstRegistrosCurso : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void horas_e_datas_alteradas_gravam_so_o_que_mudou_data();
    void horas_e_datas_alteradas_gravam_so_o_que_mudou();
    void lista_abre_horas_so_para_seriado();
    void formacao_adicionada_tem_horas_zeradas_em_cada_estrutura_e_sai_com_elas();
    void curso_conjunto_aponta_so_formacao_especifica_e_desmarcado_limpa_data();
    void curso_conjunto_aponta_so_formacao_especifica_e_desmarcado_limpa();
    void formacao_repetida_ou_sem_qualificacao_nao_muda_nada_data();
    void formacao_repetida_ou_sem_qualificacao_nao_muda_nada();
    void polo_de_cidade_ja_cadastrada_avisa_data();
    void polo_de_cidade_ja_cadastrada_avisa();
    void polo_usado_por_curso_fica();
    void registro_conjunto_novo_parte_dos_padroes_e_usado_nao_sai_data();
    void registro_conjunto_novo_parte_dos_padroes_e_usado_nao_sai();
    void ficha_escolhe_o_novo_registro_de_formacao_conjunta();

private:
    // Runs a single-value query and reads it as an int.
    int contar(const QString &sql) const { return FBanco.valor(sql).toInt(); }
    // The registration's columns as "a|b|...", nulls blank.
    QString registro(int id) const;
    // Opens the cell's editor in the grid and types a value into it.
    static void editarCelula(TfrmRegistrosCurso &t, int linha, int coluna, const QVariant &valor);

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // The seeded course's ids: course, current registration, faculty.
    TFabricaTeste::Curso FCurso;
    TFabricaTeste::Aluno FAluno;
    // Ids kept from initTestCase. With its two-row RETURNING, FQualificacao ends up as the
    // specific PSICOLOGO qualification, as the formation tests expect.
    int FRegistroAntigo = 0, FQualificacao = 0, FGrau = 0, FCidade = 0, FOutraCidade = 0;
};

void TstRegistrosCurso::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("sec"), QStringLiteral("1001"));
    const int grupo = f.grupo(QStringLiteral("CADASTRO"), 1);
    f.membro(grupo, QStringLiteral("1001"));
    // Rights on the course, pole and student controls, one for each window the tests open.
    f.direito(grupo, QStringLiteral("1001"), QStringLiteral("cursos"), QStringLiteral("Cadastro"), true, true, true,
              true);
    f.direito(grupo, QStringLiteral("1001"), QStringLiteral("POLO"), QStringLiteral("POLO"), true, true, true, true);
    f.direito(grupo, QStringLiteral("1001"), QStringLiteral("academicos"), QStringLiteral("Gerência"), true, true, true,
              true);
    // a serial course with a closed registration under its current one, three structures and one student
    FCurso = f.cursoComEstrutura(QStringLiteral("PSI"), QStringLiteral("PSICOLOGIA"), 2020, 1);
    // Inserted after the factory's registration, so the closed registration has the larger id.
    FRegistroAntigo = FBanco
                          .valor(
                              QStringLiteral(
                                  "INSERT INTO secretaria.registros_curso (curso_id, nome, ch_obrigatoria, ch_total, "
                                  "inicio_funcionamento, fim_funcionamento) VALUES (%1, 'PSICOLOGIA', 2800, 3200, "
                                  "'2005-02-01', '2019-12-31') RETURNING id")
                                  .arg(FCurso.curso))
                          .toInt();
    // Two more structures bring the course to three. The joint-formation flag enables the
    // joint-degree buttons and combos.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero) VALUES "
                                   "(%1, 2021, 1), (%1, 2022, 1);"
                                   "UPDATE secretaria.cursos SET formacao_conjunta = true WHERE id = %1;")
                        .arg(FCurso.curso));
    FAluno = f.alunoComVinculo(QStringLiteral("ANA LIMA"), TFabricaTeste::cpf(1), FCurso, QStringLiteral("2020PSI1"));
    FGrau = FBanco
                .valor(QStringLiteral("INSERT INTO secretaria.grau_formacao (nome) VALUES ('BACHARELADO') "
                                      "RETURNING id"))
                .toInt();
    // One degree with two qualifications: 'E' (specific) and 'C' (common).
    FQualificacao = FBanco
                        .valor(QStringLiteral("INSERT INTO secretaria.qualificacoes (nome, tipo, grau_id) VALUES "
                                              "('PSICOLOGO', 'E', %1), ('COMUM', 'C', %1) RETURNING id")
                                   .arg(FGrau))
                        .toInt();
    FCidade = FBanco.valor(QStringLiteral("SELECT min(id) FROM public.cidade")).toInt();
    // A second city in the same state as the first, used by the pole tests.
    FOutraCidade = FBanco
                       .valor(
                           QStringLiteral("SELECT min(id) FROM public.cidade WHERE estado_id = (SELECT estado_id FROM "
                                          "public.cidade WHERE id = %1) AND id <> %1")
                               .arg(FCidade))
                       .toInt();
    FSessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("1001"));
    cleanup(); // the registrations as every test starts from
}

void TstRegistrosCurso::cleanup()
{
    // Pointers from the student's track and from the course are cleared first, then the rows they
    // point at are deleted. The two registrations go back to their seeded values: the old one to
    // 2800/3200 hours from 2005-02-01 to 2019-12-31, and the current one to no hours from
    // 2020-02-01 with no end.
    FBanco.executar(QStringLiteral("UPDATE secretaria.cursa_curso SET registro_formacao_conjunta_id = NULL, "
                                   "curso_formacao_id = NULL WHERE id = %1;"
                                   "UPDATE secretaria.cursos SET curso_formacao_id = NULL WHERE id = %2;"
                                   "DELETE FROM secretaria.registro_formacao_conjunta;"
                                   "DELETE FROM secretaria.estruturas_carga_horaria;"
                                   "DELETE FROM secretaria.cursos_formacao;"
                                   "DELETE FROM secretaria.curso_polo;"
                                   "DELETE FROM secretaria.polos_ead;"
                                   "UPDATE secretaria.registros_curso SET ch_obrigatoria = 2800, ch_optativa = NULL, "
                                   "ch_total = 3200, inicio_funcionamento = '2005-02-01', fim_funcionamento = "
                                   "'2019-12-31' WHERE id = %3;"
                                   "UPDATE secretaria.registros_curso SET ch_obrigatoria = NULL, ch_total = NULL, "
                                   "inicio_funcionamento = '2020-02-01', fim_funcionamento = NULL WHERE id = %4;")
                        .arg(FAluno.cursaCurso)
                        .arg(FCurso.curso)
                        .arg(FRegistroAntigo)
                        .arg(FCurso.registro));
}

QString TstRegistrosCurso::registro(int id) const
{
    // Each column is coalesced so that a null becomes an empty field. The current registration
    // after cleanup reads "PSICOLOGIA||||2020-02-01|".
    return FBanco
        .valor(QStringLiteral("SELECT concat_ws('|', coalesce(nome, ''), coalesce(ch_obrigatoria::text, ''), "
                              "coalesce(ch_optativa::text, ''), coalesce(ch_total::text, ''), "
                              "coalesce(inicio_funcionamento::text, ''), coalesce(fim_funcionamento::text, '')) "
                              "FROM secretaria.registros_curso WHERE id = %1")
                   .arg(id))
        .toString();
}

void TstRegistrosCurso::editarCelula(TfrmRegistrosCurso &t, int linha, int coluna, const QVariant &valor)
{
    // The cell is made current and its editor opened; the editor is then found by object name.
    const QModelIndex i = t.modelo->index(linha, coluna);
    t.grid->setCurrentIndex(i);
    t.grid->edit(i);
    // A date editor takes the date, and a null value is entered as the editor's minimum date; a
    // number editor takes the int.
    if (auto *data = t.grid->findChild<QDateEdit *>(QStringLiteral("dtCelula")))
        data->setDate(valor.isNull() ? data->minimumDate() : valor.toDate());
    else if (auto *numero = t.grid->findChild<QSpinBox *>(QStringLiteral("edtCelula")))
        numero->setValue(valor.toInt());
    else
        QFAIL("no editor opened on the cell");
}

// Columns are grid columns: 2 holds the obligatory hours and 7 the end date. Expected values are
// in registro's "a|b|..." form for the current registration after the save.
void TstRegistrosCurso::horas_e_datas_alteradas_gravam_so_o_que_mudou_data()
{
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("atual");
    QTest::addColumn<bool>("outroGravou"); // someone else saves the row while it is being edited
    // only the current registration is edited; the closed one must not change
    QTest::newRow("hora obrigatória") << 2 << QVariant(3000) << QString()
                                      << QStringLiteral("PSICOLOGIA|3000|||2020-02-01|") << false;
    QTest::newRow("registro atual encerrado") << 7 << QVariant(QDate(2024, 12, 31)) << QString()
                                              << QStringLiteral("PSICOLOGIA||||2020-02-01|2024-12-31") << false;
    // An end of 2019-01-01 before the start of 2020-02-01 raises the alert, and nothing is stored.
    QTest::newRow("fim antes do inicio")
        << 7 << QVariant(QDate(2019, 1, 1))
        << QStringLiteral("Alerta / O registro %1 termina antes de começar: corrija a Data Fim para prosseguir.")
        << QStringLiteral("PSICOLOGIA||||2020-02-01|") << false;
    // Another writer sets ch_optativa to 5 between the edit and the save, so the save is refused:
    // the row keeps that 5 and never gets the 3000.
    QTest::newRow("alterado por outra pessoa depois de lido")
        << 2 << QVariant(3000) << QStringLiteral("Erro / ") + TRegistro::MsgAlteradoPorOutro
        << QStringLiteral("PSICOLOGIA||5||2020-02-01|") << true;
}

void TstRegistrosCurso::horas_e_datas_alteradas_gravam_so_o_que_mudou()
{
    QFETCH(int, coluna);
    QFETCH(QVariant, valor);
    QFETCH(QString, mensagem);
    QFETCH(QString, atual);
    QFETCH(bool, outroGravou);
    // The closed registration is captured before anything runs, to prove that the save leaves it
    // untouched.
    const QString antigo = registro(FRegistroAntigo);
    TMensagensTeste msgs;
    TfrmRegistrosCurso t(*FSessao, FCurso.curso);
    QVERIFY(mostrarAtiva(&t));
    QCOMPARE(t.windowTitle(), QStringLiteral("PSI - PSICOLOGIA"));
    // Both registrations of the course are listed.
    QCOMPARE(t.modelo->rowCount(), 2);
    // newest id first: the closed registration was stored after the current one
    QCOMPARE(t.modelo->item(0, 0)->data(Qt::EditRole).toInt(), FRegistroAntigo);
    QCOMPARE(t.modelo->item(1, 0)->data(Qt::EditRole).toInt(), FCurso.registro);
    // Saving only becomes possible after Alterar.
    QVERIFY(!t.btSalvar->isEnabled());
    QTest::mouseClick(t.btAlterar, Qt::LeftButton);
    capturarTela(&t, QStringLiteral("frmRegistrosCurso"));
    // the key and the name stay as they are
    QVERIFY(!(t.modelo->flags(t.modelo->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!(t.modelo->flags(t.modelo->index(0, 1)) & Qt::ItemIsEditable));
    // Row 1 is the current registration, because the list puts the newest id first.
    editarCelula(t, 1, coluna, valor);
    // This write lands after the value is edited but before Salvar, so it is newer than what the
    // window read.
    if (outroGravou)
        FBanco.executar(
            QStringLiteral("UPDATE secretaria.registros_curso SET ch_optativa = 5 WHERE id = %1").arg(FCurso.registro));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    // With no expected message, the save must close the dialog as accepted. With one, the dialog
    // stays open and shows it, with %1 replaced by the registration id.
    if (mensagem.isEmpty()) {
        QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
        QCOMPARE(t.result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(msgs.textos(),
                 QStringList{mensagem.contains(QStringLiteral("%1")) ? mensagem.arg(FCurso.registro) : mensagem});
        QVERIFY(t.isVisible());
    }
    QCOMPARE(registro(FCurso.registro), atual);
    QCOMPARE(registro(FRegistroAntigo), antigo);
}

// The hours button only opens for a serial course. The course is searched again after its
// regime_id changes to 3 so that the buttons are recomputed.
void TstRegistrosCurso::lista_abre_horas_so_para_seriado()
{
    TMensagensTeste msgs;
    TfrmCursos t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    t.txtProcurar->setText(QStringLiteral("PSI"));
    QTest::mouseClick(t.btProcurar, Qt::LeftButton);
    QCOMPARE(t.Lista->quantidade(), 1);
    QVERIFY(t.btRegistros->isEnabled());
    QVERIFY(t.btFormacaoConjunta->isEnabled());
    FBanco.executar(QStringLiteral("UPDATE secretaria.cursos SET regime_id = 3 WHERE id = %1").arg(FCurso.curso));
    QTest::mouseClick(t.btProcurar, Qt::LeftButton);
    const bool serial = t.btRegistros->isEnabled();
    // The regime is restored before the check, so a failure cannot leave the course changed for
    // later tests.
    FBanco.executar(QStringLiteral("UPDATE secretaria.cursos SET regime_id = 1 WHERE id = %1").arg(FCurso.curso));
    QVERIFY(!serial);
}

void TstRegistrosCurso::formacao_adicionada_tem_horas_zeradas_em_cada_estrutura_e_sai_com_elas()
{
    TMensagensTeste msgs;
    TfrmFormacaoQualificacaoCurso t(*FSessao, FCurso.curso);
    QVERIFY(mostrarAtiva(&t));
    QCOMPARE(t.lbCurso->text(), QStringLiteral("[PSI]PSICOLOGIA"));
    // setCurrentIndex does not emit activated, which Qt only sends on user interaction, so it is
    // emitted by hand to load the degree's qualifications.
    t.cbFormacao->setCurrentIndex(t.cbFormacao->findData(FGrau));
    emit t.cbFormacao->activated(t.cbFormacao->currentIndex());
    // Both qualifications of the degree are offered, shown as name and type, e.g.
    // "PSICOLOGO-Especifica".
    QCOMPARE(t.cbQualificacao->count(), 2);
    t.cbQualificacao->setCurrentIndex(t.cbQualificacao->findData(FQualificacao));
    QCOMPARE(t.cbQualificacao->currentText(), QStringLiteral("PSICOLOGO-Especifica"));
    QTest::mouseClick(t.btAdicionar, Qt::LeftButton);
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), QStringLiteral("tipo")), QStringList{QStringLiteral("Especifica")});
    capturarTela(&t, QStringLiteral("frmFormacaoQualificacaoCurso"));
    // one row per structure of the course, every hour zero
    QCOMPARE(FBanco
                 .valor(QStringLiteral(
                            "SELECT count(*) || '/' || sum(ch.ch_total + ch.ch_minima_obr + ch.ch_minima_elt + "
                            "ch.ch_minima_opt + ch.ch_minima_universidade + ch.ch_minima_faculdade + "
                            "ch.ch_minima_leg + ch.ch_minima_extensao) FROM secretaria.estruturas_carga_horaria ch "
                            "JOIN secretaria.cursos_formacao cf ON cf.id = ch.curso_formacao_id "
                            "JOIN secretaria.estruturas_curriculares ec ON ec.id = ch.estrutura_curricular_id "
                            "AND ec.curso_id = cf.curso_id WHERE cf.curso_id = %1 AND cf.qualificacao_id = %2")
                            .arg(FCurso.curso)
                            .arg(FQualificacao))
                 .toString(),
             QStringLiteral("3/0"));
    // Yes answers the confirmation. The formation and all of its hour rows must disappear
    // together, leaving both tables empty.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t.btRemover, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirmação / Tem certeza que deseja excluir este registro?")});
    QCOMPARE(t.Lista->quantidade(), 0);
    QCOMPARE(contar(QStringLiteral("SELECT (SELECT count(*) FROM secretaria.cursos_formacao) + "
                                   "(SELECT count(*) FROM secretaria.estruturas_carga_horaria)")),
             0);
}

void TstRegistrosCurso::curso_conjunto_aponta_so_formacao_especifica_e_desmarcado_limpa_data()
{
    // Checked, the course must point at the specific formation; unchecked, the course must point
    // at no formation at all.
    QTest::addColumn<bool>("conjunto");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("marcado: a formação específica") << true << QStringLiteral("true|PSICOLOGO");
    QTest::newRow("desmarcado: nenhuma") << false << QStringLiteral("false|");
}

void TstRegistrosCurso::curso_conjunto_aponta_so_formacao_especifica_e_desmarcado_limpa()
{
    QFETCH(bool, conjunto);
    QFETCH(QString, gravado);
    // both qualifications of the degree on the course, the common one already pointed at
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.cursos_formacao (curso_id, qualificacao_id) SELECT %1, id "
                                   "FROM secretaria.qualificacoes WHERE grau_id = %2;"
                                   "UPDATE secretaria.cursos SET curso_formacao_id = (SELECT cf.id FROM "
                                   "secretaria.cursos_formacao cf JOIN secretaria.qualificacoes q ON q.id = "
                                   "cf.qualificacao_id WHERE q.tipo = 'C'), formacao_conjunta = true WHERE id = %1;"
                                   "INSERT INTO secretaria.unidades_kwen (tipo, faculdade_id) SELECT 'F', %3 WHERE NOT "
                                   "EXISTS (SELECT 1 FROM secretaria.unidades_kwen WHERE faculdade_id = %3);")
                        .arg(FCurso.curso)
                        .arg(FGrau)
                        .arg(FCurso.faculdade));
    TMensagensTeste msgs;
    TfrmEditCurso t(*FSessao, FCurso.curso);
    QVERIFY(mostrarAtiva(&t));
    // Only the specific qualification is offered, even though the course currently points at the
    // common one.
    QCOMPARE(t.cbFormacaoConjunta->count(), 1);
    QCOMPARE(t.cbFormacaoConjunta->itemText(0), QStringLiteral("PSICOLOGO"));
    QVERIFY(t.cbFormacaoConjunta->isEnabled());
    // The checkbox starts checked because the flag is true, so clicking it unchecks it.
    if (conjunto)
        t.cbFormacaoConjunta->setCurrentIndex(0);
    else
        t.ckFormacaoConjunta->click();
    // The combo is enabled only while the checkbox is checked.
    QVERIFY(t.cbFormacaoConjunta->isEnabled() == conjunto);
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    // The stored flag and qualification name, e.g. "true|PSICOLOGO", or "false|" when no formation
    // is linked.
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT c.formacao_conjunta || '|' || coalesce(q.nome, '') FROM "
                                       "secretaria.cursos c LEFT JOIN secretaria.cursos_formacao cf ON cf.id = "
                                       "c.curso_formacao_id LEFT JOIN secretaria.qualificacoes q ON q.id = "
                                       "cf.qualificacao_id WHERE c.id = %1")
                            .arg(FCurso.curso))
                 .toString(),
             gravado);
    // cleanup does not reset this flag, so it is set back here for the later tests.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.cursos SET formacao_conjunta = true WHERE id = %1").arg(FCurso.curso));
}

void TstRegistrosCurso::formacao_repetida_ou_sem_qualificacao_nao_muda_nada_data()
{
    QTest::addColumn<bool>("escolhe");
    QTest::addColumn<QString>("mensagem");
    // Without a choice, no qualification is selected; with a choice, the qualification already on
    // the course is picked again.
    QTest::newRow("sem qualificação") << false
                                      << QStringLiteral("Alerta / Selecione primeiro uma qualificação para continuar");
    QTest::newRow("já no curso") << true << QStringLiteral("Alerta / Este registro já existe");
}

void TstRegistrosCurso::formacao_repetida_ou_sem_qualificacao_nao_muda_nada()
{
    QFETCH(bool, escolhe);
    QFETCH(QString, mensagem);
    // The qualification is already a formation of the course before the dialog opens.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.cursos_formacao (curso_id, qualificacao_id) VALUES (%1, %2)")
                        .arg(FCurso.curso)
                        .arg(FQualificacao));
    TMensagensTeste msgs;
    TfrmFormacaoQualificacaoCurso t(*FSessao, FCurso.curso);
    QVERIFY(mostrarAtiva(&t));
    if (escolhe) {
        t.cbFormacao->setCurrentIndex(t.cbFormacao->findData(FGrau));
        emit t.cbFormacao->activated(t.cbFormacao->currentIndex());
        t.cbQualificacao->setCurrentIndex(t.cbQualificacao->findData(FQualificacao));
    }
    QTest::mouseClick(t.btAdicionar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    // Formations count tens and hour rows count ones, so 10 means the single pre-inserted
    // formation and no hour rows. A duplicate with its three hour rows would give 23.
    QCOMPARE(contar(QStringLiteral("SELECT (SELECT count(*) FROM secretaria.cursos_formacao) * 10 + "
                                   "(SELECT count(*) FROM secretaria.estruturas_carga_horaria)")),
             10);
}

void TstRegistrosCurso::polo_de_cidade_ja_cadastrada_avisa_data()
{
    QTest::addColumn<bool>("jaCadastrada");
    QTest::addColumn<QStringList>("mensagens");
    // A new city adds a pole silently; a city that already has one raises the alert.
    QTest::newRow("cidade nova") << false << QStringList();
    QTest::newRow("cidade já com polo") << true
                                        << QStringList{
                                               QStringLiteral("Alerta / Esta cidade já está na lista de polos")};
}

void TstRegistrosCurso::polo_de_cidade_ja_cadastrada_avisa()
{
    QFETCH(bool, jaCadastrada);
    QFETCH(QStringList, mensagens);
    // The pole for the city exists before the window loads its list.
    if (jaCadastrada)
        FBanco.executar(QStringLiteral("INSERT INTO secretaria.polos_ead (cidade_id) VALUES (%1)").arg(FCidade));
    TMensagensTeste msgs;
    TfrmCadastroPolos t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QVERIFY(t.btAdicionar->isEnabled());
    const int estado = FBanco.valor(QStringLiteral("SELECT estado_id FROM public.cidade WHERE id = %1").arg(FCidade))
                           .toInt();
    // Choosing the state fills the city combo only when activated is emitted by hand, since
    // setCurrentIndex does not emit it.
    t.cbEstado->setCurrentIndex(t.cbEstado->findData(estado));
    emit t.cbEstado->activated(t.cbEstado->currentIndex());
    t.cbCidade->setCurrentIndex(t.cbCidade->findData(FCidade));
    QTest::mouseClick(t.btAdicionar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), mensagens);
    // Either way exactly one pole exists for the city, both in the list and in the table.
    QCOMPARE(t.Lista->quantidade(), 1);
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.polos_ead WHERE cidade_id = %1").arg(FCidade)), 1);
    capturarTela(&t, QStringLiteral("frmCadastroPolos"));
}

void TstRegistrosCurso::polo_usado_por_curso_fica()
{
    // Two poles, with only FCidade's linked to the course.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.polos_ead (cidade_id) VALUES (%1), (%2);"
                                   "INSERT INTO secretaria.curso_polo (curso_id, polo_id) SELECT %3, id FROM "
                                   "secretaria.polos_ead WHERE cidade_id = %1;")
                        .arg(FCidade)
                        .arg(FOutraCidade)
                        .arg(FCurso.curso));
    // The used pole is recognised by its city name in the list.
    const QString usado = FBanco.valor(QStringLiteral("SELECT nome FROM public.cidade WHERE id = %1").arg(FCidade))
                              .toString();
    TMensagensTeste msgs;
    TfrmCadastroPolos t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    const QStringList cidades = valoresDaColuna(t.Lista->modelo(), QStringLiteral("cidade"));
    for (int i = 0; i < cidades.size(); ++i) {
        t.grid->setCurrentIndex(t.Lista->modelo()->index(i, 0));
        // Yes is queued for each removal's confirmation; for the used city the last message must
        // be the refusal.
        msgs.responder(QMessageBox::Yes);
        QTest::mouseClick(t.btRemover, Qt::LeftButton);
        if (cidades[i] == usado)
            QCOMPARE(msgs.textos().last(),
                     QStringLiteral("Alerta / Este polo não pode ser excluido pois possue vinculo com cursos"));
        // The list is reloaded after each attempt so it reflects what was actually deleted.
        t.Lista->atualizar();
    }
    // Only the pole that a course uses is left.
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), QStringLiteral("cidade")), QStringList{usado});
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.polos_ead")), 1);
}

void TstRegistrosCurso::registro_conjunto_novo_parte_dos_padroes_e_usado_nao_sai_data()
{
    QTest::addColumn<bool>("comAluno");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("restam");
    const QString pergunta = QStringLiteral("Confirmar / Tem certeza que deseja remover este registro?");
    // Without a student, only the confirmation appears and the registration goes. With a student
    // linked, the refusal follows the confirmation and the registration stays.
    QTest::newRow("sem alunos: sai") << false << QStringList{pergunta} << 0;
    QTest::newRow("com aluno: fica")
        << true
        << QStringList{pergunta,
                       QStringLiteral(
                           "Alerta / Você não pode excluir este registro pois existem alunos vinculados a ele.")}
        << 1;
}

void TstRegistrosCurso::registro_conjunto_novo_parte_dos_padroes_e_usado_nao_sai()
{
    QFETCH(bool, comAluno);
    QFETCH(QStringList, mensagens);
    QFETCH(int, restam);
    TMensagensTeste msgs;
    TfrmRegistroFormacaoConjunta t(*FSessao, FCurso.curso);
    QVERIFY(mostrarAtiva(&t));
    QCOMPARE(t.lbCurso->text(), QStringLiteral("[PSI]PSICOLOGIA"));
    // The handler gets the dialog opened by Novo. It checks the defaults (modality Licenciatura,
    // the current year, end semester 1, a start semester that cannot be edited), fills the
    // description and MEC text, and saves.
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto &ficha = dynamic_cast<TFrmCadastroFormacaoConjunta &>(d);
        QCOMPARE(ficha.cbModalidade->currentText(), QStringLiteral("Licenciatura"));
        QCOMPARE(ficha.edtAnoInicio->value(), QDate::currentDate().year());
        QCOMPARE(ficha.cbSemestreFim->currentText(), QStringLiteral("1"));
        QVERIFY(!ficha.cbSemestreInicio->isEditable());
        QTest::keyClicks(ficha.edtDescricao, QStringLiteral("PSICOLOGIA - FORMAÇÃO DE PSICÓLOGO"));
        QTest::keyClicks(ficha.edtReconhecimentoMec, QStringLiteral("PORTARIA 1"));
        QTest::mouseClick(ficha.btSalvar, Qt::LeftButton);
    });
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    QCOMPARE(valoresDaColuna(t.Lista->modelo(), QStringLiteral("modalidade_texto")),
             QStringList{QStringLiteral("Licenciatura")});
    capturarTela(&t, QStringLiteral("frmRegistroFormacaoConjunta"));
    // The defaults are stored as they were shown: the same current year for start and end, and
    // semester 1 for both.
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT concat_ws('|', modalidade, ano_inicio, semestre_inicio, "
                                       "ano_encerramento, semestre_encerramento, reconhecimento_mec) FROM "
                                       "secretaria.registro_formacao_conjunta WHERE curso_id = %1")
                            .arg(FCurso.curso))
                 .toString(),
             QStringLiteral("GLI|%1|1|%1|1|PORTARIA 1").arg(QDate::currentDate().year()));
    // Linking the student's track to the new registration is what makes its deletion refused.
    if (comAluno)
        FBanco.executar(QStringLiteral("UPDATE secretaria.cursa_curso SET registro_formacao_conjunta_id = %1 WHERE "
                                       "id = %2")
                            .arg(t.Lista->chaveAtual().toInt())
                            .arg(FAluno.cursaCurso));
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(t.btExcluir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), mensagens);
    QCOMPARE(t.Lista->quantidade(), restam);
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.registro_formacao_conjunta")), restam);
}

void TstRegistrosCurso::ficha_escolhe_o_novo_registro_de_formacao_conjunta()
{
    // the course's joint formation, the student's track, and an old registration already chosen
    const int formacao =
        FBanco
            .valor(QStringLiteral("INSERT INTO secretaria.cursos_formacao (curso_id, qualificacao_id) VALUES (%1, %2) "
                                  "RETURNING id")
                       .arg(FCurso.curso)
                       .arg(FQualificacao))
            .toInt();
    // Two registrations; only the newer one has an approval text, 'RES 9'.
    const int antigo = FBanco
                           .valor(QStringLiteral("INSERT INTO secretaria.registro_formacao_conjunta (curso_id, "
                                                 "descricao, reconhecimento_mec, ano_inicio) VALUES (%1, 'ANTIGO', "
                                                 "'PORTARIA 1', 2010) RETURNING id")
                                      .arg(FCurso.curso))
                           .toInt();
    const int novo = FBanco
                         .valor(QStringLiteral("INSERT INTO secretaria.registro_formacao_conjunta (curso_id, "
                                               "descricao, reconhecimento_mec, aprovacao_kwen, ano_inicio) VALUES "
                                               "(%1, 'NOVO', 'PORTARIA 2', 'RES 9', 2024) RETURNING id")
                                    .arg(FCurso.curso))
                         .toInt();
    // The track starts on the old registration, so the change to the new one can be seen.
    FBanco.executar(QStringLiteral("UPDATE secretaria.cursos SET curso_formacao_id = %1 WHERE id = %2;"
                                   "UPDATE secretaria.cursa_curso SET curso_formacao_id = %1, "
                                   "registro_formacao_conjunta_id = %3 WHERE id = %4;")
                        .arg(formacao)
                        .arg(FCurso.curso)
                        .arg(antigo)
                        .arg(FAluno.cursaCurso));
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("1001"));
    TfrmAcademicoForm janela(*sessao, FAluno.cursaCurso);
    // The window is shown without activation checks; its general page already shows the old
    // registration.
    janela.show();
    TPaginaAcademicoGeral *geral = janela.paginaGeral();
    QCOMPARE(geral->edtFormacaoConjunta->text(), QStringLiteral("ANTIGO"));
    // Alterar must enter edit mode; the captured messages become the failure text if it does not.
    QTest::mouseClick(janela.btAlterar, Qt::LeftButton);
    QVERIFY2(janela.editando(), qPrintable(msgs.textos().join(u'\n')));
    // The activation is emitted by hand, as a user's choice of formation would emit it.
    emit geral->cbFormacao->activated(geral->cbFormacao->currentIndex());
    QStringList vistos;
    // The handler gets the selection dialog opened by the double click. It records the listed
    // descriptions and confirms with OK.
    msgs.aoAbrirDialogo([&vistos](QDialog &d) {
        auto &selecao = dynamic_cast<TFrmSelecionarRegistroFormacaoConjunta &>(d);
        QCOMPARE(selecao.windowTitle(), QStringLiteral("Selecione o registro..."));
        vistos = valoresDaColuna(selecao.QProcurar->modelo(), QStringLiteral("descricao"));
        QTest::mouseClick(selecao.btOK, Qt::LeftButton);
    });
    QTest::mouseDClick(geral->edtFormacaoConjunta, Qt::LeftButton);
    // The newer registration is listed first, and OK returns it.
    QCOMPARE(vistos, (QStringList{QStringLiteral("NOVO"), QStringLiteral("ANTIGO")}));
    QCOMPARE(geral->edtFormacaoConjunta->text(), QStringLiteral("NOVO"));
    // Choosing a registration also fills its approval text.
    QCOMPARE(geral->edtAprovacaoKwen->text(), QStringLiteral("RES 9"));
    // Saving leaves edit mode and stores the new registration's id on the student's track.
    QTest::mouseClick(janela.btSalvar, Qt::LeftButton);
    QVERIFY2(!janela.editando(), qPrintable(msgs.textos().join(u'\n')));
    QCOMPARE(contar(QStringLiteral("SELECT registro_formacao_conjunta_id FROM secretaria.cursa_curso WHERE id = %1")
                        .arg(FAluno.cursaCurso)),
             novo);
}

QTEST_MAIN(TstRegistrosCurso)
#include "tst_registroscurso.moc"
