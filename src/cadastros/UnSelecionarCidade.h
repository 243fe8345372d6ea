#pragma once

#include "forms/UnDescritorTela.h"
#include "forms/UnFrmSelecaoBase.h"

// Picks a city with its state and country. Up to two letters find every city containing them;
// from the third on, the names starting with the text, each blank standing for "anything".
class TfrmSelecionarCidade : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    // opened by the city fields, on no main-window item
    static const TDescritorTela Descritor;

    explicit TfrmSelecionarCidade(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;
    // cidade + " - " + estado + " - " + pais
    QString toString() const;

    int cidadeId = 0, estadoId = 0, paisId = 0;
    QString cidade, estado, pais, estadoSigla, paisSigla;

public slots:
    void accept() override;

protected:
    QString padraoBusca(const QString &texto) const override;
};
