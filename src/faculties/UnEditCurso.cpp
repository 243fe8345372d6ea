/*
 * Edits a course row (QueryEdit on secretaria.cursos) together with its current registration row
 * (FRegistro on secretaria.registros_curso), each editor bound to a column of one of the two.
 * FormShow fills the lookup boxes and opens the course, then reads the course's registro_atual to
 * open that registration for editing, or starts a new one when none is found. gravar runs
 * gravarRegistros inside one transaction: the course is written first, and for a new course the
 * registration then receives the course id, the course is pointed at that registration, an EAD
 * course gets its poles and a unit row of type 'C' is added. Choosing a faculty while creating a
 * course proposes its next free code.
 */
#include "UnEditCurso.h"

#include "UnFormacaoQualificacaoCurso.h"
#include "UnPartesCursos.h"
#include "UnPoloCurso.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnCampoData.h"
#include "forms/UnConstrutorForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Only faculties with a unit row of type 'F' are offered, labelled with abbreviation, name and
// course count; COALESCE keeps a missing abbreviation from blanking the whole label.
const QString SqlFaculdades = QStringLiteral(
    "SELECT f.id, COALESCE(f.sigla, '') || ' - ' || f.nome || ' (' || "
    "(SELECT count(*) FROM secretaria.cursos c WHERE c.faculdade_id = f.id) || ' cursos)' "
    "FROM secretaria.faculdades f JOIN secretaria.unidades_kwen u ON u.faculdade_id = f.id AND u.tipo = 'F' "
    "ORDER BY f.sigla, f.nome, f.id");
const QString SqlRegimes = QStringLiteral("SELECT id, descricao FROM secretaria.regimes ORDER BY descricao, id");
// A deleted course leaves a gap the count would fall into again: the next number not in use is proposed.
const QString SqlProporCodigo = QStringLiteral(
    "WITH f AS (SELECT codigo, (SELECT count(*) FROM secretaria.cursos c WHERE c.faculdade_id = fa.id) + 1 AS inicio "
    "  FROM secretaria.faculdades fa WHERE fa.id = :faculdade), "
    "candidatos AS (SELECT n, f.codigo || CASE WHEN n < 10 THEN '0' ELSE '' END || n AS codigo "
    "  FROM f, generate_series(f.inicio, f.inicio + 1000) n) "
    "SELECT k.codigo FROM candidatos k WHERE NOT EXISTS "
    "(SELECT 1 FROM secretaria.cursos c WHERE c.codigo = k.codigo) ORDER BY k.n LIMIT 1");
// The course's formations of a specific qualification: the second degree a joint course confers.
const QString SqlFormacoesConjuntas = QStringLiteral(
    "SELECT cf.id, q.nome FROM secretaria.cursos_formacao cf JOIN secretaria.qualificacoes q ON q.id = "
    "cf.qualificacao_id WHERE cf.curso_id = :curso AND q.tipo = 'E' ORDER BY q.nome, cf.id");
// The registration the course points to now; FormShow opens this one, not just any registration of
// the course.
const QString SqlRegistroAtual = QStringLiteral("SELECT registro_atual FROM secretaria.cursos WHERE id = :id");
// Used only for a new course, after its registration has been inserted and has a key.
const QString SqlApontarRegistro =
    QStringLiteral("UPDATE secretaria.cursos SET registro_atual = :registro WHERE id = :id");
// Written last for a new course, in the same transaction as the course and its registration.
const QString SqlUnidade =
    QStringLiteral("INSERT INTO secretaria.unidades_kwen (tipo, curso_id) VALUES ('C', :id)");
} // namespace

// The "cursos" right and "Cadastro" area here are also the ones passed to AdicionarPermissoes at
// the end of the constructor.
const TDescritorTela TfrmEditCurso::Descritor({.controle = QStringLiteral("cursos"),
                                               .area = QStringLiteral("Cadastro"),
                                               .modo = ModoAbertura::Modal,
                                               .fabrica = construirFicha<TfrmEditCurso>});

// Worked example: a faculty with code "12" and 3 courses starts at 4 and tries "1204", "1205" and
// so on, taking the first not held by any course; from 10 up no zero is added, so 12 courses give
// "1213". At most 1001 numbers are tried.
QString TfrmEditCurso::proporCodigo(TConexao &conexao, const QVariant &faculdade)
{
    return conexao.valor(SqlProporCodigo, {{QStringLiteral("faculdade"), faculdade}}).toString();
}

// FAlterar is true only when an id is given; it picks the update path in gravarRegistros and stops
// faculdadeEscolhida from replacing an existing code.
TfrmEditCurso::TfrmEditCurso(TSessao &sessao, const QVariant &curso, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FRegistro(sessao.Conexao), FCurso(curso), FAlterar(!curso.isNull())
{
    setObjectName(QStringLiteral("frmEditCurso"));
    setWindowTitle(QStringLiteral("Curso"));
    montarCampos();
    QueryEdit.definirTabela(QStringLiteral("secretaria.cursos"));
    QueryEdit.definirParametros({{QStringLiteral("id"), curso}});
    QueryEdit.definirPadroes({{QStringLiteral("nivel"), 0}, {QStringLiteral("ativo"), true},
                              {QStringLiteral("tipo_curso"), QStringLiteral("H")},
                              {QStringLiteral("formato"), QStringLiteral("P")},
                              {QStringLiteral("formacao_conjunta"), false}});
    // FRegistro is built on the session's connection, the same one the TTransacao in
    // gravarRegistros is opened on.
    FRegistro.definirTabela(QStringLiteral("secretaria.registros_curso"));
    FRegistro.definirPadroes({{QStringLiteral("vagas"), 1}, {QStringLiteral("enade"), false},
                              {QStringLiteral("modalidade"), QStringLiteral("GBA")},
                              {QStringLiteral("turno"), QStringLiteral("NO")}});
    // These editors write to the course row.
    for (auto [editor, coluna] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {cbFaculdade, "faculdade_id"}, {cbRegime, "regime_id"}, {edtCodigo, "codigo"},
             {cbTipoCurso, "tipo_curso"}, {cbAtivo, "ativo"}, {cbFormato, "formato"}, {cbArea, "area"},
             {ckFormacaoConjunta, "formacao_conjunta"}, {cbFormacaoConjunta, "curso_formacao_id"}})
        QueryEdit.vincular(editor, QString::fromLatin1(coluna));
    // These write to the registration row, so the course name, limits and dates live on the
    // registration, not on the course.
    for (auto [editor, coluna] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {edtNome, "nome"}, {edtLimiteMinimo, "limite_minimo"}, {edtLimiteMaximo, "limite_maximo"},
             {edtVagas, "vagas"}, {cbTurno, "turno"}, {edtReconhecimentoMec, "nreconhecimento_mec"},
             {edtAprovacaoKwen, "nreconhecimento_kwen"}, {ckEnade, "enade"}, {cbModalidade, "modalidade"},
             {dtInicio, "inicio_funcionamento"}, {dtFim, "fim_funcionamento"}})
        FRegistro.vincular(editor, QString::fromLatin1(coluna));
    btFormacao = barra->botao(QStringLiteral("Curso"), QStringLiteral("btFormacao"),
                              QStringLiteral("Formação e Qualificação"), TIcone::Editar);
    conectarProtegido(btFormacao, &QToolButton::clicked, this, &TfrmEditCurso::abrirFormacoes);
    connect(ckFormacaoConjunta, &QCheckBox::toggled, this, &TfrmEditCurso::formacaoConjuntaMudou);
    // QComboBox::activated fires only on a user's choice, so filling the box or loading an
    // existing course never triggers a code proposal.
    connect(cbFaculdade, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { faculdadeEscolhida(); }); });
    // after the base's own handler, which has started the next course when the save went through
    connect(btSalvarNovo, &QToolButton::clicked, this, [this] {
        // Course inserting while the registration is not means the save went through and the base
        // has started the next course; after a failed save of a new course both are still
        // inserting, so nothing is reset.
        if (QueryEdit.estado() == TRegistro::Estado::Inserindo && FRegistro.estado() != TRegistro::Estado::Inserindo) {
            // From here on the form works on a new course, so saving takes the insert path and
            // choosing a faculty proposes a code again.
            FAlterar = false;
            FRegistro.inserir();
            // the next course has no formations yet
            FCurso = QVariant();
            TMensagens::proteger([this] { carregarFormacoesConjuntas(); });
            // Disables the formation button again, since the new course has no key.
            formacaoConjuntaMudou();
        }
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmEditCurso::montarCampos()
{
    using namespace TPartesCursos;
    // All fields go into one form on the body, in the order they are built here.
    auto *form = new QFormLayout(corpo);
    cbFaculdade = TConstrutorForm::lista(form, "cbFaculdade", QStringLiteral("Faculdade:"));
    cbRegime = TConstrutorForm::lista(form, "cbRegime", QStringLiteral("Regime:"));
    edtCodigo = maiusculas(form, "edtCodigo", QStringLiteral("Codigo:"), 10);
    edtNome = maiusculas(form, "edtNome", QStringLiteral("Curso:"), 180);
    cbTipoCurso = opcoes(form, "cbTipoCurso", QStringLiteral("Tipo de Curso"),
                         {{QStringLiteral("H"), QStringLiteral("H")}, {QStringLiteral("C"), QStringLiteral("C")}});
    cbAtivo = opcoes(form, "cbAtivo", QStringLiteral("Ativo para o vestibular?"),
                     {{QStringLiteral("Ativo"), true}, {QStringLiteral("Desativado"), false}});
    cbFormato = opcoes(form, "cbFormato", QStringLiteral("Formato"),
                       {{QStringLiteral("Presencial"), QStringLiteral("P")},
                        {QStringLiteral("À distancia"), QStringLiteral("D")}});
    cbArea = opcoes(form, "cbArea", QStringLiteral("Área do conhecimento"),
                    {{QStringLiteral("Humanas"), QStringLiteral("H")},
                     {QStringLiteral("Biológicas"), QStringLiteral("B")},
                     {QStringLiteral("Exatas"), QStringLiteral("E")}});
    ckFormacaoConjunta = new QCheckBox(
        QStringLiteral("É um curso de formação conjunta ? [Aluno pode sair com dois graus cursando um unico curso, "
                       "como Psicologia]"),
        corpo);
    ckFormacaoConjunta->setObjectName(QStringLiteral("ckFormacaoConjunta"));
    form->addRow(ckFormacaoConjunta);
    cbFormacaoConjunta = TConstrutorForm::lista(form, "cbFormacaoConjunta", QStringLiteral("Formação conjunta:"));
    TConstrutorForm::nota(form, QStringLiteral("*obs: os valores deste campo são preenchidos na opção \"Formação e "
                                               "Qualificação\", encontrado na barra de  ferramentas . É necessário "
                                               "cadastrar e gravar o curso para depois alterar esta opção."));
    edtLimiteMinimo = anos(form, "edtLimiteMinimo", QStringLiteral("Limite minimo de anos:"));
    edtLimiteMaximo = anos(form, "edtLimiteMaximo", QStringLiteral("Limite maximo de anos:"));
    // Between 1 and 200 vacancies; the registration's default of 1 fits this range.
    edtVagas = new QSpinBox(corpo);
    edtVagas->setObjectName(QStringLiteral("edtVagas"));
    edtVagas->setRange(1, 200);
    form->addRow(QStringLiteral("Vagas:"), edtVagas);
    cbTurno = listaTurnos(form, "cbTurno", QStringLiteral("Turno:"));
    edtReconhecimentoMec = maiusculas(form, "edtReconhecimentoMec", QStringLiteral("Reconh. pelo MEC:"), 255);
    edtAprovacaoKwen = maiusculas(form, "edtAprovacaoKwen", QStringLiteral("Aprov. pela KWEN:"), 255);
    ckEnade = new QCheckBox(QStringLiteral("Enade?"), corpo);
    ckEnade->setObjectName(QStringLiteral("ckEnade"));
    form->addRow(ckEnade);
    cbModalidade = opcoes(form, "cbModalidade", QStringLiteral("Modalidade [PINGIFES]"), Modalidades);
    dtInicio = novaDataOpcional(QStringLiteral("dtInicio"), corpo);
    form->addRow(QStringLiteral("Inicio do funcionamento:"), dtInicio);
    dtFim = novaDataOpcional(QStringLiteral("dtFim"), corpo);
    form->addRow(QStringLiteral("Fim do funcionamento:"), dtFim);
}

// The lookup boxes are filled before the base opens the course.
void TfrmEditCurso::FormShow()
{
    preencherCaixa(cbFaculdade, sessao.Conexao, SqlFaculdades);
    preencherCaixa(cbRegime, sessao.Conexao, SqlRegimes);
    carregarFormacoesConjuntas();
    TfrmBaseEdit::FormShow();
    // A new course has no key, so the registration is opened with a null id; when abrir finds
    // nothing, a new registration is started instead of edited.
    const QVariant registro = QueryEdit.chave().isNull()
        ? QVariant()
        : sessao.Conexao.valor(SqlRegistroAtual, {{QStringLiteral("id"), QueryEdit.chave()}});
    FRegistro.definirParametros({{QStringLiteral("id"), registro}});
    if (FRegistro.abrir())
        FRegistro.editar();
    else
        FRegistro.inserir();
    // The shift is set explicitly through mostrarTurno after the registration is opened.
    TPartesCursos::mostrarTurno(cbTurno, FRegistro.valor(QStringLiteral("turno")).toString());
    formacaoConjuntaMudou();
}

void TfrmEditCurso::carregarFormacoesConjuntas()
{
    // Before the course has a key, FCurso holds the id the form was given, which is null for a new
    // course.
    const QVariant curso = QueryEdit.chave().isNull() ? FCurso : QueryEdit.chave();
    // A null id is sent as 0 so the parameter always has a value.
    preencherCaixa(cbFormacaoConjunta, sessao.Conexao, SqlFormacoesConjuntas,
                   {{QStringLiteral("curso"), curso.isNull() ? QVariant(0) : curso}});
}

void TfrmEditCurso::formacaoConjuntaMudou()
{
    const bool conjunta = ckFormacaoConjunta->isChecked();
    cbFormacaoConjunta->setEnabled(conjunta);
    // Unchecking clears the stored formation only on an existing course being edited with a
    // formation selected; a new course keeps whatever the box holds.
    if (!conjunta && FAlterar && QueryEdit.editando() && cbFormacaoConjunta->currentIndex() >= 0)
        QueryEdit.definirValor(QStringLiteral("curso_formacao_id"), QVariant());
    // The formation dialog needs a saved course, so the button stays disabled with this reason
    // until QueryEdit has a key.
    habilitarComMotivo(btFormacao, {{!QueryEdit.chave().isNull(),
                                     QStringLiteral("Disponível depois que o curso for gravado")}});
}

// Does nothing for an unsaved course, matching the disabled button.
void TfrmEditCurso::abrirFormacoes()
{
    if (QueryEdit.chave().isNull())
        return;
    TfrmFormacaoQualificacaoCurso formacoes(sessao, QueryEdit.chave().toInt(), this);
    TMensagens::executar(formacoes);
    // The choice is kept across the reload; if the dialog removed that formation, findData gives
    // -1 and the box is left empty.
    const QVariant escolhida = cbFormacaoConjunta->currentData();
    carregarFormacoesConjuntas();
    cbFormacaoConjunta->setCurrentIndex(cbFormacaoConjunta->findData(escolhida));
}

void TfrmEditCurso::faculdadeEscolhida()
{
    // Only a new course that is being edited, with a faculty chosen, gets a proposed code.
    if (QueryEdit.editando() && !FAlterar && cbFaculdade->currentIndex() >= 0)
        QueryEdit.definirValor(QStringLiteral("codigo"), proporCodigo(sessao.Conexao, cbFaculdade->currentData()));
}

bool TfrmEditCurso::validar()
{
    // A start date before 1 January 2000 stops the save with its own message before any other
    // check runs.
    if (dtInicio->date() < QDate(2000, 1, 1)) {
        TMensagens::erro(QStringLiteral("Alerta"), TPartesCursos::MsgDataInvalida);
        return false;
    }
    // The remaining checks are collected and shown together in one message, one per line.
    QStringList erros;
    if (cbFaculdade->currentIndex() < 0)
        erros << QStringLiteral("O campo Faculdade está vazio!");
    if (cbRegime->currentIndex() < 0)
        erros << QStringLiteral("O campo Regime está vazio!");
    if (edtCodigo->text().trimmed().isEmpty())
        erros << QStringLiteral("O campo Código está vazio!");
    if (erros.isEmpty())
        return true;
    TMensagens::erro(QStringLiteral("Erro"), erros.join(u'\n'));
    return false;
}

void TfrmEditCurso::gravarRegistros()
{
    TTransacao transacao(sessao.Conexao);
    QueryEdit.gravar(); // a new course's id comes back from the insert itself
    // Read after the write, so for a new course this is the id the insert returned.
    const QVariant curso = QueryEdit.chave();
    // An existing course only updates its two rows; its unit row, registration pointer and poles
    // are left as they are.
    if (FAlterar) {
        FRegistro.gravar();
        transacao.confirmar();
        return;
    }
    // The new registration is tied to the course before it is written, so it can be inserted.
    FRegistro.definirValor(QStringLiteral("curso_id"), curso);
    FRegistro.gravar();
    sessao.Conexao.executar(SqlApontarRegistro,
                            {{QStringLiteral("registro"), FRegistro.chave()}, {QStringLiteral("id"), curso}});
    // EAD is recognised by the regime's displayed text, so renaming that regime would skip the
    // poles.
    if (cbRegime->currentText() == QStringLiteral("EAD")) {
        // The poles are asked for inside the open transaction, so if that step throws, the course
        // and registration are not committed.
        TfrmPoloCurso polos(sessao, curso.toInt(), this, TfrmPoloCurso::Uso::DentroDaGravacao);
        polos.executarNaGravacao();
    }
    sessao.Conexao.executar(SqlUnidade, {{QStringLiteral("id"), curso}});
    transacao.confirmar();
}

void TfrmEditCurso::gravar()
{
    try {
        FRegistro.gravarCom([this] { gravarRegistros(); });
    } catch (const ErroBanco &e) {
        // A lost connection is passed on unchanged; any other database error is shown with a
        // support note and then replaced by ErroExplicado.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"),
                         e.mensagem()
                             + QStringLiteral("  Ocorreu um erro ao realizar esta operação, entre em contato com o "
                                              "suporte"));
        throw ErroExplicado();
    }
}
