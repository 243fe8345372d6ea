/*
 * Edits one row of secretaria.ocorrencias for a given bond (cursa_curso) through the QueryEdit
 * record inherited from TfrmBaseEdit, binding the date, period, type, note, order, year and
 * semester widgets to its columns. The constructor builds and binds the widgets, then
 * carregarListas fills the period and type combo boxes, and FormShow seeds date, year and semester
 * for a new row. validar checks required fields and, depending on the chosen type's code and
 * category, asks for confirmations and gathers diploma dates into member fields. gravar then uses
 * those fields to run the matching side-effect updates and save the row inside one transaction.
 */
#include "UnOcorrenciaEdit.h"

#include "UnInformarDados.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnValidacao.h"
#include "forms/UnCampoData.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {
const QString SqlOcorrencia = QStringLiteral("SELECT * FROM secretaria.ocorrencias WHERE id = :id");
// Only types with nivel = 0 are offered. carregarListas reads the columns by position: 0 id, 1
// sigla, 2 nome, 3 tipo.
const QString SqlTipos = QStringLiteral(
    "SELECT id, sigla, nome, tipo FROM secretaria.tipos_ocorrencia WHERE nivel = 0 ORDER BY nome");
// Run for ECC occurrences. It copies the occurrence date into the student's data_conclusao,
// reaching the student through the bond.
const QString SqlConclusao = QStringLiteral(
    "UPDATE secretaria.academicos SET data_conclusao = :data "
    " WHERE id = (SELECT academico_id FROM secretaria.cursa_curso WHERE id = :id)");
// Run for ING-category occurrences. It sets the year and semester of the student's entry row to
// those of the chosen period, following the bond to the student and then to the ingresso.
const QString SqlIngresso = QStringLiteral(
    "UPDATE secretaria.ingressos SET ano = :ano, semestre = :semestre "
    " WHERE id = (SELECT acd.ingresso_id FROM secretaria.cursa_curso AS cc "
    "              INNER JOIN secretaria.academicos AS acd ON acd.id = cc.academico_id WHERE cc.id = :id)");
// Read before the EDI dialog opens, so the dialog starts with the dates already stored for the
// student.
const QString SqlDatasDiploma = QStringLiteral(
    "SELECT a.data_colacao_grau, a.data_diplomacao FROM secretaria.cursa_curso cc "
    "  JOIN secretaria.academicos a ON a.id = cc.academico_id WHERE cc.id = :id");
// Run only when validar collected diploma dates, writing both dates at once, including a null
// either date may hold.
const QString SqlGravarDatasDiploma = QStringLiteral(
    "UPDATE secretaria.academicos SET data_colacao_grau = :col, data_diplomacao = :dpl "
    " WHERE id = (SELECT academico_id FROM secretaria.cursa_curso WHERE id = :id)");

const QString ObsAfastamento = QStringLiteral(
    "AFA.: Lançamento de afastamento no sistema, cancelamento de matrícula automático!");

// Each period item keeps its year and semester under these roles, next to its id, which addItem
// stores in Qt::UserRole.
constexpr int PapelAno = Qt::UserRole + 1;
constexpr int PapelSemestre = Qt::UserRole + 2;

// Builds a hidden spin box ranging from 0 to maximo. Year and semester reach the record through
// these boxes, filled from the chosen period or by FormShow rather than typed by the user.
QSpinBox *campoOculto(const QString &nome, int maximo, QWidget *pai)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(0, maximo);
    // 0 stands for "not filled"
    s->setSpecialValueText(QStringLiteral(" "));
    s->hide();
    return s;
}
} // namespace

// FNovo is true when idOcorrencia is invalid or null, so the default argument starts a new
// occurrence.
TfrmEditOcorrencias::TfrmEditOcorrencias(TSessao &sessao, int cursaCursoId, const QVariant &idOcorrencia,
                                         QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FCursaCurso(cursaCursoId), FNovo(!idOcorrencia.isValid() || idOcorrencia.isNull())
{
    setObjectName(QStringLiteral("frmEditOcorrencias"));
    setWindowTitle(QStringLiteral("Ocorrência"));
    btSalvar->setText(QStringLiteral("&Salvar"));
    btCancelar->setText(QStringLiteral("&Cancelar"));
    btSalvarNovo->hide();

    dtData = novaDataOpcional(QStringLiteral("dtData"), corpo);
    cbPeriodo = new QComboBox(corpo);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    cbTipo = new QComboBox(corpo);
    cbTipo->setObjectName(QStringLiteral("cbTipo"));
    cbTipo->setMinimumWidth(360);
    edtObs = new QPlainTextEdit(corpo);
    edtObs->setObjectName(QStringLiteral("edtObs"));
    edtObs->setTabChangesFocus(true);
    edtObs->setFixedHeight(80);
    edtOrdem = new QSpinBox(corpo);
    edtOrdem->setObjectName(QStringLiteral("edtOrdem"));
    edtOrdem->setRange(0, 9999);
    edtOrdem->setSpecialValueText(QStringLiteral(" "));
    edtAno = campoOculto(QStringLiteral("edtAno"), 9999, corpo);
    edtSemestre = campoOculto(QStringLiteral("edtSemestre"), 2, corpo);

    auto *campos = new QFormLayout(corpo);
    campos->setContentsMargins(16, 14, 16, 14);
    campos->addRow(QStringLiteral("Data da ocorrencia:"), dtData);
    campos->addRow(QStringLiteral("Período letivo:"), cbPeriodo);
    campos->addRow(QStringLiteral("Ocorrência:"), cbTipo);
    campos->addRow(QStringLiteral("Observação:"), edtObs);
    lbOrdem = new QLabel(QStringLiteral("Ordem"), corpo);
    campos->addRow(lbOrdem, edtOrdem);
    // The order field is shown only when editing an existing occurrence.
    lbOrdem->setVisible(!FNovo);
    edtOrdem->setVisible(!FNovo);

    QueryEdit.definirTabela(QStringLiteral("secretaria.ocorrencias"));
    QueryEdit.definirSql(SqlOcorrencia);
    // A new occurrence queries id -1. An existing one queries its given key.
    QueryEdit.definirParametros({{QStringLiteral("id"), FNovo ? QVariant(-1) : idOcorrencia}});
    // Default column value, so an inserted row belongs to this bond.
    QueryEdit.definirPadroes({{QStringLiteral("cursa_curso_id"), cursaCursoId}});
    QueryEdit.vincular(dtData, QStringLiteral("data"));
    QueryEdit.vincular(cbPeriodo, QStringLiteral("periodo_letivo_id"));
    QueryEdit.vincular(cbTipo, QStringLiteral("tipo_ocorrencia_id"));
    QueryEdit.vincular(edtObs, QStringLiteral("obs"));
    QueryEdit.vincular(edtOrdem, QStringLiteral("ordem"));
    QueryEdit.vincular(edtAno, QStringLiteral("ano"));
    QueryEdit.vincular(edtSemestre, QStringLiteral("semestre"));

    // activated fires only on a user choice, so the hidden year and semester are overwritten only
    // when the user picks a period, not when the record loads.
    connect(cbPeriodo, &QComboBox::activated, this, &TfrmEditOcorrencias::cbPeriodoChange);
    carregarListas();
}

void TfrmEditOcorrencias::carregarListas()
{
    // Columns by position: 0 id, 1 year, 2 semester, 3 period type. For example, a row with id 7,
    // year Y, semester 1 and type RL shows as "[Y/1] Regular" with data 7. Any other type code
    // shows "Especial".
    QSqlQuery periodos = sessao.Conexao.executar(TListasReferencia::SqlPeriodosDoVinculo,
                                                 {{QStringLiteral("cc"), FCursaCurso}});
    while (periodos.next()) {
        const QString texto = QStringLiteral("[%1/%2] %3")
                                  .arg(periodos.value(1).toString(), periodos.value(2).toString(),
                                       periodos.value(3).toString() == QLatin1String("RL")
                                           ? QStringLiteral("Regular")
                                           : QStringLiteral("Especial"));
        cbPeriodo->addItem(texto, periodos.value(0));
        // count() - 1 is the index of the item just added.
        cbPeriodo->setItemData(cbPeriodo->count() - 1, periodos.value(1), PapelAno);
        cbPeriodo->setItemData(cbPeriodo->count() - 1, periodos.value(2), PapelSemestre);
    }
    // Starts with no period selected. validar rejects the form while the index stays negative.
    cbPeriodo->setCurrentIndex(-1);

    // sigla, name and category side by side in the drop-down; the box shows the name
    auto *modelo = new QStandardItemModel(0, 3, cbTipo);
    modelo->setHorizontalHeaderLabels({QStringLiteral("Sigla"), QStringLiteral("Ocorrência"), QStringLiteral("Tipo")});
    QSqlQuery tipos = sessao.Conexao.executar(SqlTipos);
    while (tipos.next()) {
        auto *nome = new QStandardItem(tipos.value(2).toString());
        // The type id sits in the name item's UserRole. With model column 1, this is the combo's
        // current data, which the binding to tipo_ocorrencia_id sees.
        nome->setData(tipos.value(0), Qt::UserRole);
        modelo->appendRow(
            {new QStandardItem(tipos.value(1).toString()), nome, new QStandardItem(tipos.value(3).toString())});
    }
    auto *lista = new QTableView(cbTipo);
    lista->setObjectName(QStringLiteral("listaTipos"));
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->verticalHeader()->hide();
    lista->setShowGrid(false);
    lista->setMinimumWidth(460);
    cbTipo->setModel(modelo);
    cbTipo->setView(lista);
    // The closed box shows column 1, the name. siglaTipo and categoriaTipo read columns 0 and 2 of
    // the same row.
    cbTipo->setModelColumn(1);
    // Column widths are fitted after the model is attached, when the rows exist.
    lista->resizeColumnsToContents();
    lista->horizontalHeader()->setStretchLastSection(true);
    cbTipo->setCurrentIndex(-1);
}

void TfrmEditOcorrencias::FormShow()
{
    TfrmBaseEdit::FormShow();
    // Defaults apply only while inserting.
    if (QueryEdit.estado() != TRegistro::Estado::Inserindo)
        return;
    const QDate hoje = QDate::currentDate();
    QueryEdit.definirValor(QStringLiteral("data"), hoje);
    QueryEdit.definirValor(QStringLiteral("ano"), hoje.year());
    // Months 1 to 6 give semester 1, later months give 2. For example, a day in August gives
    // semester 2.
    QueryEdit.definirValor(QStringLiteral("semestre"), hoje.month() < 7 ? 1 : 2);
    dtData->setFocus();
}

void TfrmEditOcorrencias::cbPeriodoChange(int indice)
{
    // A negative index means no item, so nothing is copied.
    if (indice < 0)
        return;
    edtAno->setValue(cbPeriodo->itemData(indice, PapelAno).toInt());
    edtSemestre->setValue(cbPeriodo->itemData(indice, PapelSemestre).toInt());
}

QString TfrmEditOcorrencias::siglaTipo() const
{
    const int linha = cbTipo->currentIndex();
    // Returns an empty string when no type is chosen, which matches no code tested in validar or
    // gravar.
    return linha < 0 ? QString() : cbTipo->model()->index(linha, 0).data().toString();
}

QString TfrmEditOcorrencias::categoriaTipo() const
{
    const int linha = cbTipo->currentIndex();
    return linha < 0 ? QString() : cbTipo->model()->index(linha, 2).data().toString();
}

// Both fragments must appear in the server's text for the error to count as a duplicate.
bool TfrmEditOcorrencias::violacaoUnicidade(const QString &mensagemServidor)
{
    return mensagemServidor.contains(QStringLiteral("unique constraint \"ocorrencias_cursa_curso_id_key\""))
        && mensagemServidor.contains(QStringLiteral("violates"));
}

bool TfrmEditOcorrencias::validar()
{
    TValidacao v;
    // A message is added for each empty required field. If Resultado() reports failure, no
    // confirmations are asked.
    if (cbPeriodo->currentIndex() < 0)
        v.AdicionarMensagemErro(QStringLiteral("Selecione o periodo letivo!"));
    if (QueryEdit.valor(QStringLiteral("data")).isNull())
        v.AdicionarMensagemErro(QStringLiteral("O campo data de não pode ficar vazio!"));
    if (QueryEdit.valor(QStringLiteral("ano")).isNull())
        v.AdicionarMensagemErro(QStringLiteral("O campo ano não pode ficar vazio!"));
    if (QueryEdit.valor(QStringLiteral("semestre")).isNull())
        v.AdicionarMensagemErro(QStringLiteral("O campo semestre não pode ficar vazio!"));
    if (cbTipo->currentIndex() < 0)
        v.AdicionarMensagemErro(QStringLiteral("O campo tipo da ocorrência não pode ficar vazio!"));
    if (!v.Resultado())
        return false;

    const QString sigla = siglaTipo();
    const QString categoria = categoriaTipo();
    // Reset on every validation, so a previous attempt's decisions do not reach this save.
    FCancelamento.clear();
    FDatasDiploma = false;
    // EXC-category types other than ECC and EDI cancel the bond's open enrolments in the chosen
    // period. Declining the confirmation aborts the save.
    if (categoria == QLatin1String("EXC") && sigla != QLatin1String("ECC") && sigla != QLatin1String("EDI")) {
        if (!TMensagens::confirmar(QStringLiteral("Confirmação..."),
                                   QStringLiteral("Lançando ocorrência de desistencia, automaticamente o sistema irá "
                                                  "cancelar as matrículas no período letivo, deseja continuar?")))
            return false;
        FCancelamento = ObsExclusao;
    }
    // AFA does the same with its own observation text. EXC and AFA are different categories, so at
    // most one of the two blocks sets FCancelamento.
    if (categoria == QLatin1String("AFA")) {
        if (!TMensagens::confirmar(QStringLiteral("Confirmação..."),
                                   QStringLiteral("Lançando ocorrência de afastamento, automaticamente o sistema irá "
                                                  "cancelar as matrículas no período letivo, deseja continuar?")))
            return false;
        FCancelamento = ObsAfastamento;
    }
    // EDI asks for the colação and diplomação dates, prefilled when the bond's student is found.
    // Cancelling the dialog aborts the save. gravar writes the dates.
    if (sigla == QLatin1String("EDI")) {
        QSqlQuery datas = sessao.Conexao.executar(SqlDatasDiploma, {{QStringLiteral("id"), FCursaCurso}});
        TfrmInformarDados dlg(false, this);
        if (datas.next())
            dlg.definir(datas.value(0), datas.value(1));
        if (TMensagens::executar(dlg) != QDialog::Accepted)
            return false;
        FDatasDiploma = true;
        FColacao = dlg.colacao();
        FDiplomacao = dlg.diplomacao();
    }
    return true;
}

void TfrmEditOcorrencias::gravar()
{
    const QString sigla = siglaTipo();
    const QVariant periodo = cbPeriodo->currentData();
    // Every side-effect update and the row's own save share this transaction. It is confirmed only
    // after QueryEdit.gravar returns, so an exception skips the confirmation.
    TTransacao transacao(sessao.Conexao);
    // The text chosen in validar becomes the observation of each cancelled enrolment in the
    // selected period.
    if (!FCancelamento.isEmpty())
        sessao.Conexao.executar(SqlCancelarMatriculas,
                                {{QStringLiteral("obs"), FCancelamento},
                                 {QStringLiteral("id"), FCursaCurso},
                                 {QStringLiteral("periodo"), periodo}});
    if (sigla == QLatin1String("ECC"))
        sessao.Conexao.executar(
            SqlConclusao,
            {{QStringLiteral("data"), QueryEdit.valor(QStringLiteral("data"))}, {QStringLiteral("id"), FCursaCurso}});
    if (categoriaTipo() == QLatin1String("ING"))
        sessao.Conexao.executar(SqlIngresso,
                                {{QStringLiteral("ano"), cbPeriodo->currentData(PapelAno)},
                                 {QStringLiteral("semestre"), cbPeriodo->currentData(PapelSemestre)},
                                 {QStringLiteral("id"), FCursaCurso}});
    if (FDatasDiploma)
        sessao.Conexao.executar(SqlGravarDatasDiploma,
                                {{QStringLiteral("col"), FColacao},
                                 {QStringLiteral("dpl"), FDiplomacao},
                                 {QStringLiteral("id"), FCursaCurso}});
    // data_cadastro is filled only for a new row that lacks it.
    if (FNovo && QueryEdit.valor(QStringLiteral("data_cadastro")).isNull())
        QueryEdit.definirValor(QStringLiteral("data_cadastro"), QDate::currentDate());
    try {
        QueryEdit.gravar();
    } catch (const ErroBanco &e) {
        // Any other database error propagates unchanged.
        if (!violacaoUnicidade(e.mensagem()))
            throw;
        TMensagens::erro(QStringLiteral("Erro:"), MensagemDuplicada);
        // Raised after the duplicate message is shown, so the save ends without confirming the
        // transaction.
        throw ErroExplicado();
    }
    // the bond's situation follows its occurrences in the database itself
    transacao.confirmar();
    // Shown after the confirmation, for new and changed occurrences alike.
    TMensagens::informar(QStringLiteral("Alerta"), QStringLiteral("Ocorrência cadastrada com sucesso"));
}
