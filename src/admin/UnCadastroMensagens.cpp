/*
 * Builds and runs the editor for one notice: one group of two menu buttons picks the audience, and
 * one group of date, time, type, system, title and text fields edits the notice itself. The fields
 * are bound to columns of one secretaria.sys_mensagens row through QueryEdit. The audience lives
 * in FTipo and FUnidade and reaches the record only in gravar. On show, the faculty menu is filled
 * from the database, and then either the whole university is chosen (new notice) or the stored
 * audience is read back onto the buttons. Choosing a faculty or the university rebuilds the course
 * menu from that choice.
 */
#include "UnCadastroMensagens.h"

#include "core/UnIdsFixos.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Reads the whole row of the notice by id; a null id matches no row.
const QString SqlMensagem = QStringLiteral("SELECT * FROM secretaria.sys_mensagens WHERE id = :id");
// the faculty (and its unit) of a stored faculty or course unit, and the course's name
const QString SqlEscopo = QStringLiteral(
    "SELECT f.id, f.nome, (SELECT min(fu.id) FROM secretaria.unidades_kwen fu WHERE fu.faculdade_id = f.id "
    "AND fu.tipo = 'F') AS unidade_faculdade, '[' || c.codigo || ']' || r.nome AS curso "
    "FROM secretaria.unidades_kwen u "
    "LEFT JOIN secretaria.cursos c ON c.id = u.curso_id "
    "LEFT JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "JOIN secretaria.faculdades f ON f.id = coalesce(u.faculdade_id, c.faculdade_id) "
    "WHERE u.id = :unidade");

// Used both as menu entry and as button caption, so the text is the same wherever the choice is
// made.
const QString TodaUniversidade = QStringLiteral("Toda a universidade");
const QString TodaFaculdade = QStringLiteral("Toda a faculdade");

// Drop-down button whose whole face opens the menu on click, showing text only; the menu's actions
// set the caption themselves.
QToolButton *botaoMenu(QWidget *pai, const char *nome, QMenu *menu)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setMinimumWidth(260);
    return b;
}

// Date field with a calendar pop-up and a day/month/year display.
QDateEdit *campoData(QWidget *pai, const char *nome)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

// Time field typed as digits around a colon, at most five characters such as 08:30, with blanks
// shown as underscores.
QLineEdit *campoHora(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("90:00;_"));
    e->setMaxLength(5);
    e->setFixedWidth(64);
    return e;
}
} // namespace

// Opened from the list of system messages on one message.
const TDescritorTela TfrmCadastroMensagens::Descritor({.modo = ModoAbertura::Modal,
                                                       .fabrica = construirFicha<TfrmCadastroMensagens>});

// The widgets are created first. Then QueryEdit is pointed at the table, the row query and its id,
// given defaults, and bound field by field to the widgets. The audience columns tipo and
// unidade_id get no widget; gravar copies them in from FTipo and FUnidade.
TfrmCadastroMensagens::TfrmCadastroMensagens(TSessao &sessao, const QVariant &id, QWidget *parent)
    : TfrmBaseEdit(sessao, parent)
{
    setObjectName(QStringLiteral("frmCadastroMensagens"));
    setWindowTitle(QStringLiteral("Cadastrar mensagens"));
    btSalvarNovo->hide();

    gbEnviarPara = new QGroupBox(QStringLiteral("Enviar para"), corpo);
    gbEnviarPara->setObjectName(QStringLiteral("gbEnviarPara"));
    mnFaculdades = new QMenu(gbEnviarPara);
    mnFaculdades->setObjectName(QStringLiteral("mnFaculdades"));
    mnCursos = new QMenu(gbEnviarPara);
    mnCursos->setObjectName(QStringLiteral("mnCursos"));
    btFaculdade = botaoMenu(gbEnviarPara, "btFaculdade", mnFaculdades);
    btCurso = botaoMenu(gbEnviarPara, "btCurso", mnCursos);
    auto *formEscopo = new QFormLayout(gbEnviarPara);
    formEscopo->addRow(QStringLiteral("Faculdade:"), btFaculdade);
    formEscopo->addRow(QStringLiteral("Curso:"), btCurso);

    gbMensagem = new QGroupBox(QStringLiteral("Mensagem"), corpo);
    gbMensagem->setObjectName(QStringLiteral("gbMensagem"));
    edtDataInicio = campoData(gbMensagem, "edtDataInicio");
    edtDataFim = campoData(gbMensagem, "edtDataFim");
    edtHoraInicio = campoHora(gbMensagem, "edtHoraInicio");
    edtHoraFim = campoHora(gbMensagem, "edtHoraFim");
    edtTitulo = new QLineEdit(gbMensagem);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    // Titles are capped at 150 characters as they are typed.
    edtTitulo->setMaxLength(150);
    edtTexto = new QPlainTextEdit(gbMensagem);
    edtTexto->setObjectName(QStringLiteral("edtTexto"));
    // Tab moves focus out of the text box instead of typing a tab character.
    edtTexto->setTabChangesFocus(true);
    cbTipoMensagem = new QComboBox(gbMensagem);
    cbTipoMensagem->setObjectName(QStringLiteral("cbTipoMensagem"));
    // Each item carries its stored value as item data beside the shown label.
    cbTipoMensagem->addItem(QStringLiteral("Alerta"), QStringLiteral("ALERTA"));
    cbTipoMensagem->addItem(QStringLiteral("Mensagem"), QStringLiteral("MENSAGEM"));
    cbSistema = new QComboBox(gbMensagem);
    cbSistema->setObjectName(QStringLiteral("cbSistema"));
    // For these systems the shown name and the item data are the same text.
    for (const char *s : {"TORVELO-Professor", "TORVELO-Oferta", "TORVELO-Coordenador"})
        cbSistema->addItem(QString::fromLatin1(s), QString::fromLatin1(s));
    // the other systems look for the name without the accent
    cbSistema->addItem(QStringLiteral("TORVELO-Acadêmico"), QStringLiteral("TORVELO-Academico"));
    cbSistema->addItem(QStringLiteral("TORVELO-Matricula"), QStringLiteral("TORVELO-Matricula"));

    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Início:"), gbMensagem));
    periodo->addWidget(edtDataInicio);
    periodo->addWidget(edtHoraInicio);
    periodo->addSpacing(16);
    periodo->addWidget(new QLabel(QStringLiteral("Fim:"), gbMensagem));
    periodo->addWidget(edtDataFim);
    periodo->addWidget(edtHoraFim);
    periodo->addStretch();
    auto *formMensagem = new QFormLayout(gbMensagem);
    formMensagem->addRow(QStringLiteral("Exibir:"), periodo);
    formMensagem->addRow(QStringLiteral("Tipo:"), cbTipoMensagem);
    formMensagem->addRow(QStringLiteral("Sistema:"), cbSistema);
    formMensagem->addRow(QStringLiteral("Título:"), edtTitulo);
    formMensagem->addRow(QStringLiteral("Texto:"), edtTexto);

    auto *coluna = new QVBoxLayout(corpo);
    coluna->addWidget(gbEnviarPara);
    coluna->addWidget(gbMensagem, 1);
    resize(620, 480);

    QueryEdit.definirTabela(QStringLiteral("secretaria.sys_mensagens"));
    QueryEdit.definirSql(SqlMensagem);
    QueryEdit.definirParametros({{QStringLiteral("id"), id}});
    // Dates default to today, the type to ALERTA and the system to the first entry, matching the
    // item data added above.
    const QDate hoje = QDate::currentDate();
    QueryEdit.definirPadroes({{QStringLiteral("data_cadastro"), hoje},
                              {QStringLiteral("data_inicio"), hoje},
                              {QStringLiteral("data_fim"), hoje},
                              {QStringLiteral("tipo_mensagem"), QStringLiteral("ALERTA")},
                              {QStringLiteral("sistema"), QStringLiteral("TORVELO-Professor")}});
    QueryEdit.vincular(edtDataInicio, QStringLiteral("data_inicio"));
    QueryEdit.vincular(edtDataFim, QStringLiteral("data_fim"));
    QueryEdit.vincular(edtHoraInicio, QStringLiteral("hora_inicio"));
    QueryEdit.vincular(edtHoraFim, QStringLiteral("hora_fim"));
    QueryEdit.vincular(edtTitulo, QStringLiteral("titulo"));
    QueryEdit.vincular(edtTexto, QStringLiteral("texto"));
    QueryEdit.vincular(cbTipoMensagem, QStringLiteral("tipo_mensagem"));
    QueryEdit.vincular(cbSistema, QStringLiteral("sistema"));
}

// The faculty menu is built in every case; then a new record gets the whole university as its
// audience, and an existing one shows its stored audience.
void TfrmCadastroMensagens::FormShow()
{
    TfrmBaseEdit::FormShow();
    montarFaculdades();
    if (QueryEdit.estado() == TRegistro::Estado::Inserindo)
        escolherUniversidade();
    else
        mostrarEscopoGravado();
}

// Clears and refills the menu, so showing the form again adds no duplicate entries. The first
// entry picks the whole university, and each query row (faculty id, name, unit) becomes one
// action.
void TfrmCadastroMensagens::montarFaculdades()
{
    mnFaculdades->clear();
    mnFaculdades->addAction(TodaUniversidade, this, [this] { escolherUniversidade(); });
    // TIdsFixos::FaculdadeForaDasListas goes in as the excluida parameter of the shared list
    // query.
    QSqlQuery q = sessao.Conexao.executar(TListasReferencia::SqlFaculdadesDosAvisos,
                                          {{QStringLiteral("excluida"), TIdsFixos::FaculdadeForaDasListas}});
    while (q.next()) {
        const int faculdade = q.value(0).toInt();
        const QString nome = q.value(1).toString();
        const QVariant unidade = q.value(2);
        // Captured by value so each action keeps its own row's id, name and unit. The choice runs
        // under TMensagens::proteger because it queries the faculty's courses.
        mnFaculdades->addAction(
            nome, this, [=, this] { TMensagens::proteger([&] { escolherFaculdade(faculdade, nome, unidade); }); });
    }
}

// A null FUnidadeFaculdade marks that no faculty is chosen, and escolherTodaFaculdade relies on
// it. The course menu is rebuilt with only the whole-faculty entry.
void TfrmCadastroMensagens::escolherUniversidade()
{
    btFaculdade->setText(TodaUniversidade);
    FUnidadeFaculdade = QVariant();
    FTipo = QStringLiteral("U");
    FUnidade = TIdsFixos::UnidadeUniversidade;
    montarCursos(QVariant());
}

// The faculty unit is kept twice: FUnidade is overwritten when a course is picked and
// FUnidadeFaculdade is not, so Toda a faculdade can return to it. Example: faculty unit 12 gives
// F/12; course unit 40 then gives C/40; Toda a faculdade then gives F/12 again.
void TfrmCadastroMensagens::escolherFaculdade(int faculdade, const QString &nome, const QVariant &unidade)
{
    btFaculdade->setText(nome);
    FUnidadeFaculdade = unidade;
    FTipo = QStringLiteral("F");
    FUnidade = unidade;
    montarCursos(faculdade);
}

// Every rebuild starts with the whole-faculty entry and resets the caption to it, so a course
// picked under another faculty is not left showing. With a null faculty nothing is queried and the
// menu holds only that entry; otherwise each query row gives a course label and its unit.
void TfrmCadastroMensagens::montarCursos(const QVariant &faculdade)
{
    mnCursos->clear();
    mnCursos->addAction(TodaFaculdade, this, [this] { escolherTodaFaculdade(); });
    btCurso->setText(TodaFaculdade);
    if (faculdade.isNull())
        return;
    QSqlQuery q = sessao.Conexao.executar(TListasReferencia::SqlCursosDosAvisos,
                                          {{QStringLiteral("faculdade"), faculdade}});
    while (q.next()) {
        const QString nome = q.value(0).toString();
        const QVariant unidade = q.value(1);
        mnCursos->addAction(nome, this, [=, this] { escolherCurso(nome, unidade); });
    }
}

// Returns the audience from a course to its faculty, using the unit saved by escolherFaculdade.
void TfrmCadastroMensagens::escolherTodaFaculdade()
{
    btCurso->setText(TodaFaculdade);
    if (FUnidadeFaculdade.isNull())
        return; // still the whole university
    FTipo = QStringLiteral("F");
    FUnidade = FUnidadeFaculdade;
}

// Only the audience and caption change; the faculty and its saved unit stay as they were.
void TfrmCadastroMensagens::escolherCurso(const QString &nome, const QVariant &unidade)
{
    btCurso->setText(nome);
    FTipo = QStringLiteral("C");
    FUnidade = unidade;
}

// Reads the stored type and unit and looks the unit up in SqlEscopo, which gives the faculty id,
// the faculty name, the faculty's unit and the course label.
void TfrmCadastroMensagens::mostrarEscopoGravado()
{
    const QString tipo = QueryEdit.valor(QStringLiteral("tipo")).toString();
    const QVariant unidade = QueryEdit.valor(QStringLiteral("unidade_id"));
    QSqlQuery q = sessao.Conexao.executar(SqlEscopo, {{QStringLiteral("unidade"), unidade}});
    // Type U, an empty type, or a unit with no matching row shows the university caption with a
    // prompt on the course button. Example: stored tipo U with unidade_id 3 ends with FTipo U and
    // FUnidade 3, not the fixed university id.
    if ((tipo != QLatin1String("F") && tipo != QLatin1String("C")) || !q.next()) {
        escolherUniversidade();
        btCurso->setText(QStringLiteral("Selecione uma faculdade..."));
        // a unit that no longer resolves keeps what was stored until someone chooses again
        if (!tipo.isEmpty()) {
            FTipo = tipo;
            FUnidade = unidade;
        }
        return;
    }
    // The order matters. escolherFaculdade rebuilds the course menu and sets the audience F to the
    // faculty unit; for a course, escolherCurso then overrides the caption and audience with the
    // stored unit.
    escolherFaculdade(q.value(0).toInt(), q.value(1).toString(), q.value(2));
    if (tipo == QLatin1String("C"))
        escolherCurso(q.value(3).toString(), unidade);
}

// The audience fields are written into the record before the base save, since no widget is bound
// to them.
void TfrmCadastroMensagens::gravar()
{
    QueryEdit.definirValor(QStringLiteral("tipo"), FTipo);
    QueryEdit.definirValor(QStringLiteral("unidade_id"), FUnidade);
    QueryEdit.gravar();
}
