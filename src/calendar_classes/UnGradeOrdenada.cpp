/*
 * Adapts list screens: one helper strips a screen of its add, delete and detail actions.
 * TOrdemCabecalho maps a header click to a fixed ORDER BY expression, hands it to the list and
 * reloads. TCoresLinhas is installed as the grid's delegate and colours each row through rules
 * given by row number, drawing chosen fields as check boxes.
 */
#include "UnGradeOrdenada.h"

#include "core/UnMensagens.h"
#include "forms/UnBase.h"
#include "forms/UnLista.h"

#include <QAction>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>

void listaSemCadastro(TfrmBase &tela)
{
    for (QToolButton *b : {tela.btNovo, tela.btExcluir})
        b->hide();
    for (QAction *a : {tela.mnNovo, tela.mnEditar, tela.mnExluir})
        a->setVisible(false);
    // Removes every connection from the grid's double click to the screen, so the base's detail
    // page no longer opens.
    QObject::disconnect(tela.grid, &QTableView::doubleClicked, &tela, nullptr);
}

TOrdemCabecalho::TOrdemCabecalho(QTableView *grade, TLista *lista, const QList<Coluna> &colunas, const QString &padrao,
                                 const QString &desempate, std::function<void()> recarregar)
    : QObject(grade), FGrade(grade), FLista(lista), FColunas(colunas), FExpressao(padrao), FDesempate(desempate),
      FRecarregar(std::move(recarregar))
{
    QHeaderView *cabecalho = grade->horizontalHeader();
    cabecalho->setSectionsClickable(true);
    connect(cabecalho, &QHeaderView::sectionClicked, this, [this](int secao) {
        // The clicked section is turned into a field name through the list model's record.
        const QString campo = FLista->modelo()->record().fieldName(secao);
        TMensagens::proteger([this, campo] { ordenarPor(campo); });
    });
    // The default order is set at construction without a reload.
    FLista->definirOrdem(ordem());
}

void TOrdemCabecalho::ordenarPor(const QString &campo)
{
    const auto coluna = std::find_if(FColunas.cbegin(), FColunas.cend(),
                                     [&](const Coluna &c) { return c.campo == campo; });
    if (coluna == FColunas.cend())
        return;
    // The direction turns only when the same expression is clicked again. Starting ascending on
    // padrao, a click on its column gives descending and another gives ascending. A click on
    // another column always starts ascending.
    FDescendente = coluna->expressao == FExpressao && !FDescendente;
    FExpressao = coluna->expressao;
    FLista->definirOrdem(ordem());
    // The sort arrow is placed on the field's position in the record.
    const int secao = FLista->modelo()->record().indexOf(campo);
    FGrade->horizontalHeader()->setSortIndicatorShown(true);
    FGrade->horizontalHeader()->setSortIndicator(secao, FDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    FRecarregar();
}

QString TOrdemCabecalho::ordem() const
{
    // With padrao p and desempate d, this starts as "ORDER BY p, d", and after one click on p's
    // column it becomes "ORDER BY p DESC, d".
    return QStringLiteral("ORDER BY ") + FExpressao + (FDescendente ? QStringLiteral(" DESC") : QString())
        + QStringLiteral(", ") + FDesempate;
}

TCoresLinhas::TCoresLinhas(QTableView *grade, Regra fundo, Regra texto, const QStringList &marcas)
    : QStyledItemDelegate(grade), FFundo(std::move(fundo)), FTexto(std::move(texto)), FMarcas(marcas)
{
    grade->setItemDelegate(this);
}

void TCoresLinhas::initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // A default QBrush has NoBrush style, so a rule returning it, or a missing rule, leaves the
    // grid's own colour.
    if (const QBrush fundo = FFundo ? FFundo(indice.row()) : QBrush(); fundo.style() != Qt::NoBrush)
        opcao->backgroundBrush = fundo;
    if (const QBrush texto = FTexto ? FTexto(indice.row()) : QBrush(); texto.style() != Qt::NoBrush)
        opcao->palette.setBrush(QPalette::Text, texto);
    const auto *modelo = qobject_cast<const TModeloLista *>(indice.model());
    // Check boxes are drawn only when the model is a TModeloLista. The cell's text is cleared so
    // that only the box shows, ticked when the edit value reads as true.
    if (modelo && FMarcas.contains(modelo->record().fieldName(indice.column()))) {
        opcao->features |= QStyleOptionViewItem::HasCheckIndicator;
        opcao->checkState = indice.data(Qt::EditRole).toBool() ? Qt::Checked : Qt::Unchecked;
        opcao->text.clear();
    }
}
