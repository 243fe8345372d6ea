#include "UnBaseEdit.h"

#include "UnBarraFerramentas.h"
#include "UnCorFoco.h"
#include "core/UnMensagens.h"
#include "core/UnTeclado.h"

#include <QToolButton>
#include <QVBoxLayout>

TfrmBaseEdit::TfrmBaseEdit(TSessao &sessao, QWidget *parent)
    : QDialog(parent), QueryEdit(sessao.Conexao), permissoes(sessao), sessao(sessao)
{
    setObjectName(QStringLiteral("frmBaseEdit"));
    setWindowTitle(QStringLiteral("Cadastro geral..."));
    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    btSalvar = barra->botao(QStringLiteral("Controle"), QStringLiteral("btSalvar"), QStringLiteral("Salvar e Fechar"),
                            TIcone::Salvar);
    btCancelar = barra->botao(QStringLiteral("Controle"), QStringLiteral("btCancelar"), QStringLiteral("Cancelar"),
                              TIcone::Cancelar);
    btSalvarNovo = barra->botao(QStringLiteral("Controle"), QStringLiteral("btSalvarNovo"), QStringLiteral("Salvar e Novo"),
                                TIcone::SalvarNovo);
    corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("corpo"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(barra);
    raiz->addWidget(corpo, 1);

    connect(btSalvar, &QToolButton::clicked, this, [this] { TMensagens::proteger([this] { btSalvarClick(); }); });
    connect(btSalvarNovo, &QToolButton::clicked, this, [this] { TMensagens::proteger([this] { btSalvarNovoClick(); }); });
    connect(btCancelar, &QToolButton::clicked, this, [this] { TMensagens::proteger([this] { btCancelarClick(); }); });
    TNavegacaoTeclado::instalar(this);
    TCorFoco::instalar(this);
    btSalvarNovo->setProperty("direito", QStringLiteral("novo")); // marked for whoever checks a screen's rights
    btSalvarNovo->setEnabled(permissoes.novo);
}

void TfrmBaseEdit::AdicionarPermissoes(const QString &controle, const QString &area, const QString &sistema)
{
    permissoes.carregar(sessao.Fusuario, controle, area, sistema);
    btSalvarNovo->setEnabled(permissoes.novo);
}

void TfrmBaseEdit::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (FMostrado)
        return;
    FMostrado = true;
    TMensagens::proteger([this] { FormShow(); });
    focarPrimeiroCampo();
}

void TfrmBaseEdit::FormShow()
{
    if (!QueryEdit.definido())
        return;
    if (QueryEdit.abrir())
        QueryEdit.editar();
    else
        QueryEdit.inserir();
}

void TfrmBaseEdit::focarPrimeiroCampo()
{
    QWidget *w = corpo;
    while ((w = w->nextInFocusChain()) && w != corpo) {
        if (corpo->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TfrmBaseEdit::salvar()
{
    QueryEdit.gravarCom([this] { gravar(); });
    FGravou = true;
}

void TfrmBaseEdit::btSalvarClick()
{
    if (!validar())
        return;
    salvar();
    accept();
}

void TfrmBaseEdit::btSalvarNovoClick()
{
    if (!btSalvarNovo->isEnabled() || !validar())
        return;
    salvar();
    QueryEdit.inserir();
    focarPrimeiroCampo();
}

void TfrmBaseEdit::btCancelarClick() { reject(); }

void TfrmBaseEdit::reject()
{
    QueryEdit.cancelar();
    if (FGravou)
        QDialog::accept();
    else
        QDialog::reject();
}
