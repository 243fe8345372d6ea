/*
 * Builds the modal dialog that records an equivalence between entries of two curricular
 * structures. The constructor lays out two tick lists side by side, reads the current structure's
 * course label and the other courses' latest structures, then fills the right list before the
 * left. carregarPara keeps the discipline ids it shows in FDisciplinasPara, and carregarDe sends
 * them as an array so the left list leaves those disciplines out. Each tick item holds its row's
 * entry id under Qt::UserRole, where entradas, marcadas and marcar read and set it by row. salvar
 * requires ticks on both sides and a confirmation, then gravar inserts the equivalence and one row
 * per ticked entry on each side inside one transaction.
 */
#include "UnCadastrarEquivalencia.h"

#include "UnConsultasCurriculo.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnIcones.h"
#include "forms/UnPartesBase.h"
#include "students/UnConsultaAcademicos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Yields the course id and a label made of its code, current registration name and [ano/numero]
// for the structure given; the left join keeps the row when the course has no current
// registration, with the name left empty.
const QString SqlCabecalho = QStringLiteral(
    "SELECT c.id, c.codigo || ' - ' || COALESCE(rc.nome, '') || ' [' || ec.ano || '/' || ec.numero || ']' "
    "FROM secretaria.estruturas_curriculares ec JOIN secretaria.cursos c ON c.id = ec.curso_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual WHERE ec.id = :id");
// the latest structure (highest id) of every other course
const QString SqlEstruturas = QStringLiteral(
    "SELECT ec.id, CAST(c.codigo || ' - ' || rc.nome || '[' || ano || '/' || numero || ']' AS varchar(255)) AS nm "
    "FROM secretaria.estruturas_curriculares ec JOIN secretaria.cursos c ON c.id = ec.curso_id "
    "JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "JOIN (SELECT curso_id, MAX(id) AS id FROM secretaria.estruturas_curriculares GROUP BY curso_id) AS x "
    "ON x.curso_id = ec.curso_id AND ec.id = x.id "
    "WHERE ec.curso_id <> :id ORDER BY rc.nome, c.codigo, ano, numero");
// Active entries of a structure whose discipline's name holds the words, not yet on the given side.
QString sqlLista(const QString &lado, const QString &extra)
{
    // %1 names the side table whose entries are excluded and %2 adds an extra condition, which
    // must end in a space because it is spliced right before ORDER BY. Rows come back as entry id,
    // code, name, theory hours, practice hours and discipline id, and preencher reads them by that
    // position.
    return QStringLiteral(
               "SELECT est_g.id, dsc.codigo, dsc.nome, g.ch_teorica, g.ch_pratica, dsc.id AS disciplina_id "
               "FROM secretaria.estruturas_grades est_g "
               "JOIN secretaria.grade_disciplinar g ON g.id = est_g.grade_disciplinar_id "
               "JOIN secretaria.ementas emt ON emt.id = g.ementa_id "
               "JOIN secretaria.disciplinas dsc ON dsc.id = emt.disciplina_id "
               "WHERE est_g.estrutura_curricular_id = :id AND est_g.ativa = TRUE "
               "AND UPPER(dsc.nome) LIKE UPPER(:txt) "
               "AND NOT EXISTS (SELECT 1 FROM secretaria.%1 lado WHERE lado.estrutura_grade_id = est_g.id) %2"
               "ORDER BY dsc.nome, dsc.codigo, est_g.id")
        .arg(lado, extra);
}
// The right list, run over FEstrutura, skips entries already on a "para" side and adds no extra
// condition.
const QString SqlPara = sqlLista(QStringLiteral("equivalencias_para"), {});
// the disciplines of the right list travel as one array value
const QString SqlDe = sqlLista(QStringLiteral("equivalencias_de"),
                               QStringLiteral("AND NOT (dsc.id = ANY (CAST(:disciplinas AS integer[]))) "));
// The new key is taken from the sequence before any insert, so the header row and every side row
// can share it.
const QString SqlNovaChave = QStringLiteral("SELECT NEXTVAL('secretaria.equivalencias_id_seq')");
const QString SqlEquivalencia = QStringLiteral("INSERT INTO secretaria.equivalencias (id, tipo) VALUES (:id, :tipo)");

// ticked rows, in the platform's colour values B8E1E7 and 3B304C
const QColor FundoMarcada(0xE7, 0xE1, 0xB8);
const QColor TextoMarcada(0x4C, 0x30, 0x3B);

// Builds one six-column read-only list: column 0 holds the entry id, column 1 (ColunaMarca) the
// tick box, then code, name and the two hour columns; only the name column stretches to fill the
// width.
QTableWidget *lista(const char *nome, QWidget *pai)
{
    auto *g = new QTableWidget(0, 6, pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels({QStringLiteral("#"), QString(), QStringLiteral("Código"),
                                  QStringLiteral("Disciplina"), QStringLiteral("C.H.T."), QStringLiteral("C.H.P.")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    for (const auto &[coluna, largura] : {std::pair{0, 50}, {1, 24}, {2, 70}, {3, 260}, {4, 50}, {5, 50}})
        g->setColumnWidth(coluna, largura);
    g->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    return g;
}

// Colours every cell of a row from the state of its tick, or resets them to default brushes; it
// expects all six items of the row to exist.
void pintar(QTableWidget *g, int linha)
{
    const bool marcada = g->item(linha, TfrmCadastrarEquivalencia::ColunaMarca)->checkState() == Qt::Checked;
    for (int c = 0; c < g->columnCount(); ++c) {
        g->item(linha, c)->setBackground(marcada ? QBrush(FundoMarcada) : QBrush());
        g->item(linha, c)->setForeground(marcada ? QBrush(TextoMarcada) : QBrush());
    }
}

// Fills a list from its statement; returns the discipline ids shown.
QList<int> preencher(QTableWidget *g, QSqlQuery &q)
{
    QList<int> disciplinas;
    // Signals stay blocked while filling, so setting each new tick to unchecked does not reach the
    // itemChanged handler.
    const QSignalBlocker quieto(g);
    // Clearing first means each new search replaces the rows, ticks included.
    g->setRowCount(0);
    while (q.next()) {
        const int l = g->rowCount();
        g->insertRow(l);
        // Column 1 gets an empty text, since it only shows the box.
        const QStringList textos{q.value(0).toString(), {},
                                 q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString(), q.value(4).toString()};
        for (int c = 0; c < textos.size(); ++c)
            g->setItem(l, c, new QTableWidgetItem(textos[c]));
        QTableWidgetItem *marca = g->item(l, TfrmCadastrarEquivalencia::ColunaMarca);
        // the view does not toggle the box itself: the click on the cell does, once
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        // The entry id is also kept under Qt::UserRole of the tick item; entradas, marcadas and
        // marcar read it from there rather than from column 0's text.
        marca->setData(Qt::UserRole, q.value(0));
        // Collected in row order, duplicates kept.
        disciplinas << q.value(5).toInt();
    }
    return disciplinas;
}

QString padrao(const QLineEdit *busca) { return TConsultaAcademicos::padraoBusca(busca->text()); }
} // namespace

// Opened from the descriptor, the dialog gets structure 0: the heading query then finds no row, so
// the label stays empty, the course id used is 0 and the latest structure of every course whose id
// is not 0 is offered.
const TDescritorTela TfrmCadastrarEquivalencia::Descritor({.modo = ModoAbertura::Modal,
                                                           .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                               return new TfrmCadastrarEquivalencia(s, 0, pai);
                                                           }});

TfrmCadastrarEquivalencia::TfrmCadastrarEquivalencia(TSessao &sessao, int estrutura, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FEstrutura(estrutura)
{
    setObjectName(QStringLiteral("frmCadastrarEquivalencia"));
    setWindowTitle(QStringLiteral("Equivalência entre cursos..."));
    resize(1100, 620);
    lbCurso = new QLabel(this);
    lbCurso->setObjectName(QStringLiteral("lbCurso"));
    cbEstruturas = new QComboBox(this);
    cbEstruturas->setObjectName(QStringLiteral("cbEstruturas"));
    cbEstruturas->setMinimumWidth(420);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Estruturas curriculares de curso:"), this));
    topo->addWidget(cbEstruturas, 1);

    // Builds one titled column of label, search field, search button and list, handing the new
    // widgets back through the reference parameters so the members get set.
    const auto coluna = [this](const QString &titulo, const char *busca, const char *botao, QLineEdit *&edt,
                               QToolButton *&bt, QTableWidget *g) {
        auto *caixa = new QVBoxLayout;
        caixa->addWidget(new QLabel(titulo, this));
        edt = new QLineEdit(this);
        edt->setObjectName(QString::fromLatin1(busca));
        bt = new QToolButton(this);
        bt->setObjectName(QString::fromLatin1(botao));
        bt->setIcon(icone(TIcone::Procurar));
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(QStringLiteral("Procurar por disciplina (código ou nome)"), this));
        linha->addWidget(edt, 1);
        linha->addWidget(bt);
        caixa->addLayout(linha);
        caixa->addWidget(g, 1);
        return caixa;
    };
    gridDe = lista("gridDe", this);
    gridPara = lista("gridPara", this);
    auto *colunas = new QHBoxLayout;
    colunas->addLayout(coluna(QStringLiteral("Disciplinas da estrutura anterior"), "edtProcurarDe", "btProcurarDe",
                              edtProcurarDe, btProcurarDe, gridDe));
    colunas->addLayout(coluna(QStringLiteral("Disciplinas da estrutura atual selecionada"), "edtProcurarPara",
                              "btProcurarPara", edtProcurarPara, btProcurarPara, gridPara));

    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->addItems({QStringLiteral("E"), QStringLiteral("OU")});
    btSalvar = TConstrutorForm::botao("btSalvar", QStringLiteral("&Salvar"), this);
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("&Cancelar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Tipo:"), this));
    botoes->addWidget(cbTipo);
    botoes->addStretch();
    botoes->addWidget(btSalvar);
    botoes->addWidget(btCancelar);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbCurso);
    raiz->addLayout(topo);
    raiz->addLayout(colunas, 1);
    raiz->addLayout(botoes);

    for (QTableWidget *g : {gridDe, gridPara}) {
        // a click anywhere on the row's tick cell toggles it; ticked rows stand out
        connect(g, &QTableWidget::cellClicked, this, [g](int linha, int coluna) {
            if (coluna != ColunaMarca)
                return;
            QTableWidgetItem *marca = g->item(linha, ColunaMarca);
            marca->setCheckState(marca->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        });
        // Painting changes each cell's brushes, which would emit itemChanged again for every cell;
        // the blocker stops that recursion.
        connect(g, &QTableWidget::itemChanged, this, [g](QTableWidgetItem *item) {
            if (item->column() == ColunaMarca) {
                const QSignalBlocker quieto(g);
                pintar(g, item->row());
            }
        });
    }
    // Choosing a structure or searching on the left reloads only the left list; searching on the
    // right reloads only the right list and refreshes FDisciplinasPara, which the left list uses
    // on its next load.
    conectarProtegido(cbEstruturas, &QComboBox::activated, this, &TfrmCadastrarEquivalencia::carregarDe);
    conectarProtegido(edtProcurarDe, &QLineEdit::returnPressed, this, &TfrmCadastrarEquivalencia::carregarDe);
    acionarProtegido({btProcurarDe}, this, &TfrmCadastrarEquivalencia::carregarDe);
    conectarProtegido(edtProcurarPara, &QLineEdit::returnPressed, this, &TfrmCadastrarEquivalencia::carregarPara);
    acionarProtegido({btProcurarPara}, this, &TfrmCadastrarEquivalencia::carregarPara);
    conectarProtegido(btSalvar, &QPushButton::clicked, this, &TfrmCadastrarEquivalencia::salvar);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Right list first, because carregarDe reads the FDisciplinasPara that carregarPara sets.
    TMensagens::proteger([this] {
        QSqlQuery c = FSessao.Conexao.executar(SqlCabecalho, {{QStringLiteral("id"), FEstrutura}});
        // With no row, curso is 0 and the label is cleared, since isValid is false after a failed
        // next.
        const int curso = c.next() ? c.value(0).toInt() : 0;
        lbCurso->setText(c.isValid() ? c.value(1).toString() : QString());
        QSqlQuery e = FSessao.Conexao.executar(SqlEstruturas, {{QStringLiteral("id"), curso}});
        while (e.next())
            cbEstruturas->addItem(e.value(1).toString(), e.value(0));
        carregarPara();
        carregarDe();
    });
}

void TfrmCadastrarEquivalencia::carregarPara()
{
    QSqlQuery q = FSessao.Conexao.executar(
        SqlPara, {{QStringLiteral("id"), FEstrutura}, {QStringLiteral("txt"), padrao(edtProcurarPara)}});
    FDisciplinasPara = preencher(gridPara, q);
}

void TfrmCadastrarEquivalencia::carregarDe()
{
    // The shown discipline ids become an array literal: ids 12 and 40 give {12,40}, and an empty
    // right list gives {}, for which ANY is false, so no discipline is left out.
    QStringList disciplinas;
    for (int d : std::as_const(FDisciplinasPara))
        disciplinas << QString::number(d);
    // currentData is the id stored with each combo item; with an empty combo it converts to 0 and
    // the query asks for structure 0.
    QSqlQuery q = FSessao.Conexao.executar(SqlDe,
                                           {{QStringLiteral("id"), cbEstruturas->currentData().toInt()},
                                            {QStringLiteral("txt"), padrao(edtProcurarDe)},
                                            {QStringLiteral("disciplinas"), u'{' + disciplinas.join(u',') + u'}'}});
    preencher(gridDe, q);
}

// Reads every row's entry id in row order, so an index in the result is the row number marcar
// needs.
QList<int> TfrmCadastrarEquivalencia::entradas(const QTableWidget *lista)
{
    QList<int> r;
    for (int l = 0; l < lista->rowCount(); ++l)
        r << lista->item(l, ColunaMarca)->data(Qt::UserRole).toInt();
    return r;
}

QList<int> TfrmCadastrarEquivalencia::marcadas(const QTableWidget *lista)
{
    QList<int> r;
    for (int l = 0; l < lista->rowCount(); ++l)
        if (lista->item(l, ColunaMarca)->checkState() == Qt::Checked)
            r << lista->item(l, ColunaMarca)->data(Qt::UserRole).toInt();
    return r;
}

// Setting the state emits itemChanged, so the row is painted as after a click. Example: with
// entries [7, 9, 15], entry 9 is row 1 and gets ticked; entry 8 returns false and changes nothing.
bool TfrmCadastrarEquivalencia::marcar(QTableWidget *lista, int entrada, bool marcada)
{
    const int linha = entradas(lista).indexOf(entrada);
    if (linha < 0)
        return false;
    lista->item(linha, ColunaMarca)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    return true;
}

void TfrmCadastrarEquivalencia::salvar()
{
    // Both checks run before the confirmation, so the user is asked only when each side has at
    // least one tick.
    if (marcadas(gridDe).isEmpty()) {
        TMensagens::erro(QStringLiteral("Erro"),
                         QStringLiteral("É necessário selecionar pelo menos uma disciplina "
                                        "data grade anterior para fazer equivalência!"));
        return;
    }
    if (marcadas(gridPara).isEmpty()) {
        TMensagens::erro(QStringLiteral("Erro"),
                         QStringLiteral("É necessário selecionar pelo menos uma disciplina da "
                                        "grade atual para fazer equivalência!"));
        return;
    }
    if (!TMensagens::confirmar(QStringLiteral("Confirmação de equivalência"),
                               QStringLiteral("Deseja realmente criar uma equivalência entre os cursos: ")
                                   + cbEstruturas->currentText() + u'\n' + lbCurso->text()
                                   + QStringLiteral("\nDeseja realmente continuar?")))
        return;
    // A database error while the connection is still up is reported and the dialog closes
    // rejected; one with the connection lost is rethrown to the caller.
    try {
        gravar();
    } catch (const ErroBanco &e) {
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"),
                         QStringLiteral("Ocorreu um erro ao tentar salvar os dados no banco de dados, a tela será "
                                        "fechada, tente novamente mais tarde!"));
        reject();
        return;
    }
    // Reached only after gravar returned, so Accepted means the commit ran.
    accept();
}

// The equivalence row goes in first with the chosen kind, E or OU, then one row per ticked entry:
// left ones into equivalencias_de, right ones into equivalencias_para, all under the same new key.
void TfrmCadastrarEquivalencia::gravar()
{
    TTransacao transacao(FSessao.Conexao);
    const QVariant id = FSessao.Conexao.valor(SqlNovaChave);
    FSessao.Conexao.executar(SqlEquivalencia,
                             {{QStringLiteral("id"), id}, {QStringLiteral("tipo"), cbTipo->currentText()}});
    for (const auto &[sql, lado] : {std::pair{&TConsultasCurriculo::SqlEquivalenciaDe, gridDe},
                                    {&TConsultasCurriculo::SqlEquivalenciaPara, gridPara}})
        for (int entrada : marcadas(lado))
            FSessao.Conexao.executar(*sql, {{QStringLiteral("id"), id}, {QStringLiteral("estrutura"), entrada}});
    // The commit happens only here; an exception from any insert leaves before this line.
    transacao.confirmar();
}
