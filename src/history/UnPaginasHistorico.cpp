/*
 * Two tab pages of a bond's history screen, each reading through the session's connection with :cc
 * bound to the bond id. THorasComplementaresPagina lists the complementary programs with their
 * latest situation and deletes them; when the last program of an hours record goes, it also
 * removes that record and emits horasMudaram. TFormacaoProfessoresPagina lists the
 * teacher-training disciplines recorded for the bond, adds one chosen from two combo boxes filled
 * at construction, and removes the selected one. The hours page opens its list only when carregar
 * is called, while the training page loads itself in its constructor and after each change.
 */
#include "UnPaginasHistorico.h"

#include "core/UnLogClass.h"
#include "core/UnMensagens.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString SqlProgramas = QStringLiteral(
    "SELECT prg.id, prg.horas_complementares_id, prg.titulo, "
    "       tp.sigla || '-' || tp.descricao AS tipo_projeto, "
    "       to_char(prg.inicio, 'DD/MM/YYYY') AS inicio, to_char(prg.fim, 'DD/MM/YYYY') AS fim, prg.carga_horaria, "
    "       (SELECT ts.descricao FROM secretaria.situacao_horas_complementares s "
    "          LEFT JOIN secretaria.tipos_situacoes ts ON ts.id = s.tipo_situacao_id "
    "         WHERE s.horas_complementares_id = hc.id ORDER BY s.data_movimento DESC, s.id DESC LIMIT 1) "
    "         AS situacao "
    "  FROM secretaria.programas_complementares prg "
    "  JOIN secretaria.horas_complementares hc ON hc.id = prg.horas_complementares_id "
    "  LEFT JOIN secretaria.tipos_programas_projetos tp ON tp.id = prg.tipo_programa_projeto_id "
    " WHERE hc.cursa_curso_id = :cc "
    " ORDER BY hc.id, prg.id");
const QString SqlExcluirPrograma = QStringLiteral("DELETE FROM secretaria.programas_complementares WHERE id = :id");
// Recomputes the approved hours as the sum over programs still marked utilizado. COALESCE turns an
// empty sum into 0, so after the only used 40-hour program is deleted the record shows 0 rather
// than null.
const QString SqlHorasAprovadas = QStringLiteral(
    "UPDATE secretaria.horas_complementares SET horas_aprovadas = "
    "       (SELECT COALESCE(sum(carga_horaria), 0) FROM secretaria.programas_complementares "
    "         WHERE utilizado = true AND horas_complementares_id = :hc) "
    " WHERE id = :hc");
// A count of zero tells btExcluirClick that the hours record has no programs left.
const QString SqlRestantes = QStringLiteral(
    "SELECT count(*) FROM secretaria.programas_complementares WHERE horas_complementares_id = :hc");
// Situations are deleted before the hours row because they point to it through
// horas_complementares_id.
const QString SqlExcluirSituacoes = QStringLiteral(
    "DELETE FROM secretaria.situacao_horas_complementares WHERE horas_complementares_id = :hc");
const QString SqlExcluirHoras = QStringLiteral("DELETE FROM secretaria.horas_complementares WHERE id = :hc");

// Returns grade entries from any curricular structure of the bond's course whose link is flagged
// complementar_formacao_professores. DISTINCT removes duplicates of one entry reached through
// several structures. Column 0 is the id and column 1 the label, which is the order listaDe
// expects.
const QString SqlOfertasFormacao = QStringLiteral(
    "SELECT DISTINCT gd.id, '[' || dc.codigo || ']' || dc.nome || '-' || dc.ch_total || 'Hrs' AS texto, dc.nome "
    "  FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "  JOIN secretaria.estruturas_curriculares ec ON ec.curso_id = r.curso_id "
    "  JOIN secretaria.estruturas_grades eg ON eg.estrutura_curricular_id = ec.id "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = eg.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas dc ON dc.id = em.disciplina_id "
    " WHERE cc.id = :cc AND eg.complementar_formacao_professores "
    " ORDER BY dc.nome, gd.id");
// Returns the 20 newest academic periods of the course's regime, labelled year/semester and newest
// first.
const QString SqlPeriodosFormacao = QStringLiteral(
    "SELECT pl.id, al.ano || '/' || pl.semestre "
    "  FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "  JOIN secretaria.cursos c ON c.id = r.curso_id "
    "  JOIN secretaria.anos_letivos al ON al.regime_id = c.regime_id "
    "  JOIN secretaria.periodos_letivos pl ON pl.ano_letivo_id = al.id "
    " WHERE cc.id = :cc ORDER BY al.ano DESC, pl.semestre DESC, pl.id DESC LIMIT 20");
// The LEFT JOINs keep entries with no period, showing them with empty year and semester.
const QString SqlFormacao = QStringLiteral(
    "SELECT f.id, dc.nome, dc.ch_total, al.ano, pl.semestre, f.observacao "
    "  FROM secretaria.disciplinas_complementares_formacao_professores f "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = f.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas dc ON dc.id = em.disciplina_id "
    "  LEFT JOIN secretaria.periodos_letivos pl ON pl.id = f.periodo_letivo_id "
    "  LEFT JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id "
    " WHERE f.cursa_curso_id = :cc ORDER BY f.id");
// COALESCE makes the total 0 for a bond with no entries, so toInt in carregar gets a number.
const QString SqlTotalFormacao = QStringLiteral(
    "SELECT COALESCE(sum(dc.ch_total), 0) "
    "  FROM secretaria.disciplinas_complementares_formacao_professores f "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = f.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas dc ON dc.id = em.disciplina_id "
    " WHERE f.cursa_curso_id = :cc");
const QString SqlInserirFormacao = QStringLiteral(
    "INSERT INTO secretaria.disciplinas_complementares_formacao_professores"
    "(grade_disciplinar_id, cursa_curso_id, periodo_letivo_id, observacao) VALUES (:grd, :cc, :prd, :obs)");
const QString SqlExcluirFormacao = QStringLiteral(
    "DELETE FROM secretaria.disciplinas_complementares_formacao_professores WHERE id = :id");

// Fills a combo with column 1 as the text and column 0 as the item data. Index -1 leaves nothing
// selected, so btAdicionarClick refuses until the person picks both values.
QComboBox *listaDe(TConexao &conexao, const QString &nome, const QString &sql, int cc, QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    QSqlQuery q = conexao.executar(sql, {{QStringLiteral("cc"), cc}});
    while (q.next())
        c->addItem(q.value(1).toString(), q.value(0));
    c->setCurrentIndex(-1);
    return c;
}
} // namespace

// Builds a toolbar with Novo and Excluir and the program list below it. The list is only
// configured here; carregar opens it.
THorasComplementaresPagina::THorasComplementaresPagina(TSessao &sessao, int cursaCursoId, const TDireitos &direitos,
                                                       QWidget *parent)
    : QWidget(parent), FSessao(sessao), FCursaCurso(cursaCursoId), FDireitos(direitos)
{
    setObjectName(QStringLiteral("tsHorasComplementares"));
    auto *barra = new TBarraFerramentas(QStringLiteral("barraHoras"), this);
    btNovo = barra->botao(QStringLiteral("Horas"), QStringLiteral("btNovoHoras"), QStringLiteral("Novo"), TIcone::Novo);
    btExcluir = barra->botao(QStringLiteral("Horas"), QStringLiteral("btExcluirHoras"), QStringLiteral("Excluir"),
                             TIcone::Excluir);
    // the hours dialogs are not part of this version yet
    habilitarComMotivo(btNovo, {{false, TMotivo::SemTela}});
    // TGradeBusca supplies the grid and its list model. The list keeps the SQL and columns until
    // abrir binds :cc.
    auto *grade = new TGradeBusca(sessao.Conexao, this, QStringLiteral("ListaHoras"));
    grid = grade->grid;
    Lista = grade->lista;
    Lista->definirSql(SqlProgramas);
    Lista->definirColunas({{QStringLiteral("titulo"), QStringLiteral("Titulo"), 260},
                           {QStringLiteral("tipo_projeto"), QStringLiteral("Tipo projeto"), 180},
                           {QStringLiteral("inicio"), QStringLiteral("Inicio")},
                           {QStringLiteral("fim"), QStringLiteral("Fim")},
                           {QStringLiteral("carga_horaria"), QStringLiteral("Carga horária")},
                           {QStringLiteral("situacao"), QStringLiteral("Situação"), 160}});
    TGradeBusca::pintarLinhasImpares(grid);
    barra->colunaDaPagina(this)->addWidget(grid, 1);
    // conectarProtegido routes the click to btExcluirClick, which also re-checks the button's
    // state itself.
    conectarProtegido(btExcluir, &QToolButton::clicked, this, &THorasComplementaresPagina::btExcluirClick);
}

// Binds :cc to the bond, so the list shows only this bond's programs.
void THorasComplementaresPagina::carregar() { Lista->abrir({{QStringLiteral("cc"), FCursaCurso}}); }

// Does nothing when the button is disabled, when recusarEstagiario refuses the user, or when no
// row is selected. Otherwise it asks for confirmation.
void THorasComplementaresPagina::btExcluirClick()
{
    if (!btExcluir->isEnabled() || FDireitos.recusarEstagiario(true) || !Lista->temRegistro())
        return;
    if (!TMensagens::confirmar(QStringLiteral("Alerta"), QStringLiteral("Tem certeza que deseja remover este registro?")))
        return;
    // The record is copied before deletion so the audit text can still use its title and hours
    // after the row is gone.
    const QSqlRecord programa = Lista->registroAtual();
    const Parametros hc{{QStringLiteral("hc"), programa.value(QStringLiteral("horas_complementares_id"))}};
    bool ultimo = false;
    try {
        // The delete, recount, cleanup and audit all run under one transaction, which is confirmed
        // only after the log is saved.
        TTransacao transacao(FSessao.Conexao);
        FSessao.Conexao.executar(SqlExcluirPrograma, {{QStringLiteral("id"), programa.value(QStringLiteral("id"))}});
        FSessao.Conexao.executar(SqlHorasAprovadas, hc);
        // ultimo becomes true when the deleted program was the record's last one. The situations
        // and the hours row are then removed as well.
        ultimo = FSessao.Conexao.valor(SqlRestantes, hc).toInt() == 0;
        if (ultimo) {
            FSessao.Conexao.executar(SqlExcluirSituacoes, hc);
            FSessao.Conexao.executar(SqlExcluirHoras, hc);
        }
        TLogClass log(FSessao);
        log.AdicionarConteudo(programa, programa.count());
        // A failed audit save is turned into ErroExplicado, so confirmar is never reached for this
        // removal.
        if (!log.SalvarLog(QStringLiteral("programas_complementares"), QStringLiteral("EX"),
                           FSessao.Fusuario + QStringLiteral(" excluiu registro ")
                               + programa.value(QStringLiteral("titulo")).toString() + QStringLiteral(" CH:")
                               + programa.value(QStringLiteral("carga_horaria")).toString()))
            throw ErroExplicado();
        transacao.confirmar();
    } catch (const ErroBanco &) {
        // On a database error ultimo is reset, so a failed removal never emits horasMudaram.
        TMensagens::erro(QStringLiteral("Alerta"), MsgFalha);
        ultimo = false;
    } catch (const ErroExplicado &) {
        // the audit's own box told the person; the removal was undone with it
        ultimo = false;
    }
    // The list is reloaded whether the removal succeeded or not, so the grid matches what the
    // database holds.
    carregar();
    // Listeners are told only when a whole hours record disappeared, not on every program
    // deletion.
    if (ultimo)
        emit horasMudaram();
}

// Builds the list, the combos, the observation field and the buttons, then loads at once.
TFormacaoProfessoresPagina::TFormacaoProfessoresPagina(TSessao &sessao, int cursaCursoId, QWidget *parent)
    : QWidget(parent), FSessao(sessao), FCursaCurso(cursaCursoId)
{
    setObjectName(QStringLiteral("tsFormacaoProfessores"));
    auto *grade = new TGradeBusca(sessao.Conexao, this, QStringLiteral("ListaFormacao"));
    grid = grade->grid;
    Lista = grade->lista;
    Lista->definirSql(SqlFormacao);
    Lista->definirColunas({{QStringLiteral("nome"), QStringLiteral("Disciplina"), 280},
                           {QStringLiteral("ch_total"), QStringLiteral("C.H.")},
                           {QStringLiteral("ano"), QStringLiteral("Ano")},
                           {QStringLiteral("semestre"), QStringLiteral("Semestre")},
                           {QStringLiteral("observacao"), QStringLiteral("Observação"), 240}});
    // Both combos are filled once here; carregar does not refresh them.
    cbDisciplina = listaDe(sessao.Conexao, QStringLiteral("cbDisciplina"), SqlOfertasFormacao, cursaCursoId, this);
    cbPeriodo = listaDe(sessao.Conexao, QStringLiteral("cbPeriodo"), SqlPeriodosFormacao, cursaCursoId, this);
    edtObservacao = new QLineEdit(this);
    edtObservacao->setObjectName(QStringLiteral("edtObservacao"));
    btAdicionar = new QPushButton(QStringLiteral("Adicionar"), this);
    btAdicionar->setObjectName(QStringLiteral("btAdicionarFormacao"));
    btExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btExcluir->setObjectName(QStringLiteral("btExcluirFormacao"));
    lbTotalHoras = new QLabel(this);
    lbTotalHoras->setObjectName(QStringLiteral("lbTotalHoras"));

    // Row 0 holds discipline, period and Adicionar; row 1 holds the observation across three
    // columns and Excluir.
    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Disciplina"), this), 0, 0);
    campos->addWidget(cbDisciplina, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Periodo Letivo"), this), 0, 2);
    campos->addWidget(cbPeriodo, 0, 3);
    campos->addWidget(new QLabel(QStringLiteral("Observação"), this), 1, 0);
    campos->addWidget(edtObservacao, 1, 1, 1, 3);
    campos->addWidget(btAdicionar, 0, 4);
    campos->addWidget(btExcluir, 1, 4);
    campos->setColumnStretch(1, 1);
    auto *total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total de horas:"), this));
    total->addWidget(lbTotalHoras);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(grid, 1);
    coluna->addLayout(campos);
    coluna->addLayout(total);

    conectarProtegido(btAdicionar, &QPushButton::clicked, this, &TFormacaoProfessoresPagina::btAdicionarClick);
    conectarProtegido(btExcluir, &QPushButton::clicked, this, &TFormacaoProfessoresPagina::btExcluirClick);
    carregar();
}

// Reopens the list and re-reads the total from the database into FTotal, which btAdicionarClick
// checks. Excluir is enabled only when at least one row exists.
void TFormacaoProfessoresPagina::carregar()
{
    const Parametros cc{{QStringLiteral("cc"), FCursaCurso}};
    Lista->abrir(cc);
    FTotal = FSessao.Conexao.valor(SqlTotalFormacao, cc).toInt();
    lbTotalHoras->setText(QString::number(FTotal));
    habilitarComMotivo(btExcluir, {{Lista->temRegistro(), TMotivo::ComRegistro}});
}

void TFormacaoProfessoresPagina::btAdicionarClick()
{
    // the cap looks at the hours already recorded, not at the ones being added
    if (FTotal >= LimiteHoras) {
        TMensagens::avisar(QStringLiteral("Alerta"), MsgLimite);
        return;
    }
    // Both a discipline and a period must be selected; the observation may be empty.
    if (cbDisciplina->currentIndex() < 0 || cbPeriodo->currentIndex() < 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Selecione a disciplina e o periodo letivo!"));
        return;
    }
    // The insert runs without a transaction or audit entry. carregar then refreshes the list and
    // recomputes FTotal.
    FSessao.Conexao.executar(SqlInserirFormacao, {{QStringLiteral("grd"), cbDisciplina->currentData()},
                                                  {QStringLiteral("cc"), FCursaCurso},
                                                  {QStringLiteral("prd"), cbPeriodo->currentData()},
                                                  {QStringLiteral("obs"), edtObservacao->text()}});
    carregar();
}

void TFormacaoProfessoresPagina::btExcluirClick()
{
    if (!Lista->temRegistro()
        || !TMensagens::confirmar(QStringLiteral("Alerta"),
                                  QStringLiteral("Tem certeza que deseja excluir este registro?")))
        return;
    // Deletes by the key of the selected row, after the check for a row and the confirmation
    // above.
    FSessao.Conexao.executar(SqlExcluirFormacao, {{QStringLiteral("id"), Lista->chaveAtual()}});
    carregar();
}
