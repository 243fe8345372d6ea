// Two clerks on one student record, each in a session of their own: whatever row of the record the
// other one changed after it was opened, the save is refused with one message, writes nothing at all
// and keeps what was typed; the first of two saves wins.
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "students/UnAcademicoForm.h"
#include "students/UnPaginaAcademicoContato.h"
#include "students/UnPaginaAcademicoObservacoes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

class TstAcademicoConcorrente : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void gravacao_depois_da_mudanca_de_outra_pessoa_e_recusada_data();
    void gravacao_depois_da_mudanca_de_outra_pessoa_e_recusada();
    void mesma_pessoa_salva_duas_vezes_seguidas();

private:
    std::unique_ptr<TfrmAcademicoForm> abrirEditando(TSessao &sessao) const;
    // What the save may write: the record's rows, the remarks and the social-name log.
    QString estado() const;

    TBancoTeste FBanco;
    TFabricaTeste::Aluno FAluno;
    int FPeriodo = 0;
};

void TstAcademicoConcorrente::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FAluno = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), curso, "2020ENG11");
    FPeriodo = f.periodo(2020, 1);
    f.funcionario("sec", "1001");
    f.funcionario("sec2", "1003");
    const int grupo = f.grupo("SECRETARIA", 1);
    for (const char *siape : {"1001", "1003"}) {
        f.membro(grupo, siape);
        f.direito(grupo, siape, "academicos", "Gerência", true, true, true, true);
    }
}

void TstAcademicoConcorrente::init()
{
    FBanco.executar(QStringLiteral("DELETE FROM public.nome_social_log; DELETE FROM secretaria.observacao_cursa_curso;"
                                   "DELETE FROM secretaria.ocorrencias WHERE cursa_curso_id = %1;"
                                   "UPDATE secretaria.academicos SET endereco = 'RUA A' WHERE id = %2;")
                        .arg(FAluno.cursaCurso)
                        .arg(FAluno.academico));
}

std::unique_ptr<TfrmAcademicoForm> TstAcademicoConcorrente::abrirEditando(TSessao &sessao) const
{
    auto janela = std::make_unique<TfrmAcademicoForm>(sessao, FAluno.cursaCurso);
    janela->show();
    // with its page built the entry row is saved too (an unbuilt page's row is not written at all)
    janela->paginaIngresso();
    janela->btAlterar->click();
    return janela;
}

QString TstAcademicoConcorrente::estado() const
{
    return FBanco
        .valor(QStringLiteral("SELECT (SELECT row(a.*)::text FROM secretaria.academicos a WHERE a.id = %1) || '|' ||"
                              " (SELECT row(i.*)::text FROM secretaria.ingressos i JOIN secretaria.academicos a"
                              "   ON a.ingresso_id = i.id WHERE a.id = %1) || '|' ||"
                              " (SELECT row(cc.*)::text FROM secretaria.cursa_curso cc WHERE cc.id = %2) || '|' ||"
                              " (SELECT count(*) FROM secretaria.observacao_cursa_curso) || '|' ||"
                              " (SELECT count(*) FROM public.nome_social_log)")
                   .arg(FAluno.academico)
                   .arg(FAluno.cursaCurso))
        .toString();
}

void TstAcademicoConcorrente::gravacao_depois_da_mudanca_de_outra_pessoa_e_recusada_data()
{
    QTest::addColumn<QString>("mudanca");
    // each row the record saves, changed by someone else
    QTest::newRow("a ficha, salva por outra pessoa") << "ficha";
    QTest::newRow("o vínculo, por uma ocorrência lançada") << "ocorrencia";
    QTest::newRow("o ingresso") << "ingresso";
}

void TstAcademicoConcorrente::gravacao_depois_da_mudanca_de_outra_pessoa_e_recusada()
{
    QFETCH(QString, mudanca);
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001"), outraSessao = FBanco.novaSessao("sec2", "1003");
    auto janela = abrirEditando(*sessao);
    QVERIFY(janela->editando());

    if (mudanca == QLatin1String("ficha")) {
        auto outra = abrirEditando(*outraSessao);
        outra->paginaContato()->edtEndereco->setText("RUA DA OUTRA");
        outra->btSalvar->click();
        QVERIFY2(!outra->editando(), qPrintable(msgs.textos().join('\n')));
    } else if (mudanca == QLatin1String("ocorrencia")) {
        TFabricaTeste(FBanco).ocorrencia(FAluno.cursaCurso, "MCA", FPeriodo, QDate(2020, 3, 2));
    } else {
        FBanco.executar(QStringLiteral("UPDATE secretaria.ingressos SET ano = 2019 WHERE id = (SELECT ingresso_id "
                                       "FROM secretaria.academicos WHERE id = %1)")
                            .arg(FAluno.academico));
    }
    const QString antes = estado();
    msgs.limpar();

    janela->paginaContato()->edtEndereco->setText("RUA DE QUEM ABRIU ANTES");
    janela->paginaObservacoes()->txtObsHistorico->setPlainText("observação que não fica");
    janela->btSalvar->click();

    QCOMPARE(msgs.textos(), QStringList{"Erro / " + TRegistro::MsgAlteradoPorOutro});
    QCOMPARE(estado(), antes);
    QVERIFY(janela->editando());
    QCOMPARE(janela->paginaContato()->edtEndereco->text(), QStringLiteral("RUA DE QUEM ABRIU ANTES"));
    QCOMPARE(janela->paginaObservacoes()->txtObsHistorico->toPlainText(), QStringLiteral("observação que não fica"));
    QVERIFY(!sessao->Conexao.emTransacao());

    // closed and opened again, the record shows the current rows and saves over them
    janela = abrirEditando(*sessao);
    janela->paginaContato()->edtEndereco->setText("RUA DEPOIS DE REABRIR");
    janela->btSalvar->click();
    QVERIFY2(!janela->editando(), qPrintable(msgs.textos().join('\n')));
    QCOMPARE(
        FBanco.valor(QStringLiteral("SELECT endereco FROM secretaria.academicos WHERE id = %1").arg(FAluno.academico))
            .toString(),
        QStringLiteral("RUA DEPOIS DE REABRIR"));
}

void TstAcademicoConcorrente::mesma_pessoa_salva_duas_vezes_seguidas()
{
    // a save takes the rows' new versions: the next save of the same window is not refused
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = abrirEditando(*sessao);
    for (const char *endereco : {"RUA UM", "RUA DOIS"}) {
        janela->btAlterar->click();
        janela->paginaContato()->edtEndereco->setText(endereco);
        janela->btSalvar->click();
        QVERIFY2(!janela->editando(), qPrintable(msgs.textos().join('\n')));
    }
    QVERIFY(msgs.mostradas().isEmpty());
    QCOMPARE(
        FBanco.valor(QStringLiteral("SELECT endereco FROM secretaria.academicos WHERE id = %1").arg(FAluno.academico))
            .toString(),
        QStringLiteral("RUA DOIS"));
}

QTEST_MAIN(TstAcademicoConcorrente)
#include "tst_academicoconcorrente.moc"
