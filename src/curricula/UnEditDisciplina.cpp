/*
 * Edits one discipline together with one of its syllabi and one of its offerings, through three
 * records (QueryEdit, FEmenta, FGrade) bound to the form's widgets. On show it fills the combo
 * boxes, lets the base open the discipline, opens or starts the syllabus and offering, then checks
 * whether a structure in state 1 holds the discipline and disables the offering fields if so.
 * While editing, the total hours follow theory plus practice unless the "AT" kind is chosen, and
 * typing a name upper-cases it and lists disciplines with similar names. Saving checks duplicates
 * and required fields, then writes discipline, syllabus and offering in that order inside one
 * transaction, giving a new discipline its code first.
 */
#include "UnEditDisciplina.h"

#include "UnEstruturasPorDisciplina.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnCampoData.h"
#include "forms/UnLista.h"
#include "students/UnConsultaAcademicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace {
const QString SqlTipos = QStringLiteral("SELECT id, descricao FROM secretaria.tipos_disciplina ORDER BY descricao, id");
// min(id) is NULL when no kind has sigla 'AT'; totalDigitado then never holds.
const QString SqlTipoAT = QStringLiteral("SELECT min(id) FROM secretaria.tipos_disciplina WHERE sigla = 'AT'");
// COALESCE keeps the label when sigla is NULL, since concatenating a NULL in SQL yields NULL;
// faculty 7 without a sigla reads "7 -  - name".
const QString SqlFaculdades = QStringLiteral(
    "SELECT id, id || ' - ' || COALESCE(sigla, '') || ' - ' || nome FROM secretaria.faculdades ORDER BY nome, id");
// True when a structure in state 1 holds an offering of any syllabus of this discipline.
const QString SqlBloqueada = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM secretaria.estruturas_curriculares ec "
    "JOIN secretaria.estruturas_grades eg ON eg.estrutura_curricular_id = ec.id "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = eg.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id WHERE em.disciplina_id = :id AND ec.estado = 1)");
// The displayed name is "[code]name", with "[]" for a NULL code; the bare name comes back as
// "disciplina" for copyName, and at most 200 rows are returned.
const QString SqlNomes = QStringLiteral(
    "SELECT dsc.id, '[' || COALESCE(dsc.codigo, '') || ']' || dsc.nome AS nome, dsc.ch_total, "
    "CASE WHEN dsc.disciplina_topico THEN 'TOPICO' ELSE '-' END AS topico, td.descricao, fcd.nome AS faculdade, "
    "dsc.nome AS disciplina FROM secretaria.disciplinas dsc "
    "LEFT JOIN secretaria.tipos_disciplina td ON td.id = dsc.tipo_disciplina_id "
    "LEFT JOIN secretaria.faculdades fcd ON fcd.id = dsc.faculdade_id "
    "WHERE secretaria.f_unaccent(dsc.nome) ILIKE secretaria.f_unaccent(:busca) ORDER BY dsc.nome, dsc.id LIMIT 200");
// "id <> :id" keeps the record from matching itself; validar passes 0 while the discipline has no
// id yet.
const QString SqlRepetida = QStringLiteral(
    "SELECT count(*) FROM secretaria.disciplinas WHERE nome = :nome AND ch_total = :ch AND faculdade_id = :faculdade "
    "AND id <> :id");
// Two clerks creating disciplines at once must not draw the same number.
const QString SqlTravarNumeracao = QStringLiteral(
    "SELECT pg_advisory_xact_lock(hashtext('secretaria.disciplinas.codigo'))");
// The newest code (highest id) of a discipline with the same name and hours, in any faculty.
const QString SqlMesmoNomeEHoras = QStringLiteral(
    "SELECT codigo FROM secretaria.disciplinas WHERE nome = :nome AND ch_total = :ch AND codigo IS NOT NULL "
    "ORDER BY id DESC LIMIT 1");
// The number is the code's last six digits, whatever the length of the faculty's code before it;
// the "0699" series does not count.
const QString SqlProximoNumero = QStringLiteral(
    "SELECT COALESCE(max(CAST(right(codigo, 6) AS integer)), 0) + 1 FROM secretaria.disciplinas "
    "WHERE left(codigo, 4) <> '0699' AND length(codigo) >= 8 AND right(codigo, 6) ~ '^[0-9]{6}$'");
// Prefix of the new code, looked up by the chosen faculty's id.
const QString SqlCodigoFaculdade = QStringLiteral("SELECT codigo FROM secretaria.faculdades WHERE id = :id");

// Every hour field accepts 0 to 999.
QSpinBox *horas(const char *nome, QWidget *pai)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(0, 999);
    return s;
}

// Each item shows its text and carries its value as item data, such as "Curso" with "C".
QComboBox *opcoes(const char *nome, QWidget *pai, const QList<std::pair<QString, QString>> &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    for (const auto &[texto, valor] : itens)
        c->addItem(texto, valor);
    return c;
}

QGroupBox *grupo(const char *nome, const QString &titulo, QWidget *pai)
{
    auto *g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}
} // namespace

// Opens modally with all three ids null, so this entry always starts a new discipline.
const TDescritorTela TfrmEditDisciplina::Descritor({.controle = QStringLiteral("disciplinas"),
                                                    .area = QStringLiteral("Cadastro"),
                                                    .modo = ModoAbertura::Modal,
                                                    .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                        return new TfrmEditDisciplina(s, {}, {}, {}, pai);
                                                    }});

// FEmenta and FGrade share the session's connection with QueryEdit, which lets gravarRegistros
// write all three in one transaction.
TfrmEditDisciplina::TfrmEditDisciplina(TSessao &sessao, const QVariant &disciplina, const QVariant &ementa,
                                       const QVariant &grade, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FEmenta(sessao.Conexao), FGrade(sessao.Conexao)
{
    setObjectName(QStringLiteral("frmEditDisciplina"));
    setWindowTitle(QStringLiteral("Disciplina"));
    resize(1000, 640);
    btEstruturaCurricular = barra->botao(QStringLiteral("Disciplina"), QStringLiteral("btEstruturaCurricular"),
                                         QStringLiteral("Estrutura Curricular"), TIcone::Filtrar,
                                         QStringLiteral("Ver a estrutura que esta disciplina está"));
    montarCampos();

    QueryEdit.definirTabela(QStringLiteral("secretaria.disciplinas"));
    QueryEdit.definirParametros({{QStringLiteral("id"), disciplina}});
    // A new discipline starts with kind id 1; the syllabus starts today; the offering starts as
    // "OBR", mandatory attendance, unit "C" and assessment "nota".
    QueryEdit.definirPadroes({{QStringLiteral("tipo_disciplina_id"), 1}});
    FEmenta.definirTabela(QStringLiteral("secretaria.ementas"));
    FEmenta.definirParametros({{QStringLiteral("id"), ementa}});
    FEmenta.definirPadroes({{QStringLiteral("vigencia_de"), QDate::currentDate()}});
    FGrade.definirTabela(QStringLiteral("secretaria.grade_disciplinar"));
    FGrade.definirParametros({{QStringLiteral("id"), grade}});
    FGrade.definirPadroes({{QStringLiteral("tipo"), QStringLiteral("OBR")},
                           {QStringLiteral("frequencia_obrigatoria"), true},
                           {QStringLiteral("tipo_unidade"), QStringLiteral("C")},
                           {QStringLiteral("avaliacao"), QStringLiteral("nota")}});
    vincularCampos();

    // FCarregando mutes this while records load, so a stored total is not reset or re-summed when
    // the kind is set from the database.
    connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] {
        if (!FCarregando)
            tipoEscolhido();
    });
    // Only theory and practice drive the total; extension hours are left out of the sum.
    for (QSpinBox *s : {edtChTeorica, edtChPratica})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!FCarregando)
                somarHoras();
        });
    // textEdited fires only on user edits, not on setText, so rewriting the text here does not
    // call this again; the cursor is restored because setText moves it to the end.
    connect(edtNome, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // names are kept in capitals
        const int cursor = edtNome->cursorPosition();
        edtNome->setText(texto.toUpper());
        edtNome->setCursorPosition(cursor);
        TMensagens::proteger([this] { procurarNomes(); });
    });
    connect(gridNomes, &QTableView::doubleClicked, this, &TfrmEditDisciplina::copiarNome);
    conectarProtegido(btEstruturaCurricular, &QToolButton::clicked, this, [this] {
        TfrmEstruturasPorDisciplina estruturas(this->sessao, QueryEdit.chave().toInt(), this);
        TMensagens::executar(estruturas);
    });
    // after the base's own handler, which has started the next discipline when the save went through
    connect(btSalvarNovo, &QToolButton::clicked, this, [this] {
        if (std::exchange(FGravouAgora, false))
            TMensagens::proteger([this] { prepararNovo(); });
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

// The discipline group spans both rows of column 0; offering and syllabus are stacked in column 1,
// and the columns share width 3 to 2.
void TfrmEditDisciplina::montarCampos()
{
    QGroupBox *gbDisciplina = grupo("gbDisciplina", QStringLiteral("Disciplina"), corpo);
    auto *fd = new QFormLayout(gbDisciplina);
    edtCodigo = new QLineEdit(gbDisciplina);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    // The code is never typed: gravarRegistros sets it on a new discipline's first save.
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    fd->addRow(QStringLiteral("Codigo:"), edtCodigo);
    edtNome = new QLineEdit(gbDisciplina);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(250);
    fd->addRow(QStringLiteral("Nome"), edtNome);
    gridNomes = new QTableView(gbDisciplina);
    gridNomes->setObjectName(QStringLiteral("gridNomes"));
    gridNomes->setMinimumHeight(110);
    ListaNomes = new TLista(sessao.Conexao, gridNomes, this);
    ListaNomes->setObjectName(QStringLiteral("ListaNomes"));
    ListaNomes->definirSql(SqlNomes);
    ListaNomes->definirColunas({{QStringLiteral("nome"), QStringLiteral("Disciplina"), 260},
                                {QStringLiteral("ch_total"), QStringLiteral("C.H.")},
                                {QStringLiteral("topico"), QStringLiteral("Topico")},
                                {QStringLiteral("descricao"), QStringLiteral("Tipo")},
                                {QStringLiteral("faculdade"), QStringLiteral("Faculdade")}});
    fd->addRow(gridNomes);
    cbTipo = new QComboBox(gbDisciplina);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    fd->addRow(QStringLiteral("Tipo "), cbTipo);
    cbFaculdade = new QComboBox(gbDisciplina);
    cbFaculdade->setObjectName(QStringLiteral("cbFaculdade"));
    fd->addRow(QStringLiteral("Faculdade"), cbFaculdade);
    ckTopico = new QCheckBox(QStringLiteral("Disciplina Tópico"), gbDisciplina);
    ckTopico->setObjectName(QStringLiteral("ckTopico"));
    // Shown for reading only; nothing in this file enables it.
    ckTopico->setEnabled(false);
    fd->addRow(ckTopico);
    edtChTotal = horas("edtChTotal", gbDisciplina);
    fd->addRow(QStringLiteral("Carga Horária Total"), edtChTotal);

    QGroupBox *gbOferta = grupo("gbOferta", QStringLiteral("Oferta"), corpo);
    auto *fo = new QFormLayout(gbOferta);
    edtChTeorica = horas("edtChTeorica", gbOferta);
    edtChPratica = horas("edtChPratica", gbOferta);
    edtChExtensao = horas("edtChExtensao", gbOferta);
    fo->addRow(QStringLiteral("C. H. Teórica"), edtChTeorica);
    fo->addRow(QStringLiteral("C. H. Pratica"), edtChPratica);
    fo->addRow(QStringLiteral("C. H. Extensão"), edtChExtensao);
    cbTipoUnidade = opcoes("cbTipoUnidade", gbOferta,
                           {{QStringLiteral("Curso"), QStringLiteral("C")},
                            {QStringLiteral("Faculdade"), QStringLiteral("F")},
                            {QStringLiteral("Universidade"), QStringLiteral("U")}});
    fo->addRow(QStringLiteral("Tipo de unidade"), cbTipoUnidade);
    cbAvaliacao = opcoes(
        "cbAvaliacao", gbOferta,
        {{QStringLiteral("Nota"), QStringLiteral("nota")}, {QStringLiteral("Conceito"), QStringLiteral("conceito")}});
    fo->addRow(QStringLiteral("Tipo de avaliação"), cbAvaliacao);
    ckFrequencia = new QCheckBox(QStringLiteral("Frequência obrigatória"), gbOferta);
    ckFrequencia->setObjectName(QStringLiteral("ckFrequencia"));
    fo->addRow(ckFrequencia);

    QGroupBox *gbEmenta = grupo("gbEmenta", QStringLiteral("Ementa"), corpo);
    auto *fe = new QFormLayout(gbEmenta);
    edtEmenta = new QPlainTextEdit(gbEmenta);
    edtEmenta->setObjectName(QStringLiteral("edtEmenta"));
    edtEmenta->setTabChangesFocus(true);
    fe->addRow(QStringLiteral("Ementa"), edtEmenta);
    dtIncorporacao = novaDataOpcional(QStringLiteral("dtIncorporacao"), gbEmenta);
    dtRetirada = novaDataOpcional(QStringLiteral("dtRetirada"), gbEmenta);
    fe->addRow(QStringLiteral("Data incorporação"), dtIncorporacao);
    fe->addRow(QStringLiteral("Data retirada"), dtRetirada);
    edtDocumento = new QLineEdit(gbEmenta);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaxLength(150);
    fe->addRow(QStringLiteral("Documento de retirada"), edtDocumento);

    auto *grade = new QGridLayout(corpo);
    grade->addWidget(gbDisciplina, 0, 0, 2, 1);
    grade->addWidget(gbOferta, 0, 1);
    grade->addWidget(gbEmenta, 1, 1);
    grade->setColumnStretch(0, 3);
    grade->setColumnStretch(1, 2);
    grade->setRowStretch(1, 1);
}

// Discipline fields bind to QueryEdit, hours, unit, assessment and attendance to FGrade, text,
// dates and document to FEmenta; the total belongs to the discipline while the hours it sums
// belong to the offering.
void TfrmEditDisciplina::vincularCampos()
{
    QueryEdit.vincular(edtCodigo, QStringLiteral("codigo"));
    QueryEdit.vincular(edtNome, QStringLiteral("nome"));
    QueryEdit.vincular(cbTipo, QStringLiteral("tipo_disciplina_id"));
    QueryEdit.vincular(cbFaculdade, QStringLiteral("faculdade_id"));
    QueryEdit.vincular(ckTopico, QStringLiteral("disciplina_topico"));
    QueryEdit.vincular(edtChTotal, QStringLiteral("ch_total"));
    FGrade.vincular(edtChTeorica, QStringLiteral("ch_teorica"));
    FGrade.vincular(edtChPratica, QStringLiteral("ch_pratica"));
    FGrade.vincular(edtChExtensao, QStringLiteral("ch_extensao"));
    FGrade.vincular(cbTipoUnidade, QStringLiteral("tipo_unidade"));
    FGrade.vincular(cbAvaliacao, QStringLiteral("avaliacao"));
    FGrade.vincular(ckFrequencia, QStringLiteral("frequencia_obrigatoria"));
    FEmenta.vincular(edtEmenta, QStringLiteral("ementa"));
    FEmenta.vincular(dtIncorporacao, QStringLiteral("vigencia_de"));
    FEmenta.vincular(dtRetirada, QStringLiteral("vigencia_ate"));
    FEmenta.vincular(edtDocumento, QStringLiteral("documento"));
}

// The combo boxes are filled before the base's FormShow and the records open; FCarregando spans
// the whole loading so the hour handlers stay silent.
void TfrmEditDisciplina::FormShow()
{
    FCarregando = true;
    carregarListas();
    TfrmBaseEdit::FormShow();
    abrirRegistros();
    FCarregando = false;
    // The structures dialog needs a saved discipline's id, so the button is off while inserting.
    btEstruturaCurricular->setEnabled(QueryEdit.estado() != TRegistro::Estado::Inserindo);
    verificarBloqueio();
}

void TfrmEditDisciplina::carregarListas()
{
    preencherCaixa(cbTipo, sessao.Conexao, SqlTipos);
    preencherCaixa(cbFaculdade, sessao.Conexao, SqlFaculdades);
    FTipoAT = sessao.Conexao.valor(SqlTipoAT);
}

void TfrmEditDisciplina::abrirRegistros()
{
    // abrir is false when no row answers the id (a null id, for instance); that record then starts
    // an insert.
    for (TRegistro *r : {&FEmenta, &FGrade}) {
        if (r->abrir())
            r->editar();
        else
            r->inserir();
    }
}

void TfrmEditDisciplina::verificarBloqueio()
{
    // A discipline being inserted is never locked, and the && skips the query for it.
    FBloqueada = QueryEdit.estado() != TRegistro::Estado::Inserindo
        && sessao.Conexao.valor(SqlBloqueada, {{QStringLiteral("id"), QueryEdit.chave()}}).toBool();
    for (QWidget *w : std::initializer_list<QWidget *>{edtChTeorica, edtChPratica, edtChExtensao, cbTipoUnidade,
                                                       cbAvaliacao, ckFrequencia})
        w->setEnabled(!FBloqueada);
    // the total follows the offering's hours, so it is held with them
    edtChTotal->setEnabled(!FBloqueada && totalDigitado());
    if (FBloqueada)
        TMensagens::avisar(QStringLiteral("Aviso"),
                           QStringLiteral("Disciplina vinculada a estrutura curricular bloqueada para edição!"));
}

bool TfrmEditDisciplina::totalDigitado() const
{
    // With FTipoAT 5, choosing kind 5 gives true; any other kind, no selection or no AT kind at
    // all gives false and the total is summed.
    return !FTipoAT.isNull() && cbTipo->currentIndex() >= 0 && cbTipo->currentData() == FTipoAT;
}

// While locked only the enabled state is updated and the stored total stays.
void TfrmEditDisciplina::tipoEscolhido()
{
    edtChTotal->setEnabled(totalDigitado() && !FBloqueada);
    if (FBloqueada)
        return;
    // Choosing AT clears the total for typing; leaving it recomputes the sum, for example 40
    // theory plus 20 practice gives 60.
    if (totalDigitado())
        edtChTotal->setValue(0);
    else
        somarHoras();
}

void TfrmEditDisciplina::somarHoras()
{
    // With 40 theory, 20 practice and 10 extension the total becomes 60.
    if (FBloqueada || totalDigitado())
        return;
    edtChTotal->setValue(edtChTeorica->value() + edtChPratica->value());
}

void TfrmEditDisciplina::procurarNomes()
{
    // A blank name empties the grid instead of querying for every discipline.
    if (edtNome->text().trimmed().isEmpty()) {
        ListaNomes->limpar();
        return;
    }
    ListaNomes->abrir({{QStringLiteral("busca"), TConsultaAcademicos::padraoBusca(edtNome->text())}});
}

void TfrmEditDisciplina::copiarNome()
{
    // Only while the discipline is editable and a row is current; the bare name is copied, without
    // the bracketed code.
    if (QueryEdit.editando() && ListaNomes->temRegistro())
        edtNome->setText(ListaNomes->valorAtual(QStringLiteral("disciplina")).toString());
}

// Runs after the base has started the next discipline, so the syllabus and offering start new as
// well and all three records insert together.
void TfrmEditDisciplina::prepararNovo()
{
    FCarregando = true;
    FEmenta.inserir();
    FGrade.inserir();
    ListaNomes->limpar();
    FCarregando = false;
    btEstruturaCurricular->setEnabled(false);
    verificarBloqueio();
}

bool TfrmEditDisciplina::validar()
{
    const QString nome = edtNome->text().trimmed();
    // No selection gives an invalid QVariant, which stands for "no faculty" below.
    const QVariant faculdade = cbFaculdade->currentIndex() < 0 ? QVariant() : cbFaculdade->currentData();
    const QVariant id = QueryEdit.chave();
    QStringList erros;
    // The duplicate check needs both a name and a faculty, and compares with the total hours as
    // shown.
    if (!nome.isEmpty() && faculdade.isValid()
        && sessao.Conexao
                .valor(SqlRepetida,
                       {{QStringLiteral("nome"), nome},
                        {QStringLiteral("ch"), edtChTotal->value()},
                        {QStringLiteral("faculdade"), faculdade},
                        {QStringLiteral("id"), id.isNull() ? QVariant(0) : id}})
                .toInt()
            > 0)
        erros << QStringLiteral("Já existe uma disciplina com este nome e carga horária nesta faculdade!");
    if (nome.isEmpty())
        erros << QStringLiteral("O campo Nome está vazio!");
    // 9 hours is rejected, 10 accepted.
    if (edtChTotal->value() <= 9)
        erros << QStringLiteral("O campo Carga Horária Total está vazio ou é inválido!");
    if (cbTipo->currentIndex() < 0)
        erros << QStringLiteral("O campo Tipo Disciplina não foi selecionado!");
    // an old discipline coded without a faculty may stay without one
    const bool semFaculdadeAceita = QueryEdit.estado() != TRegistro::Estado::Inserindo
        && !QueryEdit.valor(QStringLiteral("codigo")).toString().isEmpty();
    if (!faculdade.isValid() && !semFaculdadeAceita)
        erros << QStringLiteral("O campo Faculdade não foi selecionado!");
    // All errors are shown together in one message.
    if (erros.isEmpty())
        return true;
    TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("Erro :\n\n") + erros.join(u'\n'));
    return false;
}

QString TfrmEditDisciplina::proporCodigo()
{
    // pg_advisory_xact_lock holds until the surrounding transaction ends, so it is taken inside
    // gravarRegistros' transaction and covers reading and writing the number.
    sessao.Conexao.executar(SqlTravarNumeracao);
    const QString existente = sessao.Conexao
                                  .valor(SqlMesmoNomeEHoras,
                                         {{QStringLiteral("nome"), edtNome->text().trimmed()},
                                          {QStringLiteral("ch"), edtChTotal->value()}})
                                  .toString();
    static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
    // For an existing code "120000345" the number is "000345"; a code shorter than six characters
    // or ending in non-digits fails the pattern.
    QString numero = existente.right(6);
    if (!seisDigitos.match(numero).hasMatch())
        numero = QStringLiteral("%1").arg(sessao.Conexao.valor(SqlProximoNumero).toInt(), 6, 10, QLatin1Char('0'));
    return sessao.Conexao.valor(SqlCodigoFaculdade, {{QStringLiteral("id"), cbFaculdade->currentData()}}).toString()
        + numero;
}

void TfrmEditDisciplina::gravarRegistros()
{
    TTransacao transacao(sessao.Conexao);
    // The code is set before gravar so the insert writes it.
    if (QueryEdit.estado() == TRegistro::Estado::Inserindo)
        QueryEdit.definirValor(QStringLiteral("codigo"), proporCodigo());
    QueryEdit.definirValor(QStringLiteral("nome"), edtNome->text().trimmed());
    QueryEdit.gravar();
    // The foreign keys are set only on insert; an existing syllabus or offering keeps its parent.
    // Order matters: the syllabus needs the discipline's key and the offering the syllabus's.
    if (FEmenta.estado() == TRegistro::Estado::Inserindo)
        FEmenta.definirValor(QStringLiteral("disciplina_id"), QueryEdit.chave());
    FEmenta.gravar();
    if (FGrade.estado() == TRegistro::Estado::Inserindo)
        FGrade.definirValor(QStringLiteral("ementa_id"), FEmenta.chave());
    FGrade.gravar();
    transacao.confirmar();
}

void TfrmEditDisciplina::gravar()
{
    const bool nova = QueryEdit.estado() == TRegistro::Estado::Inserindo;
    try {
        // gravarRegistros runs inside FGrade.gravarCom, itself inside FEmenta.gravarCom.
        FEmenta.gravarCom([this] { FGrade.gravarCom([this] { gravarRegistros(); }); });
    } catch (const ErroBanco &e) {
        // A lost connection is passed up; other database errors show a message.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro: "),
                         QStringLiteral("Erro ao tentar salvar a disciplina![") + e.mensagem() + u']');
        // Throwing skips the lines below, so FGravouAgora stays false and the save-and-new handler
        // does nothing.
        throw ErroExplicado();
    }
    // Read and cleared by the btSalvarNovo handler.
    FGravouAgora = true;
    TMensagens::informar(QStringLiteral("Sucesso: "),
                         nova ? QStringLiteral("Disciplina cadastrada!")
                              : QStringLiteral("Disciplina alterada com sucesso!"));
}
