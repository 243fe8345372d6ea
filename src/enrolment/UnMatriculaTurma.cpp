/*
 * Shows one class group's enrolments in a dialog. A header is read once from SqlCabecalho, a grid
 * is filled from SqlLista plus the situation filter, and three buttons enrol, remove or cancel
 * through TOperacoesMatricula. The constructor builds the widgets, loads the screen's rights, then
 * reads the header and after it the list. The header must come first because it sets FCancelada
 * and FChavePeriodo, which atualizarBotoes and the enrol checks read. Every action ends in
 * carregarLista, which reopens the list and re-evaluates the buttons. TCoresMatricula colours each
 * grid row from that row's own record.
 */
#include "UnMatriculaTurma.h"

#include "UnMatricularOperacoes.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnEstagiario.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "students/UnSelecionarAcademico.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// One row per group with its course, teacher and hours. chave_periodo joins the year's digits and
// then the semester's as text before the cast, so with one-digit semesters a later period always
// gives a larger integer, which btMatricularAlunoClick compares against. A missing course or
// teacher still yields the row, with empty parts around ' - '.
const QString SqlCabecalho = QStringLiteral(
    "SELECT g.id, g.nome AS turma, d.codigo || ' - ' || d.nome AS disciplina, "
    "       COALESCE(c.codigo, '') || ' - ' || COALESCE(rc.nome, '') AS curso, "
    "       COALESCE(f.siape, '') || ' - ' || COALESCE(pe.nome, '') AS docente, gd.ch_pratica, gd.ch_teorica, "
    "       COALESCE(gd.ch_teorica, 0) + COALESCE(gd.ch_pratica, 0) AS ch_total, gd.avaliacao, "
    "       gd.frequencia_obrigatoria, t.encerrado, t.semestre_oferta, COALESCE(t.cancelada, false) AS cancelada, "
    "       (al.ano::text || p.semestre::text)::integer AS chave_periodo "
    "  FROM secretaria.grupos g "
    "  JOIN secretaria.turmas t ON t.id = g.turma_id "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "  JOIN secretaria.ementas e ON e.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas d ON d.id = e.disciplina_id "
    "  JOIN secretaria.periodos_letivos p ON p.id = t.periodo_letivo_id "
    "  JOIN secretaria.anos_letivos al ON al.id = p.ano_letivo_id "
    "  LEFT JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "  LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "  LEFT JOIN cogep.funcionarios f ON f.id = t.docente_resp_id "
    "  LEFT JOIN public.estatus es ON es.id = f.estatus_id "
    "  LEFT JOIN public.pessoas pe ON pe.id = es.pessoa_id "
    " WHERE g.id = :grupo");
// Students who left by transfer or died stay out, as do requests not yet decided.
const QString SqlLista = QStringLiteral(
    "SELECT a.id AS academico_id, cc.id AS cc_id, CAST(COALESCE(cc.rga, cc.rga_anterior) AS text) AS rga, a.nome, "
    "       tto.sigla, CASE m.situacao WHEN 0 THEN 'Aguardando' WHEN 1 THEN 'Aprovada' WHEN 2 THEN 'Cancelada' "
    "       WHEN 3 THEN 'Rejeitada' WHEN 4 THEN 'Excluida' WHEN 5 THEN 'Enviada' WHEN 6 THEN 'Rejeitada-Diretor' "
    "       END AS situacao, m.resultado, "
    "       CASE m.nota_fechada WHEN 0 THEN 'Aberta' WHEN 1 THEN 'Encerrada' WHEN 2 THEN 'Encerrada sistema' "
    "       END AS nota_fechada, m.id AS matricula_id, "
    "       CAST(c.codigo || ' - ' || rc.nome AS varchar(250)) AS curso, "
    "       COALESCE(c.id = t.curso_resp_id OR o.id = t.curso_resp_id, false) AS do_curso, m.etapa "
    "  FROM secretaria.matriculas m "
    "  JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "  JOIN secretaria.turmas t ON t.id = g.turma_id "
    "  JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "  LEFT JOIN secretaria.tipos_ocorrencia tto ON tto.id = cc.ultima_ocorrencia_id "
    "  LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "  LEFT JOIN secretaria.cursos c ON c.id = rc.curso_id "
    "  LEFT JOIN secretaria.cursos o ON o.id = c.curso_associado_id "
    " WHERE g.id = :grupo AND m.situacao NOT IN (0, 4, 5) AND COALESCE(tto.sigla, '') NOT IN ('DVV', 'EMIC') ");
// the situation filter, chosen from this fixed list
const QStringList CondicoesSituacao = {QString(), QStringLiteral("AND m.situacao = 1 "),
                                       QStringLiteral("AND m.situacao = 2 "),
                                       QStringLiteral("AND m.situacao IN (3, 6) ")};
// Appended after the situation condition, so any text taken from CondicoesSituacao lands inside
// the WHERE clause. m.id after the name keeps two enrolments of the same student in a stable
// order.
const QString OrdemLista = QStringLiteral(" ORDER BY a.nome, m.id");
// The regime description of one bond's course, read by btMatricularAlunoClick to decide whether to
// offer enrolling without the clash check.
const QString SqlRegime = QStringLiteral("SELECT r.descricao FROM secretaria.cursa_curso cc "
                                         "  JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
                                         "  JOIN secretaria.cursos c ON c.id = rc.curso_id "
                                         "  JOIN secretaria.regimes r ON r.id = c.regime_id WHERE cc.id = :cc");

// Text and background pair, used both for a grid row and for its legend label.
struct Cores
{
    QColor texto, fundo;
};
// The three palettes are shared by the delegate and the legend built in the constructor, so
// changing one here changes both places.
const Cores CorSituacao{QColor(0xD6, 0x67, 0x67), QColor(0xFF, 0xD1, 0xC1)};
const Cores CorEtapa4{QColor(0xCC, 0xAD, 0x00), QColor(0xFF, 0xEF, 0x97)};
const Cores CorOutroCurso{QColor(0xC6, 0xA0, 0x40), QColor(0xE8, 0xD9, 0xB3)};

// Rows drawn by their enrolment, in order, a later rule over an earlier one: not approved, or else
// of the fourth stage; then a student of another course.
class TCoresMatricula : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Returns null when the row is approved, not of stage M4 and of the group's course, which
    // leaves default drawing. The course test runs last and unconditionally, so it overrides the
    // others: an approved M4 row of another course gets CorOutroCurso, and so does a cancelled row
    // of another course.
    static const Cores *cores(const QSqlRecord &linha)
    {
        const Cores *c = nullptr;
        if (linha.value(QStringLiteral("situacao")).toString() != QLatin1String("Aprovada"))
            c = &CorSituacao;
        else if (linha.value(QStringLiteral("etapa")).toString() == QLatin1String("M4"))
            c = &CorEtapa4;
        if (!linha.value(QStringLiteral("do_curso")).toBool())
            c = &CorOutroCurso;
        return c;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Only a TModeloLista gives the record the rules read; with any other model the cell keeps
        // the base style.
        const auto *modelo = qobject_cast<const TModeloLista *>(indice.model());
        if (!modelo)
            return;
        if (const Cores *c = cores(modelo->record(indice.row()))) {
            // Every coloured row is also drawn bold, whichever of the three rules chose it.
            opcao->font.setBold(true);
            opcao->palette.setColor(QPalette::Text, c->texto);
            opcao->backgroundBrush = c->fundo;
        }
    }
};

} // namespace

// The constructor loads rights with this same controle and area, so the two must stay equal for
// the buttons to reflect this screen's rights.
const TDescritorTela TfrmMatriculaTurma::Descritor({.controle = QStringLiteral("MATRICULAR_TURMAS"),
                                                    .area = QStringLiteral("Gerência"),
                                                    .modo = ModoAbertura::Modal,
                                                    .recusaEstagiario = true,
                                                    .fabrica = construirFicha<TfrmMatriculaTurma>});

// grupo.toInt() yields 0 for an invalid or non-numeric value, which atualizarBotoes reads as no
// group. FDireitos is built from FPermissoes, so it depends on FPermissoes being constructed
// first.
TfrmMatriculaTurma::TfrmMatriculaTurma(TSessao &sessao, const QVariant &grupo, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FGrupo(grupo.toInt()), FPermissoes(sessao), FDireitos(sessao, FPermissoes)
{
    setObjectName(QStringLiteral("frmMatriculaTurma"));
    setWindowTitle(QStringLiteral("Acadêmicos matriculados..."));
    resize(1000, 640);

    auto *cabecalho = new QFormLayout;
    const QList<QPair<QLabel **, QPair<const char *, QString>>> campos = {
        {&lbGrupo, {"lbGrupo", QStringLiteral("gp#")}},
        {&lbTurma, {"lbTurma", QStringLiteral("Turma:")}},
        {&lbDisciplina, {"lbDisciplina", QStringLiteral("Disciplina:")}},
        {&lbCurso, {"lbCurso", QStringLiteral("Curso:")}},
        {&lbDocente, {"lbDocente", QStringLiteral("Docente:")}},
        {&lbChPratica, {"lbChPratica", QStringLiteral("C.h. prática:")}},
        {&lbChTeorica, {"lbChTeorica", QStringLiteral("C.h. teórica:")}},
        {&lbChTotal, {"lbChTotal", QStringLiteral("C.h. total:")}},
        {&lbAvaliacao, {"lbAvaliacao", QStringLiteral("Tipo da Avaliação:")}},
        {&lbFrequencia, {"lbFrequencia", QStringLiteral("Frequência:")}},
        {&lbEncerrada, {"lbEncerrada", QStringLiteral("Encerrada:")}},
        {&lbSemestre, {"lbSemestre", QStringLiteral("Semestre da oferta:")}}};
    // Each entry pairs the address of a label member with its object name and caption;
    // TConstrutorForm::valor adds the row to the form and the label it returns is stored through
    // that address.
    for (const auto &[destino, nome] : campos)
        *destino = TConstrutorForm::valor(cabecalho, nome.first, nome.second);
    cbSituacao = new QComboBox(this);
    cbSituacao->setObjectName(QStringLiteral("cbSituacao"));
    // The item order must match CondicoesSituacao, which carregarLista indexes by the combo's
    // current index: 0 all, 1 approved, 2 cancelled, 3 rejected.
    cbSituacao->addItems({QStringLiteral("Todas"), QStringLiteral("Aprovadas"), QStringLiteral("Canceladas"),
                          QStringLiteral("Rejeitadas")});
    auto *grade = new TGradeBusca(FSessao.Conexao, this, QStringLiteral("Lista"));
    grid = grade->grid;
    Lista = grade->lista;
    // matricula_id is declared as the key of secretaria.matriculas; the click handlers read
    // matricula_id and nome from the current row through valorAtual.
    Lista->definirTabela(QStringLiteral("secretaria.matriculas"), QStringLiteral("matricula_id"));
    Lista->definirColunas({{QStringLiteral("academico_id"), QStringLiteral("#a")},
                           {QStringLiteral("cc_id"), QStringLiteral("#cc")},
                           {QStringLiteral("sigla"), QStringLiteral("Ocr.")},
                           {QStringLiteral("curso"), QStringLiteral("Curso"), 200},
                           {QStringLiteral("rga"), QStringLiteral("RGA")},
                           {QStringLiteral("nome"), QStringLiteral("Acadêmico"), 260},
                           {QStringLiteral("resultado"), QStringLiteral("Res.")},
                           {QStringLiteral("situacao"), QStringLiteral("Sit. Matrícula")},
                           {QStringLiteral("nota_fechada"), QStringLiteral("Encerrado")}});
    // The delegate is parented to the grid, so it lives as long as the grid does.
    grid->setItemDelegate(new TCoresMatricula(grid));
    btMatricularAluno = TConstrutorForm::botao("btMatricularAluno", QStringLiteral("&Matricular aluno"), this);
    btRemoverMatricula = TConstrutorForm::botao("btRemoverMatricula", QStringLiteral("Remover matrícula"), this);
    btCancelarMatricula = TConstrutorForm::botao("btCancelarMatricula", QStringLiteral("&Cancelar matricula"), this);
    // The direito property tags each button with the right that governs it; whether it is enabled
    // is decided later in atualizarBotoes.
    btMatricularAluno->setProperty("direito", TDireitos::nome(TDireitos::Direito::Novo));
    for (QPushButton *b : {btRemoverMatricula, btCancelarMatricula})
        b->setProperty("direito", TDireitos::nome(TDireitos::Direito::Remover));

    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(QStringLiteral("Situação da matrícula"), this));
    filtro->addWidget(cbSituacao);
    filtro->addStretch(1);
    auto *legendas = new QHBoxLayout;
    const QList<QPair<const char *, QPair<QString, const Cores *>>> itensLegenda = {
        {"lbLegendaSituacao", {QStringLiteral("Cancelada, rejeitada"), &CorSituacao}},
        {"lbLegendaEtapa4", {QStringLiteral("Matrícula 4ª etapa"), &CorEtapa4}},
        {"lbLegendaOutroCurso", {QStringLiteral("Outro curso"), &CorOutroCurso}}};
    for (const auto &[nome, item] : itensLegenda)
        legendas->addWidget(
            TConstrutorForm::legenda(nome, item.first, item.second->fundo, item.second->texto, true, this));
    legendas->addStretch(1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btMatricularAluno);
    botoes->addWidget(btRemoverMatricula);
    botoes->addWidget(btCancelarMatricula);
    botoes->addStretch(1);
    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(cabecalho);
    coluna->addLayout(filtro);
    coluna->addWidget(grid, 1);
    coluna->addLayout(legendas);
    coluna->addLayout(botoes);

    using T = TfrmMatriculaTurma;
    // activated fires only on a user's choice, not when the index is set from code, so setting up
    // the combo does not reopen the list.
    conectarProtegido(cbSituacao, &QComboBox::activated, this, &T::carregarLista);
    conectarProtegido(btMatricularAluno, &QPushButton::clicked, this, &T::btMatricularAlunoClick);
    conectarProtegido(btRemoverMatricula, &QPushButton::clicked, this, &T::btRemoverMatriculaClick);
    conectarProtegido(btCancelarMatricula, &QPushButton::clicked, this, &T::btCancelarMatriculaClick);

    // Rights must be loaded before carregarLista, whose call to atualizarBotoes reads them, and
    // the header must be read before the list because it sets FCancelada.
    FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
    carregarCabecalho();
    carregarLista();
}

// With no row for FGrupo the labels stay empty, and FCancelada and FChavePeriodo keep their
// defaults, false and 0.
void TfrmMatriculaTurma::carregarCabecalho()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlCabecalho, {{QStringLiteral("grupo"), FGrupo}});
    if (!q.next())
        return;
    const auto texto = [&q](const char *campo) { return q.value(QLatin1String(campo)).toString(); };
    lbGrupo->setText(texto("id"));
    lbTurma->setText(texto("turma"));
    lbDisciplina->setText(texto("disciplina"));
    lbCurso->setText(texto("curso"));
    lbDocente->setText(texto("docente"));
    // A null practical or theory hour count gives an empty string, so the label reads just ' h/a';
    // the total is coalesced in SQL and always has a number.
    lbChPratica->setText(texto("ch_pratica") + QStringLiteral(" h/a"));
    lbChTeorica->setText(texto("ch_teorica") + QStringLiteral(" h/a"));
    lbChTotal->setText(texto("ch_total") + QStringLiteral(" h/a"));
    lbAvaliacao->setText(texto("avaliacao"));
    lbFrequencia->setText(q.value(QStringLiteral("frequencia_obrigatoria")).toBool()
                              ? QStringLiteral("Obrigatória")
                              : QStringLiteral("Não obrigatória"));
    lbEncerrada->setText(q.value(QStringLiteral("encerrado")).toBool() ? QStringLiteral("Sim") : QStringLiteral("Não"));
    lbSemestre->setText(texto("semestre_oferta"));
    // A cancelled group disables enrolling and removing in atualizarBotoes, but not cancelling.
    FCancelada = q.value(QStringLiteral("cancelada")).toBool();
    // Compared in btMatricularAlunoClick with the period of a student's exclusion.
    FChavePeriodo = q.value(QStringLiteral("chave_periodo")).toInt();
}

void TfrmMatriculaTurma::carregarLista()
{
    // QStringList::value returns an empty string for an out-of-range index such as -1, so an unset
    // combo means no filter. Example: index 3 appends 'AND m.situacao IN (3, 6) ' before the ORDER
    // BY, which keeps both rejection states.
    Lista->abrir(SqlLista + CondicoesSituacao.value(cbSituacao->currentIndex()) + OrdemLista,
                 {{QStringLiteral("grupo"), FGrupo}});
    // atualizarBotoes runs only from here, so every reload also re-evaluates the buttons.
    atualizarBotoes();
}

// Each button gets a list of conditions, each carrying the reason shown when it fails. Enrolling
// needs the Novo right, a non-zero group and a group not cancelled. Removing needs Remover and a
// group not cancelled. Cancelling needs only Remover, so it stays available on a cancelled group.
void TfrmMatriculaTurma::atualizarBotoes()
{
    using D = TDireitos::Direito;
    const TCondicao aberta{!FCancelada, QStringLiteral("Disponível apenas para turmas não canceladas")};
    const TCondicao turma{FGrupo != 0, TMotivo::ComRegistro};
    habilitarComMotivo(btMatricularAluno,
                       {{FDireitos.permite(D::Novo), FDireitos.semPermissao(D::Novo)}, turma, aberta});
    habilitarComMotivo(btRemoverMatricula,
                       {{FDireitos.permite(D::Remover), FDireitos.semPermissao(D::Remover)}, aberta});
    habilitarComMotivo(btCancelarMatricula, {{FDireitos.permite(D::Remover), FDireitos.semPermissao(D::Remover)}});
}

// Returns true when the action must stop: when recusarEstagiario refuses the user, or when
// exigirSelecao is set and the list has no current record, after a SemSelecao warning.
bool TfrmMatriculaTurma::recusar(bool exigirSelecao)
{
    if (recusarEstagiario(FSessao))
        return true;
    if (exigirSelecao && !Lista->temRegistro()) {
        TMensagens::avisar(QStringLiteral("Alerta"), TOperacoesMatricula::SemSelecao);
        return true;
    }
    return false;
}

void TfrmMatriculaTurma::btMatricularAlunoClick()
{
    // The enabled check repeats atualizarBotoes' verdict, so a call made while the button is
    // disabled does nothing.
    if (!btMatricularAluno->isEnabled() || recusar(false))
        return;
    TfrmSelecionarAcademico selecao(FSessao, this);
    // Cancelling the chooser, or choosing no bond (id 0), ends here without changes.
    if (TMensagens::executar(selecao) != QDialog::Accepted || selecao.cursaCursoSelecionado() == 0)
        return;
    const int cursaCurso = selecao.cursaCursoSelecionado();
    const QString sigla = selecao.valor(QStringLiteral("sigla")).toString();
    // A bond whose last occurrence is ECC or EDI is refused outright, before any further question
    // is asked.
    if (sigla == QLatin1String("ECC") || sigla == QLatin1String("EDI")) {
        TMensagens::avisar(QStringLiteral("Não pode matricular"), MensagemExclusao);
        return;
    }
    // An EXC bond is refused when its periodo is lower than the group's key. Example: with
    // FChavePeriodo 42, a periodo of 41 is refused and a periodo of 42 goes on.
    if (selecao.valor(QStringLiteral("tipo")).toString() == QLatin1String("EXC")
        && selecao.valor(QStringLiteral("periodo")).toInt() < FChavePeriodo) {
        TMensagens::avisar(QStringLiteral("Não pode matricular"), MensagemOfertaPosterior);
        return;
    }
    const std::optional<QString> observacao = TMensagens::entrada(QStringLiteral("Justificativa"),
                                                                  QStringLiteral("Observação:"));
    // An input dialog that returns no value stops the enrolment; any returned text, even empty, is
    // passed on as the justification.
    if (!observacao)
        return;
    bool verificarChoque = true;
    // The user is asked only for a SERIADO regime. Answering yes turns the clash check off; any
    // other answer, and every other regime, keeps it on.
    if (FSessao.Conexao.valor(SqlRegime, {{QStringLiteral("cc"), cursaCurso}}).toString() == QLatin1String("SERIADO"))
        verificarChoque = !TMensagens::confirmar(QStringLiteral("Confirmação"), PerguntaSeriado);
    try {
        TOperacoesMatricula(FSessao).matricular(cursaCurso, FGrupo, *observacao, verificarChoque);
    } catch (const ErroBanco &) {
        // the refusal is shown as the server words it; the list is read again all the same
        carregarLista();
        // After the reload the ErroBanco is rethrown, so it still reaches whatever handles errors
        // of this slot.
        throw;
    }
    carregarLista();
}

void TfrmMatriculaTurma::btRemoverMatriculaClick()
{
    if (!btRemoverMatricula->isEnabled() || recusar(true))
        return;
    // matricula_id and the student's name come from the current list row; recusar(true) has
    // already ensured that such a row exists.
    TOperacoesMatricula(FSessao).remover(
        Lista->valorAtual(QStringLiteral("matricula_id")).toInt(),
        TOperacoesMatricula::textosTurma(Lista->valorAtual(QStringLiteral("nome")).toString()));
    carregarLista();
}

void TfrmMatriculaTurma::btCancelarMatriculaClick()
{
    if (!btCancelarMatricula->isEnabled() || recusar(true))
        return;
    // Only the enrolment id is passed; afterwards the list is reopened with the same situation
    // filter.
    TOperacoesMatricula(FSessao).cancelar(Lista->valorAtual(QStringLiteral("matricula_id")).toInt());
    carregarLista();
}
