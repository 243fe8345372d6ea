/*
 * A dialog that edits one student's graduation-ceremony date, diploma date and diploma serial. The
 * constructor builds the fields, fills them from the student's row and wires Salvar to salvar
 * through TMensagens::proteger. salvar checks the date order, then whether another student holds
 * the serial, then runs the UPDATE. A unique-index violation on the serial, raised when a
 * concurrent save passes the same check, is shown as the same warning as the check.
 */
#include "UnDadosDiploma.h"

#include "core/UnMensagens.h"
#include "core/UnSessao.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
const QString SqlLer = QStringLiteral(
    "SELECT data_colacao_grau, data_diplomacao, numero_serie_diploma FROM secretaria.academicos WHERE id = :id");
const QString SqlSerieEmUso = QStringLiteral(
    "SELECT 1 FROM secretaria.academicos WHERE id <> :id AND numero_serie_diploma IS NOT NULL "
    "AND numero_serie_diploma > 0 AND numero_serie_diploma = :nserie LIMIT 1");
const QString SqlGravar = QStringLiteral(
    "UPDATE secretaria.academicos SET numero_serie_diploma=:nserie,data_colacao_grau= :col,data_diplomacao= :dpl "
    "WHERE id= :id");
// The unique index whose name, found in the server's message, marks a serial clash.
const QString IndiceSerie = QStringLiteral("academicos_numero_serie_diploma_key");

// The minimum date is the blank marker, so a box left there reads as NULL.
QVariant dataOuNulo(const QDateEdit *e)
{
    return e->date() == e->minimumDate() ? QVariant() : QVariant(e->date());
}
} // namespace

QDateEdit *novaDataOpcional(const QString &nome, QWidget *parent)
{
    auto *e = new QDateEdit(parent);
    e->setObjectName(nome);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    // 1900-01-01 is the blank marker: the special value text shows it as a space and dataOuNulo
    // reads it as NULL. That date itself is therefore saved as NULL.
    e->setMinimumDate(QDate(1900, 1, 1));
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDate(e->minimumDate());
    return e;
}

TfrmDadosDiploma::TfrmDadosDiploma(TSessao &sessao, int academicoId, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FAcademicoId(academicoId)
{
    setObjectName(QStringLiteral("frmDadosDiploma"));
    setWindowTitle(QStringLiteral("Informar dados"));
    dtColacao = novaDataOpcional(QStringLiteral("dtColacao"), this);
    dtDiplomacao = novaDataOpcional(QStringLiteral("dtDiplomacao"), this);
    edtSerie = new QLineEdit(this);
    edtSerie->setObjectName(QStringLiteral("edtSerie"));
    // The upper bound keeps the typed number within an int for toInt in salvar.
    edtSerie->setValidator(new QIntValidator(0, 2147483647, edtSerie));
    btSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btSalvar->setObjectName(QStringLiteral("btSalvar"));
    btSalvar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Data de colação de grau:"), dtColacao);
    campos->addRow(QStringLiteral("Data de diplomação:"), dtDiplomacao);
    campos->addRow(QStringLiteral("Nº de série do diploma:"), edtSerie);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btSalvar);
    botoes->addWidget(btCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addLayout(botoes);

    // With no row, the fields stay blank.
    QSqlQuery q = FSessao.Conexao.executar(SqlLer, {{QStringLiteral("id"), FAcademicoId}});
    if (q.next()) {
        if (!q.value(0).isNull())
            dtColacao->setDate(q.value(0).toDate());
        if (!q.value(1).isNull())
            dtDiplomacao->setDate(q.value(1).toDate());
        edtSerie->setText(q.value(2).isNull() ? QString() : q.value(2).toString());
    }
    connect(btSalvar, &QPushButton::clicked, this, [this] { TMensagens::proteger([this] { salvar(); }); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmDadosDiploma::datasValidas(const QDate &colacao, const QDate &diplomacao)
{
    // A blank date on either side passes. For example, ceremony 10/03 and diploma 09/03 fail,
    // while the same day passes.
    return !colacao.isValid() || !diplomacao.isValid() || diplomacao >= colacao;
}

bool TfrmDadosDiploma::serieEmUso(TConexao &conexao, int academicoId, const QVariant &serie)
{
    // A blank or non-positive serial never counts as in use, matching the "> 0" in SqlSerieEmUso.
    if (serie.isNull() || serie.toLongLong() <= 0)
        return false;
    // Any row returned means another student already holds this serial.
    return conexao.valor(SqlSerieEmUso, {{QStringLiteral("id"), academicoId}, {QStringLiteral("nserie"), serie}})
        .isValid();
}

bool TfrmDadosDiploma::violacaoSerie(const ErroBanco &erro)
{
    // 23505 is PostgreSQL's unique-violation SQLSTATE; the index name narrows it to the serial.
    return erro.sqlstate() == QLatin1String("23505") && erro.mensagem().contains(IndiceSerie);
}

void TfrmDadosDiploma::salvar()
{
    // A NULL date converts to an invalid QDate, which datasValidas treats as blank.
    const QVariant colacao = dataOuNulo(dtColacao), diplomacao = dataOuNulo(dtDiplomacao);
    if (!datasValidas(colacao.toDate(), diplomacao.toDate())) {
        TMensagens::avisar(QStringLiteral("Alerta"), MsgDataAnterior);
        return;
    }
    const QString texto = edtSerie->text().trimmed();
    // Empty text is stored as NULL. "0" is stored as 0, which serieEmUso never checks.
    const QVariant serie = texto.isEmpty() ? QVariant() : QVariant(texto.toInt());
    if (serieEmUso(FSessao.Conexao, FAcademicoId, serie)) {
        TMensagens::avisar(QStringLiteral("Alerta"), MsgSerieEmUso);
        return;
    }
    try {
        FSessao.Conexao.executar(SqlGravar, {{QStringLiteral("nserie"), serie},
                                             {QStringLiteral("col"), colacao},
                                             {QStringLiteral("dpl"), diplomacao},
                                             {QStringLiteral("id"), FAcademicoId}});
    } catch (const ErroBanco &erro) {
        // Any other database error propagates to TMensagens::proteger.
        if (!violacaoSerie(erro))
            throw;
        TMensagens::avisar(QStringLiteral("Alerta"), MsgSerieEmUso);
        return;
    }
    // Reached only after the UPDATE ran without error.
    accept();
}
