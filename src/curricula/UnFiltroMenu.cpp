#include "UnFiltroMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {
const QString Todos = QStringLiteral("Todos...");
}

TFiltroMenu::TFiltroMenu(const QString &nome, const QString &rotulo, QWidget *parent)
    : QToolButton(parent), FRotulo(rotulo)
{
    setObjectName(nome);
    menu = new QMenu(this);
    // A button named "ftCurso" gets a menu named "mnCurso".
    menu->setObjectName(QStringLiteral("mn") + nome.mid(2));
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    mostrar(Todos);
}

void TFiltroMenu::preencher(TConexao &conexao, const QString &sql, const Parametros &parametros)
{
    QSqlQuery q = conexao.executar(sql, parametros);
    menu->clear();
    // menu->clear() has already removed the old actions. A fresh group makes exclusivity cover
    // only the new ones.
    delete FGrupo;
    FGrupo = new QActionGroup(this);
    const auto item = [this](int chave, const QString &texto) {
        QAction *a = menu->addAction(texto);
        a->setCheckable(true);
        a->setData(chave);
        FGrupo->addAction(a);
        connect(a, &QAction::triggered, this, [this, chave, texto] {
            FChave = chave;
            mostrar(texto);
            emit escolhido(chave);
        });
    };
    item(0, Todos);
    while (q.next())
        item(q.value(0).toInt(), q.value(1).toString());
    escolher(0);
}

void TFiltroMenu::escolher(int chave)
{
    FChave = 0;
    mostrar(Todos);
    for (QAction *a : menu->actions())
        if (a->data().toInt() == chave) {
            a->setChecked(true);
            FChave = chave;
            mostrar(a->text());
        }
}

void TFiltroMenu::mostrar(const QString &texto) { setText(FRotulo + QStringLiteral(": ") + texto); }
