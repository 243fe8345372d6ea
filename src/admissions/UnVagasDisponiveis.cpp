/*
 * Shows, for one selection process, how many places of each course are still free, split by the
 * list type that holds them, with the process title above the table. The constructor loads the
 * title and the table with the same id parameter. Imprimir asks the report server for a report
 * with that process id and then closes the dialog.
 */
#include "UnVagasDisponiveis.h"

#include "UnConsultasVagas.h"
#include "core/UnRelatorioClass.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString SqlTitulo =
    QStringLiteral("SELECT %1 FROM secretaria.vestibulares vst WHERE vst.id = :id").arg(TConsultasVagas::TituloProcesso);
// A place counts as free while ingresso_id is null. Each FILTER column counts the free places of
// one course whose occupying list type has that id, so a course appears only when it has at least
// one free place. Ordering by id after name keeps courses that share a name in a fixed order.
const QString SqlVagas = QStringLiteral(
    "SELECT r.id, r.nome AS curso, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 1) AS universal, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 7) AS ipp_maior, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 5) AS ipp_menor, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 8) AS out_maior, "
    "count(*) FILTER (WHERE v.tipo_lista_id_ocupacao = 6) AS out_menor "
    "FROM secretaria.vagas v JOIN secretaria.registros_curso r ON r.id = v.registro_curso_id "
    "WHERE v.vestibular_id_ocupacao = :id AND v.ingresso_id IS NULL GROUP BY r.id, r.nome ORDER BY r.nome, r.id");
} // namespace

// it only reads; the list decides who opens it
const TDescritorTela TfrmVagasDisponiveis::Descritor({.modo = ModoAbertura::Modal,
                                                      .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                          // When opened through this descriptor, the dialog
                                                          // gets process 0, so both queries run with id 0.
                                                          return new TfrmVagasDisponiveis(s, 0, pai);
                                                      }});

TfrmVagasDisponiveis::TfrmVagasDisponiveis(TSessao &sessao, int processo, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FProcesso(processo)
{
    setObjectName(QStringLiteral("frmVagasDisponiveis"));
    setWindowTitle(QStringLiteral("Vagas disponiveis"));
    resize(760, 440);
    lbTitulo = new QLabel(this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlVagas);
    Lista->definirColunas({{QStringLiteral("curso"), QStringLiteral("Curso"), 320},
                           {QStringLiteral("universal"), QStringLiteral("Universal")},
                           {QStringLiteral("ipp_maior"), QStringLiteral("I.P.P. Maior")},
                           {QStringLiteral("ipp_menor"), QStringLiteral("I.P.P. Menor")},
                           {QStringLiteral("out_maior"), QStringLiteral("OUT. Maior")},
                           {QStringLiteral("out_menor"), QStringLiteral("OUT. Menor")}});
    TGradeBusca::pintarLinhasImpares(grid);
    btImprimir = TConstrutorForm::botao("btImprimir", QStringLiteral("Imprimir"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("&Fechar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btImprimir);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbTitulo);
    raiz->addWidget(grid, 1);
    raiz->addLayout(botoes);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    conectarProtegido(btImprimir, &QPushButton::clicked, this, &TfrmVagasDisponiveis::imprimir);
    // One parameter map feeds both the title query and the list, so both describe FProcesso.
    TMensagens::proteger([this] {
        const Parametros id{{QStringLiteral("id"), FProcesso}};
        lbTitulo->setText(FSessao.Conexao.valor(SqlTitulo, id).toString());
        Lista->abrir(id);
    });
}

// The report gets the process as vst_id, followed by the cacheBuster and user parameters appended
// to it. The dialog then closes with accept, so printing also ends the screen.
void TfrmVagasDisponiveis::imprimir()
{
    TRelatorioClass relatorio(FSessao);
    relatorio.ShowRelatorio(QStringLiteral("VagasDisponiveisProcessoSeletivo"), QStringLiteral("Vagas disponiveis"),
                            TRelatorioClass::parametro(QStringLiteral("vst_id"), FProcesso)
                                + TRelatorioClass::cacheBuster(5000) + relatorio.usuario());
    accept();
}
