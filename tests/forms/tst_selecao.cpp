/*
 * Drives the faculty selection dialog by keyboard and mouse against a test database seeded once
 * with seven faculties. A subclass counts each call to filtrar, so the tests can tell a new query
 * from plain movement in the grid. The tests check that each released key reruns the search and
 * updates the record count, and that quotes and LIKE wildcards in the typed text match only
 * literally. They also check that Enter or a double-click accepts the current row while an empty
 * list keeps the dialog open, and that odd rows are painted grey. The nomes helper reads the
 * "nome" column of whatever the grid shows.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "forms/UnSelecaoFaculdades.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace {
// Counts the queries the dialog runs.
class TSelecaoContada : public TfrmSelecaoFaculdades
{
public:
    using TfrmSelecaoFaculdades::TfrmSelecaoFaculdades;
    // The counter is raised before delegating, so the query run when the dialog is shown is
    // counted too: the count already reads 1 right after show().
    void filtrar() override
    {
        ++consultas;
        TfrmSelecaoFaculdades::filtrar();
    }
    int consultas = 0;
};
} // namespace

class TstSelecao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lista_estreita_a_cada_tecla_solta_e_conta_os_registros();
    void texto_com_aspas_e_curingas_e_procurado_ao_pe_da_letra_data();
    void texto_com_aspas_e_curingas_e_procurado_ao_pe_da_letra();
    void enter_e_duplo_clique_devolvem_o_registro_e_lista_vazia_nao_fecha();
    void linhas_impares_sao_pintadas_de_cinza();

private:
    QStringList nomes(const TfrmSelecaoBase &dlg) const;
    // Started once in initTestCase and shared by every test, so no test may change the seven
    // seeded rows.
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
};

void TstSelecao::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // The names are picked for the literal-match cases. The doubled quote in the SQL literal
    // stores ESCOLA D'AVILA, and 'CENTRO A_B' and 'CENTRO AXB' differ only where an unescaped
    // underscore would match any character. '100%' carries a percent sign.
    FBanco.executar("INSERT INTO secretaria.faculdades (sigla, nome) VALUES "
                    "('FADIR', 'FACULDADE DE DIREITO'), ('FAMED', 'FACULDADE DE MEDICINA'), "
                    "('INFI', 'INSTITUTO DE FISICA'), ('EDA', 'ESCOLA D''AVILA'), ('CAB', 'CENTRO A_B'), "
                    "('CAX', 'CENTRO AXB'), ('C100', 'CENTRO 100% ONLINE')");
    // The session is opened after seeding, and every dialog in the tests runs on it.
    FSessao = FBanco.novaSessao();
}

QStringList TstSelecao::nomes(const TfrmSelecaoBase &dlg) const
{
    QStringList r;
    auto *m = dlg.grid->model();
    // The column is looked up by field name from the dialog's own field list, so the helper
    // follows whatever column order the dialog uses.
    const int coluna = dlg.QProcurar->campos().indexOf("nome");
    for (int l = 0; l < m->rowCount(); ++l)
        r << m->index(l, coluna).data().toString();
    return r;
}

void TstSelecao::lista_estreita_a_cada_tecla_solta_e_conta_os_registros()
{
    TSelecaoContada dlg(*FSessao);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Selecionar Faculdades"));
    QCOMPARE(QApplication::focusWidget(), dlg.txtProcurar);
    QCOMPARE(dlg.consultas, 1);
    // All seven seeded rows match the empty search.
    QCOMPARE(dlg.statusBar->currentMessage(), QStringLiteral("Registros encontrados:7 registros"));
    const QHeaderView *h = dlg.grid->horizontalHeader();
    QStringList titulos;
    // Hidden sections are skipped, so only the titles a user sees are compared.
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c))
            titulos << dlg.grid->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos, (QStringList{"#", "Sigla", "Nome"}));

    // "d" matches, case-insensitively, every name containing a d: four of seven, listed in name
    // order.
    QTest::keyClick(dlg.txtProcurar, Qt::Key_D);
    QCOMPARE(dlg.consultas, 2);
    QCOMPARE(nomes(dlg),
             (QStringList{"ESCOLA D'AVILA", "FACULDADE DE DIREITO", "FACULDADE DE MEDICINA", "INSTITUTO DE FISICA"}));
    QCOMPARE(dlg.statusBar->currentMessage(), QStringLiteral("Registros encontrados:4 registros"));
    // "di" keeps DIREITO and MEDICINA, which contains "DI". D'AVILA and "DE FISICA" drop out.
    QTest::keyClick(dlg.txtProcurar, Qt::Key_I);
    QCOMPARE(dlg.consultas, 3);
    QCOMPARE(nomes(dlg), (QStringList{"FACULDADE DE DIREITO", "FACULDADE DE MEDICINA"}));
    QCOMPARE(dlg.statusBar->currentMessage(), QStringLiteral("Registros encontrados:2 registros"));
    // Backspace also runs a query, which returns to the four matches for "d".
    QTest::keyClick(dlg.txtProcurar, Qt::Key_Backspace);
    QCOMPARE(dlg.consultas, 4);
    QCOMPARE(dlg.statusBar->currentMessage(), QStringLiteral("Registros encontrados:4 registros"));

    // Down walks the grid without a new query; a letter typed in the grid starts a new search
    QTest::keyClick(dlg.txtProcurar, Qt::Key_Down);
    QCOMPARE(dlg.consultas, 4);
    QCOMPARE(dlg.grid->currentIndex().row(), 1);
    QCOMPARE(QApplication::focusWidget(), dlg.grid);
    // The press on the grid sends focus back to the search box. The release goes to whichever
    // widget has focus now, because the search runs on key release.
    QTest::keyPress(dlg.grid, Qt::Key_M);
    QCOMPARE(QApplication::focusWidget(), dlg.txtProcurar);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_M);
    // The typed letter replaces the earlier "d" instead of being appended.
    QCOMPARE(dlg.txtProcurar->text(), QStringLiteral("m"));
    QCOMPARE(nomes(dlg), QStringList{"FACULDADE DE MEDICINA"});
}

void TstSelecao::texto_com_aspas_e_curingas_e_procurado_ao_pe_da_letra_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperados");
    // Each row must match only its literal text. With "a_b" treated as a wildcard, CENTRO AXB
    // would also appear, and "%" would match every name.
    QTest::newRow("percentual") << "%" << QStringList{"CENTRO 100% ONLINE"};
    QTest::newRow("sublinhado") << "a_b" << QStringList{"CENTRO A_B"};
    QTest::newRow("aspas") << "d'a" << QStringList{"ESCOLA D'AVILA"};
    // Text shaped like a second SQL statement must find nothing and leave the table unchanged,
    // which the count check below confirms.
    QTest::newRow("barra invertida") << "\\" << QStringList{};
    QTest::newRow("fim de comando") << "'; DELETE FROM secretaria.faculdades; --" << QStringList{};
}

void TstSelecao::texto_com_aspas_e_curingas_e_procurado_ao_pe_da_letra()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, esperados);
    TMensagensTeste msgs;
    TfrmSelecaoFaculdades dlg(*FSessao);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClicks(dlg.txtProcurar, texto);
    QCOMPARE(nomes(dlg), esperados);
    // No message box was shown, so the database raised no error for any of these texts.
    QVERIFY(msgs.mostradas().isEmpty());
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.faculdades").toInt(), 7);
}

void TstSelecao::enter_e_duplo_clique_devolvem_o_registro_e_lista_vazia_nao_fecha()
{
    {
        TfrmSelecaoFaculdades dlg(*FSessao);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClicks(dlg.txtProcurar, "zzz");
        QCOMPARE(dlg.statusBar->currentMessage(), QStringLiteral("Registros encontrados:0 registros"));
        // With zero rows, Return in the search box and keypad Enter in the grid both leave the
        // dialog open. Only Escape closes it, as Rejected.
        QTest::keyClick(dlg.txtProcurar, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QTest::keyClick(dlg.grid, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(dlg.isVisible());
        QTest::keyClick(dlg.txtProcurar, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
    {
        TMensagensTeste msgs;
        TfrmSelecaoFaculdades dlg(*FSessao);
        // TMensagens::executar runs the dialog modally, so the typing has to happen in this hook,
        // which runs once the dialog opens.
        msgs.aoAbrirDialogo([](QDialog &d) {
            auto &s = static_cast<TfrmSelecaoFaculdades &>(d);
            QTest::keyClicks(s.txtProcurar, "medi");
            QTest::keyClick(s.txtProcurar, Qt::Key_Return);
        });
        // "medi" leaves only FACULDADE DE MEDICINA, so Return accepts it and valor("sigla")
        // returns its code.
        QCOMPARE(TMensagens::executar(dlg), int(QDialog::Accepted));
        QCOMPARE(dlg.valor("sigla").toString(), QStringLiteral("FAMED"));
    }
    {
        TfrmSelecaoFaculdades dlg(*FSessao);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClicks(dlg.txtProcurar, "centro");
        const int alvo = nomes(dlg).indexOf("CENTRO AXB");
        // The target must not be the first row, so the click really has to move the current row
        // before the double-click can pick it.
        QVERIFY(alvo > 0);
        const QRect linha = dlg.grid->visualRect(dlg.grid->model()->index(alvo, 2));
        // a view takes a double-click only after the press that picked the row
        QTest::mouseClick(dlg.grid->viewport(), Qt::LeftButton, {}, linha.center());
        QTest::mouseDClick(dlg.grid->viewport(), Qt::LeftButton, {}, linha.center());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.valor("sigla").toString(), QStringLiteral("CAX"));
    }
}

void TstSelecao::linhas_impares_sao_pintadas_de_cinza()
{
    TfrmSelecaoFaculdades dlg(*FSessao);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QImage imagem = dlg.grid->viewport()->grab().toImage();
    // Four pixels in from the right edge falls on background, not on cell text.
    const int x = imagem.width() - 4; // past the text of the last column
    // Two pixels below the top of a row stays inside that row.
    const auto cor = [&](int linha) { return imagem.pixelColor(x, dlg.grid->rowViewportPosition(linha) + 2); };
    // Rows are counted from zero, so rows 1 and 3 are the odd ones. All seven rows are shown, so
    // row 3 exists.
    QCOMPARE(cor(1), QColor(240, 240, 240));
    QCOMPARE(cor(3), QColor(240, 240, 240));
    QCOMPARE(cor(2), QColor(Qt::white));
}

QTEST_MAIN(TstSelecao)
#include "tst_selecao.moc"
