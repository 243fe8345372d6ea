/*
 * A modal dialog that lists, for one academic period, the rows SqlLista returns (loaded through
 * TLista with :periodo) and lets a user holding the Novo right register all their ccid values at
 * once. TNaoRenovacao::registrar sends those ids in batches of 100 inside one transaction,
 * reporting each batch to a TProgressoLote that the dialog can cancel. Two screen descriptors open
 * the dialog: one with period 0, the other after asking for a period. After a successful run the
 * list is read again and its total recounted.
 */
#include "UnAcademicosSemMatricula.h"

#include "UnMatricularEmLoteProgresso.h"
#include "UnSelecaoCursoMatriculasNaoRenovadas.h"
#include "calendar_classes/UnSelecaoPeriodoLetivo.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "students/UnDestinosAcademico.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

namespace {
// Bonds per statement while registering: small enough for the bar to move, large enough to be quick.
constexpr int VinculosPorInstrucao = 100;

// The ids are bound as text like "{3,7}" and cast to integer[] in SQL, since every value travels
// as text.
const QString SqlRegistrar = QStringLiteral(
    "SELECT secretaria.registrar_nao_renovacao(:periodo, CAST(:vinculos AS integer[]))");

// Example: [3, 7, 12] becomes "{3,7,12}", and an empty list becomes "{}".
QString vetor(const QList<int> &ids)
{
    QStringList r;
    for (int id : ids)
        r << QString::number(id);
    return u'{' + r.join(u',') + u'}';
}
} // namespace

bool TNaoRenovacao::registrar(TConexao &conexao, int periodo, const QList<int> &vinculos, TProgressoLote &progresso)
{
    progresso.iniciar(int(vinculos.size()));
    // The deleter calls terminar on every exit: success, cancel or exception. Declared before the
    // transaction, it runs after the transaction's destructor has already rolled back.
    const std::unique_ptr<TProgressoLote, void (*)(TProgressoLote *)> fim(&progresso,
                                                                          [](TProgressoLote *p) { p->terminar(); });
    TTransacao transacao(conexao);
    // Example: 250 ids go out as three statements of 100, 100 and 50.
    for (qsizetype i = 0; i < vinculos.size(); i += VinculosPorInstrucao) {
        const QList<int> parte = vinculos.mid(i, VinculosPorInstrucao);
        conexao.executar(SqlRegistrar, {{QStringLiteral("periodo"), periodo}, {QStringLiteral("vinculos"), vetor(parte)}});
        // Returning here skips confirmar, so TTransacao's destructor rolls back every batch
        // already sent.
        if (!progresso.avancar(int(parte.size())))
            return false;
    }
    transacao.confirmar();
    return true;
}

// The list opens on a period; from the main window, the period is asked first.
const TDescritorTela TfrmAcademicosSemMatricula::Descritor({.controle = QStringLiteral("EXCLUIR_SEM_MATRICULA"),
                                                            .area = QStringLiteral("Operacoes"),
                                                            .modo = ModoAbertura::Modal,
                                                            .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                                // Period 0 as given by this descriptor.
                                                                return new TfrmAcademicosSemMatricula(s, 0, pai);
                                                            }});

namespace {
const TDescritorTela ItemAlunosSemMatricula({.itens = {QStringLiteral("btAlunosSemMatricula")},
                                             .modo = ModoAbertura::Modal,
                                             .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                 TFrmSelecaoPeriodoLetivo periodo(s, pai ? pai->window() : nullptr);
                                                 // A cancelled dialog or a period of 0 returns
                                                 // nullptr, so no screen opens.
                                                 if (TMensagens::executar(periodo) != QDialog::Accepted
                                                     || periodo.periodoId() == 0)
                                                     return nullptr;
                                                 return new TfrmAcademicosSemMatricula(s, periodo.periodoId(), pai);
                                             }});
} // namespace

TfrmAcademicosSemMatricula::TfrmAcademicosSemMatricula(TSessao &sessao, int periodo, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FPeriodo(periodo), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmAcademicosSemMatricula"));
    setWindowTitle(QStringLiteral("Acadêmicos que não fizeram matricula"));
    resize(980, 560);
    lbDica = new QLabel(QStringLiteral("Para ver um registro do aluno clique duas vezes sobre o nome dele"), this);
    lbDica->setObjectName(QStringLiteral("lbDica"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(TNaoRenovacao::SqlLista);
    Lista->definirColunas({{QStringLiteral("curso"), QStringLiteral("Curso"), 260},
                           {QStringLiteral("academico"), QStringLiteral("Acadêmico"), 260},
                           {QStringLiteral("rga"), QStringLiteral("RGA")},
                           {QStringLiteral("ocorrencia"), QStringLiteral("Situação Atual")},
                           {QStringLiteral("dt"), QStringLiteral("Data")},
                           {QStringLiteral("ccid"), QStringLiteral("# CC id")},
                           {QStringLiteral("acdid"), QStringLiteral("# ACD id")}});
    TGradeBusca::pintarLinhasImpares(grid);
    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    btExcluir = TConstrutorForm::botao("btExcluir", QStringLiteral("Excluir alunos"), this);
    auto *relatorio = new QGroupBox(QStringLiteral("Relatório"), this);
    relatorio->setObjectName(QStringLiteral("gbRelatorio"));
    btImprimir = TConstrutorForm::botao("btImprimir", QStringLiteral("Imprimir"), relatorio);
    (new QHBoxLayout(relatorio))->addWidget(btImprimir);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("Fechar"), this);
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btExcluir);
    botoes->addWidget(relatorio);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto *conteudo = new QWidget(this);
    conteudo->setObjectName(QStringLiteral("pnConteudo"));
    auto *l = new QVBoxLayout(conteudo);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(lbDica);
    l->addWidget(grid, 1);
    l->addWidget(lbTotal);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(conteudo, 1);
    raiz->addLayout(botoes);
    // the bar keeps 20 pixels from the right edge as the window is resized
    auto *barra = new QHBoxLayout;
    // Subtracts the root layout's right margin so the sum stays at 20. A margin of 9, say, leaves
    // 11 here.
    barra->setContentsMargins(0, 0, 20 - raiz->contentsMargins().right(), 0);
    barra->addWidget(pbProgresso);
    raiz->addLayout(barra);
    FProgresso = new TProgressoLote(pbProgresso, conteudo, this);

    using T = TfrmAcademicosSemMatricula;
    conectarProtegido(btExcluir, &QPushButton::clicked, this, &T::excluirAlunos);
    conectarProtegido(btImprimir, &QPushButton::clicked, this, &T::imprimir);
    conectarProtegido(grid, &QTableView::doubleClicked, this, &T::abrirRegistro);
    connect(btFechar, &QPushButton::clicked, this, &T::reject);
    connect(Lista, &TLista::quantidadeMudou, this, &T::contar);
    FDireitos.vincular({btExcluir}, TDireitos::Direito::Novo);
    // Loading the rights and opening the list can both throw, hence the wrapper. contar below runs
    // either way.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        Lista->abrir({{QStringLiteral("periodo"), FPeriodo}});
    });
    contar();
}

void TfrmAcademicosSemMatricula::contar()
{
    lbTotal->setText(QStringLiteral("Total de registros: ") + Lista->textoQuantidade());
}

QList<int> TfrmAcademicosSemMatricula::vinculos() const
{
    QList<int> r;
    // The ccid of every row the model holds, in model order.
    for (int l = 0; l < Lista->modelo()->rowCount(); ++l)
        r << Lista->modelo()->record(l).value(QStringLiteral("ccid")).toInt();
    return r;
}

void TfrmAcademicosSemMatricula::excluirAlunos()
{
    // Returns silently without the right, or while a batch is already running.
    if (!permissoes.novo || FProgresso->rodando())
        return;
    const QList<int> lista = vinculos();
    if (lista.isEmpty()) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Não há alunos na lista para excluir."));
        return;
    }
    if (TMensagens::perguntar(QStringLiteral("Confirmação"),
                              QStringLiteral("Tem certeza que deseja definir estes alunos como excluidos por desistencia?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    try {
        // False means the run was cancelled; the transaction was rolled back, so nothing was
        // registered.
        if (!TNaoRenovacao::registrar(FSessao.Conexao, FPeriodo, lista, *FProgresso)) {
            TMensagens::informar(QStringLiteral("Alerta"),
                                 QStringLiteral("Operação cancelada. Nenhum aluno foi excluído."));
            return;
        }
    } catch (const ErroBanco &e) {
        // A failure to reach the server goes on to outer handlers. An error the server reported is
        // shown here, and the dialog stays open.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"),
                         QStringLiteral("Ocorreu um erro desconhecido.Não foi possivel realizar esta operação")
                             + e.mensagem());
        return;
    }
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Operação realizada com sucesso"));
    // read again: the rule leaves out whoever was just registered
    Lista->atualizar();
    contar();
}

void TfrmAcademicosSemMatricula::imprimir()
{
    TfrmSelecaoCursoMatriculasNaoRenovadas selecao(FSessao, FPeriodo, this);
    TMensagens::executar(selecao);
}

void TfrmAcademicosSemMatricula::abrirRegistro()
{
    const auto &abrir = TDestinosAcademico::registrados().registro;
    // Nothing happens when no destination is registered or no row is current.
    if (!abrir || !Lista->temRegistro())
        return;
    abrir(FSessao, this,
          {Lista->valorAtual(QStringLiteral("acdid")).toInt(), Lista->valorAtual(QStringLiteral("ccid")).toInt()});
}

void TfrmAcademicosSemMatricula::reject()
{
    // While a batch runs, closing the dialog requests cancellation instead of closing it.
    if (FProgresso->rodando())
        FProgresso->pedirCancelamento();
    else
        QDialog::reject();
}
