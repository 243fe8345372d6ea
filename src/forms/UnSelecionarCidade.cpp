/*
 * Sets up the city picker with the search below and three visible columns: city, state acronym and
 * country.
 */
#include "UnSelecionarCidade.h"

TfrmSelecionarCidade::TfrmSelecionarCidade(TSessao &sessao, QWidget *parent) : TfrmSelecaoBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmSelecionarCidade"));
    setWindowTitle(QStringLiteral("Selecionar cidade..."));
    definirSql(SqlProcurar);
    definirColunas({{QStringLiteral("cidade"), QStringLiteral("Cidade"), 0},
                    {QStringLiteral("estado_sigla"), QStringLiteral("UF"), 60},
                    {QStringLiteral("pais"), QStringLiteral("País"), 140}});
}
