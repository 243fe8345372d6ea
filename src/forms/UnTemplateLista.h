#pragma once

#include "UnLargurasColunas.h"
#include "UnLista.h"
#include "UnTemplateFiltro.h"
#include "core/UnSessao.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

class QAction;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QStatusBar;
class QTabBar;
class QTableView;
class QToolButton;
class TGradeBusca;

// A column of a template list.
struct TColunaLista
{
    QString campo; // field name in the list's statement
    QString titulo;
    int largura = 100; // width at the person's first use
    QString ordem;     // SQL expression the header sorts by; empty: the column does not sort
};

// Template of the large lists: the visible columns and their widths are kept per user in
// secretaria.sys_colunas_lista, the header sorts through ordem/coluna, active filters show as tabs
// and the grid exports to a spreadsheet or prints. A derived list gives its window name, columns
// and filtrar() (building its statement in sql from preparaFiltro() and running it with abrir()).
class TfrmTemplateLista : public QWidget
{
    Q_OBJECT
public:
    // nomeForm: the window name the column rows are kept under. The first column always shows.
    TfrmTemplateLista(TSessao &sessao, const QString &nomeForm, const QList<TColunaLista> &colunas,
                      QWidget *parent = nullptr);

    // Runs the list; the template runs its last statement again.
    virtual void filtrar();
    // Reads the person's column rows (creating them on first use) and applies them to the grid.
    void atualizarColunas();
    // Builds the "Colunas visíveis" panel.
    void criarColunasSelecao();
    // Removes every filter tab (and turns the filters off).
    void limparFiltro();
    // Starts sql with the single line "SELECT ".
    void preparaFiltro();
    // Shows a tab per active filter, or "Nenhum filtro adicionado..." when none is.
    void mostrarFiltros();

    QStringList campos; // field names of the columns, in order
    QString ordem = QStringLiteral("ASC");
    QString coluna;             // field name of the sort column
    QStringList sql;            // statement being built by filtrar()
    QList<TTipoFiltro> Filtros; // the filters the list offers

    QStatusBar *status;
    QLabel *pnItens, *pnUsuario;
    QFrame *pnTopo;
    QLineEdit *txtBusca;
    QToolButton *btNovo, *btImprimir;
    QFrame *barraFiltro;
    QTabBar *ItensFiltrados;
    QLabel *lbNenhumFiltro;
    QToolButton *btAdicionarFiltro;
    QTableView *grid;
    TLista *Lista;
    QMenu *PopMenu;
    QAction *mnAbrirRegistro, *mnAlterar, *mnExcluir;
    QMenu *popRelatorios;
    QAction *mnVisualizarImpressao, *mnExportarXLS, *mnColunasVisiveis, *mnSair;
    // the "Colunas visíveis" panel, while open
    QFrame *pnColunas = nullptr;
    QToolButton *btFecharColunas = nullptr;
    QListWidget *lstColunas = nullptr;

protected:
    // "ORDER BY" with the expression of coluna (or of padrao when coluna does not sort) and ordem.
    QString ordenacao(const QString &padrao) const;
    // Runs the statement the derived filtrar() built.
    void abrir(const QString &sqlLista, const Parametros &parametros = {});

    // Commands of a derived list.
    virtual void abrirRegistro() { }
    virtual void alterar() { }
    virtual void excluir() { }
    virtual void novo() { }
    virtual void adicionarFiltro() { }
    virtual QString textoFiltro(const TTipoFiltro &filtro) const { return filtro.descricao; }
    // Whether the filter button shows: by default only while the list offers some filter.
    virtual bool ofereceFiltros() const { return !Filtros.isEmpty(); }

    bool eventFilter(QObject *objeto, QEvent *evento) override;

    TSessao &sessao;

private:
    void montarTopo();
    void montarBarraFiltro();
    void montarGrade();
    void montarMenus();
    void montarStatus();
    void aplicarLarguras();
    void colunaMarcada(QListWidgetItem *item);
    void fecharColunas();
    void ordenar(int secao, Qt::SortOrder sentido);
    void mostrarIndicadorOrdem();
    void filtroFechado(int indice);
    void exportarXLS();
    void visualizarImpressao();
    void aoAbrir();
    void executarSeHouverRegistro(void (TfrmTemplateLista::*acao)());
    QString campoDaColuna(int indice) const;

    QList<TColunaLista> FColunas;
    TGradeBusca *FGrade;
    QHBoxLayout *FAreaGrade;
    TLargurasColunas FLarguras;
    QMap<QString, int> FRedimensionadas;
    bool FArrastando = false;
    Parametros FParametros;
};
