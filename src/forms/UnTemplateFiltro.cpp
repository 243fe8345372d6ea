/*
 * Builds the shared frame of the filter dialogs: an empty field panel above a right-aligned
 * Confirmar/Cancelar row, and a window icon of its own. Confirmar is the default button, so Enter
 * in a field also reaches btConfirmarClick. That method closes with accept only when the derived
 * confirmar() returns true. Cancelar rejects directly.
 */
#include "UnTemplateFiltro.h"

#include "UnIcones.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The filter picture on a solid red square, so filter windows stand out in the task bar.
QIcon iconeFiltro()
{
    QPixmap fundo(32, 32);
    // The fill is painted first and the 24-pixel picture is drawn 4 pixels in, leaving a 4-pixel
    // red border on each side of the 32-pixel square (4 + 24 + 4).
    fundo.fill(QColor(200, 30, 30));
    QPainter p(&fundo);
    p.drawPixmap(4, 4, icone(TIcone::Filtrar).pixmap(24, 24));
    return QIcon(fundo);
}
} // namespace

TfrmTemplateFiltro::TfrmTemplateFiltro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTemplateFiltro"));
    setWindowIcon(iconeFiltro());

    pnCampos = new QWidget(this);
    pnCampos->setObjectName(QStringLiteral("pnCampos"));
    layoutCampos = new QVBoxLayout(pnCampos);
    layoutCampos->setContentsMargins(0, 0, 0, 0);

    btConfirmar = new QPushButton(icone(TIcone::Salvar), QStringLiteral("Confirmar"), this);
    btConfirmar->setObjectName(QStringLiteral("btConfirmar"));
    btConfirmar->setDefault(true);
    btCancelar = new QPushButton(icone(TIcone::Cancelar), QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    connect(btConfirmar, &QPushButton::clicked, this, &TfrmTemplateFiltro::btConfirmarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btConfirmar);
    botoes->addWidget(btCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(pnCampos, 1);
    raiz->addLayout(botoes);
}

void TfrmTemplateFiltro::btConfirmarClick()
{
    if (confirmar())
        accept();
}
