/*
 * Recomputes and stores the completed-curriculum percentages of enrolled bonds in the credit-based
 * and distance-learning regimes. `vinculos` loads every bond with its structure's workload figures
 * in one query, and `conferir` classifies each one. The form's `processar` runs that check over
 * the whole list and stops at the first inconsistent bond. It lists the questionable bonds in the
 * grid, asks for confirmation, then hands the ids to `gravar`, which writes them in one
 * cancellable transaction driven by `TProgressoLote`. `exportar` saves the grid to a spreadsheet,
 * and closing the window first goes through the batch object's `adiarFechamento`.
 */
#include "UnProcessarProgressoAcademico.h"

#include "core/UnEndereco.h"
#include "core/UnSessao.h"
#include "enrolment/UnMatricularEmLoteProgresso.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnExportarGrade.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {
// A course registration the process leaves out.
constexpr int RegistroForaDoProgresso = 171;

// Sum of the five minimum-workload columns with nulls read as zero, e.g. obr 2000, elt null, opt
// 300, others null gives 2300. Both lateral subqueries of SqlVinculos insert it through %1, so the
// first row's total and the formation row's total are computed the same way.
const QString TotalCargaHoraria = QStringLiteral(
    "COALESCE(ch_minima_obr, 0) + COALESCE(ch_minima_elt, 0) + COALESCE(ch_minima_opt, 0) "
    "+ COALESCE(ch_minima_universidade, 0) + COALESCE(ch_minima_faculdade, 0)");
// Enrolled bonds of the credit-based and distance-learning regimes, with their structure's workload rows
// counted, the first row's total and the total of the row of their formation.
const QString SqlVinculos = QStringLiteral(
    "SELECT cc.id, rc.nome, c.codigo, e.ano || '/' || e.numero, acd.nome, ing.ano || '-' || ing.semestre, "
    "w.linhas, w.primeiro, f.total "
    "FROM secretaria.cursa_curso cc JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "JOIN secretaria.cursos c ON c.id = rc.curso_id JOIN secretaria.regimes r ON r.id = c.regime_id "
    "JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
    "LEFT JOIN secretaria.ingressos ing ON ing.id = acd.ingresso_id "
    "LEFT JOIN secretaria.estruturas_curriculares e ON e.id = cc.estrutura_curricular_id "
    "LEFT JOIN LATERAL (SELECT count(*) AS linhas, (array_agg(%1 ORDER BY id))[1] AS primeiro "
    "    FROM secretaria.estruturas_carga_horaria WHERE estrutura_curricular_id = cc.estrutura_curricular_id) w "
    "    ON true "
    "LEFT JOIN LATERAL (SELECT %1 AS total FROM secretaria.estruturas_carga_horaria "
    "    WHERE estrutura_curricular_id = cc.estrutura_curricular_id AND curso_formacao_id = cc.curso_formacao_id "
    "    ORDER BY id LIMIT 1) f ON true "
    "WHERE t.sigla = 'MAT' AND upper(secretaria.f_unaccent(r.descricao)) IN ('CREDITOS', 'EAD') "
    "AND cc.registro_curso_id <> :excluido ORDER BY rc.nome, c.codigo, acd.nome, cc.id")
                                  .arg(TotalCargaHoraria);
// Both percentages come from a database function, called once with false and once with true; the
// client computes nothing and only binds the one :id used in three places.
const QString SqlGravar = QStringLiteral(
    "UPDATE secretaria.cursa_curso SET prc_concluida_sem_mat = secretaria.calcular_porcentagem_cursada(:id, false), "
    "prc_concluida_com_mat = secretaria.calcular_porcentagem_cursada(:id, true) WHERE id = :id");

// Six headers; acrescentarProblema leaves the "#" column as an empty item and fills the other
// five.
const QStringList Colunas = {QStringLiteral("#"),         QStringLiteral("Curso"),    QStringLiteral("Estrutura"),
                             QStringLiteral("Acadêmico"), QStringLiteral("Ingresso"), QStringLiteral("Verificar")};

// A total counts as filled only when present and non-zero; a formation row that is missing (null
// from the LEFT JOIN) and one whose columns are all null (0 after COALESCE) both fail.
bool preenchido(const QVariant &total) { return !total.isNull() && total.toLongLong() != 0; }
} // namespace

// Fields are read by position in the SELECT's column order. Column 6 is a count and so is 0 when
// the structure has no workload rows, while columns 7 and 8 stay QVariant so that a null total is
// not mistaken for 0.
QList<TProgressoAcademico::Vinculo> TProgressoAcademico::vinculos(TConexao &conexao)
{
    QList<Vinculo> r;
    // RegistroForaDoProgresso is bound to :excluido, the one registration the query skips.
    QSqlQuery q = conexao.executar(SqlVinculos, {{QStringLiteral("excluido"), RegistroForaDoProgresso}});
    while (q.next())
        r << Vinculo{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                     q.value(6).toInt(),    q.value(7),            q.value(8)};
    return r;
}

// Decides by the number of workload rows. One row: the first row's total decides. Two rows: a bond
// without a formation row is a Problema, otherwise that row's total decides. Three rows: no
// formation row is accepted, otherwise that row decides. Zero rows or four or more are
// Inconsistente; e.g. linhas 2 with daFormacao null gives Problema, while linhas 3 with the same
// gives Consistente.
TProgressoAcademico::Conferencia TProgressoAcademico::conferir(const Vinculo &v)
{
    switch (v.linhas) {
    case 1:
        return preenchido(v.primeiro) ? Conferencia::Consistente : Conferencia::Inconsistente;
    case 2:
        if (v.daFormacao.isNull())
            return Conferencia::Problema;
        return preenchido(v.daFormacao) ? Conferencia::Consistente : Conferencia::Inconsistente;
    case 3:
        // without a formation the course's common one applies
        if (v.daFormacao.isNull())
            return Conferencia::Consistente;
        return preenchido(v.daFormacao) ? Conferencia::Consistente : Conferencia::Inconsistente;
    default:
        return Conferencia::Inconsistente;
    }
}

// `fim` is declared before `transacao`, so on any exit (return, cancellation or exception) the
// transaction object is destroyed first and terminar runs afterwards. Returning before confirmar
// leaves the updates unconfirmed, which is how a cancelled run writes nothing.
bool TProgressoAcademico::gravar(TConexao &conexao, const QList<int> &ids, TProgressoLote &progresso)
{
    progresso.iniciar(int(ids.size()));
    const std::unique_ptr<TProgressoLote, void (*)(TProgressoLote *)> fim(&progresso,
                                                                          [](TProgressoLote *p) { p->terminar(); });
    TTransacao transacao(conexao);
    for (int id : ids) {
        conexao.executar(SqlGravar, {{QStringLiteral("id"), id}});
        // Cancellation is seen only here, after the current bond's update has run inside the
        // still-open transaction.
        if (!progresso.avancar())
            return false;
    }
    transacao.confirmar();
    return true;
}

// The controle and area given here are also what the constructor loads the rights with.
const TDescritorTela TfrmProcessarProgressoAcademico::Descritor(
    {.itens = {QStringLiteral("btProcessarProgresso")},
     .controle = QStringLiteral("PROCESSAR_PROGRESSO"),
     .area = QStringLiteral("Operacoes"),
     .modo = ModoAbertura::Janela,
     .fabrica = construirTela<TfrmProcessarProgressoAcademico>});

// permissoes is declared before FDireitos, so it is already constructed when FDireitos receives
// it.
TfrmProcessarProgressoAcademico::TfrmProcessarProgressoAcademico(TSessao &sessao, QWidget *parent)
    : QWidget(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmProcessarProgressoAcademico"));
    setWindowTitle(QStringLiteral("Processar progresso"));
    resize(980, 560);
    FConteudo = new QWidget(this);
    FConteudo->setObjectName(QStringLiteral("pnConteudo"));
    lbTitulo = new QLabel(QStringLiteral("Processar histórico e calcular porcentagem cursada."), FConteudo);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbRegimes = new QLabel(QStringLiteral("Somente regime de creditos e EAD"), FConteudo);
    lbRegimes->setObjectName(QStringLiteral("lbRegimes"));
    lbProblemas = new QLabel(
        QStringLiteral("Problemas encontradas (Alunos não listados tiveram seu percentual atualizados)"), FConteudo);
    lbProblemas->setObjectName(QStringLiteral("lbProblemas"));
    lbAguarde = new QLabel(QStringLiteral("Verificando consistência dos dados, aguarde......................"),
                           FConteudo);
    lbAguarde->setObjectName(QStringLiteral("lbAguarde"));
    // Shown only while processar is reading and checking the bonds.
    lbAguarde->hide();
    modeloProblemas = new QStandardItemModel(0, int(Colunas.size()), this);
    modeloProblemas->setHorizontalHeaderLabels(Colunas);
    gridProblemas = TConstrutorForm::grade("gridProblemas", modeloProblemas, FConteudo);
    btProcessar = TConstrutorForm::botao("btProcessar", QStringLiteral("&Processar"), FConteudo);
    btExportar = TConstrutorForm::botao("btExportar", QStringLiteral("&Exportar planilha para Excel"), FConteudo);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("&Fechar"), FConteudo);
    auto *conteudo = new QVBoxLayout(FConteudo);
    conteudo->setContentsMargins(0, 0, 0, 0);
    conteudo->addWidget(lbTitulo);
    conteudo->addWidget(lbRegimes);
    conteudo->addWidget(lbProblemas);
    conteudo->addWidget(lbAguarde);
    conteudo->addWidget(gridProblemas, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btProcessar);
    botoes->addWidget(btExportar);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    conteudo->addLayout(botoes);

    // The bar and the Cancel button sit on the form itself rather than in FConteudo, the panel
    // handed to TProgressoLote together with the bar.
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("Cancelar"), this);
    // processar shows Cancel only for the write phase, and its cleanup hides it again.
    btCancelar->hide();
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(pbProgresso, 1);
    rodape->addWidget(btCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(FConteudo, 1);
    raiz->addLayout(rodape);
    FProgresso = new TProgressoLote(pbProgresso, FConteudo, this);

    using T = TfrmProcessarProgressoAcademico;
    acionarProtegido({btProcessar}, this, &T::processar);
    acionarProtegido({btExportar}, this, &T::exportar);
    // The request is picked up by gravar at its next avancar.
    connect(btCancelar, &QPushButton::clicked, FProgresso, &TProgressoLote::pedirCancelamento);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    // Processar is tied to the Editar right; processar checks the same right again before doing
    // anything.
    FDireitos.vincular({btProcessar}, TDireitos::Direito::Editar);
    TMensagens::proteger([this] { FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema); });
}

// Row layout: an empty "#" cell, then "registro[curso]" (e.g. "Medicina[12]"), structure, student,
// intake and the message.
void TfrmProcessarProgressoAcademico::acrescentarProblema(const TProgressoAcademico::Vinculo &v,
                                                          const QString &verificar)
{
    QList<QStandardItem *> linha{new QStandardItem};
    for (const QString &texto : {v.registro + u'[' + v.curso + u']', v.estrutura, v.academico, v.ingresso, verificar})
        linha << new QStandardItem(texto);
    modeloProblemas->appendRow(linha);
}

// The second guard matters because processEvents below lets clicks through while the list is being
// read.
void TfrmProcessarProgressoAcademico::processar()
{
    using namespace TProgressoAcademico;
    if (!FDireitos.permite(TDireitos::Direito::Editar) || FProgresso->rodando())
        return;
    btProcessar->setEnabled(false);
    lbAguarde->show();
    // however the run ends, the button and the notice come back
    const std::unique_ptr<TfrmProcessarProgressoAcademico, void (*)(TfrmProcessarProgressoAcademico *)> fim(
        this, [](TfrmProcessarProgressoAcademico *t) {
            t->lbAguarde->hide();
            t->btCancelar->hide();
            // aplicar restores btProcessar according to the rights bound at construction, rather
            // than simply re-enabling it.
            t->FDireitos.aplicar();
        });
    // Lets the disabled button and the waiting notice paint before the blocking query.
    QCoreApplication::processEvents();
    const QList<Vinculo> lista = vinculos(FSessao.Conexao);
    QList<int> ids;
    int problemas = 0;
    // One inconsistent bond aborts the whole run before anything is written; only its message is
    // shown.
    for (const Vinculo &v : lista) {
        const Conferencia c = conferir(v);
        if (c == Conferencia::Inconsistente) {
            lbAguarde->hide();
            TMensagens::erro(QStringLiteral("Alerta"),
                             QStringLiteral(" Há uma inconsistência nos dados de ") + v.registro
                                 + QStringLiteral("-Estrutura [") + v.estrutura
                                 + QStringLiteral("]. Verifique se foram informadas as cargas horárias totais de "
                                                  "obrigatórias, optativas, eletivas e comuns em todos os tipos de "
                                                  "formações na estrutura."));
            return;
        }
        // A Problema bond is listed but still goes into ids, so it is recalculated like the
        // others.
        if (c == Conferencia::Problema) {
            acrescentarProblema(v, SemAreaComum);
            ++problemas;
        }
        ids << v.id;
    }
    lbAguarde->hide();
    // E.g. 250 bonds with 3 listed gives "...de 250 acadêmico(s)..., 3 deles...". Cancel is the
    // default, and anything but Yes stops the run.
    if (TMensagens::perguntar(QStringLiteral("Confirmação"),
                              QStringLiteral("Serão recalculados e gravados os percentuais cursados de %1 acadêmico(s) "
                                             "matriculado(s), %2 deles listado(s) em problemas. Deseja continuar?")
                                  .arg(ids.size())
                                  .arg(problemas),
                              QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    btCancelar->show();
    bool feito = false;
    // A database error whose connection is gone is rethrown to the caller; any other error is
    // reported here, and gravar's transaction has already been left unconfirmed.
    try {
        feito = gravar(FSessao.Conexao, ids, *FProgresso);
    } catch (const ErroBanco &e) {
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("Erro ao realizar processamento."));
        return;
    }
    // false from gravar means the user cancelled.
    if (!feito) {
        TMensagens::informar(QStringLiteral("Alerta"),
                             QStringLiteral("Operação cancelada. Nenhum percentual foi gravado."));
        return;
    }
    TMensagens::informar(QStringLiteral("Sucesso"), QStringLiteral("Processamento realizado com sucesso."));
}

// An absent or empty name stops the export. The extension check ignores case, so "dados.XLSX" is
// kept and "dados" becomes "dados.xlsx".
void TfrmProcessarProgressoAcademico::exportar()
{
    const auto nome = TMensagens::arquivoSalvar(QStringLiteral("Exportar planilha para Excel"),
                                                QStringLiteral("Excel files (*.xlsx)"), QStringLiteral("problemas.xlsx"));
    if (!nome || nome->isEmpty())
        return;
    const QString arquivo = nome->endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)
        ? *nome
        : *nome + QStringLiteral(".xlsx");
    // the rows from the first line down, as the office's sheets expect them, without titles
    exportarGrade(gridProblemas, arquivo, QStringLiteral("Plan1"), false);
    // Opens the written file through its local-file URL.
    TEndereco::abrir(QUrl::fromLocalFile(arquivo));
}

// While the batch object defers the close, the default handling is skipped.
void TfrmProcessarProgressoAcademico::closeEvent(QCloseEvent *evento)
{
    if (!FProgresso->adiarFechamento(evento))
        QWidget::closeEvent(evento);
}
