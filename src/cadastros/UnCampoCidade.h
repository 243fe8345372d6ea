#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;
class TSessao;

// A city chosen with the city pick-list: a read-only text ("cidade - estado - país") that opens the
// pick-list on a double-click, and a button that clears the choice. Id 0 means no city.
class TCampoCidade : public QWidget
{
    Q_OBJECT
public:
    TCampoCidade(TSessao &sessao, const QString &nome, QWidget *parent = nullptr);

    static inline const QString TextoVazio = QStringLiteral("Clique duas vezes para adicionar a cidade");

    // Shows a stored city (its caption comes from the caller's own query).
    void mostrar(int cidadeId, int estadoId, const QString &texto);
    void limpar();
    int cidadeId() const { return FCidadeId; }
    int estadoId() const { return FEstadoId; }
    QString texto() const;
    // Opens the pick-list (what a double-click does); true when a city was chosen.
    bool escolher();

    QLineEdit *edtCidade;
    QToolButton *btLimpar;

signals:
    void alterada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    TSessao &FSessao;
    int FCidadeId = 0;
    int FEstadoId = 0;
};
