/*
 * A modal city picker built on TfrmSelecaoBase. The constructor gives the base its query and three
 * columns. padraoBusca turns the typed text into the :cidade pattern, and filtrar queries only
 * when the box has text. accept copies the current row into the public fields before the base
 * closes the dialog, so those fields hold the choice afterwards.
 */
#include "UnSelecionarCidade.h"

#include "forms/UnLista.h"

#include <QLineEdit>
#include <QStatusBar>

namespace {
// The LEFT JOINs keep cities that have no state or country, and those columns then come back null.
// At most 100 rows are listed, ordered by country, state and city.
const QString SqlProcurar = QStringLiteral(
    "SELECT c.nome AS cidade, e.nome AS estado, p.nome AS pais, c.id AS cidade_id, e.id AS estado_id, p.id AS pais_id,"
    " e.sigla AS estado_sigla, p.sigla AS pais_sigla FROM public.cidade c"
    " LEFT JOIN public.estado e ON e.id = c.estado_id LEFT JOIN public.pais p ON p.id = e.pais_id"
    " WHERE secretaria.f_unaccent(c.nome) ILIKE secretaria.f_unaccent(:cidade) ORDER BY p.nome, e.nome, c.nome LIMIT "
    "100");
} // namespace

const TDescritorTela TfrmSelecionarCidade::Descritor({.modo = ModoAbertura::Modal,
                                                      .fabrica = construirTela<TfrmSelecionarCidade>});

TfrmSelecionarCidade::TfrmSelecionarCidade(TSessao &sessao, QWidget *parent) : TfrmSelecaoBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmSelecionarCidade"));
    setWindowTitle(QStringLiteral("Selecionar cidade..."));
    definirSql(SqlProcurar);
    definirColunas({{QStringLiteral("cidade"), QStringLiteral("Cidade"), 220},
                    {QStringLiteral("estado"), QStringLiteral("Estado"), 160},
                    {QStringLiteral("pais"), QStringLiteral("País"), 0}});
}

QString TfrmSelecionarCidade::padraoBusca(const QString &texto) const
{
    if (texto.trimmed().size() <= 2)
        return TfrmSelecaoBase::padraoBusca(texto);
    // the typed % _ \ stay literal; only the blanks become wildcards
    QString t = TLista::escaparLike(texto.toUpper());
    t.replace(u' ', u'%');
    // Trace: "porto alegre, rs" becomes "PORTO ALEGRE, RS", then "PORTO%ALEGRE,%RS". It is cut at
    // the comma to "PORTO%ALEGRE", and "PORTO%ALEGRE%" is returned.
    const qsizetype virgula = t.indexOf(u',');
    if (virgula >= 0)
        t.truncate(virgula);
    return t + u'%';
}

void TfrmSelecionarCidade::filtrar()
{
    // An empty box clears the list and the status message instead of querying with an empty
    // pattern.
    if (!txtProcurar->text().isEmpty()) {
        TfrmSelecaoBase::filtrar();
        return;
    }
    QProcurar->limpar();
    statusBar->clearMessage();
}

void TfrmSelecionarCidade::accept()
{
    const QSqlRecord r = registroAtual();
    // Columns are read by their SQL aliases, and a null id coming from the LEFT JOINs converts to
    // 0.
    cidadeId = r.value(QStringLiteral("cidade_id")).toInt();
    estadoId = r.value(QStringLiteral("estado_id")).toInt();
    paisId = r.value(QStringLiteral("pais_id")).toInt();
    cidade = r.value(QStringLiteral("cidade")).toString();
    estado = r.value(QStringLiteral("estado")).toString();
    pais = r.value(QStringLiteral("pais")).toString();
    estadoSigla = r.value(QStringLiteral("estado_sigla")).toString();
    paisSigla = r.value(QStringLiteral("pais_sigla")).toString();
    TfrmSelecaoBase::accept();
}

QString TfrmSelecionarCidade::toString() const
{
    return cidade + QStringLiteral(" - ") + estado + QStringLiteral(" - ") + pais;
}
