/*
 * Lists the selection processes from SqlLista, filtered by the search text and capped at Limite
 * rows, highest id first. Each toolbar button acts on the current row's key: the places dialogs
 * and the import dialog run modally, while the call list opens as a window of its own. linhaMudou
 * recomputes which buttons are enabled whenever the row count or the current row changes. It reads
 * FGerenciar, which the constructor's protected block sets from the user's rights before it calls
 * filtrar.
 */
#include "UnListaVestibulares.h"

#include "UnEditVestibular.h"
#include "UnGerenciarVagas.h"
#include "UnImportacoes.h"
#include "UnListaChamada.h"
#include "UnVagasDisponiveis.h"
#include "forms/UnBarraFerramentas.h"
#include "students/UnConsultaAcademicos.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

namespace {
// The title falls back to the linked selectiveprocess title. The search compares that same
// fallback, with '' as a last resort, so rows with neither title are matched as an empty string
// instead of being dropped by a NULL comparison. The LEFT JOINs keep processes that lack a type,
// period or regime, showing NULL in those columns. qtde_chamadas is a correlated count, so a
// process with no calls shows 0.
const QString SqlLista = QStringLiteral(
    "SELECT vst.id, CASE WHEN vst.aberta_chamada THEN 'Sim' ELSE 'Não' END AS aberta_chamada, "
    "COALESCE(vst.titulo, sp.title) AS tt, vst.periodo_prova, tv.descricao, vst.ano, vst.semestre, "
    "rg.descricao AS regime, "
    "(SELECT count(*) FROM secretaria.chamadas ch WHERE ch.vestibular_id = vst.id) AS qtde_chamadas "
    "FROM secretaria.vestibulares vst "
    "LEFT JOIN centroselecao.selectiveprocess sp ON sp.id = vst.processo_seletivo_id "
    "LEFT JOIN secretaria.tipos_vestibular tv ON tv.id = vst.tipo_vestibular_id "
    "LEFT JOIN secretaria.periodos_letivos pl ON pl.id = vst.periodo_letivo_ingresso_id "
    "LEFT JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id "
    "LEFT JOIN secretaria.regimes rg ON rg.id = al.regime_id "
    "WHERE COALESCE(vst.titulo, sp.title, '') ILIKE :busca "
    "ORDER BY vst.id DESC LIMIT :limite");
} // namespace

// The process opens as a tab. Its controle and area are also what the constructor passes to
// AdicionarPermissoes.
const TDescritorTela TfrmListaVestibulares::Descritor({.itens = {"btListaVestibular"},
                                                       .controle = QStringLiteral("VESTIBULAR"),
                                                       .area = QStringLiteral("VESTIBULAR"),
                                                       .modo = ModoAbertura::Aba,
                                                       .fabrica = construirTela<TfrmListaVestibulares>});

TfrmListaVestibulares::TfrmListaVestibulares(TSessao &sessao, QWidget *parent) : TfrmListaComEditor(sessao, parent)
{
    setObjectName(QStringLiteral("frmListaVestibulares"));
    setWindowTitle(QStringLiteral("Vestibulares e outros processos seletivos"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("aberta_chamada"), QStringLiteral("Aberto p/ chamada")},
                           {QStringLiteral("tt"), QStringLiteral("Titulo"), 320},
                           {QStringLiteral("periodo_prova"), QStringLiteral("Periodo de prova")},
                           {QStringLiteral("descricao"), QStringLiteral("Tipo"), 220},
                           {QStringLiteral("regime"), QStringLiteral("Regime")},
                           {QStringLiteral("qtde_chamadas"), QStringLiteral("Qtde chamadas")}});
    btNovo->setText(QStringLiteral("&Novo"));
    // a process stays for the history of its candidates: there is no delete
    btExcluir->hide();
    // Hiding the popup entry as well keeps delete unreachable from the context menu, matching the
    // empty excluir().
    mnExluir->setVisible(false);

    // linhaMudou enables this button only when there is a row and FGerenciar is set, so
    // chaveAtual() holds a real process id when the dialog is built.
    btGerenciarVagas = adicionarBotao(QStringLiteral("btGerenciarVagas"), QStringLiteral("&Gerenciar Vagas"),
                                      TIcone::Editar, QStringLiteral("Vagas do processo por curso"), [this] {
                                          TFrmGerenciarVagas vagas(this->sessao, Lista->chaveAtual().toInt(), this);
                                          TMensagens::executar(vagas);
                                      });
    btVagasDisponiveis = adicionarBotao(QStringLiteral("btVagasDisponiveis"), QStringLiteral("Vagas disponiveis"),
                                        TIcone::Imprimir, QStringLiteral("Vagas ainda livres do processo"), [this] {
                                            TfrmVagasDisponiveis vagas(this->sessao, Lista->chaveAtual().toInt(),
                                                                       this);
                                            TMensagens::executar(vagas);
                                        });
    // The form is a child of this list, yet Qt::Window makes it a separate top-level window.
    // WA_DeleteOnClose frees it when closed, so opening the call list several times leaves no
    // closed windows behind. The key is passed as a QVariant without conversion.
    btListaChamada = adicionarBotao(QStringLiteral("btListaChamada"), QStringLiteral("Lista de chamada"),
                                    TIcone::Procurar, QStringLiteral("Chamadas do processo"), [this] {
                                        auto *chamadas = new TfrmListaChamada(this->sessao, Lista->chaveAtual(), this);
                                        chamadas->setWindowFlag(Qt::Window);
                                        chamadas->setAttribute(Qt::WA_DeleteOnClose);
                                        chamadas->show();
                                    });
    // This button is not created through adicionarBotao, and linhaMudou never enables or disables
    // it. The handler therefore checks for a row itself, and it rereads the list whatever result
    // the dialog returned.
    btImportarClassificados = barraLista->botao(QStringLiteral("Edição"), QStringLiteral("btImportarClassificados"),
                                                QStringLiteral("Importar classificados"), TIcone::Novo);
    conectarProtegido(btImportarClassificados, &QToolButton::clicked, this, [this] {
        if (!Lista->temRegistro())
            return;
        TfrmImportacoes importacoes(this->sessao, Lista->chaveAtual().toInt(), this);
        TMensagens::executar(importacoes);
        Lista->atualizar();
    });
    mnMatriculadosProcesso = PopupMenu->addAction(QStringLiteral("Matriculados no processo"));
    mnMatriculadosProcesso->setObjectName(QStringLiteral("mnMatriculadosProcesso"));
    // The entry is added but left disabled with the SemTela reason, and no action is connected to
    // it here.
    habilitarComMotivo(mnMatriculadosProcesso, {{false, TMotivo::SemTela}});

    // quantidadeMudou covers reopening and refreshing the list, and currentChanged covers moving
    // the cursor. Either one re-evaluates the buttons.
    connect(Lista, &TLista::quantidadeMudou, this, &TfrmListaVestibulares::linhaMudou);
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmListaVestibulares::linhaMudou);
    AdicionarPermissoes(Descritor.controle, Descritor.area);
    TMensagens::proteger([this] {
        // FGerenciar is true when the user holds any one of the four rights on GERENCIAR_VAGAS.
        // The call list likewise needs only one of its four rights to be enabled.
        const TPermissoes vagas(this->sessao, this->sessao.Fusuario, QStringLiteral("GERENCIAR_VAGAS"),
                                QStringLiteral("VESTIBULAR"), TSessao::NomeSistema);
        FGerenciar = vagas.novo || vagas.editar || vagas.remover || vagas.consultar;
        const TPermissoes chamadas(this->sessao, this->sessao.Fusuario, TfrmListaChamada::Descritor.controle,
                                   TfrmListaChamada::Descritor.area, TSessao::NomeSistema);
        habilitarComMotivo(btListaChamada,
                           {{chamadas.novo || chamadas.editar || chamadas.remover || chamadas.consultar,
                             TMotivo::semPermissao(QStringLiteral("consultar"), TfrmListaChamada::Descritor.controle)}});
        filtrar();
    });
    // This call runs outside the protected block, so the buttons get a state even if that block
    // stops before filtrar.
    linhaMudou();
}

// The free-places button needs a row whose id is above UltimoProcessoSemVagas: id 177 leaves it
// disabled and 178 enables it. The registro check comes first so the key is never read when there
// is no row.
void TfrmListaVestibulares::linhaMudou()
{
    const bool registro = Lista->temRegistro();
    habilitarComMotivo(btGerenciarVagas, {{FGerenciar, TMotivo::semPermissao(QStringLiteral("consultar"),
                                                                             QStringLiteral("GERENCIAR_VAGAS"))},
                                          {registro, TMotivo::ComRegistro}});
    habilitarComMotivo(btVagasDisponiveis,
                       {{registro, TMotivo::ComRegistro},
                        {registro && Lista->chaveAtual().toInt() > UltimoProcessoSemVagas,
                         QStringLiteral("Disponível para processos com vagas registradas uma a uma")}});
}

void TfrmListaVestibulares::filtrar()
{
    Lista->abrir({{QStringLiteral("busca"), TConsultaAcademicos::padraoBusca(txtProcurar->text())},
                  {QStringLiteral("limite"), Limite}});
    linhaMudou();
}

// A null QVariant opens the editor for a new process. The list is reread only when the editor ends
// with Accepted.
void TfrmListaVestibulares::abrirEditor(const QVariant &processo)
{
    TfrmEditVestibular editor(sessao, processo, this);
    if (TMensagens::executar(editor) == QDialog::Accepted)
        Lista->atualizar();
}

void TfrmListaVestibulares::btNovoClick() { abrirEditor(QVariant()); }

void TfrmListaVestibulares::alterar() { abrirEditor(Lista->chaveAtual()); }
