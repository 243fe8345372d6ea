/*
 * Builds the modal review dialog for one credit-transfer resolution. It shows a header with the
 * student's name, registration and course, a one-row grid with the resolution's state and dates,
 * and two lists of the disciplines granted and refused under it. Every action leads back to
 * carregar, which reads the resolution again (setting FSituacao and the two date flags) and both
 * lists, after which habilitar decides which buttons and print entries are enabled. State changes
 * go through FProcesso, edits of credited disciplines through TfrmEditDispensas, and removals
 * through TDispensas; each database write is wrapped in a TTransacao that is confirmed only when
 * no ErroBanco was thrown.
 */
#include "UnConferirAproveitamento.h"

#include "UnDispensas.h"
#include "UnEditDispensas.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"
#include "students/UnDestinosAcademico.h"

#include <QAction>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Controle and Area identify this screen for the descriptor and for loading the rights that gate
// the writing buttons; Controle also names the screen in the "no permission" reason of btAnalise.
const QString Controle = QStringLiteral("aproveitamento_estudos");
const QString Area = QStringLiteral("Cadastro");
// The registration falls back to rga_anterior when rga is null. The left joins keep the student
// row even when the bond has no course registration; in that case the concatenated course is null
// and its label shows empty text.
const QString SqlCabecalho = QStringLiteral(
    "SELECT a.nome, CAST(COALESCE(cc.rga, cc.rga_anterior) AS varchar(25)) AS rga, "
    "       '[' || c.codigo || ']' || r.nome AS curso "
    "  FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  LEFT JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "  LEFT JOIN secretaria.cursos c ON c.id = r.curso_id WHERE cc.id = :cc");
// carregarResolucao reads these columns by position: 0 is the situation code, 1 and 2 the analysis
// number and resolution, 3 its date, 4 and 5 the council resolution and its date, and 6 the
// closing timestamp. Reordering them would break that method.
const QString SqlResolucao = QStringLiteral(
    "SELECT situacao, numero_analise, resolucao, data_resolucao, resolucao_conselho, data_resolucao_conselho, "
    "       data_hora_finalizacao FROM secretaria.dispensas_resolucao WHERE id = :r");
// one row per set of history rows credited by the same outside disciplines
const QString SqlDeferidas = QStringLiteral(
    "WITH h AS (SELECT dh.historico_id, array_agg(DISTINCT dh.dispensa_id ORDER BY dh.dispensa_id) AS fora "
    "             FROM secretaria.dispensas_historico dh "
    "             JOIN secretaria.dispensas d ON d.id = dh.dispensa_id "
    "            WHERE d.dispensa_resolucao_id = :r GROUP BY dh.historico_id) "
    "SELECT string_agg(hi.nome_disciplina, E'\\n' ORDER BY hi.nome_disciplina) AS disciplinas, "
    "       (SELECT string_agg(d.disciplina || ' [' || COALESCE(d.ch_total, 0) || 'h]', E'\\n' ORDER BY d.id) "
    "          FROM secretaria.dispensas d WHERE d.id = ANY (h.fora)) AS disciplinas_fora, "
    "       COALESCE(SUM(hi.ch_total), 0) || 'h' AS ch, "
    "       (SELECT string_agg(DISTINCT d.instituicao, E'\\n') FROM secretaria.dispensas d "
    "         WHERE d.id = ANY (h.fora)) AS instituicoes, min(hi.id) AS id "
    "  FROM h JOIN secretaria.historicos hi ON hi.id = h.historico_id "
    " GROUP BY h.fora ORDER BY 1");
// Only request disciplines whose deferido is false are listed, because IS FALSE leaves out rows
// where the flag is still null. The selected id is not among the displayed columns.
const QString SqlIndeferidas = QStringLiteral(
    "SELECT rdi.id, rdi.ano, rdi.instituicao, rdi.curso, rdi.disciplina, rdi.ch_total "
    "  FROM secretaria.requisicao_disciplina rdi "
    "  JOIN secretaria.requisicao_dispensa rd ON rd.id = rdi.requisicao_dispensa_id "
    " WHERE rd.dispensa_resolucao_id = :r AND rdi.deferido IS FALSE ORDER BY rdi.disciplina, rdi.id");
// Creates an empty label owned by pai and gives it an object name; the constructor fills in its
// text from the header query.
QLabel *rotulo(const char *nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// A null value converts to an invalid QDate, whose string is empty, so a missing date shows as a
// blank cell.
QString textoData(const QVariant &valor) { return valor.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

// Opened through this descriptor, the dialog gets zero for the bond, period and resolution, so
// every query here runs with id zero.
const TDescritorTela TFrmConferirAproveitamento::Descritor(
    {.controle = Controle, .area = Area, .modo = ModoAbertura::Modal, .fabrica = [](TSessao &s, QWidget *pai) {
         return new TFrmConferirAproveitamento(s, 0, 0, 0, 0, pai);
     }});

// Construction order matters. The toolbar comes first because the content is placed in its page
// column and its buttons are bound to rights. The rights load next, then the header, and carregar
// runs last because habilitar needs both the buttons and the loaded rights. FDireitos is built
// from permissoes, which is declared earlier in the class and so is already constructed.
TFrmConferirAproveitamento::TFrmConferirAproveitamento(TSessao &sessao, int cursaCurso, int ano, int semestre,
                                                       int resolucao, QWidget *parent)
    : QDialog(parent), permissoes(sessao), permissoesHistorico(sessao), FSessao(sessao), FAno(ano), FSemestre(semestre),
      FResolucao(resolucao), FProcesso(sessao.Conexao, cursaCurso, resolucao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("FrmConferirAproveitamento"));
    setWindowTitle(QStringLiteral("Conferir aproveitamento"));
    resize(1100, 700);
    montarBarra();
    lbNome = rotulo("lbNome", this);
    lbRga = rotulo("lbRga", this);
    lbCurso = rotulo("lbCurso", this);
    lbEncerramento = rotulo("lbEncerramento", this);
    // The grid has one row and six columns, matching the six texts from carregarResolucao. It is
    // read-only and capped at 64 px so it stays a thin strip above the lists.
    gridResolucao = new QTableWidget(1, 6, this);
    gridResolucao->setObjectName(QStringLiteral("gridResolucao"));
    gridResolucao->setHorizontalHeaderLabels(
        {QStringLiteral("Status"), QStringLiteral("Nº analise"), QStringLiteral("Resolução"),
         QStringLiteral("Data res."), QStringLiteral("Resolução conselho"), QStringLiteral("Dt. res. conselho")});
    gridResolucao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridResolucao->verticalHeader()->hide();
    gridResolucao->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridResolucao->setMaximumHeight(64);

    // Only the grid and its TLista are kept from each TGradeBusca. The lista runs the SQL with the
    // parameters given in carregar and fills the grid.
    auto *deferidas = new TGradeBusca(sessao.Conexao, this, QStringLiteral("ListaDeferidas"));
    gridDeferidas = deferidas->grid;
    gridDeferidas->setObjectName(QStringLiteral("gridDeferidas"));
    ListaDeferidas = deferidas->lista;
    // Each granted row is a group of history rows. Its "disciplinas" column holds their names
    // joined by newlines, which nomesDoGrupo splits again to know which history rows to edit or
    // remove.
    ListaDeferidas->definirSql(SqlDeferidas);
    ListaDeferidas->definirColunas({{QStringLiteral("disciplinas"), QStringLiteral("Disciplinas KWEN"), 300},
                                    {QStringLiteral("disciplinas_fora"), QStringLiteral("Disciplinas cursadas"), 320},
                                    {QStringLiteral("ch"), QStringLiteral("C.H.")},
                                    {QStringLiteral("instituicoes"), QStringLiteral("Instituições"), 220}});
    // Rows grow to fit their content because the grouped columns hold several lines each.
    gridDeferidas->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A double click follows the same guarded path as the "Abrir para edição" button.
    conectarProtegido(gridDeferidas, &QTableView::doubleClicked, this, &TFrmConferirAproveitamento::abrirParaEdicao);
    auto *indeferidas = new TGradeBusca(sessao.Conexao, this, QStringLiteral("ListaIndeferidas"));
    gridIndeferidas = indeferidas->grid;
    gridIndeferidas->setObjectName(QStringLiteral("gridIndeferidas"));
    ListaIndeferidas = indeferidas->lista;
    ListaIndeferidas->definirSql(SqlIndeferidas);
    ListaIndeferidas->definirColunas({{QStringLiteral("ano"), QStringLiteral("Ano")},
                                      {QStringLiteral("instituicao"), QStringLiteral("Instituição"), 240},
                                      {QStringLiteral("curso"), QStringLiteral("Curso"), 200},
                                      {QStringLiteral("disciplina"), QStringLiteral("Disciplina"), 260},
                                      {QStringLiteral("ch_total"), QStringLiteral("C.H.")}});

    auto *cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(24);
    for (QLabel *l : {lbNome, lbRga, lbCurso})
        cabecalho->addWidget(l);
    cabecalho->addStretch(1);
    auto *caixaDeferidas = new QGroupBox(QStringLiteral("Disciplinas analisadas e deferidas"), this);
    caixaDeferidas->setObjectName(QStringLiteral("gbDeferidas"));
    (new QVBoxLayout(caixaDeferidas))->addWidget(gridDeferidas);
    auto *caixaIndeferidas = new QGroupBox(QStringLiteral("Disciplinas indeferidas"), this);
    caixaIndeferidas->setObjectName(QStringLiteral("gbIndeferidas"));
    (new QVBoxLayout(caixaIndeferidas))->addWidget(gridIndeferidas);
    // the toolbar spans the window; what is under it keeps a margin and some air between its parts
    auto *conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(9, 6, 9, 9);
    conteudo->setSpacing(6);
    conteudo->addLayout(cabecalho);
    conteudo->addWidget(gridResolucao);
    conteudo->addWidget(lbEncerramento);
    // Stretch factors 3 and 1 give the granted list three quarters of the leftover height and the
    // refused list one quarter.
    conteudo->addWidget(caixaDeferidas, 3);
    conteudo->addWidget(caixaIndeferidas, 1);
    barra->colunaDaPagina(this)->addLayout(conteudo, 1);

    using D = TDireitos::Direito;
    FDireitos.vincular({btEncerrar, btReabrir, btRejeitar, btPendente, btAdicionar, btAbrirEdicao, btRemover},
                       D::Editar);
    FDireitos.carregar(Controle, Area, TSessao::NomeSistema);
    // These rights of the current user belong to a different control and only decide whether
    // btHistorico can open the student's history.
    permissoesHistorico.carregar(sessao.Fusuario, QStringLiteral("HISTORICO_ACADEMICO"), QStringLiteral("Gerência"),
                                 TSessao::NomeSistema);
    // The header is read only once, here; carregar does not refresh these labels. When the bond is
    // not found, the labels keep their empty text.
    QSqlQuery q = sessao.Conexao.executar(SqlCabecalho, {{QStringLiteral("cc"), cursaCurso}});
    if (q.next()) {
        lbNome->setText(q.value(0).toString());
        lbRga->setText(q.value(1).toString());
        lbCurso->setText(q.value(2).toString());
    }
    carregar();
}

// Creates the toolbar buttons in named groups and connects each one through conectarProtegido.
// btImprimir carries a menu with the two printed resolution types.
void TFrmConferirAproveitamento::montarBarra()
{
    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    const auto botao = [this](const QString &grupo, const char *nome, const QString &texto, TIcone icone) {
        return barra->botao(grupo, QString::fromLatin1(nome), texto, icone);
    };
    const QString processo = QStringLiteral("Processo"), disciplinas = QStringLiteral("Disciplinas");
    btEncerrar = botao(processo, "btEncerrar", QStringLiteral("Encerrar processo"), TIcone::Salvar);
    btRejeitar = botao(processo, "btRejeitar", QStringLiteral("Rejeitar"), TIcone::Cancelar);
    btPendente = botao(processo, "btPendente", QStringLiteral("Pendente"), TIcone::Editar);
    btReabrir = botao(processo, "btReabrir", QStringLiteral("Reabrir processo"), TIcone::Voltar);
    btHistorico = botao(QStringLiteral("Mostrar"), "btHistorico", QStringLiteral("Histórico do acadêmico"),
                        TIcone::Procurar);
    btAnalise = botao(QStringLiteral("Impressão"), "btAnalise", QStringLiteral("Análise de Currículo"),
                      TIcone::Imprimir);
    btImprimir = botao(QStringLiteral("Impressão"), "btImprimir", QStringLiteral("Imprimir"), TIcone::Imprimir);
    btAbrirEdicao = botao(disciplinas, "btAbrirEdicao", QStringLiteral("Abrir para edição"), TIcone::Editar);
    btAdicionar = botao(disciplinas, "btAdicionar", QStringLiteral("Adicionar disciplina"), TIcone::Novo);
    btRemover = botao(disciplinas, "btRemover", QStringLiteral("Remover disciplina"), TIcone::Excluir);
    // With InstantPopup, clicking Imprimir opens the menu directly, so the button has no action of
    // its own.
    mnImprimir = new QMenu(btImprimir);
    mnImprimir->setObjectName(QStringLiteral("mnImprimir"));
    mnAdReferendum = itemMenu(this, mnImprimir, QStringLiteral("mnAdReferendum"), QStringLiteral("AdReferendum"));
    mnConselho = itemMenu(this, mnImprimir, QStringLiteral("mnConselho"), QStringLiteral("Conselho Diretor"));
    btImprimir->setMenu(mnImprimir);
    btImprimir->setPopupMode(QToolButton::InstantPopup);

    using T = TFrmConferirAproveitamento;
    conectarProtegido(btEncerrar, &QToolButton::clicked, this, &T::btEncerrarClick);
    conectarProtegido(btReabrir, &QToolButton::clicked, this, &T::btReabrirClick);
    // Rejeitar and Pendente differ only in the situation code and the question they pass to
    // mudarSituacao.
    conectarProtegido(btRejeitar, &QToolButton::clicked, this, [this] {
        mudarSituacao(TProcessoAproveitamento::Indeferido,
                      QStringLiteral("Tem certeza que deseja rejeitar este aproveitamento?"));
    });
    conectarProtegido(btPendente, &QToolButton::clicked, this, [this] {
        mudarSituacao(TProcessoAproveitamento::Pendente,
                      QStringLiteral("Tem certeza que deseja deixar como pendente este aproveitamento?"));
    });
    // Adding passes an empty name list, so the editor starts without any stored group.
    conectarProtegido(btAdicionar, &QToolButton::clicked, this, [this] { editar({}); });
    conectarProtegido(btAbrirEdicao, &QToolButton::clicked, this, &T::abrirParaEdicao);
    conectarProtegido(btRemover, &QToolButton::clicked, this, &T::btRemoverClick);
    // The history screen is reached through a registered destination. When none is registered the
    // lambda does nothing, and habilitar has already disabled the button with TMotivo::SemTela.
    conectarProtegido(btHistorico, &QToolButton::clicked, this, [this] {
        if (const auto &abrir = TDestinosAcademico::registrados().historico)
            abrir(FSessao, this, {0, cursaCurso()});
    });
    // The analysis prints with an empty subtitle. The two menu entries pass their own tipo and
    // subtitle to the same DispensaResolucao report.
    conectarProtegido(btAnalise, &QToolButton::clicked, this,
                      [this] { imprimir(QStringLiteral("analise"), QString()); });
    conectarProtegido(mnAdReferendum, &QAction::triggered, this,
                      [this] { imprimir(QStringLiteral("adreferendum"), QStringLiteral("AdReferendum")); });
    conectarProtegido(mnConselho, &QAction::triggered, this,
                      [this] { imprimir(QStringLiteral("conselho"), QStringLiteral("Conselho Diretor")); });
}

// carregarResolucao must run before habilitar because it sets FSituacao and the date flags. The
// granted list must be opened first as well, because habilitar asks it whether there is a current
// row.
void TFrmConferirAproveitamento::carregar()
{
    carregarResolucao();
    const Parametros r{{QStringLiteral("r"), FResolucao}};
    ListaDeferidas->abrir(r);
    ListaIndeferidas->abrir(r);
    habilitar();
}

// When the resolution is not found, FSituacao becomes 0, both date flags become false and the six
// cells are left empty. Column 6 is only read when a row exists.
void TFrmConferirAproveitamento::carregarResolucao()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlResolucao, {{QStringLiteral("r"), FResolucao}});
    const bool achou = q.next();
    FSituacao = achou ? q.value(0).toInt() : 0;
    FTemDataResolucao = achou && !q.value(3).isNull();
    FTemDataConselho = achou && !q.value(5).isNull();
    const QStringList textos = achou ? QStringList{TProcessoAproveitamento::textoSituacao(FSituacao),
                                                   q.value(1).toString(),
                                                   q.value(2).toString(),
                                                   textoData(q.value(3)),
                                                   q.value(4).toString(),
                                                   textoData(q.value(5))}
                                     : QStringList(6, QString());
    // granted resolutions are tinted blue, refused ones red
    const QBrush fundo = FSituacao == TProcessoAproveitamento::Deferido
            || FSituacao == TProcessoAproveitamento::DeferidoParcialmente
        ? QBrush(QColor(0xCC, 0xE0, 0xFF))
        : FSituacao == TProcessoAproveitamento::Indeferido ? QBrush(QColor(0xFF, 0xCC, 0xCC))
                                                           : QBrush();
    // Each reload creates a fresh item per cell, replacing the cell's previous item, and every
    // cell gets the same state background.
    for (int c = 0; c < textos.size(); ++c) {
        auto *item = new QTableWidgetItem(textos[c]);
        item->setBackground(fundo);
        gridResolucao->setItem(0, c, item);
    }
    // A null closing timestamp formats as empty, leaving only the caption.
    lbEncerramento->setText(
        QStringLiteral("Data de encerramento da análise: ")
        + (achou ? q.value(6).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString()));
}

// Each TCondicao pairs a flag with a reason text, and a control is enabled only when all of its
// conditions hold. For example, a closed process with the edit right gets btEncerrar off ("O
// processo já está encerrado") and btReabrir on; editing or removing a group also needs a current
// row in the granted list.
void TFrmConferirAproveitamento::habilitar()
{
    const bool encerrada = TProcessoAproveitamento::encerrada(FSituacao);
    const TCondicao editar{permissoes.editar, FDireitos.semPermissao(TDireitos::Direito::Editar)};
    const TCondicao grupo{ListaDeferidas->temRegistro(), TMotivo::ComRegistro};
    // the state changes are writes of the review as much as the disciplines are
    habilitarComMotivo(btEncerrar, {editar, {!encerrada, QStringLiteral("O processo já está encerrado")}});
    habilitarComMotivo(btReabrir, {editar, {encerrada, QStringLiteral("O processo não está encerrado")}});
    habilitarComMotivo(btRejeitar, {editar});
    habilitarComMotivo(btPendente, {editar});
    habilitarComMotivo(btAdicionar, {editar});
    habilitarComMotivo(btAbrirEdicao, {editar, grupo});
    habilitarComMotivo(btRemover, {editar, grupo});
    habilitarComMotivo(btAnalise,
                       {{permissoes.consultar, TMotivo::semPermissao(QStringLiteral("consultar"), Controle)}});
    // Any one of the four rights on the history control is enough to open it.
    const bool historico = permissoesHistorico.consultar || permissoesHistorico.novo || permissoesHistorico.editar
        || permissoesHistorico.remover;
    habilitarComMotivo(
        btHistorico,
        {{historico, TMotivo::semPermissao(QStringLiteral("consultar"), QStringLiteral("HISTORICO_ACADEMICO"))},
         {bool(TDestinosAcademico::registrados().historico), TMotivo::SemTela}});
    // Each printed resolution type needs its own date. A resolution without a council date can
    // print AdReferendum but not Conselho Diretor.
    habilitarComMotivo(mnAdReferendum, {{FTemDataResolucao, QStringLiteral("Sem data de resolução")}});
    habilitarComMotivo(mnConselho, {{FTemDataConselho, QStringLiteral("Sem data de resolução do conselho")}});
}

// Splits the current granted row's names on newlines. For example, "Cálculo I\nFísica" gives two
// names, and an empty or missing value gives an empty list.
QStringList TFrmConferirAproveitamento::nomesDoGrupo() const
{
    return ListaDeferidas->valorAtual(QStringLiteral("disciplinas")).toString().split(u'\n', Qt::SkipEmptyParts);
}

// Adding and editing an existing group are both guarded by btAdicionar, which only needs the edit
// right. The editor runs modally, and the lists are reloaded however it was closed.
void TFrmConferirAproveitamento::editar(const QStringList &nomes)
{
    if (!btAdicionar->isEnabled())
        return;
    TfrmEditDispensas editor(FSessao, cursaCurso(), FResolucao, FAno, FSemestre, nomes, permissoes, this);
    TMensagens::executar(editor);
    carregar();
}

// Guarded by its own button, so a double click with no current row or without rights does nothing.
void TFrmConferirAproveitamento::abrirParaEdicao()
{
    if (btAbrirEdicao->isEnabled())
        editar(nomesDoGrupo());
}

// Only the group under the cursor is removed, identified by its history names.
void TFrmConferirAproveitamento::btRemoverClick()
{
    if (!btRemover->isEnabled() || !ListaDeferidas->temRegistro())
        return;
    const QStringList nomes = nomesDoGrupo();
    // an empty list would name the whole resolution
    if (nomes.isEmpty())
        return;
    // The confirmation lists each name of the group on its own line.
    if (!TMensagens::confirmar(QStringLiteral("Mensagem:"),
                               QStringLiteral("Deseja realmente remover a dispensa ?\n\n") + nomes.join(u'\n')))
        return;
    try {
        // the group goes whole or not at all
        TTransacao transacao(FSessao.Conexao);
        // excluirCreditadas deletes the outside disciplines and history rows linked to these
        // names, together with their links and equivalences.
        TDispensas(FSessao.Conexao, cursaCurso(), FResolucao).excluirCreditadas(nomes);
        transacao.confirmar();
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("Erro ao remover!"));
        return;
    }
    TMensagens::informar(QStringLiteral("Sucesso:"), QStringLiteral("A dispensa foi removida!"));
    carregar();
}

// mudarSituacao opens no transaction of its own. The write is whatever definirSituacao does, and
// carregar then shows the new state and recolours the grid.
void TFrmConferirAproveitamento::mudarSituacao(int situacao, const QString &pergunta)
{
    if (!TMensagens::confirmar(QStringLiteral("Confirmar"), pergunta))
        return;
    FProcesso.definirSituacao(situacao);
    carregar();
}

// The steps run in this order: the enabled check, the requirement for resolution data, the
// confirmation, an optional load reprocessing, and then closing. Reprocessing and closing each run
// in their own transaction, and a failed reprocessing returns before closing is attempted.
void TFrmConferirAproveitamento::btEncerrarClick()
{
    if (!btEncerrar->isEnabled())
        return;
    if (!FProcesso.temDadosResolucao()) {
        TMensagens::erro(QStringLiteral("Erro"), MsgSemDados);
        return;
    }
    if (!TMensagens::confirmar(QStringLiteral("Confirmar"),
                               QStringLiteral("Tem certeza que deseja encerrar este aproveitamento?")))
        return;
    // This compares the resolution's id, not a date. Any id below LimiteReprocessamento goes
    // through the load reprocessing before being closed.
    if (FResolucao < TProcessoAproveitamento::LimiteReprocessamento) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Este aproveitamento exige um reprocessamento das cargas horarias. O "
                                          "historico do aluno recebera a carga horária da KWEN na disciplina"));
        try {
            TTransacao transacao(FSessao.Conexao);
            FProcesso.reprocessarCargas();
            transacao.confirmar();
        } catch (const ErroBanco &) {
            TMensagens::avisar(QStringLiteral("Alerta"),
                               QStringLiteral("Ocorreu um erro ao processar esta operação, "
                                              "entre em contato com o suporte"));
            return;
        }
    }
    try {
        TTransacao transacao(FSessao.Conexao);
        FProcesso.encerrar();
        transacao.confirmar();
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("Erro"), MsgFalha);
        return;
    }
    // Reloading before the success message means the dialog already shows the closed state behind
    // the message.
    carregar();
    TMensagens::informar(QStringLiteral("Sucesso:"), QStringLiteral("O processo foi encerrado com sucesso!"));
}

// A nonzero cursaCurso from vinculoAtual means the student now has another bond; the person must
// agree to move the record to it before anything is written.
void TFrmConferirAproveitamento::btReabrirClick()
{
    if (!btReabrir->isEnabled())
        return;
    const TProcessoAproveitamento::NovoVinculo novo = FProcesso.vinculoAtual();
    if (novo.cursaCurso != 0
        && !TMensagens::confirmar(QStringLiteral("Confirmação"),
                                  QStringLiteral("Este acadêmico mudou de curso! \n") + novo.rga + QStringLiteral(" - ")
                                      + novo.nome + u'\n' + novo.curso
                                      + QStringLiteral("\nO registro de aproveitamento de estudo será atualizado "
                                                       "para o novo acadêmico, deseja continuar?")))
        return;
    try {
        // the move and the reset stand or fall together
        TTransacao transacao(FSessao.Conexao);
        // The move and the reopening share one transaction. If there is no new bond, only the
        // reopening runs.
        if (novo.cursaCurso != 0)
            FProcesso.moverPara(novo.cursaCurso);
        // The situation is asked from FProcesso inside the transaction rather than taken from
        // FSituacao, which was cached by the last carregar.
        if (TProcessoAproveitamento::encerrada(FProcesso.situacao()))
            FProcesso.reabrir();
        transacao.confirmar();
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("Erro:"), MsgFalha);
        return;
    }
    carregar();
    TMensagens::informar(QStringLiteral("Sucesso:"),
                         QStringLiteral("O processo foi reaberto com sucesso, o "
                                        "coordenador do curso já pode efetuar as "
                                        "alterações!"));
    // After a successful reopen the dialog closes with accept, so the caller sees the process
    // handed back.
    accept();
}

// The report receives the bond, the resolution and the tipo as one concatenated parameter string.
// The subtitle distinguishes the printed resolution types.
void TFrmConferirAproveitamento::imprimir(const QString &tipo, const QString &subtitulo)
{
    using R = TRelatorioClass;
    R(FSessao).ShowRelatorio(QStringLiteral("DispensaResolucao"), QStringLiteral("Análise de Currículo"),
                             R::parametro(QStringLiteral("cursaCurso"), cursaCurso())
                                 + R::parametro(QStringLiteral("dispensaResolucao"), FResolucao)
                                 + R::parametro(QStringLiteral("tipo"), tipo),
                             subtitulo);
}
