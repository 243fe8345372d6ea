/*
 * Builds a register window with two stacked pages: a list page (search grid, letter buttons,
 * context menu, hidden filter panel) and an edit page whose fields a derived class places in
 * pCampos. Toolbar buttons and menu actions reach the click handlers through ligarAcoes. The
 * handlers switch pages with botaoEAba1, put Registro into insert or edit mode, and on save run
 * validar, gravar and the optional audit log before refreshing the list through filtrar. tipo,
 * tipoLog and observacaoLog carry the mode of the current edit from the handler that opens it to
 * the one that saves or cancels it.
 */
#include "UnBaseSimplesCadastros.h"

#include "UnBarraFerramentas.h"
#include "UnCorFoco.h"
#include "UnGradeBusca.h"
#include "UnImpressaoGrade.h"
#include "core/UnMensagens.h"
#include "core/UnTeclado.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// FDireitos is declared after permissoes in the class, so permissoes is already constructed when
// FDireitos receives it.
TfrmBaseSimplesCadastros::TfrmBaseSimplesCadastros(TSessao &sessao, QWidget *parent)
    : QDialog(parent, Qt::Window), Registro(sessao.Conexao), permissoes(sessao), log(sessao), sessao(sessao),
      FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmBaseSimplesCadastros"));
    setWindowTitle(QStringLiteral("Cadastros simples de dados..."));
    // The window deletes itself once closed, so the fechado signal emitted in done is the last
    // thing it sends.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 560);

    apcBase = criarPilhaPaginas(this, QStringLiteral("apcBase"));
    montarPaginaLista();
    montarPaginaEdicao();

    // Must follow both page builders, since it connects to the buttons and menu actions they
    // create.
    ligarAcoes();
    // the edit page moves the focus with Enter/Escape; on the list page Escape closes the window
    TNavegacaoTeclado::instalar(atsEdit);
    // Adds a child object that follows application focus changes and repaints this window's
    // focused editors and read-only pick lists and spin boxes.
    TCorFoco::instalar(this);
    // A derived constructor runs after this one, so deferring FormShow lets it set the table, the
    // list SQL and nomeFormulario before the first query and the automatic "Novo".
    aoMostrarPrimeiraVez(this, [this] { FormShow(); });
    using D = TDireitos::Direito;
    // "Salvar e Novo" shares the Novo right, so a user without it cannot chain new records from
    // the edit page.
    FDireitos.vincular({btNovo, btSalvarNovo, mnNovo}, D::Novo);
    FDireitos.vincular({btAlterar, mnAlterar}, D::Editar);
    FDireitos.vincular({btRemover, mnExcluir}, D::Remover);
}

// The grid, its query, the search line and the letter buttons all come from one TGradeBusca; this
// class keeps aliases to them in its public members.
void TfrmBaseSimplesCadastros::montarPaginaLista()
{
    atsLista = criarPagina(apcBase, QStringLiteral("atsLista"));
    barraLista = new TBarraFerramentas(QStringLiteral("barraLista"), atsLista);
    const QString controle = QStringLiteral("Controle");
    btNovo = barraLista->botao(controle, QStringLiteral("btNovo"), QStringLiteral("&Novo"), TIcone::Novo,
                               QStringLiteral("Novo registro"));
    btAlterar = barraLista->botao(controle, QStringLiteral("btAlterar"), QStringLiteral("Alterar"), TIcone::Editar,
                                  QStringLiteral("Editar [F3]"));
    btAlterar->setShortcut(QKeySequence(Qt::Key_F3));
    btRemover = barraLista->botao(controle, QStringLiteral("btRemover"), QStringLiteral("Excluir"), TIcone::Excluir,
                                  QStringLiteral("Clique aqui para remover o registro selecionado"));
    btImprimir = barraLista->botao(controle, QStringLiteral("btImprimir"), QStringLiteral("Imprimir lista"),
                                   TIcone::Imprimir, QStringLiteral("Clique aqui para imprimir a lista de dados"));
    btFiltrar = barraLista->botao(QStringLiteral("Filtrar"), QStringLiteral("btFiltrar"), QStringLiteral("Filtrar"),
                                  TIcone::Filtrar);
    btFiltrar->setCheckable(true);
    barraLista->adicionarEspaco();
    btFechar = barraLista->botao(QStringLiteral("Fechar"), QStringLiteral("btFechar"), QStringLiteral("Fechar janela"),
                                 TIcone::Fechar);
    // The Fechar group is built and connected in ligarAcoes but not shown; closing still works
    // through mnFechar's Alt+F4.
    barraLista->mostrarGrupo(QStringLiteral("Fechar"), false);

    auto *areaLista = new QWidget(atsLista);
    areaLista->setObjectName(QStringLiteral("areaLista"));
    FGrade = new TGradeBusca(sessao.Conexao, areaLista, QStringLiteral("QueryLista"));
    grid = FGrade->grid;
    QueryLista = FGrade->lista;
    QHBoxLayout *linhaBusca = FGrade->criarLinhaBusca(areaLista, QStringLiteral("Procurar (limpa a letra escolhida)"));
    txtProcurar = FGrade->busca;
    btProcurar = FGrade->btProcurar;
    QWidget *faixaLetras = FGrade->criarLetras(areaLista, [this](QToolButton *b) { letraClick(b); });
    letras = FGrade->letras;
    auto *colunaGrade = new QVBoxLayout(areaLista);
    colunaGrade->setContentsMargins(10, 8, 10, 10);
    colunaGrade->addLayout(linhaBusca);
    colunaGrade->addWidget(faixaLetras);
    colunaGrade->addWidget(grid, 1);

    // Fixed at 240 pixels and hidden until btFiltrar is checked; a derived register adds its
    // filter fields below the title.
    pFiltrar = new QFrame(atsLista);
    pFiltrar->setObjectName(QStringLiteral("pFiltrar"));
    pFiltrar->setFixedWidth(240);
    auto *colunaFiltro = new QVBoxLayout(pFiltrar);
    colunaFiltro->setAlignment(Qt::AlignTop);
    auto *tituloFiltro = new QLabel(QStringLiteral("Filtrar"), pFiltrar);
    tituloFiltro->setObjectName(QStringLiteral("lbTituloFiltro"));
    colunaFiltro->addWidget(tituloFiltro);
    pFiltrar->hide();

    // Runs only after FGrade and grid exist, because the menu is created through FGrade and its
    // Fechar item is attached to grid.
    montarMenu();
    auto *corpoLista = new QHBoxLayout;
    corpoLista->setSpacing(0);
    corpoLista->addWidget(areaLista, 1);
    corpoLista->addWidget(pFiltrar);
    barraLista->colunaDaPagina(atsLista)->addLayout(corpoLista, 1);
}

// criarItensRegistro receives mnNovo, mnAlterar and mnExcluir to fill, and its result becomes
// mnImprimir.
void TfrmBaseSimplesCadastros::montarMenu()
{
    Menu = FGrade->criarMenu(QStringLiteral("Menu"));
    mnImprimir = FGrade->criarItensRegistro(Menu, {mnNovo, QStringLiteral("mnNovo"), QStringLiteral("Novo")},
                                            {mnAlterar, QStringLiteral("mnAlterar"), QStringLiteral("Alterar")},
                                            {mnExcluir, QStringLiteral("mnExcluir"), QStringLiteral("Excluir")});
    Menu->addSeparator();
    // With Qt::WindowShortcut, Alt+F4 works anywhere in the window, not only while the grid has
    // focus.
    mnFechar = itemMenu(grid, Menu, QStringLiteral("mnFechar"), QStringLiteral("Fechar janela"),
                        {QKeySequence(Qt::ALT | Qt::Key_F4)}, Qt::WindowShortcut);
}

// The three edit actions share the "Ações" group; lbTituloEdicao later reads "Novo" or "Editar",
// and pCampos gets the remaining height.
void TfrmBaseSimplesCadastros::montarPaginaEdicao()
{
    atsEdit = criarPagina(apcBase, QStringLiteral("atsEdit"));
    barraEdit = new TBarraFerramentas(QStringLiteral("barraEdit"), atsEdit);
    btSalvar = barraEdit->botao(QStringLiteral("Ações"), QStringLiteral("btSalvar"), QStringLiteral("Salvar e Fechar"),
                                TIcone::Salvar);
    btCancelar = barraEdit->botao(QStringLiteral("Ações"), QStringLiteral("btCancelar"), QStringLiteral("Cancelar"),
                                  TIcone::Cancelar);
    btSalvarNovo = barraEdit->botao(QStringLiteral("Ações"), QStringLiteral("btSalvarNovo"),
                                    QStringLiteral("Salvar e Novo"), TIcone::SalvarNovo);
    lbTituloEdicao = new QLabel(atsEdit);
    lbTituloEdicao->setObjectName(QStringLiteral("lbTituloEdicao"));
    pCampos = new QWidget(atsEdit);
    pCampos->setObjectName(QStringLiteral("pCampos"));
    auto *margemEdit = new QVBoxLayout;
    margemEdit->setContentsMargins(16, 12, 16, 16);
    margemEdit->addWidget(lbTituloEdicao);
    margemEdit->addWidget(pCampos, 1);
    barraEdit->colunaDaPagina(atsEdit)->addLayout(margemEdit, 1);
}

void TfrmBaseSimplesCadastros::ligarAcoes()
{
    using T = TfrmBaseSimplesCadastros;
    acionarProtegido({btNovo, mnNovo}, this, &T::btNovoClick);
    acionarProtegido({btAlterar, mnAlterar}, this, &T::btAlterarClick);
    // a disabled "Alterar" does not run
    connect(grid, &QTableView::doubleClicked, this, [this] { mnAlterar->trigger(); });
    acionarProtegido({btRemover, mnExcluir}, this, &T::btRemoverClick);
    acionarProtegido({btImprimir, mnImprimir}, this, [this] { imprimirGrade(grid, QStringLiteral("Lista")); });
    acionarProtegido({btFiltrar}, this, &T::btFiltrarClick);
    for (QObject *fechar : {static_cast<QObject *>(btFechar), static_cast<QObject *>(mnFechar)})
        aoAcionar(fechar, this, [this] { close(); });
    acionarProtegido({btSalvar}, this, &T::btSalvarClick);
    acionarProtegido({btSalvarNovo}, this, &T::btSalvarNovoClick);
    acionarProtegido({btCancelar}, this, &T::btCancelarClick);
    acionarProtegido({btProcurar}, this, &T::btProcurarClick);
    // Enter in the search box reruns the query but keeps the chosen letter, unlike btProcurar,
    // which clears it first.
    conectarProtegido(txtProcurar, &QLineEdit::returnPressed, this, &T::filtrar);
}

// The list, which deletes, and Registro, which posts, are given the same table and key here, so
// they cannot disagree.
void TfrmBaseSimplesCadastros::definirTabela(const QString &tabela, const QString &chave)
{
    QueryLista->definirTabela(tabela, chave);
    Registro.definirTabela(tabela, chave);
}

// No member of this class clears deveSalvarLog again; once called, every save and delete also
// writes a log row.
void TfrmBaseSimplesCadastros::ativarLog(const QString &nomeTabela, const QString &descricao)
{
    deveSalvarLog = true;
    nomeTabelaLog = nomeTabela;
    FDescricaoLog = descricao;
}

// btRemoverClick picks the texts by whether sucesso is empty, so recusa given with an empty
// sucesso is never shown.
void TfrmBaseSimplesCadastros::definirMensagensExclusao(const QString &sucesso, const QString &recusa)
{
    FExclusaoSucesso = sucesso;
    FExclusaoRecusa = recusa;
}

// formularioObjeto is a QPointer: if the opener is destroyed it becomes null, and FormShow and
// done fall back to the ordinary behaviour.
void TfrmBaseSimplesCadastros::nomeFormulario(QObject *Sender, const QString &nome)
{
    formularioObjeto = Sender;
    formularioNome = nome;
}

void TfrmBaseSimplesCadastros::AdicionarPermissoes(const QString &controle, const QString &area, const QString &sistema)
{
    FDireitos.carregar(controle, area, sistema);
}

// The list query runs before the automatic "Novo" because novaLinha builds the new row from
// QueryLista's fields. Opened through nomeFormulario by a user with the Novo right, the window
// starts on the edit page; without that right it stays on the list.
void TfrmBaseSimplesCadastros::FormShow()
{
    botaoEAba1(2);
    tipo = 1;
    TMensagens::proteger([this] { filtrar(); });
    txtProcurar->setFocus();
    if (formularioObjeto && btNovo->isEnabled())
        TMensagens::proteger([this] { btNovoClick(); });
}

// fechado is emitted before the base closes the dialog. With a live opener, a close by Escape
// gives Accepted instead of Rejected.
void TfrmBaseSimplesCadastros::done(int resultado)
{
    emit fechado();
    QDialog::done(formularioObjeto ? int(QDialog::Accepted) : resultado);
}

// For example, 1 shows atsEdit, while 2 (used by every caller here) shows atsLista.
void TfrmBaseSimplesCadastros::botaoEAba1(int item) { apcBase->setCurrentWidget(item == 1 ? atsEdit : atsLista); }

void TfrmBaseSimplesCadastros::filtrar() { QueryLista->abrir(parametrosBusca()); }

// Placeholders are read from the list SQL, so a query without :letra or :busca receives no value
// for it. For example, letter "B" chosen gives letra "B%", and no letter gives "%", which matches
// every row.
Parametros TfrmBaseSimplesCadastros::parametrosBusca() const
{
    Parametros p;
    const QStringList nomes = TConexao::nomesParametros(QueryLista->sql());
    if (nomes.contains(QStringLiteral("letra")))
        p.insert(QStringLiteral("letra"), filtroLetra ? letra + u'%' : QStringLiteral("%"));
    if (nomes.contains(QStringLiteral("busca")))
        p.insert(QStringLiteral("busca"), TLista::padraoContem(txtProcurar->text()));
    return p;
}

// Shared by "Novo" and "Salvar e Novo". Registro is set to insert with the list's fields, then
// novoRegistro lets a derived register reset its unbound fields before the focus moves to the
// first field.
void TfrmBaseSimplesCadastros::novaLinha()
{
    tipoLog = QStringLiteral("IN");
    observacaoLog = QStringLiteral("Inserção em ") + FDescricaoLog;
    lbTituloEdicao->setText(QStringLiteral("Novo"));
    botaoEAba1(1);
    Registro.inserir(QueryLista->campos());
    novoRegistro();
    tipo = 0;
    focarPrimeiroCampo(pCampos);
}

void TfrmBaseSimplesCadastros::btNovoClick()
{
    // When bloquearEstagiario is set and the user is an intern, this refuses with a message and no
    // record is started.
    if (FDireitos.recusarEstagiario(bloquearEstagiario))
        return;
    novaLinha();
}

void TfrmBaseSimplesCadastros::btAlterarClick()
{
    if (FDireitos.recusarEstagiario(bloquearEstagiario))
        return;
    // With an empty list there is no row to edit, so nothing happens.
    if (!QueryLista->temRegistro())
        return;
    // the row is read again as it opens; a row someone removed meanwhile stays on the list page
    Registro.carregar(QueryLista->registroAtual());
    // The log type "AL" and the title are set only after Registro has taken the row, so they
    // describe the edit that is actually open.
    Registro.editar();
    tipoLog = QStringLiteral("AL");
    observacaoLog = QStringLiteral("Alteração em ") + FDescricaoLog;
    lbTituloEdicao->setText(QStringLiteral("Editar"));
    botaoEAba1(1);
    tipo = 0;
    focarPrimeiroCampo(pCampos);
}

// On the edit page, the row being posted goes to the log; otherwise, as before a delete, the
// list's current row does. Every field of that row is passed.
void TfrmBaseSimplesCadastros::prepararLog()
{
    log.LimparConteudo();
    const QSqlRecord r = Registro.editando() ? Registro.registro() : QueryLista->registroAtual();
    log.AdicionarConteudo(r, r.count());
}

// The log content is captured before the write, so it holds the values being saved. An exception
// from the write leaves this method before the success message and the log. A log failure only
// shows an error: the record stays saved and true is still returned.
bool TfrmBaseSimplesCadastros::salvar()
{
    if (!validar())
        return false;
    if (deveSalvarLog)
        prepararLog();
    Registro.gravarCom([this] { gravar(); });
    TMensagens::informar(QStringLiteral("Sucesso"), QStringLiteral("Cadastro feito com sucesso!"));
    if (deveSalvarLog && !log.SalvarLog(nomeTabelaLog, tipoLog, observacaoLog))
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Erro ao gravar LOG no banco de dados!"));
    return true;
}

// A refused validation keeps the edit page as it is. A save returns to the list, reruns the query
// so the row shows, and gives the grid the focus.
void TfrmBaseSimplesCadastros::btSalvarClick()
{
    if (!salvar())
        return;
    botaoEAba1(2);
    tipo = 1;
    filtrar();
    grid->setFocus();
}

// The list is refreshed before the next new row, so the saved record appears and the new row takes
// the list's current fields.
void TfrmBaseSimplesCadastros::btSalvarNovoClick()
{
    if (!btSalvarNovo->isEnabled() || !salvar())
        return;
    filtrar();
    novaLinha();
}

// The log texts are cleared so no later save reuses them, and the list is not queried again
// because nothing was written.
void TfrmBaseSimplesCadastros::btCancelarClick()
{
    tipoLog.clear();
    observacaoLog.clear();
    botaoEAba1(2);
    Registro.cancelar();
    tipo = 1;
    grid->setFocus();
}

// The register's own texts ask OK/Cancel with Cancel as default; the standard ones ask
// Yes/No/Cancel with No as default. Only OK or Yes goes on.
void TfrmBaseSimplesCadastros::btRemoverClick()
{
    if (FDireitos.recusarEstagiario(bloquearEstagiario))
        return;
    if (!QueryLista->temRegistro())
        return;
    const bool proprias = !FExclusaoSucesso.isEmpty();
    const bool sim = proprias
        ? TMensagens::perguntar(QStringLiteral("Cuidado: EXCLUSÃO"),
                                QStringLiteral("Deseja realmente excluir este registro?"),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, TMensagens::Icone::Aviso)
            == QMessageBox::Ok
        : TMensagens::perguntar(QStringLiteral("CUIDADO"), QStringLiteral("Deseja realmente remover este registro?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No,
                                TMensagens::Icone::Aviso)
            == QMessageBox::Yes;
    if (!sim)
        return;
    // The row is logged before it is deleted, because afterwards the current row is a different
    // one.
    if (deveSalvarLog)
        prepararLog();
    try {
        // A database error here, such as a row still referenced elsewhere, shows the refusal and
        // returns before the refresh and the "EX" log row.
        QueryLista->excluirAtual();
    } catch (const ErroBanco &) {
        if (proprias)
            TMensagens::erro(QStringLiteral("Erro: "), FExclusaoRecusa);
        else
            TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Não foi possível remover o registro!"));
        return;
    }
    filtrar();
    if (proprias)
        TMensagens::informar(QStringLiteral("Sucesso: "), FExclusaoSucesso);
    else
        TMensagens::informar(QStringLiteral("Ok "), QStringLiteral("O registro foi removido com sucesso!"));
    if (deveSalvarLog
        && !log.SalvarLog(nomeTabelaLog, QStringLiteral("EX"), QStringLiteral("Exclusão em ") + FDescricaoLog))
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Erro ao gravar LOG no banco de dados!"));
}

// The panel simply follows the button's checked state, so a second click hides it again.
void TfrmBaseSimplesCadastros::btFiltrarClick() { pFiltrar->setVisible(btFiltrar->isChecked()); }

// For example, with "B" chosen, Procurar sends letra "%" with the typed text, searching across all
// initials and releasing the pressed letter button.
void TfrmBaseSimplesCadastros::btProcurarClick()
{
    filtroLetra = false;
    letra.clear();
    FGrade->soltarLetras();
    filtrar();
}

// The button's text becomes the letter, and the search text is kept, so the letter and the search
// narrow the list together.
void TfrmBaseSimplesCadastros::letraClick(QToolButton *botao)
{
    filtroLetra = true;
    letra = botao->text();
    filtrar();
}
