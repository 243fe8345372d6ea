/*
 * The student list screen: a paged grid of bonds whose query TConsultaAcademicos builds from the
 * search text, the stacked filters and the chosen order. It has a "Novo" menu per entry kind and a
 * row menu of related screens. Each command first calls atualizarMenus, which sets every item from
 * a current row, the user's right and whether a screen is registered in TDestinosAcademico. Only
 * an item left enabled calls its registered function with the current bond. The filter dialog
 * returns a whole new filter array, which definirFiltros stores, redraws and searches with.
 */
#include "UnListaAcademicos.h"

#include "UnConsultaAcademicos.h"
#include "UnDocumentosAcademico.h"
#include "UnFiltroAcademicos.h"
#include "core/UnMensagens.h"
#include "core/UnValidacao.h"
#include "forms/UnDestaqueLinhas.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnModeloLista.h"
#include "forms/UnPartesBase.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {
// The last entry of each column is an SQL expression. For RGA it takes the current RGA and falls
// back to the previous one, and for the name it is the query's default order.
const QList<TColunaLista> Colunas = {
    {QStringLiteral("rga"), QStringLiteral("RGA"), 120, QStringLiteral("COALESCE(cc.rga, cc.rga_anterior)")},
    {QStringLiteral("nome"), QStringLiteral("Nome"), 300, TConsultaAcademicos::OrdemPadrao},
    {QStringLiteral("cpf"), QStringLiteral("CPF"), 110, QStringLiteral("a.documento")},
    {QStringLiteral("email"), QStringLiteral("E-mail"), 200, QStringLiteral("a.email")},
    {QStringLiteral("curso"), QStringLiteral("Curso"), 300, QStringLiteral("curso")},
    {QStringLiteral("situacao"), QStringLiteral("Situação"), 100, QStringLiteral("situacao")},
    {QStringLiteral("status"), QStringLiteral("Status"), 90, QStringLiteral("status")},
    {QStringLiteral("origem"), QStringLiteral("Origem"), 170, QStringLiteral("origem")},
    {QStringLiteral("ocorrencia"), QStringLiteral("Ocorrência"), 200, QStringLiteral("ocorrencia")},
    {QStringLiteral("nome_civil"), QStringLiteral("Nome civil"), 260, QStringLiteral("a.nome_rg")},
    {QStringLiteral("cc_id"), QStringLiteral("cc #"), 70, QStringLiteral("cc.id")},
};

// The status value handed to the row delegate below to grey out bonds that are no longer active.
const QString Inativo = QStringLiteral("NÃO ATIVO");

} // namespace

const TDescritorTela TfrmListaAcademicos::Descritor({.itens = {"btAcademico"},
                                                     .controle = QStringLiteral("academicos"),
                                                     .area = QStringLiteral("Gerência"),
                                                     .modo = ModoAbertura::Aba,
                                                     .fabrica = construirTela<TfrmListaAcademicos>});

TfrmListaAcademicos::TfrmListaAcademicos(TSessao &sessao, QWidget *parent)
    : TfrmTemplateLista(sessao, QStringLiteral("frmListaAcademicos"), Colunas, parent),
      permissoes(sessao, sessao.Fusuario, Descritor.controle, Descritor.area, TSessao::NomeSistema)
{
    // The first search waits for the first show, so building the screen runs no query.
    aoMostrarPrimeiraVez(this, [this] { TMensagens::proteger([this] { filtrar(); }); });
    setWindowTitle(QStringLiteral("Acadêmicos"));
    // Name is the starting sort column.
    coluna = QStringLiteral("nome");
    // the whole university would not help anybody reading a grid: it comes a screen at a time
    Lista->definirPagina(TLista::Pagina);
    // rows of bonds that are no longer active read in grey
    grid->setItemDelegate(new TDestaqueLinhas(
        QStringLiteral("status"), Inativo,
        [](QStyleOptionViewItem &opcao) { opcao.palette.setColor(QPalette::Text, QColor(128, 128, 128)); }, grid));
    TGradeBusca::pintarLinhasImpares(grid);

    popNovo = new QMenu(this);
    popNovo->setObjectName(QStringLiteral("popNovo"));
    // Each entry kind's pattern is handed as is to the registration. Only the two re-entry kinds
    // (the items built with true) ask for a CPF before opening it.
    mnVestibular = itemNovo(QStringLiteral("mnVestibular"), QStringLiteral("Vestibular"), QStringLiteral("IVE"), false);
    mnAlunoEspecial = itemNovo(QStringLiteral("mnAlunoEspecial"), QStringLiteral("Aluno especial"),
                               QStringLiteral("IAE%"), false);
    mnPortadorDiploma = itemNovo(QStringLiteral("mnPortadorDiploma"), QStringLiteral("Portador de diploma"),
                                 QStringLiteral("ID%"), false);
    mnTransferencia = itemNovo(QStringLiteral("mnTransferencia"), QStringLiteral("Transferência"),
                               QStringLiteral("IT%"), false);
    mnVagaRemanescente = itemNovo(QStringLiteral("mnVagaRemanescente"), QStringLiteral("Vaga remanescente"),
                                  QStringLiteral("IVR%"), false);
    mnComplementacaoVagas = itemNovo(QStringLiteral("mnComplementacaoVagas"), QStringLiteral("Complementação de vagas"),
                                     QStringLiteral("IVC%"), false);
    mnReingressoAutomatico = itemNovo(QStringLiteral("mnReingressoAutomatico"), QStringLiteral("Reingresso automático"),
                                      QStringLiteral("REI%"), true);
    mnReingressoExAluno = itemNovo(QStringLiteral("mnReingressoExAluno"), QStringLiteral("Reingresso de ex-aluno"),
                                   QStringLiteral("IEV%"), true);
    mnOutros = itemNovo(QStringLiteral("mnOutros"), QStringLiteral("Outros"), QStringLiteral("IC%"), false);
    btNovo->setMenu(popNovo);
    btNovo->setPopupMode(QToolButton::InstantPopup);

    // the row menu: the record first, then documents and the bond's other screens
    PopMenu->insertAction(mnAlterar, mnAbrirRegistro);
    mnImprimir = new QMenu(QStringLiteral("Imprimir"), PopMenu);
    mnImprimir->setObjectName(QStringLiteral("mnImprimir"));
    PopMenu->insertMenu(mnExcluir, mnImprimir);
    // One print item per document, named after the document's internal name. It passes its visible
    // text, which the registered printer maps back to the document.
    for (const auto &[nome, texto] : TDocumentosAcademico::itens()) {
        auto *a = mnImprimir->addAction(texto);
        a->setObjectName(nome);
        connect(a, &QAction::triggered, this, [this, a] { imprimir(a->text()); });
    }
    PopMenu->insertSeparator(mnExcluir);
    mnMatriculas = itemLinha(QStringLiteral("mnMatriculas"), QStringLiteral("Matrículas"));
    mnHistorico = itemLinha(QStringLiteral("mnHistorico"), QStringLiteral("Histórico"));
    mnOcorrencias = itemLinha(QStringLiteral("mnOcorrencias"), QStringLiteral("Ocorrências"));
    mnCompilacao = itemLinha(QStringLiteral("mnCompilacao"), QStringLiteral("Compilação de dados"));
    mnEnade = itemLinha(QStringLiteral("mnEnade"), QStringLiteral("Enade"));
    PopMenu->insertSeparator(mnExcluir);
    connect(mnMatriculas, &QAction::triggered, this, [this] { TMensagens::proteger([this] { matriculas(); }); });
    connect(mnHistorico, &QAction::triggered, this, [this] { TMensagens::proteger([this] { historico(); }); });
    connect(mnOcorrencias, &QAction::triggered, this,
            [this] { abrirDestino(mnOcorrencias, &TDestinosAcademico::ocorrencias); });
    connect(mnCompilacao, &QAction::triggered, this,
            [this] { abrirDestino(mnCompilacao, &TDestinosAcademico::compilacao); });
    connect(mnEnade, &QAction::triggered, this, [this] { abrirDestino(mnEnade, &TDestinosAcademico::enade); });
    // Enablement is recomputed when either menu opens and when the current row moves, so the items
    // follow the row and the rights.
    connect(PopMenu, &QMenu::aboutToShow, this, &TfrmListaAcademicos::atualizarMenus);
    connect(popNovo, &QMenu::aboutToShow, this, &TfrmListaAcademicos::atualizarMenus);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmListaAcademicos::atualizarMenus);

    // the controls each right switches, marked for whoever checks a screen's rights
    mnAlterar->setProperty("direito", QStringLiteral("editar"));
    mnExcluir->setProperty("direito", QStringLiteral("remover"));
    btNovo->setProperty("direito", QStringLiteral("novo"));
    mostrarFiltros();
    // Initial state before any search: with no row yet, every row-based item starts disabled.
    atualizarMenus();
}

QAction *TfrmListaAcademicos::itemNovo(const QString &nome, const QString &texto, const QString &padrao, bool pedeCpf)
{
    auto *a = popNovo->addAction(texto);
    a->setObjectName(nome);
    connect(a, &QAction::triggered, this,
            [this, padrao, pedeCpf] { TMensagens::proteger([&] { novoAcademico(padrao, pedeCpf); }); });
    return a;
}

QAction *TfrmListaAcademicos::itemLinha(const QString &nome, const QString &texto)
{
    auto *a = new QAction(texto, this);
    a->setObjectName(nome);
    PopMenu->insertAction(mnExcluir, a);
    return a;
}

void TfrmListaAcademicos::filtrar()
{
    // The statement, its order clause and its parameters come from one call, so the grid's order
    // always matches the query it runs.
    const auto c = TConsultaAcademicos::montar(txtBusca->text(), Filtros, ordenacao(TConsultaAcademicos::OrdemPadrao));
    // Keeps the statement with its order clause appended, split into lines.
    sql = (c.sql + u'\n' + c.ordem).split(u'\n');
    Lista->definirOrdem(c.ordem);
    abrir(c.sql, c.parametros);
    atualizarMenus();
}

void TfrmListaAcademicos::definirFiltros(const QList<TTipoFiltro> &filtros)
{
    Filtros = filtros;
    mostrarFiltros();
    filtrar();
}

TVinculoAcademico TfrmListaAcademicos::vinculoAtual() const
{
    return {Lista->valorAtual(QStringLiteral("a_id")).toInt(), Lista->valorAtual(QStringLiteral("cc_id")).toInt()};
}

void TfrmListaAcademicos::atualizarMenus()
{
    const TDestinosAcademico &d = TDestinosAcademico::registrados();
    // Each TCondicao pairs a test with the reason given when it is false. "linha" is shared by
    // every item that acts on the current bond.
    const TCondicao linha{Lista->temRegistro(), TMotivo::ComRegistro};
    const auto direito = [this](bool permite, const char *acao) {
        return TCondicao{permite, TMotivo::semPermissao(QLatin1String(acao), Descritor.controle)};
    };
    const auto tela = [](bool registrada) { return TCondicao{registrada, TMotivo::SemTela}; };
    habilitarComMotivo(mnAbrirRegistro, {linha, direito(permissoes.consultar, "consultar"), tela(bool(d.registro))});
    habilitarComMotivo(mnAlterar, {linha, direito(permissoes.editar, "alterar"), tela(bool(d.alterar))});
    // Deleting involves no registered screen, so only a row and the right are tested.
    habilitarComMotivo(mnExcluir, {linha, direito(permissoes.remover, "excluir")});
    habilitarComMotivo(mnImprimir->menuAction(), {linha, tela(bool(d.imprimir))});
    habilitarComMotivo(mnMatriculas, {linha, tela(bool(d.matriculas))});
    habilitarComMotivo(mnHistorico, {linha, tela(bool(d.historico))});
    habilitarComMotivo(mnOcorrencias, {linha, tela(bool(d.ocorrencias))});
    habilitarComMotivo(mnCompilacao, {linha, tela(bool(d.compilacao))});
    habilitarComMotivo(mnEnade, {linha, tela(bool(d.enade))});
    // "Novo" needs no current row, only the right to include and a registered registration screen.
    habilitarComMotivo(btNovo, {direito(permissoes.novo, "incluir"), tela(bool(d.novo))});
}

void TfrmListaAcademicos::abrirDestino(QAction *item, TDestinosAcademico::Abrir TDestinosAcademico::*destino)
{
    // Re-evaluated just before acting, so the command obeys the current row and rights even if the
    // menu state is stale.
    atualizarMenus();
    if (!item->isEnabled())
        return;
    // The member pointer picks which registered function to call. It is copied out before the call
    // is made through proteger.
    const TDestinosAcademico::Abrir abrir = TDestinosAcademico::registrados().*destino;
    TMensagens::proteger([&] { abrir(sessao, this, vinculoAtual()); });
}

void TfrmListaAcademicos::abrirRegistro() { abrirDestino(mnAbrirRegistro, &TDestinosAcademico::registro); }

void TfrmListaAcademicos::alterar() { abrirDestino(mnAlterar, &TDestinosAcademico::alterar); }

void TfrmListaAcademicos::imprimir(const QString &documento)
{
    // Printing is gated by the submenu's own action, which covers every document item at once.
    atualizarMenus();
    if (!mnImprimir->menuAction()->isEnabled())
        return;
    const TDestinosAcademico::Imprimir imprimir = TDestinosAcademico::registrados().imprimir;
    TMensagens::proteger([&] { imprimir(sessao, this, vinculoAtual(), documento); });
}

void TfrmListaAcademicos::matriculas()
{
    atualizarMenus();
    if (!mnMatriculas->isEnabled())
        return;
    // A type of "EXC", or no row at all, stops here with the warning. Any other type opens the
    // enrolments.
    const QVariant tipo = sessao.Conexao.valor(SqlMatriculavel, {{QStringLiteral("cc"), vinculoAtual().cursaCurso}});
    // no latest occurrence counts as refused too: nothing says the bond may enrol
    if (!tipo.isValid() || tipo.toString() == QLatin1String("EXC")) {
        TMensagens::avisar(
            QStringLiteral("Atenção"),
            QStringLiteral("Este aluno já possui ocorrencia de exclusão e não é possivel realizar matriculas"));
        return;
    }
    // Called directly because the triggered handler already wraps matriculas in proteger.
    TDestinosAcademico::registrados().matriculas(sessao, this, vinculoAtual());
}

void TfrmListaAcademicos::historico()
{
    atualizarMenus();
    if (!mnHistorico->isEnabled())
        return;
    TDestinosAcademico::registrados().historico(sessao, this, vinculoAtual());
    // After handing the bond to the history screen, the list closes itself.
    close();
}

std::optional<QString> TfrmListaAcademicos::perguntarCpf()
{
    // Asks again until the text passes both checks. Cancelling returns nullopt, which aborts the
    // new registration.
    for (;;) {
        const auto cpf = TMensagens::entrada(QStringLiteral("Digite o CPF do acadêmico"), QStringLiteral("CPF:"));
        if (!cpf)
            return std::nullopt;
        TValidacao v;
        v.validarString(QStringLiteral("CPF"), *cpf);
        v.validarCPF(*cpf);
        if (v.Resultado()) {
            QString digitos = cpf->trimmed();
            // Only dots and hyphens are removed, for example "111.222.333-44" becomes
            // "11122233344".
            digitos.remove(u'.').remove(u'-');
            return digitos;
        }
    }
}

void TfrmListaAcademicos::novoAcademico(const QString &padrao, bool pedeCpf)
{
    atualizarMenus();
    if (!btNovo->isEnabled())
        return;
    QString cpf;
    if (pedeCpf) {
        const auto resposta = perguntarCpf();
        if (!resposta)
            return;
        cpf = *resposta;
    }
    // For kinds that do not ask, the CPF goes out empty.
    TDestinosAcademico::registrados().novo(sessao, this, padrao, cpf);
}

void TfrmListaAcademicos::adicionarFiltro()
{
    // Only filters with filtrar set go to the dialog. Its result replaces the whole array, so
    // inactive filters are dropped on confirm.
    QList<TTipoFiltro> ativos;
    for (const auto &f : std::as_const(Filtros))
        if (f.filtrar)
            ativos << f;
    TfrmFiltroAcademicos dialogo(sessao, ativos, this);
    // Cancelling leaves the filters and the results as they were.
    if (TMensagens::executar(dialogo) == QDialog::Accepted)
        definirFiltros(dialogo.filtros());
}
