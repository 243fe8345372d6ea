/*
 * A dialog that edits a student's graduation-ceremony date, diploma date and, when asked, the
 * diploma's serial number, plus a static helper that loads those values through a bond id, shows
 * the dialog and writes them back. definir shows a stored null date as the field's minimum date,
 * and colacao and diplomacao hand back a null QVariant for an empty field. Saving checks the date
 * order inside the dialog. It checks the serial number's form and uniqueness in informarDiploma
 * before the UPDATE, and a serial-number violation raised by the UPDATE itself gets the same "in
 * use" message.
 */
#include "UnInformarDados.h"

#include "UnRegrasDiploma.h"
#include "forms/UnCampoData.h"

#include "core/UnMensagens.h"
#include "core/UnSessao.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// The bond only leads to the student: the values read and written live on academicos, so every
// bond of the same student shares them.
const QString SqlDadosDiploma = QStringLiteral(
    "SELECT a.id, a.data_colacao_grau, a.data_diplomacao, a.numero_serie_diploma "
    "  FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id WHERE cc.id = :cc");
const QString SqlGravarDiploma = QStringLiteral(
    "UPDATE secretaria.academicos SET numero_serie_diploma=:nserie,data_colacao_grau= :col,data_diplomacao= :dpl WHERE "
    "id= :id");
} // namespace

TfrmInformarDados::TfrmInformarDados(bool comNumeroSerie, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInformarDados"));
    setWindowTitle(QStringLiteral("Informar dados"));
    dtColacao = novaDataOpcional(QStringLiteral("dtColacao"), this);
    dtDiplomacao = novaDataOpcional(QStringLiteral("dtDiplomacao"), this);
    edtNumeroSerie = new QLineEdit(this);
    edtNumeroSerie->setObjectName(QStringLiteral("edtNumeroSerie"));
    lbNumeroSerie = new QLabel(QStringLiteral("Nº de série do diploma:"), this);
    btSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btSalvar->setObjectName(QStringLiteral("btSalvar"));
    btSalvar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data de colação de grau:"), dtColacao);
    campos->addRow(QStringLiteral("Data de diplomação:"), dtDiplomacao);
    campos->addRow(lbNumeroSerie, edtNumeroSerie);
    lbNumeroSerie->setVisible(comNumeroSerie);
    edtNumeroSerie->setVisible(comNumeroSerie);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btCancelar);
    botoes->addWidget(btSalvar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(campos);
    raiz->addLayout(botoes);

    connect(btSalvar, &QPushButton::clicked, this, &TfrmInformarDados::btSalvarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmInformarDados::definir(const QVariant &colacao, const QVariant &diplomacao, const QVariant &numeroSerie)
{
    // A null stored date becomes the field's minimum date, the value the optional date field shows
    // as empty.
    dtColacao->setDate(colacao.isNull() ? dtColacao->minimumDate() : colacao.toDate());
    dtDiplomacao->setDate(diplomacao.isNull() ? dtDiplomacao->minimumDate() : diplomacao.toDate());
    edtNumeroSerie->setText(numeroSerie.isNull() ? QString() : numeroSerie.toString());
}

QVariant TfrmInformarDados::colacao() const { return dataOuNulo(dtColacao); }
QVariant TfrmInformarDados::diplomacao() const { return dataOuNulo(dtDiplomacao); }
QString TfrmInformarDados::numeroSerie() const { return edtNumeroSerie->text().trimmed(); }

void TfrmInformarDados::btSalvarClick()
{
    // Checked before accept so that the dialog stays open on bad dates. An empty field reaches
    // datasValidas as an invalid QDate, because toDate of a null QVariant gives one.
    if (!TRegrasDiploma::datasValidas(colacao().toDate(), diplomacao().toDate())) {
        TMensagens::avisar(QStringLiteral("Alerta"), TRegrasDiploma::MsgDataAnterior);
        return;
    }
    accept();
}

bool TfrmInformarDados::informarDiploma(TSessao &sessao, int cursaCursoId, QWidget *parent)
{
    QSqlQuery q = sessao.Conexao.executar(SqlDadosDiploma, {{QStringLiteral("cc"), cursaCursoId}});
    // No bond with that id: nothing is shown and false is returned.
    if (!q.next())
        return false;
    const int academico = q.value(0).toInt();
    TfrmInformarDados dlg(true, parent);
    dlg.definir(q.value(1), q.value(2), q.value(3));
    if (TMensagens::executar(dlg) != QDialog::Accepted)
        return false;
    // A typed null int, so an empty serial number stores NULL in the column rather than an empty
    // string or zero.
    QVariant serie(QMetaType(QMetaType::Int));
    if (!dlg.numeroSerie().isEmpty()) {
        bool ok = false;
        // Text such as "12a" or "1.5" fails toInt and stops here before anything is written.
        const int n = dlg.numeroSerie().toInt(&ok);
        if (!ok) {
            TMensagens::avisar(QStringLiteral("Alerta"),
                               QStringLiteral("O número de série do diploma deve ser um número inteiro."));
            return false;
        }
        serie = n;
        // The clash is checked ahead so that it gets a clear message. The catch below still maps a
        // serial-number violation raised by the UPDATE to that same message.
        if (TRegrasDiploma::serieEmUso(sessao.Conexao, academico, n)) {
            TMensagens::avisar(QStringLiteral("Alerta"), TRegrasDiploma::MsgSerieEmUso);
            return false;
        }
    }
    try {
        sessao.Conexao.executar(SqlGravarDiploma,
                                {{QStringLiteral("nserie"), serie},
                                 {QStringLiteral("col"), dlg.colacao()},
                                 {QStringLiteral("dpl"), dlg.diplomacao()},
                                 {QStringLiteral("id"), academico}});
    } catch (const ErroBanco &erro) {
        // Any other database error goes on to the caller unchanged.
        if (!TRegrasDiploma::violacaoSerie(erro))
            throw;
        TMensagens::avisar(QStringLiteral("Alerta"), TRegrasDiploma::MsgSerieEmUso);
        return false;
    }
    return true;
}
