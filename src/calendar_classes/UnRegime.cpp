/*
 * Edits academic regimes in a list-plus-form register. The list query searches descriptions
 * without regard to accents, and the form binds each field to a column of secretaria.regimes
 * through Registro. Blank marks and the blank module are spin boxes resting one step below zero,
 * which validar reads as empty, and validar also refuses a name another regime already has. The
 * exam check box is not bound to a column: its handler writes aplicacao_exame and clears the exam
 * interval, while novoRegistro and btAlterarClick set the box from the record with its signal
 * blocked. Two toolbar buttons open the regime's class schedules and the course screen.
 */
#include "UnRegime.h"

#include "UnCamposCalendario.h"
#include "UnHorariosAula.h"
#include "cadastros/UnCamposCadastro.h"
#include "core/UnMensagens.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnConstrutorForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Both :letra and :busca are ILIKE patterns passed through f_unaccent on both sides, so a search
// matches with or without accents, and a row must match both patterns.
const QString SqlLista = QStringLiteral(
    "SELECT r.id, r.descricao, r.media_aprovacao, r.aplicacao_exame, r.media_aprovacao_exame, r.limite_inferior_exame,"
    " r.limite_superior_exame, r.formula_media_final, r.modulo, r.percentual_limite_faltas, r.tipo_pi,"
    " r.substitutiva_obrigatorio, r.substitutiva_automatico FROM secretaria.regimes r"
    " WHERE secretaria.f_unaccent(r.descricao) ILIKE secretaria.f_unaccent(:letra) AND "
    "secretaria.f_unaccent(r.descricao) ILIKE secretaria.f_unaccent(:busca) ORDER BY r.descricao");
// Case is ignored through upper, but accents still count here; id <> :id leaves the edited
// regime's own row out of the count.
const QString SqlMesmoNome = QStringLiteral(
    "SELECT COUNT(*) FROM secretaria.regimes WHERE upper(descricao) = upper(:descricao) AND id <> :id");
// Shared by validar and gravar, so a duplicate name gives the same text at either point.
const QString NomeRepetido = QStringLiteral("Já existe um regime com o mesmo nome!");
const QString TituloErro = QStringLiteral("Erro:");
// Permission control checked in the constructor before the class-schedule button is enabled.
const QString ControleHorarios = QStringLiteral("horario_aula");
// Item name under which the course screen's descriptor is looked up, both to enable btCursos and
// to build the screen when it is clicked.
const QString ItemCursos = QStringLiteral("btCurso");
constexpr int LarguraNumero = 140;

// A mark or percentage: blank (NULL) at its minimum, just under zero, so that nothing below zero
// can be typed; the maximum lets a wrong value be typed and refused with its message.
QDoubleSpinBox *numero(QFormLayout *form, const char *nome, const QString &rotulo, int decimais, double maximo)
{
    auto *n = new QDoubleSpinBox(form->parentWidget());
    n->setObjectName(QString::fromLatin1(nome));
    n->setDecimals(decimais);
    // Example: 2 decimals give the range -0.01 to maximo, so -0.01 is the blank value and 0.00 is
    // the lowest real mark; 1 decimal makes the blank -0.1.
    n->setRange(-std::pow(10.0, -decimais), maximo);
    // The special text shows only at the minimum, so the blank value displays as empty rather than
    // as a negative number.
    n->setSpecialValueText(QStringLiteral(" "));
    // Starts blank; vazio treats this resting value as no value.
    n->setValue(n->minimum());
    n->setMaximumWidth(LarguraNumero);
    form->addRow(rotulo, n);
    return n;
}

// A typed 0.00 sits above the blank minimum and counts as filled.
bool vazio(const QDoubleSpinBox *n) { return n->value() <= n->minimum(); }

// Wraps one check box in a titled group and appends the group to pai's layout, so pai must already
// have a layout; montarCampos gives pCampos one before calling this.
QCheckBox *opcao(QWidget *pai, const QString &titulo, const char *nome, const QString &texto)
{
    auto *grupo = new QGroupBox(titulo, pai);
    auto *c = new QCheckBox(texto, grupo);
    c->setObjectName(QString::fromLatin1(nome));
    (new QVBoxLayout(grupo))->addWidget(c);
    pai->layout()->addWidget(grupo);
    return c;
}
} // namespace

// controle and area feed the permission lookup in the constructor; fabrica builds this screen from
// a session and a parent, the same way btCursosClick builds the course screen from its descriptor.
const TDescritorTela TfrmRegime::Descritor({.itens = {"btRegime"},
                                            .controle = QStringLiteral("regimes"),
                                            .area = QStringLiteral("Cadastro"),
                                            .modo = ModoAbertura::JanelaCadastro,
                                            .fabrica = construirTela<TfrmRegime>});

TfrmRegime::TfrmRegime(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmRegime"));
    setWindowTitle(QStringLiteral("Cadastro de regimes..."));
    resize(900, 680);
    definirTabela(QStringLiteral("secretaria.regimes"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                                {QStringLiteral("descricao"), QStringLiteral("Nome")},
                                {QStringLiteral("media_aprovacao"), QStringLiteral("Méd. Ap.")},
                                {QStringLiteral("media_aprovacao_exame"), QStringLiteral("Méd. Ap. Ex.")},
                                {QStringLiteral("formula_media_final"), QStringLiteral("Fórmula M.F.")},
                                {QStringLiteral("modulo"), QStringLiteral("Módulo")}});
    montarCampos();
    // Defaults for a new record; aplicacao_exame has no bound widget, so its 0 here matches the
    // unticked box that novoRegistro shows.
    Registro.definirPadroes({{QStringLiteral("aplicacao_exame"), 0},
                             {QStringLiteral("substitutiva_obrigatorio"), false},
                             {QStringLiteral("substitutiva_automatico"), false}});

    const QString cadastros = QStringLiteral("Cadastros");
    btHorarioAulas = barraLista->botao(cadastros, QStringLiteral("btHorarioAulas"), QStringLiteral("Horário de aulas"),
                                       TIcone::Filtrar, QStringLiteral("Horários de aula do regime escolhido"));
    btCursos = barraLista->botao(cadastros, QStringLiteral("btCursos"), QStringLiteral("Cursos"), TIcone::Procurar,
                                 QStringLiteral("Lista de cursos"));
    acionarProtegido({btHorarioAulas}, this, &TfrmRegime::btHorarioAulasClick);
    acionarProtegido({btCursos}, this, &TfrmRegime::btCursosClick);
    // chkAplicacaoExame is created in montarExame, so this connection has to follow montarCampos.
    conectarProtegido(chkAplicacaoExame, &QCheckBox::toggled, this,
                      [this] { chkAplicacaoExameClick(chkAplicacaoExame->isChecked()); });

    ativarLog(QStringLiteral("secretaria.regimes"), QStringLiteral("Cadastro de Regime"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
    // Enabled only if the session may consult the class-schedule control in the register area.
    btHorarioAulas->setEnabled(TCamposCalendario::podeConsultar(sessao, ControleHorarios, QStringLiteral("cadastro")));
    const TDescritorTela *cursos = TDescritorTela::doItem(ItemCursos);
    // The course button needs a registered screen with a factory and the right to consult courses;
    // btCursosClick looks the same descriptor up again when clicked.
    btCursos->setEnabled(cursos && cursos->fabrica
                         && TCamposCalendario::podeConsultar(sessao, QStringLiteral("cursos"), Descritor.area));
}

void TfrmRegime::montarCampos()
{
    using namespace TConstrutorForm;
    // Creating this layout first gives pCampos the layout that montarExame and opcao append their
    // groups to.
    auto *coluna = new QVBoxLayout(pCampos);
    auto *form = new QFormLayout;
    coluna->addLayout(form);
    edtDescricao = texto(form, "edtDescricao", QStringLiteral("Nome:"), 60);
    TCamposCalendario::maiusculas(edtDescricao);
    edtMediaAprovacao = numero(form, "edtMediaAprovacao", QStringLiteral("Média para ser aprovado:"), 2, 99.99);
    edtModulo = new QSpinBox(pCampos);
    edtModulo->setObjectName(QStringLiteral("edtModulo"));
    // -1 is the blank value, shown as a space; validar refuses the record while the module stays
    // at -1, so 0 to 999 are the real values.
    edtModulo->setRange(-1, 999);
    edtModulo->setSpecialValueText(QStringLiteral(" "));
    edtModulo->setValue(-1);
    edtModulo->setMaximumWidth(LarguraNumero);
    form->addRow(QStringLiteral("Módulo de cadastro das disciplinas:"), edtModulo);
    // One decimal, so the blank value is -0.1; the maximum of 999.9 lets 100.0 or more be typed,
    // only to be refused by validar.
    edtMaximoFaltas = numero(form, "edtMaximoFaltas", QStringLiteral("Máximo de faltas:"), 1, 999.9);
    edtMaximoFaltas->setSuffix(QStringLiteral("%"));
    edtTipoPi = texto(form, "edtTipoPi", QStringLiteral("Tipo PI:"), 1);
    montarExame(pCampos);
    chkSubstitutivaObrigatorio = opcao(
        pCampos, QStringLiteral("Prova Substitutiva (PS) é obrigatória?"), "chkSubstitutivaObrigatorio",
        QStringLiteral("Esta opção obriga o docente a lançar a prova substitutiva ao criar a fórmula no "
                       "PLOXA-professor."));
    chkSubstitutivaAutomatico = opcao(
        pCampos, QStringLiteral("Prova Substitutiva automática"), "chkSubstitutivaAutomatico",
        QStringLiteral("Esta opção cria automaticamente a prova substitutiva no sistema do PLOXA-Professor, sem a "
                       "necessidade do docente acrescentar."));
    coluna->addStretch();

    // The exam check box is not bound here; its column is written by chkAplicacaoExameClick and
    // read back in btAlterarClick.
    Registro.vincular(edtDescricao, QStringLiteral("descricao"));
    Registro.vincular(edtMediaAprovacao, QStringLiteral("media_aprovacao"));
    Registro.vincular(edtModulo, QStringLiteral("modulo"));
    Registro.vincular(edtMaximoFaltas, QStringLiteral("percentual_limite_faltas"));
    Registro.vincular(edtTipoPi, QStringLiteral("tipo_pi"));
    Registro.vincular(edtMediaAprovacaoExame, QStringLiteral("media_aprovacao_exame"));
    Registro.vincular(edtLimiteInferiorExame, QStringLiteral("limite_inferior_exame"));
    Registro.vincular(edtLimiteSuperiorExame, QStringLiteral("limite_superior_exame"));
    Registro.vincular(cbFormulaMediaFinal, QStringLiteral("formula_media_final"));
    Registro.vincular(chkSubstitutivaObrigatorio, QStringLiteral("substitutiva_obrigatorio"));
    Registro.vincular(chkSubstitutivaAutomatico, QStringLiteral("substitutiva_automatico"));
}

void TfrmRegime::montarExame(QWidget *pai)
{
    gbExame = new QGroupBox(QStringLiteral("Tem aplicação de exame?"), pai);
    gbExame->setObjectName(QStringLiteral("gbExame"));
    auto *coluna = new QVBoxLayout(gbExame);
    chkAplicacaoExame = new QCheckBox(
        QStringLiteral(
            "Habilitando essa opção o sistema PLOXA-Professor vai permitir que o docente lance nota de exame."),
        gbExame);
    chkAplicacaoExame->setObjectName(QStringLiteral("chkAplicacaoExame"));
    coluna->addWidget(chkAplicacaoExame);
    auto *form = new QFormLayout;
    coluna->addLayout(form);
    edtMediaAprovacaoExame = numero(form, "edtMediaAprovacaoExame", QStringLiteral("Média Aprovação no Exame:"), 2,
                                    99.99);
    form->addRow(
        new QLabel(QStringLiteral("Qual o intervalo de notas que o acadêmico vai poder fazer o exame:"), gbExame));
    edtLimiteInferiorExame = numero(form, "edtLimiteInferiorExame", QStringLiteral("Notas entre:"), 2, 99.99);
    edtLimiteSuperiorExame = numero(form, "edtLimiteSuperiorExame", QStringLiteral("até:"), 2, 99.99);
    cbFormulaMediaFinal = TConstrutorForm::lista(form, "cbFormulaMediaFinal",
                                                 QStringLiteral("Fórmula de média final:"));
    cbFormulaMediaFinal->addItem(QStringLiteral("Nota do Exame"), QStringLiteral("EX"));
    cbFormulaMediaFinal->addItem(QStringLiteral("Média Entre Nota Final e Nota Exame"), QStringLiteral("(MA+EX)/2"));
    // No formula is chosen at start; validar refuses the record until one is picked.
    cbFormulaMediaFinal->setCurrentIndex(-1);
    pai->layout()->addWidget(gbExame);
}

void TfrmRegime::mostrarExame(bool aplica)
{
    {
        // Blocks toggled so setting the box from the record does not run chkAplicacaoExameClick,
        // which would rewrite aplicacao_exame and clear the exam limits.
        const QSignalBlocker bloqueio(chkAplicacaoExame);
        chkAplicacaoExame->setChecked(aplica);
    }
    // Only the interval follows the box; the exam pass mark stays enabled, and validar requires it
    // in either case.
    edtLimiteInferiorExame->setEnabled(aplica);
    edtLimiteSuperiorExame->setEnabled(aplica);
}

void TfrmRegime::chkAplicacaoExameClick(bool aplica)
{
    // Outside editing, a click writes nothing to the record and leaves the interval fields as they
    // are.
    if (!Registro.editando())
        return;
    // The column takes 1 or 0, the same values btAlterarClick compares with 1.
    Registro.definirValor(QStringLiteral("aplicacao_exame"), aplica ? 1 : 0);
    // without an exam there is no interval that admits to it
    if (!aplica) {
        Registro.definirValor(QStringLiteral("limite_inferior_exame"), QVariant());
        Registro.definirValor(QStringLiteral("limite_superior_exame"), QVariant());
    }
    mostrarExame(aplica);
}

// A new record starts without an exam, matching the 0 default for aplicacao_exame.
void TfrmRegime::novoRegistro() { mostrarExame(false); }

void TfrmRegime::btAlterarClick()
{
    // The base class decides whether editing starts; only then is the box set from the stored
    // value, e.g. 1 ticks it and enables the interval, while 0 or NULL unticks it.
    TfrmBaseSimplesCadastros::btAlterarClick();
    if (Registro.editando())
        mostrarExame(Registro.valor(QStringLiteral("aplicacao_exame")).toInt() == 1);
}

bool TfrmRegime::validar()
{
    QStringList erros;
    // Trimmed, so a name of spaces only counts as empty and the duplicate check compares the
    // trimmed text.
    const QString descricao = edtDescricao->text().trimmed();
    if (descricao.isEmpty())
        erros << QStringLiteral("O campo \"descrição\" não pode ficar vazio!");
    else if (TCamposCadastro::existeOutro(sessao.Conexao, SqlMesmoNome, {{QStringLiteral("descricao"), descricao}},
                                          Registro.chave()))
        erros << NomeRepetido;
    // marks run from 0 to under 10; a limit of the exam interval only counts when there is an exam
    const auto nota = [&](const QString &nome, const QDoubleSpinBox *n) {
        // Example: 9.99 passes, 10.00 fails, a blank field at -0.01 fails, and a typed 0.00
        // passes.
        if (vazio(n) || n->value() >= 10)
            erros << QStringLiteral("O campo \"%1\" está vazio ou é maior que 10.0!").arg(nome);
    };
    nota(QStringLiteral("média aprovação"), edtMediaAprovacao);
    nota(QStringLiteral("média aprovação exame"), edtMediaAprovacaoExame);
    // The limits are checked only while the box is ticked, since chkAplicacaoExameClick clears
    // them when it is unticked.
    if (chkAplicacaoExame->isChecked()) {
        nota(QStringLiteral("limite inferior exame"), edtLimiteInferiorExame);
        nota(QStringLiteral("limite superior exame"), edtLimiteSuperiorExame);
    }
    // Example: 99.9% passes, 100.0% fails, and the blank -0.1 fails.
    if (vazio(edtMaximoFaltas) || edtMaximoFaltas->value() >= 100)
        erros << QStringLiteral("O campo \"percentual limite de faltas\" está vazio ou é maior que 100.0!");
    if (edtModulo->value() == edtModulo->minimum())
        erros << QStringLiteral("O campo \"modulo\" não pode ficar vazio!");
    if (cbFormulaMediaFinal->currentIndex() < 0)
        erros << QStringLiteral("O campo \"fórmula média final\" não pode ficar vazio!");
    if (erros.isEmpty())
        return true;
    // Every error is collected first, then shown in a single message, one per line, each prefixed
    // with ERRO:.
    for (QString &e : erros)
        e.prepend(QStringLiteral("ERRO: "));
    TMensagens::erro(TituloErro, erros.join(u'\n'));
    return false;
}

// Saving goes through TCamposCalendario with the error title and the duplicate-name message.
void TfrmRegime::gravar() { TCamposCalendario::gravarSemRepetir(Registro, TituloErro, NomeRepetido); }

void TfrmRegime::btHorarioAulasClick()
{
    // Parented to this screen; with no row in the list, filtrarRegime is skipped before showing.
    auto *horarios = new TfrmHorariosAula(sessao, this);
    if (QueryLista->temRegistro())
        horarios->filtrarRegime(QueryLista->chaveAtual().toInt());
    horarios->show();
}

void TfrmRegime::btCursosClick()
{
    // A null screen from the factory ends the click without showing anything.
    QWidget *cursos = TDescritorTela::doItem(ItemCursos)->fabrica(sessao, this);
    if (!cursos)
        return;
    // Made a top-level window despite having a parent, and deleted on close so repeated clicks
    // don't keep hidden screens alive.
    cursos->setWindowFlag(Qt::Window);
    cursos->setAttribute(Qt::WA_DeleteOnClose);
    cursos->show();
}
