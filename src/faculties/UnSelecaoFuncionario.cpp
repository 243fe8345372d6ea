/*
 * Supplies staff-member pick-lists and a read-only box that shows a chosen member. The list
 * statement matches either a name pattern in :busca or an exact SIAPE in :siape, and filtrar fills
 * :siape from the search text before the base filter runs. descricao reads one member by id and
 * formats it for display. TCampoFuncionario stores the id only when descricao found a row, and
 * emits mudou after each definir or limpar so listeners see the stored id.
 */
#include "UnSelecaoFuncionario.h"

#include <QLineEdit>
#include <QSqlQuery>
#include "core/UnMensagens.h"

namespace {
// Only technicians and teachers ('T', 'D') are listed. The LEFT JOINs keep members who have no
// faculty unit, and their faculdade column is then NULL. Ordering by name and then id keeps
// namesakes in a stable order.
const QString SqlDiretores = QStringLiteral(
    "SELECT f.id, p.nome, f.siape, fa.sigla AS faculdade FROM cogep.funcionarios f "
    "JOIN public.estatus e ON e.id = f.estatus_id JOIN public.pessoas p ON p.id = e.pessoa_id "
    "LEFT JOIN secretaria.unidades_kwen u ON u.id = f.faculdade_id "
    "LEFT JOIN secretaria.faculdades fa ON fa.id = u.faculdade_id "
    "WHERE f.tecnico_docente_estagiario IN ('T', 'D') AND (UPPER(p.nome) LIKE :busca OR f.siape = :siape) "
    "ORDER BY p.nome, f.id");
// COALESCE turns a missing SIAPE into '', so the "siape - name" text gets an empty left part
// instead of a null.
const QString SqlDescricao = QStringLiteral(
    "SELECT f.id, COALESCE(f.siape, '') AS siape, p.nome FROM cogep.funcionarios f "
    "JOIN public.estatus e ON e.id = f.estatus_id JOIN public.pessoas p ON p.id = e.pessoa_id WHERE f.id = :id");
} // namespace

void TfrmSelecaoFuncionario::filtrar()
{
    // The SIAPE is compared whole, so typing "123" finds only SIAPE "123". The text is trimmed and
    // upper-cased before the base filter runs the query.
    definirParametro(QStringLiteral("siape"), txtProcurar->text().trimmed().toUpper());
    TfrmSelecaoBase::filtrar();
}

QString TfrmSelecaoFuncionario::descricao(TConexao &conexao, const QVariant &id, bool porSiape)
{
    // NULL and 0 both mean no member, and the query is skipped. An empty result lets the box fall
    // back to its starting text.
    if (id.isNull() || id.toInt() == 0)
        return {};
    QSqlQuery q = conexao.executar(SqlDescricao, {{QStringLiteral("id"), id}});
    if (!q.next())
        return {};
    // Column 1 is the SIAPE and column 0 the id. For id 42 with SIAPE 1234567 and name ANA, the
    // result is "1234567 - ANA" when porSiape is set and "42 - ANA" otherwise.
    return q.value(porSiape ? 1 : 0).toString() + QStringLiteral(" - ") + q.value(2).toString();
}

const TDescritorTela TfrmSelecaoDiretorViceSecretaria::Descritor(
    {.modo = ModoAbertura::Modal, .fabrica = construirTela<TfrmSelecaoDiretorViceSecretaria>});

TfrmSelecaoDiretorViceSecretaria::TfrmSelecaoDiretorViceSecretaria(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoFuncionario(sessao, parent)
{
    setObjectName(QStringLiteral("frmSelecaoDiretorViceSecretaria"));
    setWindowTitle(QStringLiteral("Selecionar funcionário"));
    definirSql(SqlDiretores);
    definirColunas({{QStringLiteral("id"), QStringLiteral("#"), 60},
                    {QStringLiteral("nome"), QStringLiteral("Nome"), 0},
                    {QStringLiteral("siape"), QStringLiteral("Siape"), 90},
                    {QStringLiteral("faculdade"), QStringLiteral("Faculdade"), 90}});
}

int TfrmSelecaoFuncionario::escolher()
{
    if (TMensagens::executar(*this) != QDialog::Accepted)
        return 0;
    return valor(QStringLiteral("id")).toInt();
}

TCampoFuncionario::TCampoFuncionario(const QString &nome, const QString &vazio, bool porSiape, QWidget *parent)
    : QLineEdit(parent), FVazio(vazio), FPorSiape(porSiape)
{
    setObjectName(nome);
    setReadOnly(true);
    setText(FVazio);
}

void TCampoFuncionario::definir(TConexao &conexao, const QVariant &id)
{
    const QString texto = TfrmSelecaoFuncionario::descricao(conexao, id, FPorSiape);
    // An id that matches no row is stored as 0, so id() never reports a member the box does not
    // show.
    FId = texto.isEmpty() ? 0 : id.toInt();
    setText(texto.isEmpty() ? FVazio : texto);
    // Moving the cursor to the start shows the beginning of a long description.
    setCursorPosition(0);
    emit mudou(FId);
}

void TCampoFuncionario::limpar()
{
    FId = 0;
    setText(FVazio);
    emit mudou(FId);
}

void TCampoFuncionario::mouseDoubleClickEvent(QMouseEvent *evento)
{
    QLineEdit::mouseDoubleClickEvent(evento);
    // The base handler runs first. duploClique fires only while the box is enabled, so a disabled
    // box never asks for a member.
    if (isEnabled())
        emit duploClique();
}
