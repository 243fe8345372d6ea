/*
 * Drives the student record window and its diploma dialog against a test database, checking both
 * what each action shows and what it writes. initTestCase builds one shared fixture, once for all
 * tests: a course with two students, a city, marital statuses, three grade rows, a social-name
 * reason template and two staff logins in one group. Most tests then open their own session and
 * window on the first student. init empties the log and remark tables before each test, cleanup
 * drops the failing trigger after it, and tests that change stored fields put them back
 * themselves. TMensagensTeste captures every message box, so the tests compare its texts and give
 * scripted answers with no user.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnServidorRelatoriosTeste.h"
#include "UnVistoriaTeste.h"
#include "cadastros/UnCampoCidade.h"
#include "forms/UnSomenteLeitura.h"
#include "students/UnAcademicoForm.h"
#include "students/UnFotoAcademico.h"
#include "students/UnInformarDados.h"
#include "students/UnPaginaAcademicoContato.h"
#include "students/UnPaginaAcademicoDadosPessoais.h"
#include "students/UnPaginaAcademicoGeral.h"
#include "students/UnPaginaAcademicoObservacoes.h"
#include "students/UnRegrasDiploma.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

// The database lives across all tests, so each test either leaves its rows as it found them or
// relies on init's deletes; FAluno is the student every window opens unless a test builds its own.
class TstAcademicoForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void abrir_grava_vi_e_mostra_ida_com_cinco_decimais();
    void salvar_grava_tudo_e_al_com_os_valores_antes_da_alteracao();
    void estagiario_nao_altera_nem_salva();
    void falha_no_segundo_comando_desfaz_o_primeiro_e_mantem_o_digitado();
    void nome_social_preenche_justificativa_e_grava_o_log();
    void nomes_de_servidor_ativo_nao_mudam_pela_ficha_data();
    void nomes_de_servidor_ativo_nao_mudam_pela_ficha();
    void data_de_diplomacao_antes_da_colacao_e_recusada();
    void numero_de_serie_repetido_e_recusado();
    void mudar_curso_exige_mudar_curso_aluno();
    void foto_do_servico_e_substituta_sem_servico();
    void abertura_tem_numero_limitado_de_comandos();
    void abrir_monta_so_a_primeira_pagina_e_salvar_nela_preserva_as_outras();
    void paginas_tem_nomes_e_capturas();
    void escape_fecha_a_ficha_e_pergunta_antes_enquanto_edita();

private:
    std::unique_ptr<TfrmAcademicoForm> abrirJanela(TSessao &sessao);
    TBancoTeste FBanco;
    TFabricaTeste::Aluno FAluno;
    // The group both logins belong to, kept so a test can grant extra rights to it later.
    int FGrupo = 0;
};

// Both logins get all four flags on academicos "Gerência", so a refusal seen later comes from the
// intern kind ("E") or from a missing separate right, not from this grant.
void TstAcademicoForm::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FAluno = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), curso, "2020ENG11");
    // The second student gives numero_serie_de_repetido_e_recusado another academicos row to hold
    // a clashing serial.
    f.alunoComVinculo("BRUNO DIAS", TFabricaTeste::cpf(2), curso, "2020ENG21");
    // The three grade rows (60, 90 and 30 hours, one marked DS) feed the averages checked on
    // opening. The "%s" in the reason template is not a QString::arg placeholder, so it reaches
    // the database as typed, and the form later fills it with the civil name ("Declarado por ANA
    // LIMA").
    FBanco.executar(
        QStringLiteral(
            "INSERT INTO public.estado (id, nome, sigla, pais_id) VALUES (50, 'MATO GROSSO DO SUL', 'MS', 1);"
            "INSERT INTO public.cidade (id, nome, estado_id) VALUES (500, 'CAMPO GRANDE', 50);"
            "INSERT INTO public.estado_civil (descricao) VALUES ('SOLTEIRO(A)'), ('CASADO(A)');"
            "UPDATE secretaria.academicos SET endereco = 'RUA A', cidade_endereco_id = 500, estado_civil_id = 1 WHERE "
            "id = %1;"
            "UPDATE public.pessoas SET hash = 'abc123' WHERE id = %2;"
            "INSERT INTO secretaria.historicos (cursa_curso_id, codigo_disciplina, nome_disciplina, ch_total, ano, "
            "semestre, "
            " nota, resultado) VALUES (%3, 'D1', 'CALCULO', 60, 2020, 1, 7.3, 'AP'), (%3, 'D2', 'FISICA', 90, 2020, 1, "
            "5.2, 'RP'),"
            " (%3, 'D3', 'DESENHO', 30, 2020, 1, 10, 'DS');"
            "INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES ('Motivo Nome Social', 'Declarado por "
            "%s');")
            .arg(FAluno.academico)
            .arg(FAluno.pessoa)
            .arg(FAluno.cursaCurso));
    f.funcionario("sec", "1001");
    f.funcionario("estag", "1002", "E");
    FGrupo = f.grupo("SECRETARIA", 1);
    f.membro(FGrupo, "1001");
    f.membro(FGrupo, "1002");
    for (const char *siape : {"1001", "1002"})
        f.direito(FGrupo, siape, "academicos", "Gerência", true, true, true, true);
}

// Runs before every test, so the single-row selects and the zero counts below see only rows
// written by the current test.
void TstAcademicoForm::init()
{
    FBanco.executar("DELETE FROM secretaria.sys_torvelo_log; DELETE FROM public.nome_social_log; "
                    "DELETE FROM secretaria.observacao_cursa_curso");
}

// Runs after every test; IF EXISTS makes it harmless for every test except the one that creates
// the trigger, and without it every later save would fail on cursa_curso.
void TstAcademicoForm::cleanup() { FBanco.executar("DROP TRIGGER IF EXISTS falhar ON secretaria.cursa_curso"); }

// Opens in viewing mode only: unlike the concurrency test's helper, it neither builds the entry
// page nor clicks Alterar.
std::unique_ptr<TfrmAcademicoForm> TstAcademicoForm::abrirJanela(TSessao &sessao)
{
    // as the main window does
    auto janela = std::make_unique<TfrmAcademicoForm>(sessao, FAluno.cursaCurso);
    janela->show();
    return janela;
}

// Opening alone writes one VI row whose content holds the current field values, and the averages
// are shown with five decimals and a decimal comma.
void TstAcademicoForm::abrir_grava_vi_e_mostra_ida_com_cinco_decimais()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = abrirJanela(*sessao);
    QCOMPARE(janela->paginaGeral()->edtRga->text(), QStringLiteral("2020ENG11"));
    QCOMPARE(janela->paginaContato()->edtEndereco->text(), QStringLiteral("RUA A"));
    QVERIFY(janela->paginaContato()->cidEndereco->edtCidade->text().startsWith("CAMPO GRANDE - MATO GROSSO DO SUL"));
    // (7.3*60 + 5.2*90 + 10*30) / 180 and without DS (7.3*60 + 5.2*90) / 150
    QCOMPARE(janela->lbIdaComDs->text(), QStringLiteral("6,70000"));
    // Worked: 438 + 468 + 300 = 1206 over 180 hours gives 6.7; dropping the DS row leaves 906 over
    // 150 hours, 6.04.
    QCOMPARE(janela->lbIdaSemDs->text(), QStringLiteral("6,04000"));
    QVERIFY2(janela->btAlterar->isEnabled(), qPrintable(msgs.textos().join('\n')));
    // viewing: the fields read as plainly as when editing, and none of them changes
    QVERIFY(emSomenteLeitura(janela->paginaContato()));
    QVERIFY(janela->paginaContato()->edtEndereco->isEnabled());
    QVERIFY(janela->paginaContato()->edtEndereco->isReadOnly());
    capturarTela(janela.get(), QStringLiteral("academico_visualizacao"));
    QCOMPARE(
        FBanco.valor("SELECT tipo || '|' || tabela || '|' || observacao FROM secretaria.sys_torvelo_log").toString(),
        QStringLiteral("VI|academicos|Visualizou os dados do(a) acadêmico(a) 'ANA LIMA' e cursa curso [%1]")
            .arg(FAluno.cursaCurso));
    QVERIFY(FBanco.valor("SELECT conteudo FROM secretaria.sys_torvelo_log").toString().contains("endereco->RUA A;"));
}

// The AL row records values from before the change: the address reads "RUA A" although "RUA NOVA"
// was saved, and the untouched RGA is listed too.
void TstAcademicoForm::salvar_grava_tudo_e_al_com_os_valores_antes_da_alteracao()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = abrirJanela(*sessao);
    janela->btAlterar->click();
    QVERIFY(janela->editando());
    // a page first shown while editing shows the stored values
    QCOMPARE(janela->paginaContato()->edtEndereco->text(), QStringLiteral("RUA A"));
    janela->paginaContato()->edtEndereco->setText("RUA NOVA");
    janela->paginaObservacoes()->txtObsHistorico->setPlainText("obs do historico");
    janela->btSalvar->click();
    QVERIFY2(!janela->editando(), qPrintable(msgs.textos().join('\n')));
    QCOMPARE(
        FBanco.valor(QStringLiteral("SELECT endereco FROM secretaria.academicos WHERE id = %1").arg(FAluno.academico))
            .toString(),
        QStringLiteral("RUA NOVA"));
    QCOMPARE(FBanco
                 .valor(QStringLiteral(
                            "SELECT string_agg(tipo || '=' || observacao, ',') FROM secretaria.observacao_cursa_curso "
                            "WHERE cursa_curso_id = %1")
                            .arg(FAluno.cursaCurso))
                 .toString(),
             QStringLiteral("HST=obs do historico"));
    const QString al = FBanco.valor("SELECT conteudo FROM secretaria.sys_torvelo_log WHERE tipo = 'AL'").toString();
    QVERIFY(al.contains("endereco->RUA A;"));
    QVERIFY(al.contains(QStringLiteral("rga->2020ENG11;")));
    // init does not reset the address, so it is put back here for the tests that expect "RUA A".
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.academicos SET endereco = 'RUA A' WHERE id = %1").arg(FAluno.academico));
}

// The intern holds the same rights as the clerk, so any refusal here comes from the login kind
// alone.
void TstAcademicoForm::estagiario_nao_altera_nem_salva()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("estag", "1002", "ESTAGIARIO");
    auto janela = abrirJanela(*sessao);
    janela->btAlterar->setEnabled(true); // the right is there; being an intern is what refuses
    janela->btAlterar->click();
    QVERIFY(!janela->editando());
    QVERIFY(msgs.textos().contains(QStringLiteral("Alerta / Você não tem acesso a este recurso.")));
    // The Save button is forced on and clicked to show that the save path itself refuses, not only
    // the disabled button: no AL row, no social-name log and the address unchanged.
    janela->paginaContato()->edtEndereco->setText("RUA DO ESTAGIO");
    janela->btSalvar->setEnabled(true);
    janela->btSalvar->click();
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_torvelo_log WHERE tipo = 'AL'").toInt(), 0);
    QCOMPARE(FBanco.valor("SELECT count(*) FROM public.nome_social_log").toInt(), 0);
    QCOMPARE(
        FBanco.valor(QStringLiteral("SELECT endereco FROM secretaria.academicos WHERE id = %1").arg(FAluno.academico))
            .toString(),
        QStringLiteral("RUA A"));
}

// The trigger makes every update of cursa_curso raise, so the save fails after the academicos
// update; the unchanged address, the missing remark and the absent AL row show that the whole save
// was rolled back as one unit.
void TstAcademicoForm::falha_no_segundo_comando_desfaz_o_primeiro_e_mantem_o_digitado()
{
    TMensagensTeste msgs;
    FBanco.executar("CREATE OR REPLACE FUNCTION public.tg_falhar() RETURNS trigger LANGUAGE plpgsql AS "
                    "$$ BEGIN RAISE EXCEPTION 'falha forcada'; END $$;"
                    "CREATE TRIGGER falhar BEFORE UPDATE ON secretaria.cursa_curso FOR EACH ROW EXECUTE FUNCTION "
                    "public.tg_falhar()");
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = abrirJanela(*sessao);
    janela->btAlterar->click();
    janela->paginaContato()->edtEndereco->setText("RUA PERDIDA");
    janela->paginaObservacoes()->txtObsHistorico->setPlainText("nao fica");
    janela->btSalvar->click();
    // After the failure the window stays in edit mode with the typed address, and the only message
    // is the database's exception text.
    QVERIFY(janela->editando());
    QCOMPARE(janela->paginaContato()->edtEndereco->text(), QStringLiteral("RUA PERDIDA"));
    QCOMPARE(msgs.textos(), QStringList{"Erro / falha forcada"});
    QCOMPARE(
        FBanco.valor(QStringLiteral("SELECT endereco FROM secretaria.academicos WHERE id = %1").arg(FAluno.academico))
            .toString(),
        QStringLiteral("RUA A"));
    QCOMPARE(
        FBanco
            .valor(QStringLiteral("SELECT count(*) FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id = %1")
                       .arg(FAluno.cursaCurso))
            .toInt(),
        0);
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_torvelo_log WHERE tipo = 'AL'").toInt(), 0);
}

// The social-name field is disabled until the box is ticked; ticking fills the justification from
// the template, and saving writes one log row and makes the social name the person's display name.
void TstAcademicoForm::nome_social_preenche_justificativa_e_grava_o_log()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = abrirJanela(*sessao);
    janela->btAlterar->click();
    QVERIFY(!janela->paginaDadosPessoais()->edtNomeSocial->isEnabled());
    janela->paginaDadosPessoais()->chkNomeSocial->setChecked(true);
    QVERIFY(janela->paginaDadosPessoais()->edtNomeSocial->isEnabled());
    QCOMPARE(janela->paginaDadosPessoais()->edtJustificativa->text(), QStringLiteral("Declarado por ANA LIMA"));
    janela->paginaDadosPessoais()->edtNomeSocial->setText("ANE LIMA");
    janela->btSalvar->click();
    QVERIFY2(!janela->editando(), qPrintable(msgs.textos().join('\n')));
    QCOMPARE(
        FBanco
            .valor("SELECT login || '|' || nome_rg || '|' || nome_social || '|' || motivo_mudanca || '|' || estatus_id "
                   "FROM public.nome_social_log")
            .toString(),
        QStringLiteral("sec|ANA LIMA|ANE LIMA|Declarado por ANA LIMA|%1").arg(FAluno.estatus));
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT nome || '|' || possui_nome_social FROM public.pessoas WHERE id = %1")
                            .arg(FAluno.pessoa))
                 .toString(),
             QStringLiteral("ANE LIMA|true"));
    // unticking brings the civil name back and says so in the log
    janela->btAlterar->click();
    // Unticking and saving clears motivo_nome_social to NULL (shown as "-") and restores the civil
    // name; the newest log row carries the fixed reason text.
    janela->paginaDadosPessoais()->chkNomeSocial->setChecked(false);
    janela->btSalvar->click();
    QCOMPARE(
        FBanco
            .valor(QStringLiteral("SELECT nome || '|' || COALESCE(motivo_nome_social, '-') FROM secretaria.academicos "
                                  "WHERE id = %1")
                       .arg(FAluno.academico))
            .toString(),
        QStringLiteral("ANA LIMA|-"));
    QCOMPARE(FBanco.valor("SELECT motivo_mudanca FROM public.nome_social_log ORDER BY id DESC LIMIT 1").toString(),
             QStringLiteral("Não utiliza nome social"));
}

// The first two rows expect the person's names to stay as they were; only the inactive staff row
// lets the new civil name reach public.pessoas.
void TstAcademicoForm::nomes_de_servidor_ativo_nao_mudam_pela_ficha_data()
{
    QTest::addColumn<bool>("servidorPrimeiro");
    QTest::addColumn<bool>("ativo");
    QTest::addColumn<QString>("nomeFinal");
    QTest::newRow("servidor ativo criado antes do aluno") << true << true << "CARLA SOUZA";
    QTest::newRow("servidor ativo criado depois do aluno") << false << true << "CARLA SOUZA";
    QTest::newRow("servidor inativo") << false << false << "CARLA DE SOUZA";
}

void TstAcademicoForm::nomes_de_servidor_ativo_nao_mudam_pela_ficha()
{
    QFETCH(bool, servidorPrimeiro);
    QFETCH(bool, ativo);
    QFETCH(QString, nomeFinal);
    // Static, so each data row gets a new number (901, 902, 903); the database keeps earlier rows'
    // students, and this keeps CPF, SIAPE, login, course code and RGA unique.
    static int semente = 900;
    const QString cpf = TFabricaTeste::cpf(++semente);
    TFabricaTeste f(FBanco);
    // Adds a staff row (estatus of type 1 plus funcionarios) to the given person, with the row's
    // active flag, using named parameters.
    const auto servidor = [&](int pessoa) {
        FBanco.conexao().executar(
            QStringLiteral(
                "WITH e AS (INSERT INTO public.estatus (pessoa_id, tipo_estatus_id) VALUES (:p, 1) RETURNING id) "
                "INSERT INTO cogep.funcionarios (estatus_id, siape, login, ativo, tecnico_docente_estagiario) "
                "SELECT id, :siape, :login, :ativo, 'T' FROM e"),
            {{"p", pessoa},
             {"siape", QString::number(semente)},
             {"login", QStringLiteral("s%1").arg(semente)},
             {"ativo", ativo}});
    };
    // With servidorPrimeiro the person is inserted by hand with the CPF the student is created
    // with next, and the staff row is attached before the student exists.
    if (servidorPrimeiro)
        servidor(
            FBanco.conexao()
                .valor(QStringLiteral("INSERT INTO public.pessoas (nome, nome_rg, documento, tipo_documento, sexo) "
                                      "VALUES ('CARLA SOUZA', 'CARLA SOUZA', :cpf, 'C', 'F') RETURNING id"),
                       {{"cpf", cpf}})
                .toInt());
    const auto curso = f.cursoComEstrutura(QStringLiteral("S%1").arg(semente), QStringLiteral("CURSO S"));
    const auto aluno = f.alunoComVinculo(QStringLiteral("CARLA SOUZA"), cpf, curso,
                                         QStringLiteral("2020S%1").arg(semente));
    // Otherwise the staff row goes onto the person the factory created for the student.
    if (!servidorPrimeiro)
        servidor(aluno.pessoa);

    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = std::make_unique<TfrmAcademicoForm>(*sessao, aluno.cursaCurso);
    janela->show();
    janela->btAlterar->click();
    janela->paginaDadosPessoais()->edtNomeCivil->setText(QStringLiteral("CARLA DE SOUZA"));
    janela->btSalvar->click();
    QVERIFY2(!janela->editando(), qPrintable(msgs.textos().join('\n')));
    // the student record takes the new name; the person's names follow only when no active staff row exists
    QCOMPARE(
        FBanco.conexao()
            .valor(QStringLiteral("SELECT nome_rg FROM secretaria.academicos WHERE id = :a"), {{"a", aluno.academico}})
            .toString(),
        QStringLiteral("CARLA DE SOUZA"));
    // Both nome_rg and nome must equal nomeFinal, so a half-applied rename fails.
    QCOMPARE(FBanco.conexao()
                 .valor(QStringLiteral("SELECT nome_rg || '|' || nome FROM public.pessoas WHERE id = :p"),
                        {{"p", aluno.pessoa}})
                 .toString(),
             nomeFinal + u'|' + nomeFinal);
}

void TstAcademicoForm::data_de_diplomacao_antes_da_colacao_e_recusada()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    // The callback runs when the dialog opens: diplomação one day before colação, then Save, after
    // which the dialog must still be open.
    msgs.aoAbrirDialogo([](QDialog &d) {
        auto &dialogo = static_cast<TfrmInformarDados &>(d);
        dialogo.dtColacao->setDate(QDate(2024, 3, 10));
        dialogo.dtDiplomacao->setDate(QDate(2024, 3, 9));
        dialogo.btSalvar->click();
        QVERIFY(dialogo.isVisible());
    });
    // With the dates refused, informarDiploma reports false, shows one alert and leaves
    // data_diplomacao NULL.
    QVERIFY(!TfrmInformarDados::informarDiploma(*sessao, FAluno.cursaCurso, nullptr));
    QCOMPARE(msgs.textos(), QStringList{"Alerta / A data de diplomação não pode ser anterior à data de colação!"});
    QVERIFY(
        FBanco
            .valor(
                QStringLiteral("SELECT data_diplomacao FROM secretaria.academicos WHERE id = %1").arg(FAluno.academico))
            .isNull());
    // the record window refuses the same when its own dates change
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.academicos SET data_colacao_grau = '2024-03-10', data_diplomacao = "
                       "'2024-04-01' WHERE id = %1")
            .arg(FAluno.academico));
    msgs.limpar();
    auto janela = abrirJanela(*sessao);
    janela->btAlterar->click();
    janela->paginaGeral()->dtDiplomacao->setDate(QDate(2024, 3, 1));
    janela->btSalvar->click();
    QVERIFY(janela->editando());
    // The window reports the same rule through its error path, so the text has a different prefix
    // from the dialog's alert.
    QCOMPARE(msgs.textos().last(),
             QStringLiteral("Erro: / ERRO: \n\nA data de diplomação não pode ser anterior à data de colação!"));
    // The window is destroyed while still editing, before the dates are cleared for the other
    // tests.
    janela.reset();
    FBanco.executar(
        QStringLiteral(
            "UPDATE secretaria.academicos SET data_colacao_grau = NULL, data_diplomacao = NULL WHERE id = %1")
            .arg(FAluno.academico));
}

void TstAcademicoForm::numero_de_serie_repetido_e_recusado()
{
    TMensagensTeste msgs;
    // Gives the other student serial 777, so the first attempt below clashes.
    FBanco.executar(QStringLiteral("UPDATE secretaria.academicos SET numero_serie_diploma = 777 "
                                   "WHERE id = (SELECT min(id) FROM secretaria.academicos WHERE id <> %1)")
                        .arg(FAluno.academico));
    auto sessao = FBanco.novaSessao("sec", "1001");
    // 777 is refused (false, one alert), and 778 is accepted (true) and stored, so exactly one
    // message is expected for the whole loop.
    for (const char *serie : {"777", "778"}) {
        msgs.aoAbrirDialogo([serie](QDialog &d) {
            static_cast<TfrmInformarDados &>(d).edtNumeroSerie->setText(QString::fromLatin1(serie));
            static_cast<TfrmInformarDados &>(d).btSalvar->click();
        });
        QCOMPARE(TfrmInformarDados::informarDiploma(*sessao, FAluno.cursaCurso, nullptr),
                 QLatin1String(serie) == "778");
    }
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Já existe um diploma registrado com este numero."});
    QCOMPARE(FBanco
                 .valor(QStringLiteral("SELECT numero_serie_diploma FROM secretaria.academicos WHERE id = %1")
                            .arg(FAluno.academico))
                 .toInt(),
             778);
    // the database's own index is recognised too
    try {
        // Bypasses the dialog's own check, so the refusal must come from the unique index, and
        // TRegrasDiploma::violacaoSerie must recognise that database error.
        sessao->Conexao.executar(
            QStringLiteral("UPDATE secretaria.academicos SET numero_serie_diploma = 777 WHERE id = %1")
                .arg(FAluno.academico));
        QFAIL("the unique index did not refuse");
    } catch (const ErroBanco &e) {
        QVERIFY(TRegrasDiploma::violacaoSerie(e));
    }
    // Clears the serial on every row, the other student's included.
    FBanco.executar("UPDATE secretaria.academicos SET numero_serie_diploma = NULL");
}

void TstAcademicoForm::mudar_curso_exige_mudar_curso_aluno()
{
    int abertos = 0;
    // Replaces the course-change destination with a counter, so no real window opens and each
    // allowed click adds one.
    TDestinosAcademico::registrados().mudarCurso = [&](TSessao &, QWidget *, const TVinculoAcademico &) { ++abertos; };
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = abrirJanela(*sessao);
    janela->btMudarCurso->click();
    QCOMPARE(abertos, 0);
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Você não tem permissão para esta funcionalidade."));
    // a view right alone does not change a course
    TFabricaTeste(FBanco).direito(FGrupo, "1001", "MUDAR_CURSO_ALUNO", "academico", true, false, false, false);
    janela->btMudarCurso->click();
    QCOMPARE(abertos, 0);
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Você não tem permissão para esta funcionalidade."));
    // With the third flag also set the click goes through, so the counter reaches 1.
    TFabricaTeste(FBanco).direito(FGrupo, "1001", "MUDAR_CURSO_ALUNO", "academico", true, false, true, false);
    janela->btMudarCurso->click();
    QCOMPARE(abertos, 1);
    // The intern holds all four flags on the right and is still refused with the access message,
    // and the counter stays at 1.
    auto estagiario = FBanco.novaSessao("estag", "1002", "ESTAGIARIO");
    TFabricaTeste(FBanco).direito(FGrupo, "1002", "MUDAR_CURSO_ALUNO", "academico", true, true, true, true);
    auto outra = abrirJanela(*estagiario);
    outra->btMudarCurso->click();
    QCOMPARE(abertos, 1);
    QCOMPARE(msgs.textos().last(), QStringLiteral("Alerta / Você não tem acesso a este recurso."));
    // The registered lambda holds a reference to the local counter, so it is cleared before the
    // counter goes out of scope.
    TDestinosAcademico::registrados().mudarCurso = {};
}

void TstAcademicoForm::foto_do_servico_e_substituta_sem_servico()
{
    // The local HTTP server stands in for the photo service; its URL goes into the 'Servidor Foto'
    // property, and the upsert matches on upper(propriedade).
    TServidorRelatoriosTeste servidor;
    QVERIFY2(servidor.iniciar(), qPrintable(servidor.erro()));
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES ('Servidor Foto', '%1') "
                       "ON CONFLICT ((upper(propriedade))) DO UPDATE SET valor = EXCLUDED.valor")
            .arg(servidor.url()));
    {
        auto janela = abrirJanela(*sessao);
        // The inner block destroys this window before the second case starts.
        QSignalSpy pronta(janela->imgFoto, &TFotoAcademico::carregada);
        QVERIFY(pronta.wait(10000));
        // First emission, first argument: true means the photo came from the service.
        QCOMPARE(pronta.first().first().toBool(), true);
        QVERIFY(janela->imgFoto->temFoto());
        // The request path carries the person's hash set in initTestCase ('abc123').
        QVERIFY(servidor.requisicoes().contains("GET /foto/abc123/130/190 HTTP/1.1"));
    }
    // nothing listens there: the window opens at once and keeps the placeholder
    FBanco.executar(
        "UPDATE secretaria.sys_propriedades SET valor = 'http://127.0.0.1:9' WHERE propriedade = 'Servidor Foto'");
    auto janela = abrirJanela(*sessao);
    // Checked right after opening, before the photo signal, to show the form does not wait for the
    // photo.
    QVERIFY(janela->paginaGeral()->edtRga->text() == "2020ENG11");
    QSignalSpy pronta(janela->imgFoto, &TFotoAcademico::carregada);
    QVERIFY(pronta.wait(10000));
    // Here carregada reports false: no photo, but a non-null placeholder pixmap is shown.
    QCOMPARE(pronta.first().first().toBool(), false);
    QVERIFY(!janela->imgFoto->temFoto());
    QVERIFY(!janela->imgFoto->pixmap().isNull());
    FBanco.executar("DELETE FROM secretaria.sys_propriedades WHERE propriedade = 'Servidor Foto'");
}

void TstAcademicoForm::abertura_tem_numero_limitado_de_comandos()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    // many rows in every sub-list must not mean more statements
    FBanco.executar(
        "INSERT INTO public.cidade (nome, estado_id) SELECT 'CIDADE ' || g, 50 FROM generate_series(1, 50) g;"
        "INSERT INTO public.orgao_documento (sigla, descricao) SELECT 'O' || g, 'ORGAO ' || g FROM generate_series(1, "
        "30) g");
    // Counts statements on the session's own connection, so only the window's opening is measured;
    // the 50 cities and 30 issuing bodies added above must not raise the count past 30.
    const int antes = sessao->Conexao.instrucoes();
    auto janela = abrirJanela(*sessao);
    const int abertura = sessao->Conexao.instrucoes() - antes;
    qInfo("statements on opening: %d", abertura);
    QVERIFY(abertura <= 30);
}

void TstAcademicoForm::abrir_monta_so_a_primeira_pagina_e_salvar_nela_preserva_as_outras()
{
    TMensagensTeste msgs;
    // stored values no field of the other pages could hold: a save through those fields would lose them
    FBanco.executar(QStringLiteral("UPDATE secretaria.academicos SET rg_orgao_expedidor = 'ORGAO EXTINTO', nome_pai = "
                                   "'JOSE LIMA' WHERE id = %1;"
                                   "UPDATE secretaria.ingressos SET ano_origem = 1850, instituicao_sigla = 'UFX' "
                                   " WHERE id = (SELECT ingresso_id FROM secretaria.academicos WHERE id = %1);"
                                   "INSERT INTO secretaria.observacao_cursa_curso (cursa_curso_id, observacao, tipo) "
                                   "VALUES (%2, 'guardada', 'HST')")
                        .arg(FAluno.academico)
                        .arg(FAluno.cursaCurso));
    // the three rows and the remarks, but for the field edited and the date of the change
    const QString linhas =
        QStringLiteral(
            "SELECT to_jsonb(a) - 'ensino_medio_nome_escola' - 'data_ultima_alteracao' || "
            "jsonb_build_object('ingresso', "
            "to_jsonb(i), 'vinculo', to_jsonb(cc), 'obs', (SELECT jsonb_agg(o ORDER BY o.tipo) FROM "
            "secretaria.observacao_cursa_curso o WHERE o.cursa_curso_id = cc.id)) FROM secretaria.academicos a "
            "JOIN secretaria.ingressos i ON i.id = a.ingresso_id JOIN secretaria.cursa_curso cc ON cc.academico_id = "
            "a.id "
            "WHERE cc.id = %1")
            .arg(FAluno.cursaCurso);
    // JSON snapshot of all three rows and the remarks, taken before the window opens, to compare
    // after the save.
    const QString antes = FBanco.valor(linhas).toString();
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = abrirJanela(*sessao);
    const QStringList outras = {"tsDadosPessoais", "tsIngresso", "tsDocumentos", "tsContato", "tsObservacoes"};
    // Pages are found by object name; a missing child means the page was never built.
    const auto montadas = [&] {
        QStringList nomes;
        for (const QString &nome : QStringList{"tsGeral"} + outras)
            if (janela->findChild<QWidget *>(nome))
                nomes << nome;
        return nomes;
    };
    QCOMPARE(montadas(), QStringList{"tsGeral"});
    janela->btAlterar->click();
    janela->paginaGeral()->edtNomeEscola->setText("ESCOLA ESTADUAL");
    janela->btSalvar->click();
    QVERIFY2(!janela->editando(), qPrintable(msgs.textos().join('\n')));
    QCOMPARE(montadas(), QStringList{"tsGeral"});
    // The save changed only the school name and the change date, wrote one AL row, and still built
    // no other page.
    QCOMPARE(FBanco.valor(linhas).toString(), antes);
    QCOMPARE(
        FBanco
            .valor(QStringLiteral("SELECT ensino_medio_nome_escola || '|' || (data_ultima_alteracao = current_date) "
                                  "FROM secretaria.academicos WHERE id = %1")
                       .arg(FAluno.academico))
            .toString(),
        QStringLiteral("ESCOLA ESTADUAL|true"));
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_torvelo_log WHERE tipo = 'AL'").toInt(), 1);
    // a page is built when shown, with what is stored
    janela->btDadosPessoais->click();
    QCOMPARE(montadas(),
             QStringList() << "tsGeral"
                           << "tsDadosPessoais");
    QVERIFY(janela->paginaDadosPessoais()->isVisible());
    QVERIFY(!janela->paginaGeral()->isVisible());
    QCOMPARE(janela->paginaDadosPessoais()->edtNomePai->text(), QStringLiteral("JOSE LIMA"));
    // Puts back every value set for this test, the saved school name included.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.academicos SET rg_orgao_expedidor = NULL, nome_pai = NULL, "
                       "ensino_medio_nome_escola = NULL "
                       "WHERE id = %1; UPDATE secretaria.ingressos SET ano_origem = NULL, instituicao_sigla = NULL "
                       " WHERE id = (SELECT ingresso_id FROM secretaria.academicos WHERE id = %1)")
            .arg(FAluno.academico));
}

void TstAcademicoForm::paginas_tem_nomes_e_capturas()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    auto janela = abrirJanela(*sessao);
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    janela->btAlterar->click();
    const QStringList nomes = {"geral", "dados_pessoais", "ingresso", "documentos", "contato", "observacoes"};
    const QList<QToolButton *> botoes = {janela->btGeral,      janela->btDadosPessoais, janela->btIngresso,
                                         janela->btDocumentos, janela->btContato,       janela->btObservacoes};
    // Each button must switch the stack to the page at the same index, and each page is captured
    // as an image named after it.
    for (int i = 0; i < botoes.size(); ++i) {
        botoes[i]->click();
        QCOMPARE(janela->pcAcademico->currentIndex(), i);
        capturarTela(janela.get(), QStringLiteral("academico_") + nomes[i]);
    }
    // every page is built by now
    QCOMPARE(widgetsSemNome(janela.get()), QStringList());
}

void TstAcademicoForm::escape_fecha_a_ficha_e_pergunta_antes_enquanto_edita()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    const QString pergunta = QStringLiteral(
        "Confirmação... / Os dados alterados não foram salvos. Deseja fechar sem salvar?");
    {
        // viewing (the record's fields take no focus): closed at once
        auto janela = abrirJanela(*sessao);
        // Waits for the window to be exposed so the key reaches it; in viewing mode Escape closes
        // it with no question.
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        msgs.limpar();
        QTest::keyClick(janela.get(), Qt::Key_Escape);
        QVERIFY(!janela->isVisible());
        QVERIFY(msgs.textos().isEmpty());
    }
    auto janela = abrirJanela(*sessao);
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    QTest::mouseClick(janela->btAlterar, Qt::LeftButton);
    QVERIFY(janela->editando());
    QTest::mouseClick(janela->btContato, Qt::LeftButton);
    QLineEdit *endereco = janela->paginaContato()->edtEndereco;
    // The address is typed on the contact page, so Escape is pressed with a field focused and the
    // window is dirty.
    endereco->setFocus();
    endereco->selectAll();
    QTest::keyClicks(endereco, "RUA B");
    // editing: No keeps the window and what was typed
    msgs.limpar();
    // Answering No keeps the window in edit mode with the typed text, and gives focus back to the
    // field.
    msgs.responder(QMessageBox::No);
    QTest::keyClick(endereco, Qt::Key_Escape);
    QCOMPARE(msgs.textos(), QStringList{pergunta});
    QVERIFY(janela->isVisible());
    QVERIFY(janela->editando());
    QCOMPARE(endereco->text(), QStringLiteral("RUA B"));
    QCOMPARE(QApplication::focusWidget(), endereco);
    // Yes closes without saving
    msgs.responder(QMessageBox::Yes);
    QTest::keyClick(endereco, Qt::Key_Escape);
    QVERIFY(!janela->isVisible());
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(FBanco.valor(QStringLiteral("SELECT endereco FROM secretaria.academicos WHERE id = %1")
                              .arg(FAluno.academico))
                 .toString(),
             QStringLiteral("RUA A"));
}

QTEST_MAIN(TstAcademicoForm)
#include "tst_academicoform.moc"
