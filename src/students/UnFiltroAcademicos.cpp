/*
 * Filter dialog for the student query. It loads lookup lists into combo boxes and cascades them
 * from faculty to regime to course, then to recognition and curriculum. mostrar pre-selects the
 * boxes from an incoming list of TTipoFiltro, and confirmar turns the current choices back into
 * such a list, stored in FFiltros. Every combo starts with a blank item that carries no data,
 * which counts as no choice. Loads run with signals blocked, and currentIndexChanged handlers
 * drive the cascade, so setting one selection reloads the lists below it before the next selection
 * is set.
 */
#include "UnFiltroAcademicos.h"

#include "UnConsultaAcademicos.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "forms/UnConstrutorForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// %1: the condition of the chosen course radio button (one of the three below)
const QString SqlCursos = QStringLiteral(
    "SELECT c.id, c.codigo || ' - ' || COALESCE(rc.nome, '') AS texto, c.codigo AS rotulo "
    "FROM secretaria.cursos c JOIN secretaria.registros_curso rc ON rc.curso_id = c.id "
    "WHERE c.faculdade_id = :faculdade AND c.regime_id = :regime AND %1 ORDER BY rc.nome");
// Spliced into SqlCursos as %1 by carregarCursos. A course counts as active while its registration
// has no end date or ends today or later.
const QString CursosAtivos = QStringLiteral("(rc.fim_funcionamento IS NULL OR rc.fim_funcionamento >= CURRENT_DATE)");
const QString CursosVestibular = QStringLiteral("c.ativo");
// Inactive means the registration has ended, or the course flag is false or NULL.
const QString CursosInativos = QStringLiteral("(rc.fim_funcionamento < CURRENT_DATE OR NOT COALESCE(c.ativo, false))");
// Every lookup query returns id, texto and rotulo, the three columns carregar reads by name.
const QString SqlReconhecimentos = QStringLiteral(
    "SELECT id, COALESCE(nreconhecimento_mec, '') || ' (' || COALESCE(ano_inicio::text, '') || ')' AS texto, "
    "'RECONHECIMENTO:' || COALESCE(ano_inicio::text, '') AS rotulo "
    "FROM secretaria.registros_curso WHERE curso_id = :curso ORDER BY nreconhecimento_mec");
// texto joins year and number with a slash, rotulo puts "Estrutura " in front of the same pair,
// and the newest structures come first.
const QString SqlEstruturas = QStringLiteral(
    "SELECT id, ano || '/' || numero AS texto, 'Estrutura ' || ano || '/' || numero AS rotulo "
    "FROM secretaria.estruturas_curriculares WHERE curso_id = :curso ORDER BY ano DESC, numero DESC");
const QString SqlOcorrencias = QStringLiteral(
    "SELECT id, sigla || ' - ' || nome AS texto, sigla AS rotulo FROM secretaria.tipos_ocorrencia "
    "WHERE nivel = 0 ORDER BY nome");
const QString SqlRacas = QStringLiteral("SELECT id, nome AS texto, nome AS rotulo FROM public.raca_cor ORDER BY nome");
const QString SqlNecessidades = QStringLiteral(
    "SELECT id, descricao AS texto, descricao AS rotulo FROM public.necessidades_especiais ORDER BY id");
// Same table as SqlOcorrencias, restricted to tipo ING.
const QString SqlIngressos = QStringLiteral(
    "SELECT id, sigla || ' - ' || nome AS texto, sigla AS rotulo FROM secretaria.tipos_ocorrencia "
    "WHERE tipo = 'ING' AND nivel = 0 ORDER BY nome");

// addItem stores the id under Qt::UserRole, so the label uses the next role and sits beside it.
constexpr int PapelRotulo = Qt::UserRole + 1;

QComboBox *combo(QWidget *pai, const QString &nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setMinimumWidth(260);
    return c;
}

QRadioButton *radio(QWidget *pai, const QString &nome, const QString &texto)
{
    auto *r = new QRadioButton(texto, pai);
    r->setObjectName(nome);
    return r;
}

// The blank first item has no data, so an invalid value means nothing was chosen; idEscolhido
// would return 0 for it.
bool escolhido(const QComboBox *c) { return c->currentData().isValid(); }
int idEscolhido(const QComboBox *c) { return c->currentData().toInt(); }
QString rotuloEscolhido(const QComboBox *c) { return c->currentData(PapelRotulo).toString(); }

// An id that is not in the list leaves the current item unchanged. A change of index emits
// currentIndexChanged and so reloads the lists that depend on it.
void selecionar(QComboBox *c, int id)
{
    const int i = c->findData(id);
    if (i >= 0)
        c->setCurrentIndex(i);
}
} // namespace

// The connections are made before the first loads, but carregar blocks signals, so filling the
// faculty list loads nothing else until mostrar selects a value.
TfrmFiltroAcademicos::TfrmFiltroAcademicos(TSessao &sessao, const QList<TTipoFiltro> &filtros, QWidget *parent)
    : TfrmTemplateFiltro(parent), sessao(sessao)
{
    setObjectName(QStringLiteral("frmFiltroAcademicos"));
    setWindowTitle(QStringLiteral("Filtrar..."));

    gbOrganizacao = TConstrutorForm::grupo("gbOrganizacao", QStringLiteral("Por organização"), pnCampos);
    cbFaculdade = combo(gbOrganizacao, QStringLiteral("cbFaculdade"));
    cbRegime = combo(gbOrganizacao, QStringLiteral("cbRegime"));
    rbCursosAtivos = radio(gbOrganizacao, QStringLiteral("rbCursosAtivos"), QStringLiteral("Cursos ativos"));
    rbCursosVestibular = radio(gbOrganizacao, QStringLiteral("rbCursosVestibular"),
                               QStringLiteral("Cursos vestibular"));
    rbCursosInativos = radio(gbOrganizacao, QStringLiteral("rbCursosInativos"), QStringLiteral("Cursos inativos"));
    // The course list starts with active courses.
    rbCursosAtivos->setChecked(true);
    auto *tiposCurso = new QButtonGroup(gbOrganizacao);
    for (QRadioButton *r : {rbCursosAtivos, rbCursosVestibular, rbCursosInativos})
        tiposCurso->addButton(r);
    cbCurso = combo(gbOrganizacao, QStringLiteral("cbCurso"));
    cbReconhecimento = combo(gbOrganizacao, QStringLiteral("cbReconhecimento"));
    cbEstrutura = combo(gbOrganizacao, QStringLiteral("cbEstrutura"));
    auto *radiosCurso = new QHBoxLayout;
    radiosCurso->addWidget(rbCursosAtivos);
    radiosCurso->addWidget(rbCursosVestibular);
    radiosCurso->addWidget(rbCursosInativos);
    radiosCurso->addStretch();
    auto *org = new QFormLayout(gbOrganizacao);
    org->addRow(QStringLiteral("Faculdade:"), cbFaculdade);
    org->addRow(QStringLiteral("Regime:"), cbRegime);
    org->addRow(QString(), radiosCurso);
    org->addRow(QStringLiteral("Curso:"), cbCurso);
    org->addRow(QStringLiteral("Reconhecimento:"), cbReconhecimento);
    org->addRow(QStringLiteral("Estrutura Curricular:"), cbEstrutura);

    gbStatus = TConstrutorForm::grupo("gbStatus", QStringLiteral("Status do aluno"), pnCampos);
    rbApenasAtivos = radio(gbStatus, QStringLiteral("rbApenasAtivos"), QStringLiteral("Apenas ativos"));
    rbApenasInativos = radio(gbStatus, QStringLiteral("rbApenasInativos"), QStringLiteral("Apenas inativos"));
    rbPorOcorrencia = radio(gbStatus, QStringLiteral("rbPorOcorrencia"), QStringLiteral("Por ocorrência"));
    rbApenasAtivos->setChecked(true);
    cbOcorrencia = combo(gbStatus, QStringLiteral("cbOcorrencia"));
    // Enabled only while rbPorOcorrencia is checked, through carregarOcorrencias.
    cbOcorrencia->setEnabled(false);
    auto *st = new QVBoxLayout(gbStatus);
    st->addWidget(rbApenasAtivos);
    st->addWidget(rbApenasInativos);
    st->addWidget(rbPorOcorrencia);
    st->addWidget(cbOcorrencia);
    st->addStretch();

    gbDadosAluno = TConstrutorForm::grupo("gbDadosAluno", QStringLiteral("Dados do aluno"), pnCampos);
    cbRacaCor = combo(gbDadosAluno, QStringLiteral("cbRacaCor"));
    cbNecessidade = combo(gbDadosAluno, QStringLiteral("cbNecessidade"));
    auto *dados = new QFormLayout(gbDadosAluno);
    dados->addRow(QStringLiteral("Raça/Cor:"), cbRacaCor);
    dados->addRow(QStringLiteral("Necessidade especial:"), cbNecessidade);

    gbIngresso = TConstrutorForm::grupo("gbIngresso", QStringLiteral("Ingresso"), pnCampos);
    cbIngresso = combo(gbIngresso, QStringLiteral("cbIngresso"));
    spAno = new QSpinBox(gbIngresso);
    spAno->setObjectName(QStringLiteral("spAno"));
    spAno->setRange(0, 2100);
    spSemestre = new QSpinBox(gbIngresso);
    spSemestre->setObjectName(QStringLiteral("spSemestre"));
    spSemestre->setRange(0, 2);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(spAno);
    periodo->addSpacing(12);
    periodo->addWidget(new QLabel(QStringLiteral("Semestre:"), gbIngresso));
    periodo->addWidget(spSemestre);
    periodo->addStretch();
    auto *ing = new QFormLayout(gbIngresso);
    ing->addRow(QStringLiteral("Tipo:"), cbIngresso);
    ing->addRow(QStringLiteral("Ano:"), periodo);

    auto *grade = new QGridLayout;
    // Organization spans two rows on the left, status and student data stack on the right, and
    // ingress spans both columns below.
    grade->addWidget(gbOrganizacao, 0, 0, 2, 1);
    grade->addWidget(gbStatus, 0, 1);
    grade->addWidget(gbDadosAluno, 1, 1);
    grade->addWidget(gbIngresso, 2, 0, 1, 2);
    layoutCampos->addLayout(grade);

    connect(cbFaculdade, &QComboBox::currentIndexChanged, this,
            [this] { TMensagens::proteger([this] { carregarRegimes(); }); });
    connect(cbRegime, &QComboBox::currentIndexChanged, this,
            [this] { TMensagens::proteger([this] { carregarCursos(); }); });
    // buttonToggled fires for the button being unchecked and again for the one being checked.
    // Reacting only when ligado is true reloads the courses once per change.
    connect(tiposCurso, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool ligado) {
        if (ligado)
            TMensagens::proteger([this] { carregarCursos(); });
    });
    connect(cbCurso, &QComboBox::currentIndexChanged, this,
            [this] { TMensagens::proteger([this] { carregarDoCurso(); }); });
    // toggled fires on both check and uncheck, so leaving Por ocorrência disables and clears the
    // occurrence list.
    connect(rbPorOcorrencia, &QRadioButton::toggled, this,
            [this] { TMensagens::proteger([this] { carregarOcorrencias(); }); });

    // The lists that depend on nothing are filled first, and then mostrar restores the previous
    // filters.
    TMensagens::proteger([&] {
        carregar(cbFaculdade, TListasReferencia::SqlFaculdadesDasUnidades);
        carregar(cbRacaCor, SqlRacas);
        carregar(cbNecessidade, SqlNecessidades);
        carregar(cbIngresso, SqlIngressos);
        mostrar(filtros);
    });
}

// Each call discards the previous items and selection and starts with the blank item. The SQL must
// return id, texto and rotulo.
void TfrmFiltroAcademicos::carregar(QComboBox *combo, const QString &sql, const Parametros &parametros)
{
    // Without the blocker, clear and addItem would fire currentIndexChanged and start the cascade
    // from inside a load.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    combo->addItem(QString());
    QSqlQuery q = sessao.Conexao.executar(sql, parametros);
    while (q.next()) {
        combo->addItem(q.value(QStringLiteral("texto")).toString(), q.value(QStringLiteral("id")));
        combo->setItemData(combo->count() - 1, q.value(QStringLiteral("rotulo")), PapelRotulo);
    }
}

// Clearing the regime leaves no regime chosen, so the carregarCursos call below also clears
// courses, recognitions and structures.
void TfrmFiltroAcademicos::carregarRegimes()
{
    if (escolhido(cbFaculdade))
        carregar(cbRegime, TListasReferencia::SqlRegimesDaFaculdade,
                 {{QStringLiteral("faculdade"), idEscolhido(cbFaculdade)}});
    else
        cbRegime->clear();
    carregarCursos();
}

void TfrmFiltroAcademicos::carregarCursos()
{
    if (escolhido(cbFaculdade) && escolhido(cbRegime)) {
        // Vestibular and Inativos are tested explicitly. Any other state, including no button
        // checked, falls back to CursosAtivos.
        const QString &condicao = rbCursosVestibular->isChecked() ? CursosVestibular
            : rbCursosInativos->isChecked()                       ? CursosInativos
                                                                  : CursosAtivos;
        // Only the condition text is spliced into the SQL; the faculty and regime ids stay bound
        // parameters.
        carregar(cbCurso, SqlCursos.arg(condicao),
                 {{QStringLiteral("faculdade"), idEscolhido(cbFaculdade)},
                  {QStringLiteral("regime"), idEscolhido(cbRegime)}});
    } else {
        cbCurso->clear();
    }
    // Also runs after a reload. carregar leaves the blank item current, so recognitions and
    // structures are cleared.
    carregarDoCurso();
}

void TfrmFiltroAcademicos::carregarDoCurso()
{
    if (escolhido(cbCurso)) {
        const Parametros curso{{QStringLiteral("curso"), idEscolhido(cbCurso)}};
        carregar(cbReconhecimento, SqlReconhecimentos, curso);
        carregar(cbEstrutura, SqlEstruturas, curso);
    } else {
        cbReconhecimento->clear();
        cbEstrutura->clear();
    }
}

void TfrmFiltroAcademicos::carregarOcorrencias()
{
    cbOcorrencia->setEnabled(rbPorOcorrencia->isChecked());
    if (rbPorOcorrencia->isChecked())
        carregar(cbOcorrencia, SqlOcorrencias);
    else
        cbOcorrencia->clear();
}

// achar returns the first filter of a type that has filtrar set; later filters of the same type
// are ignored.
void TfrmFiltroAcademicos::mostrar(const QList<TTipoFiltro> &filtros)
{
    const auto achar = [&](const char *tipo) -> const TTipoFiltro * {
        for (const auto &f : filtros)
            if (f.filtrar && f.tipo == QLatin1String(tipo))
                return &f;
        return nullptr;
    };
    // each choice reloads the lists that depend on it before the next one is set
    if (const auto *f = achar("F"))
        selecionar(cbFaculdade, f->id);
    if (const auto *f = achar("R"))
        selecionar(cbRegime, f->id);
    if (const auto *f = achar("C"))
        selecionar(cbCurso, f->id);
    if (const auto *f = achar("RC"))
        selecionar(cbReconhecimento, f->id);
    // id 1 selects Apenas ativos, and any other id selects Apenas inativos.
    if (const auto *f = achar("TO"))
        (f->id == 1 ? rbApenasAtivos : rbApenasInativos)->setChecked(true);
    if (const auto *f = achar("O")) {
        // Checking the button fires toggled, which loads the occurrence list before the id is
        // looked up.
        rbPorOcorrencia->setChecked(true);
        selecionar(cbOcorrencia, f->id);
    }
    if (const auto *f = achar("EC"))
        selecionar(cbEstrutura, f->id);
    if (const auto *f = achar("RA"))
        selecionar(cbRacaCor, f->id);
    if (const auto *f = achar("NS"))
        selecionar(cbNecessidade, f->id);
    if (const auto *f = achar("IN")) {
        selecionar(cbIngresso, f->id);
        // The year and semester are read back from the filter's descricao by
        // TConsultaAcademicos::lerIngresso, the counterpart of textoIngresso in confirmar.
        const auto ingresso = TConsultaAcademicos::lerIngresso(f->descricao);
        spAno->setValue(ingresso.ano);
        spSemestre->setValue(ingresso.semestre);
    }
}

// Builds the list from scratch. It adds at most one status entry (TO with id 1 or 0, or O with the
// chosen occurrence), then one entry per chosen combo in the order below, then IN. Por ocorrência
// with no occurrence chosen adds no status entry. The function always returns true.
bool TfrmFiltroAcademicos::confirmar()
{
    QList<TTipoFiltro> r;
    if (rbApenasAtivos->isChecked())
        r << TTipoFiltro(1, true, QStringLiteral("TO"), QStringLiteral("ATIVOS"));
    else if (rbApenasInativos->isChecked())
        r << TTipoFiltro(0, true, QStringLiteral("TO"), QStringLiteral("INATIVOS"));
    else if (escolhido(cbOcorrencia))
        r << TTipoFiltro(idEscolhido(cbOcorrencia), true, QStringLiteral("O"), rotuloEscolhido(cbOcorrencia));
    // Each entry's description is the item's rotulo; for C, for example, that is the course code.
    const std::pair<QComboBox *, const char *> porCombo[] = {
        {cbFaculdade, "F"},  {cbRegime, "R"},   {cbCurso, "C"},        {cbReconhecimento, "RC"},
        {cbEstrutura, "EC"}, {cbRacaCor, "RA"}, {cbNecessidade, "NS"},
    };
    for (const auto &[c, tipo] : porCombo)
        if (escolhido(c))
            r << TTipoFiltro(idEscolhido(c), true, QString::fromLatin1(tipo), rotuloEscolhido(c));
    // IN carries the ingress label together with spAno and spSemestre, combined by textoIngresso,
    // even when both spin boxes are 0.
    if (escolhido(cbIngresso))
        r << TTipoFiltro(
            idEscolhido(cbIngresso), true, QStringLiteral("IN"),
            TConsultaAcademicos::textoIngresso(rotuloEscolhido(cbIngresso), spAno->value(), spSemestre->value()));
    FFiltros = r;
    return true;
}
