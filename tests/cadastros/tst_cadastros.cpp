/*
 * Runs the same checks over every register that cadastros() lists: each register must carry its
 * own name, have a name on every interactive control on its list and edit pages, enable or disable
 * its editing buttons according to the operator's rights, and show the expected messages when a
 * row is deleted. initTestCase starts the test database and seeds a course, a discipline and a
 * student. Each test function calls abrir once, which opens a new session and a new register and
 * keeps the register in FTela; cleanup deletes it after every data row. selecionar narrows the
 * list through the search box so the delete test can act on a single named row.
 */
#include "UnBancoTeste.h"
#include "UnCadastrosTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "forms/UnBaseSimplesCadastros.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace TCadastrosTeste;

// What every register shares: named controls, rights on its buttons and the delete messages.
class TstCadastros : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs after every data row. FTela is a QPointer, so if the register was already destroyed it
    // reads null and the delete does nothing.
    void cleanup() { delete FTela; }

    void todo_controle_interativo_tem_nome_data();
    void todo_controle_interativo_tem_nome();
    void direitos_ligam_os_botoes_data();
    void direitos_ligam_os_botoes();
    void exclusao_mostra_as_mensagens_do_cadastro_data();
    void exclusao_mostra_as_mensagens_do_cadastro();

private:
    // Each call replaces the previous session. The register it returns belongs to the test until
    // cleanup deletes it.
    TfrmBaseSimplesCadastros *abrir(const QString &nome);
    bool selecionar(const QString &texto);

    TBancoTeste FBanco;
    // Kept alive as long as the register opened with it, and replaced on the next abrir.
    std::unique_ptr<TSessao> FSessao;
    QPointer<TfrmBaseSimplesCadastros> FTela;
};

void TstCadastros::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // Full rights are the default state. Tests that lower the rights restore this state straight
    // after opening a register, so later rows are not affected.
    operador(FBanco, true, true, true);
    // rows that other tables can point at: a student with a bond and a discipline of a faculty
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("9001", "CURSO DE TESTE");
    f.disciplinaNaEstrutura(curso.estrutura, "D001", "DISCIPLINA DE TESTE", 60);
    f.alunoComVinculo("ALUNO DE TESTE", TFabricaTeste::cpf(1), curso, "2020.0001");
}

TfrmBaseSimplesCadastros *TstCadastros::abrir(const QString &nome)
{
    // Assigning the new session destroys the previous one. Only the register from the previous row
    // used it, and cleanup has already deleted that register.
    FSessao = sessao(FBanco);
    FTela = cadastro(nome).criar(*FSessao);
    // Only a warning is issued, so the checks that follow still run and report what went wrong
    // with the inactive window.
    if (!mostrarAtiva(FTela))
        qWarning("register not active");
    return FTela;
}

// Narrows the list to texto and keeps its only row current.
bool TstCadastros::selecionar(const QString &texto)
{
    // Return in the search box runs the search. The row names used by the delete test (ZZLIVRE,
    // ZZPRESO) are unique, so a working filter leaves exactly one row, and that row must also be
    // the current record.
    FTela->txtProcurar->setText(texto);
    QTest::keyClick(FTela->txtProcurar, Qt::Key_Return);
    return FTela->QueryLista->quantidade() == 1 && FTela->QueryLista->temRegistro();
}

void TstCadastros::todo_controle_interativo_tem_nome_data()
{
    QTest::addColumn<QString>("nome");
    // One row per register, named after the register, so a failure names the screen at fault.
    for (const Cadastro &c : cadastros())
        QTest::newRow(qPrintable(c.nome)) << c.nome;
}

void TstCadastros::todo_controle_interativo_tem_nome()
{
    QFETCH(QString, nome);
    TMensagensTeste msgs;
    auto *t = abrir(nome);
    QCOMPARE(t->objectName(), nome);
    // The filter panel is opened first so its controls are on screen when the list page is scanned
    // for unnamed widgets.
    QTest::mouseClick(t->btFiltrar, Qt::LeftButton);
    QVERIFY(t->pFiltrar->isVisible());
    QStringList sem = widgetsSemNome(t);
    capturarTela(t, nome + QStringLiteral("-lista"));
    // New switches the stacked widget to the edit page, which is scanned as well. The two lists
    // are joined, so one failure message lists every unnamed widget on both pages.
    QTest::mouseClick(t->btNovo, Qt::LeftButton);
    QCOMPARE(t->apcBase->currentWidget(), t->atsEdit);
    sem << widgetsSemNome(t);
    QVERIFY2(sem.isEmpty(), qPrintable(sem.join(u'\n')));
    capturarTela(t, nome + QStringLiteral("-edicao"));
    // Opening, filtering and starting a new record must raise no message box at all.
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstCadastros::direitos_ligam_os_botoes_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("direito");
    for (const Cadastro &c : cadastros()) {
        // Each register appears twice: once with all three rights granted and once with none.
        QTest::newRow(qPrintable(c.nome + " com")) << c.nome << true;
        QTest::newRow(qPrintable(c.nome + " sem")) << c.nome << false;
    }
}

void TstCadastros::direitos_ligam_os_botoes()
{
    QFETCH(QString, nome);
    QFETCH(bool, direito);
    TMensagensTeste msgs;
    // The rights are set before opening and restored to full straight afterwards. The buttons must
    // still match the value that held at opening, which shows the register reads the rights only
    // when it is created.
    operador(FBanco, direito, direito, direito);
    auto *t = abrir(nome);
    operador(FBanco, true, true, true);
    // The four editing buttons and the delete menu action follow the right. The filter button
    // stays enabled either way, and the register always starts on the list page.
    for (QWidget *b : {static_cast<QWidget *>(t->btNovo), static_cast<QWidget *>(t->btAlterar),
                       static_cast<QWidget *>(t->btRemover), static_cast<QWidget *>(t->btSalvarNovo)})
        QVERIFY2(b->isEnabled() == direito, qPrintable(b->objectName()));
    QCOMPARE(t->mnExcluir->isEnabled(), direito);
    QVERIFY(t->btFiltrar->isEnabled());
    QCOMPARE(t->apcBase->currentWidget(), t->atsLista);
}

void TstCadastros::exclusao_mostra_as_mensagens_do_cadastro_data()
{
    QTest::addColumn<QString>("nome");
    // Each statement is run twice, with %1 replaced by ZZLIVRE and then by ZZPRESO, giving one row
    // to delete and one to hold back.
    QTest::addColumn<QString>("inserir");     // %1: the row's name
    QTest::addColumn<QString>("referenciar"); // points another table at the row named ZZPRESO
    // An empty sucesso means the register uses the base's messages. recusa is compared only when
    // referenciar is set.
    QTest::addColumn<QString>("sucesso");
    QTest::addColumn<QString>("recusa");
    // Subquery template: %1 is the referenced table and %2 its name column.
    const QString sim = QStringLiteral("(SELECT id FROM %1 WHERE %2 = 'ZZPRESO')");
    // For example, atualizar("public.pessoas", "cidade_nascimento_id", "public.cidade", "nome")
    // builds UPDATE public.pessoas SET cidade_nascimento_id = (SELECT id FROM public.cidade WHERE
    // nome = 'ZZPRESO'). The UPDATE has no WHERE clause, so every row of that table ends up
    // pointing at ZZPRESO. The rows seeded in initTestCase give these tables something to update.
    const auto atualizar = [&](const char *tabela, const char *coluna, const char *alvo, const char *campo) {
        return QStringLiteral("UPDATE %1 SET %2 = %3")
            .arg(QLatin1String(tabela), QLatin1String(coluna), sim.arg(QLatin1String(alvo), QLatin1String(campo)));
    };
    // The sigla is the first three letters of the name, ZZL and ZZP, so the two inserted rows
    // differ in it too. ZZPRESO is held back by a state inserted against it.
    QTest::newRow("país")
        << "frmPais"
        << "INSERT INTO public.pais (nome, sigla) VALUES ('%1', left('%1', 3))"
        << "INSERT INTO public.estado (nome, pais_id) SELECT 'REF', id FROM public.pais WHERE nome = 'ZZPRESO'"
        << "O País foi removido com sucesso!"
        << "O País não pode ser excluído, pois está sendo usado!";
    QTest::newRow("estado")
        << "frmEstado"
        << "INSERT INTO public.estado (nome, pais_id) VALUES ('%1', 1)"
        << "INSERT INTO public.cidade (nome, estado_id) SELECT 'REF', id FROM public.estado WHERE nome = 'ZZPRESO'"
        << "O Estado foi removido com sucesso!"
        << "O Estado não pode ser excluído, pois está sendo usado!";
    // min(id) attaches both cities to an existing state, whichever has the lowest id.
    QTest::newRow("cidade") << "frmCidade"
                            << "INSERT INTO public.cidade (nome, estado_id) SELECT '%1', min(id) FROM public.estado"
                            << atualizar("public.pessoas", "cidade_nascimento_id", "public.cidade", "nome")
                            << "A Cidade foi removida com sucesso!"
                            << "A cidade não pode ser excluída, pois está sendo usada!";
    QTest::newRow("nacionalidade") << "frmNacionalidade"
                                   << "INSERT INTO public.nacionalidade (descricao, sigla) VALUES ('%1', left('%1', 3))"
                                   << atualizar("public.pessoas", "nacionalidade_id", "public.nacionalidade",
                                                "descricao")
                                   << "A Nacionalidade foi removida com sucesso!"
                                   << "A Nacionalidade não pode ser excluída, pois está sendo usada!";
    QTest::newRow("tipo de nacionalidade")
        << "frmTipoNacionalidade"
        << "INSERT INTO public.tipos_nacionalidade (descricao, sigla) VALUES ('%1', 'Z')"
        << atualizar("secretaria.academicos", "tipo_nacionalidade_id", "public.tipos_nacionalidade", "descricao")
        << "O Tipo de Nacionalidade foi removido com sucesso!"
        << "O Tipo de Nacionalidade não pode ser excluído, pois está sendo usado!";
    QTest::newRow("raça/cor") << "frmRacaCor"
                              << "INSERT INTO public.raca_cor (nome, codigo) VALUES ('%1', 'Z')"
                              << atualizar("public.pessoas", "raca_cor_id", "public.raca_cor", "nome")
                              << "A Raça Cor foi removida com sucesso!"
                              << "A Raça Cor não pode ser excluída, pois está sendo usada!";
    QTest::newRow("universidade") << "frmUniversidade"
                                  << "INSERT INTO secretaria.universidades (nome, sigla) VALUES ('%1', 'Z')"
                                  << atualizar("secretaria.faculdades", "universidade_id", "secretaria.universidades",
                                               "nome")
                                  << "A Universidade foi removida com sucesso!"
                                  << "A Universidade não pode ser excluída, pois está sendo usada!";
    // left(…, 5) gives the siglas ZZLIV and ZZPRE, which keeps the two rows distinct.
    QTest::newRow("tipo de ocorrência")
        << "frmTipoOcorrencia"
        << "INSERT INTO secretaria.tipos_ocorrencia (sigla, nome, tipo) VALUES (left('%1', 5), '%1', 'OUT')"
        << atualizar("secretaria.cursa_curso", "ultima_ocorrencia_id", "secretaria.tipos_ocorrencia", "nome")
        << "O Tipo de Ocorrência foi removida com sucesso!"
        << "O Tipo de Ocorrência não pode ser excluída, pois está sendo usada!";
    // the issuers are referenced by text only: nothing holds one back
    QTest::newRow("órgão") << "frmOrgaoDocumento"
                           << "INSERT INTO public.orgao_documento (descricao, sigla) VALUES ('%1', '%1')" << QString()
                           << "O Orgão foi removido com sucesso!" << QString();
    // registers with the base's messages
    QTest::newRow("estado civil") << "frmEstadoCivil"
                                  << "INSERT INTO public.estado_civil (descricao) VALUES ('%1')"
                                  << atualizar("public.pessoas", "estado_civil_id", "public.estado_civil", "descricao")
                                  << QString() << QString();
    QTest::newRow("ação judicial") << "frmTipoAcaoJudicial"
                                   << "INSERT INTO secretaria.tipos_acao_judicial (descricao) VALUES ('%1')"
                                   << atualizar("secretaria.academicos", "acao_judicial_id",
                                                "secretaria.tipos_acao_judicial", "descricao")
                                   << QString() << QString();
    QTest::newRow("tipo de disciplina")
        << "frmTiposDisciplina"
        << "INSERT INTO secretaria.tipos_disciplina (descricao, sigla) VALUES ('%1', 'Z')"
        << atualizar("secretaria.disciplinas", "tipo_disciplina_id", "secretaria.tipos_disciplina", "descricao")
        << QString() << QString();
}

// Deleting ZZLIVRE must succeed with the register's success message. Deleting ZZPRESO, which
// another table references, must be refused and leave the row in place.
void TstCadastros::exclusao_mostra_as_mensagens_do_cadastro()
{
    QFETCH(QString, nome);
    QFETCH(QString, inserir);
    QFETCH(QString, referenciar);
    QFETCH(QString, sucesso);
    QFETCH(QString, recusa);
    // Both rows are inserted in a single call, joined by a semicolon.
    FBanco.executar(inserir.arg("ZZLIVRE") + u';' + inserir.arg("ZZPRESO"));
    if (!referenciar.isEmpty())
        FBanco.executar(referenciar);
    // Registers with their own messages ask with the title "Cuidado: EXCLUSÃO" and confirm through
    // Ok. The base asks with "CUIDADO" and confirms through Yes, so the answer must match the
    // button the box offers.
    const bool proprias = !sucesso.isEmpty();
    const QString pergunta = proprias ? QStringLiteral("Cuidado: EXCLUSÃO / Deseja realmente excluir este registro?")
                                      : QStringLiteral("CUIDADO / Deseja realmente remover este registro?");
    const auto sim = proprias ? QMessageBox::Ok : QMessageBox::Yes;

    TMensagensTeste msgs;
    auto *t = abrir(nome);
    QVERIFY(selecionar("ZZLIVRE"));
    // Sets the answer for the confirmation box that the next click raises.
    msgs.responder(sim);
    QTest::mouseClick(t->btRemover, Qt::LeftButton);
    // Exactly two boxes must appear, each recorded as "title / text": the question, then the
    // success box. A register using its own messages shows an empty success title.
    QCOMPARE(msgs.textos(),
             (QStringList{pergunta,
                          proprias ? "Sucesso:  / " + sucesso
                                   : QStringLiteral("Ok  / O registro foi removido com sucesso!")}));
    // The list is still filtered on ZZLIVRE, so after a successful delete it has no rows.
    QCOMPARE(t->QueryLista->quantidade(), 0);

    // Registers whose rows nothing references (the issuers) end here.
    if (referenciar.isEmpty())
        return;
    msgs.limpar();
    QVERIFY(selecionar("ZZPRESO"));
    msgs.responder(sim);
    QTest::mouseClick(t->btRemover, Qt::LeftButton);
    // the register's own words are the one box
    QCOMPARE(msgs.titulos(), (QStringList{proprias ? "Cuidado: EXCLUSÃO" : "CUIDADO", proprias ? "Erro: " : "Erro"}));
    QCOMPARE(msgs.textos().constLast(),
             proprias ? "Erro:  / " + recusa : QStringLiteral("Erro / Não foi possível remover o registro!"));
    // The held-back row is still listed and still current after the refusal.
    QCOMPARE(t->QueryLista->quantidade(), 1);
    QVERIFY(t->QueryLista->temRegistro());
}

QTEST_MAIN(TstCadastros)
#include "tst_cadastros.moc"
