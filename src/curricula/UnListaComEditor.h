#pragma once

#include "forms/UnBase.h"
#include "forms/UnIcones.h"

#include <functional>

class QHBoxLayout;
class QToolButton;
class TFiltroMenu;

// A list whose records are changed in a dialog of their own rather than on the detail page:
// "&Alterar", "Ver" (Enter) and a double-click open the screen's editor, each of the delete commands
// runs the screen's own delete, and the search runs again at every key. Filters sit beside the search.
class TfrmListaComEditor : public TfrmBase
{
    Q_OBJECT
public:
    explicit TfrmListaComEditor(TSessao &sessao, QWidget *parent = nullptr);

    QToolButton *btAlterar;

    // Most lines the list shows: nobody reads further, they type more of the name.
    static constexpr int Limite = 200;

protected:
    // The editor of the current record (there is one when called).
    virtual void alterar() = 0;
    // The delete of the current record, after the person holds the right (there is one when called).
    virtual void excluir() = 0;
    // A filter menu in the search row; choosing runs antes (when given) and then filtrar().
    TFiltroMenu *adicionarFiltro(const QString &nome, const QString &rotulo, std::function<void()> antes = {});
    // A button of the list's toolbar that works on the current record.
    QToolButton *adicionarBotao(const QString &nome, const QString &texto, TIcone figura, const QString &dica,
                                std::function<void()> acao);

private:
    QHBoxLayout *FLinhaBusca;
};
