/*
 * Lists the calls of one process as a tab, newest id first, filtered by edital title. lerProcesso
 * keeps the process title and whether it accepts calls, and filtrar reloads the list for that
 * process. montarBotoes reshapes the inherited toolbar. "Nova chamada" becomes a menu. Delete
 * always targets the newest call of the process. Print becomes a menu of three reports. Two
 * buttons are added to close a call and to open the process. encerrar and excluir each write in
 * one transaction, and excluir checks again inside it that no place was taken. linhaMudou
 * recomputes which actions apply after every list change or row move.
 */
#include "UnListaChamada.h"

#include "UnChamadas.h"
#include "UnEditChamada.h"
#include "UnEditListaChamada.h"
#include "UnEditVestibular.h"
#include "UnSelecaoCursoListaChamada.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnBarraFerramentas.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {
// The title is cut to 50 characters. `aberta_chamada` decides whether btNovoClick may create a
// call.
const QString SqlProcesso = QStringLiteral(
    "SELECT v.id, CAST(v.titulo AS CHARACTER VARYING(50)) AS title, v.ano, v.semestre, v.aberta_chamada "
    "FROM secretaria.vestibulares v WHERE v.id = :id");
// tipo maps CVE to 1, CCV to 0 and CSI to 2, and any other code to null; tipo_chamada shows an
// unknown code as it stands. COALESCE lets a call with no title match any pattern that accepts the
// empty string.
const QString SqlLista = QStringLiteral(
    "SELECT ch.id, CASE ch.tipo WHEN 'CVE' THEN 1 WHEN 'CCV' THEN 0 WHEN 'CSI' THEN 2 END AS tipo, "
    "CASE ch.tipo WHEN 'CVE' THEN 'Chamada Pública' WHEN 'CCV' THEN 'Chamada Normal' "
    "WHEN 'CSI' THEN 'Chamada Automatica' ELSE ch.tipo END AS tipo_chamada, ch.numero, ch.titulo_edital, "
    "concat_ws(' ', to_char(ch.data_inicio, 'DD/MM/YYYY'), ch.hora_inicio) || ' até ' || "
    "concat_ws(' ', to_char(ch.data_fim, 'DD/MM/YYYY'), ch.hora_fim) AS vigencia, "
    "CASE WHEN ch.finalizada THEN 'Sim' ELSE 'Não' END AS encerrada, ch.finalizada "
    "FROM secretaria.chamadas ch WHERE ch.vestibular_id = :vestibular "
    "AND COALESCE(ch.titulo_edital, '') ILIKE :busca ORDER BY ch.id DESC, ch.numero DESC");
// every open call of the process blocks a new one, the newest first
const QString SqlAberta = QStringLiteral(
    "SELECT numero FROM secretaria.chamadas WHERE vestibular_id = :vestibular AND NOT finalizada "
    "ORDER BY numero DESC NULLS LAST, id DESC LIMIT 1");
// Marks the call finished; encerrar pairs it with releasing the unused places in the same
// transaction.
const QString SqlEncerrar = QStringLiteral("UPDATE secretaria.chamadas SET finalizada = TRUE WHERE id = :id");
// the places the call reserved that nobody took go back to the process
const QString SqlLiberarNaoUsadas = QStringLiteral(
    "UPDATE secretaria.vagas SET ocupada = false WHERE id IN (SELECT vg.id FROM secretaria.lista_chamada lc "
    "JOIN secretaria.vagas vg ON vg.id = lc.vaga_id WHERE lc.chamada_id = :id AND lc.ingresso_id IS NULL "
    "AND vg.ingresso_id IS NULL) AND ingresso_id IS NULL");
// MAX(id) returns one row that is null when the process has no calls, and excluir checks for that.
const QString SqlUltima = QStringLiteral("SELECT MAX(id) FROM secretaria.chamadas WHERE vestibular_id = :id");
// calls imported with their course calls keep them: this delete would leave those rows behind
const QString SqlCursosChamados =
    QStringLiteral("SELECT EXISTS (SELECT 1 FROM secretaria.chamadas_curso WHERE chamada_id = :id)");
// Counts entries of the call whose place already has a freshman; any count above zero blocks the
// delete.
const QString SqlTomadas = QStringLiteral(
    "SELECT COALESCE(COUNT(lc.id), 0) FROM secretaria.vagas vg JOIN secretaria.lista_chamada lc "
    "ON lc.vaga_id = vg.id WHERE lc.chamada_id = :id AND vg.ingresso_id IS NOT NULL");
// locks the call's places, so no freshman takes one while the call goes away
const QString SqlLiberarTodas = QStringLiteral(
    "UPDATE secretaria.vagas SET ocupada = FALSE WHERE id IN (SELECT vaga_id FROM secretaria.lista_chamada lc "
    "WHERE chamada_id = :id)");
// List entries are deleted before the call row, since they point at it through chamada_id.
const QString SqlExcluirLista = QStringLiteral("DELETE FROM secretaria.lista_chamada lc WHERE chamada_id = :id");
const QString SqlExcluirChamada = QStringLiteral("DELETE FROM secretaria.chamadas WHERE id = :id");

// Message used both before the confirmation and inside the transaction, with the count found each
// time.
QString msgTomadas(const QVariant &quantidade)
{
    return QStringLiteral("Não é mais possível excluir a última chamada pois há ") + quantidade.toString()
        + QStringLiteral(" ingressos em cursos realizados!");
}
} // namespace

// Opens as a tab and is built by construirFicha.
const TDescritorTela TfrmListaChamada::Descritor({.controle = QStringLiteral("lista_chamada"),
                                                  .area = QStringLiteral("Operacoes"),
                                                  .modo = ModoAbertura::Aba,
                                                  .fabrica = construirFicha<TfrmListaChamada>});

TfrmListaChamada::TfrmListaChamada(TSessao &sessao, const QVariant &processo, QWidget *parent)
    : TfrmListaComEditor(sessao, parent), FProcesso(processo)
{
    setObjectName(QStringLiteral("frmListaChamada"));
    setWindowTitle(QStringLiteral("Lista de Chamada"));
    // The query takes `:vestibular` and `:busca`, both supplied by filtrar.
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                           {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                           {QStringLiteral("tipo_chamada"), QStringLiteral("Tipo da Chamada"), 140},
                           {QStringLiteral("numero"), QStringLiteral("Número")},
                           {QStringLiteral("titulo_edital"), QStringLiteral("Título da Chamada"), 300},
                           {QStringLiteral("vigencia"), QStringLiteral("Vigência"), 260},
                           {QStringLiteral("encerrada"), QStringLiteral("Encerrada")}});
    lbTitulo = new QLabel(this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    // The title label is placed before the search field in the inherited search bar and takes the
    // spare width.
    if (auto *busca = qobject_cast<QHBoxLayout *>(findChild<QWidget *>(QStringLiteral("barraBusca"))->layout())) {
        busca->insertWidget(0, new QLabel(QStringLiteral("Título:"), this));
        busca->insertWidget(1, lbTitulo, 1);
    }
    // The buttons must exist before linhaMudou, which enables them, is connected or called.
    montarBotoes();
    connect(Lista, &TLista::quantidadeMudou, this, &TfrmListaChamada::linhaMudou);
    // The enabling is recomputed when the row count changes and when the current row moves.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmListaChamada::linhaMudou);
    AdicionarPermissoes(Descritor.controle, Descritor.area);
    // The process is read before filtering because filtrar passes FProcesso. lerProcesso may set
    // FProcesso to null.
    TMensagens::proteger([this] {
        lerProcesso();
        filtrar();
    });
    // Runs outside the protected block, so the buttons get their state even if loading failed.
    linhaMudou();
}

void TfrmListaChamada::montarBotoes()
{
    btNovo->setText(QStringLiteral("&Nova chamada"));
    mnNovaChamada = new QMenu(btNovo);
    mnNovaChamada->setObjectName(QStringLiteral("mnNovaChamada"));
    mnNovaVestibular = itemMenu(this, mnNovaChamada, QStringLiteral("mnNovaVestibular"), QStringLiteral("Vestibular"));
    btNovo->setMenu(mnNovaChamada);
    btNovo->setPopupMode(QToolButton::InstantPopup);
    // the menu item goes the way of "Nova Chamada", with its right and the intern rule
    connect(mnNovaVestibular, &QAction::triggered, mnNovo, &QAction::trigger);
    // The initial state is copied once; after that the menu item follows every change of mnNovo.
    mnNovaVestibular->setEnabled(mnNovo->isEnabled());
    connect(mnNovo, &QAction::enabledChanged, mnNovaVestibular, &QAction::setEnabled);
    mnNovo->setText(QStringLiteral("Nova Chamada"));
    mnEditar->setText(QStringLiteral("Ver chamada"));
    btExcluir->setText(QStringLiteral("&Excluir última chamada"));
    mnExluir->setText(QStringLiteral("Remover última chamada"));
    // the newest call of the process goes, whatever row is selected or filtered
    disconnect(btExcluir, &QToolButton::clicked, this, nullptr);
    // With the inherited handlers removed, only excluir runs for both the button and the menu
    // item.
    disconnect(mnExluir, &QAction::triggered, this, nullptr);
    acionarProtegido({btExcluir, mnExluir}, this, &TfrmListaChamada::excluir);

    btImprimir->setText(QStringLiteral("Imprimir"));
    // The print button loses its inherited handler and opens the report menu at once instead.
    disconnect(btImprimir, &QToolButton::clicked, this, nullptr);
    mnRelatorios = new QMenu(btImprimir);
    mnRelatorios->setObjectName(QStringLiteral("mnRelatorios"));
    mnRelListaChamada = itemMenu(this, mnRelatorios, QStringLiteral("mnRelListaChamada"),
                                 QStringLiteral("Lista de chamada"));
    mnRelAusentes = itemMenu(this, mnRelatorios, QStringLiteral("mnRelAusentes"),
                             QStringLiteral("Listagem de ausentes"));
    mnRelMatriculados = itemMenu(this, mnRelatorios, QStringLiteral("mnRelMatriculados"),
                                 QStringLiteral("Listagem de matriculados"));
    btImprimir->setMenu(mnRelatorios);
    btImprimir->setPopupMode(QToolButton::InstantPopup);
    // For one course the parameters are curso_id followed by chamada_id. For "all" they are
    // chamada_id with chamada_curso_id 0, e.g. course 12 gives curso_id=12 and then chamada_id.
    acionarProtegido({mnRelListaChamada}, this, [this] {
        const QString chamada = TRelatorioClass::parametro(QStringLiteral("chamada_id"), Lista->chaveAtual());
        relatorioPorCurso(QStringLiteral("ConferenciaListaChamada"), QStringLiteral("Listagem geral do "),
                          QStringLiteral("Listagem geral "), [chamada](const QString &curso) {
                              return curso.isEmpty()
                                  ? chamada + TRelatorioClass::parametro(QStringLiteral("chamada_curso_id"), 0)
                                  : TRelatorioClass::parametro(QStringLiteral("curso_id"), curso) + chamada;
                          });
    });
    acionarProtegido({mnRelAusentes}, this, &TfrmListaChamada::relatorioAusentes);
    // numero is always 1. "All courses" is sent as curso_id "0".
    acionarProtegido({mnRelMatriculados}, this, [this] {
        const QString chamada = TRelatorioClass::parametro(QStringLiteral("numero"), 1)
            + TRelatorioClass::parametro(QStringLiteral("chamada"), Lista->chaveAtual());
        relatorioPorCurso(QStringLiteral("ConferenciaChamadaMatriculados"),
                          QStringLiteral("Matrículas aceitas do curso "), QStringLiteral("Matrículas aceitas dos cursos "),
                          [chamada](const QString &curso) {
                              return chamada
                                  + TRelatorioClass::parametro(QStringLiteral("curso_id"),
                                                               curso.isEmpty() ? QStringLiteral("0") : curso);
                          });
    });

    btVestibular = adicionarBotao(QStringLiteral("btVestibular"), QStringLiteral("V&estibular"), TIcone::Editar,
                                  QStringLiteral("Cadastro do processo seletivo"), [this] { abrirVestibular(); });
    btEncerrar = adicionarBotao(QStringLiteral("btEncerrar"), QStringLiteral("Encerrar chamada"), TIcone::Salvar,
                                QStringLiteral("Encerra a chamada e libera as vagas não usadas"),
                                [this] { encerrar(); });
    // Tags the close button with the edit right; linhaMudou also checks editarP for it.
    btEncerrar->setProperty("direito", QStringLiteral("editar"));
    // accepting the called candidates is a screen of its own, not in this version yet
    btListagemChamados = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btListagemChamados"),
                                           QStringLiteral("Listagem de chamados"), TIcone::Procurar);
    btProcessar = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btProcessar"),
                                    QStringLiteral("&Processar/Encerrar chamada"), TIcone::Procurar);
    // Both buttons stay disabled, with the reason that their screen does not exist.
    habilitarComMotivo(btListagemChamados, {{false, TMotivo::SemTela}});
    habilitarComMotivo(btProcessar, {{false, TMotivo::SemTela}});
}

void TfrmListaChamada::lerProcesso()
{
    QSqlQuery q = sessao.Conexao.executar(SqlProcesso, {{QStringLiteral("id"), FProcesso}});
    const bool achou = q.next();
    FTitulo = achou ? q.value(QStringLiteral("title")).toString() : QString();
    FAberta = achou && q.value(QStringLiteral("aberta_chamada")).toBool();
    // An id that finds no process is turned into null, which disables btVestibular and stops
    // btNovoClick.
    if (!achou)
        FProcesso = QVariant();
    lbTitulo->setText(FTitulo);
}

void TfrmListaChamada::filtrar()
{
    // With FProcesso null, `vestibular_id = :vestibular` matches no row, so the list is empty.
    Lista->abrir({{QStringLiteral("vestibular"), FProcesso},
                  {QStringLiteral("busca"), TLista::padraoContem(txtProcurar->text())}});
    linhaMudou();
}

void TfrmListaChamada::linhaMudou()
{
    const bool registro = Lista->temRegistro();
    const TCondicao selecionada{registro, TMotivo::ComRegistro};
    // Closing needs the edit right, a selected row, and a call that is not finished yet.
    habilitarComMotivo(btEncerrar, {{editarP, TMotivo::semPermissao(QStringLiteral("alterar"), Descritor.controle)},
                                    selecionada,
                                    {registro && !Lista->valorAtual(QStringLiteral("finalizada")).toBool(),
                                     QStringLiteral("Disponível para uma chamada ainda aberta")}});
    habilitarComMotivo(btVestibular, {{!FProcesso.isNull(), QStringLiteral("Disponível com um vestibular carregado")}});
    // All three reports read the current row's key, so they need a selected row.
    for (QAction *a : {mnRelListaChamada, mnRelAusentes, mnRelMatriculados})
        habilitarComMotivo(a, {selecionada});
}

void TfrmListaChamada::btNovoClick()
{
    // Warns when no process was found for this screen.
    if (FProcesso.isNull()) {
        TMensagens::avisar(QStringLiteral("Alerta..."), QStringLiteral("Selecione o vestibular para gerar a chamada"));
        return;
    }
    // read again: the process may have been closed for calls since this screen opened
    lerProcesso();
    if (!FAberta) {
        TMensagens::avisar(QStringLiteral("Alerta..."), QStringLiteral("Vestibular não está mais aberto para chamadas!"));
        return;
    }
    // SqlAberta returns the number of the newest open call; with no open call the value is not
    // valid, and creation goes on.
    const QVariant aberta = sessao.Conexao.valor(SqlAberta, {{QStringLiteral("vestibular"), FProcesso}});
    if (aberta.isValid() && !aberta.isNull()) {
        TMensagens::avisar(QStringLiteral("Alerta:"), TChamadas::MsgAberta.arg(aberta.toString()));
        return;
    }
    // The list is refreshed only when the editor is accepted; the buttons are recomputed either
    // way.
    TfrmEditListaChamada editor(sessao, FProcesso, this);
    if (TMensagens::executar(editor) == QDialog::Accepted)
        Lista->atualizar();
    linhaMudou();
}

void TfrmListaChamada::alterar()
{
    TfrmEditChamada detalhes(sessao, Lista->chaveAtual(), this);
    if (TMensagens::executar(detalhes) == QDialog::Accepted)
        Lista->atualizar();
    linhaMudou();
}

void TfrmListaChamada::encerrar()
{
    // A call already finished is left as it is.
    if (Lista->valorAtual(QStringLiteral("finalizada")).toBool())
        return;
    // "No" is the default answer.
    if (!TMensagens::confirmar(QStringLiteral("Confirmação"), MsgEncerrar, QMessageBox::No))
        return;
    const Parametros id{{QStringLiteral("id"), Lista->chaveAtual()}};
    // The call is confirmed only after both updates ran, so the call is finished and its unused
    // places freed together.
    TTransacao transacao(sessao.Conexao);
    sessao.Conexao.executar(SqlEncerrar, id);
    sessao.Conexao.executar(SqlLiberarNaoUsadas, id);
    transacao.confirmar();
    Lista->atualizar();
    linhaMudou();
}

void TfrmListaChamada::excluir()
{
    // Uses the process's newest call by id, not the selected row, so the filter has no effect
    // here.
    const QVariant ultima = sessao.Conexao.valor(SqlUltima, {{QStringLiteral("id"), FProcesso}});
    if (ultima.isNull()) {
        TMensagens::avisar(QStringLiteral("ALERTA"), QStringLiteral("Não há chamadas neste vestibular para remover!"));
        return;
    }
    const Parametros id{{QStringLiteral("id"), ultima}};
    if (sessao.Conexao.valor(SqlCursosChamados, id).toBool()) {
        TMensagens::avisar(QStringLiteral("ALERTA"), MsgCursosChamados);
        return;
    }
    // First check, made before asking, so the user is not asked to confirm a delete that cannot
    // happen.
    const QVariant tomadas = sessao.Conexao.valor(SqlTomadas, id);
    if (tomadas.toInt() > 0) {
        TMensagens::avisar(QStringLiteral("ALERTA"), msgTomadas(tomadas));
        return;
    }
    // "Cancel" is the default; anything but "Ok" stops here.
    if (TMensagens::perguntar(QStringLiteral("Confirmação"), MsgExcluir, QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    {
        TTransacao transacao(sessao.Conexao);
        // Updating the places first touches them inside this transaction, before the count is
        // repeated.
        sessao.Conexao.executar(SqlLiberarTodas, id);
        // a freshman may have taken a place since the question: the places are locked now
        const QVariant agora = sessao.Conexao.valor(SqlTomadas, id);
        if (agora.toInt() > 0) {
            TMensagens::avisar(QStringLiteral("ALERTA"), msgTomadas(agora));
            // Leaving the block here skips confirmar, so none of this transaction's changes are
            // confirmed.
            return;
        }
        sessao.Conexao.executar(SqlExcluirLista, id);
        sessao.Conexao.executar(SqlExcluirChamada, id);
        transacao.confirmar();
    }
    Lista->atualizar();
    linhaMudou();
}

void TfrmListaChamada::abrirVestibular()
{
    TfrmEditVestibular editor(sessao, FProcesso, this);
    TMensagens::executar(editor);
    // The tab closes after the process editor returns, whatever its result.
    close();
}

void TfrmListaChamada::relatorioPorCurso(const QString &relatorio, const QString &tituloCurso,
                                         const QString &tituloTodos,
                                         const std::function<QString(const QString &curso)> &parametros)
{
    TfrmSelecaoCursoListaChamada selecao(sessao, Lista->chaveAtual(), true, this);
    const int escolha = TMensagens::executar(selecao);
    TRelatorioClass r(sessao);
    if (escolha == QDialog::Accepted)
        r.ShowRelatorio(relatorio, tituloCurso + selecao.nomeCurso(),
                        parametros(QString::number(selecao.curso())) + r.usuario());
    else if (escolha == TfrmSelecaoCursoListaChamada::Todos)
        r.ShowRelatorio(relatorio, tituloTodos, parametros(QString()) + r.usuario());
}

void TfrmListaChamada::relatorioAusentes()
{
    // The absent list is per call only and asks for no course.
    TRelatorioClass(sessao).ShowRelatorio(
        QStringLiteral("ConferenciaChamadaAusentes"),
        QStringLiteral("Edital de Chamada nº ") + Lista->valorAtual(QStringLiteral("numero")).toString(),
        TRelatorioClass::parametro(QStringLiteral("chamada"), Lista->chaveAtual()));
}
