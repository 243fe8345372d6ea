/*
 * Builds the monthly insurance report dialog from two dates, a graduate or postgraduate choice,
 * and an optional panel of occurrence types to leave out. Picking a group in the combo loads that
 * group's types into the left list. The buttons copy list rows into the right grid or remove grid
 * rows, and each grid row carries the id and sigla copied from its list item. On confirm,
 * parametros sends the dates and the type code, plus the quoted siglas of every grid row when the
 * grid is not empty.
 */
#include "UnRelMensalSeguro.h"

#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnConstrutorForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>

namespace {
using R = TRelatorioClass;

// Reads id, name and sigla in that order; tipoEscolhido depends on those column positions.
const QString SqlTipos = QStringLiteral(
    "SELECT id, nome, sigla FROM secretaria.tipos_ocorrencia WHERE tipo = :tipo ORDER BY nome");
// Each pair holds the label shown and the code passed to SqlTipos as :tipo.
const QList<std::pair<QString, QString>> Grupos{
    {QStringLiteral("EXCLUSÃO"), QStringLiteral("EXC")},  {QStringLiteral("INGRESSO"), QStringLiteral("ING")},
    {QStringLiteral("MATRICULA"), QStringLiteral("MAT")}, {QStringLiteral("AFASTAMENTO"), QStringLiteral("AFA")},
    {QStringLiteral("VINCULO"), QStringLiteral("VIN")},   {QStringLiteral("OUTROS"), QStringLiteral("OUT")}};
// Custom item roles keep the id and sigla beside the displayed name, both in list items and in
// grid items.
constexpr int PapelId = Qt::UserRole, PapelSigla = Qt::UserRole + 1;

} // namespace

TfrmRelMensalSeguro::TfrmRelMensalSeguro(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent)
{
    setObjectName(QStringLiteral("frmRelMensalSeguro"));
    setWindowTitle(QStringLiteral("Filtros relatório..."));
    // Both dates start at today, so an untouched dialog covers a single day.
    dtInicial = new QDateEdit(QDate::currentDate(), this);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtInicial->setCalendarPopup(true);
    dtFinal = new QDateEdit(QDate::currentDate(), this);
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    dtFinal->setCalendarPopup(true);
    for (QDateEdit *data : {dtInicial, dtFinal})
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto *gbTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    gbTipo->setObjectName(QStringLiteral("gbTipo"));
    rbGraduacao = new QRadioButton(QStringLiteral("Graduação"), gbTipo);
    rbGraduacao->setObjectName(QStringLiteral("rbGraduacao"));
    // Graduation starts checked, matching the visible panel; both radios sit in gbTipo, so
    // checking one unchecks the other.
    rbGraduacao->setChecked(true);
    rbPosGraduacao = new QRadioButton(QStringLiteral("Pós-graduação"), gbTipo);
    rbPosGraduacao->setObjectName(QStringLiteral("rbPosGraduacao"));
    auto *tipo = new QHBoxLayout(gbTipo);
    tipo->addWidget(rbGraduacao);
    tipo->addWidget(rbPosGraduacao);
    campos->addRow(QStringLiteral("Data Inicial :"), dtInicial);
    campos->addRow(QStringLiteral("Data Final :"), dtFinal);
    campos->addRow(gbTipo);

    gbOcorrencias = new QGroupBox(QStringLiteral("Ocorrências a serem desconsideradas  (Opcional)"), this);
    gbOcorrencias->setObjectName(QStringLiteral("gbOcorrencias"));
    cbTipoOcorrencia = new QComboBox(gbOcorrencias);
    cbTipoOcorrencia->setObjectName(QStringLiteral("cbTipoOcorrencia"));
    for (const auto &[texto, grupo] : Grupos)
        cbTipoOcorrencia->addItem(texto, grupo);
    // No group is selected at start, so the list stays empty until a group is activated.
    cbTipoOcorrencia->setCurrentIndex(-1);
    lstOcorrencias = new QListWidget(gbOcorrencias);
    lstOcorrencias->setObjectName(QStringLiteral("lstOcorrencias"));
    lstOcorrencias->setMinimumWidth(280);
    // The one-column grid starts empty; rows are added only through adicionar.
    grdOcorrencias = new QTableWidget(0, 1, gbOcorrencias);
    grdOcorrencias->setObjectName(QStringLiteral("grdOcorrencias"));
    grdOcorrencias->setHorizontalHeaderLabels({QStringLiteral("Ocorrência")});
    grdOcorrencias->horizontalHeader()->setStretchLastSection(true);
    grdOcorrencias->verticalHeader()->hide();
    grdOcorrencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Grid cells are read-only, so rows change only through the four buttons.
    grdOcorrencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btAdicionar = TConstrutorForm::botao("btAdicionar", QStringLiteral("&Adicionar"), gbOcorrencias);
    btAdicionarTodas = TConstrutorForm::botao("btAdicionarTodas", QStringLiteral("Adicionar &Todas"), gbOcorrencias);
    btRetirar = TConstrutorForm::botao("btRetirar", QStringLiteral("&Retirar"), gbOcorrencias);
    btRetirarTodas = TConstrutorForm::botao("btRetirarTodas", QStringLiteral("R&etirar Todas"), gbOcorrencias);
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {btAdicionar, btAdicionarTodas, btRetirar, btRetirarTodas})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *tipoOcorrencia = new QFormLayout;
    tipoOcorrencia->addRow(QStringLiteral("Tipo ocorrência:"), cbTipoOcorrencia);
    auto *painel = new QGridLayout(gbOcorrencias);
    painel->addLayout(tipoOcorrencia, 0, 0, 1, 3);
    painel->addWidget(lstOcorrencias, 1, 0);
    painel->addLayout(botoes, 1, 1);
    painel->addWidget(grdOcorrencias, 1, 2);
    campos->addRow(gbOcorrencias);

    connect(cbTipoOcorrencia, &QComboBox::activated, this,
            [this] { TMensagens::proteger([this] { tipoEscolhido(); }); });
    // With no current row, currentRow is -1, item returns null and adicionar does nothing.
    connect(btAdicionar, &QPushButton::clicked, this, [this] { adicionar(lstOcorrencias->currentRow()); });
    // Copies every list row as it stands; rows already in the grid are not skipped, so pressing
    // twice adds each type twice.
    connect(btAdicionarTodas, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < lstOcorrencias->count(); ++i)
            adicionar(i);
    });
    connect(btRetirar, &QPushButton::clicked, this, &TfrmRelMensalSeguro::retirar);
    connect(btRetirarTodas, &QPushButton::clicked, this, [this] { grdOcorrencias->setRowCount(0); });
    // toggled fires when rbGraduacao is either checked or unchecked, which covers switching
    // between the two radios in both directions.
    connect(rbGraduacao, &QRadioButton::toggled, this, &TfrmRelMensalSeguro::tipoAlunoMudou);
}

void TfrmRelMensalSeguro::tipoEscolhido()
{
    // Empties the list first so it holds only the new group's types; the grid keeps picks made
    // under other groups.
    lstOcorrencias->clear();
    QSqlQuery q = sessao.Conexao.executar(SqlTipos, {{QStringLiteral("tipo"), cbTipoOcorrencia->currentData()}});
    while (q.next()) {
        auto *item = new QListWidgetItem(q.value(1).toString(), lstOcorrencias);
        item->setData(PapelId, q.value(0));
        item->setData(PapelSigla, q.value(2));
    }
}

void TfrmRelMensalSeguro::adicionar(int linha)
{
    const QListWidgetItem *origem = lstOcorrencias->item(linha);
    if (!origem)
        return;
    // Appends at the end: with 3 rows, destino is 3 and the new row becomes the fourth.
    const int destino = grdOcorrencias->rowCount();
    grdOcorrencias->insertRow(destino);
    auto *item = new QTableWidgetItem(origem->text());
    item->setData(PapelId, origem->data(PapelId));
    item->setData(PapelSigla, origem->data(PapelSigla));
    grdOcorrencias->setItem(destino, 0, item);
}

void TfrmRelMensalSeguro::retirar()
{
    // Removes only the current grid row; with no current row, nothing changes.
    if (grdOcorrencias->currentRow() >= 0)
        grdOcorrencias->removeRow(grdOcorrencias->currentRow());
}

void TfrmRelMensalSeguro::tipoAlunoMudou()
{
    // graduate lists hide the panel; what it holds is still sent
    gbOcorrencias->setVisible(rbGraduacao->isChecked());
    // Resizes the dialog to fit after the panel is shown or hidden.
    adjustSize();
}

QString TfrmRelMensalSeguro::parametros() const
{
    // The type is 1 for graduation and 2 for postgraduate.
    QString p = R::parametro(QStringLiteral("inicio"), dtInicial->date())
        + R::parametro(QStringLiteral("fim"), dtFinal->date())
        + R::parametro(QStringLiteral("tipo"), rbGraduacao->isChecked() ? 1 : 2);
    QStringList siglas;
    // Wraps each sigla in single quotes and joins them with commas, so rows with siglas A and B
    // give 'A','B'. An empty grid sends no ocorrencias parameter at all.
    for (int i = 0; i < grdOcorrencias->rowCount(); ++i)
        siglas << QLatin1Char('\'') + grdOcorrencias->item(i, 0)->data(PapelSigla).toString() + QLatin1Char('\'');
    if (!siglas.isEmpty())
        p += R::parametro(QStringLiteral("ocorrencias"), siglas.join(QLatin1Char(',')));
    return p;
}

void TfrmRelMensalSeguro::confirmar()
{
    pedirRelatorio(QStringLiteral("MovimentacaoAcademicaSeguradora"), QStringLiteral("Relação Mensal do Seguro"),
                   parametros());
}
