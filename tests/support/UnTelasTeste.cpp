/*
 * Builds a small database fixture of items and three test screens on it, one per base screen kind:
 * a list with a detail form, a single-record edit and a simple register. Helpers check how the
 * screens' controls follow a user's rights. criarFixture recreates the item tables and inserts the
 * staff member, group and control that tie rights to these screens. definirDireitos then upserts
 * the three rights, so it needs the control row criarFixture created. divergentesDosDireitos walks
 * a screen's children and reports each control marked with a right whose enabled state or tooltip
 * disagrees.
 */
#include "UnTelasTeste.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

namespace {
// Queries with :busca take an ILIKE pattern; the register screen adds a :letra filter, and SqlItem
// reads one row by id.
const QString SqlLista = QStringLiteral(
    "SELECT id, nome, codigo FROM public.teste_itens WHERE nome ILIKE :busca ORDER BY nome");
const QString SqlCadastro = QStringLiteral(
    "SELECT id, nome, codigo FROM public.teste_itens WHERE nome ILIKE :letra AND nome ILIKE :busca ORDER BY nome");
const QString SqlItem = QStringLiteral("SELECT id, nome, codigo FROM public.teste_itens WHERE id = :id");

// Creates a line edit on pai, gives it an object name for tests to find it by, and adds it to form
// under the label.
QLineEdit *campo(QWidget *pai, QFormLayout *form, const char *nome, const QString &rotulo)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    form->addRow(rotulo, e);
    return e;
}
} // namespace

namespace TTelasTeste {

void criarFixture(const TBancoTeste &banco)
{
    // Some item names contain a quote, % or _, characters special to SQL quoting and to ILIKE
    // patterns. Only Gama has a child row, so the foreign key refuses deleting Gama and no other
    // item; the log table is emptied as well.
    banco.executar(QStringLiteral(
        "SET client_min_messages = warning;"
        "DROP TABLE IF EXISTS public.teste_filhos, public.teste_itens;"
        "CREATE TABLE public.teste_itens (id serial PRIMARY KEY, nome text NOT NULL, codigo varchar(10) UNIQUE);"
        "CREATE TABLE public.teste_filhos (id serial PRIMARY KEY,"
        "  item_id integer NOT NULL REFERENCES public.teste_itens (id));"
        "INSERT INTO public.teste_itens (nome, codigo) VALUES ('Alfa', 'A1'), ('Beta', 'B1'), ('Casa', 'C1'),"
        "  ('Cobre', 'C2'), ('O''Brien', 'Q1'), ('100% algodão', 'P1'), ('Gama', 'G1'), ('Zebra_1', 'Z1');"
        "INSERT INTO public.teste_filhos (item_id) SELECT id FROM public.teste_itens WHERE nome = 'Gama';"
        "DELETE FROM secretaria.sys_torvelo_log;"));
    // These rows use fixed ids with ON CONFLICT DO NOTHING, so running the fixture again keeps
    // existing rows. ana's group and the teste_itens control both use system 9.
    banco.executar(QStringLiteral(
        "INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo) VALUES (900, 'Ana Teste', 'Ana Teste', '900', "
        "'F')"
        "  ON CONFLICT DO NOTHING;"
        "INSERT INTO public.estatus (id, pessoa_id, tipo_estatus_id) VALUES (900, 900, 1) ON CONFLICT DO NOTHING;"
        "INSERT INTO cogep.funcionarios (id, estatus_id, siape, login, tecnico_docente_estagiario)"
        "  VALUES (900, 900, '1234567', 'ana', 'T') ON CONFLICT DO NOTHING;"
        "INSERT INTO public.grupo (id, nome, sistema, nivel) VALUES (900, 'Teste', 9, 1) ON CONFLICT DO NOTHING;"
        "INSERT INTO public.funcionario_grupo (grupo_id, siape) VALUES (900, '1234567') ON CONFLICT DO NOTHING;"
        "INSERT INTO secretaria.sys_controles (nome, area, sistema_id) VALUES ('teste_itens', 'Cadastro', 9)"
        "  ON CONFLICT DO NOTHING;"));
    // The fixture starts with every right granted.
    definirDireitos(banco, true, true, true);
}

void definirDireitos(const TBancoTeste &banco, bool novo, bool editar, bool excluir)
{
    const auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    // consultar is always true. The upsert on the control/group/SIAPE key overwrites only novo,
    // editar and excluir, so calling it again switches rights without adding rows.
    banco.executar(
        QStringLiteral(
            "INSERT INTO secretaria.sys_permissoes (sys_controle_id, funcionario_grupo_grupo_id, "
            "funcionario_grupo_siape,"
            "  consultar, novo, editar, excluir)"
            " SELECT id, 900, '1234567', true, %1, %2, %3 FROM secretaria.sys_controles WHERE nome = 'teste_itens'"
            " ON CONFLICT ON CONSTRAINT sys_permissoes_controle_grupo_siape_key"
            " DO UPDATE SET novo = EXCLUDED.novo, editar = EXCLUDED.editar, excluir = EXCLUDED.excluir")
            .arg(b(novo), b(editar), b(excluir)));
}

void linhasDeDireitos()
{
    QTest::addColumn<bool>("novo");
    QTest::addColumn<bool>("editar");
    QTest::addColumn<bool>("excluir");
    // Six rows: all rights, none, each right alone, and editar with excluir.
    QTest::newRow("todos") << true << true << true;
    QTest::newRow("nenhum") << false << false << false;
    QTest::newRow("só novo") << true << false << false;
    QTest::newRow("só editar") << false << true << false;
    QTest::newRow("só excluir") << false << false << true;
    QTest::newRow("editar e excluir") << false << true << true;
}

QStringList divergentesDosDireitos(const QObject *tela, bool novo, bool editar, bool excluir)
{
    // The property names the right, and "remover" is checked against excluir; any other name, e.g.
    // "consultar", is reported as divergent.
    const QHash<QString, bool> direitos{
        {QStringLiteral("novo"), novo}, {QStringLiteral("editar"), editar}, {QStringLiteral("remover"), excluir}};
    QStringList divergentes;
    int marcados = 0;
    for (const QObject *o : tela->findChildren<const QObject *>()) {
        const QString direito = o->property("direito").toString();
        if (direito.isEmpty())
            continue;
        ++marcados;
        const auto *w = qobject_cast<const QWidget *>(o);
        const auto *a = qobject_cast<const QAction *>(o);
        // A marked child that is neither a widget nor an action counts as disabled.
        const bool habilitado = w ? w->isEnabled() : a && a->isEnabled();
        if (!direitos.contains(direito) || habilitado != direitos.value(direito))
            divergentes << o->objectName() + u'=' + direito;
        // switched off by the right, it says so
        const QString dica = w ? w->toolTip() : a ? a->toolTip() : QString();
        // Every disabled marked control needs the prefix, even one whose state matches its right,
        // so one control can add two entries.
        if (!habilitado && !dica.startsWith(QStringLiteral("Sem permissão: ")))
            divergentes << o->objectName() + QStringLiteral(" sem motivo");
    }
    // A screen with no marked control still gets a non-empty result.
    if (marcados == 0)
        divergentes << QStringLiteral("(nenhum)");
    return divergentes;
}

std::unique_ptr<TSessao> sessaoAna(const TBancoTeste &banco, const QString &tipoVinculo)
{
    // ana logs in with her SIAPE and the given bond type.
    return banco.novaSessao(QStringLiteral("ana"), QStringLiteral("1234567"), tipoVinculo);
}

QStringList nomes(const TBancoTeste &banco)
{
    // Names are joined by "|" in name order, then split. With no rows, string_agg gives NULL,
    // which becomes a list holding one empty string rather than an empty list.
    return banco.valor(QStringLiteral("SELECT string_agg(nome, '|' ORDER BY nome) FROM public.teste_itens"))
        .toString()
        .split(u'|');
}

} // namespace TTelasTeste

TfrmItens::TfrmItens(TSessao &sessao) : TfrmBase(sessao)
{
    setWindowTitle(QStringLiteral("Itens"));
    // The list reads SqlLista, shows the nome and codigo columns, and the edit buffer targets
    // public.teste_itens.
    Lista->definirSql(SqlLista);
    Lista->definirTabela(QStringLiteral("public.teste_itens"));
    Lista->definirColunas(
        {{QStringLiteral("nome"), QStringLiteral("Nome")}, {QStringLiteral("codigo"), QStringLiteral("Código")}});
    Edit.definirTabela(QStringLiteral("public.teste_itens"));
    auto *form = new QFormLayout(detalhe);
    edtNome = campo(detalhe, form, "edtNome", QStringLiteral("Nome:"));
    edtCodigo = campo(detalhe, form, "edtCodigo", QStringLiteral("Código:"));
    Edit.vincular(edtNome, QStringLiteral("nome"));
    Edit.vincular(edtCodigo, QStringLiteral("codigo"));
    // Rights come from the teste_itens control in area Cadastro, the one criarFixture registers.
    AdicionarPermissoes(QStringLiteral("teste_itens"), QStringLiteral("Cadastro"));
}

TfrmEditItem::TfrmEditItem(TSessao &sessao, const QVariant &id) : TfrmBaseEdit(sessao)
{
    setWindowTitle(QStringLiteral("Item"));
    auto *form = new QFormLayout(corpo);
    edtNome = campo(corpo, form, "edtNome", QStringLiteral("Nome:"));
    edtCodigo = campo(corpo, form, "edtCodigo", QStringLiteral("Código:"));
    QueryEdit.definirTabela(QStringLiteral("public.teste_itens"));
    QueryEdit.definirSql(SqlItem);
    // The id parameter picks the single row this screen edits.
    QueryEdit.definirParametros({{QStringLiteral("id"), id}});
    QueryEdit.vincular(edtNome, QStringLiteral("nome"));
    QueryEdit.vincular(edtCodigo, QStringLiteral("codigo"));
    AdicionarPermissoes(QStringLiteral("teste_itens"), QStringLiteral("Cadastro"));
}

TfrmCadastroItens::TfrmCadastroItens(TSessao &sessao, bool comLog) : TfrmBaseSimplesCadastros(sessao)
{
    setWindowTitle(QStringLiteral("Itens"));
    definirTabela(QStringLiteral("public.teste_itens"));
    QueryLista->definirSql(SqlCadastro);
    QueryLista->definirColunas(
        {{QStringLiteral("nome"), QStringLiteral("Nome")}, {QStringLiteral("codigo"), QStringLiteral("Código")}});
    auto *form = new QFormLayout(pCampos);
    edtNome = campo(pCampos, form, "edtNome", QStringLiteral("Nome:"));
    edtCodigo = campo(pCampos, form, "edtCodigo", QStringLiteral("Código:"));
    Registro.vincular(edtNome, QStringLiteral("nome"));
    Registro.vincular(edtCodigo, QStringLiteral("codigo"));
    AdicionarPermissoes(QStringLiteral("teste_itens"), QStringLiteral("Cadastro"));
    // The change log is switched on only when asked, under the caption "Cadastro de Teste".
    if (comLog)
        ativarLog(QStringLiteral("public.teste_itens"), QStringLiteral("Cadastro de Teste"));
}
