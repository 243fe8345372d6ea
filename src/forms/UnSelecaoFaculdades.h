#pragma once

#include "UnFrmSelecaoBase.h"

// Picks a faculty by part of its name or acronym.
class TfrmSelecaoFaculdades : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    explicit TfrmSelecaoFaculdades(TSessao &sessao, QWidget *parent = nullptr);

    static inline const QString SqlProcurar = QStringLiteral(
        "SELECT id, sigla, nome FROM secretaria.faculdades f "
        "WHERE UPPER(f.nome) like :busca OR UPPER(f.sigla) like :busca ORDER BY f.nome");
};
