#pragma once

#include "forms/UnBase.h"
#include "forms/UnDescritorTela.h"

// The notices other systems show to their users, newest first. "Novo" and a double click open the
// notice editor; the list is read again when it closes.
class TfrmListaMensagens : public TfrmBase
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmListaMensagens(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

protected:
    void btNovoClick() override;

private:
    void abrirEditor(const QVariant &id);
    void editarAtual();
};
