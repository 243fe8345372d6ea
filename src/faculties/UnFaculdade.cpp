/*
 * Lists and edits faculties in two modes, each with its own descriptor and right. In Proprias mode
 * a faculty belongs to university 1, has director, deputy and secretary boxes, and when new is
 * written together with its unit row in one transaction; in Outras mode a university is chosen
 * from a box and the faculty is saved alone. Text editors are bound to Registro, while the person
 * boxes write their id to their column as it changes during editing and are refilled from the
 * record by mostrarPessoas when a record is altered or started. Validation checks the required
 * fields and refuses a name, abbreviation or code held by another faculty.
 */
#include "UnFaculdade.h"

#include "UnDiretores.h"
#include "UnSelecaoFuncionario.h"
#include "cadastros/UnCamposCadastro.h"
#include "calendar_classes/UnCamposCalendario.h"
#include "core/UnValidacao.h"
#include "db/UnConexao.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {
// The university this installation belongs to.
constexpr int UniversidadePropria = 1;

// The letter buttons look for "Faculdade de <letter>...".
const QString SqlLista = QStringLiteral(
    "SELECT f.*, u.sigla AS universidade_sigla FROM secretaria.faculdades f "
    "JOIN secretaria.universidades u ON u.id = f.universidade_id "
    "WHERE (:letra = '%' OR UPPER(f.nome) LIKE UPPER('Faculdade de ' || :letra)) "
    "AND UPPER(f.nome) LIKE UPPER(:busca) ORDER BY f.nome, f.id");
// Any one of name, code and abbreviation already taken refuses the faculty.
const QString SqlRepetida = QStringLiteral(
    "SELECT COUNT(id) FROM secretaria.faculdades WHERE (UPPER(nome) = UPPER(:nome) OR UPPER(sigla) = UPPER(:sigla) "
    "OR codigo = :codigo) AND id <> :id");
// The 'F' unit row is what makes a faculty one of ours; the course form offers only faculties that
// have it.
const QString SqlUnidade =
    QStringLiteral("INSERT INTO secretaria.unidades_kwen (tipo, faculdade_id) VALUES ('F', :faculdade)");
// The own university is left out, so a faculty entered here can never be given university 1.
const QString SqlOutrasUniversidades =
    QStringLiteral("SELECT id, sigla || ' - ' || nome FROM secretaria.universidades WHERE id <> :propria ORDER BY nome");

// A multi-line editor capped at maximo characters, where Tab moves to the next field instead of
// typing a tab.
QPlainTextEdit *memo(QFormLayout *form, const char *nome, const QString &rotulo, int maximo)
{
    auto *m = new QPlainTextEdit(form->parentWidget());
    m->setObjectName(QString::fromLatin1(nome));
    m->setTabChangesFocus(true);
    m->setFixedHeight(56);
    // the column's length: longer text is cut as it is typed
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, maximo] {
        const QString t = m->toPlainText();
        // Pasting 200 characters into the name (maximum 180) keeps the first 180; the resulting
        // second textChanged finds the text within the limit and stops.
        if (t.size() > maximo)
            m->setPlainText(t.left(maximo));
    });
    form->addRow(rotulo, m);
    return m;
}
} // namespace

// The own faculties' screen, opened as a cadastro window from the btFaculdade item.
const TDescritorTela TfrmFaculdade::Descritor(
    {.itens = {"btFaculdade"},
     .controle = QStringLiteral("faculdades"),
     .area = QStringLiteral("Cadastro"),
     .modo = ModoAbertura::JanelaCadastro,
     .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * { return new TfrmFaculdade(s, Modo::Proprias, pai); }});

// The same form in Outras mode, under its own right "outras_faculdades" and item btOutraFaculdade.
const TDescritorTela TfrmFaculdade::DescritorOutras(
    {.itens = {"btOutraFaculdade"},
     .controle = QStringLiteral("outras_faculdades"),
     .area = QStringLiteral("Cadastro"),
     .modo = ModoAbertura::JanelaCadastro,
     .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * { return new TfrmFaculdade(s, Modo::Outras, pai); }});

TfrmFaculdade::TfrmFaculdade(TSessao &sessao, Modo modo, QWidget *parent)
    : TfrmBaseSimplesCadastros(sessao, parent), FModo(modo)
{
    setObjectName(QStringLiteral("frmFaculdade"));
    setWindowTitle(modo == Modo::Proprias ? QStringLiteral("Cadastro de Faculdades...")
                                          : QStringLiteral("Cadastro de Faculdades de outras universidades..."));
    definirTabela(QStringLiteral("secretaria.faculdades"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("universidade_id"), QStringLiteral("#u")},
                                {QStringLiteral("id"), QStringLiteral("#")},
                                {QStringLiteral("codigo"), QStringLiteral("Código")},
                                {QStringLiteral("area_conhecimento"), QStringLiteral("Área de Conhecimento")},
                                {QStringLiteral("nome"), QStringLiteral("Nome")},
                                {QStringLiteral("sigla"), QStringLiteral("Sigla")},
                                {QStringLiteral("diretor_id"), QStringLiteral("Diretor")},
                                {QStringLiteral("secretaria_id"), QStringLiteral("Secretaria")},
                                {QStringLiteral("vice_diretor_id"), QStringLiteral("Vice Diretor")},
                                {QStringLiteral("universidade_sigla"), QStringLiteral("Universidade")}});
    // The "Ver" group holding this button is shown only in Proprias mode.
    btTodos = barraLista->botao(QStringLiteral("Ver"), QStringLiteral("btTodos"), QStringLiteral("Todos"),
                                TIcone::Procurar, QStringLiteral("Ver Diretores, Vices e Secretários(as)"));
    acionarProtegido({btTodos}, this, &TfrmFaculdade::abrirDiretores);
    barraLista->mostrarGrupo(QStringLiteral("Ver"), modo == Modo::Proprias);
    montarCampos();
    definirMensagensExclusao(QStringLiteral("A Faculdade foi removida com sucesso!"),
                             QStringLiteral("A faculdade não pode ser excluída, pois está sendo usada!"));
    // Permissions come from the descriptor of the mode, so each mode is governed by its own right.
    const TDescritorTela &d = modo == Modo::Proprias ? Descritor : DescritorOutras;
    AdicionarPermissoes(d.controle, d.area);
}

void TfrmFaculdade::montarCampos()
{
    auto *form = new QFormLayout(pCampos);
    edtCodigo = TConstrutorForm::texto(form, "edtCodigo", QStringLiteral("Código:"), 3);
    // The code takes only digits, up to three.
    edtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edtCodigo));
    edtSigla = TConstrutorForm::texto(form, "edtSigla", QStringLiteral("Sigla:"), 15);
    TCamposCalendario::maiusculas(edtSigla);
    memNome = memo(form, "memNome", QStringLiteral("Nome Faculdade:"), 180);
    memArea = memo(form, "memArea", QStringLiteral("Área de Conhecimento:"), 100);
    Registro.vincular(edtCodigo, QStringLiteral("codigo"));
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    Registro.vincular(memNome, QStringLiteral("nome"));
    Registro.vincular(memArea, QStringLiteral("area_conhecimento"));
    // In Outras mode no person rows are built, so edtDiretor, the other boxes, their buttons and
    // FPessoas stay empty.
    if (FModo == Modo::Outras) {
        // a faculty of another university is listed with its university, so one must be named
        cbUniversidade = TConstrutorForm::lista(form, "cbUniversidade", QStringLiteral("Universidade:"));
        TCamposCadastro::carregar(cbUniversidade, sessao.Conexao, SqlOutrasUniversidades,
                                  {{QStringLiteral("propria"), UniversidadePropria}});
        Registro.vincular(cbUniversidade, QStringLiteral("universidade_id"));
        return;
    }
    montarPessoas(form);
}

void TfrmFaculdade::montarPessoas(QFormLayout *form)
{
    // Builds one person row: an employee box, a clear button and a choose button, with the box
    // tied to its column.
    const auto linha = [this, form](const char *campo, const char *botao, const QString &rotulo,
                                    const QString &coluna, QPushButton *&bt) {
        auto *caixa = new TCampoFuncionario(QString::fromLatin1(campo), QString(), false, pCampos);
        bt = new QPushButton(rotulo, pCampos);
        bt->setObjectName(QString::fromLatin1(botao));
        bt->setMinimumWidth(120); // the three rows line up
        auto *limpar = new QToolButton(pCampos);
        // The clear button is named from the box name without its first three letters, so
        // "edtDiretor" gives "btLimparDiretor".
        limpar->setObjectName(QStringLiteral("btLimpar") + QString::fromLatin1(campo).mid(3));
        limpar->setText(QStringLiteral("X"));
        limpar->setToolTip(QStringLiteral("Limpar"));
        auto *fila = new QHBoxLayout;
        fila->addWidget(caixa, 1);
        fila->addWidget(limpar);
        fila->addWidget(bt);
        form->addRow(rotulo + u':', fila);
        // Outside editing, a change of the box leaves the record alone; a box id of 0 is stored as
        // NULL.
        connect(caixa, &TCampoFuncionario::mudou, this, [this, coluna](int id) {
            if (Registro.editando())
                Registro.definirValor(coluna, id == 0 ? QVariant() : QVariant(id));
        });
        acionarProtegido({bt}, this, [this, caixa] { escolherPessoa(caixa); });
        conectarProtegido(caixa, &TCampoFuncionario::duploClique, this, [this, caixa] { escolherPessoa(caixa); });
        acionarProtegido({limpar}, this, [caixa] { caixa->limpar(); });
        // Kept so mostrarPessoas can refill every box from its column.
        FPessoas.append({caixa, coluna});
        return caixa;
    };
    edtDiretor = linha("edtDiretor", "btDiretor", QStringLiteral("Diretor(a)"), QStringLiteral("diretor_id"), btDiretor);
    edtViceDiretor = linha("edtViceDiretor", "btViceDiretor", QStringLiteral("Vice diretor(a)"),
                           QStringLiteral("vice_diretor_id"), btViceDiretor);
    edtSecretaria = linha("edtSecretaria", "btSecretaria", QStringLiteral("Secretario(a)"),
                          QStringLiteral("secretaria_id"), btSecretaria);
}

void TfrmFaculdade::mostrarPessoas()
{
    // Shows the person stored in each column; in Outras mode the list is empty and nothing
    // happens.
    for (const auto &[caixa, coluna] : FPessoas)
        caixa->definir(sessao.Conexao, Registro.valor(coluna));
}

void TfrmFaculdade::escolherPessoa(TCampoFuncionario *campo)
{
    // Choosing is refused outside editing, where the box change would not reach the record anyway.
    if (!Registro.editando())
        return;
    TfrmSelecaoDiretorViceSecretaria selecao(sessao, this);
    // A selection returning 0 leaves the box as it was.
    if (const int id = selecao.escolher())
        campo->definir(sessao.Conexao, id);
}

void TfrmFaculdade::btAlterarClick()
{
    TfrmBaseSimplesCadastros::btAlterarClick();
    // After the base puts the record into editing, the boxes are refilled from its current values.
    mostrarPessoas();
}

void TfrmFaculdade::novoRegistro() { mostrarPessoas(); }

bool TfrmFaculdade::validar()
{
    TValidacao v;
    const QString codigo = edtCodigo->text().trimmed(), sigla = edtSigla->text().trimmed(),
                  nome = memNome->toPlainText().trimmed();
    if (codigo.isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo Código está vazio!"));
    if (sigla.isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo Sigla está vazio!"));
    if (nome.isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo Nome está vazio!"));
    // The duplicate lookup runs only when code, abbreviation and name are all filled, and the
    // record's own key is excluded; name and abbreviation are compared ignoring case, so "fa"
    // clashes with "FA", while the code must match exactly.
    if (!v.erro()
        && TCamposCadastro::existeOutro(sessao.Conexao, SqlRepetida,
                                        {{QStringLiteral("nome"), nome},
                                         {QStringLiteral("sigla"), sigla},
                                         {QStringLiteral("codigo"), codigo}},
                                        Registro.chave()))
        v.AdicionarMensagemErro(QStringLiteral("Já existe uma Faculdade com o mesmo nome, código ou sigla!"));
    if (memArea->toPlainText().trimmed().isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo Área de Conhecimento está vazio!"));
    // cbUniversidade exists only in Outras mode, so this check never applies to own faculties.
    if (cbUniversidade && cbUniversidade->currentIndex() < 0)
        v.AdicionarMensagemErro(QStringLiteral("O campo Universidade está vazio!"));
    return v.Resultado();
}

void TfrmFaculdade::gravar()
{
    const bool nova = Registro.estado() == TRegistro::Estado::Inserindo;
    // Faculties of other universities and edits of existing ones are written with no unit row.
    if (FModo == Modo::Outras || !nova) {
        Registro.gravar();
        return;
    }
    // the faculty and its unit row, which makes it one of ours, exist together or not at all
    TTransacao t(sessao.Conexao);
    // A new own faculty always gets university 1, which the Proprias form has no field for.
    Registro.definirValor(QStringLiteral("universidade_id"), UniversidadePropria);
    Registro.gravar();
    // Uses the key of the row just inserted, before the transaction commits.
    sessao.Conexao.executar(SqlUnidade, {{QStringLiteral("faculdade"), Registro.chave()}});
    t.confirmar();
}

void TfrmFaculdade::abrirDiretores()
{
    // Opened as a separate window that is not modal and is deleted when it closes.
    auto *diretores = new TfrmDiretores(sessao, this);
    diretores->setWindowFlag(Qt::Window);
    diretores->setAttribute(Qt::WA_DeleteOnClose);
    diretores->show();
}
