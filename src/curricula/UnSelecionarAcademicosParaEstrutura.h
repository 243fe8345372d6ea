#pragma once

#include "core/UnClassePermissoes.h"
#include "db/UnConexao.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnPartesBase.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Selecionar acadêmicos": the bonds of a course, by entry year or by name, to tick and move onto a
// structure. Moving runs in one transaction: each bond takes the structure and has its equivalences
// rebuilt against it, so a failure at any bond leaves every one where it was.
class TFrmSelecionarAcademicosParaEstrutura : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TFrmSelecionarAcademicosParaEstrutura(TSessao &sessao, int curso, int estrutura, QWidget *parent = nullptr);

    // Another course of the same faculty.
    void escolherCurso(int curso);
    // The bonds of the course that entered in ano and are active.
    void escolherAno(int ano);
    // The bonds of the course whose name holds the search text, of any entry year, not excluded.
    void procurarPorNome();
    void marcarTodos(bool marcar);
    void moverSelecionados();
    // The ticked bonds, in the list's order.
    QList<int> marcados() const;

    QToolButton *btCurso, *btAnoIngresso;
    QLineEdit *txtProcurar;
    QTableView *grid;
    QStandardItemModel *modelo;
    QPushButton *btSelecionarTodos, *btDesmarcarTodos, *btMoverSelecionados;
    TPermissoes permissoes;

private:
    void montarFiltros(QWidget *barra);
    void preencherCursos();
    void carregar(const QString &filtro, const Parametros &parametros);

    TSessao &FSessao;
    int FCurso, FEstrutura;
    TDireitos FDireitos;
};
