#pragma once

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;
class TConfiguracao;

// System options; today only the connection settings. Changes take effect at the next settings read.
class TFrmOpcoesSistema : public QDialog
{
    Q_OBJECT
public:
    TFrmOpcoesSistema(const TConfiguracao &configuracao, QWidget *parent = nullptr);
    QTreeWidget *opcoes;

private:
    void abrirOpcao(QTreeWidgetItem *item);
    const TConfiguracao &FConfiguracao;
};
