/*
 * Checks four things. The style sheet the application runs with is exactly what TEstilo builds
 * from its sheet files. TConstrutorForm creates named fields with length limits, row labels and a
 * "papel" property. Those roles take their colours and fonts from the sheet once the window is
 * shown. definirSomenteLeitura holds every field of an area enabled and readable but unchangeable,
 * then gives them back. Each test builds its own window on the stack, while the TBancoTeste member
 * prepares the application before any test runs.
 */
#include "UnBancoTeste.h"
#include "UnVistoriaTeste.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnEstilo.h"
#include "forms/UnPartesBase.h"
#include "forms/UnSomenteLeitura.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

// The one style sheet and the form builder, as every screen meets them: the sheet the program
// applies is the one the tests run under, and a field the builder makes takes its look from it.
class TstEstilo : public QObject
{
    Q_OBJECT
private slots:
    void testes_rodam_com_a_folha_do_programa();
    void campos_do_construtor_tem_nome_limite_e_papel();
    void papeis_pegam_a_aparencia_da_folha();
    void campos_somente_leitura_seguem_legiveis_e_nao_mudam();

private:
    TBancoTeste FBanco; // sets the application up as the program does
};

void TstEstilo::testes_rodam_com_a_folha_do_programa()
{
    // The live sheet must equal TEstilo::folha(). Every file in TEstilo::Folhas must open and
    // appear whole inside it.
    QCOMPARE(qApp->styleSheet(), TEstilo::folha());
    for (const QString &caminho : TEstilo::Folhas) {
        QFile arquivo(caminho);
        QVERIFY2(arquivo.open(QIODevice::ReadOnly), qPrintable(caminho));
        QVERIFY(qApp->styleSheet().contains(QString::fromUtf8(arquivo.readAll())));
    }
}

void TstEstilo::campos_do_construtor_tem_nome_limite_e_papel()
{
    QWidget janela;
    auto *form = new QFormLayout(&janela);
    QLineEdit *livre = TConstrutorForm::texto(form, "edtLivre", QStringLiteral("Livre:"));
    QLineEdit *curto = TConstrutorForm::texto(form, "edtCurto", QStringLiteral("Curto:"), 3);
    QToolButton *botao = nullptr;
    QComboBox *lista = TConstrutorForm::lista(form, "cbLista", QStringLiteral("Lista:"), "btLista",
                                              QStringLiteral("..."), &botao);
    QLabel *valor = TConstrutorForm::valor(form, "lbValor", QStringLiteral("Valor:"));
    QLabel *nota = TConstrutorForm::nota(form, QStringLiteral("Uma nota"));

    QCOMPARE(janela.findChild<QLineEdit *>("edtLivre"), livre);
    // 32767 is QLineEdit's default maxLength, so a field made without a limit has none set, while
    // the limit 3 is applied.
    QCOMPARE(livre->maxLength(), 32767);
    QCOMPARE(curto->maxLength(), 3);
    QCOMPARE(janela.findChild<QComboBox *>("cbLista"), lista);
    // lista hands its button back through the out pointer, which therefore must be set.
    QVERIFY(botao);
    QCOMPARE(botao->objectName(), QStringLiteral("btLista"));
    QCOMPARE(botao->text(), QStringLiteral("..."));
    QCOMPARE(valor->property("papel").toString(), QStringLiteral("valor"));
    QVERIFY(valor->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(nota->property("papel").toString(), QStringLiteral("nota"));
    QVERIFY(nota->wordWrap());
    // Five rows, one per builder call, so the pick-list and its button share a single row.
    QCOMPARE(form->rowCount(), 5);
    QCOMPARE(qobject_cast<QLabel *>(form->labelForField(curto))->text(), QStringLiteral("Curto:"));
}

void TstEstilo::papeis_pegam_a_aparencia_da_folha()
{
    QWidget janela;
    auto *form = new QFormLayout(&janela);
    QLabel *valor = TConstrutorForm::valor(form, "lbValor", QStringLiteral("Valor:"));
    QLabel *nota = TConstrutorForm::nota(form, QStringLiteral("Uma nota"));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // Colours and fonts are read only after the window is exposed, once the sheet has been applied
    // to the labels.
    QCOMPARE(valor->palette().color(QPalette::WindowText), QColor(0x2b, 0x4a, 0x6f));
    QVERIFY(valor->font().weight() >= QFont::DemiBold);
    QCOMPARE(nota->palette().color(QPalette::WindowText), QColor(0x5b, 0x6b, 0x7d));
    QCOMPARE(nota->font().pointSize(), 8);
}

void TstEstilo::campos_somente_leitura_seguem_legiveis_e_nao_mudam()
{
    QWidget janela;
    auto *form = new QFormLayout(&janela);
    // Only the nested area is made read-only. livre stays outside it as the reference for a field
    // that may still change.
    auto *area = new QWidget(&janela);
    auto *campos = new QFormLayout(area);
    form->addRow(area);
    QLineEdit *livre = TConstrutorForm::texto(form, "edtLivre", QStringLiteral("Livre:"));
    QLineEdit *texto = TConstrutorForm::texto(campos, "edtTexto", QStringLiteral("Texto:"));
    QLineEdit *fixo = TConstrutorForm::texto(campos, "edtFixo", QStringLiteral("Fixo:"));
    // Read-only by design, to check that giving the area back does not make it editable.
    fixo->setReadOnly(true);
    QToolButton *botao = nullptr;
    QComboBox *lista = TConstrutorForm::lista(campos, "cbLista", QStringLiteral("Lista:"), "btLista",
                                              QStringLiteral("..."), &botao);
    lista->addItems({QStringLiteral("um"), QStringLiteral("dois")});
    auto *marca = new QCheckBox(QStringLiteral("Marca"), area);
    campos->addRow(marca);
    auto *numero = new QSpinBox(area);
    campos->addRow(numero);
    // These two are not made by the builder. They exist only to compare palette cache keys with
    // the builder's fields.
    auto *outraLista = new QComboBox(area);
    auto *outroNumero = new QSpinBox(area);
    campos->addRow(outraLista, outroNumero);
    texto->setText(QStringLiteral("Texto"));
    livre->setText(QStringLiteral("Texto"));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // Background of an editable field, taken before anything is held.
    const QColor fundoLivre = livre->palette().color(QPalette::Base);

    definirSomenteLeitura(area, true);
    QVERIFY(emSomenteLeitura(area));
    // enabled, in the text colour of a field that may change, on a different background
    for (QWidget *w : std::initializer_list<QWidget *>{texto, fixo, lista, marca, numero})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    // Holding means read-only rather than disabled, so the fields keep the text colour of livre.
    QVERIFY(texto->isReadOnly() && numero->isReadOnly());
    QCOMPARE(texto->palette().color(QPalette::Text), livre->palette().color(QPalette::Text));
    QCOMPARE(texto->palette().color(QPalette::Text), livre->palette().color(QPalette::Active, QPalette::Text));
    QVERIFY(texto->palette().color(QPalette::Base) != fundoLivre);
    QCOMPARE(lista->palette().color(QPalette::Base), texto->palette().color(QPalette::Base));
    QCOMPARE(numero->palette().color(QPalette::Base), texto->palette().color(QPalette::Base));
    // the style keeps its drawings of a pick-list or spin box under the palette's key: held fields
    // share theirs, or every form opened would leave drawings of its own behind
    QCOMPARE(outraLista->palette().cacheKey(), lista->palette().cacheKey());
    QCOMPARE(outroNumero->palette().cacheKey(), numero->palette().cacheKey());
    // The pick button is the one thing disabled, and its tooltip gives TMotivo::EmEdicao as the
    // reason.
    QVERIFY(!botao->isEnabled());
    QCOMPARE(botao->toolTip(), TMotivo::EmEdicao);
    // neither mouse, keys nor wheel change what is held
    QTest::keyClicks(texto, "x");
    QTest::keyClick(lista, Qt::Key_Down);
    // A point 6 px in and halfway down the box, aimed at the check indicator. The same point is
    // reused after release to show that clicks work again.
    const QPoint caixa(6, marca->height() / 2);
    QTest::mouseClick(marca, Qt::LeftButton, {}, caixa);
    QTest::keyClick(marca, Qt::Key_Space);
    QTest::keyClick(numero, Qt::Key_Up);
    QCOMPARE(texto->text(), QStringLiteral("Texto"));
    QCOMPARE(lista->currentIndex(), 0);
    QVERIFY(!marca->isChecked());
    QCOMPARE(numero->value(), 0);
    capturarTela(&janela, QStringLiteral("somenteLeitura"));

    // given back: what may change changes again, and a field read-only by design stays so
    definirSomenteLeitura(area, false);
    QVERIFY(!texto->isReadOnly() && !numero->isReadOnly() && fixo->isReadOnly());
    QVERIFY(botao->isEnabled());
    QVERIFY(botao->toolTip().isEmpty());
    QCOMPARE(texto->palette().color(QPalette::Base), fundoLivre);
    QTest::keyClick(lista, Qt::Key_Down);
    QTest::mouseClick(marca, Qt::LeftButton, {}, caixa);
    // The same Down key and click now change the value, so the earlier lack of change came from
    // the hold.
    QCOMPARE(lista->currentIndex(), 1);
    QVERIFY(marca->isChecked());
}

QTEST_MAIN(TstEstilo)
#include "tst_estilo.moc"
