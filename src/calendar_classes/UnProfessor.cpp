/*
 * Lists teachers (staff rows of type 'D') with their faculty, status, and whether they hold the
 * teacher web-system and e-mail accesses, and offers per-row actions. Typing, the active-only box,
 * the faculty filter and header sorting all requery through filtrar. Each action button combines a
 * right loaded once at construction with, except for Horário, the need for a current row. Every
 * action recomputes that state before running. Granting an access inserts a group membership for
 * the selected person and then refreshes the list.
 */
#include "UnProfessor.h"

#include "UnCamposCalendario.h"
#include "UnGradeOrdenada.h"
#include "UnHorariosAula.h"
#include "UnTurmas.h"
#include "admin/UnFuncionarioLogin.h"
#include "core/UnMensagens.h"
#include "faculties/UnSecretarioFaculdade.h"
#include "forms/UnBarraFerramentas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// docente and email are true when a userapp row exists for the staff login and that app. A
// :filtroAtivo of false shows everyone and true shows only active staff, while a :filtroFaculdade
// of 0 shows every faculty. p.id is the list key and professor_id is the staff row's id. The query
// has no ORDER BY of its own.
const QString SqlLista = QStringLiteral(
    "SELECT p.id, fu.siape, p.nome, CAST(p.login AS VARCHAR(30)) AS login, fa.nome AS faculdade, fu.ativo, "
    "e.id AS estatus_id, CASE fu.ativo WHEN true THEN 'Ativo' ELSE 'Não ativo' END AS situacao, "
    "CASE WHEN uap.user IS NULL THEN false ELSE true END AS docente, "
    "CASE WHEN uae.user IS NULL THEN false ELSE true END AS email, fu.id AS professor_id "
    "FROM public.pessoas p JOIN public.estatus e ON p.id = e.pessoa_id "
    "JOIN cogep.funcionarios fu ON e.id = fu.estatus_id "
    "LEFT JOIN secretaria.unidades_kwen un ON fu.faculdade_id = un.id "
    "LEFT JOIN secretaria.faculdades fa ON un.faculdade_id = fa.id "
    "LEFT JOIN public.userapp uap ON uap.user = fu.login AND uap.app = 'PLOXA-Professor' "
    "LEFT JOIN public.userapp uae ON uae.user = fu.login AND uae.app = 'Email' "
    "WHERE fu.tecnico_docente_estagiario = 'D' AND (:filtroAtivo = false OR fu.ativo = :filtroAtivo) "
    "AND p.nome ILIKE :filtroNome AND (:filtroFaculdade = 0 OR fa.id = :filtroFaculdade)");

const QString SqlFaculdades = QStringLiteral("SELECT id, nome FROM secretaria.faculdades ORDER BY nome, id");

// the same access asked for twice (or by two clerks at once) is one row
const QString SqlAtribuir = QStringLiteral(
    "INSERT INTO kwennet.pessoa_grupo (grupo_id, pessoa_id) VALUES (:grupo, :pessoa_id) "
    "ON CONFLICT ON CONSTRAINT pessoa_grupo_grupo_id_pessoa_id_key DO NOTHING");

// The area passed when loading each action button's right in carregarDireitos.
const QString Area = QStringLiteral("PROFESSOR");
} // namespace

// The access groups of the people registry for the teachers' web system and for e-mail.
const TfrmProfessor::Acesso TfrmProfessor::SistemaDocente{58, QStringLiteral("sistema Docente"),
                                                          QStringLiteral("docente")};
// The third value names the list column (docente or email) that is read to refuse an access the
// person already has.
const TfrmProfessor::Acesso TfrmProfessor::SistemaEmail{35, QStringLiteral("sistema de Email"),
                                                        QStringLiteral("email")};

const TDescritorTela TfrmProfessor::Descritor({.itens = {"btProfessor"},
                                               .controle = QStringLiteral("PROFESSOR"),
                                               .area = QStringLiteral("PROFESSOR"),
                                               .modo = ModoAbertura::Aba,
                                               .fabrica = construirTela<TfrmProfessor>});

TfrmProfessor::TfrmProfessor(TSessao &sessao, QWidget *parent) : TfrmBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmProfessor"));
    setWindowTitle(QStringLiteral("Professor"));
    // teachers come from the staff system
    listaSemCadastro(*this);
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                           {QStringLiteral("siape"), QStringLiteral("Siape")},
                           {QStringLiteral("nome"), QStringLiteral("Nome")},
                           {QStringLiteral("login"), QStringLiteral("Login")},
                           {QStringLiteral("faculdade"), QStringLiteral("Faculdade")},
                           {QStringLiteral("situacao"), QStringLiteral("Situação")},
                           {QStringLiteral("docente"), QStringLiteral("Docente")},
                           {QStringLiteral("email"), QStringLiteral("E-mail")}});
    // Header columns map to SQL expressions for sorting, with p.nome as the default and p.id,
    // fu.id to break ties. Each change of order requeries through filtrar.
    ordem = new TOrdemCabecalho(grid, Lista,
                                {{QStringLiteral("siape"), QStringLiteral("fu.siape")},
                                 {QStringLiteral("nome"), QStringLiteral("p.nome")},
                                 {QStringLiteral("login"), QStringLiteral("fu.login")},
                                 {QStringLiteral("faculdade"), QStringLiteral("fa.nome")},
                                 {QStringLiteral("situacao"), QStringLiteral("fu.ativo")}},
                                QStringLiteral("p.nome"), QStringLiteral("p.id, fu.id"), [this] { filtrar(); });
    // inactive teachers in grey; their access to the two systems as check boxes
    new TCoresLinhas(grid, {},
                     [this](int linha) {
                         // ativo is read from the model's record even though it is not a displayed
                         // column.
                         return Lista->modelo()->record(linha).value(QStringLiteral("ativo")).toBool()
                             ? QBrush()
                             : QBrush(QColor(0x99, 0x99, 0x99));
                     },
                     {QStringLiteral("docente"), QStringLiteral("email")});
    montarFiltros();
    montarBotoes();
    AdicionarPermissoes(Descritor.controle, Descritor.area);
    carregarDireitos();
    // Both moving the current row and reloading the model can change whether a row exists, so both
    // refresh the buttons.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { atualizarBotoes(); });
    connect(Lista->modelo(), &QAbstractItemModel::modelReset, this, [this] { atualizarBotoes(); });
    // a double click changes the faculty, when that is allowed
    connect(grid, &QTableView::doubleClicked, btMudarFaculdade, &QToolButton::click);
}

void TfrmProfessor::montarFiltros()
{
    // This relies on the search box's parent being laid out by a QHBoxLayout; the new filters are
    // appended to that row.
    auto *linha = static_cast<QHBoxLayout *>(txtProcurar->parentWidget()->layout());
    txtProcurar->setMinimumWidth(220);
    chkApenasAtivos = new QCheckBox(QStringLiteral("Apenas ativos"), txtProcurar->parentWidget());
    chkApenasAtivos->setObjectName(QStringLiteral("chkApenasAtivos"));
    linha->addWidget(chkApenasAtivos);
    cbFaculdade = TCamposCalendario::filtro(linha, QStringLiteral("Faculdade"), "cbFaculdade");
    TCamposCalendario::preencher(cbFaculdade, sessao, SqlFaculdades, {}, QStringLiteral("Selecione..."));
    conectarProtegido(chkApenasAtivos, &QCheckBox::toggled, this, &TfrmProfessor::filtrar);
    conectarProtegido(cbFaculdade, &QComboBox::currentIndexChanged, this, &TfrmProfessor::filtrar);
}

void TfrmProfessor::montarBotoes()
{
    const auto b = [this](const char *nome, const char *texto, TIcone figura) {
        return barraLista->botao(QStringLiteral("Professor"), QString::fromLatin1(nome), QString::fromUtf8(texto),
                                 figura);
    };
    btMudarFaculdade = b("btMudarFaculdade", "Mudar Faculdade", TIcone::Editar);
    btAlterarLogin = b("btAlterarLogin", "Alterar Login", TIcone::Editar);
    btAtribuirPermissao = b("btAtribuirPermissao", "Atribuir permissão", TIcone::Novo);
    btTurmas = b("btTurmas", "Turmas", TIcone::Procurar);
    btHorario = b("btHorario", "Horário", TIcone::Procurar);
    mnAtribuirPermissao = new QMenu(btAtribuirPermissao);
    mnAtribuirPermissao->setObjectName(QStringLiteral("mnAtribuirPermissao"));
    mnSistemaDocente = itemMenu(btAtribuirPermissao, mnAtribuirPermissao, QStringLiteral("mnSistemaDocente"),
                                QStringLiteral("Sistema Docente"));
    mnSistemaEmail = itemMenu(btAtribuirPermissao, mnAtribuirPermissao, QStringLiteral("mnSistemaEmail"),
                              QStringLiteral("Sistema de E-mail"));
    btAtribuirPermissao->setMenu(mnAtribuirPermissao);
    btAtribuirPermissao->setPopupMode(QToolButton::InstantPopup);
    // The property is only set here; what reads it is not in this form.
    for (QToolButton *botao : {btMudarFaculdade, btAlterarLogin, btAtribuirPermissao, btTurmas, btHorario})
        botao->setProperty("direito", QStringLiteral("editar"));
    acionarProtegido({mnSistemaDocente}, this, [this] { atribuirPermissao(SistemaDocente); });
    acionarProtegido({mnSistemaEmail}, this, [this] { atribuirPermissao(SistemaEmail); });
    acionarProtegido({btMudarFaculdade}, this, &TfrmProfessor::mudarFaculdade);
    acionarProtegido({btAlterarLogin}, this, &TfrmProfessor::alterarLogin);
    acionarProtegido({btTurmas}, this, &TfrmProfessor::turmas);
    acionarProtegido({btHorario}, this, &TfrmProfessor::horario);
}

void TfrmProfessor::carregarDireitos()
{
    const QList<QPair<QToolButton *, const char *>> controles = {{btMudarFaculdade, "mudar_faculdade"},
                                                                 {btAlterarLogin, "alterar_login"},
                                                                 {btAtribuirPermissao, "atribuir_permissao"},
                                                                 {btTurmas, "turmas"},
                                                                 {btHorario, "horario"}};
    TPermissoes direitos(sessao);
    for (const auto &[botao, controle] : controles) {
        // The same TPermissoes is reloaded for each button's control name, and only its editar
        // flag is kept. Rights are therefore fixed for the life of the form.
        direitos.carregar(sessao.Fusuario, QString::fromLatin1(controle), Area, TSessao::NomeSistema);
        FDireitosBotoes.append({botao, direitos.editar});
        botao->setProperty("controle", QString::fromLatin1(controle));
    }
    atualizarBotoes();
}

void TfrmProfessor::atualizarBotoes()
{
    const TCondicao linha{Lista->temRegistro(), TMotivo::ComRegistro};
    for (const auto &[botao, pode] : std::as_const(FDireitosBotoes)) {
        const TCondicao direito{
            pode, TMotivo::semPermissao(QStringLiteral("alterar"), botao->property("controle").toString())};
        // Horário opens the general timetable form rather than anything about the selected
        // teacher, so it needs only the right.
        if (botao == btHorario)
            habilitarComMotivo(botao, {direito});
        else
            habilitarComMotivo(botao, {direito, linha});
    }
}

void TfrmProfessor::filtrar()
{
    // currentData().toInt() gives 0 for an item without data, which lists every faculty. An
    // unchecked box sends false, which lists inactive staff too.
    Lista->abrir({{QStringLiteral("filtroAtivo"), chkApenasAtivos->isChecked()},
                  {QStringLiteral("filtroNome"), TLista::padraoContem(txtProcurar->text())},
                  {QStringLiteral("filtroFaculdade"), cbFaculdade->currentData().toInt()}});
    atualizarBotoes();
}

void TfrmProfessor::atribuirPermissao(const Acesso &acesso)
{
    // Enablement is recomputed before acting so that a state left stale, for example by a list
    // that has just emptied, cannot run the action.
    atualizarBotoes();
    if (!btAtribuirPermissao->isEnabled())
        return;
    // A person without a login has no login to tie an access to, so the request stops here.
    if (Lista->valorAtual(QStringLiteral("login")).toString().trimmed().isEmpty()) {
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Login do usuário não encontrado!"));
        return;
    }
    // The flag reflects the last refresh of the list, not the database at this moment.
    if (Lista->valorAtual(acesso.coluna).toBool()) {
        TMensagens::erro(QStringLiteral("Erro"), QStringLiteral("Usuário já tem permissão no ") + acesso.rotulo + u'!');
        return;
    }
    // No is the default, and both No and Cancel leave without changing anything.
    if (TMensagens::perguntar(QStringLiteral("Atenção"),
                              QStringLiteral("Deseja atribuir permissão no ") + acesso.rotulo + u'?',
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Because of ON CONFLICT, a membership that already exists is silently kept rather than
    // raising ErroBanco. On a database error the list is not refreshed.
    try {
        sessao.Conexao.executar(
            SqlAtribuir, {{QStringLiteral("grupo"), acesso.grupo}, {QStringLiteral("pessoa_id"), Lista->chaveAtual()}});
    } catch (const ErroBanco &e) {
        TMensagens::erro(QStringLiteral("Erro"),
                         QStringLiteral("Erro ao tentar atribuir permissão![") + e.mensagem() + u']');
        return;
    }
    // Requeries so the check boxes show the access just granted.
    Lista->atualizar();
    TMensagens::informar(QStringLiteral("Atenção"), QStringLiteral("Permissão atribuída com sucesso!"));
}

void TfrmProfessor::mudarFaculdade()
{
    atualizarBotoes();
    if (!btMudarFaculdade->isEnabled())
        return;
    // The dialog works on the selected row's estatus_id, and the list is refreshed only if the
    // dialog is accepted.
    TfrmFuncionarioFaculdade dialogo(sessao, Lista->valorAtual(QStringLiteral("estatus_id")), this);
    if (TMensagens::executar(dialogo) == QDialog::Accepted)
        Lista->atualizar();
}

void TfrmProfessor::alterarLogin()
{
    atualizarBotoes();
    if (!btAlterarLogin->isEnabled())
        return;
    // The login dialog receives the name, the staff id (professor_id) and the person id (the list
    // key), in that order.
    TfrmFuncionarioLogin dialogo(sessao, Lista->valorAtual(QStringLiteral("nome")).toString(),
                                 Lista->valorAtual(QStringLiteral("professor_id")).toInt(), Lista->chaveAtual().toInt(),
                                 this);
    if (TMensagens::executar(dialogo) == QDialog::Accepted)
        Lista->atualizar();
}

void TfrmProfessor::turmas()
{
    atualizarBotoes();
    if (!btTurmas->isEnabled())
        return;
    // The classes dialog is opened for the staff id, not the person id.
    TfrmTurmas dialogo(sessao, Lista->valorAtual(QStringLiteral("professor_id")), this);
    TMensagens::executar(dialogo);
}

void TfrmProfessor::horario()
{
    // Each click opens a new non-modal window owned by this form, so it is destroyed along with
    // the form at the latest.
    auto *horarios = new TfrmHorariosAula(sessao, this);
    horarios->show();
}
