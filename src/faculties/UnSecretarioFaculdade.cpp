/*
 * Manages which staff members have faculty secretariat access, and adds a separate form that sets
 * the faculty of one staff record. The list screen shows the faculdades_usuarios rows of access
 * kind TfrmSecretarioFaculdade::Acesso. For Novo or Alterar it runs TfrmSecretarioFaculdade
 * modally, on a null id or the selected key, then reloads. In that editor the faculty combo drives
 * the staff combo, FormShow opens the stored row or starts a new one, validar gathers every error
 * before any write, and gravar stores the access kind again. TfrmFuncionarioFaculdade only edits
 * faculdade_id of an existing staff row, found by its estatus id.
 */
#include "UnSecretarioFaculdade.h"

#include "cadastros/UnCamposCadastro.h"
#include "core/UnIdsFixos.h"
#include "forms/UnCampoData.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QTableView>
#include <QToolButton>

namespace {
// A faculty without an abbreviation shows as "[]-name". Only rows of the access kind passed as
// :acesso are listed.
const QString SqlLista = QStringLiteral(
    "SELECT fu.id, '[' || COALESCE(fa.sigla, '') || ']-' || fa.nome AS faculdade, p.nome, fu.data_inicio, "
    "fu.data_fim FROM secretaria.faculdades_usuarios fu "
    "JOIN secretaria.faculdades fa ON fa.id = fu.faculdade_id "
    "JOIN cogep.funcionarios f ON f.id = fu.funcionario_id "
    "JOIN public.estatus e ON e.id = f.estatus_id JOIN public.pessoas p ON p.id = e.pessoa_id "
    "WHERE fu.acesso = :acesso ORDER BY fa.nome, p.nome, fu.id");
// The one faculty passed as :excluida, TIdsFixos::FaculdadeForaDasListas, is never offered.
const QString SqlFaculdades = QStringLiteral(
    "SELECT id, '[' || COALESCE(sigla, '') || ']-' || nome FROM secretaria.faculdades WHERE id <> :excluida "
    "ORDER BY nome, id");
// Staff whose functional sector belongs to the faculty; :atual keeps the member of an access already stored.
const QString SqlFuncionarios = QStringLiteral(
    "SELECT f.id, p.nome FROM cogep.funcionarios f "
    "JOIN public.estatus e ON e.id = f.estatus_id JOIN public.pessoas p ON p.id = e.pessoa_id "
    "LEFT JOIN public.setor s ON s.id = f.setor_funcional_setor_id "
    "WHERE f.id = :atual OR ((f.ativo OR f.ativo IS NULL) AND strpos(s.set_sigla, "
    "(SELECT sigla FROM secretaria.faculdades WHERE id = :faculdade)) > 0) ORDER BY p.nome, f.id");
// An access is open when it has no end date. The row being edited is left out by its own id, so
// saving it does not count it as a second one.
const QString SqlOutroAberto = QStringLiteral(
    "SELECT count(*) FROM secretaria.faculdades_usuarios WHERE funcionario_id = :funcionario AND acesso = :acesso "
    "AND data_fim IS NULL AND id <> :id");
// The ids offered are those of unidades_kwen rows of type 'F', labelled with their faculty's name,
// and these ids are what the combo binds to faculdade_id.
const QString SqlUnidadesProprias = QStringLiteral(
    "SELECT u.id, f.nome FROM secretaria.unidades_kwen u JOIN secretaria.faculdades f ON f.id = u.faculdade_id "
    "WHERE u.tipo = 'F' ORDER BY f.nome, u.id");
} // namespace

// Opened as a window from the btSecretariaFaculdade menu item, with rights checked under
// "permissoes" in "Gerência".
const TDescritorTela TfrmListaSecretarioFaculdade::Descritor(
    {.itens = {"btSecretariaFaculdade"},
     .controle = QStringLiteral("permissoes"),
     .area = QStringLiteral("Gerência"),
     .modo = ModoAbertura::Janela,
     .fabrica = construirTela<TfrmListaSecretarioFaculdade>});

TfrmListaSecretarioFaculdade::TfrmListaSecretarioFaculdade(TSessao &sessao, QWidget *parent)
    : TfrmListaComEditor(sessao, parent)
{
    setObjectName(QStringLiteral("frmListaSecretarioFaculdade"));
    setWindowTitle(QStringLiteral("Acesso secretaria das faculdades"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("faculdade"), QStringLiteral("Faculdade")},
                           {QStringLiteral("nome"), QStringLiteral("Nome")},
                           {QStringLiteral("data_inicio"), QStringLiteral("Inicio")},
                           {QStringLiteral("data_fim"), QStringLiteral("Fim")}});
    // Accesses are not searched, printed or deleted from this list.
    findChild<QWidget *>(QStringLiteral("barraBusca"))->hide();
    for (QWidget *w : {static_cast<QWidget *>(btImprimir), static_cast<QWidget *>(btExcluir)})
        w->hide();
    mnExluir->setVisible(false);
    mnImprimir->setVisible(false);
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

// The list is filtered only by access kind.
void TfrmListaSecretarioFaculdade::filtrar() { Lista->abrir({{QStringLiteral("acesso"), TfrmSecretarioFaculdade::Acesso}}); }

void TfrmListaSecretarioFaculdade::btNovoClick() { abrirEditor(QVariant()); }

void TfrmListaSecretarioFaculdade::alterar() { abrirEditor(Lista->chaveAtual()); }

// The editor runs modally, and the list is reloaded afterwards whatever its result.
void TfrmListaSecretarioFaculdade::abrirEditor(const QVariant &id)
{
    TfrmSecretarioFaculdade editor(sessao, id, this);
    TMensagens::executar(editor);
    filtrar();
}

const TDescritorTela TfrmSecretarioFaculdade::Descritor({.controle = QStringLiteral("permissoes"),
                                                         .area = QStringLiteral("Gerência"),
                                                         .modo = ModoAbertura::Modal,
                                                         .fabrica = construirFicha<TfrmSecretarioFaculdade>});

TfrmSecretarioFaculdade::TfrmSecretarioFaculdade(TSessao &sessao, const QVariant &id, QWidget *parent)
    : TfrmBaseEdit(sessao, parent)
{
    setObjectName(QStringLiteral("frmSecretarioFaculdade"));
    setWindowTitle(QStringLiteral("Acesso secretaria da faculdade"));
    auto *form = new QFormLayout(corpo);
    cbFaculdade = TConstrutorForm::lista(form, "cbFaculdade", QStringLiteral("Faculdade:"));
    cbFuncionario = TConstrutorForm::lista(form, "cbFuncionario", QStringLiteral("Funcionario:"));
    dtInicio = novaDataOpcional(QStringLiteral("dtInicio"), corpo);
    dtFim = novaDataOpcional(QStringLiteral("dtFim"), corpo);
    form->addRow(QStringLiteral("Inicio:"), dtInicio);
    form->addRow(QStringLiteral("Fim:"), dtFim);
    // The faculty list is read at once; the staff list waits until a faculty is chosen.
    TCamposCadastro::carregar(cbFaculdade, sessao.Conexao, SqlFaculdades,
                              {{QStringLiteral("excluida"), TIdsFixos::FaculdadeForaDasListas}});
    // Each change of faculty reloads the staff list for that faculty.
    conectarProtegido(cbFaculdade, &QComboBox::currentIndexChanged, this,
                      &TfrmSecretarioFaculdade::carregarFuncionarios);

    QueryEdit.definirTabela(QStringLiteral("secretaria.faculdades_usuarios"));
    // A null id becomes 0 so the parameter always has a value; FormShow treats a false from abrir
    // as a new access.
    QueryEdit.definirParametros({{QStringLiteral("id"), id.isNull() ? QVariant(0) : id}});
    // New rows get the access kind by default.
    QueryEdit.definirPadroes({{QStringLiteral("acesso"), Acesso}});
    QueryEdit.vincular(cbFaculdade, QStringLiteral("faculdade_id"));
    QueryEdit.vincular(cbFuncionario, QStringLiteral("funcionario_id"));
    QueryEdit.vincular(dtInicio, QStringLiteral("data_inicio"));
    QueryEdit.vincular(dtFim, QStringLiteral("data_fim"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmSecretarioFaculdade::carregarFuncionarios()
{
    // The stored row's member is passed as :atual so that the member stays in the list even when
    // inactive or in another sector. For a new row a null value gives 0.
    TCamposCadastro::carregar(cbFuncionario, sessao.Conexao, SqlFuncionarios,
                              {{QStringLiteral("faculdade"), TCamposCadastro::idEscolhido(cbFaculdade)},
                               {QStringLiteral("atual"), QueryEdit.valor(QStringLiteral("funcionario_id")).toInt()}});
}

void TfrmSecretarioFaculdade::FormShow()
{
    // the staff list is read while the stored row is browsed, so that it holds the row's member
    const bool nova = !QueryEdit.abrir();
    carregarFuncionarios();
    if (nova) {
        QueryEdit.inserir();
        // A new access starts today.
        dtInicio->setDate(QDate::currentDate());
    } else {
        QueryEdit.mostrar();
        QueryEdit.editar();
    }
    // an access stays with its faculty and staff member
    cbFaculdade->setEnabled(nova);
    cbFuncionario->setEnabled(nova);
}

bool TfrmSecretarioFaculdade::validar()
{
    // All problems are gathered and shown together, one per line, so a person sees every one at
    // once.
    QStringList erros;
    const QVariant inicio = dataOuNulo(dtInicio), fim = dataOuNulo(dtFim);
    if (inicio.isNull())
        erros << QStringLiteral(" Data de inicio não pode ser nula.");
    // Only a filled end date before the start is refused; an open end is allowed.
    if (!fim.isNull() && !inicio.isNull() && fim.toDate() < inicio.toDate())
        erros << QStringLiteral(" Data final não pode ser anterior a data de inicio.");
    if (cbFaculdade->currentIndex() < 0)
        erros << QStringLiteral(" Nenhuma faculdade está selecionada.");
    // The duplicate check runs only when a staff member is chosen. It looks at this access kind
    // and ignores the row's own key.
    if (cbFuncionario->currentIndex() < 0)
        erros << QStringLiteral(" Nenhum funcionario está selecionado.");
    // an access edited later may not become a second open one either
    else if (TCamposCadastro::existeOutro(sessao.Conexao, SqlOutroAberto,
                                          {{QStringLiteral("funcionario"), cbFuncionario->currentData()},
                                           {QStringLiteral("acesso"), Acesso}},
                                          QueryEdit.chave()))
        erros << QStringLiteral(" Este funcionário ja esta cadastrado.");
    if (erros.isEmpty())
        return true;
    // Returns false after showing the errors, so nothing is written.
    TMensagens::erro(QStringLiteral("Alerta"), erros.join(u'\n'));
    return false;
}

void TfrmSecretarioFaculdade::gravar()
{
    // The access kind is set again before saving, so the stored row always has it whatever the
    // bound fields hold.
    QueryEdit.definirValor(QStringLiteral("acesso"), Acesso);
    QueryEdit.gravar();
}

const TDescritorTela TfrmFuncionarioFaculdade::Descritor({.controle = QStringLiteral("mudar_faculdade"),
                                                          .area = QStringLiteral("PROFESSOR"),
                                                          .modo = ModoAbertura::Modal,
                                                          .fabrica = construirFicha<TfrmFuncionarioFaculdade>});

// Works on the staff row found by estatus. Save-and-new is hidden because no row is created here.
TfrmFuncionarioFaculdade::TfrmFuncionarioFaculdade(TSessao &sessao, const QVariant &estatus, QWidget *parent)
    : TfrmBaseEdit(sessao, parent)
{
    setObjectName(QStringLiteral("frmFuncionarioFaculdade"));
    setWindowTitle(QStringLiteral("Mudar Faculdade"));
    btSalvarNovo->hide();
    auto *form = new QFormLayout(corpo);
    cbFaculdade = TConstrutorForm::lista(form, "cbFaculdade", QStringLiteral("Faculdade:"), "btLimparFaculdade",
                                         QStringLiteral("X"), &btLimparFaculdade);
    TCamposCadastro::carregar(cbFaculdade, sessao.Conexao, SqlUnidadesProprias);
    // The X button clears the faculty choice by setting no current index.
    acionarProtegido({btLimparFaculdade}, this, [this] { cbFaculdade->setCurrentIndex(-1); });
    QueryEdit.definirTabela(QStringLiteral("cogep.funcionarios"));
    QueryEdit.definirSql(
        QStringLiteral("SELECT id, estatus_id, faculdade_id FROM cogep.funcionarios WHERE estatus_id = :estatus"));
    // A null estatus becomes 0 so the parameter always has a value.
    QueryEdit.definirParametros({{QStringLiteral("estatus"), estatus.isNull() ? QVariant(0) : estatus}});
    QueryEdit.vincular(cbFaculdade, QStringLiteral("faculdade_id"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmFuncionarioFaculdade::FormShow()
{
    // the staff row comes from the personnel system: it is changed, never created here
    if (QueryEdit.abrir()) {
        QueryEdit.editar();
        return;
    }
    // With no staff row, the fields and Salvar are disabled, so nothing can be written.
    corpo->setEnabled(false);
    btSalvar->setEnabled(false);
}
