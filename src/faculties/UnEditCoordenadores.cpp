/*
 * Edits one coordination term: a course registration, a coordinator, an optional vice and a start
 * date, with the end left unset. gravar writes the term. In the same transaction it sets data_fim
 * on the registration's other open terms to the day before the new start and points the
 * registration's coordenador_id at this term. FormShow either prepares a fresh insert or loads the
 * saved people and checks they resolved. Read-only mode disables the body and every button. The
 * selection dialog lists active staff whose faculty has courses.
 */
#include "UnEditCoordenadores.h"

#include "UnPartesFaculdades.h"
#include "UnSelecaoFuncionario.h"
#include "cadastros/UnCamposCadastro.h"
#include "calendar_classes/UnCamposCalendario.h"
#include "core/UnValidacao.h"
#include "forms/UnCampoData.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <utility>

namespace {
// Placeholder texts for the empty person boxes; the minimum width set in the constructor keeps
// them whole.
const QString VazioCoordenador = QStringLiteral("Clique duas vezes para selecionar o Coordenador");
const QString VazioVice = QStringLiteral("Clique duas vezes para selecionar o Vice Coordenador");

// Every other still-open term of the same registration gets data_fim one day before this term's
// start, so a term starting on day D closes the others on D - 1.
const QString SqlFecharOutros = QStringLiteral(
    "UPDATE secretaria.coordenadores SET data_fim = CAST(:inicio AS date) - 1 WHERE registro_curso_id = :registro "
    "AND data_fim IS NULL AND id <> :termo");
// Makes the saved term the registration's current coordination.
const QString SqlApontar =
    QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = :termo WHERE id = :registro");

// Keeps only active staff with tecnico_docente_estagiario 'D' whose unit is of type 'F' and whose
// faculty has at least one course. :busca is matched against the uppercased name or siape.
const QString SqlDocentes = QStringLiteral(
    "SELECT f.id, f.siape, p.nome, CASE WHEN f.ativo THEN 'Sim' ELSE 'Não' END AS ativo, fa.sigla "
    "FROM cogep.funcionarios f JOIN public.estatus e ON e.id = f.estatus_id "
    "JOIN public.pessoas p ON p.id = e.pessoa_id "
    "JOIN secretaria.unidades_kwen u ON u.id = f.faculdade_id AND u.tipo = 'F' "
    "JOIN secretaria.faculdades fa ON fa.id = u.faculdade_id "
    "WHERE f.tecnico_docente_estagiario = 'D' AND f.ativo "
    "AND EXISTS (SELECT 1 FROM secretaria.cursos c WHERE c.faculdade_id = fa.id) "
    "AND (UPPER(p.nome) LIKE :busca OR UPPER(f.siape) LIKE :busca) ORDER BY p.nome, f.id");
} // namespace

// The factory opens an insert with editing allowed.
const TDescritorTela TfrmEditCoordenadores::Descritor(
    {.controle = QStringLiteral("coordenadores"),
     .area = QStringLiteral("Cadastro"),
     .modo = ModoAbertura::Janela,
     .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * { return new TfrmEditCoordenadores(s, {}, true, pai); }});

TfrmEditCoordenadores::TfrmEditCoordenadores(TSessao &sessao, const QVariant &id, bool podeEditar, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FPodeEditar(podeEditar)
{
    setObjectName(QStringLiteral("frmEditCoordenadores"));
    setWindowTitle(id.isNull() ? QStringLiteral("Adicionar Coordenador") : QStringLiteral("Editar Coordenador"));
    setMinimumWidth(560); // the person boxes' starting texts show whole
    auto *form = new QFormLayout(corpo);
    cbCurso = TConstrutorForm::lista(form, "cbCurso", QStringLiteral("Curso:"));
    TCamposCadastro::carregar(cbCurso, sessao.Conexao, TPartesFaculdades::SqlRegistrosEmFuncionamento,
                              {{QStringLiteral("faculdade"), 0}});
    const auto pessoa = [this, form](const char *nome, const QString &vazio, const QString &rotulo, bool vice,
                                     QToolButton *&limpar) {
        auto *caixa = new TCampoFuncionario(QString::fromLatin1(nome), vazio, true, corpo);
        limpar = new QToolButton(corpo);
        // The clear button's name is the box name without its first three characters:
        // "edtCoordenador" gives "btLimparCoordenador".
        limpar->setObjectName(QStringLiteral("btLimpar") + QString::fromLatin1(nome).mid(3));
        limpar->setText(QStringLiteral("X"));
        limpar->setToolTip(QStringLiteral("Limpar"));
        auto *fila = new QHBoxLayout;
        fila->addWidget(caixa, 1);
        fila->addWidget(limpar);
        form->addRow(rotulo, fila);
        // The vice flag only changes the selection dialog's title.
        conectarProtegido(caixa, &TCampoFuncionario::duploClique, this, [this, caixa, vice] { escolher(caixa, vice); });
        acionarProtegido({limpar}, this, [caixa] { caixa->limpar(); });
        return caixa;
    };
    edtCoordenador = pessoa("edtCoordenador", VazioCoordenador, QStringLiteral("Coordenador:"), false,
                            btLimparCoordenador);
    edtViceCoordenador = pessoa("edtViceCoordenador", VazioVice, QStringLiteral("Vice Coordenador:"), true,
                                btLimparViceCoordenador);
    dtInicio = TCamposCalendario::data(form, "dtInicio", QStringLiteral("Início:"));
    // an open term has no end
    dtFim = novaDataOpcional(QStringLiteral("dtFim"), corpo);
    form->addRow(QStringLiteral("Fim:"), dtFim);
    // The user never edits the end date. It gets a value when SqlFecharOutros runs for a later
    // term of the same registration.
    dtFim->setEnabled(false);

    QueryEdit.definirTabela(QStringLiteral("secretaria.coordenadores"));
    // A null id is bound as 0.
    QueryEdit.definirParametros({{QStringLiteral("id"), id.isNull() ? QVariant(0) : id}});
    QueryEdit.vincular(cbCurso, QStringLiteral("registro_curso_id"));
    QueryEdit.vincular(dtInicio, QStringLiteral("data_inicio"));
    QueryEdit.vincular(dtFim, QStringLiteral("data_fim"));
    // "Salvar e Novo" starts the next term here, after the base has appended the row
    conectarProtegido(btSalvarNovo, &QToolButton::clicked, this, [this] {
        // std::exchange reads the flag and resets it in one step, so novoTermo runs once per
        // successful save and not after a failed one.
        if (std::exchange(FGravouAgora, false))
            novoTermo();
    });
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmEditCoordenadores::FormShow()
{
    TfrmBaseEdit::FormShow();
    // For an insert, novoTermo enables the course box and fills today's date; the people checks
    // below do not apply.
    if (QueryEdit.estado() == TRegistro::Estado::Inserindo) {
        novoTermo();
        return;
    }
    // The course of an existing term stays fixed.
    cbCurso->setEnabled(false);
    const QVariant coordenador = QueryEdit.valor(QStringLiteral("coordenador_id")),
                   vice = QueryEdit.valor(QStringLiteral("vice_coordenador_id"));
    edtCoordenador->definir(sessao.Conexao, coordenador);
    edtViceCoordenador->definir(sessao.Conexao, vice);
    // Reports an error when the coordinator did not resolve, or when a non-zero vice id did not
    // resolve; a zero vice is accepted.
    if (edtCoordenador->id() == 0 || (vice.toInt() != 0 && edtViceCoordenador->id() == 0))
        TMensagens::erro(QStringLiteral("Erro:"),
                         QStringLiteral("Erro ao adicionar nome do coordenador ou vice coordenador"));
    // With FPodeEditar false, reject closes without asking, because btCancelar is disabled.
    if (!FPodeEditar) {
        corpo->setEnabled(false);
        btSalvar->setEnabled(false);
        btSalvarNovo->setEnabled(false);
        btCancelar->setEnabled(false);
    }
}

void TfrmEditCoordenadores::novoTermo()
{
    cbCurso->setEnabled(true);
    cbCurso->setFocus();
    edtCoordenador->limpar();
    edtViceCoordenador->limpar();
    dtInicio->setDate(QDate::currentDate());
}

void TfrmEditCoordenadores::escolher(TCampoFuncionario *campo, bool vice)
{
    TfrmSelecionarCoordenadorVice selecao(sessao, vice, this);
    if (TMensagens::executar(selecao) == QDialog::Accepted)
        campo->definir(sessao.Conexao, selecao.valor(QStringLiteral("id")));
}

bool TfrmEditCoordenadores::validar()
{
    TValidacao v;
    v.validarTextoComboBox(QStringLiteral("Curso"), cbCurso->currentText());
    // An id of 0 means no coordinator was chosen; the vice is not required.
    if (edtCoordenador->id() == 0)
        v.AdicionarMensagemErro(QStringLiteral("O campo \"Coordenador\" não foi selecionado!"));
    // Checks the value bound in QueryEdit rather than reading the widget.
    v.validarData(QStringLiteral("Início"), QueryEdit.valor(QStringLiteral("data_inicio")));
    return v.Resultado();
}

void TfrmEditCoordenadores::gravar()
{
    // the term, the end of the others and the registration's pointer change together or not at all
    TTransacao t(sessao.Conexao);
    // The people ids are not bound fields, so they are copied into the record just before it is
    // written.
    QueryEdit.definirValor(QStringLiteral("coordenador_id"), edtCoordenador->id());
    QueryEdit.definirValor(QStringLiteral("vice_coordenador_id"), edtViceCoordenador->id());
    QueryEdit.gravar();
    // The key is read after gravar, so a newly inserted term already has its id.
    const Parametros p{{QStringLiteral("termo"), QueryEdit.chave()},
                       {QStringLiteral("registro"), QueryEdit.valor(QStringLiteral("registro_curso_id"))},
                       {QStringLiteral("inicio"), QueryEdit.valor(QStringLiteral("data_inicio"))}};
    sessao.Conexao.executar(SqlFecharOutros, p);
    sessao.Conexao.executar(SqlApontar, {{QStringLiteral("termo"), p.value(QStringLiteral("termo"))},
                                         {QStringLiteral("registro"), p.value(QStringLiteral("registro"))}});
    t.confirmar();
    // Set only after the commit; an exception before this line leaves the flag false.
    FGravouAgora = true;
    TMensagens::informar(QStringLiteral("Sucesso:"), QStringLiteral("O coordenador foi adicionado!"));
    emit gravado();
}

void TfrmEditCoordenadores::reject()
{
    // A disabled cancel button marks read-only mode, so the window closes without asking.
    if (!btCancelar->isEnabled()) {
        TfrmBaseEdit::reject();
        return;
    }
    if (TMensagens::perguntar(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente cancelar e fechar ?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        TfrmBaseEdit::reject();
}

const TDescritorTela TfrmSelecionarCoordenadorVice::Descritor(
    {.modo = ModoAbertura::Modal,
     .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * { return new TfrmSelecionarCoordenadorVice(s, false, pai); }});

TfrmSelecionarCoordenadorVice::TfrmSelecionarCoordenadorVice(TSessao &sessao, bool vice, QWidget *parent)
    : TfrmSelecaoBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmSelecionarCoordenadorVice"));
    // vice changes only the title; the same query is used for both roles.
    setWindowTitle(vice ? QStringLiteral("Selecionar Vice Coordenador(a)") : QStringLiteral("Selecionar Coordenador(a)"));
    definirSql(SqlDocentes);
    definirColunas({{QStringLiteral("id"), QStringLiteral("#"), 60},
                    {QStringLiteral("siape"), QStringLiteral("Siape"), 90},
                    {QStringLiteral("nome"), QStringLiteral("Docente"), 0},
                    {QStringLiteral("ativo"), QStringLiteral("Ativo"), 60},
                    {QStringLiteral("sigla"), QStringLiteral("Faculdade"), 90}});
}
