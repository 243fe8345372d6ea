/*
 * Edits one row of secretaria.sys_operacoes: which operation is open, for which scope, in which
 * period and between which dates and hours. The constructor builds the form, loads the rights and
 * the period list, then either reads the row FId names through ler() or starts a blank one with
 * novo(). The scope combo drives the rest: escolherEscopo refills the operation captions and the
 * unit list, and escolherUnidade refills the teacher's classes from the chosen teacher and period.
 * gravar validates the form, resolves the scope to a unit row or to a teacher and class, and
 * inserts or updates inside one transaction before closing the dialog.
 */
#include "UnCadastroLiberacao.h"

#include "core/UnListasReferencia.h"
#include "core/UnSessao.h"
#include "core/UnValidacao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnCampoData.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// Every period, newest year and semester first, labelled with year, semester and regime; the
// period id is the combo's data.
const QString SqlPeriodos = QStringLiteral(
    "SELECT p.id, 'Ano letivo:' || a.ano || '/' || p.semestre || 'º semestre [ ' || r.descricao || ' ]' || "
    "COALESCE(p.nome, '') FROM secretaria.periodos_letivos p JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "JOIN secretaria.regimes r ON r.id = a.regime_id ORDER BY a.ano DESC, p.semestre DESC, p.id DESC");
const QString SqlUniversidades = QStringLiteral(
    "SELECT id, COALESCE(sigla, '') || ' - ' || COALESCE(nome, '') FROM secretaria.universidades ORDER BY nome, id");
const QString SqlFaculdades = QStringLiteral(
    "SELECT id, COALESCE(sigla, '') || ' - ' || nome FROM secretaria.faculdades ORDER BY nome, id");
// Only staff flagged as teachers ('D') with no exit date; in the Docente scope this list fills
// cbUnidade, so the unit combo's data is then a teacher id.
const QString SqlDocentes = QStringLiteral(
    "SELECT f.id, pe.nome FROM cogep.funcionarios f JOIN public.estatus e ON e.id = f.estatus_id "
    "JOIN public.pessoas pe ON pe.id = e.pessoa_id WHERE f.tecnico_docente_estagiario = 'D' AND f.data_saida IS NULL "
    "ORDER BY pe.nome, f.id");
// The teacher's classes with lesson slots in the period.
const QString SqlTurmas = QStringLiteral(
    "SELECT DISTINCT t.id, '[' || c.codigo || ']' || rc.nome || ' - ' || d.nome || ' [' || g.nome || ']' AS texto "
    "FROM secretaria.modulos_aula ma JOIN secretaria.grupos g ON g.id = ma.grupo_id "
    "JOIN secretaria.turmas t ON t.id = g.turma_id JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "WHERE ma.docente_id = :docente AND t.periodo_letivo_id = :periodo ORDER BY texto, t.id");
// Finds the unit row for a chosen entity: :tipo is the scope letter and :id is tried against the
// university, faculty and course columns, with the letter narrowing the match to rows of that
// scope. With several matches the lowest id wins; with none the result is null.
const QString SqlUnidade = QStringLiteral(
    "SELECT id FROM secretaria.unidades_kwen WHERE tipo = :tipo AND (universidade_id = :id OR faculdade_id = :id "
    "OR curso_id = :id) ORDER BY id LIMIT 1");
// The unit comes back as whichever of the three ids is set, the same key the scope's unit list
// carries, so ler can find it with findData; a teacher row has no unit and is matched through
// docente_id instead.
const QString SqlLer = QStringLiteral(
    "SELECT o.periodo_letivo_id, o.tipo, o.tipo_operacao, o.docente_id, o.turma_id, o.data_inicio, o.data_fim, "
    "o.hora_inicio, o.hora_fim, COALESCE(u.universidade_id, u.faculdade_id, u.curso_id) AS unidade "
    "FROM secretaria.sys_operacoes o LEFT JOIN secretaria.unidades_kwen u ON u.id = o.unidade_id WHERE o.id = :id");
// RETURNING id hands the new key back so FId points at the saved row; data_cadastro is stamped by
// the database, not by the form.
const QString SqlInserir = QStringLiteral(
    "INSERT INTO secretaria.sys_operacoes (periodo_letivo_id, tipo, tipo_operacao, unidade_id, docente_id, turma_id, "
    "data_inicio, data_fim, hora_inicio, hora_fim, data_cadastro) VALUES (:periodo, :tipo, :operacao, :unidade, "
    ":docente, :turma, :inicio, :fim, :hinicio, :hfim, CURRENT_DATE) RETURNING id");
const QString SqlAlterar = QStringLiteral(
    "UPDATE secretaria.sys_operacoes SET periodo_letivo_id = :periodo, tipo = :tipo, tipo_operacao = :operacao, "
    "unidade_id = :unidade, docente_id = :docente, turma_id = :turma, data_inicio = :inicio, data_fim = :fim, "
    "hora_inicio = :hinicio, hora_fim = :hfim WHERE id = :id");

// Escopos and Tipos follow the order of the Escopo enum, so a combo index is the enum value and
// Tipos.value(index) the letter stored in tipo; for example index 2 is CURSO and stores 'C'.
const QStringList Escopos = {QStringLiteral("UNIVERSIDADE"), QStringLiteral("FACULDADE"), QStringLiteral("CURSO"),
                             QStringLiteral("DOCENTE")};
const QStringList Tipos = {QStringLiteral("U"), QStringLiteral("F"), QStringLiteral("C"), QStringLiteral("D")};

// Each caption of the editor and the operation code stored for it.
const QList<std::pair<QString, QString>> Codigos = {
    {QStringLiteral("Ajuste de Matrícula-Coordenador"), QStringLiteral("AJUSTEMATRICULA")},
    {QStringLiteral("Ajuste de Matrícula"), QStringLiteral("AJUSTEMATRICULACURSO")},
    {QStringLiteral("Matricula Etapa 1"), QStringLiteral("MATRICULAETAPA1")},
    {QStringLiteral("Matricula Etapa 2"), QStringLiteral("MATRICULAETAPA2")},
    {QStringLiteral("Ajuste de Matrícula-Alunos"), QStringLiteral("MATRICULAETAPA4")},
    {QStringLiteral("Matricula Etapa 4"), QStringLiteral("MATRICULAETAPA4UNIDADE")},
    {QStringLiteral("Lançamento de Notas"), QStringLiteral("LANCAMENTONOTAS")},
    {QStringLiteral("Lista de Oferta"), QStringLiteral("LISTAOFERTA")},
    {QStringLiteral("Plano de Ensino"), QStringLiteral("PLANOENSINO")},
    {QStringLiteral("Disponibilização de disciplinas"), QStringLiteral("DISPONIBILIZACAO")},
    {QStringLiteral("Cancelamento de Matrícula-Alunos"), QStringLiteral("MATRICULAETAPA5")},
};

// A daily time "HH:MM" between 00:00 and 23:59; empty is left to the required-field check.
bool horaValida(const QString &hora)
{
    // Static so the pattern is compiled once. The bounds compare as text, which holds because the
    // pattern fixes two digits on each side: "24:10" passes the pattern but sorts after "23:59"
    // and is rejected.
    static const QRegularExpression formato(QStringLiteral("^\\d\\d:\\d\\d$"));
    return hora.isEmpty()
        || (formato.match(hora).hasMatch() && hora >= QLatin1String("00:00") && hora <= QLatin1String("23:59"));
}

// Gives a null QVariant when the combo has no current item, which binds as NULL in the queries.
QVariant chave(const QComboBox *caixa) { return caixa->currentIndex() < 0 ? QVariant() : caixa->currentData(); }
} // namespace

// Opened from the menu the editor always receives id 0, so it starts a new row.
const TDescritorTela TfrmCadastroLiberacao::Descritor({.controle = QStringLiteral("operacoes"),
                                                       .area = QStringLiteral("Operacoes"),
                                                       .modo = ModoAbertura::Modal,
                                                       .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                           return new TfrmCadastroLiberacao(s, 0, pai);
                                                       }});

// Captions offered per scope, in display order. An index outside the enum, such as -1 when no
// scope is chosen, yields an empty list, which leaves cbOperacao without a choice and makes
// validar refuse to save.
QStringList TfrmCadastroLiberacao::operacoes(int escopo)
{
    switch (escopo) {
    case Universidade:
        return {"Ajuste de Matrícula-Coordenador", "Matricula Etapa 1", "Matricula Etapa 2", "Ajuste de Matrícula-Alunos",
                "Lançamento de Notas", "Lista de Oferta", "Plano de Ensino", "Disponibilização de disciplinas",
                "Cancelamento de Matrícula-Alunos"};
    case Faculdade:
        return {"Ajuste de Matrícula-Coordenador", "Matricula Etapa 1", "Matricula Etapa 2", "Ajuste de Matrícula-Alunos",
                "Lançamento de Notas", "Matricula Etapa 4", "Lista de Oferta", "Plano de Ensino",
                "Disponibilização de disciplinas", "Cancelamento de Matrícula-Alunos"};
    case Curso:
        return {"Ajuste de Matrícula", "Matricula Etapa 1", "Matricula Etapa 2", "Matricula Etapa 4", "Lançamento de Notas",
                "Lista de Oferta", "Plano de Ensino", "Cancelamento de Matrícula-Alunos"};
    case Docente:
        // A teacher can only be given grade entry and the teaching plan.
        return {"Lançamento de Notas", "Plano de Ensino"};
    }
    return {};
}

// Linear lookup of the caption in Codigos; captions and codes do not line up by name, e.g. "Ajuste
// de Matrícula-Alunos" stores MATRICULAETAPA4 while "Matricula Etapa 4" stores
// MATRICULAETAPA4UNIDADE. An unknown caption gives an empty string.
QString TfrmCadastroLiberacao::codigo(const QString &operacao)
{
    for (const auto &[legenda, codigo] : Codigos)
        if (legenda == operacao)
            return codigo;
    return {};
}

TfrmCadastroLiberacao::TfrmCadastroLiberacao(TSessao &sessao, int id, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes), FId(id)
{
    setObjectName(QStringLiteral("frmCadastroLiberacao"));
    setWindowTitle(QStringLiteral("Liberação de operação"));
    auto *form = new QFormLayout;
    cbPeriodo = TConstrutorForm::lista(form, "cbPeriodo", QStringLiteral("Periodo letivo:"));
    cbLiberarPara = TConstrutorForm::lista(form, "cbLiberarPara", QStringLiteral("Liberar para"));
    cbLiberarPara->addItems(Escopos);
    cbUnidade = TConstrutorForm::lista(form, "cbUnidade", QStringLiteral("Unidade"));
    cbTurma = TConstrutorForm::lista(form, "cbTurma", QStringLiteral("Turma"));
    cbOperacao = TConstrutorForm::lista(form, "cbOperacao", QStringLiteral("Operação"));
    dtInicio = new QDateEdit(this);
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtInicio->setCalendarPopup(true);
    dtFim = new QDateEdit(this);
    dtFim->setObjectName(QStringLiteral("dtFim"));
    dtFim->setCalendarPopup(true);
    form->addRow(QStringLiteral("Data de inicio:"), dtInicio);
    form->addRow(QStringLiteral("Data de encerramento:"), dtFim);
    edtHoraInicio = TConstrutorForm::texto(form, "edtHoraInicio", QStringLiteral("Hora inicio:"), 5);
    edtHoraFim = TConstrutorForm::texto(form, "edtHoraFim", QStringLiteral("Hora fim:"), 5);
    edtHoraInicio->setPlaceholderText(QStringLiteral("HH:MM"));
    edtHoraFim->setPlaceholderText(QStringLiteral("HH:MM"));
    btNovo = TConstrutorForm::botao("btNovo", QStringLiteral("&Novo"), this);
    btEditar = TConstrutorForm::botao("btEditar", QStringLiteral("&Editar"), this);
    btGravar = TConstrutorForm::botao("btGravar", QStringLiteral("&Gravar"), this);
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("&Cancelar"), this);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btNovo, btEditar, btGravar, btCancelar})
        botoes->addWidget(b);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    // FCampos is the set emEdicao enables and disables together.
    FCampos = {cbPeriodo, cbLiberarPara, cbUnidade, cbTurma, cbOperacao, dtInicio, dtFim, edtHoraInicio, edtHoraFim};

    using T = TfrmCadastroLiberacao;
    // activated fires only on a user's choice, not on setCurrentIndex, so ler and novo call
    // escolherEscopo and escolherUnidade themselves after setting the combos.
    conectarProtegido(cbLiberarPara, &QComboBox::activated, this, &T::escolherEscopo);
    conectarProtegido(cbUnidade, &QComboBox::activated, this, &T::escolherUnidade);
    // A different period changes which classes the teacher has, so choosing one refreshes the
    // class list too.
    conectarProtegido(cbPeriodo, &QComboBox::activated, this, &T::escolherUnidade);
    acionarProtegido({btNovo}, this, &T::novo);
    acionarProtegido({btEditar}, this, &T::editar);
    acionarProtegido({btGravar}, this, &T::gravar);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    FDireitos.vincular({btNovo}, TDireitos::Direito::Novo);
    FDireitos.vincular({btEditar}, TDireitos::Direito::Editar);
    // Rights load before the first novo() so permissoes.novo is known, and the period list is
    // filled before ler() looks the stored period up in it. Without the right to add and with no
    // id, the form stays read-only.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        preencherCaixa(cbPeriodo, FSessao.Conexao, SqlPeriodos);
        if (FId > 0)
            ler();
        else if (permissoes.novo)
            novo();
        else
            emEdicao(false);
    });
}

// btGravar's enabled state doubles as the edit-mode flag that escolherUnidade and gravar read. The
// class box opens only in the teacher scope, even in edit mode.
void TfrmCadastroLiberacao::emEdicao(bool sim)
{
    for (QWidget *w : std::as_const(FCampos))
        w->setEnabled(sim);
    btGravar->setEnabled(sim);
    cbTurma->setEnabled(sim && cbLiberarPara->currentIndex() == Docente);
}

// Clearing the operations drops the chosen one, so a caller restoring a row must pick the
// operation after this call. The unit query is picked by scope index; sql.value gives an empty
// string for an index outside the list.
void TfrmCadastroLiberacao::escolherEscopo()
{
    const int escopo = cbLiberarPara->currentIndex();
    cbOperacao->clear();
    cbOperacao->addItems(operacoes(escopo));
    cbOperacao->setCurrentIndex(cbOperacao->count() > 0 ? 0 : -1);
    static const QStringList sql = {SqlUniversidades, SqlFaculdades, TListasReferencia::SqlCursosEmFuncionamento,
                                    SqlDocentes};
    // The course query takes :faculdade, bound to 0 here.
    preencherCaixa(cbUnidade, FSessao.Conexao, sql.value(escopo),
                   escopo == Curso ? Parametros{{QStringLiteral("faculdade"), 0}} : Parametros{});
    // The unit list was just refilled, so the class list that depends on it must follow.
    escolherUnidade();
}

void TfrmCadastroLiberacao::escolherUnidade()
{
    cbTurma->clear();
    // Classes are editable only while the form is in edit mode and the scope is a teacher.
    cbTurma->setEnabled(btGravar->isEnabled() && cbLiberarPara->currentIndex() == Docente);
    // Outside the teacher scope, or with no teacher or period chosen, the class list stays empty.
    if (cbLiberarPara->currentIndex() != Docente || cbUnidade->currentIndex() < 0 || cbPeriodo->currentIndex() < 0)
        return;
    preencherCaixa(cbTurma, FSessao.Conexao, SqlTurmas,
                   {{QStringLiteral("docente"), cbUnidade->currentData()}, {QStringLiteral("periodo"), cbPeriodo->currentData()}});
}

// The period stays as it was; FId 0 makes gravar insert instead of update. A scope already chosen
// is kept, otherwise Universidade is picked, and escolherEscopo then refills operations and units
// for it.
void TfrmCadastroLiberacao::novo()
{
    FId = 0;
    const QDate hoje = QDate::currentDate();
    dtInicio->setDate(hoje);
    dtFim->setDate(hoje);
    edtHoraInicio->clear();
    edtHoraFim->clear();
    if (cbLiberarPara->currentIndex() < 0)
        cbLiberarPara->setCurrentIndex(Universidade);
    escolherEscopo();
    emEdicao(true);
}

// Only a row that already exists can be switched to edit mode.
void TfrmCadastroLiberacao::editar()
{
    if (FId > 0)
        emEdicao(true);
}

// Restores a row in dependency order: period, scope, escolherEscopo to fill units and operations,
// the unit, escolherUnidade to fill classes, then the class; setting a combo before its list is
// refilled would lose the value. A missing row leaves the form blank and read-only.
void TfrmCadastroLiberacao::ler()
{
    QSqlQuery q = FSessao.Conexao.executar(SqlLer, {{QStringLiteral("id"), FId}});
    if (!q.next())
        return emEdicao(false);
    cbPeriodo->setCurrentIndex(cbPeriodo->findData(q.value(QStringLiteral("periodo_letivo_id"))));
    // The stored letter is mapped back through Tipos; an unknown letter gives -1, no scope.
    cbLiberarPara->setCurrentIndex(int(Tipos.indexOf(q.value(QStringLiteral("tipo")).toString())));
    escolherEscopo();
    const bool docente = cbLiberarPara->currentIndex() == Docente;
    // In the teacher scope the unit combo holds teachers, so the key searched is docente_id.
    cbUnidade->setCurrentIndex(cbUnidade->findData(q.value(docente ? QStringLiteral("docente_id") : QStringLiteral("unidade"))));
    escolherUnidade();
    cbTurma->setCurrentIndex(cbTurma->findData(q.value(QStringLiteral("turma_id"))));
    const QString operacao = q.value(QStringLiteral("tipo_operacao")).toString();
    // The code is mapped back to its caption, and only a caption the current scope offers is
    // selected; otherwise the first operation escolherEscopo picked stays.
    for (const auto &[legenda, codigo] : Codigos)
        if (codigo == operacao && cbOperacao->findText(legenda) >= 0)
            cbOperacao->setCurrentIndex(cbOperacao->findText(legenda));
    dtInicio->setDate(q.value(QStringLiteral("data_inicio")).toDate());
    dtFim->setDate(q.value(QStringLiteral("data_fim")).toDate());
    edtHoraInicio->setText(q.value(QStringLiteral("hora_inicio")).toString());
    edtHoraFim->setText(q.value(QStringLiteral("hora_fim")).toString());
    // A read row opens read-only; editar turns editing on.
    emEdicao(false);
}

// TValidacao gathers every problem and Resultado reports them together. An invalid QDate is passed
// as a null value so the date check treats it as missing; empty hours are caught by validarString,
// since horaValida accepts empty.
bool TfrmCadastroLiberacao::validar()
{
    TValidacao v;
    v.validarData(QStringLiteral("Data de Início"), dtInicio->date().isValid() ? QVariant(dtInicio->date()) : QVariant());
    v.validarData(QStringLiteral("Data de Fim"), dtFim->date().isValid() ? QVariant(dtFim->date()) : QVariant());
    v.validarString(QStringLiteral("Hora Início"), edtHoraInicio->text().trimmed());
    v.validarString(QStringLiteral("Hora Fim"), edtHoraFim->text().trimmed());
    if (!horaValida(edtHoraInicio->text().trimmed()))
        v.AdicionarMensagemErro(QStringLiteral("A Hora de Início não é válida"));
    if (!horaValida(edtHoraFim->text().trimmed()))
        v.AdicionarMensagemErro(QStringLiteral("A Hora Fim não é válida"));
    // The class is checked later in gravar, because only the teacher scope needs it.
    if (cbPeriodo->currentIndex() < 0 || cbUnidade->currentIndex() < 0 || cbOperacao->currentIndex() < 0)
        v.AdicionarMensagemErro(QStringLiteral("Escolha o periodo letivo, a unidade e a operação."));
    return v.Resultado();
}

void TfrmCadastroLiberacao::gravar()
{
    // Saving is refused while the form is read-only, which is what a disabled btGravar means.
    if (!btGravar->isEnabled() || !validar())
        return;
    const int escopo = cbLiberarPara->currentIndex();
    // Unit, teacher and class start null; the scope branch below fills either the unit or the
    // teacher and class, never both.
    Parametros p{{QStringLiteral("periodo"), chave(cbPeriodo)},
                 {QStringLiteral("tipo"), Tipos.value(escopo)},
                 {QStringLiteral("operacao"), codigo(cbOperacao->currentText())},
                 {QStringLiteral("unidade"), QVariant()},
                 {QStringLiteral("docente"), QVariant()},
                 {QStringLiteral("turma"), QVariant()},
                 {QStringLiteral("inicio"), dtInicio->date()},
                 {QStringLiteral("fim"), dtFim->date()},
                 {QStringLiteral("hinicio"), edtHoraInicio->text().trimmed()},
                 {QStringLiteral("hfim"), edtHoraFim->text().trimmed()}};
    // A teacher row stores the teacher and class ids directly and leaves the unit null.
    if (escopo == Docente) {
        if (cbTurma->currentIndex() < 0) {
            TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Selecione a turma/disciplina para continuar."));
            return;
        }
        p[QStringLiteral("docente")] = chave(cbUnidade);
        p[QStringLiteral("turma")] = chave(cbTurma);
    } else {
        // Other scopes store the id of the unit row found for the chosen entity, not the entity's
        // own id; with none found the save stops with a warning.
        p[QStringLiteral("unidade")] = FSessao.Conexao.valor(
            SqlUnidade, {{QStringLiteral("tipo"), Tipos.value(escopo)}, {QStringLiteral("id"), chave(cbUnidade)}});
        if (p.value(QStringLiteral("unidade")).isNull()) {
            TMensagens::avisar(QStringLiteral("Alerta"),
                               QStringLiteral("A unidade escolhida não tem cadastro de unidade acadêmica."));
            return;
        }
    }
    // The write runs inside a TTransacao whose confirmar is reached only after the statement
    // succeeded. An existing id updates that row; otherwise the insert's returned id becomes FId.
    try {
        TTransacao transacao(FSessao.Conexao);
        if (FId > 0) {
            p.insert(QStringLiteral("id"), FId);
            FSessao.Conexao.executar(SqlAlterar, p);
        } else {
            FId = FSessao.Conexao.valor(SqlInserir, p).toInt();
        }
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // A database error without a connection is rethrown to the caller; other database errors
        // are shown and the dialog is rejected, so the screen that opened it does not reload.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Erro ao gravar informação"));
        reject();
        return;
    }
    // Accepting tells the caller the row was saved, which is its cue to reload.
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Registro gravado com sucesso"));
    accept();
}
