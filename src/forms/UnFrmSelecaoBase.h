#pragma once

#include "UnLista.h"
#include "core/UnSessao.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTableView;
class QToolButton;

// A modal pick-list: the list narrows at every key released in the search box, and Enter or a
// double-click returns the current record to the caller. A derived dialog gives the statement
// (its first placeholder receives the search pattern) and the columns.
class TfrmSelecaoBase : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelecaoBase(TSessao &sessao, QWidget *parent = nullptr);

    // The statement compares UPPER(column) LIKE its first placeholder.
    void definirSql(const QString &sql);
    // Values of the statement's other placeholders.
    void definirParametro(const QString &nome, const QVariant &valor);
    void definirColunas(const QList<TLista::Coluna> &colunas);

    // Runs the statement with the pattern of the search text; nothing without a placeholder.
    virtual void filtrar();

    // The chosen record, after OK.
    QSqlRecord registroAtual() const { return QProcurar->registroAtual(); }
    QVariant valor(const QString &campo) const { return QProcurar->valorAtual(campo); }

    QFrame *pnTopo;
    QLabel *lbProcurar;
    QLineEdit *txtProcurar;
    QToolButton *imgTopo;
    QTableView *grid;
    QStatusBar *statusBar;
    QFrame *pnLateral;
    TLista *QProcurar;

protected:
    // "%" + the text in upper case + "%", its own % _ \ taken literally.
    virtual QString padraoBusca(const QString &texto) const;

    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    TSessao &sessao;

private:
    void confirmar();
    void contar();

    QString FParametroBusca;
    Parametros FParametros;
};
