#pragma once

#include <QDialog>

// Ancestor of the small dialogs that need nothing from a base.
class TFrmBaseGenerico : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBaseGenerico(QWidget *parent = nullptr);
};
