/*
 * Provides a page that edits a curricular structure's minimum hours, one row per formation of its
 * course, with a list beside an edit form. The form's spin boxes come from CamposHorasMinimas and
 * are bound to their columns in a TRegistro over estruturas_carga_horaria. carregar must run
 * before editing: it sets the structure, shows or hides the common-hour rows by regime, fills the
 * formation combo and opens the list. Choosing a row loads it into the form; with no row, or on
 * Novo, the form starts a new record tied to the structure, and Gravar stores it and refreshes the
 * list.
 */
#include "UnCargaHorariaEstrutura.h"

#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Each row brings all the hour columns plus the qualification name as formacao, the only column
// the list shows.
const QString SqlLinhas = QStringLiteral("SELECT ch.*, ql.nome AS formacao FROM secretaria.estruturas_carga_horaria ch "
                                         "JOIN secretaria.cursos_formacao cf ON cf.id = ch.curso_formacao_id "
                                         "JOIN secretaria.qualificacoes ql ON ql.id = cf.qualificacao_id "
                                         "WHERE ch.estrutura_curricular_id = :id ORDER BY ql.nome, ch.id");
// Formations are those of the structure's course, so the combo offers only choices belonging to
// it.
const QString SqlFormacoes = QStringLiteral(
    "SELECT DISTINCT cf.id, q.nome FROM secretaria.estruturas_curriculares ec "
    "JOIN secretaria.cursos_formacao cf ON cf.curso_id = ec.curso_id "
    "JOIN secretaria.qualificacoes q ON q.id = cf.qualificacao_id WHERE ec.id = :id ORDER BY q.nome, cf.id");
// The regime whose courses count hours common to the university and to the area.
constexpr int RegimeComHorasComuns = 3;
} // namespace

// Each spin box takes 0 to 99999 and is named from its entry, so it can be found by object name.
QSpinBox *campoHorasMinimas(QFormLayout *form, QWidget *parent, const TCampoHorasMinimas &campo)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(campo.nome));
    s->setRange(0, 99999);
    form->addRow(QString::fromUtf8(campo.rotulo), s);
    return s;
}

TCargaHorariaEstrutura::TCargaHorariaEstrutura(TSessao &sessao, QWidget *parent)
    : QWidget(parent), FSessao(sessao), FRegistro(sessao.Conexao)
{
    setObjectName(QStringLiteral("pgCargaHoraria"));
    auto *caixa = new QGroupBox(QStringLiteral("Carga horária mínima exigida pelo curso"), this);
    caixa->setObjectName(QStringLiteral("gbCargaHoraria"));
    grid = new QTableView(caixa);
    grid->setObjectName(QStringLiteral("gridCargaHoraria"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("ListaCargaHoraria"));
    Lista->definirSql(SqlLinhas);
    Lista->definirColunas({{QStringLiteral("formacao"), QStringLiteral("Formação")}});
    auto *form = FForm = new QFormLayout;
    cbFormacao = new QComboBox(caixa);
    cbFormacao->setObjectName(QStringLiteral("cbFormacao"));
    form->addRow(QStringLiteral("Formação:"), cbFormacao);
    // Pointers to the member pointers, in the same order as CamposHorasMinimas, so index i pairs a
    // member with its name, label and column.
    QSpinBox **campos[] = {&edtChTotal,        &edtChObr,       &edtChElt,     &edtChOpt,
                           &edtChUniversidade, &edtChFaculdade, &edtChExtensao};
    linhaComuns = new QFrame(caixa);
    linhaComuns->setObjectName(QStringLiteral("linhaComuns"));
    linhaComuns->setFrameShape(QFrame::HLine);
    for (int i = 0; i < int(std::size(campos)); ++i) {
        // The separator row goes in just before the university hours, opening the block that
        // carregar hides outside regime 3.
        if (campos[i] == &edtChUniversidade)
            form->addRow(linhaComuns);
        *campos[i] = campoHorasMinimas(form, caixa, CamposHorasMinimas[i]);
        FRegistro.vincular(*campos[i], QString::fromLatin1(CamposHorasMinimas[i].coluna));
    }
    FRegistro.vincular(cbFormacao, QStringLiteral("curso_formacao_id"));
    FRegistro.definirTabela(QStringLiteral("secretaria.estruturas_carga_horaria"));
    btNovo = new QPushButton(QStringLiteral("Novo"), caixa);
    btNovo->setObjectName(QStringLiteral("btNovoCargaHoraria"));
    btGravar = new QPushButton(QStringLiteral("Gravar"), caixa);
    btGravar->setObjectName(QStringLiteral("btGravarCargaHoraria"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btNovo);
    botoes->addWidget(btGravar);
    auto *lado = new QVBoxLayout;
    lado->addLayout(form);
    lado->addLayout(botoes);
    lado->addStretch();
    auto *linha = new QHBoxLayout(caixa);
    linha->addWidget(grid, 1);
    linha->addLayout(lado, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(caixa);
    // Moving the list's current row reloads the form from that row.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TCargaHorariaEstrutura::linhaEscolhida);
    conectarProtegido(btNovo, &QPushButton::clicked, this, &TCargaHorariaEstrutura::novo);
    conectarProtegido(btGravar, &QPushButton::clicked, this, &TCargaHorariaEstrutura::gravar);
}

void TCargaHorariaEstrutura::carregar(int estrutura, int regime)
{
    FEstrutura = estrutura;
    // Example: regime 3 shows the university and area rows and the line; any other regime hides
    // all three.
    const bool comuns = regime == RegimeComHorasComuns;
    for (QWidget *w : std::initializer_list<QWidget *>{edtChUniversidade, edtChFaculdade, linhaComuns})
        FForm->setRowVisible(w, comuns);
    // The combo is refilled before the list opens, so a loaded row's formation has an item to
    // show.
    preencherCaixa(cbFormacao, FSessao.Conexao, SqlFormacoes, {{QStringLiteral("id"), estrutura}});
    Lista->abrir({{QStringLiteral("id"), estrutura}});
    // Called directly because opening the list need not change the current row; this puts the form
    // in a known state for the new structure.
    linhaEscolhida();
}

void TCargaHorariaEstrutura::linhaEscolhida()
{
    // A chosen row is loaded and put in edit mode; an empty list starts a new record instead, so
    // Gravar always has a record to store.
    if (Lista->temRegistro()) {
        FRegistro.carregar(Lista->registroAtual());
        FRegistro.editar();
    } else {
        novo();
    }
}

void TCargaHorariaEstrutura::novo()
{
    // The new record takes its fields from the list's columns and is tied to the structure in
    // FEstrutura.
    FRegistro.inserir(Lista->campos());
    FRegistro.definirValor(QStringLiteral("estrutura_curricular_id"), FEstrutura);
}

void TCargaHorariaEstrutura::definirEditavel(bool editavel)
{
    // The flag gates gravar as well as the widgets.
    FEditavel = editavel;
    for (QWidget *w :
         std::initializer_list<QWidget *>{cbFormacao, edtChTotal, edtChObr, edtChElt, edtChOpt, edtChUniversidade,
                                          edtChFaculdade, edtChExtensao, btNovo, btGravar})
        w->setEnabled(editavel);
}

void TCargaHorariaEstrutura::gravar()
{
    // Does nothing while read-only or before carregar has set a structure.
    if (!FEditavel || FEstrutura == 0)
        return;
    if (cbFormacao->currentIndex() < 0) {
        TMensagens::avisar(QStringLiteral("Aviso"),
                           QStringLiteral("Não foi possivel realizar esta operação. "
                                          "Formação não foi selecionada."));
        return;
    }
    // The list is refreshed after storing, so a new row appears in it.
    FRegistro.gravarCom([this] { FRegistro.gravar(); });
    Lista->atualizar();
}
