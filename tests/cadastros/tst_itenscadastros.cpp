#include "UnBancoTeste.h"
#include "UnCadastrosTeste.h"
#include "UnMensagensTeste.h"
#include "app/UnConfiguracao.h"
#include "app/UnPrincipal.h"

#include <QAbstractButton>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace TCadastrosTeste;

// The main window's items open the registers as register windows and the degrees as a tab.
class TstItensCadastros : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void item_abre_o_cadastro_data();
    void item_abre_o_cadastro();

private:
    TBancoTeste FBanco;
    QTemporaryDir FDir;
};

void TstItensCadastros::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TConfiguracao(FDir.path()).gravar({FBanco.servidor(), FBanco.nome(), QStringLiteral("postgres"), QString()});
    operador(FBanco, true, true, true);
}

void TstItensCadastros::item_abre_o_cadastro_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("cidades") << "btCidade" << "frmCidade" << "Cadastro de cidades...";
    QTest::newRow("países") << "btPais" << "frmPais" << "Cadastro de País";
    QTest::newRow("estados") << "btEstado" << "frmEstado" << "Cadastro de Estado...";
    QTest::newRow("nacionalidades") << "btNacionalidade" << "frmNacionalidade" << "Tabela de Nacionalidades";
    QTest::newRow("tipos de nacionalidade") << "btTipoNacionalidade" << "frmTipoNacionalidade"
                                            << "Tabela de Tipos de Nacionalidade...";
    QTest::newRow("raça/cor") << "btRacaCor" << "frmRacaCor" << "Cadastro raça/cor";
    QTest::newRow("órgãos") << "btOrgaoDocumento" << "frmOrgaoDocumento" << "Orgão de documentos...";
    QTest::newRow("universidades") << "btUniversidade" << "frmUniversidade" << "Cadastro de Universidades...";
    QTest::newRow("estado civil") << "btEstadoCivil" << "frmEstadoCivil" << "Tabela de Tipos de Estado Civil...";
    QTest::newRow("ação judicial") << "btTipoAcaoJudicial" << "frmTipoAcaoJudicial" << "Tabela de Tipos de Ação Judicial...";
    QTest::newRow("tipos de disciplina") << "btTipoDisciplina" << "frmTiposDisciplina" << "Tabela de Tipos de Disciplina...";
    QTest::newRow("tipos de ocorrência") << "btTipoOcorrencia" << "frmTipoOcorrencia" << "Tabela de Tipos de Ocorrência";
    QTest::newRow("graus") << "btGrauCurso" << "FrmGrauqualificacao" << "Graus e qualificações";
}

void TstItensCadastros::item_abre_o_cadastro()
{
    QFETCH(QString, item);
    QFETCH(QString, tela);
    QFETCH(QString, titulo);
    TMensagensTeste msgs;
    TfrmPrincipal p(FDir.path());
    QVERIFY(p.lerConfiguracao());
    p.sessao().Fusuario = QStringLiteral("rita");
    p.sessao().Fsiape = QStringLiteral("7654321");
    p.sessao().FTipoVinculo = QStringLiteral("TECNICO");
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QVERIFY(p.item(item)->isEnabled());
    p.item(item)->click();
    if (tela == QLatin1String("FrmGrauqualificacao")) {
        QCOMPARE(p.tabs->count(), 1);
        QCOMPARE(p.telaDaAba(0)->objectName(), tela);
        QCOMPARE(p.tabs->tabText(0), titulo);
        return;
    }
    QPointer<QWidget> janela = p.findChild<QWidget *>(tela);
    QVERIFY(janela);
    QVERIFY(janela->isWindow() && janela->isVisible());
    QCOMPARE(janela->windowTitle(), titulo);
    QVERIFY(p.menu->isHidden());
    janela->close();
    QTRY_VERIFY(janela.isNull());
    QVERIFY(p.menu->isVisible());
    QVERIFY(msgs.mostradas().isEmpty());
}

QTEST_MAIN(TstItensCadastros)
#include "tst_itenscadastros.moc"
