/*
 * Drives the properties screen and the message editor and list through real key presses, mouse
 * clicks and menu actions against a test database, checking what each action stores, which buttons
 * show and which message boxes appear. initTestCase creates the user, the group, the message
 * rights and a course with its structure once, then looks up the unit rows of that course and its
 * faculty. init resets the properties to three known rows, empties the messages and grants full
 * rights on the properties screen before every test. abrir records the screen in FTela so that
 * cleanup deletes it; delete on a null QPointer does nothing.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "admin/UnCadastroMensagens.h"
#include "admin/UnListaMensagens.h"
#include "admin/UnPropriedades.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {
// The same login and siape identify the employee created by the factory and the session the
// screens run under.
const QString Login = QStringLiteral("ana.prop");
const QString Siape = QStringLiteral("2000001");

// Reads a cell's display data from the grid's model as text.
QString celula(const QTableView *grid, int linha, int coluna)
{
    return grid->model()->index(linha, coluna).data().toString();
}

// Triggers the first action whose text matches exactly. QFAIL returns only from this helper, so
// the caller keeps running after the failure is recorded.
void escolher(QMenu *menu, const QString &texto)
{
    for (QAction *a : menu->actions())
        if (a->text() == texto) {
            a->trigger();
            return;
        }
    QFAIL(qPrintable("no menu entry " + texto));
}
} // namespace

class TstPropriedades : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { delete FTela; }

    void abre_com_as_propriedades_em_ordem_e_navegando();
    void teclas_da_edicao_data();
    void teclas_da_edicao();
    void esc_cancela_a_edicao_e_o_segundo_esc_fecha();
    void novo_grava_e_tab_passa_ao_valor();
    void gravacao_recusada_fica_em_edicao_data();
    void gravacao_recusada_fica_em_edicao();
    void remover_so_com_sim_data();
    void remover_so_com_sim();
    void sem_direito_botao_e_tecla_nao_agem();

    void escopo_do_aviso_gravado_data();
    void escopo_do_aviso_gravado();
    void aviso_aberto_mostra_o_escopo_e_salvo_sem_mudar_o_mantem_data();
    void aviso_aberto_mostra_o_escopo_e_salvo_sem_mudar_o_mantem();
    void lista_de_avisos_mais_novos_primeiro_e_recarrega_apos_o_editor();
    void todo_controle_das_telas_tem_nome();

private:
    TfrmPropriedades *abrir();
    void direitos(bool novo, bool editar, bool excluir);
    QString valorGravado(const QString &propriedade) const;
    void editarLinha(int linha);

    TBancoTeste FBanco;
    std::unique_ptr<TFabricaTeste> FFabrica;
    std::unique_ptr<TSessao> FSessao;
    QPointer<TfrmPropriedades> FTela;
    // Group that receives both the message rights and, per test, the property-screen rights.
    int FGrupo = 0;
    TFabricaTeste::Curso FCurso;
    // Unit ids of the course's faculty and of the course itself, resolved once; the data tables'
    // -1 and -2 are replaced by these before comparing.
    int FUnidadeFaculdade = 0, FUnidadeCurso = 0;
};

// The database must start before the factory can write. The session is created last, after the
// user, group and rights exist.
void TstPropriedades::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    FFabrica = std::make_unique<TFabricaTeste>(FBanco);
    FFabrica->funcionario(Login, Siape);
    FGrupo = FFabrica->grupo(QStringLiteral("Administração"), 1);
    FFabrica->membro(FGrupo, Siape);
    FFabrica->direito(FGrupo, Siape, QStringLiteral("MENSAGEM"), QStringLiteral("MENSAGEM"), true, true, true, true);
    FCurso = FFabrica->cursoComEstrutura(QStringLiteral("DIR01"), QStringLiteral("DIREITO"));
    // The faculty's unit row is the one with tipo 'F' for its faculty id; the course's unit row
    // has tipo 'C' for its course id.
    FUnidadeFaculdade = FBanco
                            .valor(QStringLiteral(
                                       "SELECT id FROM secretaria.unidades_kwen WHERE tipo = 'F' AND faculdade_id = %1")
                                       .arg(FCurso.faculdade))
                            .toInt();
    FUnidadeCurso = FBanco
                        .valor(
                            QStringLiteral("SELECT id FROM secretaria.unidades_kwen WHERE tipo = 'C' AND curso_id = %1")
                                .arg(FCurso.curso))
                        .toInt();
    FSessao = FBanco.novaSessao(Login, Siape);
}

void TstPropriedades::init()
{
    // Three rows whose names sort as Motivo Nome Social, Servidor Relatorio and URL Matricula
    // Veterano, the order later tests index by.
    FBanco.executar(
        QStringLiteral("DELETE FROM secretaria.sys_propriedades;"
                       "INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES ('URL Matricula Veterano', "
                       "'https://m.exemplo'),"
                       " ('Servidor Relatorio', 'http://rel:8080'), ('Motivo Nome Social', 'Nome civil: %s');"
                       "DELETE FROM secretaria.sys_mensagens;"));
    direitos(true, true, true);
}

// Sets the last three flags (new, edit, delete) of the properties/Cadastro right; the flag before
// them is always true.
void TstPropriedades::direitos(bool novo, bool editar, bool excluir)
{
    FFabrica->direito(FGrupo, Siape, QStringLiteral("propriedades"), QStringLiteral("Cadastro"), true, novo, editar,
                      excluir);
}

TfrmPropriedades *TstPropriedades::abrir()
{
    // If the window cannot be activated the helper only warns, and keyboard-driven checks are left
    // to fail on their own.
    FTela = new TfrmPropriedades(*FSessao);
    if (!mostrarAtiva(FTela))
        qWarning("properties window not active");
    return FTela;
}

QString TstPropriedades::valorGravado(const QString &propriedade) const
{
    // Reads straight from the table, independent of the screen's model.
    return FBanco.conexao()
        .valor(QStringLiteral("SELECT valor FROM secretaria.sys_propriedades WHERE propriedade = :p"),
               {{"p", propriedade}})
        .toString();
}

void TstPropriedades::editarLinha(int linha)
{
    // Selects column 0 of the row and presses F3, which leaves focus on the in-place name editor.
    FTela->grid->setCurrentIndex(FTela->grid->model()->index(linha, 0));
    QTest::keyClick(FTela->grid, Qt::Key_F3);
}

void TstPropriedades::abre_com_as_propriedades_em_ordem_e_navegando()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    // Rows come out in name order: row 0 is Motivo Nome Social and row 1 is Servidor Relatorio.
    QCOMPARE(t->grid->model()->rowCount(), 3);
    QCOMPARE(celula(t->grid, 0, 0), QStringLiteral("Motivo Nome Social"));
    QCOMPARE(celula(t->grid, 1, 0), QStringLiteral("Servidor Relatorio"));
    QCOMPARE(celula(t->grid, 1, 1), QStringLiteral("http://rel:8080"));
    QCOMPARE(t->grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Propriedade"));
    QCOMPARE(t->grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    QVERIFY(t->btNovo->isVisible() && t->btEditar->isVisible() && t->btRemover->isVisible());
    QVERIFY(!t->btSalvar->isVisible() && !t->btCancelar->isVisible());
    QCOMPARE(t->btNovo->toolTip(), QStringLiteral("Novo [F2]"));
    QCOMPARE(t->btEditar->toolTip(), QStringLiteral("Editar [F3]"));
    QCOMPARE(t->btRemover->toolTip(), QStringLiteral("Clique aqui para remover o registro selecionado"));
    QCOMPARE(t->grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(t->grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(t->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(msgs.mostradas().isEmpty());
    capturarTela(t, QStringLiteral("propriedades"));
}

// Every key ends editing, but only F10 stores the typed value and shows the success box; F12, Esc
// and F5 keep the old value with no box.
void TstPropriedades::teclas_da_edicao_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("F10 salva") << int(Qt::Key_F10) << "http://novo:9"
                               << QStringList{"Sucesso:  / A Propriedade foi salva!"};
    QTest::newRow("F12 cancela") << int(Qt::Key_F12) << "http://rel:8080" << QStringList{};
    QTest::newRow("Esc cancela") << int(Qt::Key_Escape) << "http://rel:8080" << QStringList{};
    QTest::newRow("F5 relê a grade") << int(Qt::Key_F5) << "http://rel:8080" << QStringList{};
}

void TstPropriedades::teclas_da_edicao()
{
    QFETCH(int, tecla);
    QFETCH(QString, gravado);
    QFETCH(QStringList, mensagens);
    TMensagensTeste msgs;
    auto *t = abrir();
    editarLinha(1);
    QVERIFY(t->editando());
    QVERIFY(t->btSalvar->isVisible() && t->btCancelar->isVisible() && !t->btNovo->isVisible());
    // Tab moves from the name cell to the value cell, both edited in place
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *valor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(valor);
    QCOMPARE(valor->objectName(), QStringLiteral("edtValor"));
    // Selecting everything first makes the typed text replace the old value instead of extending
    // it.
    valor->selectAll();
    QTest::keyClicks(valor, "http://novo:9");
    QTest::keyClick(valor, Qt::Key(tecla));
    QVERIFY(!t->editando());
    QVERIFY(t->isVisible());
    QVERIFY(t->btNovo->isVisible() && !t->btSalvar->isVisible());
    QCOMPARE(valorGravado("Servidor Relatorio"), gravado);
    QCOMPARE(celula(t->grid, 1, 1), gravado);
    // Whatever the key, the grid and the database must agree afterwards, and the selection must
    // stay on row 1.
    QCOMPARE(t->grid->currentIndex().row(), 1);
    QCOMPARE(msgs.textos(), mensagens);
}

void TstPropriedades::esc_cancela_a_edicao_e_o_segundo_esc_fecha()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    editarLinha(0);
    auto *nome = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(nome);
    QTest::keyClicks(nome, "X");
    // The first Esc discards the typed X and leaves the window open; the second Esc, sent to the
    // grid, closes it.
    QTest::keyClick(nome, Qt::Key_Escape);
    QVERIFY(!t->editando());
    QVERIFY(t->isVisible());
    QCOMPARE(celula(t->grid, 0, 0), QStringLiteral("Motivo Nome Social"));
    QTest::keyClick(t->grid, Qt::Key_Escape);
    QVERIFY(!t->isVisible());
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstPropriedades::novo_grava_e_tab_passa_ao_valor()
{
    TMensagensTeste msgs;
    auto *t = abrir();
    // F2 appends a fourth row at index 3 and enters editing with focus on its name.
    QTest::keyClick(t->grid, Qt::Key_F2);
    QVERIFY(t->editando());
    QCOMPARE(t->grid->model()->rowCount(), 4);
    QCOMPARE(t->grid->currentIndex().row(), 3);
    QTest::keyClicks(QApplication::focusWidget(), "Nova & Chave");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "valor 'com' aspas");
    QTest::mouseClick(t->btSalvar, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Sucesso:  / A Propriedade foi salva!"});
    // A name with '&' and a value with single quotes must be stored exactly as typed.
    QCOMPARE(valorGravado("Nova & Chave"), QStringLiteral("valor 'com' aspas"));
    // After saving, the row's position is not fixed, so the new name is read at whatever row is
    // current.
    QCOMPARE(celula(t->grid, t->grid->currentIndex().row(), 0), QStringLiteral("Nova & Chave"));
    QVERIFY(!t->editando());
}

// An empty name and a name that differs from an existing one only in letter case must both be
// refused.
void TstPropriedades::gravacao_recusada_fica_em_edicao_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("sem nome") << "";
    QTest::newRow("nome repetido em outra caixa") << "SERVIDOR RELATORIO";
}

void TstPropriedades::gravacao_recusada_fica_em_edicao()
{
    QFETCH(QString, nome);
    TMensagensTeste msgs;
    auto *t = abrir();
    QTest::keyClick(t->grid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), nome);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    // the screen's own explanation is the one box
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Erro:  / Não foi possível salvar a Propriedade!")});
    QVERIFY(t->editando());
    QVERIFY(t->btSalvar->isVisible());
    QCOMPARE(celula(t->grid, 3, 0), nome);
    // The refused save leaves only the three rows written by init.
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_propriedades").toInt(), 3);
    // the person may correct the row and save it after all
    QTest::keyClick(t->grid, Qt::Key_F12);
    QVERIFY(!t->editando());
    QCOMPARE(t->grid->model()->rowCount(), 3);
}

// Yes removes the row (2 remain, with a success box); No keeps all 3 and shows only the
// confirmation.
void TstPropriedades::remover_so_com_sim_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<int>("restantes");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("Sim") << int(QMessageBox::Yes) << 2
                         << QStringList{"Cuidado: EXCLUSÃO / Deseja realmente excluir este registro?",
                                        "Sucesso:  / A Propriedade foi excluida!"};
    QTest::newRow("Não") << int(QMessageBox::No) << 3
                         << QStringList{"Cuidado: EXCLUSÃO / Deseja realmente excluir este registro?"};
}

void TstPropriedades::remover_so_com_sim()
{
    QFETCH(int, resposta);
    QFETCH(int, restantes);
    QFETCH(QStringList, mensagens);
    TMensagensTeste msgs;
    auto *t = abrir();
    // Row 2 in name order is URL Matricula Veterano, so its count is restantes - 2: 0 after Yes, 1
    // after No.
    t->grid->setCurrentIndex(t->grid->model()->index(2, 0));
    // The answer is queued before the click so the confirmation box receives it.
    msgs.responder(QMessageBox::StandardButton(resposta));
    QTest::mouseClick(t->btRemover, Qt::LeftButton);
    QCOMPARE(msgs.textos(), mensagens);
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.sys_propriedades").toInt(), restantes);
    QCOMPARE(
        FBanco.valor("SELECT count(*) FROM secretaria.sys_propriedades WHERE propriedade = 'URL Matricula Veterano'")
            .toInt(),
        restantes - 2);
    QCOMPARE(t->grid->model()->rowCount(), restantes);
}

void TstPropriedades::sem_direito_botao_e_tecla_nao_agem()
{
    TMensagensTeste msgs;
    // Delete stays allowed while new and edit are withheld.
    direitos(false, false, true);
    auto *t = abrir();
    QVERIFY(!t->btNovo->isEnabled());
    QVERIFY(!t->btEditar->isEnabled());
    QVERIFY(t->btRemover->isEnabled());
    QTest::keyClick(t->grid, Qt::Key_F2);
    QTest::keyClick(t->grid, Qt::Key_F3);
    // A double click on a value cell must not start editing either.
    QTest::mouseDClick(t->grid->viewport(), Qt::LeftButton, {},
                       t->grid->visualRect(t->grid->model()->index(0, 1)).center());
    QVERIFY(!t->editando());
    QCOMPARE(t->grid->model()->rowCount(), 3);
    QVERIFY(msgs.mostradas().isEmpty());
}

void TstPropriedades::escopo_do_aviso_gravado_data()
{
    // choices in order: "F:" on the faculty button's menu, "C:" on the course button's
    QTest::addColumn<QStringList>("escolhas");
    QTest::addColumn<QString>("tipo");
    // Rows with scope U are expected to store unit_id 67.
    QTest::addColumn<int>("unidade"); // -1 the faculty's unit, -2 the course's
    const QString dir = QStringLiteral("F:FACULDADE DE DIREITO"), curso = QStringLiteral("C:[DIR01]DIREITO");
    // Saving without choosing anything keeps the default, which is the whole university.
    QTest::newRow("novo sem escolher") << QStringList{} << "U" << 67;
    QTest::newRow("uma faculdade") << QStringList{dir} << "F" << -1;
    QTest::newRow("um curso") << QStringList{dir, curso} << "C" << -2;
    // Choosing the course and then Toda a faculdade goes back to the faculty scope with the
    // faculty's unit.
    QTest::newRow("curso e depois toda a faculdade") << QStringList{dir, curso, "C:Toda a faculdade"} << "F" << -1;
    QTest::newRow("curso mostrado e depois toda a universidade")
        << QStringList{dir, curso, "F:Toda a universidade"} << "U" << 67;
}

void TstPropriedades::escopo_do_aviso_gravado()
{
    QFETCH(QStringList, escolhas);
    QFETCH(QString, tipo);
    QFETCH(int, unidade);
    if (unidade == -1)
        unidade = FUnidadeFaculdade;
    if (unidade == -2)
        unidade = FUnidadeCurso;
    TMensagensTeste msgs;
    // A null id opens the editor for a new message; its course menu starts with only Toda a
    // faculdade.
    TfrmCadastroMensagens editor(*FSessao, QVariant());
    editor.show();
    QCOMPARE(editor.btFaculdade->text(), QStringLiteral("Toda a universidade"));
    QCOMPARE(editor.mnCursos->actions().size(), 1);
    QCOMPARE(editor.mnCursos->actions().first()->text(), QStringLiteral("Toda a faculdade"));
    QVERIFY(!editor.btSalvarNovo->isVisible());
    for (const QString &e : escolhas) {
        escolher(e.startsWith(u'F') ? editor.mnFaculdades : editor.mnCursos, e.mid(2));
        // Each choice must also change the caption of the button that owns the menu.
        QCOMPARE((e.startsWith(u'F') ? editor.btFaculdade : editor.btCurso)->text(), e.mid(2));
    }
    QTest::keyClicks(editor.edtTitulo, "Aviso & prazo");
    QTest::mouseClick(editor.btSalvar, Qt::LeftButton);
    QVERIFY(msgs.mostradas().isEmpty());
    QSqlQuery q = FBanco.conexao().executar("SELECT tipo, unidade_id, titulo, tipo_mensagem, sistema, data_cadastro, "
                                            "data_inicio, data_fim FROM secretaria.sys_mensagens");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), tipo);
    QCOMPARE(q.value(1).toInt(), unidade);
    QCOMPARE(q.value(2).toString(), QStringLiteral("Aviso & prazo"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("ALERTA"));
    QCOMPARE(q.value(4).toString(), QStringLiteral("TORVELO-Professor"));
    // A new message stores today's date in data_cadastro, data_inicio and data_fim.
    for (int c : {5, 6, 7})
        QCOMPARE(q.value(c).toDate(), QDate::currentDate());
}

void TstPropriedades::aviso_aberto_mostra_o_escopo_e_salvo_sem_mudar_o_mantem_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("unidade");
    QTest::addColumn<QString>("botaoFaculdade");
    QTest::addColumn<QString>("botaoCurso");
    // A message scoped to the whole university leaves the course button asking for a faculty.
    QTest::newRow("U") << "U" << 67 << "Toda a universidade"
                       << "Selecione uma faculdade...";
    QTest::newRow("F") << "F" << -1 << "FACULDADE DE DIREITO"
                       << "Toda a faculdade";
    QTest::newRow("C") << "C" << -2 << "FACULDADE DE DIREITO"
                       << "[DIR01]DIREITO";
}

void TstPropriedades::aviso_aberto_mostra_o_escopo_e_salvo_sem_mudar_o_mantem()
{
    QFETCH(QString, tipo);
    QFETCH(int, unidade);
    QFETCH(QString, botaoFaculdade);
    QFETCH(QString, botaoCurso);
    if (unidade == -1)
        unidade = FUnidadeFaculdade;
    if (unidade == -2)
        unidade = FUnidadeCurso;
    TMensagensTeste msgs;
    // The stored message keeps the unaccented system name, while the editor's combo box shows the
    // accented one.
    const QVariant id = FBanco.conexao().valor(
        "INSERT INTO secretaria.sys_mensagens (titulo, tipo, unidade_id, sistema, tipo_mensagem, data_cadastro) "
        "VALUES ('Antigo', :tipo, :u, 'TORVELO-Academico', 'MENSAGEM', DATE '2024-01-05') RETURNING id",
        {{"tipo", tipo}, {"u", unidade}});
    TfrmCadastroMensagens editor(*FSessao, id);
    editor.show();
    QCOMPARE(editor.btFaculdade->text(), botaoFaculdade);
    QCOMPARE(editor.btCurso->text(), botaoCurso);
    QCOMPARE(editor.cbSistema->currentText(), QStringLiteral("TORVELO-Acadêmico"));
    QCOMPARE(editor.cbTipoMensagem->currentText(), QStringLiteral("Mensagem"));
    // The course menu gains an entry for the faculty's course once the stored scope names a
    // faculty.
    QCOMPARE(editor.mnCursos->actions().size(), tipo == "U" ? 1 : 2);
    editor.edtTexto->setPlainText("corpo novo");
    // Only the body changes, so saving must keep tipo and unidade_id as inserted.
    QTest::mouseClick(editor.btSalvar, Qt::LeftButton);
    QVERIFY(msgs.mostradas().isEmpty());
    QSqlQuery q = FBanco.conexao().executar(
        "SELECT tipo, unidade_id, texto, sistema FROM secretaria.sys_mensagens WHERE id = :id", {{"id", id}});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), tipo);
    QCOMPARE(q.value(1).toInt(), unidade);
    QCOMPARE(q.value(2).toString(), QStringLiteral("corpo novo"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("TORVELO-Academico"));
}

void TstPropriedades::lista_de_avisos_mais_novos_primeiro_e_recarrega_apos_o_editor()
{
    TMensagensTeste msgs;
    // Two messages with different dates; the list must show Recente before Velho.
    FBanco.executar(
        QStringLiteral("INSERT INTO secretaria.sys_mensagens (titulo, tipo, unidade_id, data_cadastro) VALUES "
                       "('Velho', 'U', 67, DATE '2023-02-01'), ('Recente', 'U', 67, DATE '2024-06-01')"));
    TfrmListaMensagens lista(*FSessao);
    lista.show();
    QVERIFY(!lista.txtProcurar->isVisible());
    QVERIFY(!lista.btImprimir->isVisible());
    QCOMPARE(lista.windowTitle(), QStringLiteral("Lista de Mensagens"));
    auto *m = lista.Lista->modelo();
    QCOMPARE(m->rowCount(), 2);
    QCOMPARE(m->record(0).value("titulo").toString(), QStringLiteral("Recente"));
    QCOMPARE(m->record(0).value("unidade").toString(), QStringLiteral("KWEN"));
    QStringList titulos;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!lista.grid->isColumnHidden(c))
            titulos << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(titulos,
             (QStringList{"Tipo mensagem", "Sistema", "Titulo", "Texto", "Data cadastro", "Data inicio", "Hora inicio",
                          "Data fim", "Hora fim"}));

    // The script runs inside the modal editor that btNovo opens: choose the faculty, type a title
    // and save.
    msgs.aoAbrirDialogo([&](QDialog &d) {
        auto *editor = qobject_cast<TfrmCadastroMensagens *>(&d);
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Cadastrar mensagens"));
        QVERIFY(widgetsSemNome(editor).isEmpty());
        escolher(editor->mnFaculdades, QStringLiteral("FACULDADE DE DIREITO"));
        QTest::keyClicks(editor->edtTitulo, "Novo aviso");
        editor->btSalvar->click();
    });
    lista.btNovo->click();
    QVERIFY(msgs.roteiroCumprido());
    // After the editor closes the list reloads, and the new message, dated today, comes first with
    // its course's unit.
    QCOMPARE(m->rowCount(), 3);
    QCOMPARE(m->record(0).value("titulo").toString(), QStringLiteral("Novo aviso"));
    QCOMPARE(m->record(0).value("unidade").toString(), QStringLiteral("DIR01"));

    // a double click edits the row in the same dialog
    QString aberto;
    msgs.aoAbrirDialogo([&](QDialog &d) { aberto = static_cast<TfrmCadastroMensagens &>(d).edtTitulo->text(); });
    // After the reload row 1 is Recente, so the double click must open the editor on that message.
    lista.grid->setCurrentIndex(m->index(1, 3));
    emit lista.grid->doubleClicked(lista.grid->currentIndex());
    QCOMPARE(aberto, QStringLiteral("Recente"));
    QVERIFY(msgs.naoRespondidas().isEmpty());
}

void TstPropriedades::todo_controle_das_telas_tem_nome()
{
    auto *t = abrir();
    // F3 without choosing a row edits the current one, so its in-place editor is also checked for
    // names.
    QTest::keyClick(t->grid, Qt::Key_F3); // the in-place editor too
    // The unnamed widgets are joined into the failure text so a failing run lists them.
    QVERIFY2(widgetsSemNome(t).isEmpty(), qPrintable(widgetsSemNome(t).join(", ")));
    TfrmListaMensagens lista(*FSessao);
    lista.show();
    QVERIFY2(widgetsSemNome(&lista).isEmpty(), qPrintable(widgetsSemNome(&lista).join(", ")));
    TfrmCadastroMensagens editor(*FSessao, QVariant());
    editor.show();
    QVERIFY2(widgetsSemNome(&editor).isEmpty(), qPrintable(widgetsSemNome(&editor).join(", ")));
    capturarTela(&editor, QStringLiteral("cadastro_mensagens"));
}

// Creates the application object the screens need and runs every slot above.
QTEST_MAIN(TstPropriedades)
#include "tst_propriedades.moc"
