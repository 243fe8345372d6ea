/*
 * Qt Test suite for the course register: the course editor's proposed code and full save, the
 * list's poles button, and the registration history screen. initTestCase builds once a faculty
 * coded "04" with its unit row, a distance-learning pole, and the course HIS with a filled
 * registration and one enrolled student. It records in FCursoBase the highest course id present at
 * that point. After each test, cleanup restores HIS to its single original registration and
 * deletes every course above FCursoBase with its dependents, so rows can freely create courses.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "faculties/UnCursos.h"
#include "faculties/UnEditCurso.h"
#include "faculties/UnHistoricoCurso.h"
#include "faculties/UnPoloCurso.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

// The course register: the code a new course is offered, and a new course saved whole, with its
// registration, its unit row and, for distance learning, its poles.
class TstCursos : public QObject
{
    Q_OBJECT
private slots:
    // Runs once; the session is opened last, after the user and its rights exist.
    void initTestCase();
    // Runs after each test function and data row; it undoes whatever the test created or changed.
    void cleanup();

    void codigo_proposto_nunca_esta_em_uso_data();
    void codigo_proposto_nunca_esta_em_uso();
    void curso_novo_grava_registro_unidade_e_polos_data();
    void curso_novo_grava_registro_unidade_e_polos();
    void lista_liga_polos_so_para_ead();
    void novo_registro_copia_o_atual_e_move_os_vinculos_data();
    void novo_registro_copia_o_atual_e_move_os_vinculos();
    void historico_mostra_e_mantem_todo_turno_gravado_data();
    void historico_mostra_e_mantem_todo_turno_gravado();
    void telas_tem_todos_os_controles_nomeados();

private:
    // Inserts a bare course row with no registration; regime defaults to 3.
    int curso(const QString &codigo, int faculdade, int regime = 3);
    int contar(const QString &sql) const { return FBanco.valor(sql).toInt(); }

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // FCursoBase is the highest course id after setup; anything above it belongs to a test.
    int FFaculdade = 0, FPolo = 0, FCursoBase = 0;
    TFabricaTeste::Curso FHistorico;
    // Id of the student's cursa_curso row, whose registration link the history test expects to
    // move.
    int FVinculo = 0;
};

void TstCursos::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario(QStringLiteral("sec"), QStringLiteral("1001"));
    const int grupo = f.grupo(QStringLiteral("CADASTRO"), 1);
    f.membro(grupo, QStringLiteral("1001"));
    f.direito(grupo, QStringLiteral("1001"), QStringLiteral("cursos"), QStringLiteral("Cadastro"), true, true, true,
              true);
    FFaculdade = f.faculdade(QStringLiteral("FACULDADE DE LETRAS"), QStringLiteral("FALE"));
    // The faculty code "04" becomes the prefix of proposed course codes, as in "0401". The unit
    // row of type 'F' belongs to the faculty itself.
    FBanco.executar(QStringLiteral("UPDATE secretaria.faculdades SET codigo = '04' WHERE id = %1;"
                                   "INSERT INTO secretaria.unidades_kwen (tipo, faculdade_id) VALUES ('F', %1);")
                        .arg(FFaculdade));
    // The pole is placed in the lowest-id city, so any non-empty city table works.
    FPolo = FBanco.valor(QStringLiteral("INSERT INTO secretaria.polos_ead (cidade_id) "
                                        "SELECT min(id) FROM public.cidade RETURNING id"))
                .toInt();
    // a course with a student, whose registrations the history tests add and take away
    FHistorico = f.cursoComEstrutura(QStringLiteral("HIS"), QStringLiteral("HISTORIA"));
    // Filling these columns gives the copy test non-null values to compare. It also gives the
    // turno test the starting value 'VSMT', which cleanup restores.
    FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET inicio_funcionamento = '2015-02-01', "
                                   "nreconhecimento_mec = 'PORTARIA 10', modalidade = 'GLI', limite_minimo = 4, "
                                   "limite_maximo = 7, enade = true, turno = 'VSMT' WHERE id = %1")
                        .arg(FHistorico.registro));
    FVinculo = f.alunoComVinculo(QStringLiteral("ANA LIMA"), TFabricaTeste::cpf(1), FHistorico, QStringLiteral("2020HIS1"))
                   .cursaCurso;
    // COALESCE yields 0 when no course exists, so cleanup's "id > 0" then covers all courses.
    FCursoBase = FBanco.valor(QStringLiteral("SELECT COALESCE(max(id), 0) FROM secretaria.cursos")).toInt();
    FSessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("1001"));
}

void TstCursos::cleanup()
{
    // The student link and the course are pointed back at the original registration before the
    // other registrations are deleted, so nothing refers to a removed row. The original
    // registration is then reopened and its turno reset.
    FBanco.executar(QStringLiteral("UPDATE secretaria.cursa_curso SET registro_curso_id = %1 WHERE id = %2;"
                                   "UPDATE secretaria.cursos SET registro_atual = %1 WHERE id = %3;"
                                   "DELETE FROM secretaria.registros_curso WHERE curso_id = %3 AND id <> %1;"
                                   "UPDATE secretaria.registros_curso SET fim_funcionamento = NULL, turno = 'VSMT' "
                                   "WHERE id = %1;")
                        .arg(FHistorico.registro)
                        .arg(FVinculo)
                        .arg(FHistorico.curso));
    // registro_atual is cleared first, and poles, units and registrations are deleted before their
    // courses.
    FBanco.executar(QStringLiteral("UPDATE secretaria.cursos SET registro_atual = NULL WHERE id > %1;"
                                   "DELETE FROM secretaria.curso_polo WHERE curso_id > %1;"
                                   "DELETE FROM secretaria.unidades_kwen WHERE curso_id > %1;"
                                   "DELETE FROM secretaria.registros_curso WHERE curso_id > %1;"
                                   "DELETE FROM secretaria.cursos WHERE id > %1;")
                        .arg(FCursoBase));
}

int TstCursos::curso(const QString &codigo, int faculdade, int regime)
{
    return FBanco
        .valor(QStringLiteral("INSERT INTO secretaria.cursos (codigo, faculdade_id, regime_id) VALUES ('%1', %2, %3) "
                              "RETURNING id")
                   .arg(codigo)
                   .arg(faculdade)
                   .arg(regime))
        .toInt();
}

void TstCursos::codigo_proposto_nunca_esta_em_uso_data()
{
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<QStringList>("excluidos");
    QTest::addColumn<QString>("proposto");
    // Example: with no course in faculty "04", the first proposal is "0401".
    QTest::newRow("faculdade sem cursos") << QStringList{} << QStringList{} << "0401";
    QTest::newRow("nove cursos") << QStringList{"0401", "0402", "0403", "0404", "0405", "0406", "0407", "0408", "0409"}
                                 << QStringList{} << "0410";
    // the count falls back to 2 and "0403" is still held
    QTest::newRow("um curso do meio excluído") << QStringList{"0401", "0402", "0403"} << QStringList{"0402"} << "0404";
    // Only "0403" survives, so counting gives "0402", which is free and expected.
    QTest::newRow("códigos fora da contagem") << QStringList{"0401", "0402", "0403"} << QStringList{"0401", "0402"}
                                              << "0402";
}

void TstCursos::codigo_proposto_nunca_esta_em_uso()
{
    QFETCH(QStringList, existentes);
    QFETCH(QStringList, excluidos);
    QFETCH(QString, proposto);
    // Courses are created and then some deleted, so the held codes differ from a plain count.
    for (const QString &c : existentes)
        curso(c, FFaculdade);
    for (const QString &c : excluidos)
        FBanco.executar(QStringLiteral("DELETE FROM secretaria.cursos WHERE codigo = '%1'").arg(c));
    TMensagensTeste msgs;
    TfrmEditCurso t(*FSessao, QVariant());
    QVERIFY(mostrarAtiva(&t));
    t.cbFaculdade->setCurrentIndex(t.cbFaculdade->findData(FFaculdade));
    // setCurrentIndex does not emit activated, which only user interaction raises, so it is
    // emitted here to run the editor's code proposal.
    emit t.cbFaculdade->activated(t.cbFaculdade->currentIndex());
    QCOMPARE(t.edtCodigo->text(), proposto);
    // Besides the text, the proposed code must match no stored course.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.cursos WHERE codigo = '%1'").arg(proposto)), 0);
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstCursos::curso_novo_grava_registro_unidade_e_polos_data()
{
    QTest::addColumn<QString>("regime");
    QTest::addColumn<int>("polos");
    QTest::newRow("créditos: sem polos") << "CREDITOS" << 0;
    QTest::newRow("EAD: os polos escolhidos antes de gravar") << "EAD" << 1;
}

void TstCursos::curso_novo_grava_registro_unidade_e_polos()
{
    QFETCH(QString, regime);
    QFETCH(int, polos);
    TMensagensTeste msgs;
    // Only for EAD: when the editor opens the pole dialog during the save, the script picks FPolo,
    // adds it and closes the dialog. roteiroCumprido later checks that the script ran.
    if (polos > 0)
        msgs.aoAbrirDialogo([this](QDialog &d) {
            auto &p = dynamic_cast<TfrmPoloCurso &>(d);
            p.cbPolo->setCurrentIndex(p.cbPolo->findData(FPolo));
            QTest::mouseClick(p.btAdicionar, Qt::LeftButton);
            QTest::mouseClick(p.btFechar, Qt::LeftButton);
        });
    TfrmEditCurso t(*FSessao, QVariant());
    QVERIFY(mostrarAtiva(&t));
    t.cbFaculdade->setCurrentIndex(t.cbFaculdade->findData(FFaculdade));
    emit t.cbFaculdade->activated(t.cbFaculdade->currentIndex());
    t.cbRegime->setCurrentIndex(t.cbRegime->findText(regime));
    // The name is typed in lower case; the check below expects it stored as 'LETRAS'.
    QTest::keyClicks(t.edtNome, QStringLiteral("letras"));
    t.dtInicio->setDate(QDate(2021, 3, 1));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(t.result(), int(QDialog::Accepted));
    // One course "0401" must exist at nivel 0, with a current registration belonging to it and a
    // unit row of type 'C'.
    QCOMPARE(contar(QStringLiteral(
                 "SELECT count(*) FROM secretaria.cursos c JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
                 "AND r.curso_id = c.id JOIN secretaria.unidades_kwen u ON u.curso_id = c.id AND u.tipo = 'C' "
                 "WHERE c.codigo = '0401' AND c.nivel = 0 AND r.nome = 'LETRAS'")),
             1);
    // The count of pole links for the new course must equal the row's polos, 0 for credits.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.curso_polo cp JOIN secretaria.cursos c ON "
                                   "c.id = cp.curso_id WHERE c.codigo = '0401' AND cp.polo_id = %1")
                        .arg(FPolo)),
             polos);
}

void TstCursos::lista_liga_polos_so_para_ead()
{
    // Regime 2 and regime 1 courses; only the first should enable the poles button.
    curso(QStringLiteral("0401"), FFaculdade, 2);
    curso(QStringLiteral("0402"), FFaculdade, 1);
    // Gives each course created here a registration and makes it the current one, as the list
    // expects.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.registros_curso (curso_id, nome) SELECT id, "
                                   "'CURSO ' || codigo FROM secretaria.cursos WHERE id > %1;"
                                   "UPDATE secretaria.cursos c SET registro_atual = r.id FROM secretaria.registros_curso "
                                   "r WHERE r.curso_id = c.id AND c.id > %1;")
                        .arg(FCursoBase));
    TMensagensTeste msgs;
    TfrmCursos t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    t.txtProcurar->setText(QStringLiteral("0401"));
    QTest::mouseClick(t.btProcurar, Qt::LeftButton);
    QCOMPARE(t.Lista->quantidade(), 1);
    QVERIFY(t.btPolos->isEnabled());
    // Backspace and "2" turn the search text into "0402"; typing alone, without clicking
    // btProcurar, moves the list to that course.
    QTest::keyClicks(t.txtProcurar, QStringLiteral("\b2"));
    QCOMPARE(t.Lista->valorAtual(QStringLiteral("codigo")).toString(), QStringLiteral("0402"));
    QVERIFY(!t.btPolos->isEnabled());
}

void TstCursos::novo_registro_copia_o_atual_e_move_os_vinculos_data()
{
    QTest::addColumn<bool>("encerrado");
    QTest::newRow("registro atual ainda aberto") << false;
    QTest::newRow("registro atual encerrado") << true;
}

void TstCursos::novo_registro_copia_o_atual_e_move_os_vinculos()
{
    QFETCH(bool, encerrado);
    // The closed row ends the current registration at 2023-12-31, which changes its tab label and
    // allows a new one.
    if (encerrado)
        FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET fim_funcionamento = '2023-12-31' WHERE "
                                       "id = %1")
                            .arg(FHistorico.registro));
    TMensagensTeste msgs;
    TfrmHistoricoCurso t(*FSessao, FHistorico.curso);
    QVERIFY(mostrarAtiva(&t));
    QCOMPARE(t.lbCurso->text(), QStringLiteral("[HIS]HISTORIA"));
    // A closed registration is labelled with its year range; an open one with its year and
    // "[Atual]".
    QCOMPARE(t.tabRegistros->tabText(0), encerrado ? QStringLiteral("2020 a 2023") : QStringLiteral("2020[Atual]"));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // With the current registration open, btNovo only warns and adds no tab.
    if (!encerrado) {
        QCOMPARE(msgs.textos(),
                 QStringList{QStringLiteral("Alerta / Para cadastrar um novo registro de historico de curso você deve "
                                            "encerrar o registro atual. Para prosseguir informe a data de fim de "
                                            "funciomamento.")});
        QCOMPARE(t.tabRegistros->count(), 1);
        return;
    }
    // A new tab opens pre-filled from the current registration, as the copied MEC number shows.
    QCOMPARE(t.tabRegistros->tabText(t.tabRegistros->currentIndex()), QStringLiteral("Novo cadastro"));
    QCOMPARE(t.edtReconhecimentoMec->text(), QStringLiteral("PORTARIA 10"));
    t.dtInicio->setDate(QDate(2024, 2, 1));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    const int novo = FBanco.valor(QStringLiteral("SELECT max(id) FROM secretaria.registros_curso WHERE curso_id = %1")
                                      .arg(FHistorico.curso))
                         .toInt();
    QVERIFY(novo != FHistorico.registro);
    // every copied column equals the old registration's
    QString iguais;
    for (const QString &c : TfrmHistoricoCurso::colunasCopiadas())
        iguais += QStringLiteral(" AND n.%1 IS NOT DISTINCT FROM o.%1").arg(c);
    // The new registration must start on the chosen date, be open, and match the old one in every
    // copied column.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.registros_curso n, secretaria.registros_curso o "
                                   "WHERE n.id = %1 AND o.id = %2 AND n.inicio_funcionamento = '2024-02-01' "
                                   "AND n.fim_funcionamento IS NULL")
                        .arg(novo)
                        .arg(FHistorico.registro)
                    + iguais),
             1);
    // Both the course's current registration and the student's link must now point at the new one.
    QCOMPARE(contar(QStringLiteral("SELECT registro_atual FROM secretaria.cursos WHERE id = %1").arg(FHistorico.curso)),
             novo);
    QCOMPARE(contar(QStringLiteral("SELECT registro_curso_id FROM secretaria.cursa_curso WHERE id = %1").arg(FVinculo)),
             novo);
}

void TstCursos::historico_mostra_e_mantem_todo_turno_gravado_data()
{
    QTest::addColumn<QString>("turno");
    QTest::addColumn<QString>("rotulo");
    QTest::newRow("vespertino") << QStringLiteral("VE") << QStringLiteral("Vespertino");
    // A combined code such as 'VSMT' must map to its full label and not fall back to another
    // entry.
    QTest::newRow("vespertino e sábado") << QStringLiteral("VSMT") << QStringLiteral("Vespertino, Sábado Manhã e Tarde");
}

void TstCursos::historico_mostra_e_mantem_todo_turno_gravado()
{
    QFETCH(QString, turno);
    QFETCH(QString, rotulo);
    // Clearing nreconhecimento_kwen makes the typed text the whole saved value.
    FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET turno = '%1', nreconhecimento_kwen = NULL WHERE id = %2")
                        .arg(turno)
                        .arg(FHistorico.registro));
    TMensagensTeste msgs;
    TfrmHistoricoCurso t(*FSessao, FHistorico.curso);
    QVERIFY(mostrarAtiva(&t));
    QCOMPARE(t.cbTurno->currentData().toString(), turno);
    QCOMPARE(t.cbTurno->currentText(), rotulo);
    // Typed in lower case; the stored value is expected upper-cased as "RES 5".
    QTest::keyClicks(t.edtAprovacaoKwen, QStringLiteral("res 5"));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    // Saving must keep the loaded turno unchanged alongside the new approval text.
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT turno || '/' || nreconhecimento_kwen FROM secretaria.registros_curso "
                                         "WHERE id = %1")
                              .arg(FHistorico.registro))
                 .toString(),
             turno + QStringLiteral("/RES 5"));
}

// Each of the three course screens must have every widget named; the editor and the history screen
// are also captured.
void TstCursos::telas_tem_todos_os_controles_nomeados()
{
    TMensagensTeste msgs;
    TfrmEditCurso t(*FSessao, QVariant());
    QVERIFY(mostrarAtiva(&t));
    capturarTela(&t, QStringLiteral("frmEditCurso"));
    const QStringList sem = widgetsSemNome(&t);
    QVERIFY2(sem.isEmpty(), qPrintable(sem.join(u'\n')));
    TfrmCursos l(*FSessao);
    QVERIFY(mostrarAtiva(&l));
    const QStringList semL = widgetsSemNome(&l);
    QVERIFY2(semL.isEmpty(), qPrintable(semL.join(u'\n')));
    TfrmHistoricoCurso h(*FSessao, FHistorico.curso);
    QVERIFY(mostrarAtiva(&h));
    capturarTela(&h, QStringLiteral("frmHistoricoCurso"));
    const QStringList semH = widgetsSemNome(&h);
    QVERIFY2(semH.isEmpty(), qPrintable(semH.join(u'\n')));
}

QTEST_MAIN(TstCursos)
#include "tst_cursos.moc"
