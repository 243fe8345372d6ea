/*
 * Exercises the main window TfrmPrincipal against a real test database and a temporary
 * configuration directory. initTestCase seeds staff, groups and controls once, and init wipes only
 * the rights table before each test, so every test starts with staff and groups but no rights. A
 * test grants rights with permitir, declares any screens it needs with tela, opens the window with
 * abrirPrincipal, then clicks items and checks which ones are enabled (habilitados), how tabs open
 * and close, and when the menu shows. Dialogs and message boxes are scripted or recorded through
 * TMensagensTeste, so no run waits on a user.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnNavegadorTeste.h"
#include "app/UnBotaoItem.h"
#include "app/UnConfiguracao.h"
#include "app/UnPrincipal.h"
#include "core/UnRelatorioClass.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// A screen that keeps itself open while it has unsaved changes.
class TTelaTeste : public QWidget
{
public:
    using QWidget::QWidget;
    // While true, closeEvent ignores the close, so the screen stays open and its tab must survive;
    // tests flip it back to let the same screen close.
    bool recusarFechar = false;

protected:
    void closeEvent(QCloseEvent *e) override
    {
        if (recusarFechar)
            e->ignore();
        else
            e->accept();
    }
};

// SIAPE numbers seeded in initTestCase: the technician is in groups 901 and 902, the teacher and
// the intern only in 901.
const QString Tecnico = QStringLiteral("1000001");
const QString Docente = QStringLiteral("1000002");
const QString Estagiario = QStringLiteral("1000003");

// Enabled for technicians and teachers before any right: neither disabled at start nor cleared.
const QStringList BaseServidor{"AcademicosMatriculadosSeguradora",
                               "W7ActiveLabel14",
                               "W7ActiveLabel28",
                               "W7ActiveLabel29",
                               "W7ActiveLabel30",
                               "W7ActiveLabel31",
                               "W7ActiveLabel32",
                               "btAlunosEnade",
                               "btDesempenho",
                               "btEnade",
                               "btExclusaoDiplomacao",
                               "btImportarEAD",
                               "btIngressoVestibular",
                               "btListaVestibular",
                               "btRel315",
                               "btSecretariaFaculdade",
                               "lbContabilizacaoPeriodoLetivo",
                               "lbRelacaoMensalSeguro",
                               "lbRelatorioOfertaOutrasFaculdades",
                               "lbSocioEconomico",
                               "lbTotalizacaoVinculadosRegime",
                               "relDiscSemChoque"};

// Cards and list entries enabled at creation.
const QStringList CartoesIniciais{"btAlunosEnade",
                                  "btAnaliseAproveitamento",
                                  "btAnaliseOcorrencias",
                                  "btAuditoria",
                                  "btCadastroPolos",
                                  "btCidade",
                                  "btDesempenho",
                                  "btEnade",
                                  "btEncerrarTurma",
                                  "btEstado",
                                  "btEstadoCivil",
                                  "btEstruturaEixo",
                                  "btEstruturas",
                                  "btExclusaoDiplomacao",
                                  "btGrauCurso",
                                  "btImagensSistema",
                                  "btImportarEAD",
                                  "btIngressoVestibular",
                                  "btJubilacao",
                                  "btListaVestibular",
                                  "btNacionalidade",
                                  "btOrgaoDocumento",
                                  "btPais",
                                  "btProcessarProgresso",
                                  "btProfessor",
                                  "btRacaCor",
                                  "btSecretariaFaculdade",
                                  "btTipoAcaoJudicial",
                                  "btTipoDisciplina",
                                  "btTipoNacionalidade",
                                  "btTipoOcorrencia",
                                  "btTurmaOferta"};

// Cards enabled for an intern, whatever rights the intern holds.
const QStringList CartoesEstagiario{
    "btAcademico",       "btAnaliseAproveitamento", "btCadastroPolos", "btEstruturaEixo",      "btEstruturas",
    "btGrauCurso",       "btImagensSistema",        "btImportarEAD",   "btIngressoVestibular", "btJubilacao",
    "btListaVestibular", "btProcessarProgresso",    "btProfessor",     "btSecretariaFaculdade"};

} // namespace

// Each private slot is a QtTest case; init runs before every one of them, and a slot with the
// _data suffix supplies rows for the slot of the same name.
class TstPrincipal : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void primeira_exibicao_esconde_os_tres_itens_e_abre_a_gerencia();
    void servidor_ve_so_o_que_os_direitos_liberam_data();
    void servidor_ve_so_o_que_os_direitos_liberam();
    void estagiario_recebe_exatamente_o_conjunto_de_estagiario();
    void outro_vinculo_mantem_o_estado_inicial();
    void links_de_relatorio_comecam_pelo_numero();
    void dois_cliques_abrem_duas_abas_e_o_menu_volta_com_a_ultima();
    void inicio_alterna_o_menu_e_clicar_na_aba_o_esconde();
    void tela_que_recusa_fechar_mantem_a_aba();
    void janela_de_cadastro_devolve_o_menu_ao_fechar_sem_abas();
    void modal_e_destruido_ao_fechar_e_item_sem_tela_nao_faz_nada();
    void permissoes_fecham_as_abas_e_recalculam_os_itens();
    void pedidos_de_aproveitamento_abrem_o_portal();
    void opcoes_do_sistema_abrem_o_dialogo();
    void sair_e_nao_mantem_a_janela_e_as_abas();
    void todo_controle_interativo_tem_nome();
    void relatorio_pedido_por_uma_tela_abre_como_aba();

private:
    // Returns null if the configuration cannot be read or the window is never exposed, so callers
    // QVERIFY the result instead of dereferencing it.
    std::unique_ptr<TfrmPrincipal> abrirPrincipal(const QString &siape, const QString &vinculo);
    void permitir(const QString &siape, int grupo, const QString &controle, const QString &direitos);
    // What the item table and the rights enabled, whether or not the item's screen exists.
    static QStringList habilitados(const TfrmPrincipal &p, bool links);
    // The caller owns the result unless pai is given; tests pass nullptr when abrirAba takes the
    // screen.
    static QWidget *telaTeste(const QString &titulo, QWidget *pai);
    // A test screen standing in for an item's screen while it lives; declare it before the window opens.
    static std::unique_ptr<TDescritorTela> tela(const char *item, ModoAbertura modo, TFabricaTela fabrica);

    // One database for the whole run: rows seeded in initTestCase persist across tests, and only
    // secretaria.sys_permissoes is cleared between them.
    TBancoTeste FBanco;
    // Holds the configuration written once in initTestCase and read by every window; QTemporaryDir
    // removes it when the test object is destroyed.
    QTemporaryDir FDir;
};

void TstPrincipal::initTestCase()
{
    // Stops the whole run, reporting the database's error, if the test server cannot start.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    // Writes the connection settings into FDir so that lerConfiguracao in each window connects to
    // this database.
    TConfiguracao(FDir.path()).gravar({FBanco.servidor(), FBanco.nome(), QStringLiteral("postgres"), QString()});
    // Staff 1000004 is a second technician in group 901, used only to show that another member's
    // rights do not carry over.
    FBanco.executar(
        "INSERT INTO cogep.funcionarios (siape, login, ativo, tecnico_docente_estagiario) VALUES "
        "('1000001', 'tecnico.um', true, 'T'), ('1000002', 'docente.um', true, 'D'), "
        "('1000003', 'estagiario.um', true, 'E'), ('1000004', 'outro.tecnico', true, 'T');"
        "INSERT INTO public.grupo (id, nome, sistema, nivel) VALUES (901, 'Secretaria', 9, 1), (902, 'Coordenação', 9, "
        "2);"
        "INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES (901, '1000001'), (902, '1000001'), "
        "(901, '1000002'), (901, '1000003'), (901, '1000004');"
        // names that differ from real controls only by letter case
        "INSERT INTO secretaria.sys_controles (nome, area, sistema_id) VALUES ('ACADEMICOS', 'Gerência', 9), "
        "('Cursos', 'Cadastro', 9);");
}

// Clearing only the rights keeps one test's grants from enabling items in the next, while staff,
// groups and controls stay seeded.
void TstPrincipal::init() { FBanco.executar("DELETE FROM secretaria.sys_permissoes"); }

std::unique_ptr<TfrmPrincipal> TstPrincipal::abrirPrincipal(const QString &siape, const QString &vinculo)
{
    // Each window reads its configuration from the same temporary directory.
    auto p = std::make_unique<TfrmPrincipal>(FDir.path());
    if (!p->lerConfiguracao())
        return nullptr;
    // The identity is set before show(), so the window is first displayed for this user and bond
    // type.
    p->sessao().Fusuario = QStringLiteral("teste");
    p->sessao().Fsiape = siape;
    p->sessao().FTipoVinculo = vinculo;
    p->show();
    // Waiting for exposure gives items real geometry, which QTest::mouseClick needs to hit them.
    if (!QTest::qWaitForWindowExposed(p.get()))
        return nullptr;
    return p;
}

// direitos: letters c(onsultar) n(ovo) e(ditar) x(excluir); a group-level row when siape is empty.
void TstPrincipal::permitir(const QString &siape, int grupo, const QString &controle, const QString &direitos)
{
    // Maps each letter to an SQL literal; for direitos "ce", consultar and editar become true
    // while novo and excluir become false.
    const auto tem = [&](QChar c) { return direitos.contains(c) ? QStringLiteral("true") : QStringLiteral("false"); };
    // The INSERT ... SELECT matches the control by exact name, so a name no control has inserts no
    // row; an empty siape writes NULL, a group-level row.
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.sys_permissoes (sys_controle_id, funcionario_grupo_grupo_id, "
                       "funcionario_grupo_siape, consultar, novo, editar, excluir) "
                       "SELECT id, %1, %2, %3, %4, %5, %6 FROM secretaria.sys_controles WHERE nome = '%7'")
            .arg(grupo)
            .arg(siape.isEmpty() ? QStringLiteral("NULL") : "'" + siape + "'")
            .arg(tem('c'), tem('n'), tem('e'), tem('x'), controle));
}

QStringList TstPrincipal::habilitados(const TfrmPrincipal &p, bool links)
{
    // Goes by liberado, not isEnabled, so an item whose screen is not declared still counts when
    // the rights allow it.
    QStringList r;
    for (TBotaoItem *b : p.findChildren<TBotaoItem *>())
        if (p.liberado(b->objectName()) && (links || b->forma() != TBotaoItem::Forma::Link))
            r << b->objectName();
    // Sorting makes the comparison independent of widget order; the expected lists are written in
    // the same sorted order.
    r.sort();
    return r;
}

QWidget *TstPrincipal::telaTeste(const QString &titulo, QWidget *pai)
{
    auto *t = new TTelaTeste(pai);
    // All test screens share this object name.
    t->setObjectName(QStringLiteral("frmTeste"));
    t->setWindowTitle(titulo);
    return t;
}

std::unique_ptr<TDescritorTela> TstPrincipal::tela(const char *item, ModoAbertura modo, TFabricaTela fabrica)
{
    // Tests keep the returned descriptor in a local declared before the window, so the window,
    // destroyed first in reverse declaration order, never outlives its screen.
    return std::make_unique<TDescritorTela>(
        TDadosTela{.itens = {QString::fromLatin1(item)}, .modo = modo, .fabrica = std::move(fabrica)});
}

// A technician with no rights sees the window maximized and connected, the listed items hidden,
// the menu on the management page, no tabs and no messages.
void TstPrincipal::primeira_exibicao_esconde_os_tres_itens_e_abre_a_gerencia()
{
    TMensagensTeste msgs;
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    QVERIFY(p->Conexao().conectado());
    QVERIFY(p->isMaximized());
    for (const char *nome : {"btImportarEAD", "btAprovarMatricula", "btAcompanhamentoChamada", "btAcompanhamento"})
        QVERIFY2(p->item(nome)->isHidden(), nome);
    QVERIFY(p->btMenu->isVisible());
    QCOMPARE(p->btMenu->text(), QStringLiteral("Inicio"));
    QVERIFY(p->menu->isVisible());
    QCOMPARE(p->paginas->currentWidget()->objectName(), QStringLiteral("paginaGerencia"));
    QCOMPARE(p->tabs->count(), 0);
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstPrincipal::servidor_ve_so_o_que_os_direitos_liberam_data()
{
    // Each row lists rights to grant and the items they must enable on top of BaseServidor.
    QTest::addColumn<QString>("siape");
    // The group defaults to 901 and the member to the row's siape; an empty fourth part makes a
    // group-level row.
    QTest::addColumn<QStringList>("direitos"); // "controle:letras" or "controle:letras:grupo"
    QTest::addColumn<QStringList>("liberados");

    QTest::newRow("sem direitos") << Tecnico << QStringList{} << QStringList{};
    QTest::newRow("academicos com consultar") << Tecnico << QStringList{"academicos:c"} << QStringList{"btAcademico"};
    // Every right on names that differ only in letter case enables nothing beyond the base set.
    QTest::newRow("nome com outra caixa nao conta")
        << Tecnico << QStringList{"ACADEMICOS:cnex", "Cursos:cnex"} << QStringList{};
    QTest::newRow("exclusao_sem_matricula libera dois itens")
        << Tecnico << QStringList{"exclusao_sem_matricula:n"}
        << QStringList{"btAlunosSemMatricula", "btExclusaoSemMatricula"};
    // For report controls novo alone is not enough; consultar is what enables the links.
    QTest::newRow("REL_ so com novo nao libera link") << Tecnico << QStringList{"REL_OUTROS:n"} << QStringList{};
    QTest::newRow("REL_ com consultar libera seus links")
        << Tecnico << QStringList{"REL_OUTROS:c"}
        << QStringList{"W7ActiveLabel5", "W7ActiveLabel7", "btRel01", "btRel11"};
    QTest::newRow("JUBILACAO so com editar") << Tecnico << QStringList{"JUBILACAO:ex"} << QStringList{};
    QTest::newRow("JUBILACAO com consultar") << Tecnico << QStringList{"JUBILACAO:c"} << QStringList{"btJubilacao"};
    QTest::newRow("linha sem nenhum direito") << Tecnico << QStringList{"cursos:"} << QStringList{};
    // The technician belongs to both groups: 901 grants only novo on REL_CURSO, yet consultar from
    // 902 is enough to enable btRel32.
    QTest::newRow("um grupo so novo, outro consultar")
        << Tecnico << QStringList{"REL_CURSO:n:901", "REL_CURSO:c:902"} << QStringList{"btRel32"};
    // "cursos:cnex:901:" splits into four parts, the last empty, so permitir writes a NULL siape;
    // a group-level row alone enables nothing.
    QTest::newRow("linha do grupo sem membro nao vale") << Tecnico << QStringList{"cursos:cnex:901:"} << QStringList{};
    // A row for 1000004 in the same group does not enable anything for 1000001.
    QTest::newRow("direito de outro membro nao vale")
        << Tecnico << QStringList{"cursos:cnex:901:1000004"} << QStringList{};
    // For these controls editar, excluir or novo alone each enable the item, unlike the report and
    // JUBILACAO rows above, which need consultar.
    QTest::newRow("docente com editar e excluir")
        << Docente << QStringList{"cursos:e", "horario_aula:x", "permissoes:n"}
        << QStringList{"btCurso", "btHorariosAula", "btPermissoes"};
}

void TstPrincipal::servidor_ve_so_o_que_os_direitos_liberam()
{
    QFETCH(QString, siape);
    QFETCH(QStringList, direitos);
    QFETCH(QStringList, liberados);
    for (const QString &d : direitos) {
        const QStringList partes = d.split(':');
        // Parts beyond the first two are optional, so "cursos:c" means group 901 and the row's own
        // siape.
        const QString membro = partes.size() > 3 ? partes[3] : siape;
        permitir(membro, partes.size() > 2 ? partes[2].toInt() : 901, partes[0], partes[1]);
    }
    TMensagensTeste msgs;
    // Only the teacher row opens as DOCENTE; every other siape opens as TECNICO.
    auto p = abrirPrincipal(siape, siape == Docente ? "DOCENTE" : "TECNICO");
    QVERIFY(p);
    QStringList esperados = BaseServidor + liberados;
    esperados.sort();
    // Links are included here, so report links enabled by REL_ rights must appear in the expected
    // list.
    QCOMPARE(habilitados(*p, true), esperados);
    // For technicians and teachers these three links stay hidden while W7ActiveLabel12 is shown.
    for (const char *nome : {"W7ActiveLabel22", "W7ActiveLabel23", "W7ActiveLabel9"})
        QVERIFY2(p->item(nome)->isHidden(), nome);
    QVERIFY(!p->item("W7ActiveLabel12")->isHidden());
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstPrincipal::estagiario_recebe_exatamente_o_conjunto_de_estagiario()
{
    // The intern gets every right on five controls, yet the cards checked below are exactly
    // CartoesEstagiario, so these rights add no card.
    for (const char *controle : {"cursos", "ementas", "REL_OUTROS", "academicos", "permissoes"})
        permitir(Estagiario, 901, controle, "cnex");
    auto p = abrirPrincipal(Estagiario, "ESTAGIARIO");
    QVERIFY(p);
    QCOMPARE(habilitados(*p, false), CartoesEstagiario);
    // Every link is enabled for an intern, and two of the links hidden for servers are shown.
    for (TBotaoItem *b : p->findChildren<TBotaoItem *>())
        if (b->forma() == TBotaoItem::Forma::Link) {
            QVERIFY2(p->liberado(b->objectName()), qPrintable(b->objectName()));
            if (b->objectName() == "W7ActiveLabel22" || b->objectName() == "W7ActiveLabel9")
                QVERIFY(!b->isHidden());
        }
}

void TstPrincipal::outro_vinculo_mantem_o_estado_inicial()
{
    permitir(Tecnico, 901, "cursos", "cnex");
    // None of these equals a known bond exactly; "tecnico" differs from "TECNICO" only by case and
    // still keeps the creation state.
    for (const QString &vinculo : {QString(), QStringLiteral("tecnico"), QStringLiteral("TERCEIRIZADO")}) {
        // Each iteration's window is destroyed at the end of its loop pass, before the next one
        // opens.
        auto p = abrirPrincipal(Tecnico, vinculo);
        QVERIFY(p);
        // The cursos rights granted above do not enable btCurso here, so the cards equal those
        // enabled at creation.
        QCOMPARE(habilitados(*p, false), CartoesIniciais);
        QVERIFY(!p->item("W7ActiveLabel23")->isHidden());
    }
}

void TstPrincipal::links_de_relatorio_comecam_pelo_numero()
{
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    // A number with an optional decimal part, " - ", then a non-space: "12.3 - Alunos" matches,
    // "12 -Alunos" does not.
    const QRegularExpression numero(QStringLiteral("^\\d+(\\.\\d+)? - \\S"));
    const QList<TBotaoItem *> links = p->paginas->findChild<QWidget *>("paginaRelatorios")
                                          ->findChildren<TBotaoItem *>();
    // The reports page holds exactly 53 items, and each one must be a link.
    QCOMPARE(links.size(), 53);
    for (TBotaoItem *b : links) {
        QCOMPARE(b->forma(), TBotaoItem::Forma::Link);
        QVERIFY2(numero.match(b->text()).hasMatch(), qPrintable(b->text()));
    }
}

void TstPrincipal::dois_cliques_abrem_duas_abas_e_o_menu_volta_com_a_ultima()
{
    permitir(Tecnico, 901, "cursos", "c");
    // The factory builds a fresh screen per click, so each click gets its own widget and tab.
    const auto curso = tela("btCurso", ModoAbertura::Aba,
                            [](TSessao &, QWidget *pai) { return telaTeste("Curso", pai); });
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    // Switches to the page holding btCurso so the click lands on a visible item.
    QTest::mouseClick(p->findChild<QToolButton *>("btPaginaCadastros"), Qt::LeftButton);
    QTest::mouseClick(p->item("btCurso"), Qt::LeftButton);
    // Opening a tab hides the menu, so btMenu is clicked to bring it back before the second click.
    QVERIFY(p->menu->isHidden());
    QTest::mouseClick(p->btMenu, Qt::LeftButton);
    QTest::mouseClick(p->item("btCurso"), Qt::LeftButton);
    QCOMPARE(p->tabs->count(), 2);
    // A second click opens another tab rather than focusing the first one.
    QVERIFY(p->telaDaAba(0) != p->telaDaAba(1));
    QCOMPARE(p->tabs->tabText(1), QStringLiteral("Curso"));
    QCOMPARE(p->tabs->tabButton(1, QTabBar::RightSide)->toolTip(), QStringLiteral("Fechar a janela"));
    // Every tab carries its own close button, not only the current one.
    QVERIFY(p->tabs->tabButton(0, QTabBar::RightSide)->isVisible()); // also on the tab not selected

    // QPointer turns null when the screen is deleted; QTRY_VERIFY polls in case deletion happens
    // once the event loop runs.
    QPointer<QWidget> primeira = p->telaDaAba(0);
    QTest::mouseClick(p->tabs->tabButton(0, QTabBar::RightSide), Qt::LeftButton);
    QCOMPARE(p->tabs->count(), 1);
    // With one tab left the menu stays hidden.
    QVERIFY(p->menu->isHidden());
    QTRY_VERIFY(primeira.isNull());

    // a screen closing itself takes its tab along
    p->telaDaAba(0)->close();
    // Polled because the tab goes away in response to the close rather than inside close() itself;
    // with no tabs left the menu returns.
    QTRY_COMPARE(p->tabs->count(), 0);
    QVERIFY(p->menu->isVisible());
}

void TstPrincipal::inicio_alterna_o_menu_e_clicar_na_aba_o_esconde()
{
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    // Opening a tab directly hides the menu just as clicking an item does.
    p->abrirAba(telaTeste("Uma", nullptr));
    QVERIFY(p->menu->isHidden());
    // btMenu toggles the menu: visible, hidden, then visible again before the tab click.
    QTest::mouseClick(p->btMenu, Qt::LeftButton);
    QVERIFY(p->menu->isVisible());
    QTest::mouseClick(p->btMenu, Qt::LeftButton);
    QVERIFY(p->menu->isHidden());
    QTest::mouseClick(p->btMenu, Qt::LeftButton);
    // Clicking the centre of tab 0's rectangle in tab-bar coordinates hides the menu again.
    QTest::mouseClick(p->tabs, Qt::LeftButton, {}, p->tabs->tabRect(0).center());
    QVERIFY(p->menu->isHidden());
}

void TstPrincipal::tela_que_recusa_fechar_mantem_a_aba()
{
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    // The cast holds because telaTeste always creates a TTelaTeste.
    auto *tela = static_cast<TTelaTeste *>(telaTeste("Presa", nullptr));
    tela->recusarFechar = true;
    p->abrirAba(tela);
    // tabClose asks the screen to close; a refusal keeps both the tab and the same screen in it.
    p->tabClose(0);
    QCOMPARE(p->tabs->count(), 1);
    QCOMPARE(p->telaDaAba(0), tela);
    QVERIFY(p->menu->isHidden());
    // Once the screen accepts, the same call removes the tab and the menu comes back.
    tela->recusarFechar = false;
    p->tabClose(0);
    QCOMPARE(p->tabs->count(), 0);
    QVERIFY(p->menu->isVisible());
}

void TstPrincipal::janela_de_cadastro_devolve_o_menu_ao_fechar_sem_abas()
{
    permitir(Tecnico, 901, "ano_letivo", "c");
    permitir(Tecnico, 901, "cursos", "c");
    QPointer<QWidget> janela;
    // The factory stores its screen in janela, declared before the descriptor, so the captured
    // reference stays valid as long as the factory can run.
    const auto anoLetivo = tela("btAnoLetivo", ModoAbertura::JanelaCadastro, [&](TSessao &, QWidget *pai) {
        janela = telaTeste("Ano letivo", pai);
        return janela.data();
    });
    const auto curso = tela("btCurso", ModoAbertura::Aba,
                            [](TSessao &, QWidget *pai) { return telaTeste("Curso", pai); });
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    QTest::mouseClick(p->item("btAnoLetivo"), Qt::LeftButton);
    // JanelaCadastro opens a separate top-level window, not a tab, and hides the menu while it is
    // open.
    QVERIFY(janela && janela->isWindow() && janela->isVisible());
    QCOMPARE(p->tabs->count(), 0);
    QVERIFY(p->menu->isHidden());
    janela->close();
    // Closing the registration window destroys it, and with no tabs the menu returns.
    QTRY_VERIFY(janela.isNull());
    QVERIFY(p->menu->isVisible());

    // with a tab open the menu stays hidden behind it
    QTest::mouseClick(p->item("btCurso"), Qt::LeftButton);
    // The Curso tab hid the menu, so btMenu brings it back to reach btAnoLetivo.
    p->btMenu->click();
    QTest::mouseClick(p->item("btAnoLetivo"), Qt::LeftButton);
    janela->close();
    QTRY_VERIFY(janela.isNull());
    // Closing the registration window with a tab open leaves the menu hidden behind the tab.
    QVERIFY(p->menu->isHidden());
    QCOMPARE(p->tabs->count(), 1);
}

void TstPrincipal::modal_e_destruido_ao_fechar_e_item_sem_tela_nao_faz_nada()
{
    TMensagensTeste msgs;
    permitir(Tecnico, 901, "operacoes", "c");
    QPointer<QDialog> dialogo;
    TSessao *sessao = nullptr;
    // Records the session and the dialog the factory receives, so the test can check what the
    // window passes in and that the dialog is deleted.
    const auto operacoes = tela("btOperacoes", ModoAbertura::Modal, [&](TSessao &s, QWidget *pai) -> QWidget * {
        sessao = &s;
        dialogo = new QDialog(pai);
        dialogo->setWindowTitle("Liberações");
        return dialogo.data();
    });
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    // The scripted callback checks the dialog's title and accepts it, so the modal returns without
    // user input.
    msgs.aoAbrirDialogo([](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Liberações"));
        d.accept();
    });
    QTest::mouseClick(p->findChild<QToolButton *>("btPaginaOperacoes"), Qt::LeftButton);
    QTest::mouseClick(p->item("btOperacoes"), Qt::LeftButton);
    QVERIFY(msgs.roteiroCumprido());
    // The factory receives the window's own session object, not a copy: the addresses compare
    // equal.
    QCOMPARE(sessao, &p->sessao());
    // A Modal screen is destroyed once closed, and the menu stays visible since no tab opened.
    QVERIFY(dialogo.isNull());
    QVERIFY(p->menu->isVisible());

    // the rights enable btEnade, but no screen is declared for it yet: it is switched off and says why
    QTest::mouseClick(p->findChild<QToolButton *>("btPaginaGerencia"), Qt::LeftButton);
    QVERIFY(p->liberado("btEnade"));
    QVERIFY(!p->item("btEnade")->isEnabled());
    // The window disables an item with no declared screen and shows SemTela as its tooltip, while
    // btOperacoes, whose screen is declared, stays enabled.
    QCOMPARE(p->item("btEnade")->toolTip(), TfrmPrincipal::SemTela);
    QVERIFY(p->item("btOperacoes")->isEnabled());
    QVERIFY(p->item("btOperacoes")->toolTip() != TfrmPrincipal::SemTela);
    // Clicking the disabled item opens no tab, hides no menu and shows no message.
    QTest::mouseClick(p->item("btEnade"), Qt::LeftButton);
    QCOMPARE(p->tabs->count(), 0);
    QVERIFY(p->menu->isVisible());
    QVERIFY(msgs.mostradas().isEmpty());
    QVERIFY(msgs.naoRespondidas().isEmpty());
}

void TstPrincipal::permissoes_fecham_as_abas_e_recalculam_os_itens()
{
    TMensagensTeste msgs;
    permitir(Tecnico, 901, "permissoes", "cnex");
    permitir(Tecnico, 901, "cursos", "c");
    const auto curso = tela("btCurso", ModoAbertura::Aba,
                            [](TSessao &, QWidget *pai) { return telaTeste("Curso", pai); });
    // The rights editor opens as a plain modal dialog.
    const auto editor = tela("btPermissoes", ModoAbertura::Modal,
                             [](TSessao &, QWidget *pai) { return new QDialog(pai); });
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    // Opens two Curso tabs, bringing the menu back after each, then moves to the page holding
    // btPermissoes.
    QTest::mouseClick(p->findChild<QToolButton *>("btPaginaCadastros"), Qt::LeftButton);
    QTest::mouseClick(p->item("btCurso"), Qt::LeftButton);
    p->btMenu->click();
    QTest::mouseClick(p->item("btCurso"), Qt::LeftButton);
    p->btMenu->click();
    QTest::mouseClick(p->findChild<QToolButton *>("btPaginaGerencia"), Qt::LeftButton);
    QVERIFY(!p->liberado("btEmenta"));
    msgs.aoAbrirDialogo([&](QDialog &d) {
        // By the time the rights editor shows, both open tabs have already been closed.
        QCOMPARE(p->tabs->count(), 0);
        // the editor takes "cursos" away and gives "ementas"
        FBanco.executar("DELETE FROM secretaria.sys_permissoes p USING secretaria.sys_controles c "
                        "WHERE c.id = p.sys_controle_id AND c.nome = 'cursos'");
        permitir(Tecnico, 901, "ementas", "e");
        d.accept();
    });
    QTest::mouseClick(p->item("btPermissoes"), Qt::LeftButton);
    QVERIFY(msgs.roteiroCumprido());
    QVERIFY(!p->item("btCurso")->isEnabled());
    QVERIFY(p->liberado("btEmenta"));
    QVERIFY(p->item("btEmenta")->isEnabled()); // its screen is declared: the new right switches it on
    QVERIFY(p->item("btPermissoes")->isEnabled());
    QVERIFY(p->menu->isVisible());
}

void TstPrincipal::pedidos_de_aproveitamento_abrem_o_portal()
{
    // The rights on PEDIDO_APROVEITAMENTO leave the click on btAnaliseAproveitamento going to a
    // URL rather than a screen.
    permitir(Tecnico, 901, "PEDIDO_APROVEITAMENTO", "c");
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    // Created after the window opens; its abertas list holds the URLs the click sends out.
    TNavegadorTeste navegador;
    QTest::mouseClick(p->item("btAnaliseAproveitamento"), Qt::LeftButton);
    // Exactly one URL goes out, with the path checked, and the menu stays visible because no tab
    // opened.
    QCOMPARE(navegador.abertas.size(), 1);
    QCOMPARE(navegador.abertas.first().path(), QStringLiteral("/torvelo"));
    QVERIFY(p->menu->isVisible());
}

void TstPrincipal::opcoes_do_sistema_abrem_o_dialogo()
{
    TMensagensTeste msgs;
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    QString titulo;
    // The callback only records the title, leaving the dialog's outcome to the window.
    msgs.aoAbrirDialogo([&](QDialog &d) { titulo = d.windowTitle(); });
    QTest::mouseClick(p->findChild<QToolButton *>("btOpcoes"), Qt::LeftButton);
    QCOMPARE(titulo, QStringLiteral("FrmOpcoesSistema"));
}

void TstPrincipal::sair_e_nao_mantem_a_janela_e_as_abas()
{
    TMensagensTeste msgs;
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    p->abrirAba(telaTeste("Uma", nullptr));
    p->abrirAba(telaTeste("Outra", nullptr));
    // Answers No to the confirmation that btSair raises.
    msgs.responder(QMessageBox::No);
    QTest::mouseClick(p->findChild<QToolButton *>("btSair"), Qt::LeftButton);
    // One warning-icon confirmation is shown; declining it keeps the window open, not closed down,
    // with both tabs.
    QCOMPARE(msgs.textos(), QStringList{"Alerta / Deseja mesmo encerrar a aplicação?"});
    QCOMPARE(msgs.mostradas().first().icone, TMensagens::Icone::Aviso);
    QVERIFY(p->isVisible());
    QVERIFY(!p->encerrada());
    QCOMPARE(p->tabs->count(), 2);
}

void TstPrincipal::todo_controle_interativo_tem_nome()
{
    auto p = abrirPrincipal(Tecnico, "TECNICO");
    QVERIFY(p);
    // Three tabs make the tab bar and its close buttons part of the scan.
    for (int i = 0; i < 3; ++i)
        p->abrirAba(telaTeste("Aba", nullptr));
    QStringList semNome;
    for (QWidget *w : p->findChildren<QWidget *>()) {
        // The widget kinds a user can act on; plain container widgets are left out.
        const bool interativo = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
            || qobject_cast<QTextEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QTabBar *>(w);
        if (interativo && w->objectName().isEmpty())
            semNome << QString::fromLatin1(w->metaObject()->className()) + " in " + w->parentWidget()->objectName();
    }
    QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join(", ")));
}

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"

void TstPrincipal::relatorio_pedido_por_uma_tela_abre_como_aba()
{
    // The report server address comes from the environment, and the test fails with a message when
    // it is unset.
    const QString servidor = qEnvironmentVariable("REPORT_SERVER_URL");
    QVERIFY2(!servidor.isEmpty(), "the stand-in report server is not running: use scripts/test");
    // Upsert keyed on upper(propriedade): a row of any letter case is updated, and :url is bound
    // for both the insert and the update.
    FBanco.conexao().executar(
        "INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES "
        "('Servidor Relatorio', :url) ON CONFLICT (upper(propriedade)) DO UPDATE SET valor = :url",
        {{"url", servidor}});
    auto p = abrirPrincipal("1000001", "TECNICO");
    QVERIFY(p);
    QCOMPARE(p->tabs->count(), 0);
    // A report requested through the window's session, outside any menu click, opens as a tab and
    // hides the menu.
    TRelatorioClass(p->sessao()).ShowRelatorio("historico_escolar", "Histórico", "&&cursa_curso_id=7");
    QCOMPARE(p->tabs->count(), 1);
    QVERIFY(!p->menu->isVisible());
}
