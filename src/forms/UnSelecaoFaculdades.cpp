/*
 * Sets up the faculty picker with the shared search SQL and three columns: id, acronym and name,
 * each with its caption and width.
 */
#include "UnSelecaoFaculdades.h"

#include "core/UnListasReferencia.h"

TfrmSelecaoFaculdades::TfrmSelecaoFaculdades(TSessao &sessao, QWidget *parent) : TfrmSelecaoBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmSelecaoFaculdades"));
    setWindowTitle(QStringLiteral("Selecionar Faculdades"));
    definirSql(TListasReferencia::SqlFaculdadesPorNomeOuSigla);
    definirColunas({{QStringLiteral("id"), QStringLiteral("#"), 50},
                    {QStringLiteral("sigla"), QStringLiteral("Sigla"), 90},
                    {QStringLiteral("nome"), QStringLiteral("Nome"), 0}});
}
