// What every run sets on its process and application before the first window.
#include "app/UnInicio.h"
#include "core/UnProcesso.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

class TstInicio : public QObject
{
    Q_OBJECT
private slots:
    void botoes_padrao_do_qt_falam_portugues();
    void despejo_de_memoria_fica_desligado_salvo_pedido_explicito();
};

void TstInicio::botoes_padrao_do_qt_falam_portugues()
{
    // prepararAplicacao has to run before any box is built. The stock QMessageBox and
    // QDialogButtonBox labels are then compared with their '&' mnemonic markers removed.
    TInicio::prepararAplicacao();
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Alerta"),
                      QStringLiteral("Deseja mesmo encerrar a aplicação?"), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(caixa.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
    QCOMPARE(caixa.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Não"));
    QDialogButtonBox botoes(QDialogButtonBox::Cancel);
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
}

void TstInicio::despejo_de_memoria_fica_desligado_salvo_pedido_explicito()
{
#ifdef Q_OS_LINUX
    rlimit antes{};
    getrlimit(RLIMIT_CORE, &antes);
    // With the permit variable set, desligarDespejoDeMemoria must return false and leave the
    // process dumpable (PR_GET_DUMPABLE gives 1).
    qputenv(TProcesso::VariavelPermitirCore, "1");
    QVERIFY(!TProcesso::desligarDespejoDeMemoria());
    QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
    qunsetenv(TProcesso::VariavelPermitirCore);
    // Once the variable is unset, the call must return true, set the soft core limit to 0 and make
    // the process non-dumpable.
    QVERIFY(TProcesso::desligarDespejoDeMemoria());
    rlimit depois{};
    QCOMPARE(getrlimit(RLIMIT_CORE, &depois), 0);
    QCOMPARE(depois.rlim_cur, rlim_t(0));
    QCOMPARE(prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 0);
#else
    QSKIP("core dumps are a Linux matter here");
#endif
}

QTEST_MAIN(TstInicio)
#include "tst_inicio.moc"
