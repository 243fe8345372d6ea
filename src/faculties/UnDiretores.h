#pragma once

#include "forms/UnBase.h"
#include "forms/UnDescritorTela.h"

class QButtonGroup;
class TFiltroMenu;

// Who directs the university's own faculties: directors, deputy directors and secretaries, read only.
class TfrmDiretores : public TfrmBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmDiretores(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    QToolButton *btDiretor, *btViceDiretor, *btSecretario, *btTodos;
    TFiltroMenu *btFaculdade;

private:
    QButtonGroup *FTipos;
    QString FTipo = QStringLiteral("D");
};
