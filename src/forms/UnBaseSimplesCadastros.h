#pragma once

#include "UnLista.h"
#include "UnPartesBase.h"
#include "UnRegistro.h"
#include "core/UnClassePermissoes.h"
#include "core/UnLogClass.h"
#include "core/UnSessao.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTableView;
class QToolButton;
class TBarraFerramentas;
class TGradeBusca;

// Ancestor of the registers of small tables: a list page (search, letter buttons, optional filter
// panel) and an edit page that edits the list's current row in place, in one window. A derived
// register gives its table (definirTabela), the list's SQL with the optional :letra and :busca
// placeholders, the grid's columns, and its fields bound to Registro in pCampos.
class TfrmBaseSimplesCadastros : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBaseSimplesCadastros(TSessao &sessao, QWidget *parent = nullptr);

    // The table the register edits and deletes from (fixed identifiers).
    void definirTabela(const QString &tabela, const QString &chave = QStringLiteral("id"));
    // Runs QueryLista; the base binds :letra (the chosen letter + "%", or "%") and :busca
    // ("%" + search text + "%", taken literally) when its SQL has them.
    virtual void filtrar();
    // Posts the edited row with its log and the success message; false when validar refused.
    bool salvar();
    // Collects the edited row (or, on the list page, the current row) into log.
    void prepararLog();
    // 1 shows the edit page, anything else the list page.
    void botaoEAba1(int item);
    // Remembers the screen that opened this register: it then starts on a new record (with the
    // "novo" right) and closes with Accepted, so that the opener refreshes its lists.
    void nomeFormulario(QObject *Sender, const QString &nome);
    void AdicionarPermissoes(const QString &controle, const QString &area,
                             const QString &sistema = TSessao::NomeSistema);
    // Turns the audit log on: rows of nomeTabela, observations "Inserção em " + descricao etc.
    void ativarLog(const QString &nomeTabela, const QString &descricao);
    // The register's own delete texts: the OK/Cancel "Cuidado: EXCLUSÃO" question, then sucesso
    // ("Sucesso: ") or, when the row is still referenced, recusa ("Erro: ").
    void definirMensagensExclusao(const QString &sucesso, const QString &recusa);

    QStackedWidget *apcBase;
    QWidget *atsLista, *atsEdit;
    TBarraFerramentas *barraLista, *barraEdit;
    QToolButton *btNovo, *btAlterar, *btRemover, *btImprimir, *btFiltrar, *btFechar;
    QToolButton *btSalvar, *btCancelar, *btSalvarNovo;
    QLineEdit *txtProcurar;
    QToolButton *btProcurar;
    QList<QToolButton *> letras;
    QTableView *grid;
    QFrame *pFiltrar; // the derived register's filter fields
    QLabel *lbTituloEdicao;
    QWidget *pCampos; // the derived register's edit fields
    QMenu *Menu;
    QAction *mnNovo, *mnAlterar, *mnExcluir, *mnImprimir, *mnFechar;

    TLista *QueryLista;
    TRegistro Registro;
    TPermissoes permissoes;
    TLogClass log;

    int tipo = 1;
    bool filtroLetra = false;
    QString letra;
    bool deveSalvarLog = false;
    QString nomeTabelaLog, tipoLog, observacaoLog;
    QString formularioNome;
    QPointer<QObject> formularioObjeto;
    // Interns are refused "Novo", "Alterar" and "Excluir" with a message when this is set.
    bool bloquearEstagiario = false;

signals:
    // The window closed (the main window shows its menu again when no tab is open).
    void fechado();

public slots:
    void done(int resultado) override;

protected:
    TSessao &sessao;

    // Checks the fields before a save; false keeps editing.
    virtual bool validar() { return true; }
    // The writes of a save; the base posts Registro.
    virtual void gravar() { Registro.gravar(); }

    // :letra and :busca of the list query, for a derived filtrar() that binds more.
    Parametros parametrosBusca() const;
    // "&Novo" and "Alterar"; a derived register adds what its own fields need.
    virtual void btNovoClick();
    virtual void btAlterarClick();
    // A new record was appended ("Novo" and "Salvar e Novo"): fields the register shows without
    // binding them to Registro start over here.
    virtual void novoRegistro() { }

private:
    void montarPaginaLista();
    void montarMenu();
    void montarPaginaEdicao();
    void ligarAcoes();
    void FormShow();
    void btRemoverClick();
    void btSalvarClick();
    void btSalvarNovoClick();
    void btCancelarClick();
    void btFiltrarClick();
    void btProcurarClick();
    void letraClick(QToolButton *botao);
    void novaLinha();

    TGradeBusca *FGrade;
    TDireitos FDireitos;
    QString FDescricaoLog;
    QString FExclusaoSucesso, FExclusaoRecusa;
};
