/*
 * Window that lists, adds, edits and removes rows of secretaria.sys_propriedades in a two-column
 * grid, one row at a time. It switches between a browsing mode, with Novo, Editar and Remover, and
 * an editing mode, with Salvar and Cancelar; FLinhaEditada holds the edited row and is -1 while
 * browsing. Each button and its function key run the same method under TMensagens::proteger.
 * Saving, cancelling, removing and F5 during an edit all rebuild the grid from the database
 * through carregar. The delegate tracks the one open cell editor, so saving can commit it and
 * leaving can drop it.
 */
#include "UnPropriedades.h"

#include "core/UnMensagens.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnPartesBase.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Sorted by name, and carregar keeps this order in the grid.
const QString SqlLista = QStringLiteral(
    "SELECT id, propriedade, valor FROM secretaria.sys_propriedades ORDER BY propriedade");
// RETURNING id gives the new row's key, which is used to select the row after the reload.
const QString SqlInserir = QStringLiteral(
    "INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES (:propriedade, :valor) RETURNING id");
const QString SqlAlterar = QStringLiteral(
    "UPDATE secretaria.sys_propriedades SET propriedade = :propriedade, valor = :valor WHERE id = :id");
const QString SqlExcluir = QStringLiteral("DELETE FROM secretaria.sys_propriedades WHERE id = :id");

const QString GrupoControle = QStringLiteral("Controle");
const QString GrupoSalvar = QStringLiteral("Salvar");

// Longest name accepted by the name cell's editor.
constexpr int TamanhoPropriedade = 40;

// an empty cell is a missing value, so the server refuses a nameless property
QVariant valorCelula(const QStandardItem *item) { return item->text().isEmpty() ? QVariant() : QVariant(item->text()); }
} // namespace

// Knows the one editor open in the grid, so that "Salvar" can take its text before storing and
// "Cancelar" can drop it.
class TDelegadoPropriedades : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Names the line editor after its column, limits only the name column's length, and remembers
    // the editor as the open one.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto *linha = qobject_cast<QLineEdit *>(editor)) {
            linha->setObjectName(indice.column() == 0 ? QStringLiteral("edtPropriedade") : QStringLiteral("edtValor"));
            if (indice.column() == 0)
                linha->setMaxLength(TamanhoPropriedade);
        }
        // A QPointer turns null when the editor widget is deleted, so a later confirmar or
        // descartar finds nothing to act on.
        FEditor = editor;
        return editor;
    }

    void confirmar()
    {
        // commitData copies the editor's text into the model, which btSalvarClick reads right
        // after.
        if (FEditor)
            emit commitData(FEditor);
        descartar();
    }

    void descartar()
    {
        // The pointer is cleared before closeEditor, so a second call does nothing.
        if (QWidget *editor = FEditor) {
            FEditor = nullptr;
            emit closeEditor(editor);
        }
    }

protected:
    // Esc belongs to the window (cancel, then close), not to the editor
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // Returning false here skips the base filter and leaves the override unaccepted, so the
        // window's Esc shortcut runs.
        if (evento->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape)
            return false;
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }

private:
    // Mutable because createEditor is const.
    mutable QPointer<QWidget> FEditor;
};

// Opened as a register window, with rights read for control propriedades in area Cadastro.
const TDescritorTela TfrmPropriedades::Descritor({.itens = {"btPropriedades"},
                                                  .controle = QStringLiteral("propriedades"),
                                                  .area = QStringLiteral("Cadastro"),
                                                  .modo = ModoAbertura::JanelaCadastro,
                                                  .fabrica = construirTela<TfrmPropriedades>});

// Top-level window kept above others, with only a title bar and close button, at a fixed size.
TfrmPropriedades::TfrmPropriedades(TSessao &sessao, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      permissoes(sessao), sessao(sessao)
{
    // On first show the window is centred on the parent's window, the rows are loaded under
    // TMensagens::proteger like the other actions, and the grid takes focus.
    aoMostrarPrimeiraVez(this, [this] {
        if (QWidget *pai = parentWidget())
            move(pai->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
        TMensagens::proteger([this] { carregar(); });
        grid->setFocus();
    });
    setObjectName(QStringLiteral("frmPropriedades"));
    setWindowTitle(QStringLiteral("Propriedades do Sistema"));
    setFixedSize(680, 440);

    lbTitulo = new QLabel(QStringLiteral("Propriedades do Sistema"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setProperty("papel", QStringLiteral("faixaTitulo"));

    barra = new TBarraFerramentas(QStringLiteral("barra"), this);
    btNovo = barra->botao(GrupoControle, QStringLiteral("btNovo"), QStringLiteral("&Novo"), TIcone::Novo,
                          QStringLiteral("Novo [F2]"));
    btEditar = barra->botao(GrupoControle, QStringLiteral("btEditar"), QStringLiteral("Editar"), TIcone::Editar,
                            QStringLiteral("Editar [F3]"));
    btRemover = barra->botao(GrupoControle, QStringLiteral("btRemover"), QStringLiteral("Remover"), TIcone::Excluir,
                             QStringLiteral("Clique aqui para remover o registro selecionado"));
    btSalvar = barra->botao(GrupoSalvar, QStringLiteral("btSalvar"), QStringLiteral("Salvar"), TIcone::Salvar,
                            QStringLiteral("Salvar [F10]"));
    btCancelar = barra->botao(GrupoSalvar, QStringLiteral("btCancelar"), QStringLiteral("Cancelar"), TIcone::Cancelar,
                              QStringLiteral("Cancelar [F12]"));

    // Two columns, ColPropriedade and ColValor; the name item also carries the row's id under
    // Qt::UserRole.
    FModelo = new QStandardItemModel(0, 2, this);
    FModelo->setHorizontalHeaderLabels({QStringLiteral("Propriedade"), QStringLiteral("Valor")});
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(FModelo);
    // Parented to the grid, so it is deleted with the grid.
    FDelegado = new TDelegadoPropriedades(grid);
    grid->setItemDelegate(FDelegado);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(ColPropriedade, 220);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(lbTitulo);
    raiz->addWidget(barra);
    auto *margem = new QVBoxLayout;
    margem->setContentsMargins(8, 8, 8, 8);
    margem->addWidget(grid);
    raiz->addLayout(margem, 1);

    // Turns a member function into a slot that runs it under TMensagens::proteger.
    const auto protegido = [this](void (TfrmPropriedades::*acao)()) {
        return [this, acao] { TMensagens::proteger([this, acao] { (this->*acao)(); }); };
    };
    connect(btNovo, &QToolButton::clicked, this, protegido(&TfrmPropriedades::btNovoClick));
    connect(btEditar, &QToolButton::clicked, this, protegido(&TfrmPropriedades::btEditarClick));
    connect(btRemover, &QToolButton::clicked, this, protegido(&TfrmPropriedades::btRemoverClick));
    connect(btSalvar, &QToolButton::clicked, this, protegido(&TfrmPropriedades::btSalvarClick));
    connect(btCancelar, &QToolButton::clicked, this, protegido(&TfrmPropriedades::btCancelarClick));
    connect(grid, &QTableView::doubleClicked, this, protegido(&TfrmPropriedades::gridDblClick));

    // the window sees these keys before any control, the grid's editor included
    const auto tecla = [&](Qt::Key k, void (TfrmPropriedades::*acao)()) {
        // Each shortcut is named after its key, for example atalhoF2.
        auto *atalho = new QShortcut(QKeySequence(k), this);
        atalho->setObjectName(QStringLiteral("atalho") + QKeySequence(k).toString());
        connect(atalho, &QShortcut::activated, this, protegido(acao));
    };
    tecla(Qt::Key_F2, &TfrmPropriedades::btNovoClick);
    tecla(Qt::Key_F3, &TfrmPropriedades::btEditarClick);
    tecla(Qt::Key_F5, &TfrmPropriedades::teclaF5);
    tecla(Qt::Key_F10, &TfrmPropriedades::btSalvarClick);
    tecla(Qt::Key_F12, &TfrmPropriedades::btCancelarClick);
    tecla(Qt::Key_Escape, &TfrmPropriedades::teclaEsc);

    // the controls each right switches, marked for whoever checks a screen's rights
    btNovo->setProperty("direito", QStringLiteral("novo"));
    btEditar->setProperty("direito", QStringLiteral("editar"));
    btRemover->setProperty("direito", QStringLiteral("remover"));
    // Rights are loaded before aplicarModo enables the buttons from them.
    permissoes.carregar(sessao.Fusuario, Descritor.controle, Descritor.area, TSessao::NomeSistema);
    aplicarModo();
}

// Rebuilds all rows from the database and selects the row whose id is idSelecionado, otherwise the
// first row. Example: rows with ids 5, 9 and 3 and idSelecionado 9 select row 1, since rowCount is
// read before the append. An empty table leaves no current row, which linhaAtual reports as -1.
void TfrmPropriedades::carregar(const QVariant &idSelecionado)
{
    FModelo->removeRows(0, FModelo->rowCount());
    QSqlQuery q = sessao.Conexao.executar(SqlLista);
    int selecionada = 0;
    while (q.next()) {
        auto *nome = new QStandardItem(q.value(1).toString());
        nome->setData(q.value(0), Qt::UserRole);
        auto *valor = new QStandardItem(q.value(2).toString());
        // Rows start read-only; entrarEdicao opens one row at a time.
        for (auto *item : {nome, valor})
            item->setEditable(false);
        if (!idSelecionado.isNull() && q.value(0) == idSelecionado)
            selecionada = FModelo->rowCount();
        FModelo->appendRow({nome, valor});
    }
    if (FModelo->rowCount() > 0)
        grid->setCurrentIndex(FModelo->index(selecionada, ColPropriedade));
}

int TfrmPropriedades::linhaAtual() const
{
    const QModelIndex atual = grid->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

// The toolbar shows one group per mode. In edit mode single cells are selected and edit triggers
// are on; in browse mode whole rows are selected and no cell opens. Each button tied to a right is
// passed that right with a reason text naming it.
void TfrmPropriedades::aplicarModo()
{
    const bool edicao = editando();
    barra->mostrarGrupo(GrupoControle, !edicao);
    barra->mostrarGrupo(GrupoSalvar, edicao);
    const QString &controle = Descritor.controle;
    habilitarComMotivo(btNovo, {{permissoes.novo, TMotivo::semPermissao(QStringLiteral("incluir"), controle)}});
    habilitarComMotivo(btEditar, {{permissoes.editar, TMotivo::semPermissao(QStringLiteral("alterar"), controle)}});
    habilitarComMotivo(btRemover, {{permissoes.remover, TMotivo::semPermissao(QStringLiteral("excluir"), controle)}});
    grid->setSelectionBehavior(edicao ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    grid->setEditTriggers(edicao ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                                 : QAbstractItemView::NoEditTriggers);
}

// Only the chosen row's items become editable, so the edit triggers cannot open cells of other
// rows. The editor opens at once on the name cell.
void TfrmPropriedades::entrarEdicao(int linha)
{
    FLinhaEditada = linha;
    for (int c : {ColPropriedade, ColValor})
        FModelo->item(linha, c)->setEditable(true);
    aplicarModo();
    const QModelIndex primeira = FModelo->index(linha, ColPropriedade);
    grid->setCurrentIndex(primeira);
    grid->setFocus();
    grid->edit(primeira);
}

// Drops the open editor without committing it. The row's items stay editable, but every caller
// reloads next, which rebuilds all rows read-only and drops unsaved text.
void TfrmPropriedades::modoNavegacao()
{
    FDelegado->descartar();
    FLinhaEditada = -1;
    aplicarModo();
}

void TfrmPropriedades::btNovoClick()
{
    // The enabled check matters for the F2 shortcut, which fires whatever the button's state.
    if (editando() || !btNovo->isEnabled())
        return;
    // A new row has no id under Qt::UserRole, which makes btSalvarClick insert it.
    FModelo->appendRow({new QStandardItem, new QStandardItem});
    entrarEdicao(FModelo->rowCount() - 1);
}

void TfrmPropriedades::btEditarClick()
{
    // Does nothing without a current row or while a row is already being edited.
    if (editando() || !btEditar->isEnabled() || linhaAtual() < 0)
        return;
    entrarEdicao(linhaAtual());
}

void TfrmPropriedades::gridDblClick()
{
    // while editing a double click only opens a cell of the edited row
    if (!editando())
        btEditarClick();
}

void TfrmPropriedades::btSalvarClick()
{
    if (!editando())
        return;
    // Commits the open cell first, so text still in its editor is saved.
    FDelegado->confirmar();
    const QStandardItem *nome = FModelo->item(FLinhaEditada, ColPropriedade);
    const QStandardItem *valor = FModelo->item(FLinhaEditada, ColValor);
    QVariant id = nome->data(Qt::UserRole);
    // Errors other than ErroBanco go on to the TMensagens::proteger of the calling slot.
    try {
        // Empty cells go as NULL through valorCelula. A null id inserts the row and takes the
        // returned id; otherwise the row is updated by id.
        Parametros p{{QStringLiteral("propriedade"), valorCelula(nome)}, {QStringLiteral("valor"), valorCelula(valor)}};
        if (id.isNull()) {
            id = sessao.Conexao.valor(SqlInserir, p);
        } else {
            p.insert(QStringLiteral("id"), id);
            sessao.Conexao.executar(SqlAlterar, p);
        }
    } catch (const ErroBanco &) {
        // the row stays in editing, as typed
        TMensagens::erro(QStringLiteral("Erro: "), QStringLiteral("Não foi possível salvar a Propriedade!"));
        return;
    }
    modoNavegacao();
    // The reload selects the saved row, whether new or existing.
    carregar(id);
    TMensagens::informar(QStringLiteral("Sucesso: "), QStringLiteral("A Propriedade foi salva!"));
}

void TfrmPropriedades::btCancelarClick()
{
    if (!editando())
        return;
    // Read before modoNavegacao. For a new row the id is null, so the reload drops the unsaved row
    // and selects the first one.
    const QVariant id = FModelo->item(FLinhaEditada, ColPropriedade)->data(Qt::UserRole);
    modoNavegacao();
    try {
        carregar(id);
    } catch (const ErroBanco &) {
        // The window is already back in browse mode when this message shows.
        TMensagens::erro(QStringLiteral("Erro: "), QStringLiteral("Não foi possível cancelar a ação!"));
    }
}

void TfrmPropriedades::btRemoverClick()
{
    if (editando() || !btRemover->isEnabled() || linhaAtual() < 0)
        return;
    // The id is taken before asking, and the dialog's default answer is No.
    const QVariant id = FModelo->item(linhaAtual(), ColPropriedade)->data(Qt::UserRole);
    if (!TMensagens::confirmar(QStringLiteral("Cuidado: EXCLUSÃO"),
                               QStringLiteral("Deseja realmente excluir este registro?"), QMessageBox::No))
        return;
    try {
        sessao.Conexao.executar(SqlExcluir, {{QStringLiteral("id"), id}});
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("Erro: "), QStringLiteral("A Propriedade não pode ser excluida!"));
        return;
    }
    // Reloads with no id, so the first row becomes current.
    carregar();
    TMensagens::informar(QStringLiteral("Sucesso: "), QStringLiteral("A Propriedade foi excluida!"));
}

void TfrmPropriedades::teclaF5()
{
    // a reload shows the stored rows: the row being edited goes back to what the database holds
    if (!editando())
        return;
    const QVariant id = FModelo->item(FLinhaEditada, ColPropriedade)->data(Qt::UserRole);
    modoNavegacao();
    carregar(id);
}

void TfrmPropriedades::teclaEsc()
{
    // Esc cancels an edit first; only a second Esc closes the window.
    if (editando())
        btCancelarClick();
    else
        close();
}
