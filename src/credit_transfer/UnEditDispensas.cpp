/*
 * An editor that pairs curriculum offerings (left grid) with outside disciplines (right grid) for
 * one resolution. The lists FKwen and FFora hold the state; mostrar rebuilds both grids from them
 * after every change, and marcou copies check-box toggles back into them. The constructor loads
 * the structure's offerings and, when names are given, the rows already stored. Removing a stored
 * row (non-zero historico or id) moves it to a removal list so that the save can delete it. salvar
 * checks the 75 % rule, writes everything through TDispensas::gravar, then closes or starts an
 * empty group.
 */
#include "UnEditDispensas.h"

#include "core/UnMensagens.h"
#include "curricula/UnSelecionarDisciplina.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Used for the ticked rows of both grids and for the legend swatch, so the two match.
const QColor CorSelecionada(0xC6, 0xE2, 0xFF);

// A read-only grid that selects one whole row at a time. Column 1 stretches by default; gridKwen
// overrides this.
QTableWidget *grade(const char *nome, const QStringList &titulos, QWidget *pai)
{
    auto *g = new QTableWidget(0, titulos.size(), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return g;
}

QLabel *rotulo(const char *nome, QWidget *pai)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// One row: the check column, then the texts; ticked rows are painted as selected.
void linha(QTableWidget *g, int r, bool marcada, bool podeMarcar, const QStringList &textos)
{
    // Without the edit right the check cell is only selectable, not enabled or checkable, so it
    // cannot be toggled by a click.
    auto *marca = new QTableWidgetItem;
    marca->setFlags(podeMarcar ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                               : Qt::ItemIsSelectable);
    marca->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    g->setItem(r, 0, marca);
    for (int c = 0; c < textos.size(); ++c)
        g->setItem(r, c + 1, new QTableWidgetItem(textos[c]));
    // This assumes that textos fills every column after the check column (4 texts for gridKwen, 2
    // for gridFora); otherwise item(r, c) is null.
    for (int c = 0; c < g->columnCount(); ++c)
        g->item(r, c)->setBackground(marcada ? QBrush(CorSelecionada) : QBrush());
}
} // namespace

// opened by the review on one resolution; declared here on none, without rights
const TDescritorTela
    TfrmEditDispensas::Descritor({.modo = ModoAbertura::Modal, .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                      // Zero ids and no names: the structure's offerings with
                                      // nothing stored loaded.
                                      return new TfrmEditDispensas(s, 0, 0, 0, 0, {}, TPermissoes(s), pai);
                                  }});

TfrmEditDispensas::TfrmEditDispensas(TSessao &sessao, int cursaCurso, int resolucao, int ano, int semestre,
                                     const QStringList &nomes, const TPermissoes &permissoes, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FDispensas(sessao.Conexao, cursaCurso, resolucao), FAno(ano),
      FSemestre(semestre), FEditar(permissoes.editar), FPermissoes(permissoes)
{
    setObjectName(QStringLiteral("frmEditDispensas"));
    setWindowTitle(QStringLiteral("Cadastro de Dispensas"));
    gridKwen = grade("gridKwen",
                     {QString(), QStringLiteral("Código"), QStringLiteral("Disciplina"), QStringLiteral("Ch"),
                      QStringLiteral("Faculdade")},
                     this);
    // The code column fits its contents and the name column takes the spare width, replacing
    // grade's stretch on column 1.
    gridKwen->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    gridKwen->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    gridFora = grade("gridFora", {QString(), QStringLiteral("Disciplinas"), QStringLiteral("Ch")}, this);
    lbTotalKwen = rotulo("lbTotalKwen", this);
    lbTotalFora = rotulo("lbTotalFora", this);
    btAdicionarKwen = TConstrutorForm::botao("btAdicionarKwen", QStringLiteral("Adicionar Disciplina"), this);
    btRemoverKwen = TConstrutorForm::botao("btRemoverKwen", QStringLiteral("Remover Disciplina"), this);
    btAdicionarFora = TConstrutorForm::botao("btAdicionarFora", QStringLiteral("Adicionar Disciplina"), this);
    btRemoverFora = TConstrutorForm::botao("btRemoverFora", QStringLiteral("Remover Disciplina"), this);
    btAlterarFora = TConstrutorForm::botao("btAlterarFora", QStringLiteral("Alterar dados disciplina"), this);
    btSalvarFechar = TConstrutorForm::botao("btSalvarFechar", QStringLiteral("Salvar e Fechar"), this);
    btSalvarNovo = TConstrutorForm::botao("btSalvarNovo", QStringLiteral("Salvar e Novo"), this);
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("Cancelar"), this);

    auto *lados = new QHBoxLayout;
    // The stretch factors 3 and 2 give the curriculum side three fifths of the width.
    lados->addWidget(
        montarLado(QStringLiteral("Disciplinas da KWEN"), gridKwen, lbTotalKwen, btAdicionarKwen, btRemoverKwen), 3);
    QWidget *direita = montarLado(QStringLiteral("Disciplinas Cursadas"), gridFora, lbTotalFora, btAdicionarFora,
                                  btRemoverFora);
    // The edit button goes below the right side's add and remove row, inside the same group box.
    direita->layout()->addWidget(btAlterarFora);
    lados->addWidget(direita, 2);
    auto *legendaKwen = new QLabel(QStringLiteral("Disciplina KWEN"), this);
    legendaKwen->setObjectName(QStringLiteral("lbLegendaKwen"));
    auto *legendaSelecionada = TConstrutorForm::legenda("lbLegendaSelecionada", QStringLiteral("Disciplina selecionada"),
                                                        CorSelecionada, QColor(), false, this);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(legendaKwen);
    rodape->addWidget(legendaSelecionada);
    rodape->addStretch(1);
    rodape->addWidget(btSalvarFechar);
    rodape->addWidget(btSalvarNovo);
    rodape->addWidget(btCancelar);
    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(lados, 1);
    coluna->addLayout(rodape);
    resize(1100, 620);

    // A single condition for every editing button; Cancelar is left out, so it stays usable
    // without rights.
    const TCondicao direito{FEditar, TMotivo::semPermissao(QStringLiteral("alterar"))};
    for (QPushButton *b :
         {btAdicionarKwen, btRemoverKwen, btAdicionarFora, btRemoverFora, btAlterarFora, btSalvarFechar, btSalvarNovo})
        habilitarComMotivo(b, {direito});

    using T = TfrmEditDispensas;
    conectarProtegido(btAdicionarKwen, &QPushButton::clicked, this, &T::btAdicionarKwenClick);
    conectarProtegido(btRemoverKwen, &QPushButton::clicked, this, &T::btRemoverKwenClick);
    conectarProtegido(btAdicionarFora, &QPushButton::clicked, this, &T::btAdicionarForaClick);
    conectarProtegido(btRemoverFora, &QPushButton::clicked, this, &T::btRemoverForaClick);
    conectarProtegido(btAlterarFora, &QPushButton::clicked, this, &T::btAlterarForaClick);
    // The double-click opens the edit only when the button is enabled, so the editar right also
    // guards this path.
    conectarProtegido(gridFora, &QTableWidget::cellDoubleClicked, this, [this] {
        if (btAlterarFora->isEnabled())
            btAlterarForaClick();
    });
    conectarProtegido(btSalvarFechar, &QPushButton::clicked, this, [this] { salvar(false); });
    conectarProtegido(btSalvarNovo, &QPushButton::clicked, this, [this] { salvar(true); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // itemChanged fires for every item mostrar writes, but mostrar blocks the signals, so only
    // user toggles reach marcou.
    connect(gridKwen, &QTableWidget::itemChanged, this, &T::marcou);
    connect(gridFora, &QTableWidget::itemChanged, this, &T::marcou);

    // The structure list is loaded first and then passed to carregarGuardadas, which adds the
    // stored rows to it and fills FFora. With no names, nothing stored is loaded.
    FKwen = FDispensas.disciplinasDaEstrutura();
    if (!nomes.isEmpty())
        FDispensas.carregarGuardadas(nomes, FKwen, FFora);
    mostrar();
}

QWidget *TfrmEditDispensas::montarLado(const QString &titulo, QTableWidget *grade, QLabel *total,
                                       QPushButton *adicionar, QPushButton *remover)
{
    auto *caixa = new QGroupBox(titulo, this);
    caixa->setObjectName(grade->objectName() + QStringLiteral("Grupo"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(adicionar);
    botoes->addWidget(remover);
    botoes->addStretch(1);
    auto *coluna = new QVBoxLayout(caixa);
    coluna->addWidget(grade, 1);
    coluna->addWidget(total);
    coluna->addLayout(botoes);
    return caixa;
}

int TfrmEditDispensas::totalKwen() const
{
    // For example, ticked rows of 60 h and 45 h plus an unticked one of 30 h give 105.
    int total = 0;
    for (const TDisciplinaKwen &k : FKwen)
        total += k.marcada ? k.ch : 0;
    return total;
}

int TfrmEditDispensas::totalFora() const
{
    int total = 0;
    for (const TLinhaFora &f : FFora)
        total += f.marcada ? f.dados.ch : 0;
    return total;
}

void TfrmEditDispensas::mostrar()
{
    // Without the blockers, each setItem and setCheckState would call marcou while the lists are
    // being read row by row.
    const QSignalBlocker bloqueioKwen(gridKwen), bloqueioFora(gridFora);
    gridKwen->setRowCount(FKwen.size());
    for (int r = 0; r < FKwen.size(); ++r) {
        const TDisciplinaKwen &k = FKwen[r];
        linha(gridKwen, r, k.marcada, FEditar, {k.codigo, k.nome, QString::number(k.ch), k.sigla});
        // Column 4 shows only the sigla, so the full faculty goes in the tooltip.
        gridKwen->item(r, 4)->setToolTip(k.faculdade);
    }
    gridFora->setRowCount(FFora.size());
    for (int r = 0; r < FFora.size(); ++r) {
        const TDisciplinaFora &d = FFora[r].dados;
        linha(gridFora, r, FFora[r].marcada, FEditar, {d.disciplina, QString::number(d.ch)});
        // For example, an institution A, a course B and the year 2019 show "A - B (2019)".
        gridFora->item(r, 1)->setToolTip(QStringLiteral("%1 - %2 (%3)").arg(d.instituicao, d.curso).arg(d.ano));
    }
    lbTotalKwen->setText(QStringLiteral("Total C.h. selecionada: %1 h").arg(totalKwen()));
    lbTotalFora->setText(QStringLiteral("Total C.h. selecionada: %1 h").arg(totalFora()));
}

void TfrmEditDispensas::marcou(QTableWidgetItem *item)
{
    // Only the column-0 items carry a check state; changes in other columns are ignored.
    if (item->column() != 0)
        return;
    // Row r of a grid always comes from index r of its list, because mostrar writes them that way.
    // The repaint is queued because mostrar replaces every item, and setItem deletes the one
    // replaced, including this item.
    const bool marcada = item->checkState() == Qt::Checked;
    if (item->tableWidget() == gridKwen)
        FKwen[item->row()].marcada = marcada;
    else
        FFora[item->row()].marcada = marcada;
    // repainted after the check box has finished its own signal
    QMetaObject::invokeMethod(
        this, [this] { mostrar(); }, Qt::QueuedConnection);
}

void TfrmEditDispensas::adicionarKwen(const TDisciplinaKwen &disciplina)
{
    // Always ticked when added. An offering from the picker has no history row yet, so the save
    // inserts it.
    FKwen << disciplina;
    FKwen.last().marcada = true;
    mostrar();
    // The new last row becomes current, so Remover acts on it next.
    gridKwen->selectRow(FKwen.size() - 1);
}

void TfrmEditDispensas::adicionarFora(const TDisciplinaFora &disciplina)
{
    FFora << TLinhaFora{disciplina, true};
    mostrar();
    gridFora->selectRow(FFora.size() - 1);
}

void TfrmEditDispensas::btAdicionarKwenClick()
{
    TFrmSelecionarDisciplina selecao(FSessao, this);
    selecao.ativasGrade = true;
    // The picker lists only active structure entries; cancelling leaves the lists unchanged.
    if (TMensagens::executar(selecao) != QDialog::Accepted)
        return;
    const TDisciplinaKwen oferta = FDispensas.disciplinaDaEntrada(selecao.valor(QStringLiteral("grade_id")).toInt());
    // A grade of 0 means the entry gave no offering, so nothing is added.
    if (oferta.grade != 0)
        adicionarKwen(oferta);
}

void TfrmEditDispensas::btRemoverKwenClick()
{
    // currentRow is -1 when nothing is selected; the bounds check covers that case and a stale
    // row.
    const int r = gridKwen->currentRow();
    if (r < 0 || r >= FKwen.size())
        return;
    if (!TMensagens::confirmar(QStringLiteral("Confirmação"),
                               QStringLiteral("Deseja realmente remover a disciplina \"") + FKwen[r].nome
                                   + QStringLiteral("\"?")))
        return;
    // Only stored rows need deleting at save; a row added in this session simply disappears.
    if (FKwen[r].historico != 0)
        FRemovidosKwen << FKwen[r];
    FKwen.removeAt(r);
    mostrar();
}

void TfrmEditDispensas::btAdicionarForaClick()
{
    TfrmEditDisciplinaFora dlg(
        FPermissoes, {}, [this](const TDisciplinaFora &d) { adicionarFora(d); }, this);
    if (TMensagens::executar(dlg) == QDialog::Accepted)
        adicionarFora(dlg.dados());
}

void TfrmEditDispensas::btAlterarForaClick()
{
    const int r = gridFora->currentRow();
    if (r < 0 || r >= FFora.size())
        return;
    // No callback, so "Salvar e Novo" is hidden. The record's id comes back in dados(), so a
    // stored row keeps its identity.
    TfrmEditDisciplinaFora dlg(FPermissoes, FFora[r].dados, {}, this);
    if (TMensagens::executar(dlg) != QDialog::Accepted)
        return;
    // Only the data is replaced; the row's tick stays as it was.
    FFora[r].dados = dlg.dados();
    mostrar();
}

void TfrmEditDispensas::btRemoverForaClick()
{
    const int r = gridFora->currentRow();
    if (r < 0 || r >= FFora.size())
        return;
    // As on the left side, only a stored outside discipline (non-zero id) is kept for deletion.
    if (FFora[r].dados.id != 0)
        FRemovidosFora << FFora[r].dados;
    FFora.removeAt(r);
    mostrar();
}

void TfrmEditDispensas::salvar(bool novo)
{
    // For example, 120 h ticked on the left needs at least 90 h on the right: 120*3 = 360 ≤ 90*4 =
    // 360 passes, while 89 h gives 356 and fails. With both sides empty, 0 ≤ 0 passes.
    if (!TDispensas::cargaSuficiente(totalKwen(), totalFora())) {
        TMensagens::erro(QStringLiteral("Erro:"), Msg75);
        return;
    }
    QStringList mantidas;
    // On ErroBanco the editor's lists are left as they were, so the person can correct them and
    // save again.
    try {
        mantidas = FDispensas.gravar(FAno, FSemestre, FKwen, FRemovidosKwen, FFora, FRemovidosFora);
    } catch (const ErroBanco &) {
        TMensagens::erro(QStringLiteral("Erro:"), MsgErroSalvar);
        return;
    }
    TMensagens::informar(QStringLiteral("Sucesso:"), MsgSalvas);
    // gravar returns the names of stored rows it could not remove because another record still
    // refers to them.
    if (!mantidas.isEmpty())
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Ainda em uso em outro registro, não foram removidas:\n")
                               + mantidas.join(u'\n'));
    if (novo)
        recomecar();
    else
        accept();
}

void TfrmEditDispensas::recomecar()
{
    // Starts an empty group: what was just written is not reloaded, and the removal lists are
    // cleared because the save already handled their rows.
    FFora.clear();
    FRemovidosKwen.clear();
    FRemovidosFora.clear();
    FKwen = FDispensas.disciplinasDaEstrutura();
    mostrar();
}
