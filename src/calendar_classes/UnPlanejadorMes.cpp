/*
 * Shows one month as a fixed grid of six Sunday-first weeks, writing in each cell the day number
 * and its items' texts. Cells are tinted for holidays and optional days off, and days outside the
 * month are greyed. The state is FMes, always the first of the month, and FItens. mostrarMes and
 * definirItens each replace one of them and redraw every cell. diaDaCelula maps a cell to a date,
 * and both drawing and the double-click and context-menu handlers use it.
 */
#include "UnPlanejadorMes.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Six weeks fit any month. A 31-day month starting on a Saturday begins at offset 6 and needs 6 +
// 31 = 37 cells, more than five rows of 35.
constexpr int Semanas = 6;
constexpr int DiasSemana = 7;
const QColor CorFeriado(250, 218, 218);
const QColor CorPontoFacultativo(255, 240, 196);
const QColor CorForaDoMes(150, 150, 150);

QToolButton *seta(QWidget *pai, const char *nome, Qt::ArrowType direcao, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setArrowType(direcao);
    b->setToolTip(dica);
    return b;
}
} // namespace

TPlanejadorMes::TPlanejadorMes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("planejador"));
    btMesAnterior = seta(this, "btMesAnterior", Qt::LeftArrow, QStringLiteral("Mês anterior"));
    btProximoMes = seta(this, "btProximoMes", Qt::RightArrow, QStringLiteral("Próximo mês"));
    lbMes = new QLabel(this);
    lbMes->setObjectName(QStringLiteral("lbMes"));
    lbMes->setProperty("papel", QStringLiteral("destaque"));
    lbMes->setAlignment(Qt::AlignCenter);
    auto *topo = new QHBoxLayout;
    topo->addWidget(btMesAnterior);
    topo->addWidget(lbMes, 1);
    topo->addWidget(btProximoMes);

    grade = new QTableWidget(Semanas, DiasSemana, this);
    grade->setObjectName(QStringLiteral("gradePlanejador"));
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setWordWrap(true);
    grade->verticalHeader()->hide();
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grade->setHorizontalHeaderLabels({QStringLiteral("Dom"), QStringLiteral("Seg"), QStringLiteral("Ter"),
                                      QStringLiteral("Qua"), QStringLiteral("Qui"), QStringLiteral("Sex"),
                                      QStringLiteral("Sáb")});
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    menu = new QMenu(grade);
    menu->setObjectName(QStringLiteral("mnPlanejador"));
    mnAlterar = menu->addAction(QStringLiteral("Alterar"));
    mnAlterar->setObjectName(QStringLiteral("mnAlterarPonto"));
    mnRemover = menu->addAction(QStringLiteral("Remover"));
    mnRemover->setObjectName(QStringLiteral("mnRemoverPonto"));

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addLayout(topo);
    coluna->addWidget(grade, 1);

    // FMes is always a first of the month, so adding or subtracting a month always gives a valid
    // date.
    connect(btMesAnterior, &QToolButton::clicked, this, [this] { mostrarMes(FMes.addMonths(-1)); });
    connect(btProximoMes, &QToolButton::clicked, this, [this] { mostrarMes(FMes.addMonths(1)); });
    connect(grade, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int coluna) { emit diaAcionado(diaDaCelula(linha, coluna)); });
    // A right click outside any cell shows nothing. Making the clicked cell current first lets
    // diaEscolhido return that day while the menu is open.
    connect(grade, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        const QModelIndex celula = grade->indexAt(ponto);
        if (!celula.isValid())
            return;
        grade->setCurrentCell(celula.row(), celula.column());
        menu->popup(grade->viewport()->mapToGlobal(ponto));
    });
    mostrarMes(QDate::currentDate());
}

void TPlanejadorMes::mostrarMes(const QDate &dia)
{
    // Moving to the first of the month is what lets diaDaCelula derive the grid's first Sunday
    // from dayOfWeek.
    FMes = QDate(dia.year(), dia.month(), 1);
    desenhar();
}

void TPlanejadorMes::definirItens(const Itens &itens)
{
    FItens = itens;
    desenhar();
}

QDate TPlanejadorMes::diaDaCelula(int linha, int coluna) const
{
    // weeks start on Sunday; the first row holds the first of the month
    const QDate primeiro = FMes.addDays(-(FMes.dayOfWeek() % DiasSemana));
    return primeiro.addDays(linha * DiasSemana + coluna);
}

QDate TPlanejadorMes::diaEscolhido() const
{
    // With no current cell the row or column is negative, and an invalid QDate is returned.
    if (grade->currentRow() < 0 || grade->currentColumn() < 0)
        return {};
    return diaDaCelula(grade->currentRow(), grade->currentColumn());
}

void TPlanejadorMes::desenhar()
{
    // The standalone Brazilian Portuguese month name is capitalised and followed by the year, in
    // the form "<Month> de 2025".
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString nomeMes = brasil.standaloneMonthName(FMes.month());
    lbMes->setText(nomeMes.left(1).toUpper() + nomeMes.mid(1) + QStringLiteral(" de ") + QString::number(FMes.year()));
    for (int linha = 0; linha < Semanas; ++linha)
        for (int coluna = 0; coluna < DiasSemana; ++coluna) {
            const QDate dia = diaDaCelula(linha, coluna);
            QStringList linhas{QString::number(dia.day())};
            QColor fundo;
            // A day without items gets an empty list, leaving only its number and no tint.
            for (const Item &i : FItens.value(dia)) {
                linhas << i.texto;
                // a holiday outweighs an optional day off on the same day
                if (i.tipo == Tipo::Feriado || !fundo.isValid())
                    fundo = i.tipo == Tipo::Feriado ? CorFeriado : CorPontoFacultativo;
            }
            auto *celula = new QTableWidgetItem(linhas.join(u'\n'));
            celula->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (fundo.isValid())
                celula->setBackground(fundo);
            if (dia.month() != FMes.month())
                celula->setForeground(CorForaDoMes);
            // The grid is rebuilt with new items on every redraw; setItem replaces the item
            // already in that cell.
            grade->setItem(linha, coluna, celula);
        }
}
