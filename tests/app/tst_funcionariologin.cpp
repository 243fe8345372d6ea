/*
 * Tests TfrmFuncionarioLogin, the dialog that changes a staff member's login, against the test
 * database. Before every test, init rebuilds person 910, its status row and its staff row with
 * login 'jlima', then opens a fresh session, so each test starts from the same pair of logins.
 * logins() reads both values back as 'staff/person', which shows whether they changed together.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "admin/UnFuncionarioLogin.h"
#include "core/UnMensagens.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

class TstFuncionarioLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro())); }
    void init();
    void mostra_o_nome_e_o_login_atual_sem_salvar_e_novo();
    void salvar_muda_o_login_do_funcionario_e_da_pessoa();
    void cancelar_nao_muda_nada();
    void falha_na_pessoa_desfaz_tambem_o_funcionario();

private:
    std::unique_ptr<TfrmFuncionarioLogin> abrir(int pessoa = 910);
    QString logins() const;

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
};

void TstFuncionarioLogin::init()
{
    // Rows are deleted in the order their id columns reference each other (staff, status, person)
    // and inserted in the reverse order, so running init twice finds no leftovers.
    FBanco.executar("DELETE FROM cogep.funcionarios WHERE id = 910; DELETE FROM public.estatus WHERE id = 910;"
                    "DELETE FROM public.pessoas WHERE id = 910;"
                    "INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo, login) VALUES (910, 'João Lima', "
                    "'João Lima', '910', 'M', 'jlima');"
                    "INSERT INTO public.estatus (id, pessoa_id, tipo_estatus_id) VALUES (910, 910, 1);"
                    "INSERT INTO cogep.funcionarios (id, estatus_id, siape, login, tecnico_docente_estagiario)"
                    "  VALUES (910, 910, '7654321', 'jlima', 'D');");
    // A new session for each test, so state left by one dialog cannot carry into the next.
    FSessao = FBanco.novaSessao();
}

std::unique_ptr<TfrmFuncionarioLogin> TstFuncionarioLogin::abrir(int pessoa)
{
    auto d = std::make_unique<TfrmFuncionarioLogin>(*FSessao, "João Lima", 910, pessoa);
    d->show();
    if (!QTest::qWaitForWindowExposed(d.get()))
        qWarning("dialog not exposed");
    return d;
}

QString TstFuncionarioLogin::logins() const
{
    // coalesce turns a null person login into the text 'NULL', so a cleared login still gives a
    // string to compare.
    return FBanco
        .valor("SELECT f.login || '/' || coalesce(p.login, 'NULL') FROM cogep.funcionarios f, public.pessoas p"
               " WHERE f.id = 910 AND p.id = 910")
        .toString();
}

void TstFuncionarioLogin::mostra_o_nome_e_o_login_atual_sem_salvar_e_novo()
{
    TMensagensTeste msgs;
    auto d = abrir();
    QCOMPARE(d->windowTitle(), QStringLiteral("Alterar Login"));
    QCOMPARE(d->lbNome->text(), QStringLiteral("João Lima"));
    QCOMPARE(d->edtLogin->text(), QStringLiteral("jlima"));
    QVERIFY(!d->btSalvarNovo->isVisible());
    QCOMPARE(QApplication::focusWidget(), d->edtLogin);
}

void TstFuncionarioLogin::salvar_muda_o_login_do_funcionario_e_da_pessoa()
{
    TMensagensTeste msgs;
    auto d = abrir();
    d->edtLogin->setText("joao.lima");
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(logins(), QStringLiteral("joao.lima/joao.lima"));
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstFuncionarioLogin::cancelar_nao_muda_nada()
{
    TMensagensTeste msgs;
    auto d = abrir();
    d->edtLogin->setText("outro");
    // Escape alone must not close this dialog. Only Cancelar rejects it, and neither login
    // changes.
    QTest::keyClick(d->edtLogin, Qt::Key_Escape);
    QVERIFY(d->isVisible());
    QTest::mouseClick(d->btCancelar, Qt::LeftButton);
    QCOMPARE(d->result(), int(QDialog::Rejected));
    QCOMPARE(logins(), QStringLiteral("jlima/jlima"));
}

void TstFuncionarioLogin::falha_na_pessoa_desfaz_tambem_o_funcionario()
{
    TMensagensTeste msgs;
    // A check that person logins stay under 12 characters makes the 15-character 'joao.lima.silva'
    // fail on the person table. The staff login must stay 'jlima' as well, so both updates are
    // undone together.
    FBanco.executar("ALTER TABLE public.pessoas ADD CONSTRAINT login_curto CHECK (length(login) < 12)");
    auto d = abrir();
    d->edtLogin->setText("joao.lima.silva");
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    // The constraint is dropped right after the click, so the retry below and later tests run
    // without it.
    FBanco.executar("ALTER TABLE public.pessoas DROP CONSTRAINT login_curto");
    QCOMPARE(msgs.titulos(), QStringList{"Erro"});
    QVERIFY(d->isVisible());
    QCOMPARE(logins(), QStringLiteral("jlima/jlima"));
    // the dialog can save again once the person accepts the login
    d->edtLogin->setText("joao.lima");
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    QCOMPARE(logins(), QStringLiteral("joao.lima/joao.lima"));
}

QTEST_MAIN(TstFuncionarioLogin)
#include "tst_funcionariologin.moc"
