/*
 * A selection dialog on TfrmSelecaoBase that searches the discipline offerings attached to
 * curriculum structures. The base runs SqlProcurar with the search pattern; filtrar binds the
 * course, validity and latest-structure parameters before each search, taken from cursoId, the
 * radio buttons and ativasGrade, so a change to any of them counts from the next search. OK
 * accepts only while the base's query has a current row, which the opener then reads.
 */
#include "UnSelecionarDisciplina.h"

#include "core/UnMensagens.h"
#include "students/UnConsultaAcademicos.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// :busca comes first (the base binds the search pattern to the first placeholder). Name and pattern
// are folded by the same function on the server, so no second map of accents exists. With
// :ativasGrade only the latest structure (by year, then number) of each running course counts.
const QString SqlProcurar = QStringLiteral(
    "SELECT eg.id AS grade_id, dsc.codigo AS cd_disciplina, dsc.nome AS disciplina, dsc.ch_total, "
    "grd.ch_teorica, grd.ch_pratica, crs.codigo AS cd_curso, COALESCE(rc.nome, 'KWEN') AS curso, "
    "ec.ano || '/' || ec.numero AS estrutura, COALESCE(fcd.sigla, 'KWEN') AS lotacao, dsc.id AS disciplina_id, "
    "grd.tipo_unidade, grd.tipo, "
    "COALESCE(fcd.nome, (SELECT u.nome FROM secretaria.universidades u WHERE u.id = 1)) AS faculdade_nome "
    "FROM secretaria.disciplinas dsc "
    "JOIN secretaria.ementas emt ON emt.disciplina_id = dsc.id "
    "JOIN secretaria.grade_disciplinar grd ON grd.ementa_id = emt.id "
    "JOIN secretaria.estruturas_grades eg ON eg.grade_disciplinar_id = grd.id "
    "JOIN secretaria.estruturas_curriculares ec ON ec.id = eg.estrutura_curricular_id "
    "JOIN secretaria.cursos crs ON crs.id = ec.curso_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = crs.registro_atual "
    "LEFT JOIN secretaria.faculdades fcd ON fcd.id = dsc.faculdade_id "
    "WHERE (secretaria.f_unaccent(dsc.nome) ILIKE secretaria.f_unaccent(:busca) OR dsc.codigo ILIKE :busca) "
    "AND (eg.ativa OR grd.tipo_unidade = 'U') "
    "AND (:curso = 0 OR crs.id = :curso) "
    "AND (:validade = 0 OR (emt.vigencia_ate IS NULL) = (:validade = 1)) "
    "AND (NOT :ativasGrade OR ec.id IN ("
    "  SELECT DISTINCT ON (c.id) e.id FROM secretaria.cursos c "
    "  JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "  JOIN secretaria.estruturas_curriculares e ON e.curso_id = c.id "
    "  WHERE (r.fim_funcionamento IS NULL OR current_date BETWEEN r.inicio_funcionamento AND r.fim_funcionamento) "
    "  AND c.nivel = 0 AND c.ativo "
    "  ORDER BY c.id, e.ano DESC, e.numero DESC)) "
    "ORDER BY disciplina, cd_curso, ec.ano, ec.numero, eg.id");

// Radio button child of pai, added to grupo so the three options exclude each other.
QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, QButtonGroup *grupo)
{
    auto *r = new QRadioButton(texto, pai);
    r->setObjectName(QString::fromLatin1(nome));
    grupo->addButton(r);
    return r;
}
} // namespace

const TDescritorTela TFrmSelecionarDisciplina::Descritor({.modo = ModoAbertura::Modal,
                                                          .fabrica = construirTela<TFrmSelecionarDisciplina>});

TFrmSelecionarDisciplina::TFrmSelecionarDisciplina(TSessao &sessao, QWidget *parent) : TfrmSelecaoBase(sessao, parent)
{
    setObjectName(QStringLiteral("FrmSelecionarDisciplina"));
    setWindowTitle(QStringLiteral("Selecionar Disciplina"));
    resize(980, 520);
    lbProcurar->setText(QStringLiteral("Procurar disciplina (codigo ou parte do nome):"));
    // Each column key is an alias of SqlProcurar; the query returns more fields than are shown,
    // for the opener to read.
    definirSql(SqlProcurar);
    definirColunas({{QStringLiteral("cd_disciplina"), QStringLiteral("COD. disciplina")},
                    {QStringLiteral("disciplina"), QStringLiteral("Disciplina"), 280},
                    {QStringLiteral("ch_total"), QStringLiteral("C.H. total")},
                    {QStringLiteral("ch_teorica"), QStringLiteral("C.H. teórica")},
                    {QStringLiteral("ch_pratica"), QStringLiteral("C.H. pratica")},
                    {QStringLiteral("cd_curso"), QStringLiteral("COD. Curso")},
                    {QStringLiteral("curso"), QStringLiteral("Curso"), 220},
                    {QStringLiteral("estrutura"), QStringLiteral("Estrutura")},
                    {QStringLiteral("lotacao"), QStringLiteral("Faculdade")}});

    auto *grupo = new QButtonGroup(this);
    rbAtivas = opcao(pnTopo, "rbAtivas", QStringLiteral("Somente ativas"), grupo);
    rbInativas = opcao(pnTopo, "rbInativas", QStringLiteral("Somente inativas"), grupo);
    rbTodas = opcao(pnTopo, "rbTodas", QStringLiteral("todas"), grupo);
    // Ativas is checked from the start, so a search made before any choice binds validade 1.
    rbAtivas->setChecked(true);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(rbAtivas);
    opcoes->addWidget(rbInativas);
    opcoes->addWidget(rbTodas);
    opcoes->addStretch();
    // The options go beside the search field only when pnTopo has a box layout whose first item is
    // itself a box layout.
    if (auto *topo = qobject_cast<QBoxLayout *>(pnTopo->layout()))
        if (auto *campo = qobject_cast<QBoxLayout *>(topo->itemAt(0)->layout()))
            campo->addLayout(opcoes);
    // another choice applies to the text already typed
    connect(grupo, &QButtonGroup::buttonClicked, this, [this] { TMensagens::proteger([this] { filtrar(); }); });

    btOK = new QPushButton(QStringLiteral("&OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(6, 6, 6, 6);
    botoes->addStretch();
    for (QPushButton *b : {btOK, btFechar}) {
        // Enter in the search confirms through the dialog, not through whichever button is the default
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    // above the status bar, the base's last row
    if (auto *raiz = qobject_cast<QBoxLayout *>(layout()))
        raiz->insertLayout(raiz->count() - 1, botoes);
    connect(btOK, &QPushButton::clicked, this, [this] {
        // With no current row, OK does nothing and the dialog stays open.
        if (QProcurar->temRegistro())
            accept();
    });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// setChecked emits no buttonClicked, so this changes what the next search uses without searching
// again.
void TFrmSelecionarDisciplina::definirValidade(Validade validade)
{
    (validade == Validade::Ativas ? rbAtivas : validade == Validade::Inativas ? rbInativas : rbTodas)->setChecked(true);
}

TFrmSelecionarDisciplina::Validade TFrmSelecionarDisciplina::validade() const
{
    // Read back from the buttons; the enum values are the numbers SqlProcurar compares :validade
    // with.
    return rbAtivas->isChecked() ? Validade::Ativas : rbInativas->isChecked() ? Validade::Inativas : Validade::Todas;
}

QString TFrmSelecionarDisciplina::padraoBusca(const QString &texto) const
{
    // The same pattern the student search builds.
    return TConsultaAcademicos::padraoBusca(texto);
}

void TFrmSelecionarDisciplina::filtrar()
{
    // Trimmed, so a text of spaces alone counts as blank.
    if (txtProcurar->text().trimmed().isEmpty())
        return;
    definirParametro(QStringLiteral("curso"), cursoId);
    // 0 keeps every syllabus and 1 keeps those whose vigencia_ate is null; with 2, (:validade = 1)
    // is false, so only rows whose vigencia_ate is not null remain.
    definirParametro(QStringLiteral("validade"), int(validade()));
    // When true, one structure per course counts: for structures 5/1, 5/2 and 4/3 of a course,
    // DISTINCT ON with year and number descending picks 5/2. The course must have nivel 0 and be
    // ativo, and its registration must have no end of operation or today between its start and
    // end.
    definirParametro(QStringLiteral("ativasGrade"), ativasGrade);
    // The base then runs the search; an inactive structure entry appears only when its unit type
    // is 'U'.
    TfrmSelecaoBase::filtrar();
}
