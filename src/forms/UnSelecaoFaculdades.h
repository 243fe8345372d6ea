#pragma once

#include "UnFrmSelecaoBase.h"

// Picks a faculty by part of its name or acronym.
class TfrmSelecaoFaculdades : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    explicit TfrmSelecaoFaculdades(TSessao &sessao, QWidget *parent = nullptr);
};
