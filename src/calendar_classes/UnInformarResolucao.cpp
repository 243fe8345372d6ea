/*
 * A modal dialog that asks for the resolution cancelling an offering: a caller reads resolucao()
 * and dataResolucao() once it is accepted. Continuar accepts only when the trimmed text has at
 * least two characters, and Cancelar rejects.
 */
#include "UnInformarResolucao.h"

#include "UnCamposCalendario.h"
#include "core/UnMensagens.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Asked on the way of an offering's cancellation.
const TDescritorTela TfrmInformarResolucao::Descritor({.modo = ModoAbertura::Modal,
                                                       .fabrica = construirTela<TfrmInformarResolucao>});

TfrmInformarResolucao::TfrmInformarResolucao(TSessao &, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInformarResolucao"));
    setWindowTitle(QStringLiteral("Informar resolução"));
    auto *form = new QFormLayout;
    edtResolucao = new QLineEdit(this);
    edtResolucao->setObjectName(QStringLiteral("edtResolucao"));
    edtResolucao->setMinimumWidth(320);
    form->addRow(QStringLiteral("Resolução:"), edtResolucao);
    edtDataResolucao = TCamposCalendario::data(form, "edtDataResolucao", QStringLiteral("Data da resolução:"));
    btContinuar = new QPushButton(QStringLiteral("Continuar"), this);
    btContinuar->setObjectName(QStringLiteral("btContinuar"));
    // As the default button, Enter triggers Continuar, so pressing Enter passes through the same
    // length check instead of accepting directly.
    btContinuar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btCancelar);
    botoes->addWidget(btContinuar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);
    connect(btContinuar, &QPushButton::clicked, this, &TfrmInformarResolucao::btContinuarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Trimmed, so spaces around the text neither count toward the two-character minimum nor reach the
// caller.
QString TfrmInformarResolucao::resolucao() const { return edtResolucao->text().trimmed(); }

QDate TfrmInformarResolucao::dataResolucao() const { return edtDataResolucao->date(); }

void TfrmInformarResolucao::btContinuarClick()
{
    // For example "A" or "  A  " (one character once trimmed) is refused and focus goes back to
    // the field while the dialog stays open; "AB" is accepted.
    if (resolucao().size() < 2) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Informe a resolução para prosseguir"));
        edtResolucao->setFocus();
        return;
    }
    accept();
}
