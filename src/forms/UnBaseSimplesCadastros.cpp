#include "UnBaseSimplesCadastros.h"

#include "UnBarraFerramentas.h"
#include "UnCorFoco.h"
#include "UnEstagiario.h"
#include "UnImpressaoGrade.h"
#include "UnTecladoLista.h"
#include "core/UnMensagens.h"
#include "core/UnTeclado.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QAction *itemMenu(QMenu *menu, const QString &nome, const QString &texto, const QList<QKeySequence> &teclas,
                  Qt::ShortcutContext contexto = Qt::WidgetWithChildrenShortcut)
{
    auto *a = menu->addAction(texto);
    a->setObjectName(nome);
    a->setShortcuts(teclas);
    a->setShortcutContext(contexto);
    return a;
}
} // namespace

TfrmBaseSimplesCadastros::TfrmBaseSimplesCadastros(TSessao &sessao, QWidget *parent)
    : QDialog(parent, Qt::Window), Registro(sessao.Conexao), permissoes(sessao), log(sessao), sessao(sessao)
{
    setObjectName(QStringLiteral("frmBaseSimplesCadastros"));
    setWindowTitle(QStringLiteral("Cadastros simples de dados..."));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 560);

    apcBase = new QStackedWidget(this);
    apcBase->setObjectName(QStringLiteral("apcBase"));

    // list page
    atsLista = new QWidget(apcBase);
    atsLista->setObjectName(QStringLiteral("atsLista"));
    barraLista = new TBarraFerramentas(QStringLiteral("barraLista"), atsLista);
    const QString controle = QStringLiteral("Controle");
    btNovo = barraLista->botao(controle, QStringLiteral("btNovo"), QStringLiteral("&Novo"), TIcone::Novo,
                               QStringLiteral("Novo registro"));
    btAlterar = barraLista->botao(controle, QStringLiteral("btAlterar"), QStringLiteral("Alterar"), TIcone::Editar,
                                  QStringLiteral("Editar [F3]"));
    btAlterar->setShortcut(QKeySequence(Qt::Key_F3));
    btRemover = barraLista->botao(controle, QStringLiteral("btRemover"), QStringLiteral("Excluir"), TIcone::Excluir,
                                  QStringLiteral("Clique aqui para remover o registro selecionado"));
    btImprimir = barraLista->botao(controle, QStringLiteral("btImprimir"), QStringLiteral("Imprimir lista"), TIcone::Imprimir,
                                   QStringLiteral("Clique aqui para imprimir a lista de dados"));
    btFiltrar = barraLista->botao(QStringLiteral("Filtrar"), QStringLiteral("btFiltrar"), QStringLiteral("Filtrar"),
                                  TIcone::Filtrar);
    btFiltrar->setCheckable(true);
    barraLista->adicionarEspaco();
    btFechar = barraLista->botao(QStringLiteral("Fechar"), QStringLiteral("btFechar"), QStringLiteral("Fechar janela"),
                                 TIcone::Fechar);
    barraLista->mostrarGrupo(QStringLiteral("Fechar"), false);

    auto *areaLista = new QWidget(atsLista);
    areaLista->setObjectName(QStringLiteral("areaLista"));
    txtProcurar = new QLineEdit(areaLista);
    txtProcurar->setObjectName(QStringLiteral("txtProcurar"));
    txtProcurar->setPlaceholderText(QStringLiteral("Digite parte do texto e tecle Enter"));
    btProcurar = new QToolButton(areaLista);
    btProcurar->setObjectName(QStringLiteral("btProcurar"));
    btProcurar->setIcon(icone(TIcone::Procurar));
    btProcurar->setToolTip(QStringLiteral("Procurar (limpa a letra escolhida)"));
    auto *linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(new QLabel(QStringLiteral("Procurar:"), areaLista));
    linhaBusca->addWidget(txtProcurar, 1);
    linhaBusca->addWidget(btProcurar);

    FLetras = new QButtonGroup(this);
    FLetras->setExclusive(true);
    auto *linhaLetras = new QHBoxLayout;
    linhaLetras->setSpacing(2);
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        if (c == u't' || c == u'v')
            continue;
        auto *b = new QToolButton(areaLista);
        b->setObjectName(QStringLiteral("btLetra") + QChar(c).toUpper());
        b->setText(QString(QChar(c)));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(26);
        b->setStyleSheet(QStringLiteral(
            "QToolButton { border: 1px solid #d5dbe3; border-radius: 3px; background: white; color: #2b4a6f; padding: 2px; }"
            "QToolButton:hover { background: #e3ecf7; } QToolButton:checked { background: #2f6fb3; color: white; border-color: #2f6fb3; }"));
        FLetras->addButton(b);
        letras << b;
        linhaLetras->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, b] { TMensagens::proteger([this, b] { letraClick(b); }); });
    }
    linhaLetras->addStretch();

    grid = new QTableView(areaLista);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QueryLista = new TLista(sessao.Conexao, grid, this);
    QueryLista->setObjectName(QStringLiteral("QueryLista"));
    auto *colunaGrade = new QVBoxLayout(areaLista);
    colunaGrade->setContentsMargins(10, 8, 10, 10);
    colunaGrade->addLayout(linhaBusca);
    colunaGrade->addLayout(linhaLetras);
    colunaGrade->addWidget(grid, 1);

    pFiltrar = new QFrame(atsLista);
    pFiltrar->setObjectName(QStringLiteral("pFiltrar"));
    pFiltrar->setFixedWidth(240);
    pFiltrar->setStyleSheet(QStringLiteral("#pFiltrar { background: #f7f9fb; border-left: 1px solid #d5dbe3; }"));
    auto *colunaFiltro = new QVBoxLayout(pFiltrar);
    colunaFiltro->setAlignment(Qt::AlignTop);
    auto *tituloFiltro = new QLabel(QStringLiteral("Filtrar"), pFiltrar);
    tituloFiltro->setStyleSheet(QStringLiteral("font-weight: 600; color: #33404d;"));
    colunaFiltro->addWidget(tituloFiltro);
    pFiltrar->hide();

    Menu = new QMenu(grid);
    Menu->setObjectName(QStringLiteral("Menu"));
    mnNovo = itemMenu(Menu, QStringLiteral("mnNovo"), QStringLiteral("Novo"), {QKeySequence(Qt::Key_Insert)});
    mnAlterar = itemMenu(Menu, QStringLiteral("mnAlterar"), QStringLiteral("Alterar"),
                         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    mnExcluir = itemMenu(Menu, QStringLiteral("mnExcluir"), QStringLiteral("Excluir"), {QKeySequence(Qt::Key_Delete)});
    Menu->addSeparator();
    mnImprimir = itemMenu(Menu, QStringLiteral("mnImprimir"), QStringLiteral("Imprimir lista"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    Menu->addSeparator();
    mnFechar = itemMenu(Menu, QStringLiteral("mnFechar"), QStringLiteral("Fechar janela"), {QKeySequence(Qt::ALT | Qt::Key_F4)},
                        Qt::WindowShortcut);
    grid->addActions(Menu->actions());

    auto *corpoLista = new QHBoxLayout;
    corpoLista->setSpacing(0);
    corpoLista->addWidget(areaLista, 1);
    corpoLista->addWidget(pFiltrar);
    auto *colunaLista = new QVBoxLayout(atsLista);
    colunaLista->setContentsMargins(0, 0, 0, 0);
    colunaLista->setSpacing(0);
    colunaLista->addWidget(barraLista);
    colunaLista->addLayout(corpoLista, 1);

    // edit page
    atsEdit = new QWidget(apcBase);
    atsEdit->setObjectName(QStringLiteral("atsEdit"));
    barraEdit = new TBarraFerramentas(QStringLiteral("barraEdit"), atsEdit);
    btSalvar = barraEdit->botao(QStringLiteral("Ações"), QStringLiteral("btSalvar"), QStringLiteral("Salvar e Fechar"), TIcone::Salvar);
    btCancelar = barraEdit->botao(QStringLiteral("Ações"), QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), TIcone::Cancelar);
    btSalvarNovo = barraEdit->botao(QStringLiteral("Ações"), QStringLiteral("btSalvarNovo"), QStringLiteral("Salvar e Novo"),
                                    TIcone::SalvarNovo);
    lbTituloEdicao = new QLabel(atsEdit);
    lbTituloEdicao->setObjectName(QStringLiteral("lbTituloEdicao"));
    lbTituloEdicao->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: 600; color: #2b4a6f;"));
    pCampos = new QWidget(atsEdit);
    pCampos->setObjectName(QStringLiteral("pCampos"));
    auto *colunaEdit = new QVBoxLayout(atsEdit);
    colunaEdit->setContentsMargins(0, 0, 0, 0);
    colunaEdit->setSpacing(0);
    colunaEdit->addWidget(barraEdit);
    auto *margemEdit = new QVBoxLayout;
    margemEdit->setContentsMargins(16, 12, 16, 16);
    margemEdit->addWidget(lbTituloEdicao);
    margemEdit->addWidget(pCampos, 1);
    colunaEdit->addLayout(margemEdit, 1);

    apcBase->addWidget(atsLista);
    apcBase->addWidget(atsEdit);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(apcBase);

    using T = TfrmBaseSimplesCadastros;
    const auto protegido = [this](void (T::*acao)()) {
        return [this, acao] { TMensagens::proteger([this, acao] { (this->*acao)(); }); };
    };
    connect(btNovo, &QToolButton::clicked, this, protegido(&T::btNovoClick));
    connect(mnNovo, &QAction::triggered, this, protegido(&T::btNovoClick));
    connect(btAlterar, &QToolButton::clicked, this, protegido(&T::btAlterarClick));
    connect(mnAlterar, &QAction::triggered, this, protegido(&T::btAlterarClick));
    connect(grid, &QTableView::doubleClicked, this, protegido(&T::gridAlterar));
    connect(btRemover, &QToolButton::clicked, this, protegido(&T::btRemoverClick));
    connect(mnExcluir, &QAction::triggered, this, protegido(&T::btRemoverClick));
    connect(btImprimir, &QToolButton::clicked, this, [this] { TMensagens::proteger([this] { imprimirGrade(grid, QStringLiteral("Lista")); }); });
    connect(mnImprimir, &QAction::triggered, btImprimir, &QToolButton::click);
    connect(btFiltrar, &QToolButton::clicked, this, protegido(&T::btFiltrarClick));
    connect(btFechar, &QToolButton::clicked, this, &QWidget::close);
    connect(mnFechar, &QAction::triggered, this, &QWidget::close);
    connect(btSalvar, &QToolButton::clicked, this, protegido(&T::btSalvarClick));
    connect(btSalvarNovo, &QToolButton::clicked, this, protegido(&T::btSalvarNovoClick));
    connect(btCancelar, &QToolButton::clicked, this, protegido(&T::btCancelarClick));
    connect(btProcurar, &QToolButton::clicked, this, protegido(&T::btProcurarClick));
    connect(txtProcurar, &QLineEdit::returnPressed, this, protegido(&T::filtrar));
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { Menu->popup(grid->viewport()->mapToGlobal(p)); });

    TTecladoLista::instalar(txtProcurar, grid, QueryLista);
    // the edit page moves the focus with Enter/Escape; on the list page Escape closes the window
    TNavegacaoTeclado::instalar(atsEdit);
    TCorFoco::instalar(this);
    // the controls each right switches, marked for whoever checks a screen's rights
    btNovo->setProperty("direito", QStringLiteral("novo"));
    btSalvarNovo->setProperty("direito", QStringLiteral("novo"));
    mnNovo->setProperty("direito", QStringLiteral("novo"));
    btAlterar->setProperty("direito", QStringLiteral("editar"));
    mnAlterar->setProperty("direito", QStringLiteral("editar"));
    btRemover->setProperty("direito", QStringLiteral("remover"));
    mnExcluir->setProperty("direito", QStringLiteral("remover"));
    aplicarPermissoes();
}

void TfrmBaseSimplesCadastros::definirTabela(const QString &tabela, const QString &chave)
{
    QueryLista->definirTabela(tabela, chave);
    Registro.definirTabela(tabela, chave);
}

void TfrmBaseSimplesCadastros::ativarLog(const QString &nomeTabela, const QString &descricao)
{
    deveSalvarLog = true;
    nomeTabelaLog = nomeTabela;
    FDescricaoLog = descricao;
}

void TfrmBaseSimplesCadastros::definirMensagensExclusao(const QString &sucesso, const QString &recusa)
{
    FExclusaoSucesso = sucesso;
    FExclusaoRecusa = recusa;
}

void TfrmBaseSimplesCadastros::nomeFormulario(QObject *Sender, const QString &nome)
{
    formularioObjeto = Sender;
    formularioNome = nome;
}

void TfrmBaseSimplesCadastros::AdicionarPermissoes(const QString &controle, const QString &area, const QString &sistema)
{
    permissoes.carregar(sessao.Fusuario, controle, area, sistema);
    aplicarPermissoes();
}

void TfrmBaseSimplesCadastros::aplicarPermissoes()
{
    for (QWidget *w : {static_cast<QWidget *>(btNovo), static_cast<QWidget *>(btSalvarNovo)})
        w->setEnabled(permissoes.novo);
    mnNovo->setEnabled(permissoes.novo);
    btAlterar->setEnabled(permissoes.editar);
    mnAlterar->setEnabled(permissoes.editar);
    btRemover->setEnabled(permissoes.remover);
    mnExcluir->setEnabled(permissoes.remover);
    btFiltrar->setEnabled(true);
}

void TfrmBaseSimplesCadastros::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!FMostrado) {
        FMostrado = true;
        FormShow();
    }
}

void TfrmBaseSimplesCadastros::FormShow()
{
    botaoEAba1(2);
    tipo = 1;
    TMensagens::proteger([this] { filtrar(); });
    txtProcurar->setFocus();
    if (formularioObjeto && btNovo->isEnabled())
        TMensagens::proteger([this] { btNovoClick(); });
}

void TfrmBaseSimplesCadastros::done(int resultado)
{
    emit fechado();
    QDialog::done(formularioObjeto ? int(QDialog::Accepted) : resultado);
}

void TfrmBaseSimplesCadastros::botaoEAba1(int item)
{
    apcBase->setCurrentWidget(item == 1 ? atsEdit : atsLista);
}

void TfrmBaseSimplesCadastros::filtrar() { QueryLista->abrir(parametrosBusca()); }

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

void TfrmBaseSimplesCadastros::focarPrimeiroCampo()
{
    QWidget *w = pCampos;
    while ((w = w->nextInFocusChain()) && w != pCampos)
        if (pCampos->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TfrmBaseSimplesCadastros::novaLinha()
{
    tipoLog = QStringLiteral("IN");
    observacaoLog = QStringLiteral("Inserção em ") + FDescricaoLog;
    lbTituloEdicao->setText(QStringLiteral("Novo"));
    botaoEAba1(1);
    Registro.inserir(QueryLista->campos());
    tipo = 0;
    focarPrimeiroCampo();
}

void TfrmBaseSimplesCadastros::btNovoClick()
{
    if (bloquearEstagiario && recusarEstagiario(sessao))
        return;
    novaLinha();
}

void TfrmBaseSimplesCadastros::gridAlterar()
{
    // a disabled "Alterar" does not run
    if (mnAlterar->isEnabled())
        btAlterarClick();
}

void TfrmBaseSimplesCadastros::btAlterarClick()
{
    if (bloquearEstagiario && recusarEstagiario(sessao))
        return;
    if (!QueryLista->temRegistro())
        return;
    tipoLog = QStringLiteral("AL");
    observacaoLog = QStringLiteral("Alteração em ") + FDescricaoLog;
    lbTituloEdicao->setText(QStringLiteral("Editar"));
    botaoEAba1(1);
    Registro.carregar(QueryLista->registroAtual());
    Registro.editar();
    tipo = 0;
    focarPrimeiroCampo();
}

void TfrmBaseSimplesCadastros::prepararLog()
{
    log.LimparConteudo();
    const QSqlRecord r = Registro.editando() ? Registro.registro() : QueryLista->registroAtual();
    log.AdicionarConteudo(r, r.count());
}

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

void TfrmBaseSimplesCadastros::btSalvarClick()
{
    if (!salvar())
        return;
    botaoEAba1(2);
    tipo = 1;
    filtrar();
    grid->setFocus();
}

void TfrmBaseSimplesCadastros::btSalvarNovoClick()
{
    if (!btSalvarNovo->isEnabled() || !salvar())
        return;
    filtrar();
    novaLinha();
}

void TfrmBaseSimplesCadastros::btCancelarClick()
{
    tipoLog.clear();
    observacaoLog.clear();
    botaoEAba1(2);
    Registro.cancelar();
    tipo = 1;
    grid->setFocus();
}

void TfrmBaseSimplesCadastros::btRemoverClick()
{
    if (bloquearEstagiario && recusarEstagiario(sessao))
        return;
    if (!QueryLista->temRegistro())
        return;
    const bool proprias = !FExclusaoSucesso.isEmpty();
    const bool sim = proprias
        ? TMensagens::perguntar(QStringLiteral("Cuidado: EXCLUSÃO"), QStringLiteral("Deseja realmente excluir este registro?"),
                                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, TMensagens::Icone::Aviso)
              == QMessageBox::Ok
        : TMensagens::perguntar(QStringLiteral("CUIDADO"), QStringLiteral("Deseja realmente remover este registro?"),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No,
                                TMensagens::Icone::Aviso)
              == QMessageBox::Yes;
    if (!sim)
        return;
    if (deveSalvarLog)
        prepararLog();
    try {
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
    if (deveSalvarLog && !log.SalvarLog(nomeTabelaLog, QStringLiteral("EX"), QStringLiteral("Exclusão em ") + FDescricaoLog))
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Erro ao gravar LOG no banco de dados!"));
}

void TfrmBaseSimplesCadastros::btFiltrarClick() { pFiltrar->setVisible(btFiltrar->isChecked()); }

void TfrmBaseSimplesCadastros::btProcurarClick()
{
    filtroLetra = false;
    letra.clear();
    // no letter button stays pressed
    FLetras->setExclusive(false);
    for (QToolButton *b : letras)
        b->setChecked(false);
    FLetras->setExclusive(true);
    filtrar();
}

void TfrmBaseSimplesCadastros::letraClick(QToolButton *botao)
{
    filtroLetra = true;
    letra = botao->text();
    filtrar();
}
