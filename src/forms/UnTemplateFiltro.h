#pragma once

#include <QDialog>
#include <QString>

class QPushButton;
class QVBoxLayout;

// A filter a template list offers; the active ones show as tabs in the list's filter bar.
class TTipoFiltro
{
public:
    TTipoFiltro(int id, bool filtrar, const QString &tipo, const QString &descricao)
        : id(id), descricao(descricao), tipo(tipo), filtrar(filtrar)
    {
    }

    int id;
    QString descricao; // shown to the person
    QString tipo;      // the kind of value
    bool filtrar;      // active
};

// Template of the filter dialogs: the derived dialog lays its fields out in pnCampos.
class TfrmTemplateFiltro : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTemplateFiltro(QWidget *parent = nullptr);

    QWidget *pnCampos;
    QVBoxLayout *layoutCampos;
    QPushButton *btConfirmar;
    QPushButton *btCancelar;

protected:
    // Checks the fields before "Confirmar" closes the dialog; false keeps it open.
    virtual bool confirmar() { return true; }

private:
    void btConfirmarClick();
};
