/*
 * Modal details screen for one row of secretaria.chamadas. It shows the call's number, period,
 * title, type and multiplier, lists the courses the call covered with their quota and universal
 * places, and opens the call's notices as reports. The screen opens read-only: Alterar unlocks the
 * fields, Salvar writes them along with the two times, and Cancelar discards the changes. Both
 * Salvar and Cancelar put the record back into edit state and return the screen to read-only. Once
 * something has been saved, closing the dialog in any way accepts it.
 */
#include "UnEditChamada.h"

#include "UnChamadas.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "forms/UnSomenteLeitura.h"

#include <QAction>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Loads the one call whose id the constructor receives; mostrarChamada reads its numero, tipo,
// multiplicador and time columns.
const QString SqlChamada = QStringLiteral("SELECT * FROM secretaria.chamadas WHERE id = :id");
// The LEFT JOIN keeps a course that has no current registration, with a null name; cc.id settles
// the order among equal names.
const QString SqlCursos = QStringLiteral(
    "SELECT cc.id, c.codigo, r.nome AS curso, cc.quantidade_cota, cc.quantidade_universal "
    "FROM secretaria.chamadas_curso cc JOIN secretaria.cursos c ON c.id = cc.curso_id "
    "LEFT JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE cc.chamada_id = :chamada ORDER BY r.nome, cc.id");
} // namespace

// The same control and area are used to ask for permissions in the constructor and are named in
// btAlterar's denial message.
const TDescritorTela TfrmEditChamada::Descritor({.controle = QStringLiteral("lista_chamada"),
                                                 .area = QStringLiteral("Operacoes"),
                                                 .modo = ModoAbertura::Modal,
                                                 .fabrica = construirFicha<TfrmEditChamada>});

// The widgets are built before QueryEdit binds the dates and title to their columns. The times are
// not bound; mostrarChamada and gravar copy them, since they are stored as HH:mm text.
TfrmEditChamada::TfrmEditChamada(TSessao &sessao, const QVariant &chamada, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FChamada(chamada)
{
    setObjectName(QStringLiteral("frmEditChamada"));
    setWindowTitle(QStringLiteral("Cadastro de chamada..."));
    resize(820, 600);
    montarCampos();
    montarBotoes();
    QueryEdit.definirTabela(QStringLiteral("secretaria.chamadas"));
    QueryEdit.definirSql(SqlChamada);
    QueryEdit.definirParametros({{QStringLiteral("id"), chamada}});
    QueryEdit.vincular(edtDataInicio, QStringLiteral("data_inicio"));
    QueryEdit.vincular(edtDataFim, QStringLiteral("data_fim"));
    QueryEdit.vincular(edtTituloEdital, QStringLiteral("titulo_edital"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmEditChamada::montarCampos()
{
    // The form is the first item of the body's column layout, which mostrarChamada relies on to
    // find it again.
    auto *coluna = new QVBoxLayout(corpo);
    auto *form = new QFormLayout;
    coluna->addLayout(form);
    lbNumero = TConstrutorForm::valor(form, "lbNumero", QStringLiteral("Número:"));
    TChamadas::linhaPeriodo(form, QStringLiteral("Data Início:"), "edtDataInicio", edtDataInicio, "edtHoraInicio",
                            edtHoraInicio);
    TChamadas::linhaPeriodo(form, QStringLiteral("Data Fim:"), "edtDataFim", edtDataFim, "edtHoraFim", edtHoraFim);
    edtTituloEdital = TConstrutorForm::texto(form, "edtTituloEdital", QStringLiteral("Título Edital:"), 230);
    lbTipoChamada = TConstrutorForm::valor(form, "lbTipoChamada", QStringLiteral("Tipo da Chamada"));
    lbMultiplicador = TConstrutorForm::valor(form, "lbMultiplicador", QStringLiteral("Multiplicador:"));
    lbAvisoMultiplicador = TConstrutorForm::nota(form, QString());
    lbAvisoMultiplicador->setObjectName(QStringLiteral("lbAvisoMultiplicador"));

    // the grid's header is grouped in two: the courses, and the places they were called for
    auto *cabecalho = new QHBoxLayout;
    for (const QString &grupo : {QStringLiteral("Cursos que foram chamados"), QStringLiteral("Vagas")}) {
        auto *l = new QLabel(grupo, corpo);
        l->setProperty("papel", QStringLiteral("titulo"));
        l->setAlignment(Qt::AlignCenter);
        // Stretch 2 against 1 gives the courses label twice the width of the places label.
        cabecalho->addWidget(l, grupo == QLatin1String("Vagas") ? 1 : 2);
    }
    coluna->addLayout(cabecalho);
    gdCursos = new QTableView(corpo);
    gdCursos->setObjectName(QStringLiteral("gdCursos"));
    Cursos = new TLista(sessao.Conexao, gdCursos, this);
    Cursos->setObjectName(QStringLiteral("Cursos"));
    Cursos->definirSql(SqlCursos);
    Cursos->definirColunas({{QStringLiteral("codigo"), QStringLiteral("Código")},
                            {QStringLiteral("curso"), QStringLiteral("Curso"), 300},
                            {QStringLiteral("quantidade_cota"), QStringLiteral("Cotas")},
                            {QStringLiteral("quantidade_universal"), QStringLiteral("Universal")}});
    TGradeBusca::pintarLinhasImpares(gdCursos);
    coluna->addWidget(gdCursos, 1);
}

void TfrmEditChamada::montarBotoes()
{
    // Only btSalvar's text changes here; its handler is not reconnected, unlike btCancelar's.
    btSalvar->setText(QStringLiteral("Salvar e fechar"));
    btSalvarNovo->hide();
    btAlterar = barra->botao(QStringLiteral("Controle"), QStringLiteral("btAlterar"), QStringLiteral("Alterar dados"),
                             TIcone::Editar);
    btGravar = barra->botao(QStringLiteral("Controle"), QStringLiteral("btGravar"), QStringLiteral("Salvar"),
                            TIcone::Salvar);
    btListagemChamados = barra->botao(QStringLiteral("Chamada"), QStringLiteral("btListagemChamados"),
                                      QStringLiteral("Listagem de chamados"), TIcone::Procurar);
    // The listing button is always disabled on this screen, with the SemTela reason.
    habilitarComMotivo(btListagemChamados, {{false, TMotivo::SemTela}});
    btVisualizarEdital = barra->botao(QStringLiteral("Chamada"), QStringLiteral("btVisualizarEdital"),
                                      QStringLiteral("Visualizar edital"), TIcone::Imprimir);
    mnEdital = new QMenu(btVisualizarEdital);
    mnEdital->setObjectName(QStringLiteral("mnEdital"));
    mnEditalAgrupado = itemMenu(this, mnEdital, QStringLiteral("mnEditalAgrupado"),
                                QStringLiteral("Edital de Chamada sem classificação"));
    mnEditalNome = itemMenu(this, mnEdital, QStringLiteral("mnEditalNome"), QStringLiteral("Edital por ordem nome"));
    mnEditalClassificacao = itemMenu(this, mnEdital, QStringLiteral("mnEditalClassificacao"),
                                     QStringLiteral("Edital por ordem classificação"));
    btVisualizarEdital->setMenu(mnEdital);
    // InstantPopup opens the notice menu on any press of the button.
    btVisualizarEdital->setPopupMode(QToolButton::InstantPopup);

    btAlterar->setProperty("direito", QStringLiteral("editar"));
    acionarProtegido({btAlterar}, this, &TfrmEditChamada::alterar);
    acionarProtegido({btGravar}, this, &TfrmEditChamada::salvar);
    // "Cancelar" drops the changes and leaves the call on screen
    disconnect(btCancelar, &QToolButton::clicked, this, nullptr);
    acionarProtegido({btCancelar}, this, &TfrmEditChamada::cancelar);
    // The grouped notice takes no order parameter; the other two notices share one report and are
    // ordered by name or by number.
    acionarProtegido({mnEditalAgrupado}, this, [this] { edital(QStringLiteral("EditalListaChamadaAgrupado"), {}); });
    acionarProtegido({mnEditalNome}, this,
                     [this] { edital(QStringLiteral("EditalListaChamada"), QStringLiteral("nome")); });
    acionarProtegido({mnEditalClassificacao}, this,
                     [this] { edital(QStringLiteral("EditalListaChamada"), QStringLiteral("numero")); });
}

void TfrmEditChamada::FormShow()
{
    // mostrarChamada reads QueryEdit, so it follows the base FormShow. The courses are then opened
    // for this call, and the screen starts read-only.
    TfrmBaseEdit::FormShow();
    mostrarChamada();
    Cursos->abrir({{QStringLiteral("chamada"), FChamada}});
    modoEdicao(false);
}

void TfrmEditChamada::mostrarChamada()
{
    // Fills what the bindings do not cover: the number, the times, the type and the multiplier.
    lbNumero->setText(QueryEdit.valor(QStringLiteral("numero")).toString());
    edtHoraInicio->setTime(TChamadas::lerHora(QueryEdit.valor(QStringLiteral("hora_inicio")).toString()));
    edtHoraFim->setTime(TChamadas::lerHora(QueryEdit.valor(QStringLiteral("hora_fim")).toString()));
    const bool normal = QueryEdit.valor(QStringLiteral("tipo")).toString() == TChamadas::Normal;
    auto *form = qobject_cast<QFormLayout *>(corpo->layout()->itemAt(0)->layout());
    // The type row always reads "Chamada Normal" and is shown only for normal calls; other kinds
    // show no type row.
    lbTipoChamada->setText(QStringLiteral("Chamada Normal"));
    form->setRowVisible(lbTipoChamada, normal);
    const int multiplicador = QueryEdit.valor(QStringLiteral("multiplicador")).toInt();
    lbMultiplicador->setText(QString::number(multiplicador));
    form->setRowVisible(lbMultiplicador, multiplicador > 1);
    // A multiplier of 2 picks the double notice and any other value picks the triple one; the row
    // is shown only when the multiplier is above 1.
    lbAvisoMultiplicador->setText(multiplicador == 2 ? QStringLiteral("Foi chamado o dobro de pessoas nesta chamada!")
                                                     : QStringLiteral("Foi chamado o triplo de pessoas nesta chamada!"));
    form->setRowVisible(lbAvisoMultiplicador, multiplicador > 1);
}

void TfrmEditChamada::modoEdicao(bool editando)
{
    FEditando = editando;
    definirSomenteLeitura(corpo, !editando);
    // a call is only ever changed here, never made
    const bool existe = QueryEdit.estado() == TRegistro::Estado::Editando;
    // btAlterar needs the editar right, a record in edit state and a screen that is not already
    // editing; the three saving buttons follow editando alone.
    habilitarComMotivo(btAlterar, {{permissoes.editar, TMotivo::semPermissao(QStringLiteral("alterar"),
                                                                             Descritor.controle)},
                                   {existe, TMotivo::ComRegistro},
                                   {!editando, TMotivo::ForaEdicao}});
    for (QToolButton *b : {btGravar, btSalvar, btCancelar})
        habilitarComMotivo(b, {{editando, TMotivo::EmEdicao}});
}

void TfrmEditChamada::alterar() { modoEdicao(true); }

// Only the dates are checked, since the time pickers always hold a value.
bool TfrmEditChamada::validar() { return TChamadas::validarPeriodo(edtDataInicio->date(), edtDataFim->date()); }

void TfrmEditChamada::gravar()
{
    // Times are written as HH:mm text, empty for an invalid time, before QueryEdit.gravar sends
    // the row.
    QueryEdit.definirValor(QStringLiteral("hora_inicio"), TChamadas::hora(edtHoraInicio->time()));
    QueryEdit.definirValor(QStringLiteral("hora_fim"), TChamadas::hora(edtHoraFim->time()));
    QueryEdit.gravar();
}

void TfrmEditChamada::salvar()
{
    // Returns at once outside edit mode or when the period is refused, leaving the form open for
    // correction.
    if (!FEditando || !validar())
        return;
    QueryEdit.gravarCom([this] { gravar(); });
    FSalvou = true;
    // Putting QueryEdit back into edit state lets the existe check in modoEdicao pass again, so
    // the call can be altered once more.
    QueryEdit.editar();
    mostrarChamada();
    modoEdicao(false);
}

void TfrmEditChamada::cancelar()
{
    // Reverting and re-entering edit restores the bound fields; mostrarChamada then restores the
    // unbound times.
    QueryEdit.cancelar();
    QueryEdit.editar();
    mostrarChamada();
    modoEdicao(false);
}

void TfrmEditChamada::reject()
{
    // a call saved here is new to the list that opened it, however the details close
    if (FSalvou) {
        // Pending edits are dropped before the dialog reports acceptance; without a save, closing
        // goes through the base class.
        QueryEdit.cancelar();
        QDialog::accept();
        return;
    }
    TfrmBaseEdit::reject();
}

void TfrmEditChamada::edital(const QString &relatorio, const QString &ordem)
{
    // The order parameter is added only for the two ordered notices. The report title carries the
    // call number, and the dialog then closes as accepted.
    QString parametros = ordem.isEmpty() ? QString() : TRelatorioClass::parametro(QStringLiteral("ordem"), ordem);
    parametros += TRelatorioClass::parametro(QStringLiteral("chamada"), FChamada);
    TRelatorioClass(sessao).ShowRelatorio(relatorio,
                                          QStringLiteral("Edital de Chamada nº ")
                                              + QueryEdit.valor(QStringLiteral("numero")).toString(),
                                          parametros);
    accept();
}
