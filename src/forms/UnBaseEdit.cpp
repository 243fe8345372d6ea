/*
 * Builds the base modal edit dialog: a toolbar with "Salvar e Fechar", "Cancelar" and "Salvar e
 * Novo" above corpo, where the derived dialog lays out its fields. On first show, FormShow opens
 * QueryEdit, editing the record if it was found and inserting a new one otherwise. If that fails,
 * the dialog closes. Each save runs gravar inside QueryEdit.gravarCom and sets FGravou, so reject
 * returns Accepted when any record was saved before the dialog was cancelled.
 */
#include "UnBaseEdit.h"

#include "UnBarraFerramentas.h"
#include "UnCorFoco.h"
#include "core/UnTeclado.h"

#include <QToolButton>
#include <QVBoxLayout>

TfrmBaseEdit::TfrmBaseEdit(TSessao &sessao, QWidget *parent)
    : QDialog(parent), QueryEdit(sessao.Conexao), permissoes(sessao), sessao(sessao), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("frmBaseEdit"));
    setWindowTitle(QStringLiteral("Cadastro geral..."));
    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    btSalvar = barra->botao(QStringLiteral("Controle"), QStringLiteral("btSalvar"), QStringLiteral("Salvar e Fechar"),
                            TIcone::Salvar);
    btCancelar = barra->botao(QStringLiteral("Controle"), QStringLiteral("btCancelar"), QStringLiteral("Cancelar"),
                              TIcone::Cancelar);
    btSalvarNovo = barra->botao(QStringLiteral("Controle"), QStringLiteral("btSalvarNovo"),
                                QStringLiteral("Salvar e Novo"), TIcone::SalvarNovo);
    corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("corpo"));
    barra->colunaDaPagina(this)->addWidget(corpo, 1);

    conectarProtegido(btSalvar, &QToolButton::clicked, this, &TfrmBaseEdit::btSalvarClick);
    conectarProtegido(btSalvarNovo, &QToolButton::clicked, this, &TfrmBaseEdit::btSalvarNovoClick);
    conectarProtegido(btCancelar, &QToolButton::clicked, this, &TfrmBaseEdit::btCancelarClick);
    TNavegacaoTeclado::instalar(this);
    TCorFoco::instalar(this);
    FDireitos.vincular({btSalvarNovo}, TDireitos::Direito::Novo);
    aoMostrarPrimeiraVez(this, [this] {
        // a record that could not be read cannot be edited: after the message the dialog closes
        if (!TMensagens::proteger([this] { FormShow(); })) {
            // The reject is queued so it runs after the show handling ends, not inside it.
            QMetaObject::invokeMethod(this, &TfrmBaseEdit::reject, Qt::QueuedConnection);
            return;
        }
        focarPrimeiroCampo(corpo);
    });
}

void TfrmBaseEdit::AdicionarPermissoes(const QString &controle, const QString &area, const QString &sistema)
{
    FDireitos.carregar(controle, area, sistema);
}

void TfrmBaseEdit::FormShow()
{
    // With no query defined, FormShow loads nothing and the derived dialog does its own loading.
    if (!QueryEdit.definido())
        return;
    // When abrir finds the record it is edited. When it finds none, for example for a null id, a
    // new record is inserted.
    if (QueryEdit.abrir())
        QueryEdit.editar();
    else
        QueryEdit.inserir();
}

void TfrmBaseEdit::salvar()
{
    QueryEdit.gravarCom([this] { gravar(); });
    // FGravou is set only after gravarCom returns, so a save that throws leaves it unchanged.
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
    // Without the Novo right the button is disabled, and this check refuses the action as well.
    if (!btSalvarNovo->isEnabled() || !validar())
        return;
    salvar();
    // The dialog stays open on a fresh insert after the save.
    QueryEdit.inserir();
    focarPrimeiroCampo(corpo);
}

void TfrmBaseEdit::btCancelarClick() { reject(); }

void TfrmBaseEdit::reject()
{
    QueryEdit.cancelar();
    // For example, after two saves with "Salvar e Novo" followed by "Cancelar", the pending insert
    // is cancelled but the caller still sees Accepted.
    if (FGravou)
        QDialog::accept();
    else
        QDialog::reject();
}
