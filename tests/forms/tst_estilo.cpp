#include "UnBancoTeste.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnEstilo.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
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

private:
    TBancoTeste FBanco; // sets the application up as the program does
};

void TstEstilo::testes_rodam_com_a_folha_do_programa()
{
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
    QCOMPARE(livre->maxLength(), 32767);
    QCOMPARE(curto->maxLength(), 3);
    QCOMPARE(janela.findChild<QComboBox *>("cbLista"), lista);
    QVERIFY(botao);
    QCOMPARE(botao->objectName(), QStringLiteral("btLista"));
    QCOMPARE(botao->text(), QStringLiteral("..."));
    QCOMPARE(valor->property("papel").toString(), QStringLiteral("valor"));
    QVERIFY(valor->textInteractionFlags() & Qt::TextSelectableByMouse);
    QCOMPARE(nota->property("papel").toString(), QStringLiteral("nota"));
    QVERIFY(nota->wordWrap());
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
    QCOMPARE(valor->palette().color(QPalette::WindowText), QColor(0x2b, 0x4a, 0x6f));
    QVERIFY(valor->font().weight() >= QFont::DemiBold);
    QCOMPARE(nota->palette().color(QPalette::WindowText), QColor(0x5b, 0x6b, 0x7d));
    QCOMPARE(nota->font().pointSize(), 8);
}

QTEST_MAIN(TstEstilo)
#include "tst_estilo.moc"
