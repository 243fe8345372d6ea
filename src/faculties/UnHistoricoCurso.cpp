/*
 * Edit screen for a course's registrations. The tab bar holds one tab per registration, newest id
 * first, and each tab's data is the registration id. QueryEdit edits the chosen tab's row of
 * secretaria.registros_curso through the bound widgets. FormShow sets the title and builds the
 * tabs; changing tab cancels any pending edit and reopens QueryEdit on the new id. novoRegistro
 * adds a tab with null data and starts an insert prefilled from the latest registration. gravar
 * saves that insert, points the course at its open registration and runs the bond update. After
 * the base's save-and-new, the tabs are rebuilt and another new registration is started.
 */
#include "UnHistoricoCurso.h"

#include "UnFormacaoQualificacaoCurso.h"
#include "UnPartesCursos.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnCampoData.h"
#include "forms/UnConstrutorForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The LEFT JOIN still yields the code of a course with no current registration, with a null name.
const QString SqlCurso = QStringLiteral(
    "SELECT c.codigo, r.nome FROM secretaria.cursos c "
    "LEFT JOIN secretaria.registros_curso r ON r.id = c.registro_atual WHERE c.id = :curso");
// The first row, and so the first tab, is the registration with the highest id; ids of zero or
// below are left out.
const QString SqlRegistros = QStringLiteral(
    "SELECT id, ano_inicio, fim_funcionamento, inicio_funcionamento FROM secretaria.registros_curso "
    "WHERE curso_id = :curso AND id > 0 ORDER BY id DESC, inicio_funcionamento DESC");
// All columns are read, so novoRegistro can copy any of them from the latest registration.
const QString SqlUltimo = QStringLiteral(
    "SELECT * FROM secretaria.registros_curso WHERE id > 0 AND curso_id = :curso ORDER BY id DESC LIMIT 1");
// The open registration is the one with no end date, and the highest id wins when there are
// several; gravar runs this after the insert, inside the same transaction.
const QString SqlAtual = QStringLiteral(
    "SELECT id FROM secretaria.registros_curso WHERE curso_id = :curso AND fim_funcionamento IS NULL "
    "ORDER BY id DESC LIMIT 1");
const QString SqlApontar = QStringLiteral("UPDATE secretaria.cursos SET registro_atual = :registro WHERE id = :curso");
const QString SqlMoverVinculos = QStringLiteral("SELECT secretaria.atualizar_alunos_registro_curso(:curso)");
// The unsaved tab's data stays null, which is how abrirAba recognises it.
const QString TextoNovo = QStringLiteral("Novo cadastro");
} // namespace

// Like the formation dialog, the registered screen opens with course 0.
const TDescritorTela TfrmHistoricoCurso::Descritor({.controle = QStringLiteral("cursos"),
                                                    .area = QStringLiteral("Cadastro"),
                                                    .modo = ModoAbertura::Modal,
                                                    .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                        return new TfrmHistoricoCurso(s, 0, pai);
                                                    }});

// The list is built once and returned by reference, and novoRegistro copies it before adding to
// it. It includes curso_id, so the new row belongs to the same course, but it leaves out the
// working dates.
const QStringList &TfrmHistoricoCurso::colunasCopiadas()
{
    static const QStringList lista{
        "curso_id", "nome", "vagas", "ch_cfe", "ch_optativa", "ch_eixo", "ch_eletiva", "ch_obrigatoria", "ch_total",
        "cod_instituicao_convenio", "cod_integracao", "cod_turno", "enade", "limite_maximo", "limite_minimo",
        "modalidade", "ncriacao_mec", "nreconhecimento_mec", "nreconhecimento_kwen", "tipo_integracao", "turno",
        "nivel_integracao", "coordenador_id", "ano_inicio", "semestre_inicio", "ano_encerramento",
        "semestre_encerramento"};
    return lista;
}

TfrmHistoricoCurso::TfrmHistoricoCurso(TSessao &sessao, int curso, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FCurso(curso)
{
    setObjectName(QStringLiteral("frmHistoricoCurso"));
    setWindowTitle(QStringLiteral("Histórico do curso"));
    btNovo = barra->botao(QStringLiteral("Registro"), QStringLiteral("btNovo"), QStringLiteral("Novo"), TIcone::Novo);
    btAlunosRegistro = barra->botao(QStringLiteral("Registro"), QStringLiteral("btAlunosRegistro"),
                                    QStringLiteral("Alunos no Registro Curso"), TIcone::Procurar);
    habilitarComMotivo(btAlunosRegistro, {{false, TMotivo::SemTela}});
    btFormacao = barra->botao(QStringLiteral("Registro"), QStringLiteral("btFormacao"),
                              QStringLiteral("Formação e Qualificação"), TIcone::Editar);
    // The dialog lives on the stack and is destroyed when its modal run returns; it takes FCurso
    // as it is at click time.
    aoAcionar(btFormacao, this, protegido(this, [this] {
                  TfrmFormacaoQualificacaoCurso formacoes(this->sessao, FCurso, this);
                  TMensagens::executar(formacoes);
              }));
    // The editors must exist before the loop below binds them to columns.
    montarCampos();
    QueryEdit.definirTabela(QStringLiteral("secretaria.registros_curso"));
    // cbTurno is bound like the others, and mostrarTurno adds any code missing from its list.
    for (auto [editor, coluna] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {edtVagas, "vagas"}, {edtReconhecimentoMec, "nreconhecimento_mec"},
             {edtAprovacaoKwen, "nreconhecimento_kwen"}, {edtLimiteMinimo, "limite_minimo"},
             {edtLimiteMaximo, "limite_maximo"}, {edtCodIntegracao, "cod_integracao"},
             {cbTipoIntegracao, "tipo_integracao"}, {cbModalidade, "modalidade"}, {dtInicio, "inicio_funcionamento"},
             {dtFim, "fim_funcionamento"}, {cbTurno, "turno"}, {ckEnade, "enade"}, {edtEixo, "eixo_tecnologico"},
             {memCompetencias, "competencias_profissionais"}})
        QueryEdit.vincular(editor, QString::fromLatin1(coluna));
    // Each tab change reopens QueryEdit. Code that rebuilds the tabs blocks this signal and calls
    // abrirAba itself, exactly once.
    connect(tabRegistros, &QTabBar::currentChanged, this,
            [this](int i) { TMensagens::proteger([this, i] { abrirAba(i); }); });
    conectarProtegido(btNovo, &QToolButton::clicked, this, &TfrmHistoricoCurso::novoRegistro);
    // This handler is not wrapped, since modalidadeMudou touches only the widgets.
    connect(cbModalidade, &QComboBox::currentIndexChanged, this, &TfrmHistoricoCurso::modalidadeMudou);
    // after the base's own handler, which has saved and started an empty record
    connect(btSalvarNovo, &QToolButton::clicked, this, [this] {
        // exchange both reads the flag and clears it. A save that threw never set the flag and
        // triggers nothing, and each successful save triggers one rebuild.
        if (std::exchange(FGravouAgora, false))
            TMensagens::proteger([this] {
                carregarAbas();
                novoRegistro();
            });
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmHistoricoCurso::montarCampos()
{
    using namespace TPartesCursos;
    auto *raiz = new QVBoxLayout(corpo);
    lbCurso = new QLabel(corpo);
    lbCurso->setObjectName(QStringLiteral("lbCurso"));
    raiz->addWidget(lbCurso);
    tabRegistros = new QTabBar(corpo);
    tabRegistros->setObjectName(QStringLiteral("tabRegistros"));
    raiz->addWidget(tabRegistros);
    auto *form = new QFormLayout;
    raiz->addLayout(form);
    edtVagas = new QSpinBox(corpo);
    edtVagas->setObjectName(QStringLiteral("edtVagas"));
    // The vacancies range from 0 to 999.
    edtVagas->setRange(0, 999);
    form->addRow(QStringLiteral("Vagas:"), edtVagas);
    // These two fields are kept in capitals, with at most 255 characters.
    edtReconhecimentoMec = maiusculas(form, "edtReconhecimentoMec", QStringLiteral("Reconhecimento pelo MEC:"), 255);
    edtAprovacaoKwen = maiusculas(form, "edtAprovacaoKwen", QStringLiteral("Aprovação pela KWEN:"), 255);
    // Each limit is a number of years from 0 to 30 with one decimal, such as 4.5.
    edtLimiteMinimo = anos(form, "edtLimiteMinimo", QStringLiteral("Limite minimo de anos:"));
    edtLimiteMaximo = anos(form, "edtLimiteMaximo", QStringLiteral("Limite maximo de anos:"));
    edtCodIntegracao = TConstrutorForm::texto(form, "edtCodIntegracao", QStringLiteral("Código de Integração:"), 30);
    // The stored values are E, C and X.
    cbTipoIntegracao = opcoes(form, "cbTipoIntegracao", QStringLiteral("Tipo integração"),
                              {{QStringLiteral("E-MEC"), QStringLiteral("E")},
                               {QStringLiteral("CAPES"), QStringLiteral("C")},
                               {QStringLiteral("SEM CÓDIGO"), QStringLiteral("X")}});
    cbModalidade = opcoes(form, "cbModalidade", QStringLiteral("Modalidade [PINGIFES]"), Modalidades);
    dtInicio = novaDataOpcional(QStringLiteral("dtInicio"), corpo);
    form->addRow(QStringLiteral("Data inicio:"), dtInicio);
    dtFim = novaDataOpcional(QStringLiteral("dtFim"), corpo);
    form->addRow(QStringLiteral("Data fim:"), dtFim);
    cbTurno = listaTurnos(form, "cbTurno", QStringLiteral("Turno:"));
    ckEnade = new QCheckBox(QStringLiteral("ENADE"), corpo);
    ckEnade->setObjectName(QStringLiteral("ckEnade"));
    form->addRow(ckEnade);
    edtEixo = TConstrutorForm::texto(form, "edtEixo", QStringLiteral("Eixo Tecnológico:"), 255);
    memCompetencias = new QPlainTextEdit(corpo);
    memCompetencias->setObjectName(QStringLiteral("memCompetencias"));
    // Tab moves the focus instead of typing a tab character.
    memCompetencias->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Competências Profissionais:"), memCompetencias);
}

void TfrmHistoricoCurso::FormShow()
{
    // If the course is not found, FTitulo keeps its earlier value, which is empty at first.
    QSqlQuery q = sessao.Conexao.executar(SqlCurso, {{QStringLiteral("curso"), FCurso}});
    if (q.next())
        FTitulo = TPartesCursos::tituloCurso(q.value(0), q.value(1));
    lbCurso->setText(FTitulo);
    setWindowTitle(FTitulo);
    carregarAbas();
}

void TfrmHistoricoCurso::carregarAbas()
{
    {
        // The blocker lasts only for this block, so rebuilding fires no tab changes and abrirAba
        // runs once after it.
        const QSignalBlocker bloqueio(tabRegistros);
        while (tabRegistros->count() > 0)
            tabRegistros->removeTab(0);
        QSqlQuery q = sessao.Conexao.executar(SqlRegistros, {{QStringLiteral("curso"), FCurso}});
        while (q.next()) {
            const QString ano = q.value(1).toString();
            // An open registration from 2015 reads "2015[Atual]"; one ending on 2019-06-30 reads
            // "2015 a 2019".
            const int i = tabRegistros->addTab(q.value(2).isNull()
                                                   ? ano + QStringLiteral("[Atual]")
                                                   : ano + QStringLiteral(" a ") + QString::number(q.value(2).toDate().year()));
            tabRegistros->setTabData(i, q.value(0));
        }
        // With no tabs the index stays -1, and abrirAba then gets an invalid QVariant and uses id
        // 0.
        tabRegistros->setCurrentIndex(0);
    }
    abrirAba(tabRegistros->currentIndex());
}

void TfrmHistoricoCurso::abrirAba(int indice)
{
    // Any pending edit or insert is dropped before another row is loaded.
    QueryEdit.cancelar();
    // leaving a new registration unsaved drops its tab
    for (int i = tabRegistros->count() - 1; i >= 0; --i)
        if (i != indice && tabRegistros->tabData(i).isNull()) {
            const QSignalBlocker bloqueio(tabRegistros);
            tabRegistros->removeTab(i);
        }
    // The current index is read again because removing tabs before it has moved it.
    const QVariant id = tabRegistros->tabData(tabRegistros->currentIndex());
    // A null id, from the new tab or from having no tab, becomes 0.
    QueryEdit.definirParametros({{QStringLiteral("id"), id.isNull() ? QVariant(0) : id}});
    if (!QueryEdit.abrir())
        return;
    // The row is put in edit mode at once, so validar and modalidadeMudou see it as being edited.
    QueryEdit.editar();
    // A shift code missing from the list is still shown.
    TPartesCursos::mostrarTurno(cbTurno, QueryEdit.valor(QStringLiteral("turno")).toString());
    modalidadeMudou();
}

void TfrmHistoricoCurso::novoRegistro()
{
    // With no registration at all, nothing happens, so the first registration cannot be started
    // here.
    QSqlQuery q = sessao.Conexao.executar(SqlUltimo, {{QStringLiteral("curso"), FCurso}});
    if (!q.next())
        return;
    const QSqlRecord ultimo = q.record();
    // The latest registration must have an end date before another may start.
    if (ultimo.isNull(QStringLiteral("fim_funcionamento"))) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Para cadastrar um novo registro de historico de curso você deve encerrar o "
                                          "registro atual. Para prosseguir informe a data de fim de funciomamento."));
        return;
    }
    {
        const QSignalBlocker bloqueio(tabRegistros);
        // Signals are blocked so abrirAba does not run and cancel the insert about to start; the
        // tab's data is null.
        tabRegistros->setCurrentIndex(tabRegistros->insertTab(0, TextoNovo));
    }
    QueryEdit.cancelar();
    QueryEdit.inserir(ultimo);
    // The diploma is copied only when it is positive, and the axis and competences only for the
    // technological modality.
    QStringList colunas = colunasCopiadas();
    if (ultimo.value(QStringLiteral("curso_diploma_id")).toInt() > 0)
        colunas << QStringLiteral("curso_diploma_id");
    if (ultimo.value(QStringLiteral("modalidade")).toString() == TPartesCursos::Tecnologico)
        colunas << QStringLiteral("eixo_tecnologico") << QStringLiteral("competencias_profissionais");
    for (const QString &c : colunas)
        QueryEdit.definirValor(c, ultimo.value(c));
    // The copied shift and modality then set the shift box and the axis fields' state.
    TPartesCursos::mostrarTurno(cbTurno, ultimo.value(QStringLiteral("turno")).toString());
    modalidadeMudou();
}

// Eixo and competências are usable only for the technological modality. They are cleared only
// while QueryEdit is editing, so the clearing becomes part of the pending change.
void TfrmHistoricoCurso::modalidadeMudou()
{
    const bool tecnologico = cbModalidade->currentData().toString() == TPartesCursos::Tecnologico;
    edtEixo->setEnabled(tecnologico);
    memCompetencias->setEnabled(tecnologico);
    if (!tecnologico && QueryEdit.editando()) {
        edtEixo->clear();
        memCompetencias->clear();
    }
}

// Nothing is valid outside editing. The start date must be on or after 1 January 2000, so
// 1999-12-31 fails with MsgDataInvalida.
bool TfrmHistoricoCurso::validar()
{
    if (!QueryEdit.editando())
        return false;
    if (dtInicio->date() >= QDate(2000, 1, 1))
        return true;
    TMensagens::erro(QStringLiteral("Alerta"), TPartesCursos::MsgDataInvalida);
    return false;
}

void TfrmHistoricoCurso::gravar()
{
    // A change to an existing registration is saved alone, and the flag still lets save-and-new
    // rebuild the tabs.
    if (QueryEdit.estado() != TRegistro::Estado::Inserindo) {
        QueryEdit.gravar();
        FGravouAgora = true;
        return;
    }
    // the new registration, the course's pointer and the bonds moved to it go together or not at all
    const Parametros curso{{QStringLiteral("curso"), FCurso}};
    // The insert runs before SqlAtual, so the new row is visible to that query within the same
    // transaction.
    try {
        TTransacao transacao(sessao.Conexao);
        QueryEdit.gravar();
        sessao.Conexao.executar(
            SqlApontar, {{QStringLiteral("registro"), sessao.Conexao.valor(SqlAtual, curso)}, {QStringLiteral("curso"), FCurso}});
        sessao.Conexao.executar(SqlMoverVinculos, curso);
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // As in the formation dialog, only errors on a live connection are shown, here with the
        // database's own message first.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"),
                         e.mensagem()
                             + QStringLiteral("  Ocorreu um erro ao realizar esta operação, entre em contato com o "
                                              "suporte"));
        throw ErroExplicado();
    }
    // The flag is reached only when no exception left the transaction.
    FGravouAgora = true;
}
