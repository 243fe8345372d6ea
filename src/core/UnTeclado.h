#pragma once

#include <QObject>

class QWidget;

// Forms that see keys before their controls: Enter moves focus to the next control and Escape
// to the previous one, on every child of the form (also children added later).
class TNavegacaoTeclado : public QObject
{
public:
    static void instalar(QWidget *formulario);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit TNavegacaoTeclado(QWidget *formulario);
    QWidget *FFormulario;
};
