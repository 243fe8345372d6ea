/*
 * Constructs the bare dialog base, setting only its object name.
 */
#include "UnBaseGenerico.h"

TFrmBaseGenerico::TFrmBaseGenerico(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmBaseGenerico"));
}
