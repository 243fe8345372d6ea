/*
 * Modal dialog that picks an academic period in two steps: choosing a regime refills the period
 * combo from the database, and Continuar accepts only once a period is selected. The caller reads
 * the choice through periodoId.
 */
#include "UnSelecaoPeriodoLetivo.h"

#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TFrmSelecaoPeriodoLetivo::TFrmSelecaoPeriodoLetivo(TSessao &sessao, QWidget *parent) : QDialog(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("FrmSelecaoPeriodoLetivo"));
    setWindowTitle(QStringLiteral("Selecionar Periodo Letivo"));
    cbRegime = new QComboBox(this);
    cbRegime->setObjectName(QStringLiteral("cbRegime"));
    cbPeriodo = new QComboBox(this);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    cbPeriodo->setMinimumWidth(320);
    btContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    btContinuar->setObjectName(QStringLiteral("btContinuar"));
    btContinuar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Regime:"), cbRegime);
    campos->addRow(QStringLiteral("Período letivo:"), cbPeriodo);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btCancelar);
    botoes->addWidget(btContinuar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addLayout(botoes);

    // Column 0 is the id, kept as item data; column 1 is the text shown.
    QSqlQuery regimes = sessao.Conexao.executar(TListasReferencia::SqlRegimes);
    while (regimes.next())
        cbRegime->addItem(regimes.value(1).toString(), regimes.value(0));
    // Cleared after filling and before the signal is connected, so the dialog opens with no regime
    // and no period query runs.
    cbRegime->setCurrentIndex(-1);

    connect(cbRegime, &QComboBox::currentIndexChanged, this,
            [this](int i) { TMensagens::proteger([this, i] { cbRegimeChange(i); }); });
    connect(btContinuar, &QPushButton::clicked, this, &TFrmSelecaoPeriodoLetivo::btContinuarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelecaoPeriodoLetivo::cbRegimeChange(int indice)
{
    // Clearing first means that no regime, or a regime with no periods, leaves nothing selected,
    // and periodoId then returns 0.
    cbPeriodo->clear();
    if (indice < 0)
        return;
    QSqlQuery periodos = FSessao.Conexao.executar(TListasReferencia::SqlPeriodosDoRegimeComRegime,
                                                  {{QStringLiteral("regime"), cbRegime->itemData(indice)}});
    // The first item added to the empty combo becomes current, so a regime with periods already
    // has one selected.
    while (periodos.next())
        cbPeriodo->addItem(periodos.value(1).toString(), periodos.value(0));
}

int TFrmSelecaoPeriodoLetivo::periodoId() const
{
    return cbPeriodo->currentIndex() < 0 ? 0 : cbPeriodo->currentData().toInt();
}

void TFrmSelecaoPeriodoLetivo::btContinuarClick()
{
    // Stays open with a warning instead of accepting without a period.
    if (periodoId() == 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Selecione o periodo letivo!"));
        return;
    }
    accept();
}
