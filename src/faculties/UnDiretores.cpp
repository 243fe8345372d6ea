/*
 * Lists, read only, who holds each faculty's director, vice director and secretary posts. The
 * constructor hides the add, delete and print buttons and their menu actions, and removes the
 * grid's double-click connection to this form. It then builds four type buttons that store a
 * letter in FTipo and re-filter. filtrar binds FTipo, the chosen faculty and an uppercased
 * contains-pattern of the search text. The faculty menu is filled the first time the screen is
 * shown.
 */
#include "UnDiretores.h"

#include "UnPartesFaculdades.h"
#include "curricula/UnFiltroMenu.h"
#include "forms/UnBarraFerramentas.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {
// One row per faculty post that has somebody in it; :tipo empty takes the three posts.
const QString SqlLista = QStringLiteral(
    "SELECT fu.id, p.nome, fu.siape, fu.login, COALESCE(fa.sigla, '') || ' - ' || fa.nome AS faculdade, "
    "t.descricao AS tipo, v.descricao AS vinculo, CASE WHEN fu.ativo THEN 'SIM' ELSE 'NÃO' END AS ativo "
    "FROM secretaria.faculdades fa "
    "CROSS JOIN LATERAL (VALUES (0, fa.diretor_id, 'D', 'Diretor(a)'), (1, fa.vice_diretor_id, 'V', "
    "'Vice diretor(a)'), (2, fa.secretaria_id, 'S', 'Secretario(a)')) t(ordem, funcionario_id, letra, descricao) "
    "JOIN cogep.funcionarios fu ON fu.id = t.funcionario_id "
    "JOIN public.estatus e ON e.id = fu.estatus_id JOIN public.pessoas p ON p.id = e.pessoa_id "
    "LEFT JOIN cogep.vinculo v ON v.id = fu.vinculo_id "
    "WHERE EXISTS (SELECT 1 FROM secretaria.unidades_kwen u WHERE u.faculdade_id = fa.id AND u.tipo = 'F') "
    "AND (:tipo = '' OR t.letra = :tipo) AND (:faculdade = 0 OR fa.id = :faculdade) "
    "AND (UPPER(p.nome) LIKE :busca OR fu.siape LIKE :busca) "
    "ORDER BY fa.nome, t.ordem, p.nome, fu.id");
} // namespace

// Gives no control or area, and the constructor never calls AdicionarPermissoes.
const TDescritorTela TfrmDiretores::Descritor({.modo = ModoAbertura::Aba, .fabrica = construirTela<TfrmDiretores>});

TfrmDiretores::TfrmDiretores(TSessao &sessao, QWidget *parent) : TfrmBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmDiretores"));
    setWindowTitle(QStringLiteral("Lista de Diretores"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                           {QStringLiteral("nome"), QStringLiteral("Professor")},
                           {QStringLiteral("siape"), QStringLiteral("Siape")},
                           {QStringLiteral("login"), QStringLiteral("Login")},
                           {QStringLiteral("faculdade"), QStringLiteral("Faculdade")},
                           {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                           {QStringLiteral("vinculo"), QStringLiteral("Vínculo")},
                           {QStringLiteral("ativo"), QStringLiteral("Ativo")}});
    // The delegate is keyed on the ativo column with value "SIM", the text the query's CASE
    // produces.
    grid->setItemDelegate(new TDelegadoAtivo(QStringLiteral("ativo"), QStringLiteral("SIM"), grid));
    // read only: nothing here opens, adds or removes a row
    for (QWidget *w : {static_cast<QWidget *>(btNovo), static_cast<QWidget *>(btExcluir),
                       static_cast<QWidget *>(btImprimir)})
        w->hide();
    for (QAction *a : {mnNovo, mnEditar, mnExluir, mnImprimir})
        a->setVisible(false);
    // Removes every doubleClicked connection from the grid to this form, so a double-click opens
    // nothing.
    disconnect(grid, &QTableView::doubleClicked, this, nullptr);

    // A QButtonGroup is exclusive by default, so only one type button is checked at a time.
    FTipos = new QButtonGroup(this);
    const auto tipo = [this](const char *nome, const QString &texto, const QString &letra) {
        QToolButton *b = barraLista->botao(QStringLiteral("Tipo"), QString::fromLatin1(nome), texto, TIcone::Filtrar);
        b->setCheckable(true);
        FTipos->addButton(b);
        connect(b, &QToolButton::clicked, this, [this, letra] {
            FTipo = letra;
            TMensagens::proteger([this] { filtrar(); });
        });
        return b;
    };
    btDiretor = tipo("btDiretor", QStringLiteral("Diretor(a)"), QStringLiteral("D"));
    btViceDiretor = tipo("btViceDiretor", QStringLiteral("Vice diretor(a)"), QStringLiteral("V"));
    btSecretario = tipo("btSecretario", QStringLiteral("Secretario(a)"), QStringLiteral("S"));
    btTodos = tipo("btTodos", QStringLiteral("Todos"), QString());
    // Checks Diretor to match FTipo's starting value "D". setChecked does not emit clicked, so no
    // query runs here.
    btDiretor->setChecked(true);

    btFaculdade = new TFiltroMenu(QStringLiteral("btFaculdade"), QStringLiteral("Faculdade"), this);
    TPartesFaculdades::linhaBusca(this)->addWidget(btFaculdade);
    connect(btFaculdade, &TFiltroMenu::escolhido, this, [this] { TMensagens::proteger([this] { filtrar(); }); });
    // The faculty list is loaded on the first show rather than at construction.
    aoMostrarPrimeiraVez(this, [this, &sessao] {
        TMensagens::proteger(
            [this, &sessao] { btFaculdade->preencher(sessao.Conexao, TPartesFaculdades::SqlFaculdadesProprias); });
    });
}

void TfrmDiretores::filtrar()
{
    // The SQL uppercases the name and compares it to the uppercased text, so name search ignores
    // case. siape is compared to the same uppercased pattern.
    Lista->abrir({{QStringLiteral("tipo"), FTipo},
                  {QStringLiteral("faculdade"), btFaculdade->chave()},
                  {QStringLiteral("busca"), TLista::padraoContem(txtProcurar->text().toUpper())}});
}
