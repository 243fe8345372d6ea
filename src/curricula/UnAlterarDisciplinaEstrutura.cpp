/*
 * Dialog that edits one structure entry (an estruturas_grades row) together with how its
 * discipline is offered. carregar reads the entry, the offering's columns and the discipline into
 * FAtual, along with a count of other entries and classes using the same offering, and shows a
 * notice when that count is above zero. salvar checks the hours against the discipline's total.
 * gravar then recounts the other uses under a row lock in one transaction, changes the offering in
 * place or moves the entry to a found or new offering, and updates the entry. The log records the
 * row as opened plus the resulting offering id.
 */
#include "UnAlterarDisciplinaEstrutura.h"

#include "UnOfertaEstrutura.h"
#include "core/UnLogClass.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnPartesBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// g.* brings the offering's own columns, including id and ementa_id, which gravar reads back. The
// discipline's total hours are renamed ch_disciplina so they do not clash. outros_usos adds the
// other entries on the same offering to the classes on it; for example, 2 other structures and 1
// class give 3.
const QString SqlEntrada = QStringLiteral(
    "SELECT eg.id AS entrada, eg.grupo, eg.curso_formacao_qualificacao_id, eg.complementar_formacao_professores, "
    "eg.estrutura_curricular_id, ec.curso_id, g.*, d.codigo, d.nome, d.ch_total AS ch_disciplina, "
    "(SELECT count(*) FROM secretaria.estruturas_grades o WHERE o.grade_disciplinar_id = g.id AND o.id <> eg.id) "
    "+ (SELECT count(*) FROM secretaria.turmas t WHERE t.grade_disciplinar_id = g.id) AS outros_usos "
    "FROM secretaria.estruturas_grades eg "
    "JOIN secretaria.estruturas_curriculares ec ON ec.id = eg.estrutura_curricular_id "
    "JOIN secretaria.grade_disciplinar g ON g.id = eg.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = g.ementa_id "
    "JOIN secretaria.disciplinas d ON d.id = em.disciplina_id WHERE eg.id = :id");
// Whether the offering is used elsewhere is asked again at the save, under a lock on the offering.
const QString SqlTravarOferta = QStringLiteral(
    "SELECT (SELECT count(*) FROM secretaria.estruturas_grades o WHERE o.grade_disciplinar_id = g.id "
    "AND o.id <> :entrada) + (SELECT count(*) FROM secretaria.turmas t WHERE t.grade_disciplinar_id = g.id) "
    "FROM secretaria.grade_disciplinar g WHERE g.id = :grade FOR UPDATE");
// The syllabus is not among the columns changed, so an in-place update keeps the offering on the
// same discipline.
const QString SqlAlterarOferta = QStringLiteral(
    "UPDATE secretaria.grade_disciplinar SET tipo = :tipo, tipo_unidade = :unidade, avaliacao = :avaliacao, "
    "frequencia_obrigatoria = :frequencia, ch_teorica = :teorica, ch_pratica = :pratica, ch_extensao = :extensao "
    "WHERE id = :id");
// The entry is rewritten in both branches of gravar, and a NULL group is stored as an empty
// string.
const QString SqlAlterarEntrada = QStringLiteral(
    "UPDATE secretaria.estruturas_grades SET grade_disciplinar_id = :grade, grupo = COALESCE(:grupo, ''), "
    "curso_formacao_qualificacao_id = :q, complementar_formacao_professores = :cmp WHERE id = :id");
} // namespace

// The registered factory opens the dialog with entry 0.
const TDescritorTela TfrmAlterarDisciplinaEstrutura::Descritor({.modo = ModoAbertura::Modal,
                                                                .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                                    return new TfrmAlterarDisciplinaEstrutura(s, 0,
                                                                                                              pai);
                                                                }});

TfrmAlterarDisciplinaEstrutura::TfrmAlterarDisciplinaEstrutura(TSessao &sessao, int entrada, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FEntrada(entrada)
{
    setObjectName(QStringLiteral("frmAlterarDisciplinaEstrutura"));
    setWindowTitle(QStringLiteral("Alterar disciplina na estrutura"));
    resize(560, 440);
    lbDisciplina = new QLabel(this);
    lbDisciplina->setObjectName(QStringLiteral("lbDisciplina"));
    lbCompartilhada = new QLabel(this);
    lbCompartilhada->setObjectName(QStringLiteral("lbCompartilhada"));
    lbCompartilhada->setWordWrap(true);
    lbCompartilhada->hide();
    dados = new TDadosOferta(this);
    btSalvar = dados->btSalvar;
    btCancelar = dados->btCancelar;
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbDisciplina);
    raiz->addWidget(dados);
    raiz->addWidget(lbCompartilhada);
    raiz->addStretch();
    raiz->addLayout(dados->botoes);
    conectarProtegido(btSalvar, &QPushButton::clicked, this, &TfrmAlterarDisciplinaEstrutura::salvar);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    TMensagens::proteger([this] { carregar(); });
}

void TfrmAlterarDisciplinaEstrutura::carregar()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlEntrada, {{QStringLiteral("id"), FEntrada}});
    // When the entry does not exist, Salvar is disabled and FAtual stays empty; salvar also checks
    // for the empty record.
    if (!q.next()) {
        btSalvar->setEnabled(false);
        return;
    }
    FAtual = q.record();
    const auto v = [this](const char *campo) { return FAtual.value(QString::fromLatin1(campo)); };
    lbDisciplina->setText(u'[' + v("codigo").toString() + u']' + v("nome").toString());
    dados->carregarFormacoes(FSessao.Conexao, v("curso_id").toInt());
    dados->mostrarOferta(FAtual);
    dados->mostrarEntrada(v("grupo").toString(), v("curso_formacao_qualificacao_id"),
                          v("complementar_formacao_professores").toBool());
    // The load-time count drives only the notice. gravar does not use it and counts again at save
    // time.
    FOutrosUsos = v("outros_usos").toInt();
    if (FOutrosUsos > 0) {
        lbCompartilhada->setText(QStringLiteral("Esta oferta da disciplina também é usada por %1 outra(s) "
                                                "estrutura(s) ou turma(s): a alteração vale somente para esta "
                                                "estrutura.")
                                     .arg(FOutrosUsos));
        lbCompartilhada->show();
    }
}

void TfrmAlterarDisciplinaEstrutura::salvar()
{
    // Nothing is written, and the dialog stays open, when nothing was loaded or the hours do not
    // add up to the discipline's total.
    if (FAtual.isEmpty() || !dados->horasConferem(FAtual.value(QStringLiteral("ch_disciplina")).toInt()))
        return;
    const int grade = gravar();
    TLogClass log(FSessao);
    // The whole record as opened is logged first, then the offering the entry ends on and the
    // entry id.
    log.AdicionarConteudo(FAtual, FAtual.count());
    log.ConcatenarConteudo(QStringLiteral("Nova Grade: grade_disciplinar.id"), QString::number(grade), true);
    log.ConcatenarConteudo(QStringLiteral("estrutura_grade.id"), QString::number(FEntrada), true);
    log.SalvarLog(
        QStringLiteral("grade_disciplinar"), QStringLiteral("AL"),
        QStringLiteral("Alteração da grade disciplinar  [%1]'[%2]%3'.")
            .arg(FAtual.value(QStringLiteral("id")).toInt())
            .arg(FAtual.value(QStringLiteral("codigo")).toString(), FAtual.value(QStringLiteral("nome")).toString()));
    accept();
}

int TfrmAlterarDisciplinaEstrutura::gravar()
{
    const TOferta o = dados->oferta(FAtual.value(QStringLiteral("ementa_id")));
    const int atual = FAtual.value(QStringLiteral("id")).toInt();
    TTransacao transacao(FSessao.Conexao);
    // FOR UPDATE locks the offering row until the transaction ends, so the count reflects the
    // moment of saving rather than the moment of opening.
    const int outros = FSessao.Conexao
                           .valor(SqlTravarOferta,
                                  {{QStringLiteral("entrada"), FEntrada}, {QStringLiteral("grade"), atual}})
                           .toInt();
    int grade = atual;
    // The offering is changed in place only when no other entry or class uses it.
    if (outros == 0) {
        FSessao.Conexao.executar(SqlAlterarOferta,
                                 {{QStringLiteral("tipo"), o.tipo},
                                  {QStringLiteral("unidade"), o.tipoUnidade},
                                  {QStringLiteral("avaliacao"), o.avaliacao},
                                  {QStringLiteral("frequencia"), o.frequencia},
                                  {QStringLiteral("teorica"), o.teorica},
                                  {QStringLiteral("pratica"), o.pratica},
                                  {QStringLiteral("extensao"), o.extensao},
                                  {QStringLiteral("id"), atual}});
    } else {
        // When the offering is shared, it is left untouched; an offering with the new values is
        // looked up, and one is inserted when the result is 0.
        grade = TDadosOferta::procurar(FSessao.Conexao, o, true);
        if (grade == 0)
            grade = TDadosOferta::inserir(FSessao.Conexao, o);
    }
    // The entry is updated in both cases, with the group, formation and complementary flag always
    // taken from the form.
    FSessao.Conexao.executar(SqlAlterarEntrada,
                             {{QStringLiteral("grade"), grade},
                              {QStringLiteral("grupo"), o.grupo},
                              {QStringLiteral("q"), o.formacao},
                              {QStringLiteral("cmp"), o.complementar},
                              {QStringLiteral("id"), FEntrada}});
    transacao.confirmar();
    // The id returned is the offering the entry now points to: the same id after an in-place
    // change, another id after a move.
    return grade;
}
