/*
 * TDadosOferta is a form widget for one discipline offering: unit type, evaluation, kind,
 * theoretical, practical and extension hours, and mandatory attendance, plus the entry's group,
 * qualification and complementary flag. It comes with SQL to find or insert a matching
 * grade_disciplinar row. mostrarOferta and mostrarEntrada fill the controls from stored values,
 * and oferta gathers them back into a TOferta. procurar and inserir bind the same names through
 * parametros, so one TOferta fits either query. The qualification list is filled only by
 * carregarFormacoes, so mostrarEntrada can select a qualification only after it.
 */
#include "UnOfertaEstrutura.h"

#include "core/UnMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>

namespace {
// Three known qualification codes get fixed upper-case labels; any other code shows its stored
// name.
const QString SqlFormacoes = QStringLiteral(
    "SELECT cf.id, CASE q.sigla WHEN 'NC' THEN 'COMUM' WHEN 'NBACH' THEN 'BACHARELADO' WHEN 'NLIC' THEN "
    "'LICENCIATURA' ELSE q.nome END AS nome FROM secretaria.cursos_formacao cf "
    "JOIN secretaria.qualificacoes q ON q.id = cf.qualificacao_id WHERE cf.curso_id = :curso ORDER BY nome, cf.id");
// Hours stored as NULL count as 0, as everywhere hours are summed.
const QString SqlProcurar = QStringLiteral(
    "SELECT min(id) FROM secretaria.grade_disciplinar WHERE ementa_id = :ementa "
    "AND COALESCE(ch_pratica, 0) = :pratica AND COALESCE(ch_teorica, 0) = :teorica "
    "AND COALESCE(ch_extensao, 0) = :extensao AND tipo IS NOT DISTINCT FROM :tipo "
    "AND tipo_unidade IS NOT DISTINCT FROM :unidade "
    "AND (NOT :exata OR (avaliacao = :avaliacao AND frequencia_obrigatoria = :frequencia))");
// Returns the new row's id, which inserir hands back.
const QString SqlInserir = QStringLiteral(
    "INSERT INTO secretaria.grade_disciplinar (ementa_id, tipo, avaliacao, frequencia_obrigatoria, ch_pratica, "
    "ch_teorica, ch_extensao, tipo_unidade) VALUES (:ementa, :tipo, :avaliacao, :frequencia, :pratica, :teorica, "
    ":extensao, :unidade) RETURNING id");

// Each pair is (shown text, stored value); the stored value is what currentData returns and what
// escolher searches for.
QComboBox *opcoes(QWidget *pai, const char *nome, const QList<std::pair<QString, QString>> &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const auto &[texto, valor] : itens)
        c->addItem(texto, valor);
    return c;
}

// Hours range from 0 to 999.
QSpinBox *horas(QWidget *pai, const char *nome)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(0, 999);
    return s;
}

// A value not in the list falls back to the first item; for example, a group "C9" shows as "Sem
// grupo", and an unknown qualification shows as the blank first item.
void escolher(QComboBox *c, const QVariant &valor)
{
    const int i = c->findData(valor);
    c->setCurrentIndex(i < 0 ? 0 : i);
}

// Only the columns of grade_disciplinar are bound here; grupo, formacao and complementar stay out
// of both queries.
Parametros parametros(const TOferta &o)
{
    return {{QStringLiteral("ementa"), o.ementa},       {QStringLiteral("tipo"), o.tipo},
            {QStringLiteral("avaliacao"), o.avaliacao}, {QStringLiteral("frequencia"), o.frequencia},
            {QStringLiteral("pratica"), o.pratica},     {QStringLiteral("teorica"), o.teorica},
            {QStringLiteral("extensao"), o.extensao},   {QStringLiteral("unidade"), o.tipoUnidade}};
}
} // namespace

TDadosOferta::TDadosOferta(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dadosOferta"));
    form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    // Codes and texts are equal here, so the stored text is selected as is.
    cbTipoUnidade = opcoes(this, "cbTipoUnidade", {{"C", "C"}, {"F", "F"}, {"U", "U"}});
    cbAvaliacao = opcoes(this, "cbAvaliacao", {{"nota", "nota"}, {"conceito", "conceito"}});
    cbTipo = opcoes(this, "cbTipo",
                    {{"OBR", "OBR"}, {"OPT", "OPT"}, {"ELT", "ELT"}, {"LEG", "LEG"}, {"EQV", "EQV"}, {"EXT", "EXT"}});
    edtChTeorica = horas(this, "edtChTeorica");
    edtChPratica = horas(this, "edtChPratica");
    edtChExtensao = horas(this, "edtChExtensao");
    ckFrequencia = new QCheckBox(QStringLiteral("Frequência obrigatória"), this);
    ckFrequencia->setObjectName(QStringLiteral("ckFrequencia"));
    // Checked by default, matching mostrarOferta, which also shows a NULL attendance as checked.
    ckFrequencia->setChecked(true);
    cbGrupo = opcoes(this, "cbGrupo",
                     {{QStringLiteral("Sem grupo"), QString()},
                      {QStringLiteral("Grupo A1"), QStringLiteral("A1")},
                      {QStringLiteral("Grupo A2"), QStringLiteral("A2")},
                      {QStringLiteral("Grupo B1"), QStringLiteral("B1")},
                      {QStringLiteral("Grupo B2"), QStringLiteral("B2")}});
    cbQualificacao = new QComboBox(this);
    cbQualificacao->setObjectName(QStringLiteral("cbQualificacao"));
    ckComplementar = new QCheckBox(
        QStringLiteral("Esta disciplina sera utilizada como disciplina complementar na formação de professores."),
        this);
    ckComplementar->setObjectName(QStringLiteral("ckComplementar"));
    form->addRow(QStringLiteral("Tipo unidade:"), cbTipoUnidade);
    form->addRow(QStringLiteral("Avaliação:"), cbAvaliacao);
    form->addRow(QStringLiteral("Tipo:"), cbTipo);
    form->addRow(QStringLiteral("C.H. teórica:"), edtChTeorica);
    form->addRow(QStringLiteral("C.H. pratica:"), edtChPratica);
    form->addRow(QStringLiteral("C.H. extensão:"), edtChExtensao);
    form->addRow(ckFrequencia);
    form->addRow(QStringLiteral("Grupos de disciplina"), cbGrupo);
    form->addRow(QStringLiteral("Qualificação da disciplina:"), cbQualificacao);
    form->addRow(ckComplementar);
    btSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btSalvar->setObjectName(QStringLiteral("btSalvar"));
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    // botoes is created without a parent layout and is not placed in form here.
    botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton *b : {btSalvar, btCancelar}) {
        // Without autoDefault, Enter inside a hosting dialog does not press these buttons.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
}

void TDadosOferta::carregarFormacoes(TConexao &conexao, int curso)
{
    QSqlQuery q = conexao.executar(SqlFormacoes, {{QStringLiteral("curso"), curso}});
    cbQualificacao->clear();
    // The blank first item carries null data, so choosing it yields no qualification in oferta().
    cbQualificacao->addItem(QString(), QVariant());
    while (q.next())
        cbQualificacao->addItem(q.value(1).toString(), q.value(0));
}

void TDadosOferta::mostrarOferta(const QSqlRecord &oferta)
{
    escolher(cbTipoUnidade, oferta.value(QStringLiteral("tipo_unidade")).toString());
    escolher(cbAvaliacao, oferta.value(QStringLiteral("avaliacao")).toString());
    escolher(cbTipo, oferta.value(QStringLiteral("tipo")).toString());
    edtChTeorica->setValue(oferta.value(QStringLiteral("ch_teorica")).toInt());
    edtChPratica->setValue(oferta.value(QStringLiteral("ch_pratica")).toInt());
    edtChExtensao->setValue(oferta.value(QStringLiteral("ch_extensao")).toInt());
    const QVariant frequencia = oferta.value(QStringLiteral("frequencia_obrigatoria"));
    // A NULL attendance counts as mandatory; only a stored false leaves the box unchecked.
    ckFrequencia->setChecked(frequencia.isNull() || frequencia.toBool());
}

void TDadosOferta::mostrarEntrada(const QString &grupo, const QVariant &formacao, bool complementar)
{
    // a group outside the list shows as "Sem grupo"
    escolher(cbGrupo, grupo);
    escolher(cbQualificacao, formacao);
    ckComplementar->setChecked(complementar);
}

TOferta TDadosOferta::oferta(const QVariant &ementa) const
{
    TOferta o;
    o.ementa = ementa;
    o.tipo = cbTipo->currentData().toString();
    o.tipoUnidade = cbTipoUnidade->currentData().toString();
    o.avaliacao = cbAvaliacao->currentData().toString();
    o.frequencia = ckFrequencia->isChecked();
    o.teorica = edtChTeorica->value();
    o.pratica = edtChPratica->value();
    o.extensao = edtChExtensao->value();
    // "Sem grupo" carries an empty string, so no group reads back as empty.
    o.grupo = cbGrupo->currentData().toString();
    o.formacao = cbQualificacao->currentData();
    o.complementar = ckComplementar->isChecked();
    return o;
}

bool TDadosOferta::horasConferem(int chTotal) const
{
    // For example, 40 theoretical, 20 practical and 0 extension hours match a total of 60; any
    // other sum warns and returns false.
    if (edtChTeorica->value() + edtChPratica->value() + edtChExtensao->value() == chTotal)
        return true;
    TMensagens::avisar(QStringLiteral("Atenção"),
                       QStringLiteral("Atenção as cargas horárias teóricas e praticas não conferem com carga "
                                      "horária total da disciplina?"));
    return false;
}

int TDadosOferta::procurar(TConexao &conexao, const TOferta &o, bool exata)
{
    Parametros p = parametros(o);
    // The flag fills :exata; when it is false, evaluation and attendance are not compared.
    p.insert(QStringLiteral("exata"), exata);
    return conexao.valor(SqlProcurar, p).toInt();
}

int TDadosOferta::inserir(TConexao &conexao, const TOferta &o)
{
    return conexao.valor(SqlInserir, parametros(o)).toInt();
}
