/*
 * Enrols a set of students into a set of offered groups in one run. Choosing a faculty fills its
 * courses. Choosing a course fills its periods and the list of its bonds to choose from. Choosing
 * a period fills the checkable offering grid. Students enter the right-hand grid one at a time
 * from the editable box, or all at once as the period's entrants. resumir keeps the students ×
 * checked groups count in sight, and salvar enrols every pair through the database function inside
 * one transaction, with a progress bar that can cancel the run.
 */
#include "UnMatricularEmLote.h"

#include "UnMatricularEmLoteProgresso.h"
#include "core/UnIdsFixos.h"
#include "core/UnListasReferencia.h"
#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnIcones.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Faculties other than the one bound to :excluida, labelled "[sigla]name"; COALESCE keeps the
// label when sigla is NULL.
const QString SqlFaculdades = QStringLiteral(
    "SELECT f.id, '[' || COALESCE(f.sigla, '') || ']' || f.nome FROM secretaria.faculdades f "
    "WHERE f.id <> :excluida ORDER BY f.nome, f.id");
// Periods of the course's regime, newest first, with their key year * 10 + semester.
const QString SqlPeriodos = QStringLiteral(
    "SELECT p.id, r.descricao || '-' || a.ano || '/' || p.semestre || '(' || p.tipo || ')' AS texto, "
    "a.ano * 10 + p.semestre AS chave FROM secretaria.periodos_letivos p "
    "JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id JOIN secretaria.regimes r ON r.id = a.regime_id "
    "WHERE a.regime_id = (SELECT regime_id FROM secretaria.cursos WHERE id = :curso) "
    "ORDER BY a.ano DESC, p.semestre DESC, p.id DESC");
// Bonds of the course with their situation, entry and the period of their current occurrence; the
// filter, a fixed text of this screen, ends the WHERE.
const QString SqlAlunos = QStringLiteral(
    "SELECT cc.id, acd.nome, cc.rga, acd.documento, '[' || ing.ano || '/' || ing.semestre || ']' AS ingresso, "
    "COALESCE(an.ano * 10 + pl.semestre, oa.ano * 10 + oa.semestre) AS periodo, tp.tipo AS oc_tipo, "
    "tp.sigla AS oc_sigla, tp.nome AS ocorrencia FROM secretaria.cursa_curso cc "
    "JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
    "JOIN secretaria.tipos_ocorrencia tp ON tp.id = cc.ultima_ocorrencia_id "
    "LEFT JOIN secretaria.ingressos ing ON ing.id = acd.ingresso_id "
    "LEFT JOIN secretaria.ocorrencias oa ON oa.id = cc.ocorrencia_atual_id "
    "LEFT JOIN secretaria.periodos_letivos pl ON pl.id = oa.periodo_letivo_id "
    "LEFT JOIN secretaria.anos_letivos an ON an.id = pl.ano_letivo_id "
    "WHERE rc.curso_id = :curso AND %1 ORDER BY acd.nome, cc.id");
// Bonds whose last occurrence has one of these two siglas are left out of the course's choice
// list.
const QString FiltroCurso = QStringLiteral("tp.sigla NOT IN ('EDI', 'ECC')");
// Entrants: an entry occurrence in the period (of the kind chosen, :tipo 0 for any) and still active.
const QString FiltroIngressantes = QStringLiteral(
    "tp.ativa AND EXISTS (SELECT 1 FROM secretaria.ocorrencias oi "
    "JOIN secretaria.tipos_ocorrencia ti ON ti.id = oi.tipo_ocorrencia_id "
    "WHERE oi.cursa_curso_id = cc.id AND ti.tipo = 'ING' AND oi.periodo_letivo_id = :periodo "
    "AND (:tipo = 0 OR oi.tipo_ocorrencia_id = :tipo))");
// Kinds of entry occurrence offered in cbTipoIngresso; its item data is the kind's id that
// FiltroIngressantes compares.
const QString SqlTiposIngresso = QStringLiteral(
    "SELECT oc.id, oc.nome FROM secretaria.tipos_ocorrencia oc WHERE oc.tipo IN ('ING') ORDER BY oc.id");
// :semestre 0 takes every group; 1 only those offered to the first semester.
const QString SqlOferta = QStringLiteral(
    "SELECT vw.id, vw.disciplina, vw.turma, vw.horarios_por_grupo, vw.tt_vagas "
    "FROM secretaria.view_oferta_matricula vw WHERE vw.periodo_letivo_id = :periodo AND vw.curso_id = :curso "
    "AND (:semestre = 0 OR vw.semestre_oferta = :semestre) ORDER BY vw.disciplina, vw.turma, vw.id");
// salvar treats a NULL result as an enrolment made, and any other value as the reason it was
// refused.
const QString SqlMatricular = QStringLiteral("SELECT secretaria.matricular_em_lote(:cc, :grupo, 'S', :jst)");

// The untitled first column holds the check box and, in its UserRole, the group id.
const QStringList ColunasDisciplinas = {QString(), QStringLiteral("Disciplina"), QStringLiteral("Turma"),
                                        QStringLiteral("Horários"), QStringLiteral("Vagas")};
const QStringList ColunasAcademicos = {QStringLiteral("Acadêmico"), QStringLiteral("RGA"),     QStringLiteral("CPF"),
                                       QStringLiteral("Ingresso"),  QStringLiteral("Sigla"),   QStringLiteral("Ocorrência")};
// Period items keep their id in Qt::UserRole and their year * 10 + semester key in this role.
constexpr int PapelChave = Qt::UserRole + 1;

// With no current item (index -1, as after clear or setCurrentIndex(-1)), this returns 0, which
// every caller reads as "nothing chosen".
int chave(const QComboBox *caixa, int papel = Qt::UserRole)
{
    return caixa->currentIndex() < 0 ? 0 : caixa->currentData(papel).toInt();
}

// The batch's grids, odd rows painted as in every student grid.
QTableView *grade(QWidget *pai, const char *nome, QStandardItemModel *modelo)
{
    QTableView *g = TConstrutorForm::grade(nome, modelo, pai);
    TGradeBusca::pintarLinhasImpares(g);
    return g;
}
} // namespace

// Registers the screen: the item that opens it, its control and area (also passed to
// FDireitos.carregar), opening as a window, and its factory.
const TDescritorTela TfrmMatricularEmLote::Descritor({.itens = {QStringLiteral("btMatricularLote")},
                                                      .controle = QStringLiteral("matricular_lote"),
                                                      .area = QStringLiteral("Operacoes"),
                                                      .modo = ModoAbertura::Janela,
                                                      .fabrica = construirTela<TfrmMatricularEmLote>});

TfrmMatricularEmLote::TfrmMatricularEmLote(TSessao &sessao, QWidget *parent)
    : QWidget(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmMatricularEmLote"));
    setWindowTitle(QStringLiteral("Matricular em lote"));
    resize(1100, 720);
    FConteudo = new QWidget(this);
    FConteudo->setObjectName(QStringLiteral("pnConteudo"));
    auto *paineis = new QHBoxLayout;
    paineis->addWidget(montarDisciplinas(), 1);
    paineis->addWidget(montarAcademicos(), 1);
    memJustificativa = new QPlainTextEdit(FConteudo);
    memJustificativa->setObjectName(QStringLiteral("memJustificativa"));
    memJustificativa->setMaximumHeight(70);
    auto *justificativa = TConstrutorForm::grupo("gbJustificativa", QStringLiteral("Justificativa"), FConteudo);
    (new QVBoxLayout(justificativa))->addWidget(memJustificativa);
    auto *conteudo = new QVBoxLayout(FConteudo);
    conteudo->setContentsMargins(0, 0, 0, 0);
    conteudo->addWidget(montarFiltros());
    conteudo->addLayout(paineis, 1);
    conteudo->addWidget(justificativa);

    lbResumo = new QLabel(this);
    lbResumo->setObjectName(QStringLiteral("lbResumo"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    btSalvar = TConstrutorForm::botao("btSalvar", QStringLiteral("Salvar"), this);
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("Cancelar"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbResumo, 1);
    rodape->addWidget(pbProgresso, 1);
    rodape->addWidget(btSalvar);
    rodape->addWidget(btCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(FConteudo, 1);
    raiz->addLayout(rodape);
    // Built after the content panel and the bar exist, since both are handed to it.
    FProgresso = new TProgressoLote(pbProgresso, FConteudo, this);

    using T = TfrmMatricularEmLote;
    // Connected only after the montar* calls above, because those create the widgets wired here.
    conectarProtegido(cbFaculdade, &QComboBox::activated, this, &T::escolherFaculdade);
    conectarProtegido(cbCurso, &QComboBox::activated, this, &T::escolherCurso);
    conectarProtegido(cbPeriodo, &QComboBox::activated, this, &T::escolherPeriodo);
    // Toggling reloads the offering, so any checks already made are lost.
    conectarProtegido(chkCalouros, &QCheckBox::toggled, this, &T::carregarDisciplinas);
    acionarProtegido({btIncluir}, this, &T::incluirSelecionado);
    conectarProtegido(cbAcademico->lineEdit(), &QLineEdit::returnPressed, this, &T::incluirSelecionado);
    acionarProtegido({btRemover}, this, &T::removerAtual);
    acionarProtegido({btIngressantes}, this, &T::ingressantes);
    acionarProtegido({btSalvar}, this, &T::salvar);
    acionarProtegido({btCancelar}, this, &T::cancelar);
    // Index -1 shows the placeholder, and chave then gives 0, which FiltroIngressantes takes as
    // any kind of entry.
    connect(btLimparTipoIngresso, &QToolButton::clicked, this, [this] { cbTipoIngresso->setCurrentIndex(-1); });
    // Checking or unchecking a group emits itemChanged, so the summary follows each check.
    connect(modeloDisciplinas, &QStandardItemModel::itemChanged, this, [this] { resumir(); });
    // Salvar is tied to the Novo right; salvar also checks it before doing anything.
    FDireitos.vincular({btSalvar}, TDireitos::Direito::Novo);
    resumir();
    // Rights are loaded under the screen's control and area before the faculty and entry-type
    // boxes are filled.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        preencherCaixa(cbFaculdade, FSessao.Conexao, SqlFaculdades,
                       {{QStringLiteral("excluida"), TIdsFixos::FaculdadeForaDasListas}});
        preencherCaixa(cbTipoIngresso, FSessao.Conexao, SqlTiposIngresso);
    });
}

QWidget *TfrmMatricularEmLote::montarFiltros()
{
    auto *filtros = TConstrutorForm::grupo("gbFiltros", QStringLiteral("Filtros"), FConteudo);
    auto *form = new QFormLayout(filtros);
    cbFaculdade = TConstrutorForm::lista(form, "cbFaculdade", QStringLiteral("Faculdade"));
    cbCurso = TConstrutorForm::lista(form, "cbCurso", QStringLiteral("Curso"));
    cbPeriodo = TConstrutorForm::lista(form, "cbPeriodo", QStringLiteral("Periodo letivo"));
    return filtros;
}

QWidget *TfrmMatricularEmLote::montarDisciplinas()
{
    auto *painel = TConstrutorForm::grupo("gbDisciplinas", QStringLiteral("Disciplinas ofertadas"), FConteudo);
    modeloDisciplinas = new QStandardItemModel(0, int(ColunasDisciplinas.size()), this);
    modeloDisciplinas->setHorizontalHeaderLabels(ColunasDisciplinas);
    gridDisciplinas = grade(painel, "gridDisciplinas", modeloDisciplinas);
    chkCalouros = new QCheckBox(QStringLiteral("Somente disciplinas direcionadas a calouros"), painel);
    chkCalouros->setObjectName(QStringLiteral("chkCalouros"));
    auto *l = new QVBoxLayout(painel);
    l->addWidget(chkCalouros);
    l->addWidget(gridDisciplinas, 1);
    return painel;
}

QWidget *TfrmMatricularEmLote::montarAcademicos()
{
    auto *painel = TConstrutorForm::grupo("gbAcademicos", QStringLiteral("Acadêmicos"), FConteudo);
    cbAcademico = new QComboBox(painel);
    cbAcademico->setObjectName(QStringLiteral("cbAcademico"));
    // Editable with NoInsert, typed text is never added as an item. The completer's contains
    // filter suggests entries from any part of "name - RGA".
    cbAcademico->setEditable(true);
    cbAcademico->setInsertPolicy(QComboBox::NoInsert);
    cbAcademico->completer()->setFilterMode(Qt::MatchContains);
    cbAcademico->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cbAcademico->setMinimumWidth(320);
    btIncluir = TConstrutorForm::botao("btIncluir", QStringLiteral("&Incluir selecionado"), painel);
    btRemover = TConstrutorForm::botao("btRemover", QStringLiteral("Remover"), painel);
    cbTipoIngresso = new QComboBox(painel);
    cbTipoIngresso->setObjectName(QStringLiteral("cbTipoIngresso"));
    cbTipoIngresso->setToolTip(QStringLiteral("Tipo de ingresso dos ingressantes"));
    // Shown while no kind is chosen (index -1).
    cbTipoIngresso->setPlaceholderText(QStringLiteral("Qualquer tipo de ingresso"));
    btLimparTipoIngresso = TConstrutorForm::limpar("btLimparTipoIngresso", painel);
    btIngressantes = TConstrutorForm::botao("btIngressantes", QStringLiteral("Ingressantes"), painel);
    btIngressantes->setToolTip(QStringLiteral("Ingressantes no periodo letivo selecionado"));
    modeloAcademicos = new QStandardItemModel(0, int(ColunasAcademicos.size()), this);
    modeloAcademicos->setHorizontalHeaderLabels(ColunasAcademicos);
    gridAcademicos = grade(painel, "gridAcademicos", modeloAcademicos);
    lbQuantidade = new QLabel(painel);
    lbQuantidade->setObjectName(QStringLiteral("lbQuantidade"));
    auto *escolha = new QHBoxLayout;
    escolha->addWidget(cbAcademico, 1);
    escolha->addWidget(btIncluir);
    escolha->addWidget(btRemover);
    auto *entrada = new QHBoxLayout;
    entrada->addWidget(TConstrutorForm::comBotao(cbTipoIngresso, btLimparTipoIngresso), 1);
    entrada->addWidget(btIngressantes);
    auto *l = new QVBoxLayout(painel);
    l->addLayout(escolha);
    l->addLayout(entrada);
    l->addWidget(gridAcademicos, 1);
    l->addWidget(lbQuantidade);
    return painel;
}

int TfrmMatricularEmLote::curso() const { return chave(cbCurso); }
int TfrmMatricularEmLote::periodo() const { return chave(cbPeriodo); }

// Everything that depends on the course is reset: periods, the choice list with FOpcoes, whose
// indices the box items hold, and the offering. Students already in the right-hand grid stay.
void TfrmMatricularEmLote::escolherFaculdade()
{
    preencherCaixa(cbCurso, FSessao.Conexao, TListasReferencia::SqlCursosEmFuncionamento,
                   {{QStringLiteral("faculdade"), chave(cbFaculdade)}});
    cbPeriodo->clear();
    cbAcademico->clear();
    FOpcoes.clear();
    modeloDisciplinas->removeRows(0, modeloDisciplinas->rowCount());
    resumir();
}

// Columns are taken out of order: column 5, the period key, is passed last, after oc_tipo,
// oc_sigla and ocorrencia (columns 6 to 8).
QList<TfrmMatricularEmLote::Aluno> TfrmMatricularEmLote::lerAlunos(QSqlQuery q)
{
    QList<Aluno> r;
    while (q.next())
        r << Aluno{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                   q.value(4).toString(), q.value(6).toString(), q.value(7).toString(), q.value(8).toString(),
                   q.value(5).toInt()};
    return r;
}

void TfrmMatricularEmLote::escolherCurso()
{
    // The same parameters serve both queries: SqlPeriodos and SqlAlunos with FiltroCurso each bind
    // only :curso.
    const Parametros p{{QStringLiteral("curso"), curso()}};
    cbPeriodo->clear();
    QSqlQuery periodos = FSessao.Conexao.executar(SqlPeriodos, p);
    while (periodos.next()) {
        cbPeriodo->addItem(periodos.value(1).toString(), periodos.value(0));
        // For example, the second semester of 2024 gets the key 2024 * 10 + 2 = 20242, which
        // incluirSelecionado compares.
        cbPeriodo->setItemData(cbPeriodo->count() - 1, periodos.value(2), PapelChave);
    }
    // No period is preselected, so periodo() stays 0 and the offering stays empty until the user
    // picks one.
    cbPeriodo->setCurrentIndex(-1);
    FOpcoes = lerAlunos(FSessao.Conexao.executar(SqlAlunos.arg(FiltroCurso), p));
    cbAcademico->clear();
    for (qsizetype i = 0; i < FOpcoes.size(); ++i)
        cbAcademico->addItem(FOpcoes[i].nome + QStringLiteral(" - ") + FOpcoes[i].rga, int(i));
    modeloDisciplinas->removeRows(0, modeloDisciplinas->rowCount());
    resumir();
}

void TfrmMatricularEmLote::escolherPeriodo() { carregarDisciplinas(); }

void TfrmMatricularEmLote::carregarDisciplinas()
{
    modeloDisciplinas->removeRows(0, modeloDisciplinas->rowCount());
    // With no period chosen, the grid stays empty and only the summary is updated.
    if (periodo() > 0) {
        QSqlQuery q = FSessao.Conexao.executar(SqlOferta, {{QStringLiteral("periodo"), periodo()},
                                                           {QStringLiteral("curso"), curso()},
                                                           {QStringLiteral("semestre"), chkCalouros->isChecked() ? 1 : 0}});
        while (q.next()) {
            auto *marca = new QStandardItem;
            marca->setCheckable(true);
            marca->setCheckState(Qt::Unchecked);
            // The group id rides on the check item; marcarGrupo and pares read it back from there.
            marca->setData(q.value(0), Qt::UserRole);
            QList<QStandardItem *> linha{marca};
            // Columns 1 to 4 are text: discipline, class, schedule and vacancies.
            for (int c = 1; c <= 4; ++c)
                linha << new QStandardItem(q.value(c).toString());
            modeloDisciplinas->appendRow(linha);
        }
        gridDisciplinas->resizeColumnsToContents();
    }
    resumir();
}

void TfrmMatricularEmLote::acrescentar(const Aluno &a)
{
    // A bond already in the grid is skipped, so including a student twice, or an entrant already
    // listed, adds no row.
    if (vinculos().contains(a.vinculo))
        return;
    QList<QStandardItem *> linha;
    for (const QString &texto : {a.nome, a.rga, a.cpf, a.ingresso, a.sigla, a.ocorrencia})
        linha << new QStandardItem(texto);
    // The bond id sits on the first column, where vinculos and pares look for it.
    linha.first()->setData(a.vinculo, Qt::UserRole);
    modeloAcademicos->appendRow(linha);
}

void TfrmMatricularEmLote::incluirSelecionado()
{
    // findText matches exactly and case-sensitively, so text typed that does not equal a full
    // "name - RGA" item adds nobody.
    const int i = cbAcademico->findText(cbAcademico->currentText());
    if (i < 0)
        return;
    const Aluno &a = FOpcoes[cbAcademico->itemData(i).toInt()];
    // A student whose last occurrence has type EXC is refused when that occurrence's key is below
    // the chosen period's. For example, 20231 against the period 20242 is refused. With no period
    // chosen, the period's key reads as 0.
    if (a.tipo == QLatin1String("EXC") && a.periodo < cbPeriodo->currentData(PapelChave).toInt()) {
        TMensagens::avisar(QStringLiteral("Não pode matricular"),
                           QStringLiteral("Não é possivel matricular este aluno. Esta disciplina foi ofertada após a "
                                          "exclusão do aluno"));
        return;
    }
    acrescentar(a);
    // Returns the box to its first item, ready for the next choice.
    cbAcademico->setCurrentIndex(0);
    resumir();
}

void TfrmMatricularEmLote::removerAtual()
{
    const QModelIndex atual = gridAcademicos->currentIndex();
    // With no current row nothing is removed, but the summary is still refreshed.
    if (atual.isValid())
        modeloAcademicos->removeRow(atual.row());
    resumir();
}

void TfrmMatricularEmLote::ingressantes()
{
    if (periodo() == 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Selecione o periodo letivo."));
        return;
    }
    const QList<Aluno> alunos = lerAlunos(FSessao.Conexao.executar(
        SqlAlunos.arg(FiltroIngressantes), {{QStringLiteral("curso"), curso()},
                                            {QStringLiteral("periodo"), periodo()},
                                            {QStringLiteral("tipo"), chave(cbTipoIngresso)}}));
    // Entrants replace the whole grid, so students included by hand are dropped.
    modeloAcademicos->removeRows(0, modeloAcademicos->rowCount());
    for (const Aluno &a : alunos)
        acrescentar(a);
    resumir();
}

// Bond ids in grid order, read from the first column's UserRole; acrescentar scans them for
// duplicates.
QList<int> TfrmMatricularEmLote::vinculos() const
{
    QList<int> r;
    for (int l = 0; l < modeloAcademicos->rowCount(); ++l)
        r << modeloAcademicos->item(l, 0)->data(Qt::UserRole).toInt();
    return r;
}

// Sets the check of the first row holding this group id, returning false when the group is not in
// the offering.
bool TfrmMatricularEmLote::marcarGrupo(int grupo, bool marcar)
{
    for (int l = 0; l < modeloDisciplinas->rowCount(); ++l)
        if (modeloDisciplinas->item(l, 0)->data(Qt::UserRole).toInt() == grupo) {
            modeloDisciplinas->item(l, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    return false;
}

// Builds the cross product, group by group. For example, 2 checked groups and 3 students give 6
// pairs: the first group with each of the 3 students, then the second. Each pair carries the
// student's name and "discipline - class" for refusal messages.
QList<TfrmMatricularEmLote::Par> TfrmMatricularEmLote::pares() const
{
    QList<Par> r;
    for (int g = 0; g < modeloDisciplinas->rowCount(); ++g) {
        if (modeloDisciplinas->item(g, 0)->checkState() != Qt::Checked)
            continue;
        for (int a = 0; a < modeloAcademicos->rowCount(); ++a)
            r << Par{modeloAcademicos->item(a, 0)->data(Qt::UserRole).toInt(),
                     modeloDisciplinas->item(g, 0)->data(Qt::UserRole).toInt(), modeloAcademicos->item(a, 0)->text(),
                     modeloDisciplinas->item(g, 1)->text() + QStringLiteral(" - ") + modeloDisciplinas->item(g, 2)->text()};
    }
    return r;
}

// What "Salvar" will write, kept in sight before it is pressed.
void TfrmMatricularEmLote::resumir()
{
    const int alunos = modeloAcademicos->rowCount();
    int grupos = 0;
    for (int g = 0; g < modeloDisciplinas->rowCount(); ++g)
        grupos += modeloDisciplinas->item(g, 0)->checkState() == Qt::Checked;
    lbQuantidade->setText(QStringLiteral("Quantidade de acadêmicos: %1").arg(alunos));
    // For example, 3 students and 2 checked groups read "Serão feitas 6 matrículas", which is the
    // size pares will return.
    lbResumo->setText(QStringLiteral("Serão feitas %1 matrículas: %2 acadêmico(s) em %3 disciplina(s).")
                          .arg(alunos * grupos)
                          .arg(alunos)
                          .arg(grupos));
}

void TfrmMatricularEmLote::salvar()
{
    // Returns without a message when the Novo right is missing, or when a run is already in
    // progress.
    if (!FDireitos.permite(TDireitos::Direito::Novo) || FProgresso->rodando())
        return;
    const QList<Par> lista = pares();
    if (lista.isEmpty()) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Marque ao menos uma disciplina e inclua ao menos um acadêmico."));
        return;
    }
    if (!TMensagens::confirmar(QStringLiteral("Alerta"), QStringLiteral("Tem certeza que deseja realizar estas matriculas?")))
        return;
    QStringList recusas;
    bool cancelado = false;
    {
        // The unique_ptr acts only as a scope guard: its deleter calls terminar when the block is
        // left by the end, a break or an exception, and FProgresso is not deleted.
        FProgresso->iniciar(int(lista.size()));
        // the bar goes away however the run ends, before anything is said about it
        const std::unique_ptr<TProgressoLote, void (*)(TProgressoLote *)> fim(
            FProgresso, [](TProgressoLote *p) { p->terminar(); });
        try {
            // One transaction covers the whole batch. Refusals returned by the function do not
            // stop it; only an ErroBanco does.
            TTransacao transacao(FSessao.Conexao);
            for (const Par &par : lista) {
                // Every pair gets the same justification text.
                const QVariant recusa = FSessao.Conexao.valor(
                    SqlMatricular, {{QStringLiteral("cc"), par.vinculo},
                                    {QStringLiteral("grupo"), par.grupo},
                                    {QStringLiteral("jst"), memJustificativa->toPlainText()}});
                if (!recusa.isNull())
                    recusas << QStringLiteral("Erro: %1\nAluno:%2\nDisciplina:%3")
                                   .arg(recusa.toString(), par.aluno, par.disciplina);
                // avancar returning false means cancellation was asked for. The loop stops, the
                // transaction is left unconfirmed, and the message below reports that nothing was
                // written.
                if (!FProgresso->avancar()) {
                    cancelado = true;
                    break;
                }
            }
            if (!cancelado)
                transacao.confirmar();
        } catch (const ErroBanco &e) {
            // An error raised with the connection lost is rethrown to the caller. Otherwise the
            // bar is ended here, before the message, because the guard would only end it after the
            // message, and the window stays open.
            if (!e.conectado())
                throw;
            FProgresso->terminar();
            TMensagens::erro(QStringLiteral("Alerta"), QStringLiteral("Ocorreu um erro ao realizar esta operação"));
            return;
        }
    }
    if (cancelado) {
        TMensagens::informar(QStringLiteral("Alerta"),
                             QStringLiteral("Operação cancelada. Nenhuma matrícula foi gravada."));
        return;
    }
    // For example, 6 pairs with 2 refusals reports "Foram feitas 4 de 6" and lists the 2 reasons.
    if (recusas.isEmpty())
        TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Operação realizada com sucesso"));
    else
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Operação realizada com sucesso\n\nForam feitas %1 de %2 matrículas. Não "
                                          "foram feitas:\n\n%3")
                               .arg(lista.size() - recusas.size())
                               .arg(lista.size())
                               .arg(recusas.join(QStringLiteral("\n\n"))));
    // Closing happens only after a run that reached its end; cancellation and database errors keep
    // the window open.
    close();
}

void TfrmMatricularEmLote::cancelar()
{
    // During a run, Cancelar asks the loop to stop instead of closing the window.
    if (FProgresso->rodando())
        FProgresso->pedirCancelamento();
    else
        close();
}

void TfrmMatricularEmLote::closeEvent(QCloseEvent *evento)
{
    // closing mid-run cancels it; the loop rolls back and closes nothing behind the person's back
    if (!FProgresso->adiarFechamento(evento))
        QWidget::closeEvent(evento);
}
