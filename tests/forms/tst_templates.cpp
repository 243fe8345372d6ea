/*
 * Exercises the shared screen templates through small subclasses built the way derived screens
 * build them: the list window, the record form with its ribbon and application menu, and the
 * filter dialog. The list tests run against a test database of four faculties. They check per-user
 * column visibility and widths stored in secretaria.sys_colunas_lista, header sorting limited to
 * known columns, export to an xlsx file read back with unzip, print preview, the filter tab bar,
 * item counting and Enter opening a record. init empties the column table before each test so
 * stored layouts never carry over, and abrirLista shows a list and runs its first query. The last
 * test requires every interactive control on each screen to have an object name, and saves a
 * screenshot of each screen.
 */
#include "UnBancoTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "forms/UnBaseGenerico.h"
#include "forms/UnSelecaoFaculdades.h"
#include "forms/UnTemplateForm.h"
#include "forms/UnTemplateLista.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>

namespace {

// A list of faculties as a derived screen builds it.
class TListaTeste : public TfrmTemplateLista
{
public:
    // Each column gives a field, a title, a width and a sort expression. "codigo" has an empty
    // expression, so clicking its header must not sort.
    explicit TListaTeste(TSessao &sessao)
        : TfrmTemplateLista(sessao, QStringLiteral("frmListaTeste"),
                            {{"id", "#", 50, "f.id"},
                             {"sigla", "Sigla", 90, "f.sigla"},
                             {"nome", "Nome", 260, "f.nome"},
                             {"codigo", "Código", 70, ""}})
    {
        setWindowTitle(QStringLiteral("Faculdades"));
        resize(760, 420);
    }
    void filtrar() override
    {
        ++consultas;
        preparaFiltro();
        // The column list is appended without a SELECT keyword, so it relies on the lines
        // preparaFiltro puts first. The lines are then joined with newlines.
        sql << "f.id, f.sigla, f.nome, f.codigo"
            << "FROM secretaria.faculdades f"
            << "WHERE f.nome ILIKE :busca" << ordenacao("f.nome");
        // The search text becomes a contains pattern bound to :busca and is never spliced into the
        // SQL text.
        abrir(sql.join('\n'), {{"busca", TLista::padraoContem(txtBusca->text())}});
    }
    // Exposes the protected ordenacao, so the sorting test can check the ORDER BY clause it would
    // produce.
    QString ordem_(const QString &padrao) const { return ordenacao(padrao); }
    int abertos = 0;
    int consultas = 0;

protected:
    // Counts instead of opening a screen, so Enter on the grid can be checked without a real
    // record window.
    void abrirRegistro() override { ++abertos; }
};

class TFormTeste : public TfrmTemplateForm
{
public:
    bool resultadoSalvar = false;
    int salvos = 0;

protected:
    bool salvar() override
    {
        ++salvos;
        // Returns whatever the test set, so both the failed save and the successful save of
        // "Salvar e Fechar" can be driven.
        return resultadoSalvar;
    }
};

class TFiltroTeste : public TfrmTemplateFiltro
{
public:
    TFiltroTeste()
    {
        setWindowTitle(QStringLiteral("Filtrar faculdades"));
        ano = new QLineEdit(pnCampos);
        ano->setObjectName(QStringLiteral("txtAno"));
        layoutCampos->addWidget(new QLabel(QStringLiteral("Ano:"), pnCampos));
        layoutCampos->addWidget(ano);
    }
    QLineEdit *ano;

protected:
    // Confirming is refused while the year field is empty.
    bool confirmar() override { return !ano->text().isEmpty(); }
};

// Receives what the program hands to the desktop to open.
class TReceptorUrl : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Registered by name through QDesktopServices::setUrlHandler, so opening a file URL lands here
    // instead of on the desktop.
    void abrir(const QUrl &url) { urls << url; }
};

// Pipes one entry of the zip archive to stdout with the external unzip tool. On a 10 s timeout or
// a nonzero exit it returns an empty string, and the parser then reads no rows.
QString celulas(const QString &arquivo, const QString &parte)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", arquivo, parte});
    if (!unzip.waitForFinished(10000) || unzip.exitCode() != 0)
        return {};
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// The cells of the first sheet as text, row by row.
QList<QStringList> lerPlanilha(const QString &arquivo)
{
    QStringList compartilhadas;
    // Shared strings are collected in document order, because cells of type "s" store an index
    // into this list.
    QXmlStreamReader xs(celulas(arquivo, "xl/sharedStrings.xml"));
    while (!xs.atEnd())
        if (xs.readNext() == QXmlStreamReader::StartElement && xs.name() == u"t")
            compartilhadas << xs.readElementText();
    QList<QStringList> linhas;
    QXmlStreamReader xf(celulas(arquivo, "xl/worksheets/sheet1.xml"));
    // tipo keeps the t attribute of the latest <c>. For t="s" and v "2", the cell's text is
    // compartilhadas[2], and an index out of range yields an empty string. Without t the raw value
    // is kept.
    QString tipo;
    while (!xf.atEnd()) {
        if (xf.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xf.name() == u"row")
            linhas << QStringList();
        else if (xf.name() == u"c")
            tipo = xf.attributes().value("t").toString();
        else if (xf.name() == u"v") {
            const QString v = xf.readElementText();
            // last() requires a <row> to have started before any <v>, which holds for sheet XML.
            linhas.last() << (tipo == "s" ? compartilhadas.value(v.toInt()) : v);
        }
    }
    return linhas;
}

} // namespace

class TstTemplates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before each test, so column layouts stored by one test never reach the next.
    void init() { FBanco.executar("DELETE FROM secretaria.sys_colunas_lista"); }
    void coluna_oculta_fica_oculta_para_o_mesmo_usuario_e_aparece_para_outro();
    void largura_arrastada_fica_gravada();
    void cabecalho_ordena_so_por_colunas_conhecidas();
    void exportar_grava_planilha_com_as_colunas_visiveis_e_abre();
    void visualizar_impressao_abre_a_previa();
    void barra_de_filtro_mostra_os_filtros_ativos_e_fecha_cada_um();
    void enter_na_grade_abre_o_registro_e_conta_os_itens();
    void janela_de_registro_tem_faixa_e_menu_de_aplicacao();
    void dialogo_de_filtro_confirma_e_cancela();
    void todo_controle_interativo_tem_nome();

private:
    std::unique_ptr<TListaTeste> abrirLista(TSessao &sessao);
    TBancoTeste FBanco;
    std::unique_ptr<TSessao> FSessao;
};

void TstTemplates::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    FBanco.executar("INSERT INTO secretaria.faculdades (sigla, nome, codigo) VALUES "
                    "('FADIR', 'FACULDADE DE DIREITO', '01'), ('FAMED', 'FACULDADE DE MEDICINA', '02'), "
                    "('INFI', 'INSTITUTO DE FISICA', '03'), ('ECA', 'ESCOLA DE ARTES', NULL)");
    // The session's user name and code later appear in the list's status bar as "code - user".
    FSessao = FBanco.novaSessao("JOAO", "1234");
}

std::unique_ptr<TListaTeste> TstTemplates::abrirLista(TSessao &sessao)
{
    auto lista = std::make_unique<TListaTeste>(sessao);
    // The unique_ptr owns the list, so closing it through its exit action must hide it, not delete
    // it.
    lista->setAttribute(Qt::WA_DeleteOnClose, false);
    lista->show();
    // Null when the window is never exposed. Each caller checks it with QVERIFY before use.
    if (!QTest::qWaitForWindowExposed(lista.get()))
        return nullptr;
    lista->filtrar();
    return lista;
}

namespace {
// Returns the field names of the columns not hidden in the grid, in model order.
QStringList visiveis(const TfrmTemplateLista &l)
{
    QStringList r;
    for (int c = 0; c < l.grid->model()->columnCount(); ++c)
        if (!l.grid->isColumnHidden(c))
            r << l.Lista->campos().fieldName(c);
    return r;
}
} // namespace

void TstTemplates::coluna_oculta_fica_oculta_para_o_mesmo_usuario_e_aparece_para_outro()
{
    const QString linhas =
        "SELECT string_agg(usuario || ':' || campo || '=' || largura, ' ' ORDER BY usuario COLLATE \"C\", campo) "
        "FROM secretaria.sys_colunas_lista WHERE form = 'frmListaTeste'";
    {
        auto lista = abrirLista(*FSessao);
        QVERIFY(lista);
        // Opening the list stores the constructor widths for sigla, nome and codigo under the
        // session user. The id column gets no row.
        QCOMPARE(FBanco.valor(linhas).toString(), QStringLiteral("JOAO:codigo=70 JOAO:nome=260 JOAO:sigla=90"));
        QCOMPARE(visiveis(*lista), (QStringList{"id", "sigla", "nome", "codigo"}));
        lista->mnColunasVisiveis->trigger();
        QVERIFY(lista->lstColunas);
        // Only three of the four columns are offered, and item 0 is Sigla.
        QCOMPARE(lista->lstColunas->count(), 3);
        lista->lstColunas->item(0)->setCheckState(Qt::Unchecked); // Sigla
        QCOMPARE(visiveis(*lista), (QStringList{"id", "nome", "codigo"}));
        lista->btFecharColunas->click();
        QVERIFY(!lista->mnColunasVisiveis->isChecked());
    }
    // A second user that differs only in letter case must not see the first user's hidden column.
    auto outra = FBanco.novaSessao("joao", "1234");
    {
        auto lista = abrirLista(*outra);
        QCOMPARE(visiveis(*lista), (QStringList{"id", "sigla", "nome", "codigo"}));
    }
    auto lista = abrirLista(*FSessao);
    QCOMPARE(visiveis(*lista), (QStringList{"id", "nome", "codigo"}));
    // Rebuilding the chooser reads the stored state back: Sigla unchecked, Nome checked.
    lista->criarColunasSelecao();
    QCOMPARE(lista->lstColunas->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(lista->lstColunas->item(1)->checkState(), Qt::Checked);
    lista->lstColunas->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(visiveis(*lista), (QStringList{"id", "sigla", "nome", "codigo"}));
    // The column comes back 80 wide, and that width is what gets stored: the stored row for this
    // user's sigla reads 80, while the other user's row keeps 90.
    QCOMPARE(lista->grid->columnWidth(1), 80);
    QCOMPARE(FBanco.valor(linhas).toString(),
             QStringLiteral("JOAO:codigo=70 JOAO:nome=260 JOAO:sigla=80 joao:codigo=70 joao:nome=260 joao:sigla=90"));
}

void TstTemplates::largura_arrastada_fica_gravada()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    QHeaderView *h = lista->grid->horizontalHeader();
    const int nome = lista->Lista->campos().indexOf("nome");
    // One pixel inside the right border of the nome section, where the resize handle is.
    const int borda = h->sectionViewportPosition(nome) + h->sectionSize(nome) - 1;
    const int y = h->height() / 2;
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(borda, y));
    QTest::mouseMove(h->viewport(), QPoint(borda + 40, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(borda + 40, y));
    // Dragged 40 pixels from 260, giving 300, and stored at once for the session user.
    QCOMPARE(h->sectionSize(nome), 300);
    QCOMPARE(FBanco.valor("SELECT largura FROM secretaria.sys_colunas_lista WHERE usuario = 'JOAO' AND campo = 'nome'")
                 .toInt(),
             300);
    // widths the program sets (opening the list again) are not taken for the person's
    lista->filtrar();
    // After the list is reopened, no stored nome row for any user holds a width other than 300.
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_colunas_lista WHERE largura <> 300 AND campo = 'nome'")
                 .toInt(),
             0);
    QCOMPARE(h->sectionSize(nome), 300);
}

void TstTemplates::cabecalho_ordena_so_por_colunas_conhecidas()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    QHeaderView *h = lista->grid->horizontalHeader();
    // Clicks the middle of the section shown for the named field.
    const auto clicar = [&](const QString &campo) {
        const int c = lista->Lista->campos().indexOf(campo);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    };
    const auto siglas = [&] {
        QStringList r;
        for (int l = 0; l < lista->grid->model()->rowCount(); ++l)
            r << lista->grid->model()->index(l, 1).data().toString();
        return r;
    };
    // Name order and sigla order agree for these four rows, so the first sigla click (ascending)
    // keeps this order and the second (DESC) reverses it.
    QCOMPARE(siglas(), (QStringList{"ECA", "FADIR", "FAMED", "INFI"})); // by name
    clicar("sigla");
    QCOMPARE(lista->coluna, QStringLiteral("sigla"));
    QCOMPARE(siglas(), (QStringList{"ECA", "FADIR", "FAMED", "INFI"}));
    clicar("sigla");
    QCOMPARE(lista->ordem, QStringLiteral("DESC"));
    QCOMPARE(siglas(), (QStringList{"INFI", "FAMED", "FADIR", "ECA"}));
    QCOMPARE(h->sortIndicatorSection(), 1);
    // The empty sort expression makes the click a no-op: column, indicator and order stay as they
    // were.
    clicar("codigo"); // not a sort column
    QCOMPARE(lista->coluna, QStringLiteral("sigla"));
    QCOMPARE(h->sortIndicatorSection(), 1);
    QCOMPARE(siglas(), (QStringList{"INFI", "FAMED", "FADIR", "ECA"}));

    // Values carrying extra statements are written straight into the sort state. ordenacao ignores
    // them and falls back to the given default expression, ascending.
    lista->coluna = "nome; DROP TABLE secretaria.faculdades; --";
    lista->ordem = "ASC; DROP TABLE secretaria.faculdades";
    QCOMPARE(lista->ordem_("f.nome"), QStringLiteral("ORDER BY f.nome ASC"));
    lista->filtrar();
    QVERIFY(!lista->Lista->sql().contains("DROP"));
    QCOMPARE(siglas(), (QStringList{"ECA", "FADIR", "FAMED", "INFI"}));
}

void TstTemplates::exportar_grava_planilha_com_as_colunas_visiveis_e_abre()
{
    TMensagensTeste msgs;
    TReceptorUrl receptor;
    // File URLs reach the receptor only until the handler is unset right after the export, so
    // later tests are not affected.
    QDesktopServices::setUrlHandler("file", &receptor, "abrir");
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    lista->criarColunasSelecao();
    lista->lstColunas->item(0)->setCheckState(Qt::Unchecked); // Sigla
    // Hides Sigla and filters to the two faculties whose name contains "faculdade".
    lista->txtBusca->setText("faculdade");
    lista->filtrar();
    QTemporaryDir dir;
    // The file dialog's answer has no extension, and the export appends .xlsx to it.
    msgs.responderArquivo(dir.filePath("faculdades"));
    lista->mnExportarXLS->trigger();
    QDesktopServices::unsetUrlHandler("file");
    // Exactly one dialog was shown: the save dialog, with its title and the xlsx filter.
    QCOMPARE(msgs.textos(), QStringList{"Exportar para XLS / Excel files (*.xlsx)"});
    const QString arquivo = dir.filePath("faculdades.xlsx");
    QCOMPARE(receptor.urls, QList<QUrl>{QUrl::fromLocalFile(arquivo)});
    const QString id = FBanco.valor("SELECT id FROM secretaria.faculdades WHERE sigla = 'FADIR'").toString();
    const QString id2 = FBanco.valor("SELECT id FROM secretaria.faculdades WHERE sigla = 'FAMED'").toString();
    // The header row holds the visible titles only. Each data row holds id, name and code, with no
    // sigla.
    QCOMPARE(lerPlanilha(arquivo),
             (QList<QStringList>{
                 {"#", "Nome", "Código"}, {id, "FACULDADE DE DIREITO", "01"}, {id2, "FACULDADE DE MEDICINA", "02"}}));
    QVERIFY(celulas(arquivo, "xl/workbook.xml").contains("name=\"lista.xls\""));

    msgs.responderArquivo(std::nullopt); // cancelled: nothing written, nothing opened
    lista->mnExportarXLS->trigger();
    // Only the first file exists after the cancelled export.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"faculdades.xlsx"});
}

void TstTemplates::visualizar_impressao_abre_a_previa()
{
    TMensagensTeste msgs;
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    bool previa = false;
    // Records whether the dialog opened by Ctrl+P is the print preview.
    msgs.aoAbrirDialogo([&](QDialog &d) { previa = qobject_cast<QPrintPreviewDialog *>(&d) != nullptr; });
    QTest::keyClick(lista->grid, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(previa);
    QVERIFY(msgs.roteiroCumprido());
}

void TstTemplates::barra_de_filtro_mostra_os_filtros_ativos_e_fecha_cada_um()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    QVERIFY(lista->lbNenhumFiltro->isVisible());
    QCOMPARE(lista->lbNenhumFiltro->text(), QStringLiteral("Nenhum filtro adicionado..."));
    QVERIFY(!lista->btAdicionarFiltro->isVisible());
    // Three filters, of which the first and third are active, so two tabs appear and tab 1 shows
    // the third filter's title.
    lista->Filtros = {TTipoFiltro(1, true, "curso", "Curso"), TTipoFiltro(2, false, "ano", "Ano de ingresso"),
                      TTipoFiltro(3, true, "situacao", "Situação")};
    lista->mostrarFiltros();
    QCOMPARE(lista->ItensFiltrados->count(), 2);
    QCOMPARE(lista->ItensFiltrados->tabText(1), QStringLiteral("Situação"));
    QVERIFY(!lista->lbNenhumFiltro->isVisible());
    QVERIFY(lista->btAdicionarFiltro->isVisible());
    const int antes = lista->consultas;
    // Closing tab 0 deactivates the first filter and reruns the query exactly once. The third
    // filter stays active.
    emit lista->ItensFiltrados->tabCloseRequested(0);
    QCOMPARE(lista->consultas, antes + 1);
    QVERIFY(!lista->Filtros[0].filtrar);
    QVERIFY(lista->Filtros[2].filtrar);
    QCOMPARE(lista->ItensFiltrados->count(), 1);
    // Clearing removes every tab, deactivates the remaining filter and brings back the "no filter"
    // label.
    lista->limparFiltro();
    QCOMPARE(lista->ItensFiltrados->count(), 0);
    QVERIFY(!lista->Filtros[2].filtrar);
    QVERIFY(lista->lbNenhumFiltro->isVisible());
}

void TstTemplates::enter_na_grade_abre_o_registro_e_conta_os_itens()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    // Four seeded rows give "Itens: 4".
    QCOMPARE(lista->pnItens->text(), QStringLiteral("Itens: 4"));
    QCOMPARE(lista->pnUsuario->text(), QStringLiteral("1234 - JOAO"));
    lista->grid->setFocus();
    // With rows present, Return on the grid calls abrirRegistro once.
    QTest::keyClick(lista->grid, Qt::Key_Return);
    QCOMPARE(lista->abertos, 1);
    lista->txtBusca->setFocus();
    QTest::keyClicks(lista->txtBusca, "nada assim");
    // Return in the search box reruns the query. Nothing matches, so the grid is empty.
    QTest::keyClick(lista->txtBusca, Qt::Key_Return);
    QCOMPARE(lista->pnItens->text(), QStringLiteral("Itens: 0"));
    lista->grid->setFocus();
    // On an empty grid Return opens nothing, so the count stays 1.
    QTest::keyClick(lista->grid, Qt::Key_Return);
    QCOMPARE(lista->abertos, 1);
    lista->mnSair->trigger();
    QVERIFY(!lista->isVisible());
}

void TstTemplates::janela_de_registro_tem_faixa_e_menu_de_aplicacao()
{
    QWidget dono;
    auto *form = new TFormTeste;
    // Passing the form's own window flags keeps it a top-level window while dono owns it and
    // deletes it at scope end.
    form->setParent(&dono, form->windowFlags());
    QVERIFY(form->isWindow());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->ribbon->tabText(0), QStringLiteral("Página inicial"));
    QStringList itens;
    for (QAction *a : form->mnAplicacao->actions())
        if (!a->isSeparator())
            itens << a->text();
    QCOMPARE(itens, (QStringList{"Sair", "Novo", "Alterar", "Salvar", "Salvar e Fechar", "Imprimir"}));
    // salvar returns false, so "Salvar e Fechar" calls it once and the form stays open.
    form->mnSalvarFechar->trigger();
    QCOMPARE(form->salvos, 1);
    QVERIFY(form->isVisible()); // not saved: stays open
    form->resultadoSalvar = true;
    form->mnSalvarFechar->trigger();
    QVERIFY(!form->isVisible());
    form->show();
    // Sair closes without saving: salvos stays at 2.
    form->mnSair->trigger();
    QVERIFY(!form->isVisible());
    QCOMPARE(form->salvos, 2);
}

void TstTemplates::dialogo_de_filtro_confirma_e_cancela()
{
    TFiltroTeste filtro;
    QVERIFY(!filtro.windowIcon().isNull());
    filtro.show();
    QVERIFY(QTest::qWaitForWindowExposed(&filtro));
    // confirmar refuses with an empty year, so the dialog stays open.
    filtro.btConfirmar->click();
    QVERIFY(filtro.isVisible()); // its own check refused
    filtro.ano->setText("2020");
    filtro.btConfirmar->click();
    QCOMPARE(filtro.result(), int(QDialog::Accepted));
    filtro.show();
    filtro.btCancelar->click();
    QCOMPARE(filtro.result(), int(QDialog::Rejected));
}

void TstTemplates::todo_controle_interativo_tem_nome()
{
    auto lista = abrirLista(*FSessao);
    QVERIFY(lista);
    lista->criarColunasSelecao();
    // One active filter, so a closable filter tab exists and gets its name checked.
    lista->Filtros = {TTipoFiltro(1, true, "curso", "Curso: Direito")};
    lista->mostrarFiltros();
    TfrmSelecaoFaculdades selecao(*FSessao);
    TFormTeste form;
    // The extra ribbon buttons and the extra page are added only so their names are checked too.
    form.pgPaginaInicial->botao("Registro", "btNovoTeste", "Novo", TIcone::Novo);
    form.pgPaginaInicial->botao("Registro", "btSalvarTeste", "Salvar", TIcone::Salvar);
    form.pgPaginaInicial->botao("Documentos", "btImprimirTeste", "Imprimir", TIcone::Imprimir);
    form.adicionarPagina("Histórico", "pgHistoricoTeste");
    TFiltroTeste filtro;
    TFrmBaseGenerico generico;
    const QList<QWidget *> telas{lista.get(), &selecao, &form, &filtro, &generico};
    for (QWidget *t : telas) {
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        // Lists the interactive widgets with no object name. On failure their descriptions appear
        // in the message, one per line.
        const QStringList semNome = widgetsSemNome(t);
        QVERIFY2(semNome.isEmpty(), qPrintable(semNome.join(u'\n')));
        QVERIFY(!t->objectName().isEmpty());
        // The screenshot is named after the screen's object name, which the line above requires to
        // be set.
        capturarTela(t, t->objectName());
    }
}

QTEST_MAIN(TstTemplates)
#include "tst_templates.moc"
