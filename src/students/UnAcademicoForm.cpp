#include "UnAcademicoForm.h"

#include "core/UnPropriedadesSistema.h"

#include "UnInformarDados.h"
#include "UnServicosInstitucionais.h"
#include "UnRegrasDiploma.h"
#include "UnFotoAcademico.h"
#include "core/UnClassePermissoes.h"
#include "core/UnLogClass.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "core/UnValidacao.h"
#include "cadastros/UnCampoCidade.h"
#include "forms/UnEstagiario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

const QString SqlAcademico = QStringLiteral(
    "SELECT a.*, e.pessoa_id, cc.id AS cursa_curso_id, cc.ultima_ocorrencia_id, cc.registro_curso_id, "
    "rc.curso_id AS curso_id, rfc.reconhecimento_mec AS rfc_reconhecimento_mec, rfc.aprovacao_kwen AS rfc_aprovacao_kwen, "
    "rfc.descricao AS rfc_descricao, p.hash, t.sigla AS ultima_sigla, t.tipo AS ultima_tipo "
    "FROM secretaria.academicos a JOIN secretaria.cursa_curso cc ON cc.academico_id = a.id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "LEFT JOIN public.estatus e ON e.id = a.estatus_id "
    "LEFT JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "LEFT JOIN secretaria.registro_formacao_conjunta rfc ON rfc.id = cc.registro_formacao_conjunta_id "
    "LEFT JOIN public.pessoas p ON p.id = e.pessoa_id WHERE cc.id = :id");

const QString SqlVinculo = QStringLiteral(
    "SELECT cc.*, COALESCE(cc.rga, cc.rga_anterior) AS rga_exibido, c.codigo || ' - ' || rc.nome AS curso_texto, "
    "rc.nreconhecimento_mec, t.sigla || ' - ' || t.nome AS situacao, rc.curso_id, "
    "c.curso_formacao_id AS curso_formacao_conjunta, upper(cp.nome) AS polo "
    "FROM secretaria.cursa_curso cc LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "LEFT JOIN secretaria.cursos c ON c.id = rc.curso_id "
    "LEFT JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "LEFT JOIN secretaria.cursa_curso_polo ccp ON ccp.cursa_curso_id = cc.id "
    "LEFT JOIN secretaria.curso_polo cpo ON cpo.id = ccp.curso_polo_id "
    "LEFT JOIN secretaria.polos_ead pe ON pe.id = cpo.polo_id LEFT JOIN public.cidade cp ON cp.id = pe.cidade_id "
    "WHERE cc.id = :id");

const QString SqlIngresso = QStringLiteral(
    "SELECT i.*, v.ano || ' - ' || v.titulo AS vestibular_texto, "
    "(SELECT tl.sigla FROM secretaria.lista_chamada lc JOIN secretaria.tipos_lista tl ON tl.id = lc.tipo_cota_id "
    "  WHERE lc.ingresso_id = i.id ORDER BY lc.id DESC LIMIT 1) AS forma_matricula, "
    "(SELECT tl.sigla FROM secretaria.lista_chamada lc JOIN secretaria.classificados cl ON cl.id = lc.classificado_id "
    "  JOIN secretaria.tipos_lista tl ON tl.id = cl.tipo_lista_id WHERE lc.ingresso_id = i.id ORDER BY lc.id DESC LIMIT 1) "
    "  AS forma_inscricao "
    "FROM secretaria.ingressos i LEFT JOIN secretaria.vestibulares v ON v.id = i.vestibular_id WHERE i.id = :id");

// Every reference list of the pages in one round trip; the list name says which combo a row fills.
const QString SqlListas = QStringLiteral(
    "SELECT 'estado_civil' AS lista, id::text AS chave, descricao AS texto FROM public.estado_civil "
    "UNION ALL SELECT 'nacionalidade', id::text, descricao FROM public.nacionalidade "
    "UNION ALL SELECT 'tipo_nacionalidade', id::text, descricao FROM public.tipos_nacionalidade "
    "UNION ALL SELECT 'raca_cor', id::text, nome FROM public.raca_cor "
    "UNION ALL SELECT 'acao_judicial', id::text, descricao FROM secretaria.tipos_acao_judicial "
    "UNION ALL SELECT 'necessidade', id::text, descricao FROM public.necessidades_especiais "
    "UNION ALL SELECT 'pais', id::text, nome FROM public.pais "
    "UNION ALL SELECT 'estado', id::text, sigla FROM public.estado WHERE pais_id = 1 "
    "UNION ALL SELECT 'orgao', sigla, sigla || '-' || COALESCE(descricao, '') FROM public.orgao_documento "
    "ORDER BY 1, 3");

// The bond's course lists: previous bonds of the same document, tracks, structures, registrations.
const QString SqlListasCurso = QStringLiteral(
    "SELECT 'anterior' AS lista, cc.id AS chave, '[' || c.codigo || ']' || rc.nome || ' (' || COALESCE(i.ano::text, '') "
    "  || ' à ' || COALESCE((SELECT max(o.ano)::text FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t "
    "  ON t.id = o.tipo_ocorrencia_id WHERE o.cursa_curso_id = cc.id AND t.sigla = 'ECC'), '') || ')' AS texto, "
    "  0 AS ordem, '' AS tipo "
    "FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "LEFT JOIN secretaria.ingressos i ON i.id = a.ingresso_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "LEFT JOIN secretaria.cursos c ON c.id = rc.curso_id "
    "WHERE a.documento = :documento AND cc.id <> :cc "
    "UNION ALL SELECT 'formacao', cf.id, q.nome, 0, COALESCE(q.tipo, '') FROM secretaria.cursos_formacao cf "
    "  JOIN secretaria.qualificacoes q ON q.id = cf.qualificacao_id WHERE cf.curso_id = :curso "
    "UNION ALL SELECT 'estrutura', e.id, e.ano || '/' || e.numero, -e.ano, '' FROM secretaria.estruturas_curriculares e "
    "  WHERE e.curso_id = :curso "
    "UNION ALL SELECT 'registro', r.id, COALESCE(r.nreconhecimento_mec, '') || ' - ' "
    "  || COALESCE(extract(year FROM r.inicio_funcionamento)::text, ''), 0, '' FROM secretaria.registros_curso r "
    "  WHERE r.curso_id = :curso "
    "ORDER BY 1, 4, 3");

// Entry occurrence, the conclusion and diploma occurrences, the legacy mark and the three remarks.
const QString SqlOcorrencias = QStringLiteral(
    "SELECT ing.sigla || '-' || ing.nome AS ingresso_nome, ing.ano AS ingresso_ano, ing.semestre AS ingresso_semestre, "
    "ing.sigla AS ingresso_sigla, "
    "EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.sigla = 'ECC') AS tem_ecc, "
    "EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.sigla = 'EDI') AS tem_edi, "
    "EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.sigla = 'ECH') AS tem_ech, "
    "(cc.id <> 19131 AND EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t "
    "  ON t.id = o.tipo_ocorrencia_id WHERE o.cursa_curso_id = cc.id AND o.tipo_ocorrencia_id = cc.ultima_ocorrencia_id "
    "  AND t.sigla IN ('ECC', 'EDI') AND o.ano <= 2009)) AS legado, "
    "(SELECT observacao FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id = cc.id AND tipo = 'HST') AS obs_hst, "
    "(SELECT observacao FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id = cc.id AND tipo = 'DCG') AS obs_dcg, "
    "(SELECT observacao FROM secretaria.observacao_cursa_curso WHERE cursa_curso_id = cc.id AND tipo = 'DCC') AS obs_dcc "
    "FROM secretaria.cursa_curso cc LEFT JOIN LATERAL (SELECT t.sigla, t.nome, o.ano, o.semestre "
    "  FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.tipo = 'ING' ORDER BY o.id LIMIT 1) ing ON true WHERE cc.id = :cc");

const QString SqlCidades = QStringLiteral(
    "SELECT c.id, c.estado_id, c.nome || ' - ' || COALESCE(e.nome, '') || ' - ' || COALESCE(p.nome, '') "
    "FROM public.cidade c LEFT JOIN public.estado e ON e.id = c.estado_id LEFT JOIN public.pais p ON p.id = e.pais_id "
    "WHERE c.id IN (:c1, :c2, :c3, :c4, :c5, :c6)");

// Required hours (the structure's rows for the bond's track, else the registration's) and completed
// hours (frozen at conclusion, else computed), with the two performance indexes.
const QString SqlCargaHoraria = QStringLiteral(
    "SELECT upper(r.descricao) AS regime, i.ano AS ano_ingresso, ec.ano AS ano_estrutura, "
    "rc.ch_total, rc.ch_obrigatoria, rc.ch_optativa, rc.ch_eletiva, rc.ch_eixo, rc.ch_faculdade, "
    "(SELECT count(*) FROM secretaria.estruturas_carga_horaria ech "
    "  LEFT JOIN secretaria.cursos_formacao cf ON cf.id = ech.curso_formacao_id "
    "  LEFT JOIN secretaria.qualificacoes q ON q.id = cf.qualificacao_id "
    "  WHERE ech.estrutura_curricular_id = cc.estrutura_curricular_id AND (cc.curso_formacao_id IS NULL "
    "  OR ech.curso_formacao_id = cc.curso_formacao_id OR q.tipo = 'C')) AS linhas, "
    "x.ch_total AS e_total, x.ch_minima_obr AS e_obr, x.ch_minima_opt AS e_opt, x.ch_minima_elt AS e_elt, "
    "x.ch_minima_universidade AS e_uni, x.ch_minima_faculdade AS e_are, x.ch_minima_extensao AS e_ext, "
    "chc.total, chc.obrigatorias, chc.optativas, chc.eletivas, chc.comuns_universidade, chc.comuns_area, chc.extensao, "
    "EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.sigla IN ('ECC', 'ECH')) AS concluido, "
    "secretaria.calcular_ida(cc.id, false) AS ida_com_ds, secretaria.calcular_ida(cc.id, true) AS ida_sem_ds "
    "FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "LEFT JOIN secretaria.ingressos i ON i.id = a.ingresso_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "LEFT JOIN secretaria.cursos c ON c.id = rc.curso_id LEFT JOIN secretaria.regimes r ON r.id = c.regime_id "
    "LEFT JOIN secretaria.estruturas_curriculares ec ON ec.id = cc.estrutura_curricular_id "
    "LEFT JOIN secretaria.carga_horaria_consolidada chc ON chc.cursa_curso_id = cc.id "
    "LEFT JOIN LATERAL (SELECT * FROM secretaria.estruturas_carga_horaria ech "
    "  WHERE ech.estrutura_curricular_id = cc.estrutura_curricular_id "
    "  AND (cc.curso_formacao_id IS NULL OR ech.curso_formacao_id = cc.curso_formacao_id) ORDER BY ech.id LIMIT 1) x "
    "  ON true WHERE cc.id = :cc");
const QString SqlChCursada = QStringLiteral("SELECT secretaria.calcular_ch_cursada(:cc)");

const QString SqlNotasAbertas = QStringLiteral(
    "SELECT d.nome, al.ano, pl.semestre FROM secretaria.matriculas m JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "JOIN secretaria.turmas t ON t.id = g.turma_id JOIN secretaria.periodos_letivos pl ON pl.id = t.periodo_letivo_id "
    "JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "WHERE m.cursa_curso_id = :cc AND m.situacao = 1 AND COALESCE(m.resultado, 'MA') <> 'MA' "
    "AND (NOT t.encerrado OR m.nota_fechada = 0) ORDER BY al.ano, pl.semestre, d.nome");

const QString SqlFormacaoInconsistente = QStringLiteral(
    "SELECT (SELECT count(*) FROM secretaria.cursos_formacao WHERE curso_id = rc.curso_id) > 1 "
    "AND (cc.curso_formacao_id IS NULL OR NOT EXISTS (SELECT 1 FROM secretaria.estruturas_grades eg "
    "  WHERE eg.estrutura_curricular_id = cc.estrutura_curricular_id "
    "  AND eg.curso_formacao_qualificacao_id = cc.curso_formacao_id)) "
    "FROM secretaria.cursa_curso cc JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id WHERE cc.id = :cc");

const QString SqlCategoriaUltima = QStringLiteral(
    "SELECT t.tipo FROM secretaria.cursa_curso cc JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "WHERE cc.id = :cc");
const QString SqlCategoriaMaiorOrdem = QStringLiteral(
    "SELECT t.tipo FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "WHERE o.cursa_curso_id = :cc ORDER BY o.ordem DESC NULLS LAST, o.id DESC LIMIT 1");

const QString SqlFormacoesConjuntas = QStringLiteral(
    "SELECT id, descricao, reconhecimento_mec, aprovacao_kwen FROM secretaria.registro_formacao_conjunta "
    "WHERE curso_id = :curso ORDER BY descricao");

QString horas(const QVariant &v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toLongLong());
}

// Refilling keeps the choice already made (a lookup refreshed after a register closed).
void preencher(QComboBox *c, const QList<QPair<QString, QVariant>> &itens, bool comVazio)
{
    const QVariant escolhido = c->currentData();
    c->clear();
    if (comVazio)
        c->addItem(QString());
    for (const auto &i : itens)
        c->addItem(i.first, i.second);
    if (escolhido.isValid())
        c->setCurrentIndex(qMax(0, c->findData(escolhido)));
}

} // namespace

TfrmAcademicoForm::TfrmAcademicoForm(TSessao &sessao, int cursaCursoId, QWidget *parent)
    : TfrmTemplateForm(parent), FSessao(sessao), FCursaCursoId(cursaCursoId), rgAcademico(sessao.Conexao),
      rgIngresso(sessao.Conexao), rgVinculo(sessao.Conexao)
{
    setObjectName(QStringLiteral("frmAcademicoForm"));
    setWindowTitle(QStringLiteral("Cadastro de acadêmico"));
    resize(1180, 760);
    rgAcademico.definirTabela(QStringLiteral("secretaria.academicos"));
    rgAcademico.definirSql(SqlAcademico);
    rgAcademico.definirParametros({{QStringLiteral("id"), cursaCursoId}});
    rgIngresso.definirTabela(QStringLiteral("secretaria.ingressos"));
    rgIngresso.definirSql(SqlIngresso);
    rgVinculo.definirTabela(QStringLiteral("secretaria.cursa_curso"));
    rgVinculo.definirSql(SqlVinculo);
    rgVinculo.definirParametros({{QStringLiteral("id"), cursaCursoId}});
    montarRibbon();
    montarTela();
    vincularCampos();

    const auto acao = [this](QToolButton *b, void (TfrmAcademicoForm::*metodo)()) {
        connect(b, &QToolButton::clicked, this, [this, metodo] { TMensagens::proteger([this, metodo] { (this->*metodo)(); }); });
    };
    acao(btAlterar, &TfrmAcademicoForm::alterar);
    connect(btSalvar, &QToolButton::clicked, this, [this] { TMensagens::proteger([this] { salvar(); }); });
    acao(btCancelar, &TfrmAcademicoForm::cancelar);
    acao(btMudarCurso, &TfrmAcademicoForm::mudarCurso);
    acao(btMobilidadeInterna, &TfrmAcademicoForm::mobilidadeInterna);
    acao(btDadosDiploma, &TfrmAcademicoForm::dadosDiploma);
    connect(btVeldra, &QToolButton::clicked, this, [this] { TServicosInstitucionais(FSessao).abrirVeldra(); });
    connect(btMatriculaOnline, &QToolButton::clicked, this, [this] {
        TMensagens::proteger([this] { TServicosInstitucionais(FSessao).abrirMatriculaOnline(FCursaCursoId, this); });
    });
    acao(btLimparFormacaoConjunta, &TfrmAcademicoForm::limparFormacaoConjunta);
    const QList<QPair<QToolButton *, QWidget *>> paginas = {{btGeral, tsGeral}, {btDadosPessoais, tsDadosPessoais},
        {btIngresso, tsIngresso}, {btDocumentos, tsDocumentos}, {btContato, tsContato}, {btObservacoes, tsObservacoes}};
    for (int i = 0; i < paginas.size(); ++i)
        connect(paginas[i].first, &QToolButton::clicked, this, [this, i] { pcAcademico->setCurrentIndex(i); });
    using D = TDestinosAcademico;
    const QList<std::tuple<QToolButton *, Destino, bool>> destinos = {
        {btHistorico, &D::historico, false}, {btOcorrencias, &D::ocorrencias, false},
        {btMatriculas, &D::matriculas, true}, {btMatriculasNaoAtivas, &D::matriculasNaoAtivas, true},
        {btImportarHistorico, &D::importarHistorico, true}, {btOcorrenciasFinais, &D::ocorrenciasFinais, true},
        {btCompilacao, &D::compilacao, false}, {btEnade, &D::enade, true}, {btUf, &D::cadastroUf, true},
        {btCidade, &D::cadastroCidade, true}, {btPais, &D::cadastroPais, true},
        {btNacionalidade, &D::cadastroNacionalidade, true}};
    for (const auto &[botao, destino, modal] : destinos)
        connect(botao, &QToolButton::clicked, this, [this, d = destino, m = modal] {
            TMensagens::proteger([this, d, m] {
                if (d == &D::importarHistorico && recusarEstagiario(FSessao))
                    return;
                abrirDestino(d, m);
                if (d == &D::historico)
                    close();
                else if (d == &D::cadastroUf || d == &D::cadastroCidade || d == &D::cadastroPais
                         || d == &D::cadastroNacionalidade)
                    carregarListas();
            });
        });
    connect(btFecharAlerta, &QToolButton::clicked, pnAlerta, &QWidget::hide);
    connect(chkNomeSocial, &QCheckBox::toggled, this, &TfrmAcademicoForm::nomeSocialMarcado);
    connect(cbFormacao, &QComboBox::activated, this, [this] { formacaoEscolhida(); });
    connect(cbCursoAnterior, &QComboBox::activated, this, [this] { mostrarGruposIngresso(); });
    connect(cbNivelEscolar, &QComboBox::currentIndexChanged, this, [this](int i) {
        lbNomeEscola->setText(i == 1 ? QStringLiteral("Instituição:") : QStringLiteral("Nome da escola:"));
    });
    connect(cbTipoNacionalidade, &QComboBox::currentIndexChanged, this, [this] { mostrarNacionalidade(); });
    connect(edtCpf, &QLineEdit::editingFinished, this, &TfrmAcademicoForm::cpfEditado);
    connect(btLimparNecessidades, &QToolButton::clicked, cbNecessidades, [this] { cbNecessidades->setCurrentIndex(0); });
    for (auto [b, c] : {std::pair{btLimparRgOrgao, cbRgOrgao}, std::pair{btLimparRgUf, cbRgUf},
                        std::pair{btLimparMilitarOrgao, cbMilitarOrgao}, std::pair{btLimparMilitarUf, cbMilitarUf}})
        connect(b, &QToolButton::clicked, c, [c] { c->setCurrentIndex(0); });
    edtFormacaoConjunta->installEventFilter(this);
    definirEdicao(false);
}

TfrmAcademicoForm *TfrmAcademicoForm::abrir(TSessao &sessao, int cursaCursoId, QWidget *pai)
{
    auto *janela = new TfrmAcademicoForm(sessao, cursaCursoId, pai);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    return janela;
}

namespace {
const TDestinosAcademico::Registro Registro(&TDestinosAcademico::registro,
                                            [](TSessao &s, QWidget *origem, const TVinculoAcademico &v) {
                                                TfrmAcademicoForm::abrir(s, v.cursaCurso, TDestinosAcademico::janela(origem));
                                            });
} // namespace

void TfrmAcademicoForm::showEvent(QShowEvent *evento)
{
    TfrmTemplateForm::showEvent(evento);
    if (FCarregado)
        return;
    FCarregado = true;
    if (!TMensagens::proteger([this] { carregar(); }))
        definirEdicao(false);
}

void TfrmAcademicoForm::carregar()
{
    // 1-2: the record, the lists, the photo
    if (!rgAcademico.abrir())
        throw std::runtime_error("O vínculo informado não foi encontrado.");
    lbIdaComDs->clear();
    lbIdaSemDs->clear();
    carregarListas();
    imgFoto->carregar(FSessao, rgAcademico.valor(QStringLiteral("hash")).toString());
    // 3: entry, course lists, bond, joint formation, entry occurrence, workload
    rgIngresso.definirParametros({{QStringLiteral("id"), rgAcademico.valor(QStringLiteral("ingresso_id"))}});
    carregarIngresso();
    carregarVinculo();
    carregarListasCurso();
    // shown again now that their lists are filled
    rgVinculo.carregar(rgVinculo.registro());
    rgAcademico.carregar(rgAcademico.registro());
    carregarOcorrencias();
    carregarCargaHoraria();
    // 4-5
    mostrarCpf();
    mostrarGruposIngresso();
    pcAcademico->setCurrentIndex(0);
    // 6: date fields only when set
    const auto mostrarData = [](QLabel *rotulo, QDateEdit *data, const QVariant &v) {
        rotulo->setVisible(!v.isNull());
        data->setVisible(!v.isNull());
    };
    mostrarData(lbConclusao, dtConclusao, rgAcademico.valor(QStringLiteral("data_conclusao")));
    mostrarData(lbDiplomacao, dtDiplomacao, rgAcademico.valor(QStringLiteral("data_diplomacao")));
    mostrarData(lbColacao, dtColacao, rgAcademico.valor(QStringLiteral("data_colacao_grau")));
    btDadosDiploma->setVisible(!rgAcademico.valor(QStringLiteral("data_diplomacao")).isNull());
    // 8: cities, observations
    carregarCidades();
    edtNomeGeral->setText(rgAcademico.valor(QStringLiteral("nome")).toString());
    edtNomeCivilGeral->setText(rgAcademico.valor(QStringLiteral("nome_rg")).toString());
    edtAcademicoId->setText(rgAcademico.chave().toString());
    // 9: legacy records stay locked
    if (FLegado) {
        lbAlerta->setText(QStringLiteral("Atenção: As informações sobre este aluno devem ser conferidas no VELDRA, você "
                                         "pode utilizar a opção na barra de ferramentas acima"));
        pnAlerta->show();
        FPodeMatricular = false;
    }
    // the library's answer arrives later and joins whatever the panel already says
    TServicosInstitucionais(FSessao).consultarBiblioteca(
        rgAcademico.chave().toInt(), this, [this](const QString &texto) {
            lbAlerta->setText(pnAlerta->isVisible() && !lbAlerta->text().isEmpty() ? lbAlerta->text() + u'\n' + texto : texto);
            pnAlerta->show();
        });
    // 10
    avisarNotasAbertas();
    // 12: audit
    TLogClass log(FSessao);
    log.AdicionarConteudo(rgAcademico.registro(), rgAcademico.registro().count());
    log.SalvarLog(QStringLiteral("academicos"), QStringLiteral("VI"),
                  QStringLiteral("Visualizou os dados do(a) acadêmico(a) '") + rgAcademico.valor(QStringLiteral("nome")).toString()
                      + QStringLiteral("' e cursa curso [") + QString::number(FCursaCursoId) + u']');
    // 7, 13, 15: rights
    aplicarPermissoes();
    mostrarNacionalidade();
    if (rgAcademico.valor(QStringLiteral("quilombola")).isNull())
        chkQuilombola->setChecked(false);
    definirEdicao(false);
}

void TfrmAcademicoForm::carregarListas()
{
    QHash<QString, QList<QPair<QString, QVariant>>> listas;
    QSqlQuery q = FSessao.Conexao.executar(SqlListas);
    while (q.next()) {
        const QString lista = q.value(0).toString();
        bool numero = false;
        const int id = q.value(1).toInt(&numero);
        listas[lista] << qMakePair(q.value(2).toString(), lista == QLatin1String("orgao") || !numero ? q.value(1) : QVariant(id));
    }
    preencher(cbEstadoCivil, listas.value(QStringLiteral("estado_civil")), true);
    preencher(cbNacionalidade, listas.value(QStringLiteral("nacionalidade")), true);
    preencher(cbTipoNacionalidade, listas.value(QStringLiteral("tipo_nacionalidade")), true);
    preencher(cbRacaCor, listas.value(QStringLiteral("raca_cor")), true);
    preencher(cbAcaoJudicial, listas.value(QStringLiteral("acao_judicial")), true);
    preencher(cbNecessidades, listas.value(QStringLiteral("necessidade")), true);
    preencher(cbPaisInstituicao, listas.value(QStringLiteral("pais")), true);
    for (QComboBox *c : {cbRgUf, cbMilitarUf})
        preencher(c, listas.value(QStringLiteral("estado")), true);
    for (QComboBox *c : {cbRgOrgao, cbMilitarOrgao})
        preencher(c, listas.value(QStringLiteral("orgao")), true);
}

void TfrmAcademicoForm::carregarVinculo()
{
    rgVinculo.abrir();
    edtRga->setText(rgVinculo.valor(QStringLiteral("rga_exibido")).toString());
    lbRga->setText(edtRga->text());
    edtCurso->setText(rgVinculo.valor(QStringLiteral("curso_texto")).toString());
    edtCc->setText(QString::number(FCursaCursoId));
    edtOcorrencia->setText(rgVinculo.valor(QStringLiteral("situacao")).toString());
    edtPolo->setText(rgVinculo.valor(QStringLiteral("polo")).toString());
    FCursoFormacaoConjuntaId = rgVinculo.valor(QStringLiteral("curso_formacao_conjunta")).toInt();
    FEstruturaCarregada = rgVinculo.valor(QStringLiteral("estrutura_curricular_id")).toInt();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto porcento = [&](const char *coluna) {
        const QVariant v = rgVinculo.valor(QString::fromLatin1(coluna));
        return v.isNull() ? QString() : br.toString(v.toDouble(), 'f', 2);
    };
    lbConcluida->setText(porcento("prc_concluida_sem_mat"));
    lbComMat->setText(porcento("prc_concluida_com_mat"));
    edtFormacaoConjunta->setText(rgAcademico.valor(QStringLiteral("rfc_descricao")).toString());
    edtReconhecimentoMec->setText(rgAcademico.valor(QStringLiteral("rfc_reconhecimento_mec")).toString());
    edtAprovacaoKwen->setText(rgAcademico.valor(QStringLiteral("rfc_aprovacao_kwen")).toString());
}

void TfrmAcademicoForm::carregarListasCurso()
{
    QHash<QString, QList<QPair<QString, QVariant>>> listas;
    QList<QPair<QString, QVariant>> formacoesE;
    QSqlQuery q = FSessao.Conexao.executar(SqlListasCurso,
        {{QStringLiteral("documento"), rgAcademico.valor(QStringLiteral("documento")).toString()},
         {QStringLiteral("cc"), FCursaCursoId},
         {QStringLiteral("curso"), rgVinculo.valor(QStringLiteral("curso_id")).toInt()}});
    while (q.next()) {
        listas[q.value(0).toString()] << qMakePair(q.value(2).toString(), q.value(1));
        if (q.value(0).toString() == QLatin1String("formacao") && q.value(4).toString() == QLatin1String("E"))
            formacoesE << qMakePair(q.value(2).toString(), q.value(1));
    }
    preencher(cbCursoAnterior, listas.value(QStringLiteral("anterior")), true);
    const auto formacoes = listas.value(QStringLiteral("formacao"));
    preencher(cbFormacao, formacoes.size() > 2 ? formacoesE : formacoes, true);
    preencher(cbEstrutura, listas.value(QStringLiteral("estrutura")), true);
    preencher(cbReconhecimento, listas.value(QStringLiteral("registro")), true);
}

void TfrmAcademicoForm::carregarIngresso()
{
    const bool achou = rgIngresso.abrir();
    edtChamada->setText(rgIngresso.valor(QStringLiteral("chamada")).toString());
    edtPontos->setText(rgIngresso.valor(QStringLiteral("pontos")).toString());
    edtClassificacao->setText(rgIngresso.valor(QStringLiteral("classificacao")).toString());
    edtVestibular->setText(rgIngresso.valor(QStringLiteral("vestibular_texto")).toString());
    edtFormaInscricao->setText(rgIngresso.valor(QStringLiteral("forma_inscricao")).toString());
    edtFormaMatricula->setText(rgIngresso.valor(QStringLiteral("forma_matricula")).toString());
    chkCotista->setChecked(rgIngresso.valor(QStringLiteral("cota")).toBool());
    edtAnoIngressoTransf->setText(achou ? rgIngresso.valor(QStringLiteral("ano")).toString() : QString());
}

void TfrmAcademicoForm::carregarOcorrencias()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlOcorrencias, {{QStringLiteral("cc"), FCursaCursoId}});
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    edtTipoIngresso->setText(r.value(QStringLiteral("ingresso_nome")).toString());
    edtAnoIngresso->setText(r.value(QStringLiteral("ingresso_ano")).toString());
    edtSemestreIngresso->setText(r.value(QStringLiteral("ingresso_semestre")).toString());
    FSiglaIngresso = r.value(QStringLiteral("ingresso_sigla")).toString();
    FTemEcc = r.value(QStringLiteral("tem_ecc")).toBool();
    FTemEdi = r.value(QStringLiteral("tem_edi")).toBool();
    FTemEch = r.value(QStringLiteral("tem_ech")).toBool();
    FLegado = r.value(QStringLiteral("legado")).toBool();
    txtObsHistorico->setPlainText(r.value(QStringLiteral("obs_hst")).toString());
    txtObsColacao->setPlainText(r.value(QStringLiteral("obs_dcg")).toString());
    txtObsConclusao->setPlainText(r.value(QStringLiteral("obs_dcc")).toString());
    gbObsConclusao->setVisible(FTemEcc);
    gbObsColacao->setVisible(FTemEdi);
}

void TfrmAcademicoForm::carregarCidades()
{
    const QList<QPair<TCampoCidade *, QVariant>> campos = {
        {cidEnsinoMedio, rgAcademico.valor(QStringLiteral("ensino_medio_cidade_id"))},
        {cidNascimento, rgAcademico.valor(QStringLiteral("cidade_nascimento_id"))},
        {cidOrigem, rgAcademico.valor(QStringLiteral("cidade_origem_id"))},
        {cidEndereco, rgAcademico.valor(QStringLiteral("cidade_endereco_id"))},
        {cidTitulo, rgAcademico.valor(QStringLiteral("titulo_eleitor_cidade_id"))},
        {cidInstituicao, rgIngresso.valor(QStringLiteral("instituicao_cidade_id"))}};
    Parametros p;
    for (int i = 0; i < campos.size(); ++i)
        p.insert(QStringLiteral("c%1").arg(i + 1), campos[i].second.isNull() ? QVariant(0) : campos[i].second);
    QHash<int, QPair<int, QString>> nomes;
    QSqlQuery q = FSessao.Conexao.executar(SqlCidades, p);
    while (q.next())
        nomes.insert(q.value(0).toInt(), qMakePair(q.value(1).toInt(), q.value(2).toString()));
    for (const auto &[campo, id] : campos) {
        const auto n = nomes.value(id.toInt());
        campo->mostrar(id.toInt(), n.first, n.second);
    }
}

void TfrmAcademicoForm::carregarCargaHoraria()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlCargaHoraria, {{QStringLiteral("cc"), FCursaCursoId}});
    if (!q.next())
        return;
    const QSqlRecord r = q.record();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    lbIdaComDs->setText(br.toString(r.value(QStringLiteral("ida_com_ds")).toDouble(), 'f', 5));
    lbIdaSemDs->setText(br.toString(r.value(QStringLiteral("ida_sem_ds")).toDouble(), 'f', 5));
    const bool porEstrutura = r.value(QStringLiteral("regime")).toString() != QLatin1String("SERIADO")
        && r.value(QStringLiteral("linhas")).toInt() == 1;
    QList<QVariant> exigida;
    if (porEstrutura)
        for (const char *c : {"e_total", "e_obr", "e_opt", "e_elt", "e_uni", "e_are", "e_ext"})
            exigida << r.value(QString::fromLatin1(c));
    else
        exigida = {r.value(QStringLiteral("ch_total")), r.value(QStringLiteral("ch_obrigatoria")),
                   r.value(QStringLiteral("ch_optativa")), r.value(QStringLiteral("ch_eletiva")),
                   r.value(QStringLiteral("ch_eixo")), r.value(QStringLiteral("ch_faculdade")), QVariant(0)};
    // area-common hours exist only from 2009 on
    if (r.value(QStringLiteral("ano_ingresso")).toInt() < 2009 && r.value(QStringLiteral("ano_estrutura")).toInt() < 2009)
        exigida[5] = 0;
    QStringList cursada;
    if (r.value(QStringLiteral("concluido")).toBool()) {
        for (const char *c : {"total", "obrigatorias", "optativas", "eletivas", "comuns_universidade", "comuns_area", "extensao"})
            cursada << r.value(QString::fromLatin1(c)).toString();
    } else {
        cursada = FSessao.Conexao.valor(SqlChCursada, {{QStringLiteral("cc"), FCursaCursoId}}).toString().split(u';');
    }
    for (int i = 0; i < 7; ++i) {
        tbCargaHoraria->setItem(i, 0, new QTableWidgetItem(horas(exigida.value(i))));
        tbCargaHoraria->setItem(i, 1, new QTableWidgetItem(horas(cursada.value(i))));
        for (int c = 0; c < 2; ++c)
            tbCargaHoraria->item(i, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void TfrmAcademicoForm::avisarNotasAbertas()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlNotasAbertas, {{QStringLiteral("cc"), FCursaCursoId}});
    QString texto;
    while (q.next())
        texto += QStringLiteral("\n-") + q.value(0).toString() + QStringLiteral(" [%1/%2]").arg(q.value(1).toString(), q.value(2).toString());
    if (!texto.isEmpty())
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Este aluno esta matriculado nas seguintes disciplinas que ja  possuem resultado "
                                          "mas o professor não fechou a turma.") + texto);
}

void TfrmAcademicoForm::aplicarPermissoes()
{
    TPermissoes permissoes(FSessao);
    const QString siape = permissoes.siapeSessao();
    if (!siape.isEmpty())
        permissoes.carregarTodas(siape, TSessao::NomeSistema);
    const auto direito = [&](const QString &controle, const QString &area) {
        if (siape.isEmpty())
            permissoes.carregar(FSessao.Fusuario, controle, area, TSessao::NomeSistema);
        else
            permissoes.BuscarPermissoes(siape, controle, area, TSessao::NomeSistema);
        return permissoes;
    };
    const auto algum = [](const TPermissoes &p) { return p.consultar || p.editar || p.novo || p.remover; };
    const QString gerencia = QStringLiteral("Gerência");
    // editing: the record's own right, and for a graduated bond also ALTERAR_EDI
    FPodeEditar = !FLegado && direito(QStringLiteral("academicos"), gerencia).editar;
    btAlterar->setProperty("direito", QStringLiteral("editar")); // marked for whoever checks a screen's rights
    mnAlterar->setProperty("direito", QStringLiteral("editar"));
    if (rgVinculo.valor(QStringLiteral("ultima_ocorrencia_id")).toInt() == 8)
        FPodeEditar = FPodeEditar && direito(QStringLiteral("ALTERAR_EDI"), QStringLiteral("academico")).editar;
    using D = TDestinosAcademico;
    const auto ligado = [&](QToolButton *b, Destino d, bool permitido) {
        b->setEnabled(permitido && bool(D::registrados().*d));
    };
    ligado(btHistorico, &D::historico, direito(QStringLiteral("HISTORICO_ACADEMICO"), gerencia).consultar);
    ligado(btOcorrencias, &D::ocorrencias, algum(direito(QStringLiteral("OCORRENCIAS_ACADEMICO"), gerencia)));
    ligado(btMatriculas, &D::matriculas,
           FPodeMatricular && algum(direito(QStringLiteral("MATRICULAS_ACADEMICO"), gerencia)));
    ligado(btMatriculasNaoAtivas, &D::matriculasNaoAtivas,
           direito(QStringLiteral("MATRICULAS_CANCELADAS"), gerencia).consultar);
    static const QStringList reingressos = {QStringLiteral("REA"), QStringLiteral("REI"), QStringLiteral("ICG"),
                                            QStringLiteral("ICH"), QStringLiteral("IDI")};
    ligado(btImportarHistorico, &D::importarHistorico,
           reingressos.contains(FSiglaIngresso) && direito(QStringLiteral("IMPORTAR_HISTORICO"), gerencia).novo);
    ligado(btOcorrenciasFinais, &D::ocorrenciasFinais, true);
    ligado(btCompilacao, &D::compilacao,
           !FLegado && algum(direito(QStringLiteral("COMPILACAO_DADOS_ACADEMICO"), gerencia)));
    ligado(btEnade, &D::enade, algum(direito(QStringLiteral("ENADE_ACADEMICO"), gerencia)));
    btMudarCurso->setEnabled(true);
    btMobilidadeInterna->setEnabled(algum(direito(QStringLiteral("MOBILIDADE_INTERNA"), gerencia)));
    btDadosDiploma->setEnabled(!FLegado && FPodeEditar);
    btVeldra->setEnabled(FLegado);
    btMatriculaOnline->setEnabled(!FLegado && algum(direito(QStringLiteral("MATRICULA_ONLINE"), gerencia)));
    const QString cadastro = QStringLiteral("Cadastro");
    ligado(btUf, &D::cadastroUf, algum(direito(QStringLiteral("estados"), cadastro)));
    ligado(btCidade, &D::cadastroCidade, algum(direito(QStringLiteral("cidades"), cadastro)));
    ligado(btPais, &D::cadastroPais, algum(direito(QStringLiteral("pais"), cadastro)));
    ligado(btNacionalidade, &D::cadastroNacionalidade,
           algum(direito(QStringLiteral("nacionalidades"), QStringLiteral("Tabelas"))));
}

void TfrmAcademicoForm::abrirDestino(Destino destino, bool modal)
{
    const TDestinosAcademico::Abrir abrir = TDestinosAcademico::registrados().*destino;
    if (abrir)
        abrir(FSessao, modal ? this : parentWidget(), {rgAcademico.chave().toInt(), FCursaCursoId});
}

void TfrmAcademicoForm::definirEdicao(bool editando)
{
    FEditando = editando;
    for (QWidget *p : {tsGeral, tsDadosPessoais, tsIngresso, tsDocumentos, tsContato, tsObservacoes})
        p->setEnabled(editando);
    btAlterar->setEnabled(!editando && FPodeEditar);
    btSalvar->setEnabled(editando);
    btCancelar->setEnabled(editando);
    mnAlterar->setEnabled(btAlterar->isEnabled());
    mnSalvar->setEnabled(editando);
    mnSalvarFechar->setEnabled(editando);
    mnImprimir->setEnabled(false);
    if (editando) {
        edtNomeSocial->setEnabled(chkNomeSocial->isChecked());
        edtJustificativa->setEnabled(chkNomeSocial->isChecked());
        edtCpf->setReadOnly(TValidacao::cpfValido(rgAcademico.valor(QStringLiteral("documento")).toString()));
    }
}

void TfrmAcademicoForm::alterar()
{
    if (recusarEstagiario(FSessao) || !FPodeEditar || FEditando)
        return;
    rgAcademico.editar();
    rgIngresso.editar();
    rgVinculo.editar();
    FAntesAcademico = rgAcademico.registro();
    FAntesIngresso = rgIngresso.registro();
    FAntesVinculo = rgVinculo.registro();
    definirEdicao(true);
    mostrarCpf();
}

void TfrmAcademicoForm::cancelar()
{
    rgAcademico.cancelar();
    rgIngresso.cancelar();
    rgVinculo.cancelar();
    FAntesAcademico = FAntesIngresso = FAntesVinculo = QSqlRecord();
    carregarCidades();
    carregarOcorrencias();
    edtFormacaoConjunta->setText(rgAcademico.valor(QStringLiteral("rfc_descricao")).toString());
    definirEdicao(false);
    mostrarCpf();
}

void TfrmAcademicoForm::mostrarCpf()
{
    const QString doc = rgAcademico.valor(QStringLiteral("documento")).toString();
    const bool cpf = rgAcademico.valor(QStringLiteral("tipo_documento")).toString() == QLatin1String("C") || doc.size() == 11;
    edtCpf->setInputMask(cpf && doc.size() == 11 ? QStringLiteral("999.999.999-99") : QString());
    edtCpf->setText(doc);
    const bool invalido = !TValidacao::cpfValido(doc);
    lbCpfInvalido->setVisible(invalido);
    edtCpf->setStyleSheet(FEditando && invalido ? QStringLiteral("color: white; background: #c43434;") : QString());
}

void TfrmAcademicoForm::cpfEditado()
{
    if (edtCpf->isReadOnly())
        return;
    const bool valido = TValidacao::cpfValido(edtCpf->text());
    lbCpfInvalido->setVisible(!valido);
    edtCpf->setStyleSheet(valido ? QString() : QStringLiteral("color: white; background: #c43434;"));
}

void TfrmAcademicoForm::mostrarGruposIngresso()
{
    const QString prefixo = FSiglaIngresso.left(2);
    gbVestibular->setVisible(prefixo == QLatin1String("IV"));
    gbTransferencia->setVisible(prefixo == QLatin1String("IT") || prefixo == QLatin1String("IP"));
}

void TfrmAcademicoForm::mostrarNacionalidade()
{
    const bool estrangeiro = cbTipoNacionalidade->currentData().toInt() == 4;
    gbTitulo->setVisible(!estrangeiro);
    gbMilitar->setVisible(!estrangeiro);
    gbRg->setMinimumHeight(estrangeiro ? 170 * 2 : 110 * 2);
}

void TfrmAcademicoForm::nomeSocialMarcado(bool marcado)
{
    if (!FEditando)
        return;
    edtNomeSocial->setEnabled(marcado);
    edtJustificativa->setEnabled(marcado);
    if (!marcado)
        return;
    const QString formato = propriedadeSistema(FSessao.Conexao, QStringLiteral("Motivo Nome Social"));
    if (!formato.isEmpty())
        edtJustificativa->setText(formato.contains(QStringLiteral("%s")) ? QString(formato).replace(QStringLiteral("%s"), edtNomeCivil->text())
                                                                         : formato.arg(edtNomeCivil->text()));
}

void TfrmAcademicoForm::formacaoEscolhida()
{
    const bool exige = FCursoFormacaoConjuntaId > 0 && cbFormacao->currentData().toInt() == FCursoFormacaoConjuntaId;
    if (!exige)
        limparFormacaoConjunta();
    edtFormacaoConjunta->setEnabled(exige);
}

void TfrmAcademicoForm::limparFormacaoConjunta()
{
    edtFormacaoConjunta->clear();
    edtReconhecimentoMec->clear();
    edtAprovacaoKwen->clear();
    if (rgVinculo.editando())
        rgVinculo.definirValor(QStringLiteral("registro_formacao_conjunta_id"), QVariant());
}

void TfrmAcademicoForm::escolherFormacaoConjunta()
{
    QStringList nomes;
    QList<QSqlRecord> linhas;
    QSqlQuery q = FSessao.Conexao.executar(SqlFormacoesConjuntas, {{QStringLiteral("curso"), rgVinculo.valor(QStringLiteral("curso_id"))}});
    while (q.next()) {
        linhas << q.record();
        nomes << q.value(1).toString();
    }
    if (linhas.isEmpty())
        return;
    const auto escolha = TMensagens::entrada(QStringLiteral("Formação conjunta"), nomes.join(u'\n'), nomes.first());
    if (!escolha)
        return;
    const int i = nomes.indexOf(*escolha);
    if (i < 0)
        return;
    edtFormacaoConjunta->setText(linhas[i].value(1).toString());
    edtReconhecimentoMec->setText(linhas[i].value(2).toString());
    edtAprovacaoKwen->setText(linhas[i].value(3).toString());
    rgVinculo.definirValor(QStringLiteral("registro_formacao_conjunta_id"), linhas[i].value(0));
}

bool TfrmAcademicoForm::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtFormacaoConjunta && evento->type() == QEvent::MouseButtonDblClick && FEditando
        && edtFormacaoConjunta->isEnabled()) {
        TMensagens::proteger([this] { escolherFormacaoConjunta(); });
        return true;
    }
    return TfrmTemplateForm::eventFilter(objeto, evento);
}

void TfrmAcademicoForm::changeEvent(QEvent *evento)
{
    TfrmTemplateForm::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && FCarregado && !FAvisouFormacao) {
        FAvisouFormacao = true;
        TMensagens::proteger([this] { conferirFormacao(); });
    }
}

void TfrmAcademicoForm::conferirFormacao()
{
    if (FSessao.Conexao.valor(SqlFormacaoInconsistente, {{QStringLiteral("cc"), FCursaCursoId}}).toBool())
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Este aluno esta com a formação incorreta, não especificada ou o cadastro da "
                                          "estrutura curricular esta inconsistente.Verifique o tipo de habilitação no "
                                          "aluno e na estrutura"));
}

// Course change and internal mobility: never for interns, and only with MUDAR_CURSO_ALUNO.
bool TfrmAcademicoForm::podeMudarCurso()
{
    if (recusarEstagiario(FSessao))
        return false;
    if (!TPermissoes(FSessao).temAcesso(FSessao.Fusuario, QStringLiteral("MUDAR_CURSO_ALUNO"))) {
        TMensagens::avisar(QStringLiteral("Alerta"), MsgSemPermissao);
        return false;
    }
    return true;
}

void TfrmAcademicoForm::mudarCurso()
{
    if (FSessao.Conexao.valor(SqlCategoriaUltima, {{QStringLiteral("cc"), FCursaCursoId}}).toString() == QLatin1String("EXC")) {
        TMensagens::avisar(QStringLiteral("Atenção"), QStringLiteral("Operação não permitida, o aluno já recebeu exclusão"));
        return;
    }
    if (!podeMudarCurso())
        return;
    abrirDestino(&TDestinosAcademico::mudarCurso, true);
}

void TfrmAcademicoForm::mobilidadeInterna()
{
    if (FSessao.Conexao.valor(SqlCategoriaMaiorOrdem, {{QStringLiteral("cc"), FCursaCursoId}}).toString() == QLatin1String("EXC")) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Aluno com ocorrência de exclusão."));
        return;
    }
    if (!podeMudarCurso())
        return;
    abrirDestino(&TDestinosAcademico::mobilidadeInterna, true);
}

void TfrmAcademicoForm::dadosDiploma()
{
    if (recusarEstagiario(FSessao))
        return;
    if (TfrmInformarDados::informarDiploma(FSessao, FCursaCursoId, this) && !FEditando) {
        rgAcademico.abrir();
        carregarVinculo();
    }
}
