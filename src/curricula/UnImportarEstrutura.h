#pragma once

#include "forms/UnDescritorTela.h"
#include "forms/UnFrmSelecaoBase.h"

class QPushButton;

// "Selecione a estrutura para importar...": another structure, by course code or name, whose active
// entries are copied into the target structure (as plain entries: no group, formation, prerequisite
// or equivalence comes along, and an entry the target already has is added again).
class TfrmImportarEstrutura : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TfrmImportarEstrutura(TSessao &sessao, int destino, QWidget *parent = nullptr);

    QPushButton *btImportar, *btCancelar;

public slots:
    // Imports the chosen structure, after the person confirms; closes only when it was imported.
    void accept() override;

protected:
    QString padraoBusca(const QString &texto) const override;

private:
    int FDestino;
};
