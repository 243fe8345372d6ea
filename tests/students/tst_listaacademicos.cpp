/*
 * Exercises the academic list screen, its filter dialog and the openers it reaches through
 * TDestinosAcademico, against eleven students built once in initTestCase across two courses. Tests
 * open the list through abrirLista, which shows a TfrmListaAcademicos owned by a unique_ptr, then
 * read its model with nomes (every page) or nomesLidos (loaded rows only). Chamadas replaces the
 * registered openers with recorders so a test can see which screen and bond a click would have
 * opened; cleanup empties the registry after every test function. Data persists across test
 * functions, so the one that adds rows deletes them again, and several counts expect exactly
 * eleven rows.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "app/UnPrincipal.h"
#include "students/UnFiltroAcademicos.h"
#include "students/UnListaAcademicos.h"

#include <QAbstractButton>
#include <QCollator>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {
// Staff ids: only the first gets rights on academicos; the second joins the same group with none,
// for the rights test.
const QString Siape = QStringLiteral("2000001");
const QString SiapeSemDireitos = QStringLiteral("2000002");

// "tipo:id:descricao" of each filter, to compare arrays in one line.
QStringList descrever(const QList<TTipoFiltro> &filtros)
{
    QStringList r;
    for (const auto &f : filtros)
        r << QStringLiteral("%1:%2:%3").arg(f.tipo).arg(f.id).arg(f.descricao);
    return r;
}

// What the screens registered for the list received.
struct Chamadas
{
    // Each call appends one line, such as "registro 12/34" for academico 12 and cursaCurso 34, so
    // a whole sequence compares in one QCOMPARE.
    QStringList feitas;
    // Overwrites the openers of the shared registry with lambdas that hold this, so the Chamadas
    // object must outlive every click made while it is registered; cleanup resets the registry
    // afterwards.
    void registrar()
    {
        auto &d = TDestinosAcademico::registrados();
        const auto abrir = [this](const char *nome) {
            // nome points at a string literal, which lives for the whole program, so capturing the
            // pointer is enough.
            return [this, nome](TSessao &, QWidget *, const TVinculoAcademico &v) {
                feitas << QStringLiteral("%1 %2/%3").arg(QLatin1String(nome)).arg(v.academico).arg(v.cursaCurso);
            };
        };
        d.registro = abrir("registro");
        d.alterar = abrir("alterar");
        d.matriculas = abrir("matriculas");
        d.historico = abrir("historico");
        d.ocorrencias = abrir("ocorrencias");
        d.compilacao = abrir("compilacao");
        d.enade = abrir("enade");
        // The print opener logs the bond's cursaCurso and the document title it was given.
        d.imprimir = [this](TSessao &, QWidget *, const TVinculoAcademico &v, const QString &documento) {
            feitas << QStringLiteral("imprimir %1 %2").arg(v.cursaCurso).arg(documento);
        };
        // The new-student opener logs the entry pattern and the CPF in brackets, empty when none
        // was asked.
        d.novo = [this](TSessao &, QWidget *, const QString &padrao, const QString &cpf) {
            feitas << QStringLiteral("novo %1 [%2]").arg(padrao, cpf);
        };
    }
};
} // namespace

class TstListaAcademicos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cada_filtro_acrescenta_sua_condicao_e_sua_aba_data();
    void cada_filtro_acrescenta_sua_condicao_e_sua_aba();
    void filtros_empilhados_combinam_e_fechar_a_aba_tira_so_a_sua_condicao();
    void ingresso_e_necessidade_juntos_usam_cada_um_o_seu_valor();
    void linha_mostra_rga_anterior_nome_social_cpf_e_situacao();
    void busca_acha_so_o_que_o_texto_contem_data();
    void busca_acha_so_o_que_o_texto_contem();
    void cabecalho_ordena_e_rolar_ate_o_fim_carrega_o_resto();
    void paginas_menores_alcancam_todas_as_linhas_na_ordem_data();
    void paginas_menores_alcancam_todas_as_linhas_na_ordem();
    void itens_da_linha_ficam_desligados_sem_a_tela_ou_sem_direito();
    void itens_da_linha_abrem_a_tela_do_vinculo_escolhido();
    void matriculas_recusa_vinculo_excluido_ou_sem_ocorrencia();
    void novo_passa_o_padrao_e_pede_o_cpf_no_reingresso();
    void dialogo_refaz_o_vetor_de_filtros_a_partir_dos_controles();
    void dialogo_mostra_o_vetor_recebido_e_a_lista_aplica_o_confirmado();
    void item_da_janela_principal_abre_a_lista();
    void todo_controle_interativo_tem_nome();

private:
    // Shows the list at 1100x500 and waits for it to be exposed; nullptr means the window never
    // appeared.
    std::unique_ptr<TfrmListaAcademicos> abrirLista(TSessao &sessao);
    // Every row's name, reading every page.
    QStringList nomes(TfrmListaAcademicos &lista);
    // The names of the rows read so far.
    QStringList nomesLidos(TfrmListaAcademicos &lista);
    // Makes the row with that cursaCurso current, searching only rows already loaded; false when
    // it is not among them.
    bool selecionar(TfrmListaAcademicos &lista, int cursaCurso);

    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
    TFabricaTeste::Curso FAdm, FDir;
    // Keyed by the fixture name; the row later renamed to a social name stays under its original
    // key.
    QMap<QString, TFabricaTeste::Aluno> FAlunos; // by name
    // Ids of the IVE and ISS entry types, passed as the ids of IN filters.
    int FIve = 0, FIss = 0;
};

void TstListaAcademicos::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    f.funcionario("ana.staff", Siape);
    f.funcionario("bia.staff", SiapeSemDireitos);
    const int grupo = f.grupo("Secretaria", 1);
    f.membro(grupo, Siape);
    f.membro(grupo, SiapeSemDireitos);
    // The only rights in the fixture: full access to academicos for the first staff id.
    f.direito(grupo, Siape, "academicos", "Gerência", true, true, true, true);

    // FDir's structure description in the EC row, "Estrutura 2018/1", matches the 2018 and 1
    // passed here.
    FAdm = f.cursoComEstrutura("ADM", "ADMINISTRAÇÃO", 2020, 3);
    FDir = f.cursoComEstrutura("DIR", "DIREITO", 2018, 1);
    // Fixed ids 77 and 900 are what the RA and NS filters and the origin column refer to later.
    FBanco.executar("INSERT INTO public.raca_cor (id, codigo, nome) VALUES (77, '3', 'PARDA'), (78, '1', 'BRANCA');"
                    "INSERT INTO public.necessidades_especiais (id, descricao) VALUES (77, 'BAIXA VISÃO');"
                    "INSERT INTO public.estado (id, nome, sigla) VALUES (900, 'MATO GROSSO DO SUL', 'MS');"
                    "INSERT INTO public.cidade (id, nome, estado_id) VALUES (900, 'DOURADOS', 900);");
    FIve = FBanco.valor("SELECT id FROM secretaria.tipos_ocorrencia WHERE sigla = 'IVE' AND tipo = 'ING'").toInt();
    FIss = FBanco.valor("SELECT id FROM secretaria.tipos_ocorrencia WHERE sigla = 'ISS' AND tipo = 'ING'").toInt();

    // name, course, RGA, entry (sigla ano semestre), situation
    struct Linha
    {
        const char *nome;
        bool dir;
        const char *rga, *ingresso;
        int ano, semestre;
        const char *situacao;
    };
    // Rows cover accent variants, a percent, an underscore, a backslash, a quote, a future social
    // name and one bond with neither RGA nor occurrence.
    const Linha linhas[] = {
        {"JOÃO DA SILVA", false, "2020ADM11", "IVE", 2020, 1, "MAT"},
        {"JOAO PEREIRA", false, "2020ADM12", "ISS", 2020, 2, "EDE"},
        {"MARIA CONCEIÇÃO", true, "2018DIR13", "IVE", 2018, 1, "MAT"},
        {"PEDRO 100% REAL", true, "2018DIR14", "ISS", 2019, 1, "MAT"},
        {"PEDRO 1000 REAL", true, "2018DIR15", "ISS", 2019, 1, "MAT"},
        {"ANA_BEATRIZ", true, "2018DIR16", "IVE", 2019, 1, "EDE"},
        {"ANA BEATRIZ", false, "2020ADM17", "IVE", 2021, 1, "MAT"},
        {"CARLOS O'BRIEN", false, "2020ADM18", "IVE", 2021, 1, "MAT"},
        {"BARRA\\INVERTIDA", false, "2020ADM19", "IVE", 2021, 1, "MAT"},
        {"BARRAXINVERTIDA", false, "2020ADM20", "IVE", 2021, 1, "MAT"},
        {"ANTIGO SEM RGA", false, nullptr, "IVE", 2010, 1, nullptr},
    };
    // Seeds run 1, 2, 3 in row order, so the first row gets cpf(1) and the third cpf(3), which the
    // CPF display and search tests rely on.
    int semente = 1;
    for (const Linha &l : linhas) {
        const QString nome = QString::fromUtf8(l.nome);
        // A null rga becomes an empty QString; that bond is later given rga_anterior instead.
        const auto a = f.alunoComVinculo(nome, TFabricaTeste::cpf(semente++), l.dir ? FDir : FAdm,
                                         l.rga ? QString::fromLatin1(l.rga) : QString(), l.ano);
        FAlunos.insert(nome, a);
        // The factory's entry record is rewritten to the row's type, year and semester, the values
        // the IN filter matches on.
        FBanco.conexao().executar(
            "UPDATE secretaria.ingressos SET tipo = :tipo, ano = :ano, semestre = :semestre "
            "WHERE id = (SELECT ingresso_id FROM secretaria.academicos WHERE id = :a)",
            {{"tipo", QString::fromLatin1(l.ingresso)}, {"ano", l.ano}, {"semestre", l.semestre}, {"a", a.academico}});
        // Without a situation no occurrence is inserted and the bond counts as inactive; every
        // inserted occurrence is 2024/1, which is why a row's situation reads MAT/2024-1.
        if (l.situacao)
            FBanco.conexao().executar(
                "INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, ano, semestre, data) "
                "SELECT :cc, id, 2024, 1, DATE '2024-03-01' FROM secretaria.tipos_ocorrencia WHERE sigla = :sigla "
                "AND tipo IN ('MAT', 'EXC')",
                {{"cc", a.cursaCurso}, {"sigla", QString::fromLatin1(l.situacao)}});
    }
    // The last statement renames one row to a social name and keeps the civil name in nome_rg, so
    // the list shows the social name followed by the civil name in parentheses.
    FBanco.executar(QStringLiteral(
        "UPDATE secretaria.cursa_curso SET rga_anterior = 'ANT-9090' WHERE rga IS NULL;"
        "UPDATE secretaria.academicos SET sexo = 'M' WHERE nome IN ('JOÃO DA SILVA', 'JOAO PEREIRA');"
        "UPDATE secretaria.academicos SET raca_cor_id = 77 WHERE nome IN ('JOÃO DA SILVA', 'MARIA CONCEIÇÃO');"
        "UPDATE secretaria.academicos SET necessidade_especial_id = 77 WHERE nome IN ('MARIA CONCEIÇÃO', 'PEDRO 100% "
        "REAL');"
        "UPDATE secretaria.academicos SET cidade_origem_id = 900 WHERE nome = 'JOÃO DA SILVA';"
        // a social name: the list shows it with the civil name after it
        "UPDATE secretaria.academicos SET nome = 'LUA', nome_rg = 'LUCAS CIVIL', possui_nome_social = true "
        "WHERE nome = 'BARRAXINVERTIDA';"));
    FSessao = FBanco.novaSessao("ana.staff", Siape);
}

// Empties the shared opener registry so recorders from one test never receive another test's
// clicks, and a test that registers nothing sees no openers at all.
void TstListaAcademicos::cleanup() { TDestinosAcademico::registrados() = {}; }

std::unique_ptr<TfrmListaAcademicos> TstListaAcademicos::abrirLista(TSessao &sessao)
{
    auto lista = std::make_unique<TfrmListaAcademicos>(sessao);
    // The history item closes the list; with delete-on-close the widget would be destroyed while
    // the unique_ptr still owns it.
    lista->setAttribute(Qt::WA_DeleteOnClose, false);
    lista->resize(1100, 500);
    lista->show();
    if (!QTest::qWaitForWindowExposed(lista.get()))
        return nullptr;
    return lista;
}

QStringList TstListaAcademicos::nomes(TfrmListaAcademicos &lista)
{
    TModeloLista *m = lista.Lista->modelo();
    // Asks the model for further pages until it reports none, so the result holds every row the
    // query yields.
    while (m->canFetchMore())
        m->fetchMore();
    return nomesLidos(lista);
}

QStringList TstListaAcademicos::nomesLidos(TfrmListaAcademicos &lista)
{
    const TModeloLista *m = lista.Lista->modelo();
    // Columns are found by field name in the model's record, not by position.
    const int coluna = m->record().indexOf("nome");
    QStringList r;
    for (int l = 0; l < m->rowCount(); ++l)
        r << m->index(l, coluna).data().toString();
    return r;
}

bool TstListaAcademicos::selecionar(TfrmListaAcademicos &lista, int cursaCurso)
{
    TModeloLista *m = lista.Lista->modelo();
    const int coluna = m->record().indexOf("cc_id");
    for (int l = 0; l < m->rowCount(); ++l)
        if (m->index(l, coluna).data().toInt() == cursaCurso) {
            // Column 1 is used for the current index; the row alone decides the bond.
            lista.grid->setCurrentIndex(m->index(l, 1));
            return true;
        }
    return false;
}

void TstListaAcademicos::cada_filtro_acrescenta_sua_condicao_e_sua_aba_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QStringList>("esperados");
    // The EDE id is read from the database, since the O filter takes an occurrence type id.
    const int ede = FBanco.valor("SELECT id FROM secretaria.tipos_ocorrencia WHERE sigla = 'EDE'").toInt();
    // Eight active rows, each with an MAT occurrence; the renamed row appears under its displayed
    // name.
    QTest::newRow("TO ativos") << "TO" << 1 << "ATIVOS"
                               << QStringList{"ANA BEATRIZ",     "BARRA\\INVERTIDA",  "CARLOS O'BRIEN",
                                              "JOÃO DA SILVA",   "LUA (LUCAS CIVIL)", "MARIA CONCEIÇÃO",
                                              "PEDRO 100% REAL", "PEDRO 1000 REAL"};
    // a bond without any occurrence is not active either
    QTest::newRow("TO inativos") << "TO" << 0 << "INATIVOS"
                                 << QStringList{"ANA_BEATRIZ", "ANTIGO SEM RGA", "JOAO PEREIRA"};
    // Only the two bonds whose occurrence is EDE.
    QTest::newRow("O") << "O" << ede << "EDE" << QStringList{"ANA_BEATRIZ", "JOAO PEREIRA"};
    QTest::newRow("F") << "F" << FDir.faculdade << "DIR"
                       << QStringList{"ANA_BEATRIZ", "MARIA CONCEIÇÃO", "PEDRO 100% REAL", "PEDRO 1000 REAL"};
    QTest::newRow("R") << "R" << 1 << "SERIADO"
                       << QStringList{"ANA_BEATRIZ", "MARIA CONCEIÇÃO", "PEDRO 100% REAL", "PEDRO 1000 REAL"};
    QTest::newRow("C") << "C" << FDir.curso << "DIR"
                       << QStringList{"ANA_BEATRIZ", "MARIA CONCEIÇÃO", "PEDRO 100% REAL", "PEDRO 1000 REAL"};
    // No status filter is added, so all seven ADM bonds appear, active or not.
    QTest::newRow("RC") << "RC" << FAdm.registro << "RECONHECIMENTO:2020"
                        << QStringList{"ANA BEATRIZ",  "ANTIGO SEM RGA", "BARRA\\INVERTIDA", "CARLOS O'BRIEN",
                                       "JOAO PEREIRA", "JOÃO DA SILVA",  "LUA (LUCAS CIVIL)"};
    QTest::newRow("EC") << "EC" << FDir.estrutura << "Estrutura 2018/1"
                        << QStringList{"ANA_BEATRIZ", "MARIA CONCEIÇÃO", "PEDRO 100% REAL", "PEDRO 1000 REAL"};
    QTest::newRow("RA") << "RA" << 77 << "PARDA" << QStringList{"JOÃO DA SILVA", "MARIA CONCEIÇÃO"};
    QTest::newRow("NS") << "NS" << 77 << "BAIXA VISÃO" << QStringList{"MARIA CONCEIÇÃO", "PEDRO 100% REAL"};
    // Without a year every ISS entry matches: three rows.
    QTest::newRow("IN sem ano") << "IN" << FIss << "INGRESSO:ISS"
                                << QStringList{"JOAO PEREIRA", "PEDRO 100% REAL", "PEDRO 1000 REAL"};
    // With a year only IVE entries of 2019 match, one DIR row; adding /2 to ISS 2020 narrows to
    // the single entry of that semester, and /1 to none.
    QTest::newRow("IN com ano") << "IN" << FIve << "INGRESSO:IVE 2019" << QStringList{"ANA_BEATRIZ"};
    QTest::newRow("IN ano e semestre") << "IN" << FIss << "INGRESSO:ISS 2020/2" << QStringList{"JOAO PEREIRA"};
    QTest::newRow("IN semestre errado") << "IN" << FIss << "INGRESSO:ISS 2020/1" << QStringList{};
    // The id is 0, so the two rows set to sexo M in initTestCase are found through the
    // description.
    QTest::newRow("SX") << "SX" << 0 << "M" << QStringList{"JOAO PEREIRA", "JOÃO DA SILVA"};
}

void TstListaAcademicos::cada_filtro_acrescenta_sua_condicao_e_sua_aba()
{
    QFETCH(QString, tipo);
    QFETCH(int, id);
    QFETCH(QString, descricao);
    QFETCH(QStringList, esperados);
    TMensagensTeste msgs;
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    // Eleven rows before any filter; this holds only because the paging test removes the rows it
    // adds.
    QCOMPARE(nomes(*lista).size(), 11);
    // One filter gives one tab labelled with its description, and the no-filter label hides.
    lista->definirFiltros({TTipoFiltro(id, true, tipo, descricao)});
    QCOMPARE(lista->ItensFiltrados->count(), 1);
    QCOMPARE(lista->ItensFiltrados->tabText(0), descricao);
    QVERIFY(!lista->lbNenhumFiltro->isVisible());
    // the list is ordered by the name used, code point order in this database
    // the database sorts names as a Portuguese dictionary does
    QStringList ordenados = esperados;
    // Sorting the expected names with a Brazilian Portuguese collator lets the data rows list them
    // in any order.
    QCollator dicionario(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::sort(ordenados.begin(), ordenados.end(), dicionario);
    QCOMPARE(nomes(*lista), ordenados);
    // The counter reports matching rows, for example "Itens: 8" for the active filter.
    QCOMPARE(lista->pnItens->text(), QStringLiteral("Itens: %1").arg(esperados.size()));
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join('\n')));
}

void TstListaAcademicos::filtros_empilhados_combinam_e_fechar_a_aba_tira_so_a_sua_condicao()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    // DIR, active and IVE leave one row; the other DIR bond with IVE entry has an EDE occurrence
    // and so is inactive.
    lista->definirFiltros({TTipoFiltro(FDir.faculdade, true, "F", "DIR"), TTipoFiltro(1, true, "TO", "ATIVOS"),
                           TTipoFiltro(FIve, true, "IN", "INGRESSO:IVE")});
    QCOMPARE(nomes(*lista), QStringList{"MARIA CONCEIÇÃO"});
    // Closing the ATIVOS tab brings that inactive bond back, and the IN tab moves from index 2 to
    // 1.
    emit lista->ItensFiltrados->tabCloseRequested(1); // ATIVOS
    QCOMPARE(lista->ItensFiltrados->count(), 2);
    QCOMPARE(lista->ItensFiltrados->tabText(1), QStringLiteral("INGRESSO:IVE"));
    QCOMPARE(nomes(*lista), (QStringList{"ANA_BEATRIZ", "MARIA CONCEIÇÃO"}));

    // the same id in two kinds of filter: closing one tab keeps the other filter
    lista->definirFiltros({TTipoFiltro(77, true, "RA", "PARDA"), TTipoFiltro(77, true, "NS", "BAIXA VISÃO")});
    QCOMPARE(nomes(*lista), QStringList{"MARIA CONCEIÇÃO"});
    // Both filters use id 77, so the tab removed must be matched by position: the NS condition
    // keeps its two rows.
    emit lista->ItensFiltrados->tabCloseRequested(0);
    QCOMPARE(lista->ItensFiltrados->tabText(0), QStringLiteral("BAIXA VISÃO"));
    QCOMPARE(nomes(*lista), (QStringList{"MARIA CONCEIÇÃO", "PEDRO 100% REAL"}));
    emit lista->ItensFiltrados->tabCloseRequested(0);
    QCOMPARE(lista->ItensFiltrados->count(), 0);
    QVERIFY(lista->lbNenhumFiltro->isVisible());
    QCOMPARE(lista->lbNenhumFiltro->text(), QStringLiteral("Nenhum filtro adicionado..."));
    QVERIFY(lista->btAdicionarFiltro->isVisible());
    // With every tab closed the list is back to all eleven rows.
    QCOMPARE(nomes(*lista).size(), 11);
}

void TstListaAcademicos::ingresso_e_necessidade_juntos_usam_cada_um_o_seu_valor()
{
    // PEDRO 100% REAL has the special need but entered by ISS; a shared parameter would mix the two
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    // Expected one row: the only IVE bond with need 77.
    lista->definirFiltros({TTipoFiltro(FIve, true, "IN", "INGRESSO:IVE"), TTipoFiltro(77, true, "NS", "BAIXA VISÃO")});
    QCOMPARE(nomes(*lista), QStringList{"MARIA CONCEIÇÃO"});
}

void TstListaAcademicos::linha_mostra_rga_anterior_nome_social_cpf_e_situacao()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    // valorAtual reads the current row, so each check follows the selecionar before it.
    const auto valor = [&](const QString &campo) { return lista->Lista->valorAtual(campo).toString(); };
    QVERIFY(selecionar(*lista, FAlunos["ANTIGO SEM RGA"].cursaCurso));
    // The bond created without an RGA shows its rga_anterior in the RGA column.
    QCOMPARE(valor("rga"), QStringLiteral("ANT-9090"));
    QCOMPARE(valor("status"), QStringLiteral("NÃO ATIVO"));
    QVERIFY(valor("situacao").isEmpty());
    QVERIFY(selecionar(*lista, FAlunos["JOÃO DA SILVA"].cursaCurso));
    const QString cpf = TFabricaTeste::cpf(1);
    // The CPF is shown masked, its eleven digits split 3.3.3-2.
    QCOMPARE(valor("cpf"), cpf.left(3) + "." + cpf.mid(3, 3) + "." + cpf.mid(6, 3) + "-" + cpf.right(2));
    QCOMPARE(valor("situacao"), QStringLiteral("MAT/2024-1"));
    QCOMPARE(valor("status"), QStringLiteral("ATIVO"));
    // The course text is compared with its three leading spaces, exactly as the list returns it.
    QCOMPARE(valor("curso"), QStringLiteral("   ADM - ADMINISTRAÇÃO"));
    QCOMPARE(valor("origem"), QStringLiteral("DOURADOS - MS"));
    QCOMPARE(valor("ocorrencia"), QStringLiteral("Matrícula"));
    QCOMPARE(lista->vinculoAtual().academico, FAlunos["JOÃO DA SILVA"].academico);

    // the RGA fallback is searched too
    lista->txtBusca->setText("ant-90");
    // A lower-case part of the fallback value finds the row, so this search ignores case.
    QTest::keyClick(lista->txtBusca, Qt::Key_Return);
    QCOMPARE(nomes(*lista), QStringList{"ANTIGO SEM RGA"});
}

void TstListaAcademicos::busca_acha_so_o_que_o_texto_contem_data()
{
    QTest::addColumn<QString>("busca");
    QTest::addColumn<QStringList>("esperados");
    // Each row checks that a quote or a LIKE wildcard in the text matches only itself: "%" finds
    // just the row containing a percent, not every row.
    QTest::newRow("aspas") << "'" << QStringList{"CARLOS O'BRIEN"};
    QTest::newRow("aspas e texto") << "o'b" << QStringList{"CARLOS O'BRIEN"};
    QTest::newRow("porcento") << "%" << QStringList{"PEDRO 100% REAL"};
    QTest::newRow("porcento no meio") << "100%" << QStringList{"PEDRO 100% REAL"};
    QTest::newRow("sublinhado") << "_" << QStringList{"ANA_BEATRIZ"};
    QTest::newRow("sublinhado no meio") << "ana_b" << QStringList{"ANA_BEATRIZ"};
    QTest::newRow("barra") << "\\" << QStringList{"BARRA\\INVERTIDA"};
    QTest::newRow("barra no meio") << "a\\i" << QStringList{"BARRA\\INVERTIDA"};
    // The quoted OR clause is searched as plain text and matches no name.
    QTest::newRow("injecao") << "x' OR '1'='1" << QStringList{};
    // Accents fold both ways: joao and João each find both spellings.
    QTest::newRow("sem acento acha com acento") << "joao" << QStringList{"JOÃO DA SILVA", "JOAO PEREIRA"};
    QTest::newRow("com acento acha sem acento") << "João" << QStringList{"JOÃO DA SILVA", "JOAO PEREIRA"};
    QTest::newRow("conceicao") << "conceicao" << QStringList{"MARIA CONCEIÇÃO"};
    // Repeated spaces between words still match, but the words must appear in their order.
    QTest::newRow("duas palavras") << "maria  conceição" << QStringList{"MARIA CONCEIÇÃO"};
    QTest::newRow("palavras fora de ordem") << "conceição maria" << QStringList{};
    // The civil name kept in nome_rg is searched as well as the shown name.
    QTest::newRow("nome civil") << "lucas" << QStringList{"LUA (LUCAS CIVIL)"};
    QTest::newRow("parte do RGA") << "DIR13" << QStringList{"MARIA CONCEIÇÃO"};
    const QString cpf = TFabricaTeste::cpf(3);
    // The third row has cpf(3), so both the masked and the bare CPF find it.
    QTest::newRow("CPF com máscara") << cpf.left(3) + "." + cpf.mid(3, 3) + "." + cpf.mid(6, 3) + "-" + cpf.right(2)
                                     << QStringList{"MARIA CONCEIÇÃO"};
    QTest::newRow("CPF") << cpf << QStringList{"MARIA CONCEIÇÃO"};
    // Blanks only means no search: the test expects all eleven rows, not an empty list.
    QTest::newRow("brancos") << "   " << QStringList{};
    // a pasted control character is dropped, never a place where the text ends
    QTest::newRow("NUL no meio") << QStringLiteral("JO") + QChar(0) + QStringLiteral("ÃO")
                                 << QStringList{"JOÃO DA SILVA", "JOAO PEREIRA"};
    // JO, NUL, X becomes JOX and finds nothing; cutting at the NUL would have searched JO and
    // found two rows.
    QTest::newRow("NUL antes do resto") << QStringLiteral("JO") + QChar(0) + QStringLiteral("X") << QStringList{};
    // A tab is dropped like NUL: CAR, tab, LOS searches CARLOS.
    QTest::newRow("tabulacao") << "CAR\tLOS" << QStringList{"CARLOS O'BRIEN"};
    // look-alikes the accent folding turns into wildcards match only themselves
    QTest::newRow("porcento largo") << QStringLiteral("\uff05") << QStringList{"PEDRO 100% REAL"};
    QTest::newRow("porcento pequeno") << QStringLiteral("\ufe6a") << QStringList{"PEDRO 100% REAL"};
    QTest::newRow("sublinhado largo") << QStringLiteral("\uff3f") << QStringList{"ANA_BEATRIZ"};
    QTest::newRow("barra larga") << QStringLiteral("\uff3c") << QStringList{"BARRA\\INVERTIDA"};
    QTest::newRow("diferenca de conjuntos") << QStringLiteral("\u2216") << QStringList{"BARRA\\INVERTIDA"};
}

void TstListaAcademicos::busca_acha_so_o_que_o_texto_contem()
{
    QFETCH(QString, busca);
    QFETCH(QStringList, esperados);
    TMensagensTeste msgs;
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    lista->txtBusca->setText(busca);
    QTest::keyClick(lista->txtBusca, Qt::Key_Return);
    // A blank search lists everything, so esperados is not used for it.
    if (busca.trimmed().isEmpty())
        QCOMPARE(nomes(*lista).size(), 11);
    else
        QCOMPARE(nomes(*lista), esperados);
    // Any message box shown during the search fails the row and prints its text.
    QVERIFY2(msgs.textos().isEmpty(), qPrintable(msgs.textos().join('\n')));
}

void TstListaAcademicos::cabecalho_ordena_e_rolar_ate_o_fim_carrega_o_resto()
{
    // Adds 505 ADM bonds named LOTE 001 to LOTE 505 with RGAs L1001 to L1505, so RGA order and
    // name order agree.
    FBanco.executar(
        QStringLiteral(
            "DO $$ DECLARE i integer; p integer; e integer; g integer; a integer; BEGIN "
            "FOR i IN 1..505 LOOP "
            "INSERT INTO public.pessoas (nome, nome_rg, documento, tipo_documento, sexo) "
            "VALUES ('LOTE ' || lpad(i::text, 3, '0'), 'LOTE ' || lpad(i::text, 3, '0'), 'L' || i, 'P', 'M') RETURNING "
            "id INTO p; "
            "INSERT INTO public.estatus (pessoa_id, tipo_estatus_id) VALUES (p, 2) RETURNING id INTO e; "
            "INSERT INTO secretaria.ingressos (tipo, ano, semestre) VALUES ('IVE', 2022, 1) RETURNING id INTO g; "
            "INSERT INTO secretaria.academicos (estatus_id, ingresso_id, nome, nome_rg, documento) "
            "VALUES (e, g, 'LOTE ' || lpad(i::text, 3, '0'), 'LOTE ' || lpad(i::text, 3, '0'), 'L' || i) RETURNING id "
            "INTO a; "
            "INSERT INTO secretaria.cursa_curso (academico_id, registro_curso_id, rga) VALUES (a, %1, 'L' || (1000 + "
            "i)); "
            "END LOOP; END $$")
            .arg(FAdm.registro));
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    lista->txtBusca->setText("lote");
    QTest::keyClick(lista->txtBusca, Qt::Key_Return);
    // the first screen stops at 500 and says how many there are
    QCOMPARE(lista->Lista->quantidade(), 500);
    // The counter text may update after the rows arrive, hence the retry.
    QTRY_COMPARE(lista->pnItens->text(), QStringLiteral("Itens: 500 de 505"));
    QCOMPARE(lista->Lista->total(), 505);
    QCOMPARE(nomesLidos(*lista).last(), QStringLiteral("LOTE 500"));
    // scrolling to the end reads the rest of the same statement
    QScrollBar *rolagem = lista->grid->verticalScrollBar();
    // Scrolling to the bottom fetches the remaining five in the same order, and the counter drops
    // the "de" total.
    rolagem->setValue(rolagem->maximum());
    QCOMPARE(lista->Lista->quantidade(), 505);
    QCOMPARE(lista->pnItens->text(), QStringLiteral("Itens: 505"));
    QStringList esperados;
    for (int i = 1; i <= 505; ++i)
        esperados << QStringLiteral("LOTE %1").arg(i, 3, 10, QLatin1Char('0'));
    QCOMPARE(nomesLidos(*lista), esperados);

    // a click on the RGA header: the first 500 by RGA, descending on the second click
    QHeaderView *h = lista->grid->horizontalHeader();
    const int rga = lista->Lista->modelo()->record().indexOf("rga");
    // Clicks the middle of the RGA section in the header's viewport.
    const auto clicar = [&] {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(rga) + h->sectionSize(rga) / 2, h->height() / 2));
    };
    clicar();
    QCOMPARE(lista->coluna, QStringLiteral("rga"));
    clicar();
    // A second click on the same column switches to descending.
    QCOMPARE(lista->ordem, QStringLiteral("DESC"));
    QStringList n = nomesLidos(*lista);
    QCOMPARE(n.size(), 500);
    // Descending by RGA the first load runs from L1505 down to L1006, as 505 − 500 + 1 = 6, so it
    // ends at LOTE 006; reading the rest ends at LOTE 001.
    QCOMPARE(n.first(), QStringLiteral("LOTE 505"));
    QCOMPARE(n.last(), QStringLiteral("LOTE 006"));
    n = nomes(*lista);
    QCOMPARE(n.size(), 505);
    QCOMPARE(n.last(), QStringLiteral("LOTE 001"));
    // Removes the added bonds and academic rows so later tests count eleven again.
    FBanco.executar("DELETE FROM secretaria.cursa_curso WHERE rga LIKE 'L1%';"
                    "DELETE FROM secretaria.academicos WHERE documento LIKE 'L%';");
}

void TstListaAcademicos::paginas_menores_alcancam_todas_as_linhas_na_ordem_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("ordem");
    QTest::newRow("nome") << "nome"
                          << "ASC";
    QTest::newRow("rga descendente") << "rga"
                                     << "DESC";
    QTest::newRow("status, empates no mesmo valor") << "status"
                                                    << "ASC";
}

void TstListaAcademicos::paginas_menores_alcancam_todas_as_linhas_na_ordem()
{
    QFETCH(QString, coluna);
    QFETCH(QString, ordem);
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    // three rows a page, fewer than the grid shows: the grid itself asks for the next
    // pages until its screen is full; the rest comes as it scrolls
    lista->Lista->definirPagina(3);
    lista->coluna = coluna;
    lista->ordem = ordem;
    lista->resize(1100, 220);
    // Lets the resize take effect before filtering, so the grid requests pages for the new height.
    QTest::qWait(0);
    lista->filtrar();
    // the list's own statement, read whole
    QStringList esperados;
    // The reference is one unpaged run of the list's own sql() and ordem(), read whole.
    QSqlQuery q = FBanco.conexao().executar(lista->Lista->sql() + u'\n' + lista->Lista->ordem());
    while (q.next())
        esperados << q.value("cc_id").toString();
    // More than six rows guarantee at least three pages of three.
    QVERIFY(esperados.size() > 6);
    QTRY_COMPARE(lista->pnItens->text(),
                 QStringLiteral("Itens: %1 de %2").arg(lista->Lista->quantidade()).arg(esperados.size()));
    QVERIFY(lista->Lista->quantidade() < esperados.size());
    // Rows loaded so far come in whole pages of three.
    QCOMPARE(lista->Lista->quantidade() % 3, 0);
    QScrollBar *rolagem = lista->grid->verticalScrollBar();
    // vezes bounds the loop by the row count, so a scroll that never loads the rest still ends the
    // test.
    for (int vezes = 0; lista->Lista->temMais() && vezes < esperados.size(); ++vezes) {
        const int antes = lista->Lista->quantidade();
        // the grid has laid the rows read out: the end lies below
        QTRY_VERIFY(rolagem->value() < rolagem->maximum());
        rolagem->setValue(rolagem->maximum());
        // Every scroll to the end must load at least one more page.
        QVERIFY(lista->Lista->quantidade() > antes);
    }
    QCOMPARE(lista->pnItens->text(), QStringLiteral("Itens: %1").arg(esperados.size()));
    const TModeloLista *m = lista->Lista->modelo();
    QStringList lidos;
    for (int l = 0; l < m->rowCount(); ++l)
        lidos << m->record(l).value("cc_id").toString();
    // Paged reading must give the same cc_id sequence as the unpaged query, with no row skipped or
    // repeated, even where status ties many rows.
    QCOMPARE(lidos, esperados);

    // running it again keeps what the person had reached, and the current row
    lista->grid->setCurrentIndex(m->index(m->rowCount() - 1, 1));
    lista->Lista->atualizar();
    QCOMPARE(m->rowCount(), esperados.size());
    QCOMPARE(lista->Lista->valorAtual("cc_id").toString(), esperados.last());
}

void TstListaAcademicos::itens_da_linha_ficam_desligados_sem_a_tela_ou_sem_direito()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    QVERIFY(lista->Lista->temRegistro());
    // nothing registered yet: only the delete right shows
    for (QAction *a : {lista->mnAbrirRegistro, lista->mnAlterar, lista->mnImprimir->menuAction(), lista->mnMatriculas,
                       lista->mnHistorico, lista->mnOcorrencias, lista->mnCompilacao, lista->mnEnade})
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    QVERIFY(lista->mnExcluir->isEnabled());
    QVERIFY(!lista->btNovo->isEnabled());

    Chamadas chamadas;
    chamadas.registrar();
    // Menus are recomputed on atualizarMenus, so openers registered after the list opened need
    // this call.
    lista->atualizarMenus();
    QVERIFY(lista->mnAbrirRegistro->isEnabled());
    QVERIFY(lista->btNovo->isEnabled());
    // no row: the row items switch off
    lista->txtBusca->setText("ninguém com este nome");
    // A search with no results leaves no current row.
    QTest::keyClick(lista->txtBusca, Qt::Key_Return);
    QVERIFY(!lista->mnAbrirRegistro->isEnabled());
    QVERIFY(!lista->mnHistorico->isEnabled());

    // a member without rights on "academicos" opens, edits, deletes and creates nothing
    auto semDireitos = FBanco.novaSessao("bia.staff", SiapeSemDireitos);
    auto outra = abrirLista(*semDireitos);
    QVERIFY(outra);
    QVERIFY(!outra->mnAbrirRegistro->isEnabled());
    QVERIFY(!outra->mnAlterar->isEnabled());
    QVERIFY(!outra->mnExcluir->isEnabled());
    QVERIFY(!outra->btNovo->isEnabled());
    // Occurrences stays on without rights on academicos, so that item does not depend on this
    // control.
    QVERIFY(outra->mnOcorrencias->isEnabled());
    const QPoint celula = outra->grid->visualRect(outra->grid->currentIndex()).center();
    // Click, double-click and Return on the current cell must reach no opener, even though the
    // recorders registered above are still in the registry.
    QTest::mouseClick(outra->grid->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(outra->grid->viewport(), Qt::LeftButton, {}, celula);
    QTest::keyClick(outra->grid, Qt::Key_Return);
    QVERIFY(chamadas.feitas.isEmpty());
}

void TstListaAcademicos::itens_da_linha_abrem_a_tela_do_vinculo_escolhido()
{
    Chamadas chamadas;
    chamadas.registrar();
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    const auto maria = FAlunos["MARIA CONCEIÇÃO"];
    QVERIFY(selecionar(*lista, maria.cursaCurso));
    // Expected record text for this bond, "academico/cursaCurso".
    const QString v = QStringLiteral("%1/%2").arg(maria.academico).arg(maria.cursaCurso);
    const QPoint celula = lista->grid->visualRect(lista->grid->currentIndex()).center();
    QTest::mouseClick(lista->grid->viewport(), Qt::LeftButton, {}, celula);
    // Of the clicks and menu actions, only the double-click produces the "registro" line.
    QTest::mouseDClick(lista->grid->viewport(), Qt::LeftButton, {}, celula);
    lista->mnAlterar->trigger();
    lista->mnOcorrencias->trigger();
    lista->mnCompilacao->trigger();
    lista->mnEnade->trigger();
    // The complete history item is found by object name; its text reaches the opener as the
    // document title.
    lista->mnImprimir->findChild<QAction *>("mnHistoricoCompleto")->trigger();
    QCOMPARE(chamadas.feitas,
             (QStringList{"registro " + v, "alterar " + v, "ocorrencias " + v, "compilacao " + v, "enade " + v,
                          QStringLiteral("imprimir %1 Histórico Completo").arg(maria.cursaCurso)}));
    QStringList itens;
    for (QAction *a : lista->PopMenu->actions())
        if (!a->isSeparator())
            itens << a->text();
    // Separators are skipped; the popup's item order is checked as it stands.
    QCOMPARE(itens,
             (QStringList{"Abrir registro", "Alterar", "Imprimir", "Matrículas", "Histórico", "Ocorrências",
                          "Compilação de dados", "Enade", "Excluir"}));
    // The print submenu holds ten documents.
    QCOMPARE(lista->mnImprimir->actions().size(), 10);

    // the history takes over: the list closes
    chamadas.feitas.clear();
    lista->mnHistorico->trigger();
    QCOMPARE(chamadas.feitas, QStringList{"historico " + v});
    QVERIFY(!lista->isVisible());
}

void TstListaAcademicos::matriculas_recusa_vinculo_excluido_ou_sem_ocorrencia()
{
    Chamadas chamadas;
    chamadas.registrar();
    TMensagensTeste msgs;
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    const QString recusa = QStringLiteral(
        "Atenção / Este aluno já possui ocorrencia de exclusão e não é possivel realizar matriculas");
    // One bond has an EDE occurrence and the other none; both get the same refusal and no opener
    // call.
    for (const char *nome : {"JOAO PEREIRA", "ANTIGO SEM RGA"}) {
        QVERIFY(selecionar(*lista, FAlunos[QString::fromUtf8(nome)].cursaCurso));
        lista->mnMatriculas->trigger();
    }
    QCOMPARE(msgs.textos(), (QStringList{recusa, recusa}));
    QVERIFY(chamadas.feitas.isEmpty());
    const auto joao = FAlunos["JOÃO DA SILVA"];
    QVERIFY(selecionar(*lista, joao.cursaCurso));
    // A bond whose occurrence is MAT reaches the opener without any message, so the count stays at
    // two.
    lista->mnMatriculas->trigger();
    QCOMPARE(chamadas.feitas, QStringList{QStringLiteral("matriculas %1/%2").arg(joao.academico).arg(joao.cursaCurso)});
    QCOMPARE(msgs.textos().size(), 2);
}

void TstListaAcademicos::novo_passa_o_padrao_e_pede_o_cpf_no_reingresso()
{
    Chamadas chamadas;
    chamadas.registrar();
    TMensagensTeste msgs;
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    QStringList itens;
    for (QAction *a : lista->popNovo->actions())
        itens << a->text();
    QCOMPARE(itens,
             (QStringList{"Vestibular", "Aluno especial", "Portador de diploma", "Transferência", "Vaga remanescente",
                          "Complementação de vagas", "Reingresso automático", "Reingresso de ex-aluno", "Outros"}));
    // Each of these passes its own entry pattern and no CPF: IVE, IT% and IC%.
    lista->mnVestibular->trigger();
    lista->mnTransferencia->trigger();
    lista->mnOutros->trigger();
    const QString cpf = TFabricaTeste::cpf(40);
    // Entries for reingresso automático: empty, then an invalid CPF, then a valid one masked; the
    // prompt repeats after each error.
    msgs.responderEntrada(QString());
    msgs.responderEntrada(QStringLiteral("123.456.789-00"));
    msgs.responderEntrada(cpf.left(3) + "." + cpf.mid(3, 3) + "." + cpf.mid(6, 3) + "-" + cpf.right(2));
    // The opener receives the CPF as bare digits, without the mask typed.
    lista->mnReingressoAutomatico->trigger();
    msgs.responderEntrada(std::nullopt); // cancelled: nothing opens
    lista->mnReingressoExAluno->trigger();
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(chamadas.feitas, (QStringList{"novo IVE []", "novo IT% []", "novo IC% []", "novo REI% [" + cpf + "]"}));
    const QString pergunta = QStringLiteral("Digite o CPF do acadêmico / CPF:");
    // Six texts: prompt, empty error, prompt, invalid error, the prompt that succeeds, and the
    // ex-aluno prompt that was cancelled.
    QCOMPARE(
        msgs.textos(),
        (QStringList{pergunta, QStringLiteral("Erro: / ERRO: \n\nO campo \"CPF\" está vazio!\nO CPF não é válido!"),
                     pergunta, QStringLiteral("Erro: / ERRO: \n\nO CPF não é válido!"), pergunta, pergunta}));
}

void TstListaAcademicos::dialogo_refaz_o_vetor_de_filtros_a_partir_dos_controles()
{
    // The structure label is built from the stored year and number, so the expected EC description
    // matches whatever the factory saved.
    const QString ano = FBanco
                            .valor(QStringLiteral("SELECT ano || '/' || numero FROM secretaria.estruturas_curriculares "
                                                  "WHERE id = %1")
                                       .arg(FDir.estrutura))
                            .toString();
    const QList<TTipoFiltro> recebidos{TTipoFiltro(FIve, true, "IN", "INGRESSO:IVE 2019/1"),
                                       TTipoFiltro(77, true, "NS", "BAIXA VISÃO"),
                                       TTipoFiltro(FDir.faculdade, true, "F", "DIR"),
                                       TTipoFiltro(1, true, "R", "SERIADO"),
                                       TTipoFiltro(FDir.curso, true, "C", "DIR"),
                                       TTipoFiltro(FDir.registro, true, "RC", "RECONHECIMENTO:2018"),
                                       TTipoFiltro(0, true, "TO", "INATIVOS"),
                                       TTipoFiltro(FDir.estrutura, true, "EC", "Estrutura " + ano),
                                       TTipoFiltro(77, true, "RA", "PARDA")};
    // The dialog loads its controls from the filters received, given in an order unlike its own.
    TfrmFiltroAcademicos d(*FSessao, recebidos);
    QCOMPARE(d.windowTitle(), QStringLiteral("Filtrar..."));
    QVERIFY(d.rbApenasInativos->isChecked());
    // The year comes from the IN description 2019/1.
    QCOMPARE(d.spAno->value(), 2019);
    d.btConfirmar->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Confirming rebuilds the filters from the controls in the dialog's fixed order, TO first and
    // IN last, whatever order was received.
    QCOMPARE(descrever(d.filtros()),
             (QStringList{"TO:0:INATIVOS", QStringLiteral("F:%1:DIR").arg(FDir.faculdade), "R:1:SERIADO",
                          QStringLiteral("C:%1:DIR").arg(FDir.curso),
                          QStringLiteral("RC:%1:RECONHECIMENTO:2018").arg(FDir.registro),
                          QStringLiteral("EC:%1:Estrutura %2").arg(FDir.estrutura).arg(ano), "RA:77:PARDA",
                          "NS:77:BAIXA VISÃO", QStringLiteral("IN:%1:INGRESSO:IVE 2019/1").arg(FIve)}));

    // status by occurrence: its list opens only then; a year alone gives no semester
    TfrmFiltroAcademicos o(*FSessao, {TTipoFiltro(2, true, "O", "EDE")});
    QVERIFY(o.rbPorOcorrencia->isChecked());
    QVERIFY(o.cbOcorrencia->isEnabled());
    QCOMPARE(o.cbOcorrencia->currentText(), QStringLiteral("EDE - Desistência do curso"));
    // ISS with year 2020 and no semester gives the description "INGRESSO:ISS 2020".
    o.cbIngresso->setCurrentIndex(o.cbIngresso->findData(FIss));
    o.spAno->setValue(2020);
    o.btConfirmar->click();
    QCOMPARE(descrever(o.filtros()), (QStringList{"O:2:EDE", QStringLiteral("IN:%1:INGRESSO:ISS 2020").arg(FIss)}));
    o.rbApenasAtivos->setChecked(true);
    QVERIFY(!o.cbOcorrencia->isEnabled());
    // Leaving the by-occurrence choice also empties that list.
    QCOMPARE(o.cbOcorrencia->count(), 0);

    // nothing received: "Apenas ativos" is the default
    TfrmFiltroAcademicos vazio(*FSessao, {});
    vazio.btConfirmar->click();
    QCOMPARE(descrever(vazio.filtros()), QStringList{"TO:1:ATIVOS"});
}

void TstListaAcademicos::dialogo_mostra_o_vetor_recebido_e_a_lista_aplica_o_confirmado()
{
    TMensagensTeste msgs;
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    lista->definirFiltros({TTipoFiltro(77, true, "RA", "PARDA")});
    QStringList regimes, cursos;
    // The callback runs when btAdicionarFiltro opens the dialog and drives it before confirming; a
    // failing QCOMPARE inside it only returns from the lambda.
    msgs.aoAbrirDialogo([&](QDialog &dialogo) {
        auto &d = dynamic_cast<TfrmFiltroAcademicos &>(dialogo);
        QCOMPARE(d.cbRacaCor->currentText(), QStringLiteral("PARDA"));
        // Index 0 clears the RA choice, so the confirmed set drops the PARDA filter.
        d.cbRacaCor->setCurrentIndex(0);
        // each choice reloads the list below it
        d.cbFaculdade->setCurrentIndex(d.cbFaculdade->findData(FAdm.faculdade));
        // The regime list is read after choosing the ADM faculty reloaded it; the test expects a
        // blank and CREDITOS.
        for (int i = 0; i < d.cbRegime->count(); ++i)
            regimes << d.cbRegime->itemText(i);
        d.cbRegime->setCurrentIndex(1);
        for (int i = 0; i < d.cbCurso->count(); ++i)
            cursos << d.cbCurso->itemText(i);
        d.rbCursosInativos->setChecked(true);
        // With inactive courses only the blank entry remains.
        QCOMPARE(d.cbCurso->count(), 1);
        d.rbCursosAtivos->setChecked(true);
        d.cbCurso->setCurrentIndex(1);
        // Choosing the course fills the structure list with a blank and one structure.
        QCOMPARE(d.cbEstrutura->count(), 2);
        d.btConfirmar->click();
    });
    lista->btAdicionarFiltro->click();
    QVERIFY(msgs.roteiroCumprido());
    QCOMPARE(regimes, (QStringList{"", "CREDITOS"}));
    QCOMPARE(cursos, (QStringList{"", "ADM - ADMINISTRAÇÃO"}));
    QStringList abas;
    for (int i = 0; i < lista->ItensFiltrados->count(); ++i)
        abas << lista->ItensFiltrados->tabText(i);
    // ATIVOS comes by default, then the ADM faculty, the CREDITOS regime and the ADM course; the
    // RA tab is gone.
    QCOMPARE(abas, (QStringList{"ATIVOS", "ADM", "CREDITOS", "ADM"}));
    // Active ADM bonds only: the EDE bond and the one without occurrences are left out.
    QCOMPARE(nomes(*lista),
             (QStringList{"ANA BEATRIZ", "BARRA\\INVERTIDA", "CARLOS O'BRIEN", "JOÃO DA SILVA", "LUA (LUCAS CIVIL)"}));

    // cancelled: the filters stay
    msgs.aoAbrirDialogo([](QDialog &d) { static_cast<TfrmFiltroAcademicos &>(d).btCancelar->click(); });
    // Cancel keeps the four tabs.
    lista->btAdicionarFiltro->click();
    QCOMPARE(lista->ItensFiltrados->count(), 4);
}

void TstListaAcademicos::item_da_janela_principal_abre_a_lista()
{
    TMensagensTeste msgs;
    QTemporaryDir dir;
    // A config file in a temporary directory points the main window at the test database.
    TConfiguracao(dir.path()).gravar({FBanco.servidor(), FBanco.nome(), QStringLiteral("postgres"), QString()});
    // A staff member of kind E with no group rights.
    TFabricaTeste(FBanco).funcionario("estagiario.um", "2000003", "E");
    TfrmPrincipal p(dir.path());
    QVERIFY(p.lerConfiguracao());
    // Session fields are set directly instead of logging in.
    p.sessao().Fusuario = QStringLiteral("estagiario.um");
    p.sessao().Fsiape = QStringLiteral("2000003");
    p.sessao().FTipoVinculo = QStringLiteral("ESTAGIARIO");
    p.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p));
    QVERIFY(p.item("btAcademico")->isEnabled());
    QTest::mouseClick(p.item("btAcademico"), Qt::LeftButton);
    // The button opens the list as the only tab of the main window.
    QCOMPARE(p.tabs->count(), 1);
    auto *lista = qobject_cast<TfrmListaAcademicos *>(p.telaDaAba(0));
    QVERIFY(lista);
    QCOMPARE(p.tabs->tabText(0), QStringLiteral("Acadêmicos"));
    // Eleven items: the fixture rows only.
    QCOMPARE(lista->pnItens->text(), QStringLiteral("Itens: 11"));
}

void TstListaAcademicos::todo_controle_interativo_tem_nome()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    lista->resize(1300, 560);
    // a filter of every row: the bar shows a tab and the grid shows active and inactive rows
    lista->definirFiltros({TTipoFiltro(1, true, "SX", "F"), TTipoFiltro(1, false, "TO", "ATIVOS")});
    // Adds the selection columns so they are checked for names too.
    lista->criarColunasSelecao();
    // F, R and C filters fill the dependent faculty, regime and course boxes, so those controls
    // are populated when checked.
    TfrmFiltroAcademicos filtro(*FSessao,
                                {TTipoFiltro(FDir.faculdade, true, "F", "DIR"), TTipoFiltro(1, true, "R", "SERIADO"),
                                 TTipoFiltro(FDir.curso, true, "C", "DIR")});
    for (QWidget *t : std::initializer_list<QWidget *>{lista.get(), &filtro}) {
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        // Lists every interactive widget without an objectName; the failure message prints them.
        const QStringList semNome = widgetsSemNome(t);
        QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join(u'\n')));
        // Saves a screenshot of each window under its own object name.
        capturarTela(t, t->objectName());
    }
}

QTEST_MAIN(TstListaAcademicos)
#include "tst_listaacademicos.moc"
