#include "UnPartesBase.h"

#include "UnEstagiario.h"
#include "core/UnClassePermissoes.h"
#include "core/UnSessao.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
class TPrimeiraExibicao : public QObject
{
public:
    TPrimeiraExibicao(QWidget *janela, std::function<void()> acao) : QObject(janela), FAcao(std::move(acao))
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == parent() && evento->type() == QEvent::Show) {
            objeto->removeEventFilter(this);
            const auto acao = std::move(FAcao);
            deleteLater();
            acao();
        }
        return false;
    }

private:
    std::function<void()> FAcao;
};
} // namespace

void aoAcionar(QObject *controle, QObject *contexto, std::function<void()> acao)
{
    if (auto *b = qobject_cast<QAbstractButton *>(controle))
        QObject::connect(b, &QAbstractButton::clicked, contexto, std::move(acao));
    else if (auto *a = qobject_cast<QAction *>(controle))
        QObject::connect(a, &QAction::triggered, contexto, std::move(acao));
    else
        qFatal("aoAcionar: %s is neither a button nor an action", qPrintable(controle->objectName()));
}

QStackedWidget *criarPilhaPaginas(QWidget *janela, const QString &nome)
{
    auto *pilha = new QStackedWidget(janela);
    pilha->setObjectName(nome);
    auto *raiz = new QVBoxLayout(janela);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(pilha);
    return pilha;
}

QWidget *criarPagina(QStackedWidget *pilha, const QString &nome)
{
    auto *pagina = new QWidget(pilha);
    pagina->setObjectName(nome);
    pilha->addWidget(pagina);
    return pagina;
}

void focarPrimeiroCampo(QWidget *area)
{
    QWidget *w = area;
    while ((w = w->nextInFocusChain()) && w != area)
        if (area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(area->window())
            && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void aoMostrarPrimeiraVez(QWidget *janela, std::function<void()> acao)
{
    new TPrimeiraExibicao(janela, std::move(acao));
}

QAction *itemMenu(QWidget *alvo, QMenu *menu, const QString &nome, const QString &texto,
                  const QList<QKeySequence> &teclas, Qt::ShortcutContext contexto)
{
    auto *a = new QAction(texto, alvo);
    a->setObjectName(nome);
    a->setShortcuts(teclas);
    a->setShortcutContext(contexto);
    alvo->addAction(a);
    if (menu)
        menu->addAction(a);
    return a;
}

QString TDireitos::nome(Direito direito)
{
    switch (direito) {
    case Direito::Novo:
        return QStringLiteral("novo");
    case Direito::Editar:
        return QStringLiteral("editar");
    case Direito::Remover:
        return QStringLiteral("remover");
    }
    return {};
}

void TDireitos::vincular(std::initializer_list<QObject *> controles, Direito direito)
{
    for (QObject *c : controles) {
        c->setProperty("direito", nome(direito));
        FControles.append({c, direito});
    }
    aplicar();
}

void TDireitos::carregar(const QString &controle, const QString &area, const QString &sistema)
{
    FPermissoes.carregar(FSessao.Fusuario, controle, area, sistema);
    aplicar();
}

bool TDireitos::permite(Direito direito) const
{
    switch (direito) {
    case Direito::Novo:
        return FPermissoes.novo;
    case Direito::Editar:
        return FPermissoes.editar;
    case Direito::Remover:
        return FPermissoes.remover;
    }
    return false;
}

void TDireitos::aplicar() const
{
    for (const auto &[controle, direito] : FControles) {
        if (auto *w = qobject_cast<QWidget *>(controle))
            w->setEnabled(permite(direito));
        else if (auto *a = qobject_cast<QAction *>(controle))
            a->setEnabled(permite(direito));
    }
}

bool TDireitos::recusarEstagiario(bool bloquear) const { return bloquear && ::recusarEstagiario(FSessao); }
