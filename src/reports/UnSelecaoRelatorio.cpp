/*
 * Builds the common frame of a report picker: a right-aligned form (campos) above a row of buttons
 * led by a bold default button. Derived pickers add their rows to campos in their constructors and
 * override two hooks. carregar runs once, when the dialog is first shown. confirmar runs on each
 * click of the default button. Both hooks run inside TMensagens::proteger. The helpers add a
 * Cancelar button or list rows, keep an empty dependent list's placeholder current, read the open
 * period and ask for the report.
 */
#include "UnSelecaoRelatorio.h"

#include "core/UnMensagens.h"
#include "core/UnPeriodoAberto.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnIcones.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSelecaoRelatorio::TfrmSelecaoRelatorio(TSessao &sessao, const QString &nomeBotao, const QString &textoBotao,
                                           QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), sessao(sessao)
{
    // carregar is deferred to the first show because a virtual call made inside this base
    // constructor would reach the empty base version, not the derived override.
    aoMostrarPrimeiraVez(this, [this] { TMensagens::proteger([this] { carregar(); }); });
    campos = new QFormLayout;
    campos->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btOk = new QPushButton(textoBotao, this);
    btOk->setObjectName(nomeBotao);
    QFont negrito = btOk->font();
    negrito.setBold(true);
    btOk->setFont(negrito);
    btOk->setDefault(true);
    // The default confirmar only accepts; derived pickers that check input or ask for their report
    // replace it.
    connect(btOk, &QPushButton::clicked, this, [this] { TMensagens::proteger([this] { confirmar(); }); });
    FBotoes = new QHBoxLayout;
    // The stretch comes first, so Ok and any Cancelar added later sit at the right, in the order
    // they were added.
    FBotoes->addStretch();
    FBotoes->addWidget(btOk);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(16, 16, 16, 12);
    raiz->addLayout(campos);
    // This stretch takes spare height, keeping the buttons at the bottom.
    raiz->addStretch();
    raiz->addLayout(FBotoes);
}

QPushButton *TfrmSelecaoRelatorio::adicionarCancelar()
{
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btCancelar"));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    FBotoes->addWidget(cancelar);
    return cancelar;
}

QComboBox *TfrmSelecaoRelatorio::adicionarLista(const QString &rotulo, const QString &nomeCaixa)
{
    auto *caixa = new QComboBox(this);
    caixa->setObjectName(nomeCaixa);
    caixa->setMinimumWidth(360);
    campos->addRow(rotulo, caixa);
    return caixa;
}

QComboBox *TfrmSelecaoRelatorio::adicionarLista(const QString &rotulo, const QString &nomeCaixa,
                                                const QString &nomeBotao, QToolButton *&limpar)
{
    auto *caixa = new QComboBox(this);
    caixa->setObjectName(nomeCaixa);
    caixa->setMinimumWidth(360);
    // The button is handed back through limpar and nothing is connected here; clearing the list is
    // up to the caller.
    limpar = new QToolButton(this);
    limpar->setObjectName(nomeBotao);
    limpar->setIcon(icone(TIcone::Cancelar));
    limpar->setToolTip(QStringLiteral("Limpar Seleção"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(caixa, 1);
    linha->addWidget(limpar);
    campos->addRow(rotulo, linha);
    return caixa;
}

void TfrmSelecaoRelatorio::avisarEnquantoVazia(QComboBox *lista, QComboBox *depende, const QString &aviso)
{
    // A placeholder only shows while the combo has no current item. Example: depende at index -1
    // shows aviso; depende chosen but lista still empty shows NadaParaEscolher; once lista has
    // rows the placeholder is cleared.
    const auto mostrar = [lista, depende, aviso] {
        if (lista->count() > 0)
            lista->setPlaceholderText(QString());
        else
            lista->setPlaceholderText(depende->currentIndex() < 0 ? aviso : NadaParaEscolher);
    };
    QAbstractItemModel *modelo = lista->model();
    // Rows added, removed or reset, and every change of depende's choice, re-run the same check,
    // so the text never goes stale.
    connect(modelo, &QAbstractItemModel::rowsInserted, lista, mostrar);
    connect(modelo, &QAbstractItemModel::rowsRemoved, lista, mostrar);
    connect(modelo, &QAbstractItemModel::modelReset, lista, mostrar);
    connect(depende, &QComboBox::currentIndexChanged, lista, mostrar);
    // Run once now for the state at connection time.
    mostrar();
}

void TfrmSelecaoRelatorio::pedirRelatorio(const QString &nome, const QString &titulo, const QString &parametros)
{
    // The report is shown before accept, so the dialog closes only after the request has been
    // made.
    TRelatorioClass(sessao).ShowRelatorio(nome, titulo, parametros);
    accept();
}

void TfrmSelecaoRelatorio::proporPeriodoAberto(QSpinBox *ano, QSpinBox *semestre)
{
    const TPeriodoAberto aberto = TPeriodoAberto::ler(sessao.Conexao);
    ano->setValue(aberto.ano);
    // A null semestre (the default) leaves only the year set.
    if (semestre)
        semestre->setValue(aberto.semestre);
}
