/*
 * Tests the degrees-and-qualifications screen against tables that initTestCase resets to two
 * degrees: BACHARELADO with two qualifications and LICENCIATURA with none. It also creates course
 * 7001, whose id is kept in FCurso. Each test builds its own screen over the shared session, reads
 * the grid through linhas and moves the grid's current row with selecionar. QtTest runs the slots
 * in declaration order, and the exact three-row list in the first test holds only because it runs
 * before the dialog test adds a degree. The assignment test relies on ZOOTECNISTA still belonging
 * to BACHARELADO.
 */
#include "UnBancoTeste.h"
#include "UnCadastrosTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "cadastros/UnGrauFormacao.h"
#include "cadastros/UnGrauqualificacao.h"
#include "cadastros/UnQualificacao.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace TCadastrosTeste;

// Degrees with their qualifications, their two dialogs and the assignment to a course.
class TstGrauqualificacao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lista_mostra_grau_sem_qualificacao_e_os_tipos();
    void dialogos_criam_e_alteram_grau_e_qualificacao();
    void atribuir_ao_curso_recusa_repetida();
    void sem_direito_de_editar_nao_atribui();

private:
    // Each row becomes grau|qualificacao|tipo. A degree without qualifications yields empty second
    // and third parts, as in "LICENCIATURA||".
    QStringList linhas(const TFrmGrauqualificacao &t) const;
    // Leaves the grid's current row on the last row whose qualification equals the text, and
    // leaves it unchanged if none does.
    void selecionar(TFrmGrauqualificacao &t, const QString &qualificacao);
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    // Id of the course made in initTestCase. It identifies the course menu action mnCurso<id> and
    // the assignments counted in cursos_formacao.
    int FCurso = 0;
};

void TstGrauqualificacao::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    operador(FBanco, true, true, true);
    FSessao = sessao(FBanco);
    FCurso = TFabricaTeste(FBanco).cursoComEstrutura("7001", "ZOOTECNIA").curso;
    // Rows that point at degrees are deleted before the degrees themselves. The INSERT cross-joins
    // BACHARELADO with the two value pairs, giving ZOOTECNISTA with type C and NUTRIÇÃO ANIMAL
    // with type E.
    FBanco.executar(
        "DELETE FROM secretaria.cursos_formacao; DELETE FROM secretaria.qualificacoes;"
        "DELETE FROM secretaria.grau_formacao;"
        "INSERT INTO secretaria.grau_formacao (nome) VALUES ('BACHARELADO'), ('LICENCIATURA');"
        "INSERT INTO secretaria.qualificacoes (nome, tipo, grau_id) SELECT q, t, g.id"
        " FROM secretaria.grau_formacao g, (VALUES ('ZOOTECNISTA', 'C'), ('NUTRIÇÃO ANIMAL', 'E')) AS x (q, t)"
        " WHERE g.nome = 'BACHARELADO'");
}

QStringList TstGrauqualificacao::linhas(const TFrmGrauqualificacao &t) const
{
    QStringList r;
    const auto *m = t.Lista->modelo();
    // The values are read from the model's records by column name, not from the view.
    for (int l = 0; l < m->rowCount(); ++l) {
        const QSqlRecord x = m->record(l);
        r << QStringList{x.value("grau").toString(), x.value("qualificacao").toString(), x.value("tipo").toString()}
                 .join(u'|');
    }
    return r;
}

void TstGrauqualificacao::selecionar(TFrmGrauqualificacao &t, const QString &qualificacao)
{
    const auto *m = t.Lista->modelo();
    // The empty string also matches a degree that has no qualification, because a null value turns
    // into an empty string.
    for (int l = 0; l < m->rowCount(); ++l)
        if (m->record(l).value("qualificacao").toString() == qualificacao)
            t.grid->setCurrentIndex(m->index(l, 2));
    // Focus goes to the grid so that a following Return key is delivered there.
    t.grid->setFocus();
}

void TstGrauqualificacao::lista_mostra_grau_sem_qualificacao_e_os_tipos()
{
    TMensagensTeste msgs;
    TFrmGrauqualificacao t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // Rows come by degree, then by qualification. The types are shown as words: C becomes COMUM
    // and E becomes ESPECIFICA. A degree with no qualification still gets a row of its own.
    QCOMPARE(
        linhas(t),
        (QStringList{"BACHARELADO|NUTRIÇÃO ANIMAL|ESPECIFICA", "BACHARELADO|ZOOTECNISTA|COMUM", "LICENCIATURA||"}));
    // This screen has neither a search box nor a delete button on show.
    QVERIFY(!t.txtProcurar->isVisible());
    QVERIFY(!t.btExcluir->isVisible());
    selecionar(t, "ZOOTECNISTA");
    // Return on a grid row opens the read-only detail page, which is why Save and Cancel are
    // hidden there.
    QTest::keyClick(t.grid, Qt::Key_Return);
    QCOMPARE(t.PageControle->currentWidget(), t.PageView);
    QCOMPARE(t.lbGrau->text(), QStringLiteral("BACHARELADO"));
    QCOMPARE(t.lbQualificacao->text(), QStringLiteral("ZOOTECNISTA"));
    QCOMPARE(t.lbTipo->text(), QStringLiteral("COMUM"));
    QVERIFY(!t.btGravar->isVisible() && !t.btCancelar->isVisible());
    QVERIFY(t.btEditar->isEnabled());
    const QStringList sem = widgetsSemNome(&t);
    QVERIFY2(sem.isEmpty(), qPrintable(sem.join(u'\n')));
    capturarTela(&t, QStringLiteral("FrmGrauqualificacao-detalhe"));
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstGrauqualificacao::dialogos_criam_e_alteram_grau_e_qualificacao()
{
    TMensagensTeste msgs;
    TFrmGrauqualificacao t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // The handler runs on the next dialog the screen opens. A failing QVERIFY inside the lambda
    // returns only from the lambda, but Qt still records the failure against the test.
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto *g = qobject_cast<TfrmGrauFormacao *>(&d);
        QVERIFY(g);
        QVERIFY(widgetsSemNome(g).isEmpty());
        g->edtNome->setText("TECNÓLOGO");
        QTest::mouseClick(g->btSalvar, Qt::LeftButton);
    });
    // The new degree, TECNÓLOGO, has no qualification yet. The next dialog must already list it in
    // its degree combo.
    t.mnNovoGrau->trigger();
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto *q = qobject_cast<TFrmqualificacao *>(&d);
        QVERIFY(q);
        QVERIFY(widgetsSemNome(q).isEmpty());
        QCOMPARE(q->cbGrau->itemText(0), QStringLiteral("BACHARELADO"));
        // The type is chosen by its display text. Index 0 of the same combo is used later for the
        // common type, stored as C.
        q->cbTipo->setCurrentIndex(q->cbTipo->findText("Formação especifica"));
        q->edtNome->setText("AGRONEGÓCIO");
        q->cbGrau->setCurrentIndex(q->cbGrau->findText("TECNÓLOGO"));
        QTest::mouseClick(q->btSalvar, Qt::LeftButton);
    });
    t.mnNovaQualificacao->trigger();
    // The list is reloaded after the dialog saves, and the new row shows type E as ESPECIFICA.
    QVERIFY(linhas(t).contains("TECNÓLOGO|AGRONEGÓCIO|ESPECIFICA"));

    selecionar(t, "AGRONEGÓCIO");
    // Opens the detail page for the current row, which the qualification and degree edits that
    // follow act on.
    t.mnEditar->trigger();
    QCOMPARE(t.lbTipo->text(), QStringLiteral("ESPECIFICA"));
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto *q = qobject_cast<TFrmqualificacao *>(&d);
        QVERIFY(q);
        QCOMPARE(q->edtNome->text(), QStringLiteral("AGRONEGÓCIO"));
        QCOMPARE(q->cbTipo->currentText(), QStringLiteral("Formação especifica"));
        q->cbTipo->setCurrentIndex(0);
        QTest::mouseClick(q->btSalvar, Qt::LeftButton);
    });
    t.mnAlterarQualificacao->trigger();
    QCOMPARE(t.lbTipo->text(), QStringLiteral("COMUM")); // the detail page follows
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto *g = qobject_cast<TfrmGrauFormacao *>(&d);
        QVERIFY(g);
        QCOMPARE(g->edtNome->text(), QStringLiteral("TECNÓLOGO"));
        g->edtNome->setText("TECNOLOGIA");
        QTest::mouseClick(g->btSalvar, Qt::LeftButton);
    });
    t.mnAlterarGrau->trigger();
    // Checks that every handler given to aoAbrirDialogo in this test was used.
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(t.lbGrau->text(), QStringLiteral("TECNOLOGIA"));
    // The database must hold the type changed back to C and the degree renamed to TECNOLOGIA.
    QCOMPARE(FBanco
                 .valor("SELECT format('%s|%s', q.tipo, g.nome) FROM secretaria.qualificacoes q"
                        " JOIN secretaria.grau_formacao g ON g.id = q.grau_id WHERE q.nome = 'AGRONEGÓCIO'")
                 .toString(),
             QStringLiteral("C|TECNOLOGIA"));
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstGrauqualificacao::atribuir_ao_curso_recusa_repetida()
{
    TMensagensTeste msgs;
    TFrmGrauqualificacao t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    // Fills mnCursos with one action per course. Each action is named mnCurso<id> and shows its
    // text as [code]name.
    t.carregarCursos();
    QAction *curso = t.mnCursos->findChild<QAction *>(QStringLiteral("mnCurso%1").arg(FCurso));
    QVERIFY(curso);
    QCOMPARE(curso->text(), QStringLiteral("[7001]ZOOTECNIA"));
    QVERIFY(curso->isEnabled());
    selecionar(t, "ZOOTECNISTA");
    const QString pergunta = QStringLiteral(
        "TORVELO-Secretaria / Tem certeza que deseja atribuir este registro ao curso:"
        "[7001]ZOOTECNIA?");
    // Three triggers in a row: answering No assigns nothing, the first Yes assigns, and the second
    // Yes is refused. That gives three questions, one warning and exactly one row in
    // cursos_formacao.
    msgs.responder(QMessageBox::No);
    curso->trigger();
    msgs.responder(QMessageBox::Yes);
    curso->trigger();
    msgs.responder(QMessageBox::Yes);
    curso->trigger();
    QCOMPARE(msgs.textos(),
             (QStringList{pergunta, pergunta, pergunta, "Aviso / Esta qualificação já está atribuída a este curso!"}));
    QCOMPARE(
        FBanco.valor(QStringLiteral("SELECT count(*) FROM secretaria.cursos_formacao WHERE curso_id = %1").arg(FCurso))
            .toInt(),
        1);

    // a degree without qualifications has nothing to give
    msgs.limpar();
    // Selects LICENCIATURA, whose qualification is empty. The screen warns without asking, so only
    // one box is shown.
    selecionar(t, QString());
    curso->trigger();
    QCOMPARE(msgs.textos(), QStringList{"Aviso / Escolha uma linha com qualificação para atribuir ao curso!"});
}

void TstGrauqualificacao::sem_direito_de_editar_nao_atribui()
{
    TMensagensTeste msgs;
    // Rights are withdrawn only while the screen is built and restored before anything else runs.
    // The course menu is still filled, but the screen disables its New button and every course
    // action.
    operador(FBanco, false, false, false);
    TFrmGrauqualificacao t(*FSessao);
    operador(FBanco, true, true, true);
    QVERIFY(mostrarAtiva(&t));
    QVERIFY(!t.btNovo->isEnabled());
    t.carregarCursos();
    QVERIFY(!t.mnCursos->actions().isEmpty());
    for (QAction *a : t.mnCursos->actions())
        QVERIFY(!a->isEnabled());
}

QTEST_MAIN(TstGrauqualificacao)
#include "tst_grauqualificacao.moc"
