// Calls of a selection process: a new call is saved with the list the database builds and takes
// exactly the places it hands out; closing frees what nobody took; only the newest call goes away,
// and only while no freshman holds one of its places; a process never has two open calls.
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnServidorRelatoriosTeste.h"
#include "UnSessoesSimultaneas.h"
#include "UnVistoriaTeste.h"
#include "admissions/UnEditChamada.h"
#include "admissions/UnEditListaChamada.h"
#include "admissions/UnListaChamada.h"
#include "admissions/UnListaVestibulares.h"
#include "admissions/UnSelecaoCursoListaChamada.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnLista.h"
#include "reports/UnRelatorios.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <algorithm>

// Qt Test class that drives the call screens (call list, new-call editor, call details and course
// chooser) against a test database and a local report server, then checks the result with SQL.
// initTestCase builds the fixtures shared by every test: the report server property, a clerk with
// rights, a period, a course and a session. Each test then builds its own process through processo
// and its calls through chamada, and cleanup empties those tables so the next test starts bare.
// TMensagensTeste captures message boxes as "title / text" strings and scripts dialog answers.
// lista turns a one-column query into a sorted string, so whole table states can be compared
// before and after an action.
class TstChamadas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each test with a _data partner runs once per row that its _data function adds, reading the
    // row's columns with QFETCH.
    void nova_chamada_propoe_numero_e_inicio_data();
    void nova_chamada_propoe_numero_e_inicio();
    void nova_chamada_gera_a_lista_e_toma_exatamente_suas_vagas();
    void tipo_da_chamada_e_multiplicador_data();
    void tipo_da_chamada_e_multiplicador();
    void periodo_invalido_nao_grava_nada();
    void nova_chamada_recusada_data();
    void nova_chamada_recusada();
    void dois_funcionarios_criando_chamada_deixam_uma_aberta();
    void encerrar_libera_so_as_vagas_que_ninguem_tomou_data();
    void encerrar_libera_so_as_vagas_que_ninguem_tomou();
    void excluir_ultima_libera_todas_as_suas_vagas();
    void excluir_ultima_recusada_quando_um_calouro_tomou_vaga_data();
    void excluir_ultima_recusada_quando_um_calouro_tomou_vaga();
    void detalhes_abrem_so_leitura_e_mostram_o_multiplicador_data();
    void detalhes_abrem_so_leitura_e_mostram_o_multiplicador();
    void cada_relatorio_pede_o_seu_com_os_parametros_data();
    void cada_relatorio_pede_o_seu_com_os_parametros();
    void lista_de_processos_abre_as_chamadas_do_processo();
    void busca_filtra_pelo_titulo_do_edital_e_vestibular_abre_o_processo();

private:
    // A process open for calls with universal and IPP-minor places of the course, and as many
    // candidates classified in each list as candidatos says.
    int processo(int universais, int cotas, int candidatos = 5);
    // A call of the process, its list generated when gerar is set.
    int chamada(int processo, int numero, bool finalizada, const QString &fim = QStringLiteral("2025-03-10"),
                bool gerar = true, int multiplicador = 1, const QString &tipo = QStringLiteral("CVE"));
    // Joins a one-column text query into one sorted string; see the definition below.
    QString lista(const QString &sql) const;
    // A null result, such as a query returning no row, converts to 0.
    int contar(const QString &sql) const { return FBanco.valor(sql).toInt(); }
    // The freshman's entry on the place of the call's entry number n (in id order).
    void ocuparPorCalouro(int chamada, int n);
    // Fills the new-call editor and saves it.
    static void salvarNovaChamada(TfrmEditListaChamada &e, const QString &tipo, int multiplicador);

    // Every SQL check and fixture insert goes through this test database.
    TBancoTeste FBanco;
    TServidorRelatoriosTeste FServidor;
    // Created once in initTestCase for clerk 1001 and passed to every screen built by the tests.
    std::unique_ptr<TSessao> FSessao;
    // Course and registration made by the factory; places use the registration, course links and
    // candidates use the course.
    TFabricaTeste::Curso FCurso;
    // Period created in initTestCase; processo uses it as both the admission period and the period
    // of the places.
    int FPeriodo = 0;
    // Report viewers caught by the tab opener hook; QPointer turns null if a viewer is destroyed
    // first.
    QList<QPointer<QWidget>> FVisualizadores;
};

void TstChamadas::initTestCase()
{
    // QVERIFY2 failing in initTestCase skips every test, with the start error printed as the
    // message.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    QVERIFY2(FServidor.iniciar(), qPrintable(FServidor.erro()));
    TFabricaTeste f(FBanco);
    // Reports are requested from the test server's url through this property, which is how
    // cada_relatorio_pede_o_seu_com_os_parametros can find the request it expects on FServidor.
    f.propriedade(QStringLiteral("Servidor Relatorio"), FServidor.url());
    f.funcionario(QStringLiteral("sec"), QStringLiteral("1001"));
    // Clerk 1001 joins group VESTIBULAR and gets all four flags set on both the process screen and
    // the lista_chamada operations, which the buttons and menu items used below require.
    const int grupo = f.grupo(QStringLiteral("VESTIBULAR"), 1);
    f.membro(grupo, QStringLiteral("1001"));
    f.direito(grupo, QStringLiteral("1001"), QStringLiteral("VESTIBULAR"), QStringLiteral("VESTIBULAR"), true, true,
              true, true);
    f.direito(grupo, QStringLiteral("1001"), QStringLiteral("lista_chamada"), QStringLiteral("Operacoes"), true, true,
              true, true);
    FPeriodo = f.periodo(2025, 1);
    FCurso = f.cursoComEstrutura(QStringLiteral("MED"), QStringLiteral("MEDICINA"));
    FSessao = FBanco.novaSessao(QStringLiteral("sec"), QStringLiteral("1001"));
}

void TstChamadas::init()
{
    // Instead of opening a tab, each report viewer is stored, so a test can count them and read
    // the one a menu item produced.
    TRelatorioClass::definirAbridorAba([this](QWidget *w) { FVisualizadores << w; });
    FServidor.marcar();
}

void TstChamadas::cleanup()
{
    // A viewer that was already destroyed reads as null through QPointer, and deleting null does
    // nothing.
    for (const auto &v : FVisualizadores)
        delete v;
    FVisualizadores.clear();
    // The hook is cleared so no later code appends to a list that belongs to this test.
    TRelatorioClass::definirAbridorAba(nullptr);
    // Only the tables the tests fill are emptied: list entries and call courses before the calls,
    // and places, candidates and imports before the processes. The clerk, period and course from
    // initTestCase stay.
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.lista_chamada; DELETE FROM secretaria.chamadas_curso;"
                                   "DELETE FROM secretaria.chamadas;"
                                   "DELETE FROM secretaria.classificados; DELETE FROM secretaria.importacoes;"
                                   "DELETE FROM secretaria.vagas; DELETE FROM secretaria.ingressos;"
                                   "DELETE FROM secretaria.vestibulares_cursos; DELETE FROM secretaria.vestibulares;"));
}

// Builds one process with one course link, one import numbered 1, then places and classified
// candidates for two list types, and returns the process id.
int TstChamadas::processo(int universais, int cotas, int candidatos)
{
    TConexao &c = FBanco.conexao();
    // The title 'PSV 2025' is what several tests later compare with the screen's lbTitulo.
    const int p = c.valor(QStringLiteral("INSERT INTO secretaria.vestibulares (titulo, tipo_vestibular_id, "
                                         "periodo_letivo_ingresso_id) VALUES ('PSV 2025', 1, :p) RETURNING id"),
                          {{"p", FPeriodo}})
                      .toInt();
    const int vc = c.valor(QStringLiteral("INSERT INTO secretaria.vestibulares_cursos (vestibular_id, curso_id, "
                                          "vagas_universal, vagas_cotas) VALUES (:p, :c, :u, :q) RETURNING id"),
                           {{"p", p}, {"c", FCurso.curso}, {"u", universais}, {"q", cotas}})
                       .toInt();
    const int importacao = c.valor(QStringLiteral("INSERT INTO secretaria.importacoes (vestibular_id, "
                                                  "numero_importacao) VALUES (:p, 1) RETURNING id"),
                                   {{"p", p}})
                               .toInt();
    // List type 1 takes the universal places and type 5 the quota places. candidatos is the same
    // for both lists, so processo(3, 1) gives 3 + 1 places and 5 + 5 candidates.
    for (auto [tipo, quantidade] : {std::pair{1, universais}, std::pair{5, cotas}}) {
        // generate_series(1, n) yields n rows, so n places, each with origin and occupying process
        // p and list type t; n = 0 inserts none.
        c.executar(QStringLiteral("INSERT INTO secretaria.vagas (registro_curso_id, periodo_letivo_id, "
                                  "vestibular_id_origem, tipo_lista_id_origem, vestibular_id_ocupacao, "
                                  "tipo_lista_id_ocupacao) SELECT :r, :pl, :p, :t, :p, :t FROM generate_series(1, :n)"),
                   {{"r", FCurso.registro}, {"pl", FPeriodo}, {"p", p}, {"t", tipo}, {"n", quantidade}});
        // colocacao_curso runs from 1 to candidatos. The cpf is type × 100 + rank padded to 11
        // digits, so with the default 5 the lists get 101–105 and 501–505, and no cpf repeats.
        c.executar(QStringLiteral("INSERT INTO secretaria.classificados (importacao_id, vestibulares_cursos_id, "
                                  "tipo_lista_id, colocacao_curso, nome, cpf) SELECT :i, :vc, CAST(:t AS integer), g, "
                                  "'CANDIDATO ' || g, lpad((CAST(:t AS integer) * 100 + g)::text, 11, '0') "
                                  "FROM generate_series(1, :n) g"),
                   {{"i", importacao}, {"vc", vc}, {"t", tipo}, {"n", candidatos}});
    }
    // The caller keeps this id to open screens and build calls for the process.
    return p;
}

// Inserts a call of process processo with window 08:00–18:00 and edital title 'EDITAL', generates
// its list in the database when gerar is set, then closes it when finalizada is set.
int TstChamadas::chamada(int processo, int numero, bool finalizada, const QString &fim, bool gerar, int multiplicador,
                         const QString &tipo)
{
    // The start date is five days before fim, so the default end 2025-03-10 gives a start of
    // 2025-03-05, which the details test depends on.
    const int id = FBanco.conexao()
                       .valor(QStringLiteral("INSERT INTO secretaria.chamadas (vestibular_id, numero, tipo, "
                                             "data_inicio, data_fim, hora_inicio, hora_fim, multiplicador, "
                                             "titulo_edital) VALUES (:p, :n, :t, CAST(:f AS date) - 5, :f, '08:00', "
                                             "'18:00', :m, 'EDITAL') RETURNING id"),
                              {{"p", processo}, {"n", numero}, {"t", tipo}, {"f", fim}, {"m", multiplicador}})
                       .toInt();
    // The list is generated while the call is still open; only afterwards is the flag set, by a
    // plain UPDATE and not through the screen.
    if (gerar)
        FBanco.executar(QStringLiteral("SELECT secretaria.gerar_lista_chamada(%1)").arg(id));
    if (finalizada)
        FBanco.executar(QStringLiteral("UPDATE secretaria.chamadas SET finalizada = true WHERE id = %1").arg(id));
    return id;
}

// Wraps the query as subquery t(x), so it must return exactly one text column; callers cast rows
// or ids with ::text or concatenate.
QString TstChamadas::lista(const QString &sql) const
{
    // string_agg over no rows is null, so COALESCE makes an empty result ''. Sorting is textual,
    // so "10" comes before "9", but the same rows always give the same string.
    return FBanco
        .valor(QStringLiteral("SELECT COALESCE(string_agg(x, ' | ' ORDER BY x), '') FROM (%1) AS t(x)").arg(sql))
        .toString();
}

// Inserts a new ingresso, then gives the newest ingresso id (max) to the place of the call's entry
// n, counted from 0 in id order among entries that have a place, so substitutes are skipped. If n
// is past the last entry, the subquery is null and no place changes.
void TstChamadas::ocuparPorCalouro(int chamada, int n)
{
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.ingressos (tipo) VALUES ('VES');"
                                   "UPDATE secretaria.vagas SET ingresso_id = (SELECT max(id) FROM secretaria.ingressos) "
                                   "WHERE id = (SELECT vaga_id FROM secretaria.lista_chamada WHERE chamada_id = %1 "
                                   "AND vaga_id IS NOT NULL ORDER BY id OFFSET %2 LIMIT 1);")
                        .arg(chamada)
                        .arg(n));
}

// Times 08:30 and 17:45 differ from chamada's 08:00 and 18:00, so rows saved through the screen
// can be told apart. The multiplier is only set while its box is enabled, so for other types the
// stored value is whatever the editor holds.
void TstChamadas::salvarNovaChamada(TfrmEditListaChamada &e, const QString &tipo, int multiplicador)
{
    // findData returns -1 for an unknown code, and setCurrentIndex(-1) leaves no type selected.
    e.cbTipo->setCurrentIndex(e.cbTipo->findData(tipo));
    if (e.edtMultiplicador->isEnabled())
        e.edtMultiplicador->setValue(multiplicador);
    e.edtHoraInicio->setTime(QTime(8, 30));
    e.edtHoraFim->setTime(QTime(17, 45));
    QTest::mouseClick(e.btSalvar, Qt::LeftButton);
}

// Each row gives the end dates of earlier closed calls and the number and start date the editor
// should propose.
void TstChamadas::nova_chamada_propoe_numero_e_inicio_data()
{
    QTest::addColumn<QStringList>("fins"); // end of each earlier call, all closed
    QTest::addColumn<int>("numero");
    QTest::addColumn<QDate>("inicio");
    // With no calls the proposal is number 1 starting today. With two, the number is 3 and the
    // start is the day after the later end: 2031-03-20 plus one day gives 2031-03-21.
    QTest::newRow("nenhuma chamada") << QStringList{} << 1 << QDate::currentDate();
    // the latest end counts, not the latest call
    QTest::newRow("duas chamadas") << QStringList{"2031-03-20", "2031-03-10"} << 3 << QDate(2031, 3, 21);
}

// Earlier calls are made closed and without lists (gerar false), so only their numbers and end
// dates can affect the proposal.
void TstChamadas::nova_chamada_propoe_numero_e_inicio()
{
    QFETCH(QStringList, fins);
    QFETCH(int, numero);
    QFETCH(QDate, inicio);
    const int p = processo(1, 0);
    for (int i = 0; i < fins.size(); ++i)
        chamada(p, i + 1, true, fins[i], false);
    TMensagensTeste msgs;
    TfrmEditListaChamada e(*FSessao, p);
    e.show();
    // Both dates and both minimum dates equal the proposed start, so neither date can be set
    // earlier in the editor.
    QCOMPARE(e.lbNumero->text(), QStringLiteral("Número: %1").arg(numero));
    QCOMPARE(e.edtDataInicio->date(), inicio);
    QCOMPARE(e.edtDataFim->date(), inicio);
    QCOMPARE(e.edtDataInicio->minimumDate(), inicio);
    QCOMPARE(e.edtDataFim->minimumDate(), inicio);
    QCOMPARE(e.cbTipo->currentData().toString(), QStringLiteral("CVE"));
    // Opening the editor must raise no message box.
    QVERIFY(msgs.textos().isEmpty());
}

// Besides the 4 places of processo(3, 1), one place held by a freshman and one already reserved
// are inserted; only the first 4 are free and may enter the list.
void TstChamadas::nova_chamada_gera_a_lista_e_toma_exatamente_suas_vagas()
{
    const int p = processo(3, 1);
    // a place taken by an earlier process's freshman and one already reserved are not the call's
    FBanco.executar(QStringLiteral(
        "INSERT INTO secretaria.ingressos (tipo) VALUES ('VES');"
        "INSERT INTO secretaria.vagas (registro_curso_id, vestibular_id_origem, tipo_lista_id_origem, "
        "vestibular_id_ocupacao, tipo_lista_id_ocupacao, ingresso_id) SELECT %1, %2, 1, %2, 1, max(id) "
        "FROM secretaria.ingressos;"
        "INSERT INTO secretaria.vagas (registro_curso_id, vestibular_id_origem, tipo_lista_id_origem, "
        "vestibular_id_ocupacao, tipo_lista_id_ocupacao, ocupada) VALUES (%1, %2, 1, %2, 1, true);")
                        .arg(FCurso.registro)
                        .arg(p));
    // Ids of the free places before saving; the entries with a place must end up on exactly these.
    const QString livres = lista(QStringLiteral("SELECT id::text FROM secretaria.vagas WHERE NOT ocupada AND "
                                                "ingresso_id IS NULL"));
    TMensagensTeste msgs;
    // regional settings that write times with AM/PM do not change what is stored
    const QLocale antes;
    // Set before the editor is built, so its time fields use US English; the default taken in
    // antes is restored after saving.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TfrmEditListaChamada e(*FSessao, p);
    e.show();
    // The course grid shows the single course, with 3 universal and 1 IPP-minor places, 4 in
    // total.
    QCOMPARE(e.Cursos->quantidade(), 1);
    QCOMPARE(e.Cursos->valorAtual(QStringLiteral("codigo")).toString(), QStringLiteral("MED"));
    QCOMPARE(e.Cursos->valorAtual(QStringLiteral("universal")).toInt(), 3);
    QCOMPARE(e.Cursos->valorAtual(QStringLiteral("ipp_menor")).toInt(), 1);
    QCOMPARE(e.Cursos->valorAtual(QStringLiteral("total")).toInt(), 4);
    capturarTela(&e, QStringLiteral("editlistachamada"));
    // Saves a public call (CVE) with multiplier 2.
    salvarNovaChamada(e, QStringLiteral("CVE"), 2);
    QLocale::setDefault(antes);

    // A single success alert and an accepted dialog show the save went through.
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Alerta / Cadastro realizado com sucesso")});
    QCOMPARE(e.result(), int(QDialog::Accepted));
    // Times are stored as 08:30-17:45 despite the US locale, the multiplier is 2 and the new call
    // is open.
    QCOMPARE(lista(QStringLiteral("SELECT numero || ' ' || tipo || ' ' || multiplicador || ' ' || hora_inicio || '-' "
                                  "|| hora_fim || ' ' || finalizada FROM secretaria.chamadas")),
             QStringLiteral("1 CVE 2 08:30-17:45 false"));
    // twice the places are called; the holders got exactly the places that were free
    QCOMPARE(lista(QStringLiteral("SELECT vaga_id::text FROM secretaria.lista_chamada WHERE vaga_id IS NOT NULL")),
             livres);
    // The 3 substitutes add up like this: multiplier 2 calls 6 universal candidates, but only 5
    // exist, so 3 holders and 2 substitutes; the quota list calls 2, so 1 holder and 1 substitute.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.lista_chamada WHERE suplente")), 3);
    // Only the place held by the earlier freshman is still not ocupada: the 4 listed places were
    // taken, and the reserved one was already ocupada.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas WHERE NOT ocupada")), 1);
    // No entry may belong to a call of some other process.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.lista_chamada lc JOIN secretaria.chamadas ch "
                                   "ON ch.id = lc.chamada_id WHERE ch.vestibular_id <> %1")
                        .arg(p)),
             0);
}

// One row per call type. The multiplier is open only for CVE; "tipo" is the number the list grid
// shows for the type.
void TstChamadas::tipo_da_chamada_e_multiplicador_data()
{
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<bool>("multiplicadorAberto");
    QTest::addColumn<int>("tipo");            // the list's "Tipo"
    QTest::addColumn<QString>("tipoChamada"); // the list's "Tipo da Chamada"
    QTest::newRow("normal") << "CCV" << false << 0 << "Chamada Normal";
    QTest::newRow("pública") << "CVE" << true << 1 << "Chamada Pública";
    QTest::newRow("automática") << "CSI" << false << 2 << "Chamada Automatica";
}

// Creates the call through the list screen's menu; the dialog callback runs when the editor opens.
void TstChamadas::tipo_da_chamada_e_multiplicador()
{
    QFETCH(QString, sigla);
    QFETCH(bool, multiplicadorAberto);
    QFETCH(int, tipo);
    QFETCH(QString, tipoChamada);
    const int p = processo(2, 0);
    TMensagensTeste msgs;
    TfrmListaChamada l(*FSessao, p);
    l.show();
    QCOMPARE(l.lbTitulo->text(), QStringLiteral("PSV 2025"));
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto &e = static_cast<TfrmEditListaChamada &>(d);
        // The type is picked before checking the multiplier box, so its enabled state reflects
        // that type.
        e.cbTipo->setCurrentIndex(e.cbTipo->findData(sigla));
        QCOMPARE(e.edtMultiplicador->isEnabled(), multiplicadorAberto);
        salvarNovaChamada(e, sigla, 3);
    });
    l.mnNovaVestibular->trigger();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Alerta / Cadastro realizado com sucesso")});
    // With the box enabled, 3 is stored; otherwise the stored multiplier is 1.
    QCOMPARE(lista(QStringLiteral("SELECT tipo || ' ' || multiplicador FROM secretaria.chamadas")),
             QStringLiteral("%1 %2").arg(sigla).arg(multiplicadorAberto ? 3 : 1));
    // the list was read again with the new call
    QCOMPARE(l.Lista->quantidade(), 1);
    // The grid shows the type both as a number and as a label.
    QCOMPARE(l.Lista->valorAtual(QStringLiteral("tipo")).toInt(), tipo);
    QCOMPARE(l.Lista->valorAtual(QStringLiteral("tipo_chamada")).toString(), tipoChamada);
    // With no earlier call, both dates are today; the times come from salvarNovaChamada.
    QCOMPARE(l.Lista->valorAtual(QStringLiteral("vigencia")).toString(),
             QStringLiteral("%1 08:30 até %1 17:45").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
    // A freshly saved call is still open, so "encerrada" reads "Não".
    QCOMPARE(l.Lista->valorAtual(QStringLiteral("encerrada")).toString(), QStringLiteral("Não"));
}

// A start three days after the proposed end (today) is refused before anything is written.
void TstChamadas::periodo_invalido_nao_grava_nada()
{
    const int p = processo(2, 0);
    TMensagensTeste msgs;
    TfrmEditListaChamada e(*FSessao, p);
    e.show();
    e.edtDataInicio->setDate(QDate::currentDate().addDays(3));
    QTest::mouseClick(e.btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro: / ERRO:\n\nO campo data de inicio não pode ser maior que "
                                                       "a data de fim!")});
    // The editor stays open after the error, so the clerk can correct the dates.
    QVERIFY(e.isVisible());
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.chamadas")), 0);
    // No place was reserved either, which also shows that processo creates its places free.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas WHERE ocupada")), 0);
}

// Each row names a case, set up in nova_chamada_recusada, and the single alert it must raise.
void TstChamadas::nova_chamada_recusada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem vestibular") << "sem" << "Alerta... / Selecione o vestibular para gerar a chamada";
    QTest::newRow("fechado para chamadas") << "fechado" << "Alerta... / Vestibular não está mais aberto para chamadas!";
    QTest::newRow("chamada aberta") << "aberta"
                                    << "Alerta: / A chamada 2 ainda está aberta!\nPara continuar é necessário "
                                       "encerrar a chamada!";
}

// Every case has a closed call 1; "aberta" adds an open call 2, and "fechado" clears
// aberta_chamada on the process.
void TstChamadas::nova_chamada_recusada()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensagem);
    const int p = processo(2, 0);
    chamada(p, 1, true);
    if (caso == QLatin1String("aberta"))
        chamada(p, 2, false, QStringLiteral("2025-04-10"));
    if (caso == QLatin1String("fechado"))
        FBanco.executar(QStringLiteral("UPDATE secretaria.vestibulares SET aberta_chamada = false"));
    // Snapshot of every call row as text, so a change to any column of any call would show up.
    const QString antes = lista(QStringLiteral("SELECT c::text FROM secretaria.chamadas c"));
    TMensagensTeste msgs;
    // A null QVariant opens the list with no process chosen, which is the "sem" case.
    TfrmListaChamada l(*FSessao, caso == QLatin1String("sem") ? QVariant() : QVariant(p));
    l.show();
    l.mnNovaVestibular->trigger();
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(lista(QStringLiteral("SELECT c::text FROM secretaria.chamadas c")), antes);
}

// The first part hits the database directly; the second goes through the editor while another
// clerk's transaction is still open.
void TstChamadas::dois_funcionarios_criando_chamada_deixam_uma_aberta()
{
    const int p = processo(3, 0);
    // straight at the database: one of two simultaneous calls is refused
    const QByteArray nova = QStringLiteral("INSERT INTO secretaria.chamadas (vestibular_id, numero, tipo) VALUES "
                                           "(%1, 1, 'CVE') RETURNING id")
                                .arg(p)
                                .toUtf8();
    // Two identical inserts of call 1 for the same process, run at once through simultaneos.
    const QList<Resultado> r = simultaneos(FBanco, {nova, nova});
    // Exactly one insert succeeds; the other must fail with SQLSTATE 23505, PostgreSQL's unique
    // violation, and any other error fails the test with its message.
    QCOMPARE(int(std::count_if(r.begin(), r.end(), [](const Resultado &x) { return x.ok; })), 1);
    for (const Resultado &x : r)
        QVERIFY2(x.ok || x.sqlstate == QStringLiteral("23505"), qPrintable(x.mensagem));
    // Cleared so the second part starts with no call.
    FBanco.executar(QStringLiteral("DELETE FROM secretaria.chamadas"));

    // through the screen: another clerk's call is still uncommitted when this one saves
    TMensagensTeste msgs;
    TfrmEditListaChamada e(*FSessao, p);
    e.show();
    // The colleague inserts a CCV call and generates its list in one transaction, using currval
    // for the id that session just got. The lambda saves this editor's CVE call before that
    // transaction commits.
    const Resultado colega = comColegaEmTransacao(
        FBanco,
        QStringLiteral("INSERT INTO secretaria.chamadas (vestibular_id, numero, tipo) VALUES (%1, 1, 'CCV'); "
                       "SELECT secretaria.gerar_lista_chamada(currval('secretaria.chamadas_id_seq')::int)")
            .arg(p)
            .toUtf8(),
        [&] { salvarNovaChamada(e, QStringLiteral("CVE"), 1); });
    QVERIFY2(colega.ok, qPrintable(colega.mensagem));

    // The save gets one alert about another call of this process, and the editor stays open.
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY2(msgs.textos().first().startsWith(QStringLiteral("Alerta: / Outra chamada deste vestibular")),
             qPrintable(msgs.textos().first()));
    QVERIFY(e.isVisible());
    // the other clerk's call stands with its list, and this one left nothing
    QCOMPARE(lista(QStringLiteral("SELECT tipo || ' ' || finalizada FROM secretaria.chamadas")),
             QStringLiteral("CCV false"));
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.lista_chamada lc JOIN secretaria.chamadas ch ON "
                                   "ch.id = lc.chamada_id WHERE ch.tipo <> 'CCV'")),
             0);
    // All 3 places of processo(3, 0) are reserved, and all by the colleague's list, since this
    // save left no rows.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas WHERE ocupada")), 3);
}

// With 3 places and k freshmen, closing frees 3 − k places: 0 → 3, 1 → 2, 3 → 0.
void TstChamadas::encerrar_libera_so_as_vagas_que_ninguem_tomou_data()
{
    QTest::addColumn<int>("calouros"); // entries whose place a freshman took
    QTest::addColumn<int>("livres");   // places free afterwards
    QTest::newRow("ninguém matriculado") << 0 << 3;
    QTest::newRow("um matriculado") << 1 << 2;
    QTest::newRow("todos matriculados") << 3 << 0;
}

// The call's first k entries with a place get a freshman; a snapshot of the entries follows, since
// closing must leave them as they are.
void TstChamadas::encerrar_libera_so_as_vagas_que_ninguem_tomou()
{
    QFETCH(int, calouros);
    QFETCH(int, livres);
    const int p = processo(3, 0);
    const int c = chamada(p, 1, false);
    for (int i = 0; i < calouros; ++i)
        ocuparPorCalouro(c, i);
    const QString lc = lista(QStringLiteral("SELECT l::text FROM secretaria.lista_chamada l"));
    TMensagensTeste msgs;
    TfrmListaChamada l(*FSessao, p);
    l.show();
    QVERIFY(l.btEncerrar->isEnabled());
    // The answer is scripted before the click, so the confirmation box gets Yes when it opens.
    msgs.responder(QMessageBox::Yes);
    QTest::mouseClick(l.btEncerrar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirmação / ") + TfrmListaChamada::MsgEncerrar});
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.chamadas WHERE finalizada")), 1);
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas WHERE NOT ocupada")), livres);
    // No place holding a freshman's ingresso was freed.
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas WHERE NOT ocupada AND ingresso_id IS NOT "
                                   "NULL")),
             0);
    // the entries stay as they were
    QCOMPARE(lista(QStringLiteral("SELECT l::text FROM secretaria.lista_chamada l")), lc);
    // The grid row now shows the call closed, and closing can no longer be chosen.
    QCOMPARE(l.Lista->valorAtual(QStringLiteral("encerrada")).toString(), QStringLiteral("Sim"));
    QVERIFY(!l.btEncerrar->isEnabled());
}

// The last call takes one place freed from the first call, so deleting it must give that place
// back and leave the first call untouched.
void TstChamadas::excluir_ultima_libera_todas_as_suas_vagas()
{
    const int p = processo(3, 0);
    const int primeira = chamada(p, 1, true);
    // Only the first call's place with the highest id is freed, so the second call, generated
    // next, can reserve just that one, as the count below checks.
    FBanco.executar(QStringLiteral("UPDATE secretaria.vagas SET ocupada = false WHERE id = (SELECT max(vaga_id) FROM "
                                   "secretaria.lista_chamada WHERE chamada_id = %1)")
                        .arg(primeira));
    const int ultima = chamada(p, 2, false, QStringLiteral("2025-04-10"));
    // A freshman takes the first call's first place, which must not block deleting the later call.
    ocuparPorCalouro(primeira, 0);
    const QString daPrimeira = lista(
        QStringLiteral("SELECT l::text FROM secretaria.lista_chamada l WHERE chamada_id = %1").arg(primeira));
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.lista_chamada WHERE chamada_id = %1 AND vaga_id "
                                   "IS NOT NULL")
                        .arg(ultima)),
             1);
    TMensagensTeste msgs;
    TfrmListaChamada l(*FSessao, p);
    l.show();
    // Row 1 holds the older call, since the list shows newest first; deletion still removes the
    // newest.
    l.Lista->mover(1); // the selected row does not matter: the newest call goes
    msgs.responder(QMessageBox::Ok);
    QTest::mouseClick(l.btExcluir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Confirmação / ") + TfrmListaChamada::MsgExcluir});
    // Only the first call is left, with its entries unchanged.
    QCOMPARE(lista(QStringLiteral("SELECT id::text FROM secretaria.chamadas")), QString::number(primeira));
    QCOMPARE(lista(QStringLiteral("SELECT l::text FROM secretaria.lista_chamada l")), daPrimeira);
    // the first call's two places without a freshman stay reserved; the last call's place is free again
    QCOMPARE(contar(QStringLiteral("SELECT count(*) FROM secretaria.vagas WHERE NOT ocupada")), 1);
    QCOMPARE(l.Lista->quantidade(), 1);
}

// Three refusals: no call, a call with two freshmen, or a call with a call-course row.
void TstChamadas::excluir_ultima_recusada_quando_um_calouro_tomou_vaga_data()
{
    QTest::addColumn<bool>("comChamada");
    QTest::addColumn<bool>("cursosChamados");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem chamadas") << false << false << "ALERTA / Não há chamadas neste vestibular para remover!";
    QTest::newRow("vaga tomada") << true << false
                                 << "ALERTA / Não é mais possível excluir a última chamada pois há 2 ingressos em "
                                    "cursos realizados!";
    QTest::newRow("cursos chamados registrados") << true << true
                                                 << QStringLiteral("ALERTA / ") + TfrmListaChamada::MsgCursosChamados;
}

// Entries 0 and 2 get freshmen, which is where the alert's "2 ingressos" comes from. In the third
// case a call-course row alone is enough to block.
void TstChamadas::excluir_ultima_recusada_quando_um_calouro_tomou_vaga()
{
    QFETCH(bool, comChamada);
    QFETCH(bool, cursosChamados);
    QFETCH(QString, mensagem);
    const int p = processo(3, 0);
    if (comChamada) {
        const int c = chamada(p, 1, false);
        if (cursosChamados)
            FBanco.executar(QStringLiteral("INSERT INTO secretaria.chamadas_curso (chamada_id, curso_id) VALUES (%1, %2)")
                                .arg(c)
                                .arg(FCurso.curso));
        else {
            ocuparPorCalouro(c, 0);
            ocuparPorCalouro(c, 2);
        }
    }
    // Snapshot of calls, entries, places and call courses, each row as text; a refused deletion
    // must leave all of them as they were.
    const QString todas = QStringLiteral("SELECT c::text FROM secretaria.chamadas c UNION ALL SELECT l::text FROM "
                                         "secretaria.lista_chamada l UNION ALL SELECT v::text FROM secretaria.vagas v "
                                         "UNION ALL SELECT cc::text FROM secretaria.chamadas_curso cc");
    const QString antes = lista(todas);
    TMensagensTeste msgs;
    TfrmListaChamada l(*FSessao, p);
    l.show();
    // No answer is scripted, and exactly one alert is expected, so the refusal comes without a
    // confirmation box.
    QTest::mouseClick(l.btExcluir, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{mensagem});
    QCOMPARE(lista(todas), antes);
}

// The notice depends on the multiplier: 1 has none, 2 reads "dobro", 3 or more reads "triplo" (5
// also shows "triplo").
void TstChamadas::detalhes_abrem_so_leitura_e_mostram_o_multiplicador_data()
{
    QTest::addColumn<int>("multiplicador");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("aviso"); // empty: no notice
    QTest::newRow("simples") << 1 << "CCV" << "";
    QTest::newRow("dobro") << 2 << "CVE" << "Foi chamado o dobro de pessoas nesta chamada!";
    QTest::newRow("triplo") << 3 << "CVE" << "Foi chamado o triplo de pessoas nesta chamada!";
    QTest::newRow("mais") << 5 << "CVE" << "Foi chamado o triplo de pessoas nesta chamada!";
}

// Opens the details of a call plus one call-course row (0 quota, 2 universal) and checks what they
// show and what can be changed.
void TstChamadas::detalhes_abrem_so_leitura_e_mostram_o_multiplicador()
{
    QFETCH(int, multiplicador);
    QFETCH(QString, tipo);
    QFETCH(QString, aviso);
    const int p = processo(2, 0);
    const int c = chamada(p, 1, false, QStringLiteral("2025-03-10"), true, multiplicador, tipo);
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.chamadas_curso (chamada_id, curso_id, quantidade_cota, "
                                   "quantidade_universal) VALUES (%1, %2, 0, 2)")
                        .arg(c)
                        .arg(FCurso.curso));
    TMensagensTeste msgs;
    TfrmEditChamada d(*FSessao, c);
    d.show();
    QCOMPARE(d.lbNumero->text(), QStringLiteral("1"));
    QCOMPARE(d.edtHoraFim->time(), QTime(18, 0));
    // The notice label is shown only when a notice is expected; lbTipoChamada shows only for CCV.
    QCOMPARE(d.lbAvisoMultiplicador->isVisible(), !aviso.isEmpty());
    if (!aviso.isEmpty())
        QCOMPARE(d.lbAvisoMultiplicador->text(), aviso);
    QCOMPARE(d.lbTipoChamada->isVisible(), tipo == QLatin1String("CCV"));
    QCOMPARE(d.Cursos->valorAtual(QStringLiteral("codigo")).toString(), QStringLiteral("MED"));
    QCOMPARE(d.Cursos->valorAtual(QStringLiteral("quantidade_universal")).toInt(), 2);
    // The dialog opens read-only: saving is disabled and the edital title and end date cannot be
    // edited.
    QVERIFY(!d.btGravar->isEnabled());
    QVERIFY(d.edtTituloEdital->isReadOnly());
    QVERIFY(d.edtDataFim->isReadOnly());
    capturarTela(&d, QStringLiteral("editchamada_") + QString::number(multiplicador));

    // changed and saved, the times are kept as "HH:mm"; an end before the start is refused
    QTest::mouseClick(d.btAlterar, Qt::LeftButton);
    QVERIFY(!d.edtTituloEdital->isReadOnly());
    d.edtTituloEdital->setText(QStringLiteral("EDITAL RETIFICADO"));
    d.edtHoraInicio->setTime(QTime(7, 5));
    // The start is 2025-03-05 (fim − 5), so this end of 2025-03-04 is refused with the date error.
    d.edtDataFim->setDate(d.edtDataInicio->date().addDays(-1));
    QTest::mouseClick(d.btGravar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro: / ERRO:\n\nO campo data de inicio não pode ser maior "
                                                       "que a data de fim!")});
    // An end on 2025-03-12 passes, and the start time 07:05 is stored as "07:05".
    d.edtDataFim->setDate(QDate(2025, 3, 12));
    QTest::mouseClick(d.btGravar, Qt::LeftButton);
    QCOMPARE(lista(QStringLiteral("SELECT titulo_edital || ' ' || hora_inicio || ' ' || data_fim FROM "
                                  "secretaria.chamadas")),
             QStringLiteral("EDITAL RETIFICADO 07:05 2025-03-12"));
    // After a save the fields go back to read-only.
    QVERIFY(d.edtTituloEdital->isReadOnly());
    // "Cancelar" drops what was typed since
    QTest::mouseClick(d.btAlterar, Qt::LeftButton);
    d.edtTituloEdital->setText(QStringLiteral("DESCARTADO"));
    // Cancelar restores the saved title and keeps the dialog open; closing it afterwards still
    // gives Accepted.
    QTest::mouseClick(d.btCancelar, Qt::LeftButton);
    QCOMPARE(d.edtTituloEdital->text(), QStringLiteral("EDITAL RETIFICADO"));
    QVERIFY(d.isVisible());
    d.close();
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

// Each row names a menu item, the chooser button to click (empty when no chooser shows), the
// expected report query and the viewer's title. An empty query means no report.
void TstChamadas::cada_relatorio_pede_o_seu_com_os_parametros_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("escolha"); // button of the course chooser, when it shows
    QTest::addColumn<QString>("consulta"); // {c}: the call, {curso}: the course
    QTest::addColumn<QString>("titulo");
    QTest::newRow("lista de um curso") << "mnRelListaChamada" << "btGerar"
                                       << "ConferenciaListaChamada&&curso_id={curso}&&chamada_id={c}&&usuario=sec"
                                       << "Listagem geral do MEDICINA";
    QTest::newRow("lista de todos") << "mnRelListaChamada" << "btTodos"
                                    << "ConferenciaListaChamada&&chamada_id={c}&&chamada_curso_id=0&&usuario=sec"
                                    << "Listagem geral ";
    QTest::newRow("lista cancelada") << "mnRelListaChamada" << "btCancelar" << "" << "";
    QTest::newRow("ausentes") << "mnRelAusentes" << "" << "ConferenciaChamadaAusentes&&chamada={c}"
                              << "Edital de Chamada nº 1";
    QTest::newRow("matriculados de um curso")
        << "mnRelMatriculados" << "btGerar"
        << "ConferenciaChamadaMatriculados&&numero=1&&chamada={c}&&curso_id={curso}&&usuario=sec"
        << "Matrículas aceitas do curso MEDICINA";
    QTest::newRow("matriculados de todos")
        << "mnRelMatriculados" << "btTodos"
        << "ConferenciaChamadaMatriculados&&numero=1&&chamada={c}&&curso_id=0&&usuario=sec"
        << "Matrículas aceitas dos cursos ";
    QTest::newRow("edital sem classificação") << "mnEditalAgrupado" << "" << "EditalListaChamadaAgrupado&&chamada={c}"
                                              << "Edital de Chamada nº 1";
    QTest::newRow("edital por nome") << "mnEditalNome" << "" << "EditalListaChamada&&ordem=nome&&chamada={c}"
                                     << "Edital de Chamada nº 1";
    QTest::newRow("edital por classificação") << "mnEditalClassificacao" << ""
                                              << "EditalListaChamada&&ordem=numero&&chamada={c}"
                                              << "Edital de Chamada nº 1";
}

// Edital items are taken from the call details dialog; the other items come from the call list of
// the process.
void TstChamadas::cada_relatorio_pede_o_seu_com_os_parametros()
{
    QFETCH(QString, item);
    QFETCH(QString, escolha);
    QFETCH(QString, consulta);
    QFETCH(QString, titulo);
    const int p = processo(2, 0);
    const int c = chamada(p, 1, false);
    TMensagensTeste msgs;
    if (!escolha.isEmpty())
        msgs.aoAbrirDialogo([escolha](QDialog &d) {
            auto &s = static_cast<TfrmSelecaoCursoListaChamada &>(d);
            QCOMPARE(s.cbCurso->count(), 1);
            QCOMPARE(s.cbCurso->currentText(), QStringLiteral("[MED]MEDICINA"));
            QVERIFY(s.btTodos->isVisibleTo(&s));
            QTest::mouseClick(s.findChild<QPushButton *>(escolha), Qt::LeftButton);
        });
    std::unique_ptr<QWidget> tela;
    if (item.startsWith(QLatin1String("mnEdital"))) {
        auto d = std::make_unique<TfrmEditChamada>(*FSessao, c);
        d->show();
        // Triggering an edital item leaves the details dialog's result Accepted.
        d->findChild<QAction *>(item)->trigger();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        tela = std::move(d);
    } else {
        auto l = std::make_unique<TfrmListaChamada>(*FSessao, p);
        l->show();
        QAction *acao = l->findChild<QAction *>(item);
        QVERIFY(acao->isEnabled());
        acao->trigger();
        tela = std::move(l);
    }
    // Every scripted dialog was answered (any that were not are printed), and no message box
    // appeared.
    QVERIFY2(msgs.roteiroCumprido(), qPrintable(msgs.naoRespondidas().join(u'\n')));
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join(u'\n')));
    // A cancelled chooser must open no viewer.
    if (consulta.isEmpty()) {
        QVERIFY(FVisualizadores.isEmpty());
        return;
    }
    QCOMPARE(FVisualizadores.size(), 1);
    // qobject_cast returns null for any other widget type, which the QVERIFY catches.
    auto *v = qobject_cast<TfrmRelatorios *>(FVisualizadores.first().data());
    QVERIFY(v);
    QCOMPARE(v->titulo(), titulo);
    // The placeholders are swapped for the real call and course ids before the query is looked up
    // on the server.
    const QString esperada = QString(consulta)
                                 .replace(QStringLiteral("{c}"), QString::number(c))
                                 .replace(QStringLiteral("{curso}"), QString::number(FCurso.curso));
    // The request reaches the server asynchronously, so QTRY polls for up to 15000 ms.
    QTRY_VERIFY_WITH_TIMEOUT(!FServidor.requisicao(esperada).isEmpty(), 15000);
}

// The processes list's button opens this process's call list as its child widget.
void TstChamadas::lista_de_processos_abre_as_chamadas_do_processo()
{
    const int p = processo(2, 0);
    chamada(p, 1, false);
    TMensagensTeste msgs;
    TfrmListaVestibulares l(*FSessao);
    l.show();
    QVERIFY(l.btListaChamada->isEnabled());
    QTest::mouseClick(l.btListaChamada, Qt::LeftButton);
    // findChild finds the call list only because it was created as a child of the processes list.
    auto *chamadas = l.findChild<TfrmListaChamada *>();
    QVERIFY(chamadas);
    QVERIFY(chamadas->isVisible());
    QCOMPARE(chamadas->lbTitulo->text(), QStringLiteral("PSV 2025"));
    QCOMPARE(chamadas->Lista->quantidade(), 1);
    QVERIFY(msgs.textos().isEmpty());
    chamadas->close();
}

// Process p gets a closed call 1 and an open call 2 without a list; another process gets its own
// open call, which the list of p must not show.
void TstChamadas::busca_filtra_pelo_titulo_do_edital_e_vestibular_abre_o_processo()
{
    const int p = processo(2, 0);
    const int outro = processo(1, 0);
    const int primeira = chamada(p, 1, true);
    const int segunda = chamada(p, 2, false, QStringLiteral("2025-04-10"), false);
    chamada(outro, 1, false);
    // Only p's calls get new titles: the first call 'Edital de Convocação', the other 'EDITAL DE
    // REMANEJAMENTO'.
    FBanco.executar(QStringLiteral("UPDATE secretaria.chamadas SET titulo_edital = CASE id WHEN %1 THEN 'Edital de "
                                   "Convocação' ELSE 'EDITAL DE REMANEJAMENTO' END WHERE vestibular_id = %2")
                        .arg(primeira)
                        .arg(p));
    TMensagensTeste msgs;
    TfrmListaChamada l(*FSessao, p);
    l.show();
    capturarTela(&l, QStringLiteral("listachamada"));
    // the process's calls only, newest first
    QCOMPARE(valoresDaColuna(l.Lista->modelo(), QStringLiteral("id")),
             (QStringList{QString::number(segunda), QString::number(primeira)}));
    // Typing lower-case "convoca" leaves only the first call, whose title has a capital C and an
    // accent further on.
    QTest::keyClicks(l.txtProcurar, QStringLiteral("convoca"));
    QCOMPARE(valoresDaColuna(l.Lista->modelo(), QStringLiteral("id")), QStringList{QString::number(primeira)});
    // The remaining row is the closed call, so closing is disabled.
    QVERIFY(!l.btEncerrar->isEnabled()); // already closed

    // The process editor that btVestibular opens must be frmEditVestibular holding the process
    // title.
    msgs.aoAbrirDialogo([](QDialog &d) {
        QCOMPARE(d.objectName(), QStringLiteral("frmEditVestibular"));
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("edtTitulo"))->text(), QStringLiteral("PSV 2025"));
    });
    QTest::mouseClick(l.btVestibular, Qt::LeftButton);
    QVERIFY(msgs.roteiroCumprido());
    // After the process editor closes, the call list is hidden.
    QVERIFY(!l.isVisible());
}

QTEST_MAIN(TstChamadas)
#include "tst_chamadas.moc"
