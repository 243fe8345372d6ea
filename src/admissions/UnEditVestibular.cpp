/*
 * Creates or edits an entrance exam process (vestibular), and for a new one also its offer of
 * courses and places. FormShow fills the lookups and decides whether the selection-centre row
 * shows, then lets the base class load the record; for a stored process it loads the saved offer
 * into the grid. Choosing a period or occurrence reloads the free courses, a new type redoes the
 * columns, and a selection-centre process copies its data into the fields. gravar saves the record
 * and, only when new, the offer, in one transaction.
 */
#include "UnEditVestibular.h"

#include "UnGradeOferta.h"
#include "UnTiposLista.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {
// :id is the constructor's processo; for a new process it is null and matches no row.
const QString SqlProcesso = QStringLiteral("SELECT v.* FROM secretaria.vestibulares v WHERE v.id = :id");
// Read on its own in FormShow, before the record is loaded.
const QString SqlVinculo = QStringLiteral("SELECT processo_seletivo_id FROM secretaria.vestibulares WHERE id = :id");
const QString SqlTipos = QStringLiteral("SELECT id, descricao FROM secretaria.tipos_vestibular ORDER BY descricao, id");
const QString SqlSiglaTipo = QStringLiteral("SELECT sigla FROM secretaria.tipos_vestibular WHERE id = :id");
// Only periods of type 'RL', newest first, each shown as year/semester-regime.
const QString SqlPeriodos = QStringLiteral(
    "SELECT pl.id, al.ano || '/' || pl.semestre || '-' || rg.descricao FROM secretaria.periodos_letivos pl "
    "JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id JOIN secretaria.regimes rg ON rg.id = al.regime_id "
    "WHERE pl.tipo = 'RL' ORDER BY al.ano DESC, pl.semestre DESC, pl.id DESC");
const QString SqlOcorrencias = QStringLiteral(
    "SELECT id, sigla || '-' || nome FROM secretaria.tipos_ocorrencia WHERE tipo = 'ING' ORDER BY sigla, id");
// Lists processes of these three types that no vestibular links yet, plus the one passed as
// :atual, so the process already linked stays choosable while no other is offered twice.
const QString SqlProcessosSeletivos = QStringLiteral(
    "SELECT sp.id, sp.title FROM centroselecao.selectiveprocess sp "
    "WHERE sp.process_type IN ('VEST', 'TRAN', 'VEST_EAD') AND (sp.id = :atual OR NOT EXISTS "
    "(SELECT 1 FROM secretaria.vestibulares v WHERE v.processo_seletivo_id = sp.id)) "
    "ORDER BY sp.ano DESC, sp.title, sp.id");
// Yields at most one row: the disciplines joined by ", " in name order, year and semester, the
// date of the earliest assessment, and whether the process has any options.
const QString SqlDadosProcessoSeletivo = QStringLiteral(
    "SELECT (SELECT string_agg(d.descricao, ', ' ORDER BY d.descricao) FROM centroselecao.processoseletivo_disciplinas pd "
    "JOIN centroselecao.disciplinas d ON d.id = pd.disciplina_id WHERE pd.processoseletivo_id = sp.id) AS disciplinas, "
    "sp.ano, sp.semestre, "
    "(SELECT min(a.data) FROM centroselecao.avaliacoes a WHERE a.processoseletivo_id = sp.id) AS prova, "
    "EXISTS (SELECT 1 FROM centroselecao.processoseletivo_opcoes o WHERE o.processoseletivo_id = sp.id) AS opcoes "
    "FROM centroselecao.selectiveprocess sp WHERE sp.id = :id");

// Places of the course already taken through the unified and the own entrance exams of the same
// entry period are not offered again.
const QString SqlVagasCurso = QStringLiteral(
    "COALESCE(r.vagas, 0) - (SELECT count(*) FROM secretaria.vagas v2 "
    "JOIN secretaria.registros_curso r2 ON r2.id = v2.registro_curso_id "
    "JOIN secretaria.vestibulares o2 ON o2.id = v2.vestibular_id_ocupacao "
    "JOIN secretaria.tipos_vestibular t2 ON t2.id = o2.tipo_vestibular_id "
    "WHERE r2.curso_id = c.id AND v2.periodo_letivo_id = :periodo AND o2.id <> :vestibular "
    "AND v2.ingresso_id IS NOT NULL AND t2.sigla IN ('SISU', 'PSV')) AS vagas_curso");
// A period named "EAD" offers each course once per pole.
const QString SqlCursos = QStringLiteral(
    "WITH p AS (SELECT al.regime_id, COALESCE(pl.nome = 'EAD', false) AS ead FROM secretaria.periodos_letivos pl "
    "  JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id WHERE pl.id = :periodo) "
    "SELECT c.id AS curso, r.id AS registro, cp.id AS curso_polo, '[' || c.codigo || ']' || r.nome AS nome, "
    "ci.nome AS polo, %1 "
    "FROM p JOIN secretaria.cursos c ON c.regime_id = p.regime_id AND c.ativo "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "LEFT JOIN secretaria.curso_polo cp ON p.ead AND cp.curso_id = c.id "
    "LEFT JOIN secretaria.polos_ead pe ON pe.id = cp.polo_id LEFT JOIN public.cidade ci ON ci.id = pe.cidade_id "
    "WHERE NOT p.ead OR cp.id IS NOT NULL ORDER BY r.nome, ci.nome, c.id, cp.id")
                            .arg(SqlVagasCurso);
// The offer stored for :vestibular, one row per vestibulares_cursos, where q0 to q4 count its
// places of list types 1, 5, 6, 7 and 8. Places are left joined, so a course with none shows
// zeros. IS NOT DISTINCT FROM pairs a NULL pole with places whose pole is NULL. Places of any
// register of the course count, not only the current one.
const QString SqlOferta = QStringLiteral(
    "SELECT vc.curso_id AS curso, r.id AS registro, vc.curso_polo_id AS curso_polo, "
    "'[' || c.codigo || ']' || r.nome AS nome, ci.nome AS polo, %1, "
    "count(v.id) FILTER (WHERE v.tipo_lista_id_ocupacao = 1) AS q0, "
    "count(v.id) FILTER (WHERE v.tipo_lista_id_ocupacao = 5) AS q1, "
    "count(v.id) FILTER (WHERE v.tipo_lista_id_ocupacao = 6) AS q2, "
    "count(v.id) FILTER (WHERE v.tipo_lista_id_ocupacao = 7) AS q3, "
    "count(v.id) FILTER (WHERE v.tipo_lista_id_ocupacao = 8) AS q4 "
    "FROM secretaria.vestibulares_cursos vc JOIN secretaria.cursos c ON c.id = vc.curso_id "
    "LEFT JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "LEFT JOIN secretaria.curso_polo cp ON cp.id = vc.curso_polo_id "
    "LEFT JOIN secretaria.polos_ead pe ON pe.id = cp.polo_id LEFT JOIN public.cidade ci ON ci.id = pe.cidade_id "
    "LEFT JOIN secretaria.vagas v ON v.vestibular_id_ocupacao = vc.vestibular_id "
    "AND v.curso_polo_id IS NOT DISTINCT FROM vc.curso_polo_id "
    "AND v.registro_curso_id IN (SELECT id FROM secretaria.registros_curso WHERE curso_id = vc.curso_id) "
    "WHERE vc.vestibular_id = :vestibular GROUP BY vc.id, c.id, r.id, ci.nome ORDER BY vc.id")
                            .arg(SqlVagasCurso);
// gravarOferta passes the first quantity as universal and the line's total minus it as cotas.
const QString SqlInserirCurso = QStringLiteral(
    "INSERT INTO secretaria.vestibulares_cursos (vestibular_id, curso_id, vagas_cotas, vagas_universal, curso_polo_id) "
    "VALUES (:vestibular, :curso, :cotas, :universal, :cp)");
// one statement per course and list type, however many places it offers
const QString SqlInserirVagas = QStringLiteral(
    "INSERT INTO secretaria.vagas (registro_curso_id, curso_polo_id, periodo_letivo_id, vestibular_id_origem, "
    "tipo_lista_id_origem, vestibular_id_ocupacao, tipo_lista_id_ocupacao) "
    "SELECT CAST(:registro AS integer), CAST(:cp AS integer), CAST(:periodo AS integer), CAST(:vestibular AS integer), "
    "CAST(:tipo AS integer), CAST(:vestibular AS integer), CAST(:tipo AS integer) "
    "FROM generate_series(1, CAST(:quantidade AS integer))");
} // namespace

// The same control and area are passed to AdicionarPermissoes at the end of the constructor.
const TDescritorTela TfrmEditVestibular::Descritor({.controle = QStringLiteral("VESTIBULAR"),
                                                    .area = QStringLiteral("VESTIBULAR"),
                                                    .modo = ModoAbertura::Modal,
                                                    .fabrica = construirFicha<TfrmEditVestibular>});

// A null processo means a new process. FNovo is fixed here and decides both whether choosing a
// period loads courses and whether gravar writes an offer.
TfrmEditVestibular::TfrmEditVestibular(TSessao &sessao, const QVariant &processo, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FProcesso(processo), FNovo(processo.isNull())
{
    setObjectName(QStringLiteral("frmEditVestibular"));
    setWindowTitle(QStringLiteral("Cadastro de vestibulares..."));
    // room for the offer grid's columns and a few courses without scrolling
    resize(980, 680);
    montarCampos();
    QueryEdit.definirTabela(QStringLiteral("secretaria.vestibulares"));
    QueryEdit.definirSql(SqlProcesso);
    QueryEdit.definirParametros({{QStringLiteral("id"), processo}});
    // aberta_chamada may later be overwritten by processoSeletivoEscolhido.
    QueryEdit.definirPadroes({{QStringLiteral("aberta_chamada"), true}, {QStringLiteral("matricular_calouro"), false}});
    for (auto [editor, coluna] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {edtTitulo, "titulo"}, {cbTipo, "tipo_vestibular_id"}, {cbPeriodo, "periodo_letivo_ingresso_id"},
             {edtAno, "ano"}, {edtSemestre, "semestre"}, {edtPeriodoProva, "periodo_prova"},
             {mmDisciplinas, "disciplinas"}, {cbOcorrencia, "tipo_ocorrencia_ingresso_id"},
             {ckAbertaChamada, "aberta_chamada"}, {ckMatricularCalouro, "matricular_calouro"},
             {cbProcessoSeletivo, "processo_seletivo_id"}})
        QueryEdit.vincular(editor, QString::fromLatin1(coluna));
    btSalvar->setText(QStringLiteral("Salvar"));
    // the offer is made once, with the process: a new process only
    btSalvarNovo->hide();
    // Period and occurrence both reload the courses, but only for a new process; a stored process
    // keeps the offer that was saved.
    const auto aoEscolherPeriodo = [this] {
        if (FNovo)
            TMensagens::proteger([this] { preencherCursos(); });
    };
    connect(cbPeriodo, &QComboBox::activated, this, aoEscolherPeriodo);
    connect(cbOcorrencia, &QComboBox::activated, this, aoEscolherPeriodo);
    // A new type can switch the pole and list-type columns, so only the columns are redone, not
    // the rows.
    connect(cbTipo, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { ajustarColunas(); }); });
    connect(cbProcessoSeletivo, &QComboBox::activated, this,
            [this] { TMensagens::proteger([this] { processoSeletivoEscolhido(); }); });
    connect(gdCursos, &TGradeOferta::excedeu, this, [](const QString &curso) {
        TMensagens::erro(QStringLiteral("Alerta"),
                         QStringLiteral("Atenção, ") + curso
                             + QStringLiteral("esta oferecendo mais vagas do que o disponivel.Corrija a quantidade "
                                              "de vagas."));
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmEditVestibular::montarCampos()
{
    auto *coluna = new QVBoxLayout(corpo);
    auto *form = new QFormLayout;
    coluna->addLayout(form);
    edtTitulo = TConstrutorForm::texto(form, "edtTitulo", QStringLiteral("Titulo do processo:"), 80);
    cbTipo = TConstrutorForm::lista(form, "cbTipo", QStringLiteral("Tipo de processo:"));
    cbPeriodo = TConstrutorForm::lista(form, "cbPeriodo", QStringLiteral("Periodo Letivo de Ingresso:"));
    // Spin boxes from 0 to maximo whose 0 shows as the blank special text, so 0 stands for an
    // empty value. This makes semester 1 or 2 and year up to 9999.
    const auto numero = [this, form](const char *nome, const QString &rotulo, int maximo) {
        auto *caixa = new QSpinBox(corpo);
        caixa->setObjectName(QString::fromLatin1(nome));
        caixa->setRange(0, maximo);
        caixa->setSpecialValueText(QStringLiteral(" ")); // empty stands for no value
        form->addRow(rotulo, caixa);
        return caixa;
    };
    edtAno = numero("edtAno", QStringLiteral("Ano:"), 9999);
    edtSemestre = numero("edtSemestre", QStringLiteral("Semestre:"), 2);
    edtPeriodoProva = TConstrutorForm::texto(form, "edtPeriodoProva", QStringLiteral("Periodo da Prova:"), 50);
    TConstrutorForm::nota(form, QStringLiteral("(dd/mm/aaaa - dd/mm/aaaa)"));
    mmDisciplinas = new QPlainTextEdit(corpo);
    mmDisciplinas->setObjectName(QStringLiteral("mmDisciplinas"));
    mmDisciplinas->setMaximumHeight(70);
    form->addRow(QStringLiteral("Disciplinas:"), mmDisciplinas);
    cbOcorrencia = TConstrutorForm::lista(form, "cbOcorrencia", QStringLiteral("Ocorrência de ingresso:"));
    ckAbertaChamada = new QCheckBox(QStringLiteral("Aberto para chamada?"), corpo);
    ckAbertaChamada->setObjectName(QStringLiteral("ckAbertaChamada"));
    form->addRow(ckAbertaChamada);
    ckMatricularCalouro = new QCheckBox(QStringLiteral("Efetuar matricula de calouro?"), corpo);
    ckMatricularCalouro->setObjectName(QStringLiteral("ckMatricularCalouro"));
    form->addRow(ckMatricularCalouro);
    cbProcessoSeletivo = TConstrutorForm::lista(form, "cbProcessoSeletivo", QStringLiteral("Processo Seletivo:"));
    // Filled by preencherCursos or mostrarOferta and read back line by line in gravarOferta.
    gdCursos = new TGradeOferta(corpo);
    gdCursos->setObjectName(QStringLiteral("gdCursos"));
    coluna->addWidget(gdCursos, 1);
}

void TfrmEditVestibular::FormShow()
{
    // The lookups are filled before the base FormShow runs, so the bound boxes already hold their
    // items when the record's ids are shown.
    preencherCaixa(cbTipo, sessao.Conexao, SqlTipos);
    preencherCaixa(cbPeriodo, sessao.Conexao, SqlPeriodos);
    preencherCaixa(cbOcorrencia, sessao.Conexao, SqlOcorrencias);
    // read before the record, whose lookup can only show the link once it holds the linked process
    const QVariant vinculado = FNovo ? QVariant() : sessao.Conexao.valor(SqlVinculo, {{QStringLiteral("id"), FProcesso}});
    // only a process linked to the selection centre chooses one of its processes
    const bool ligado = !vinculado.isNull();
    // For a new process vinculado is always null, so the row stays hidden and its lookup is never
    // filled.
    if (ligado)
        preencherCaixa(cbProcessoSeletivo, sessao.Conexao, SqlProcessosSeletivos, {{QStringLiteral("atual"), vinculado}});
    // itemAt(0) is the QFormLayout that montarCampos adds first to the column; it holds the
    // cbProcessoSeletivo row.
    if (auto *form = qobject_cast<QFormLayout *>(corpo->layout()->itemAt(0)->layout()))
        form->setRowVisible(cbProcessoSeletivo, ligado);
    TfrmBaseEdit::FormShow();
    // Runs after the base FormShow because mostrarOferta reads periodo_letivo_ingresso_id and the
    // key of the loaded record.
    if (!FNovo)
        mostrarOferta();
    ajustarColunas();
}

// Gives 0 when no type is selected, so the lookups below get an id the box does not offer.
int TfrmEditVestibular::tipoAtual() const { return cbTipo->currentIndex() < 0 ? 0 : cbTipo->currentData().toInt(); }

void TfrmEditVestibular::ajustarColunas()
{
    const QString sigla = sessao.Conexao.valor(SqlSiglaTipo, {{QStringLiteral("id"), tipoAtual()}}).toString();
    // A new process gets pole columns when the chosen type's sigla is PSVEAD. A stored one gets
    // them when its first offer line has a pole; an empty offer gets none.
    const bool comPolo = FNovo ? sigla == QStringLiteral("PSVEAD")
                               : !gdCursos->linhas().isEmpty() && !gdCursos->linhas().first().cursoPolo.isNull();
    gdCursos->ajustarColunas(comPolo, TTiposLista::soUniversal(tipoAtual()));
}

void TfrmEditVestibular::preencherCursos()
{
    // The type is checked first, with a warning, because the grid's columns depend on it; without
    // a period, nothing loads and no warning is shown.
    if (cbTipo->currentIndex() < 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Selecione o tipo de processo seletivo primeiro"));
        return;
    }
    if (cbPeriodo->currentIndex() < 0)
        return;
    // SqlCursos lists the active courses of the period's regime with their current register. Each
    // course gives one row with a NULL pole, or, in a period named EAD, one row per pole, and
    // courses without a pole are dropped. vestibular 0 stands for a process not yet saved.
    QSqlQuery q = sessao.Conexao.executar(
        SqlCursos, {{QStringLiteral("periodo"), cbPeriodo->currentData()}, {QStringLiteral("vestibular"), 0}});
    gdCursos->carregar(q, true);
    ajustarColunas();
}

void TfrmEditVestibular::mostrarOferta()
{
    // vagas_curso, shared by both queries, is the current register's places minus the places of
    // the course in this period taken with an entry through SISU or PSV processes other than this
    // one: 40 places with 12 such entries give 28.
    QSqlQuery q = sessao.Conexao.executar(
        SqlOferta, {{QStringLiteral("periodo"), QueryEdit.valor(QStringLiteral("periodo_letivo_ingresso_id"))},
                    {QStringLiteral("vestibular"), QueryEdit.chave()}});
    gdCursos->carregar(q, false);
}

void TfrmEditVestibular::processoSeletivoEscolhido()
{
    if (cbProcessoSeletivo->currentIndex() < 0)
        return;
    QSqlQuery q = sessao.Conexao.executar(SqlDadosProcessoSeletivo,
                                          {{QStringLiteral("id"), cbProcessoSeletivo->currentData()}});
    // A process missing from the centre leaves the fields as they were.
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    const QString disciplinas = r.value(QStringLiteral("disciplinas")).toString();
    mmDisciplinas->setPlainText(disciplinas);
    // With no disciplines, year and semester are cleared to 0, which the spin boxes show as blank,
    // even when the process has them.
    edtAno->setValue(disciplinas.isEmpty() ? 0 : r.value(QStringLiteral("ano")).toInt());
    edtSemestre->setValue(disciplinas.isEmpty() ? 0 : r.value(QStringLiteral("semestre")).toInt());
    const QVariant prova = r.value(QStringLiteral("prova"));
    // The earliest assessment date fills the exam period field as one dd/MM/yyyy date; if there is
    // none, the field is cleared.
    edtPeriodoProva->setText(prova.isNull() ? QString() : prova.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    const bool opcoes = r.value(QStringLiteral("opcoes")).toBool();
    // Without options, the call flag is cleared and locked; with options, it is set and left
    // editable.
    ckAbertaChamada->setChecked(opcoes);
    ckAbertaChamada->setEnabled(opcoes);
}

bool TfrmEditVestibular::validar()
{
    // Types that use only the universal list require neither disciplines nor an exam period.
    const bool soUniversal = TTiposLista::soUniversal(tipoAtual());
    // All failures are gathered so that one message lists them together.
    QStringList erros;
    if (edtTitulo->text().trimmed().isEmpty())
        erros << QStringLiteral("O campo \"Titulo do processo\" não foi preenchido!");
    if (mmDisciplinas->toPlainText().trimmed().isEmpty() && !soUniversal)
        erros << QStringLiteral("O campo \"Disciplinas\" não foi preenchido!");
    if (cbTipo->currentIndex() < 0)
        erros << QStringLiteral("O campo \"Tipo de processo\" não foi preenchido!");
    if (cbPeriodo->currentIndex() < 0)
        erros << QStringLiteral("O período letivo de ingresso precisa ser selecionado!");
    if (edtPeriodoProva->text().trimmed().isEmpty() && !soUniversal)
        erros << QStringLiteral("O campo \"Periodo da prova\" não foi preenchido!");
    if (erros.isEmpty())
        return true;
    TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("ERRO: \n\n") + erros.join(u'\n'));
    return false;
}

void TfrmEditVestibular::gravarOferta(const QVariant &processo)
{
    const QVariant periodo = QueryEdit.valor(QStringLiteral("periodo_letivo_ingresso_id"));
    // Each grid line gives one vestibulares_cursos row, then one place insert per list type whose
    // quantity is above zero, with NaOferta[i] naming the list type of quantity i. Example:
    // quantities 10, 2, 0, 3, 0 give universal 10 and three SqlInserirVagas runs, for i = 0, 1 and
    // 3, inserting 10, 2 and 3 rows through generate_series.
    for (const TGradeOferta::Linha &l : gdCursos->linhas()) {
        sessao.Conexao.executar(SqlInserirCurso, {{QStringLiteral("vestibular"), processo},
                                                  {QStringLiteral("curso"), l.curso},
                                                  {QStringLiteral("cotas"), l.total() - l.quantidades[0]},
                                                  {QStringLiteral("universal"), l.quantidades[0]},
                                                  {QStringLiteral("cp"), l.cursoPolo}});
        for (int i = 0; i < 5; ++i)
            if (l.quantidades[i] > 0)
                sessao.Conexao.executar(SqlInserirVagas, {{QStringLiteral("registro"), l.registro},
                                                          {QStringLiteral("cp"), l.cursoPolo},
                                                          {QStringLiteral("periodo"), periodo},
                                                          {QStringLiteral("vestibular"), processo},
                                                          {QStringLiteral("tipo"), TTiposLista::NaOferta[i]},
                                                          {QStringLiteral("quantidade"), l.quantidades[i]}});
    }
}

void TfrmEditVestibular::gravar()
{
    try {
        TTransacao transacao(sessao.Conexao);
        QueryEdit.gravar(); // a new process's id comes back from its own insert
        // Only a new process writes an offer; an edit saves the record fields alone.
        if (FNovo)
            gravarOferta(QueryEdit.chave());
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // A lost connection goes up unchanged.
        if (!e.conectado())
            throw;
        // The same message shows whether the record or the offer failed; after it, ErroExplicado
        // replaces the database error for the caller.
        TMensagens::erro(QStringLiteral("Erro: "), QStringLiteral("Não foi possível adicionar os cursos do vestibular!"));
        throw ErroExplicado();
    }
    // Reached only after the commit.
    TMensagens::informar(QStringLiteral("Sucesso:"), QStringLiteral("Cadastro feito com sucesso!"));
}
