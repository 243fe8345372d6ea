/*
 * Shows and edits one course bond of a student. The constructor builds the ribbon and screen,
 * wires the buttons and starts read-only, while the data held in FDados is read only on the first
 * show: student, entry and bond records, pick-lists, occurrences, a workload table and alert
 * panels. Permissions are worked out after loading and set which toolbar destinations, editing and
 * course changes are open. alterar, salvar and cancelar move the three records in and out of edit
 * mode through definirEdicao. An application-wide filter makes Escape close the window, and a
 * one-time check on the first activation after loading warns about an inconsistent formation.
 */
#include "UnAcademicoForm.h"

#include "core/UnIdsFixos.h"

#include "UnFotoAcademico.h"
#include "UnInformarDados.h"
#include "UnPaginaAcademicoDocumentos.h"
#include "UnServicosInstitucionais.h"
#include "core/UnClassePermissoes.h"
#include "core/UnLogClass.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnEstagiario.h"
#include "forms/UnPartesBase.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace {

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
// Returns one value that carregarCargaHoraria splits on ';', position by position, into the seven
// rows of the completed column, in the same order as the frozen columns read for a concluded bond.
const QString SqlChCursada = QStringLiteral("SELECT secretaria.calcular_ch_cursada(:cc)");

// Counts enrolments of the bond with situacao 1 that already have a result; a null result counts
// as 'MA' and is left out. The class must still be open or its grade not yet closed. The order by
// year, semester and subject is the order of the warning's lines.
const QString SqlNotasAbertas = QStringLiteral(
    "SELECT d.nome, al.ano, pl.semestre FROM secretaria.matriculas m JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "JOIN secretaria.turmas t ON t.id = g.turma_id JOIN secretaria.periodos_letivos pl ON pl.id = t.periodo_letivo_id "
    "JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "WHERE m.cursa_curso_id = :cc AND m.situacao = 1 AND COALESCE(m.resultado, 'MA') <> 'MA' "
    "AND (NOT t.encerrado OR m.nota_fechada = 0) ORDER BY al.ano, pl.semestre, d.nome");

// True only when the course has more than one formation and the bond has either no formation or no
// grade for it in its curricular structure. A course with a single formation never triggers the
// warning.
const QString SqlFormacaoInconsistente = QStringLiteral(
    "SELECT (SELECT count(*) FROM secretaria.cursos_formacao WHERE curso_id = rc.curso_id) > 1 "
    "AND (cc.curso_formacao_id IS NULL OR NOT EXISTS (SELECT 1 FROM secretaria.estruturas_grades eg "
    "  WHERE eg.estrutura_curricular_id = cc.estrutura_curricular_id "
    "  AND eg.curso_formacao_qualificacao_id = cc.curso_formacao_id)) "
    "FROM secretaria.cursa_curso cc JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id WHERE cc.id = "
    ":cc");

// Category of the occurrence the bond points at as its last one. mudarCurso refuses when it is
// 'EXC'.
const QString SqlCategoriaUltima = QStringLiteral(
    "SELECT t.tipo FROM secretaria.cursa_curso cc JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "WHERE cc.id = :cc");
// Category of the occurrence with the highest ordem, with null orders last and ties broken by the
// newest id. mobilidadeInterna refuses when it is 'EXC'.
const QString SqlCategoriaMaiorOrdem = QStringLiteral(
    "SELECT t.tipo FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "WHERE o.cursa_curso_id = :cc ORDER BY o.ordem DESC NULLS LAST, o.id DESC LIMIT 1");

// Integer hours with Brazilian grouping, so 3200 shows as "3.200". A null or non-numeric value
// converts to 0 and shows "0".
QString horas(const QVariant &v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toLongLong()); }

// Escape closes the record window, asking first while it is editing. An application filter installed
// after the template's own (which moves the focus back on Escape), so it sees the key first; Escape in
// a pop-up or a dialog of the window stays theirs.
class TEscapeFecha : public QObject
{
public:
    // Parented to the window, so the filter is deleted with it and stops watching the whole
    // application when the window goes.
    explicit TEscapeFecha(TfrmAcademicoForm *janela) : QObject(janela), FJanela(janela)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Anything other than a key press passes through untouched.
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        auto *w = qobject_cast<QWidget *>(objeto);
        // Only a bare Escape counts, with the keypad flag tolerated. isAncestorOf is false across
        // window boundaries, so a widget of a pop-up or dialog is not taken as part of this
        // window.
        if (tecla->key() != Qt::Key_Escape || (tecla->modifiers() & ~Qt::KeypadModifier) || !w
            || (w != FJanela && !FJanela->isAncestorOf(w)))
            return false;
        // Outside editing the window closes at once. While editing, the question defaults to No,
        // and declining keeps the window and its unsaved data.
        if (!FJanela->editando()
            || TMensagens::confirmar(QStringLiteral("Confirmação..."),
                                     QStringLiteral("Os dados alterados não foram salvos. Deseja fechar sem salvar?"),
                                     QMessageBox::No))
            FJanela->close();
        // Escape is consumed even when closing is declined, so the template's own filter never
        // sees it.
        return true;
    }

private:
    TfrmAcademicoForm *FJanela;
};

} // namespace

// FDados only receives the session and bond id here; no record is read until the first show.
TfrmAcademicoForm::TfrmAcademicoForm(TSessao &sessao, int cursaCursoId, QWidget *parent)
    : TfrmTemplateForm(parent), FSessao(sessao), FCursaCursoId(cursaCursoId), FDados(sessao, cursaCursoId)
{
    setObjectName(QStringLiteral("frmAcademicoForm"));
    setWindowTitle(QStringLiteral("Cadastro de acadêmico"));
    resize(1180, 760);
    montarRibbon();
    montarTela();
    // Connects the buttons, so it needs both builders to have run first.
    ligarBotoes();
    definirEdicao(false);
    new TEscapeFecha(this);
}

void TfrmAcademicoForm::ligarBotoes()
{
    // Runs each handler inside TMensagens::proteger, so an error raised by the member function is
    // handled there instead of leaving the slot.
    const auto acao = [this](QToolButton *b, void (TfrmAcademicoForm::*metodo)()) {
        connect(b, &QToolButton::clicked, this,
                [this, metodo] { TMensagens::proteger([this, metodo] { (this->*metodo)(); }); });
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
    // Button i shows tab i of pcAcademico, so this list must keep the tabs' order.
    // mostrarNacionalidade relies on index 3 being the documents page.
    const QList<QToolButton *> paginas = {btGeral, btDadosPessoais, btIngresso, btDocumentos, btContato, btObservacoes};
    for (int i = 0; i < paginas.size(); ++i)
        connect(paginas[i], &QToolButton::clicked, this, [this, i] { pcAcademico->setCurrentIndex(i); });
    using D = TDestinosAcademico;
    // Each entry holds a button, its destination and whether it opens modal. Modal destinations
    // get this window as parent; the others get this window's parent (see abrirDestino).
    const QList<std::tuple<QToolButton *, Destino, bool>> destinos = {
        {btHistorico, &D::historico, false},
        {btOcorrencias, &D::ocorrencias, false},
        {btMatriculas, &D::matriculas, true},
        {btMatriculasNaoAtivas, &D::matriculasNaoAtivas, true},
        {btImportarHistorico, &D::importarHistorico, true},
        {btOcorrenciasFinais, &D::ocorrenciasFinais, true},
        {btCompilacao, &D::compilacao, false},
        {btEnade, &D::enade, true},
        {btUf, &D::cadastroUf, true},
        {btCidade, &D::cadastroCidade, true},
        {btPais, &D::cadastroPais, true},
        {btNacionalidade, &D::cadastroNacionalidade, true}};
    for (const auto &[botao, destino, modal] : destinos)
        connect(botao, &QToolButton::clicked, this, [this, d = destino, m = modal] {
            TMensagens::proteger([this, d, m] {
                // Importing a history is refused to interns before anything opens.
                if (d == &D::importarHistorico && recusarEstagiario(FSessao))
                    return;
                abrirDestino(d, m);
                // Opening the history replaces this record, so the window closes. After one of the
                // four registries, the pick-lists are reloaded so new entries can be chosen.
                if (d == &D::historico)
                    close();
                else if (d == &D::cadastroUf || d == &D::cadastroCidade || d == &D::cadastroPais
                         || d == &D::cadastroNacionalidade)
                    recarregarListas();
            });
        });
    // Only hides the panel. Its text stays, and the library callback appends to it only while the
    // panel is visible.
    connect(btFecharAlerta, &QToolButton::clicked, pnAlerta, &QWidget::hide);
}

TfrmAcademicoForm *TfrmAcademicoForm::abrir(TSessao &sessao, int cursaCursoId, QWidget *pai)
{
    auto *janela = new TfrmAcademicoForm(sessao, cursaCursoId, pai);
    // The window frees itself on close, so the returned pointer must not be kept past that.
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    return janela;
}

namespace {
// Registers this form as the registro destination, so other screens open a bond's record through
// TDestinosAcademico, parented to the window of the screen that asked.
const TDestinosAcademico::Registro
    Registro(&TDestinosAcademico::registro, [](TSessao &s, QWidget *origem, const TVinculoAcademico &v) {
        TfrmAcademicoForm::abrir(s, v.cursaCurso, TDestinosAcademico::janela(origem));
    });
} // namespace

void TfrmAcademicoForm::showEvent(QShowEvent *evento)
{
    TfrmTemplateForm::showEvent(evento);
    // FCarregado limits loading to the first show. It stays set after a failed load, so a later
    // show does not retry; the form just stays read-only.
    if (FCarregado)
        return;
    FCarregado = true;
    if (!TMensagens::proteger([this] { carregar(); }))
        definirEdicao(false);
}

void TfrmAcademicoForm::carregar()
{
    // the student's row, the pick-lists, the photo
    FDados.abrirAcademico();
    // Cleared first, so a bond without a workload row, where carregarCargaHoraria returns early,
    // shows blank indexes instead of stale ones.
    lbIdaComDs->clear();
    lbIdaSemDs->clear();
    FDados.carregarListas();
    imgFoto->carregar(FSessao, FDados.rgAcademico.valor(QStringLiteral("hash")).toString());
    // entry, bond, course lists, occurrences, workload and the cities' captions
    FDados.abrirIngresso();
    FDados.abrirVinculo();
    // Runs right after abrirVinculo because it reads rgVinculo.
    mostrarVinculo();
    FDados.carregarListasCurso();
    FDados.carregarOcorrencias();
    carregarCargaHoraria();
    FDados.carregarCidades();
    // a page built before the rows arrived shows them now that its lists are filled; the first page
    // is built now
    for (TPaginaAcademico *p : paginasMontadas())
        p->preencherListas();
    for (TRegistro *r : {&FDados.rgAcademico, &FDados.rgIngresso, &FDados.rgVinculo})
        r->mostrar();
    mostrarPaginas();
    pcAcademico->setCurrentIndex(0);
    pagina(0);
    // The diploma button appears only once the student has a diplomation date.
    btDadosDiploma->setVisible(!FDados.rgAcademico.valor(QStringLiteral("data_diplomacao")).isNull());
    // legacy records stay locked
    if (FDados.legado()) {
        lbAlerta->setText(
            QStringLiteral("Atenção: As informações sobre este aluno devem ser conferidas no VELDRA, você "
                           "pode utilizar a opção na barra de ferramentas acima"));
        pnAlerta->show();
        // Must be set before aplicarPermissoes below, which uses it to disable the enrolments
        // button.
        FPodeMatricular = false;
    }
    // the library's answer arrives later and joins whatever the panel already says
    TServicosInstitucionais(FSessao).consultarBiblioteca(
        FDados.rgAcademico.chave().toInt(), this, [this](const QString &texto) {
            // When the legacy alert is showing, the library text goes on a new line under it. When
            // the panel is hidden or empty, for example after the user closed it, the library text
            // replaces the old one.
            lbAlerta->setText(pnAlerta->isVisible() && !lbAlerta->text().isEmpty() ? lbAlerta->text() + u'\n' + texto
                                                                                   : texto);
            pnAlerta->show();
        });
    avisarNotasAbertas();
    TLogClass log(FSessao);
    // Logs the view with every field of the student's row.
    log.AdicionarConteudo(FDados.rgAcademico.registro(), FDados.rgAcademico.registro().count());
    log.SalvarLog(QStringLiteral("academicos"), QStringLiteral("VI"),
                  QStringLiteral("Visualizou os dados do(a) acadêmico(a) '")
                      + FDados.rgAcademico.valor(QStringLiteral("nome")).toString()
                      + QStringLiteral("' e cursa curso [") + QString::number(FCursaCursoId) + u']');
    // Permissions come after the legacy flag and FPodeMatricular are known. The final
    // definirEdicao(false) then sets btAlterar from the fresh FPodeEditar.
    aplicarPermissoes();
    definirEdicao(false);
}

void TfrmAcademicoForm::mostrarVinculo()
{
    const TRegistro &vinculo = FDados.rgVinculo;
    lbRga->setText(vinculo.valor(QStringLiteral("rga_exibido")).toString());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto porcento = [&](const char *coluna) {
        const QVariant v = vinculo.valor(QString::fromLatin1(coluna));
        // Two decimals in Brazilian format, so 87.5 shows "87,50". A null column leaves the label
        // empty.
        return v.isNull() ? QString() : br.toString(v.toDouble(), 'f', 2);
    };
    lbConcluida->setText(porcento("prc_concluida_sem_mat"));
    lbComMat->setText(porcento("prc_concluida_com_mat"));
}

void TfrmAcademicoForm::mostrarPaginas()
{
    for (TPaginaAcademico *p : paginasMontadas())
        p->mostrar();
}

void TfrmAcademicoForm::recarregarListas()
{
    FDados.carregarListas();
    for (TPaginaAcademico *p : paginasMontadas())
        p->preencherListas();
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
    // The structure's own row is used only outside the SERIADO regime and only when exactly one
    // structure row matches. With none or several, the registration's columns are used instead,
    // and extension is required as 0.
    const bool porEstrutura = r.value(QStringLiteral("regime")).toString() != QLatin1String("SERIADO")
        && r.value(QStringLiteral("linhas")).toInt() == 1;
    QList<QVariant> exigida;
    if (porEstrutura)
        for (const char *c : {"e_total", "e_obr", "e_opt", "e_elt", "e_uni", "e_are", "e_ext"})
            exigida << r.value(QString::fromLatin1(c));
    else
        exigida = {r.value(QStringLiteral("ch_total")),
                   r.value(QStringLiteral("ch_obrigatoria")),
                   r.value(QStringLiteral("ch_optativa")),
                   r.value(QStringLiteral("ch_eletiva")),
                   r.value(QStringLiteral("ch_eixo")),
                   r.value(QStringLiteral("ch_faculdade")),
                   QVariant(0)};
    // area-common hours exist only from 2009 on
    if (r.value(QStringLiteral("ano_ingresso")).toInt() < 2009
        && r.value(QStringLiteral("ano_estrutura")).toInt() < 2009)
        exigida[5] = 0;
    QStringList cursada;
    // A bond with an ECC or ECH occurrence shows the consolidated hours frozen at conclusion; any
    // other bond has them computed now.
    if (r.value(QStringLiteral("concluido")).toBool()) {
        for (const char *c :
             {"total", "obrigatorias", "optativas", "eletivas", "comuns_universidade", "comuns_area", "extensao"})
            cursada << r.value(QString::fromLatin1(c)).toString();
    } else {
        cursada = FSessao.Conexao.valor(SqlChCursada, {{QStringLiteral("cc"), FCursaCursoId}}).toString().split(u';');
    }
    // Rows are total, mandatory, optional, elective, university-common, area-common and extension.
    // A position missing from a short list, or a null column, shows "0". The table is assumed to
    // have at least seven rows and two columns, since item(i, c) is dereferenced.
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
    // Each line reads "-<subject> [<year>/<semester>]". No rows means no warning at all.
    while (q.next())
        texto += QStringLiteral("\n-") + q.value(0).toString()
            + QStringLiteral(" [%1/%2]").arg(q.value(1).toString(), q.value(2).toString());
    if (!texto.isEmpty())
        TMensagens::avisar(
            QStringLiteral("Alerta"),
            QStringLiteral("Este aluno esta matriculado nas seguintes disciplinas que ja  possuem resultado "
                           "mas o professor não fechou a turma.")
                + texto);
}

void TfrmAcademicoForm::aplicarPermissoes()
{
    // With a SIAPE, every right is loaded once and each lookup searches that set. Without one,
    // each control is loaded for the session user. direito returns a copy of the shared object
    // after loading, so each result reflects only the control just asked for.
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
    const bool legado = FDados.legado();
    // editing: the record's own right, and for a graduated bond also ALTERAR_EDI
    FPodeEditar = !legado && direito(QStringLiteral("academicos"), gerencia).editar;
    btAlterar->setProperty("direito", QStringLiteral("editar")); // marked for whoever checks a screen's rights
    mnAlterar->setProperty("direito", QStringLiteral("editar"));
    // A bond whose last occurrence is the diploma issuance can be edited only with ALTERAR_EDI as
    // well.
    if (FDados.rgVinculo.valor(QStringLiteral("ultima_ocorrencia_id")).toInt()
        == TIdsFixos::TipoOcorrenciaExpedicaoDiploma)
        FPodeEditar = FPodeEditar && direito(QStringLiteral("ALTERAR_EDI"), QStringLiteral("academico")).editar;
    using D = TDestinosAcademico;
    const auto ligado = [&](QToolButton *b, Destino d, bool permitido) {
        // A button is enabled only when the right allows it and the destination has a registered
        // opener.
        b->setEnabled(permitido && bool(D::registrados().*d));
    };
    ligado(btHistorico, &D::historico, direito(QStringLiteral("HISTORICO_ACADEMICO"), gerencia).consultar);
    ligado(btOcorrencias, &D::ocorrencias, algum(direito(QStringLiteral("OCORRENCIAS_ACADEMICO"), gerencia)));
    ligado(btMatriculas, &D::matriculas,
           FPodeMatricular && algum(direito(QStringLiteral("MATRICULAS_ACADEMICO"), gerencia)));
    ligado(btMatriculasNaoAtivas, &D::matriculasNaoAtivas,
           direito(QStringLiteral("MATRICULAS_CANCELADAS"), gerencia).consultar);
    // History import is only for these entry acronyms, and it also needs the novo right.
    static const QStringList reingressos = {QStringLiteral("REA"), QStringLiteral("REI"), QStringLiteral("ICG"),
                                            QStringLiteral("ICH"), QStringLiteral("IDI")};
    ligado(btImportarHistorico, &D::importarHistorico,
           reingressos.contains(FDados.siglaIngresso())
               && direito(QStringLiteral("IMPORTAR_HISTORICO"), gerencia).novo);
    ligado(btOcorrenciasFinais, &D::ocorrenciasFinais, true);
    ligado(btCompilacao, &D::compilacao,
           !legado && algum(direito(QStringLiteral("COMPILACAO_DADOS_ACADEMICO"), gerencia)));
    ligado(btEnade, &D::enade, algum(direito(QStringLiteral("ENADE_ACADEMICO"), gerencia)));
    // Always enabled here; the exclusion and permission checks run on click.
    btMudarCurso->setEnabled(true);
    btMobilidadeInterna->setEnabled(algum(direito(QStringLiteral("MOBILIDADE_INTERNA"), gerencia)));
    btDadosDiploma->setEnabled(!legado && FPodeEditar);
    // VELDRA is offered only for legacy records.
    btVeldra->setEnabled(legado);
    btMatriculaOnline->setEnabled(!legado && algum(direito(QStringLiteral("MATRICULA_ONLINE"), gerencia)));
    const QString cadastro = QStringLiteral("Cadastro");
    ligado(btUf, &D::cadastroUf, algum(direito(QStringLiteral("estados"), cadastro)));
    ligado(btCidade, &D::cadastroCidade, algum(direito(QStringLiteral("cidades"), cadastro)));
    ligado(btPais, &D::cadastroPais, algum(direito(QStringLiteral("pais"), cadastro)));
    ligado(btNacionalidade, &D::cadastroNacionalidade,
           algum(direito(QStringLiteral("nacionalidades"), QStringLiteral("Tabelas"))));
}

void TfrmAcademicoForm::abrirDestino(Destino destino, bool modal)
{
    // A destination with no registered opener is silently skipped. The bond is passed as the
    // student's key plus this bond's id.
    const TDestinosAcademico::Abrir abrir = TDestinosAcademico::registrados().*destino;
    if (abrir)
        abrir(FSessao, modal ? this : parentWidget(), {FDados.rgAcademico.chave().toInt(), FCursaCursoId});
}

void TfrmAcademicoForm::definirEdicao(bool editando)
{
    FDados.editando = editando;
    for (TPaginaAcademico *p : paginasMontadas())
        p->definirEdicao(editando);
    habilitarComMotivo(btAlterar,
                       {{!editando, TMotivo::ForaEdicao},
                        {!FDados.legado(), QStringLiteral("Registro legado: confira as informações no VELDRA")},
                        {FPodeEditar, TMotivo::semPermissao(QStringLiteral("alterar"))}});
    habilitarComMotivo(btSalvar, {{editando, TMotivo::EmEdicao}});
    habilitarComMotivo(btCancelar, {{editando, TMotivo::EmEdicao}});
    // Mirrors btAlterar's state and tooltip, so it has to follow btAlterar's update.
    habilitarComMotivo(mnAlterar, {{btAlterar->isEnabled(), btAlterar->toolTip()}});
    mnSalvar->setEnabled(editando);
    mnSalvarFechar->setEnabled(editando);
    // Printing stays off in both modes.
    mnImprimir->setEnabled(false);
}

void TfrmAcademicoForm::alterar()
{
    // No-op for interns, users without the edit right, or a form already editing.
    if (recusarEstagiario(FSessao) || !FPodeEditar || editando())
        return;
    FDados.rgAcademico.editar();
    FDados.rgIngresso.editar();
    FDados.rgVinculo.editar();
    // The snapshots are taken after editar(), so they hold the values at the start of this edit.
    FAntesAcademico = FDados.rgAcademico.registro();
    FAntesIngresso = FDados.rgIngresso.registro();
    FAntesVinculo = FDados.rgVinculo.registro();
    definirEdicao(true);
}

void TfrmAcademicoForm::cancelar()
{
    FDados.rgAcademico.cancelar();
    FDados.rgIngresso.cancelar();
    FDados.rgVinculo.cancelar();
    FAntesAcademico = FAntesIngresso = FAntesVinculo = QSqlRecord();
    // Cities and occurrences are reloaded and the pages redrawn from the restored records, so
    // nothing typed during the edit remains shown.
    FDados.carregarCidades();
    FDados.carregarOcorrencias();
    mostrarPaginas();
    definirEdicao(false);
}

void TfrmAcademicoForm::mostrarNacionalidade()
{
    // Index 3 is the documents page, per the tab order in ligarBotoes. The slot is null until that
    // page is built, and the cast is unchecked.
    if (auto *documentos = static_cast<TPaginaAcademicoDocumentos *>(FPaginas[3]))
        documentos->mostrarNacionalidade();
}

void TfrmAcademicoForm::changeEvent(QEvent *evento)
{
    TfrmTemplateForm::changeEvent(evento);
    // The formation check runs once per window, on the first activation after loading, so it is
    // not repeated at every focus change.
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
    // changing the course changes the bond: a view right on the control is not enough
    if (!TPermissoes(FSessao).podeEditar(QStringLiteral("MUDAR_CURSO_ALUNO"))) {
        TMensagens::avisar(QStringLiteral("Alerta"), MsgSemPermissao);
        return false;
    }
    return true;
}

void TfrmAcademicoForm::mudarCurso()
{
    // Looks only at the occurrence the bond marks as its last one, unlike mobilidadeInterna, which
    // takes the highest ordem.
    if (FSessao.Conexao.valor(SqlCategoriaUltima, {{QStringLiteral("cc"), FCursaCursoId}}).toString()
        == QLatin1String("EXC")) {
        TMensagens::avisar(QStringLiteral("Atenção"),
                           QStringLiteral("Operação não permitida, o aluno já recebeu exclusão"));
        return;
    }
    if (!podeMudarCurso())
        return;
    abrirDestino(&TDestinosAcademico::mudarCurso, true);
}

void TfrmAcademicoForm::mobilidadeInterna()
{
    if (FSessao.Conexao.valor(SqlCategoriaMaiorOrdem, {{QStringLiteral("cc"), FCursaCursoId}}).toString()
        == QLatin1String("EXC")) {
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
    // Records are reloaded only outside editing, so a pending edit is not overwritten by the
    // reread rows.
    if (TfrmInformarDados::informarDiploma(FSessao, FCursaCursoId, this) && !editando()) {
        FDados.abrirAcademico();
        FDados.abrirVinculo();
        mostrarVinculo();
        mostrarPaginas();
        btDadosDiploma->setVisible(!FDados.rgAcademico.valor(QStringLiteral("data_diplomacao")).isNull());
    }
}
