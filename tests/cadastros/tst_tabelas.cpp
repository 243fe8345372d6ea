/*
 * Drives the registers of occurrence kinds, nationality types, race and colour, and document
 * issuers through their own widgets on a test database, checking the exact message texts and the
 * rows left in the tables. initTestCase starts the database and creates the operator and the one
 * session that every form here is built on. It also seeds a row in each table for the duplicate
 * cases to collide with. Each test opens a fresh form with a TMensagensTeste that collects what
 * the form shows, and reads the outcome from those texts, from the form's pages or from the
 * tables.
 */
#include "UnBancoTeste.h"
#include "UnCadastrosTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "cadastros/UnOrgaoDocumento.h"
#include "cadastros/UnRacaCor.h"
#include "cadastros/UnTipoNacionalidade.h"
#include "cadastros/UnTipoOcorrencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace TCadastrosTeste;

// The registers with rules of their own: kinds of occurrence, the registers that word their own
// field messages and the document issuers.
class TstTabelas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void sigla_da_ocorrencia_recusa_digitos();
    void ocorrencias_so_do_nivel_zero_filtradas_por_tipo();
    void ocorrencia_repetida_e_recusada_com_a_mensagem_do_cadastro();
    void mensagens_proprias_na_ordem_data();
    void mensagens_proprias_na_ordem();
    void orgao_de_sigla_repetida_e_recusado();

private:
    // Reads field campo from each row of the form's list model, top to bottom, so a test compares
    // what the list holds rather than what is painted.
    QStringList coluna(const TfrmBaseSimplesCadastros &t, const char *campo) const;
    TBancoTeste FBanco;
    // Created in initTestCase; every form in these tests is built on it, so no test can run before
    // that.
    std::unique_ptr<TSessao> FSessao;
};

void TstTabelas::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    operador(FBanco, true, true, true);
    FSessao = sessao(FBanco);
    // PGX sits at nivel 1 so the list test can show it is left out; BN, PARDA with code 3 and SSP
    // are the rows the refusal tests repeat.
    FBanco.executar(
        "INSERT INTO secretaria.tipos_ocorrencia (sigla, nome, tipo, nivel) VALUES"
        " ('PGX', 'Ocorrência da pós-graduação', 'OUT', 1);"
        "INSERT INTO public.tipos_nacionalidade (descricao, sigla) VALUES ('BRASILEIRO NATO', 'BN');"
        "INSERT INTO public.raca_cor (nome, codigo) VALUES ('PARDA', '3');"
        "INSERT INTO public.orgao_documento (sigla, descricao) VALUES ('SSP', 'SECRETARIA DE SEGURANÇA PÚBLICA')");
}

QStringList TstTabelas::coluna(const TfrmBaseSimplesCadastros &t, const char *campo) const
{
    QStringList r;
    for (int l = 0; l < t.QueryLista->modelo()->rowCount(); ++l)
        r << t.QueryLista->modelo()->record(l).value(campo).toString();
    return r;
}

void TstTabelas::sigla_da_ocorrencia_recusa_digitos()
{
    TMensagensTeste msgs;
    TfrmTipoOcorrencia t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    // Typed key by key, "A1B2C3" loses every digit and leaves "ABC".
    QTest::keyClicks(t.edtSigla, "A1B2C3");
    QCOMPARE(t.edtSigla->text(), QStringLiteral("ABC"));
    // insert goes through the field's validator too, so a digit added without keystrokes is also
    // refused.
    t.edtSigla->insert("9");
    QCOMPARE(t.edtSigla->text(), QStringLiteral("ABC"));
}

void TstTabelas::ocorrencias_so_do_nivel_zero_filtradas_por_tipo()
{
    TMensagensTeste msgs;
    TfrmTipoOcorrencia t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    const QStringList todas = coluna(t, "sigla");
    QVERIFY(todas.contains("MAT"));
    QVERIFY(!todas.contains("PGX"));
    // Matching the count of level-zero rows shows the list holds every level-zero kind and nothing
    // else.
    QCOMPARE(todas.size(), FBanco.valor("SELECT count(*) FROM secretaria.tipos_ocorrencia WHERE nivel = 0").toInt());
    // Index 3 of the filter is expected to read "INGRESSO", which fixes the order of its entries.
    QCOMPARE(t.cbFiltroTipo->itemText(3), QStringLiteral("INGRESSO"));
    t.cbFiltroTipo->setCurrentIndex(t.cbFiltroTipo->findText("AFASTAMENTO"));
    // Filtering by AFASTAMENTO is expected to leave exactly two rows, both of category "AFA".
    QCOMPARE(coluna(t, "tipo"), QStringList(2, "AFA"));
    // Index 0 removes the filter, so the list returns to its full size.
    t.cbFiltroTipo->setCurrentIndex(0);
    QCOMPARE(coluna(t, "sigla").size(), todas.size());
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstTabelas::ocorrencia_repetida_e_recusada_com_a_mensagem_do_cadastro()
{
    TMensagensTeste msgs;
    TfrmTipoOcorrencia t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    // A blank save yields one message listing each empty required field, in the order Sigla, Nome,
    // Tipo.
    QCOMPARE(msgs.textos(),
             QStringList{"Erro: / ERRO: \n\nO campo \"Sigla\" está vazio!\nO campo \"Nome\" está vazio!\n"
                         "O campo \"Tipo\" não foi selecionado!"});
    msgs.limpar();
    // "MAT" under MATRÍCULA is already listed, so this save collides with it.
    QTest::keyClicks(t.edtSigla, "MAT");
    t.edtNome->insert("Outra matrícula");
    t.cbTipo->setCurrentIndex(t.cbTipo->findText("MATRÍCULA"));
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(),
             QStringList{"Erro:  / O Tipo de Ocorrência não pode ser adicionado, pois já existe "
                         "um tipo com a mesma sigla e tipo!"});
    // The refused save keeps the edit page up, still holding what was typed.
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.tipos_ocorrencia WHERE sigla = 'MAT'").toInt(), 1);

    // the same sigla under another category is a different kind
    msgs.limpar();
    // Only the category changes; sigla and name stay from the refused attempt.
    t.cbTipo->setCurrentIndex(t.cbTipo->findText("OUTROS"));
    t.ckAtiva->setChecked(true);
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
    // The saved kind is stored active and at level zero, the level the list shows.
    QCOMPARE(FBanco
                 .valor("SELECT format('%s|%s|%s', nome, ativa, nivel) FROM secretaria.tipos_ocorrencia"
                        " WHERE sigla = 'MAT' AND tipo = 'OUT'")
                 .toString(),
             QStringLiteral("Outra matrícula|t|0"));
}

void TstTabelas::mensagens_proprias_na_ordem_data()
{
    // Each row names the form, gives the first and second field values, the lines expected after
    // the "ERRO" heading, and whether the save is accepted.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagens");
    QTest::addColumn<bool>("aceito");
    const QString tn = QStringLiteral("frmTipoNacionalidade"), rc = QStringLiteral("frmRacaCor");
    QTest::newRow("tipo: vazio") << tn << ""
                                 << ""
                                 << "O campo Nome está vazio!\nO campo Código não foi preenchido!" << false;
    QTest::newRow("tipo: repetido") << tn << "BRASILEIRO NATO"
                                    << "BN"
                                    << "Já existe um Tipo de Nacionalidade com a mesmo descrição!" << false;
    // Same description with another code is accepted, so these rows refuse a repeat only when
    // description and code both match.
    QTest::newRow("tipo: mesma descrição, outra sigla") << tn << "BRASILEIRO NATO"
                                                        << "BX"
                                                        << "" << true;
    QTest::newRow("raça: sem código") << rc << "PRETA"
                                      << ""
                                      << "O campo Código não foi preenchido!" << false;
    QTest::newRow("raça: repetida") << rc << "PARDA"
                                    << "3"
                                    << "Já existe uma Raca e Cor com o mesmo nome!" << false;
    // Lowercase "parda" with the same code does not collide with the seeded "PARDA".
    QTest::newRow("raça: outra caixa") << rc << "parda"
                                       << "3"
                                       << "" << true;
}

void TstTabelas::mensagens_proprias_na_ordem()
{
    QFETCH(QString, nome);
    QFETCH(QString, descricao);
    QFETCH(QString, codigo);
    QFETCH(QString, mensagens);
    QFETCH(bool, aceito);
    TMensagensTeste msgs;
    std::unique_ptr<TfrmBaseSimplesCadastros> t(cadastro(nome).criar(*FSessao));
    // Closing must not delete the form, since the unique_ptr already owns and deletes it.
    t->setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(mostrarAtiva(t.get()));
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    const auto campos = t->pCampos->findChildren<QLineEdit *>();
    QCOMPARE(campos.size(), 2); // first the name or description, then the code
    QTest::keyClicks(campos[0], descricao);
    QTest::keyClicks(campos[1], codigo);
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    // An accepted save shows one success text; a refusal shows the "ERRO" heading followed by the
    // row's lines.
    QCOMPARE(msgs.textos(),
             QStringList{aceito ? QStringLiteral("Sucesso / Cadastro feito com sucesso!")
                                : "Erro: / ERRO: \n\n" + mensagens});
}

void TstTabelas::orgao_de_sigla_repetida_e_recusado()
{
    TMensagensTeste msgs;
    TfrmOrgaoDocumento t(*FSessao);
    QVERIFY(mostrarAtiva(&t));
    QTest::mouseClick(t.btNovo, Qt::LeftButton);
    QTest::keyClicks(t.edtSigla, "SSP");
    // The description differs from the seeded one, yet the repeated sigla alone gets the save
    // refused.
    t.edtDescricao->insert("SECRETARIA DE SEGURANÇA");
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Erro: / Não foi possível cadastrar. Possivelmente a sigla já existe!"});
    QCOMPARE(FBanco.valor("SELECT count(*) FROM public.orgao_documento WHERE sigla = 'SSP'").toInt(), 1);
    QCOMPARE(t.apcBase->currentWidget(), t.atsEdit);
    msgs.limpar();
    // Changing only the sigla lets the same description through.
    t.edtSigla->setText("SSP-MS");
    QTest::mouseClick(t.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso / Cadastro feito com sucesso!"});
}

QTEST_MAIN(TstTabelas)
#include "tst_tabelas.moc"
