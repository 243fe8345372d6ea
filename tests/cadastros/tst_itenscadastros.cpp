/*
 * Checks that each main-window item declared by a screen's descriptor opens that screen. Registers
 * open as separate visible windows carrying their titles, and the main menu stays hidden until the
 * window closes. The degrees screen opens as the first tab of the main window instead.
 * initTestCase writes a configuration into a temporary directory pointing at the test database,
 * and each row builds a main window that reads it.
 */
#include "UnBancoTeste.h"
#include "UnCadastrosTeste.h"
#include "UnMensagensTeste.h"
#include "app/UnConfiguracao.h"
#include "app/UnPrincipal.h"
#include "cadastros/UnCidade.h"
#include "cadastros/UnEstado.h"
#include "cadastros/UnEstadoCivil.h"
#include "cadastros/UnGrauqualificacao.h"
#include "cadastros/UnNacionalidade.h"
#include "cadastros/UnOrgaoDocumento.h"
#include "cadastros/UnPais.h"
#include "cadastros/UnRacaCor.h"
#include "cadastros/UnTipoAcaoJudicial.h"
#include "cadastros/UnTipoNacionalidade.h"
#include "cadastros/UnTipoOcorrencia.h"
#include "cadastros/UnTiposDisciplina.h"
#include "cadastros/UnUniversidade.h"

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
    // Holds the configuration that every main window in this test reads. QTemporaryDir removes it
    // when the test object is destroyed.
    QTemporaryDir FDir;
};

void TstItensCadastros::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // Records the test database's server and name, with postgres as the user, so lerConfiguracao
    // connects to that database.
    TConfiguracao(FDir.path()).gravar({FBanco.servidor(), FBanco.nome(), QStringLiteral("postgres"), QString()});
    operador(FBanco, true, true, true);
}

void TstItensCadastros::item_abre_o_cadastro_data()
{
    // the item is the one the screen declares
    const auto item = [](const TDescritorTela &d) { return d.itens.value(0); };
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tela");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("cidades") << item(TfrmCidade::Descritor) << "frmCidade"
                             << "Cadastro de cidades...";
    QTest::newRow("países") << item(TfrmPais::Descritor) << "frmPais"
                            << "Cadastro de País";
    QTest::newRow("estados") << item(TfrmEstado::Descritor) << "frmEstado"
                             << "Cadastro de Estado...";
    QTest::newRow("nacionalidades") << item(TfrmNacionalidade::Descritor) << "frmNacionalidade"
                                    << "Tabela de Nacionalidades";
    QTest::newRow("tipos de nacionalidade") << item(TfrmTipoNacionalidade::Descritor) << "frmTipoNacionalidade"
                                            << "Tabela de Tipos de Nacionalidade...";
    QTest::newRow("raça/cor") << item(TfrmRacaCor::Descritor) << "frmRacaCor"
                              << "Cadastro raça/cor";
    QTest::newRow("órgãos") << item(TfrmOrgaoDocumento::Descritor) << "frmOrgaoDocumento"
                            << "Orgão de documentos...";
    QTest::newRow("universidades") << item(TfrmUniversidade::Descritor) << "frmUniversidade"
                                   << "Cadastro de Universidades...";
    QTest::newRow("estado civil") << item(TfrmEstadoCivil::Descritor) << "frmEstadoCivil"
                                  << "Tabela de Tipos de Estado Civil...";
    QTest::newRow("ação judicial") << item(TfrmTipoAcaoJudicial::Descritor) << "frmTipoAcaoJudicial"
                                   << "Tabela de Tipos de Ação Judicial...";
    QTest::newRow("tipos de disciplina") << item(TfrmTiposDisciplina::Descritor) << "frmTiposDisciplina"
                                         << "Tabela de Tipos de Disciplina...";
    QTest::newRow("tipos de ocorrência") << item(TfrmTipoOcorrencia::Descritor) << "frmTipoOcorrencia"
                                         << "Tabela de Tipos de Ocorrência";
    QTest::newRow("graus") << item(TFrmGrauqualificacao::Descritor) << "FrmGrauqualificacao"
                           << "Graus e qualificações";
}

void TstItensCadastros::item_abre_o_cadastro()
{
    QFETCH(QString, item);
    QFETCH(QString, tela);
    QFETCH(QString, titulo);
    TMensagensTeste msgs;
    // A fresh main window for every row, so the tab count and the child windows start from
    // nothing.
    TfrmPrincipal p(FDir.path());
    QVERIFY(p.lerConfiguracao());
    // The session is filled by hand so the items act as if someone had logged in.
    p.sessao().Fusuario = QStringLiteral("rita");
    p.sessao().Fsiape = QStringLiteral("7654321");
    p.sessao().FTipoVinculo = QStringLiteral("TECNICO");
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    // The item must be enabled for this session before it is clicked.
    QVERIFY(p.item(item)->isEnabled());
    p.item(item)->click();
    // The descriptor found for the item decides whether a tab or a separate window is expected.
    if (TDescritorTela::doItem(item)->modo == ModoAbertura::Aba) {
        // The window is new, so the screen's tab must be the only one.
        QCOMPARE(p.tabs->count(), 1);
        QCOMPARE(p.telaDaAba(0)->objectName(), tela);
        QCOMPARE(p.tabs->tabText(0), titulo);
        return;
    }
    // The register window is found as a child by object name. The QPointer becomes null once the
    // window is deleted after closing.
    QPointer<QWidget> janela = p.findChild<QWidget *>(tela);
    QVERIFY(janela);
    QVERIFY(janela->isWindow() && janela->isVisible());
    QCOMPARE(janela->windowTitle(), titulo);
    QVERIFY(p.menu->isHidden());
    janela->close();
    // QTRY_VERIFY keeps polling while events are processed, giving a deferred deletion time to
    // happen.
    QTRY_VERIFY(janela.isNull());
    // Closing the register window shows the main menu again.
    QVERIFY(p.menu->isVisible());
    QVERIFY(msgs.mostradas().isEmpty());
}

QTEST_MAIN(TstItensCadastros)
#include "tst_itenscadastros.moc"
