#include "UnMensagensTeste.h"
#include "UnNavegadorTeste.h"
#include "core/UnEndereco.h"

#include <QTest>
#include <QUrl>

// What the program hands to the desktop: opened when something takes it, explained when nothing does.
class TstEndereco : public QObject
{
    Q_OBJECT
private slots:
    void endereco_aberto_nao_mostra_nada();
    void endereco_que_nada_abre_e_explicado();
};

void TstEndereco::endereco_aberto_nao_mostra_nada()
{
    TMensagensTeste msgs;
    TNavegadorTeste navegador;
    const QUrl pagina(QStringLiteral("https://matricula.exemplo/?cc=7"));
    QVERIFY(TEndereco::abrir(pagina));
    QCOMPARE(navegador.abertas, QList<QUrl>{pagina});
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstEndereco::endereco_que_nada_abre_e_explicado()
{
    TMensagensTeste msgs;
    // an address the configuration spelled wrong is opened by no program
    QVERIFY(!TEndereco::abrir(QUrl(QStringLiteral("https://[servidor"))));
    QCOMPARE(
        msgs.textos(),
        QStringList{"Alerta / Não foi possível abrir o endereço informado: nenhum programa deste computador o abre."});
}

QTEST_MAIN(TstEndereco)
#include "tst_endereco.moc"
