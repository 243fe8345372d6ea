/*
 * Lists the bonds (cursa_curso rows) of one course in a checkable table and moves the ticked ones
 * onto the structure FEstrutura. A course is picked from a menu of the courses of the same
 * faculty. The list is filled either by entry year or by a name search; both go through carregar,
 * which fills the one query SqlVinculos with a filter text and the course. The tick sits in column
 * 0 and the bond id in column ColunaVinculo, and marcados reads them back for moverSelecionados.
 */
#include "UnSelecionarAcademicosParaEstrutura.h"

#include "core/UnSessao.h"
#include "forms/UnGradeBusca.h"
#include "students/UnConsultaAcademicos.h"

#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The course button's label, "[code]name" built from the course's current registration, for the
// course id bound as :curso.
const QString SqlCurso = QStringLiteral(
    "SELECT '[' || c.codigo || ']' || rc.nome FROM secretaria.cursos c "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual WHERE c.id = :curso");
// Every course of the faculty that owns :curso, that course included, as id and "[code]name",
// sorted by name, then code, then id.
const QString SqlCursosDaFaculdade = QStringLiteral(
    "SELECT c.id, '[' || c.codigo || ']' || rc.nome FROM secretaria.cursos c "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "WHERE c.faculdade_id = (SELECT faculdade_id FROM secretaria.cursos WHERE id = :curso) "
    "ORDER BY rc.nome, c.codigo, c.id");
// Bonds of the course with their entry form (the name of their entry occurrence's type) and the
// structure they follow now; the filter, a fixed text of this screen, ends the WHERE.
const QString SqlVinculos = QStringLiteral(
    "SELECT cc.id AS cc_id, acd.nome, t_o.sigla AS situacao, COALESCE(cc.rga, cc.rga_anterior) AS rga, "
    "ing.ano AS ano_ingresso, t_ing.nome AS forma_ingresso, ec.ano || '/' || ec.numero AS estrutura "
    "FROM secretaria.cursa_curso cc "
    "JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
    "JOIN secretaria.ingressos ing ON ing.id = acd.ingresso_id "
    "JOIN secretaria.tipos_ocorrencia t_o ON t_o.id = cc.ultima_ocorrencia_id "
    "JOIN LATERAL (SELECT t.nome FROM secretaria.ocorrencias o "
    "  JOIN secretaria.tipos_ocorrencia t ON t.id = o.tipo_ocorrencia_id "
    "  WHERE o.cursa_curso_id = cc.id AND t.tipo = 'ING' "
    "  ORDER BY o.ano, o.semestre, o.data, o.id LIMIT 1) t_ing ON true "
    "LEFT JOIN secretaria.estruturas_curriculares ec ON ec.id = cc.estrutura_curricular_id "
    "WHERE rc.curso_id = :curso AND %1 "
    "ORDER BY ing.ano DESC, acd.nome DESC, cc.id");
// Replaces %1 of SqlVinculos when a year is chosen: only bonds whose last occurrence type is
// active and whose entry year equals :ano.
const QString FiltroAno = QStringLiteral("t_o.ativa AND ing.ano = :ano");
// Replaces %1 for a name search: any last occurrence except the type 'EXC', with name and pattern
// both folded by f_unaccent so accents and case do not matter.
const QString FiltroNome = QStringLiteral(
    "t_o.tipo <> 'EXC' AND secretaria.f_unaccent(acd.nome) ILIKE secretaria.f_unaccent(:nome)");

// Points one bond at the structure; run once per ticked bond inside the transaction of
// moverSelecionados.
const QString SqlMover = QStringLiteral("UPDATE secretaria.cursa_curso SET estrutura_curricular_id = :est "
                                        "WHERE id = :id");
// Called for the same bond right after SqlMover, within the same transaction.
const QString SqlEquivalencias = QStringLiteral("SELECT secretaria.gerar_equivalencia_por_aluno(:id)");

// The columns of the list, in order: the tick, then the fields of SqlVinculos.
const QList<std::pair<const char *, const char *>> Colunas = {
    {"", ""},
    {"nome", "Aluno"},
    {"situacao", "Situação"},
    {"rga", "RGA"},
    {"ano_ingresso", "Ano ing."},
    {"forma_ingresso", "Frm. ingresso"},
    {"estrutura", "Estr."},
    {"cc_id", "#cc_id"},
};
// Position of cc_id in Colunas; marcados reads the bond id from this column, so it has to follow
// any change to the order of Colunas.
constexpr int ColunaVinculo = 7;
// How many entry years the year menu offers, counting back from the current one.
constexpr int AnosNaLista = 8;

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
} // namespace

// Opened through the descriptor, the dialog gets course 0 and structure 0; with structure 0
// moverSelecionados returns before moving anything.
const TDescritorTela
    TFrmSelecionarAcademicosParaEstrutura::Descritor({.controle = QStringLiteral("ESTRUTURA"),
                                                      .area = QStringLiteral("ESTRUTURA"),
                                                      .modo = ModoAbertura::Modal,
                                                      .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                          return new TFrmSelecionarAcademicosParaEstrutura(s, 0, 0,
                                                                                                           pai);
                                                      }});

TFrmSelecionarAcademicosParaEstrutura::TFrmSelecionarAcademicosParaEstrutura(TSessao &sessao, int curso, int estrutura,
                                                                             QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FCurso(curso), FEstrutura(estrutura),
      FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("FrmSelecionarAcademicosParaEstrutura"));
    setWindowTitle(QStringLiteral("Selecionar acadêmicos"));
    resize(940, 560);
    auto *filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    // montarFiltros creates txtProcurar, which the lines below give a property and a connection,
    // so it has to run first.
    montarFiltros(filtros);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    // One model column per entry of Colunas, headed by the entry's second text; column 0 holds
    // only the tick.
    modelo = new QStandardItemModel(0, int(Colunas.size()), this);
    for (int c = 0; c < Colunas.size(); ++c)
        modelo->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(Colunas[c].second));
    grid->setModel(modelo);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setAlternatingRowColors(true);
    TGradeBusca::pintarLinhasImpares(grid);
    txtProcurar->setProperty(TGradeBusca::PropriedadeBusca, QVariant::fromValue<QObject *>(grid));
    btSelecionarTodos = botao(this, "btSelecionarTodos", QStringLiteral("Selecionar Todos"));
    btDesmarcarTodos = botao(this, "btDesmarcarTodos", QStringLiteral("Desmarcar todos"));
    btMoverSelecionados = botao(this, "btMoverSelecionados", QStringLiteral("Mover selecionados"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btSelecionarTodos);
    botoes->addWidget(btDesmarcarTodos);
    botoes->addStretch();
    botoes->addWidget(btMoverSelecionados);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(filtros);
    raiz->addWidget(grid, 1);
    raiz->addLayout(botoes);

    using T = TFrmSelecionarAcademicosParaEstrutura;
    connect(btSelecionarTodos, &QPushButton::clicked, this, [this] { marcarTodos(true); });
    connect(btDesmarcarTodos, &QPushButton::clicked, this, [this] { marcarTodos(false); });
    conectarProtegido(btMoverSelecionados, &QPushButton::clicked, this, &T::moverSelecionados);
    conectarProtegido(txtProcurar, &QLineEdit::returnPressed, this, &T::procurarPorNome);
    // btMoverSelecionados is tied to the Editar right; moverSelecionados also checks
    // permissoes.editar itself before writing.
    FDireitos.vincular({btMoverSelecionados}, TDireitos::Direito::Editar);
    // Loading the rights and the course menu needs the database, so both run under
    // TMensagens::proteger once the widgets exist.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        preencherCursos();
    });
}

void TFrmSelecionarAcademicosParaEstrutura::montarFiltros(QWidget *barra)
{
    btCurso = new QToolButton(barra);
    btCurso->setObjectName(QStringLiteral("btCurso"));
    btCurso->setPopupMode(QToolButton::InstantPopup);
    btCurso->setMenu(new QMenu(btCurso));
    btCurso->menu()->setObjectName(QStringLiteral("mnCurso"));
    btAnoIngresso = new QToolButton(barra);
    btAnoIngresso->setObjectName(QStringLiteral("btAnoIngresso"));
    btAnoIngresso->setPopupMode(QToolButton::InstantPopup);
    // "..." does not parse as a number, so escolherCurso reloads nothing until a year has been
    // picked.
    btAnoIngresso->setText(QStringLiteral("..."));
    btAnoIngresso->setMinimumWidth(btAnoIngresso->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 30);
    auto *anos = new QMenu(btAnoIngresso);
    anos->setObjectName(QStringLiteral("mnAnoIngresso"));
    const int atual = QDate::currentDate().year();
    // Eight entries, newest first: in year N the menu runs from N down to N - 7.
    for (int ano = atual; ano > atual - AnosNaLista; --ano)
        connect(anos->addAction(QString::number(ano)), &QAction::triggered, this,
                [this, ano] { TMensagens::proteger([this, ano] { escolherAno(ano); }); });
    btAnoIngresso->setMenu(anos);
    txtProcurar = new QLineEdit(barra);
    txtProcurar->setObjectName(QStringLiteral("txtProcurar"));
    txtProcurar->setPlaceholderText(QStringLiteral("Procurar por..."));
    auto *linha = new QHBoxLayout(barra);
    linha->addWidget(new QLabel(QStringLiteral("Curso"), barra));
    linha->addWidget(btCurso);
    linha->addWidget(new QLabel(QStringLiteral("Ano ingresso"), barra));
    linha->addWidget(btAnoIngresso);
    linha->addWidget(txtProcurar, 1);
}

void TFrmSelecionarAcademicosParaEstrutura::preencherCursos()
{
    // The label shows FCurso; the menu is then rebuilt with the faculty's courses, so picking
    // another course refreshes both.
    btCurso->setText(FSessao.Conexao.valor(SqlCurso, {{QStringLiteral("curso"), FCurso}}).toString());
    QMenu *menu = btCurso->menu();
    // clear deletes the actions the menu owns, which drops their connections before the new ones
    // are added.
    menu->clear();
    QSqlQuery q = FSessao.Conexao.executar(SqlCursosDaFaculdade, {{QStringLiteral("curso"), FCurso}});
    while (q.next()) {
        const int curso = q.value(0).toInt();
        connect(menu->addAction(q.value(1).toString()), &QAction::triggered, this,
                [this, curso] { TMensagens::proteger([this, curso] { escolherCurso(curso); }); });
    }
}

void TFrmSelecionarAcademicosParaEstrutura::escolherCurso(int curso)
{
    FCurso = curso;
    preencherCursos();
    // A new course makes the rows stale; the list is emptied and refilled only when a year is
    // already on the button, while an earlier name search is not repeated.
    modelo->removeRows(0, modelo->rowCount());
    bool ano = false;
    const int escolhido = btAnoIngresso->text().toInt(&ano);
    if (ano)
        escolherAno(escolhido);
}

void TFrmSelecionarAcademicosParaEstrutura::escolherAno(int ano)
{
    btAnoIngresso->setText(QString::number(ano));
    carregar(FiltroAno, {{QStringLiteral("ano"), ano}});
}

void TFrmSelecionarAcademicosParaEstrutura::procurarPorNome()
{
    // The typed text becomes a LIKE pattern through TConsultaAcademicos::padraoBusca and is bound
    // as :nome.
    carregar(FiltroNome, {{QStringLiteral("nome"), TConsultaAcademicos::padraoBusca(txtProcurar->text())}});
}

// Runs SqlVinculos with %1 replaced by the filter and :curso always added. Bonds without any
// occurrence of type 'ING' drop out, because the lateral join that takes the earliest one (by
// year, semester, date, id) is an inner join; bonds without a structure stay, with an empty Estr.
// cell.
void TFrmSelecionarAcademicosParaEstrutura::carregar(const QString &filtro, const Parametros &parametros)
{
    Parametros p = parametros;
    p.insert(QStringLiteral("curso"), FCurso);
    QSqlQuery q = FSessao.Conexao.executar(SqlVinculos.arg(filtro), p);
    // Emptied only after executar returns, so if executar throws, the rows already shown remain.
    modelo->removeRows(0, modelo->rowCount());
    while (q.next()) {
        QList<QStandardItem *> linha;
        auto *marca = new QStandardItem;
        marca->setCheckable(true);
        marca->setCheckState(Qt::Unchecked);
        linha << marca;
        for (int c = 1; c < Colunas.size(); ++c)
            linha << new QStandardItem(q.value(QString::fromLatin1(Colunas[c].first)).toString());
        modelo->appendRow(linha);
    }
    grid->resizeColumnsToContents();
}

void TFrmSelecionarAcademicosParaEstrutura::marcarTodos(bool marcar)
{
    for (int l = 0; l < modelo->rowCount(); ++l)
        modelo->item(l, 0)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

QList<int> TFrmSelecionarAcademicosParaEstrutura::marcados() const
{
    QList<int> r;
    for (int l = 0; l < modelo->rowCount(); ++l)
        if (modelo->item(l, 0)->checkState() == Qt::Checked)
            r << modelo->item(l, ColunaVinculo)->text().toInt();
    return r;
}

void TFrmSelecionarAcademicosParaEstrutura::moverSelecionados()
{
    const QList<int> vinculos = marcados();
    // Without the right, without a structure or with nothing ticked, nothing is written and no
    // message appears.
    if (!permissoes.editar || FEstrutura == 0 || vinculos.isEmpty())
        return;
    try {
        // Every update and equivalence call shares this transaction, and confirmar runs only after
        // the last bond.
        TTransacao transacao(FSessao.Conexao);
        for (int vinculo : vinculos) {
            FSessao.Conexao.executar(SqlMover, {{QStringLiteral("est"), FEstrutura}, {QStringLiteral("id"), vinculo}});
            FSessao.Conexao.executar(SqlEquivalencias, {{QStringLiteral("id"), vinculo}});
        }
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // A lost connection is passed on to the caller; other database errors end in a generic
        // message.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"),
                         QStringLiteral("Não foi possivel realizar esta operação, entre em "
                                        "contato com o suporte."));
        // The dialog stays open with the ticks as they were.
        return;
    }
    TMensagens::informar(QStringLiteral("Sucesso"), QStringLiteral("Operação realizada com sucesso."));
    // Closing with accept tells the opener that the bonds were moved.
    accept();
}
