/*
 * A city picker whose search joins each city to its state and country; after the choice, the
 * getters read the chosen row's columns by their SQL aliases, ids included though they are not
 * shown.
 */
#pragma once

#include "UnFrmSelecaoBase.h"

// Picks a city by part of its name; after OK the caller reads the city with its state and country.
class TfrmSelecionarCidade : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    explicit TfrmSelecionarCidade(TSessao &sessao, QWidget *parent = nullptr);

    // toInt gives 0 for a NULL value, so a city with no state (the LEFT JOIN leaves its columns
    // NULL) gives estadoId 0 and paisId 0.
    int cidadeId() const { return valor(QStringLiteral("cidade_id")).toInt(); }
    int estadoId() const { return valor(QStringLiteral("estado_id")).toInt(); }
    int paisId() const { return valor(QStringLiteral("pais_id")).toInt(); }
    QString cidade() const { return valor(QStringLiteral("cidade")).toString(); }
    QString estado() const { return valor(QStringLiteral("estado")).toString(); }
    QString pais() const { return valor(QStringLiteral("pais")).toString(); }
    QString estadoSigla() const { return valor(QStringLiteral("estado_sigla")).toString(); }
    QString paisSigla() const { return valor(QStringLiteral("pais_sigla")).toString(); }
    QString toString() const { return cidade() + QStringLiteral(" - ") + estado() + QStringLiteral(" - ") + pais(); }

    // The value bound to :busca is compared with the upper-cased name through LIKE, so it must
    // itself be upper case and carry its own % wildcards to match part of a name.
    static inline const QString SqlProcurar = QStringLiteral(
        "SELECT c.id AS cidade_id, c.nome AS cidade, e.id AS estado_id, e.nome AS estado, e.sigla AS estado_sigla, "
        "p.id AS pais_id, p.nome AS pais, p.sigla AS pais_sigla FROM public.cidade c "
        "LEFT JOIN public.estado e ON e.id = c.estado_id LEFT JOIN public.pais p ON p.id = e.pais_id "
        "WHERE UPPER(c.nome) LIKE :busca ORDER BY c.nome, e.sigla");
};
