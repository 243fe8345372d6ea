#include "UnInformarDados.h"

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
const QString SqlDadosDiploma = QStringLiteral(
    "SELECT a.id, a.data_colacao_grau, a.data_diplomacao, a.numero_serie_diploma "
    "  FROM secretaria.cursa_curso cc JOIN secretaria.academicos a ON a.id = cc.academico_id WHERE cc.id = :cc");
const QString SqlSerieUsada = QStringLiteral(
    "SELECT count(*) FROM secretaria.academicos WHERE id <> :id AND numero_serie_diploma IS NOT NULL "
    "   AND numero_serie_diploma > 0 AND numero_serie_diploma = :nserie");
const QString SqlGravarDiploma = QStringLiteral(
    "UPDATE secretaria.academicos SET numero_serie_diploma=:nserie,data_colacao_grau= :col,data_diplomacao= :dpl WHERE id= :id");

QDateEdit *campoData(const QString &nome, QWidget *pai)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // the minimum stands for "no date"
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(d->minimumDate());
    return d;
}

QVariant dataOuNulo(const QDateEdit *d)
{
    return d->date() == d->minimumDate() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(d->date());
}
} // namespace

TfrmInformarDados::TfrmInformarDados(bool comNumeroSerie, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInformarDados"));
    setWindowTitle(QStringLiteral("Informar dados"));
    dtColacao = campoData(QStringLiteral("dtColacao"), this);
    dtDiplomacao = campoData(QStringLiteral("dtDiplomacao"), this);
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
    dtColacao->setDate(colacao.isNull() ? dtColacao->minimumDate() : colacao.toDate());
    dtDiplomacao->setDate(diplomacao.isNull() ? dtDiplomacao->minimumDate() : diplomacao.toDate());
    edtNumeroSerie->setText(numeroSerie.isNull() ? QString() : numeroSerie.toString());
}

QVariant TfrmInformarDados::colacao() const { return dataOuNulo(dtColacao); }
QVariant TfrmInformarDados::diplomacao() const { return dataOuNulo(dtDiplomacao); }
QString TfrmInformarDados::numeroSerie() const { return edtNumeroSerie->text().trimmed(); }

void TfrmInformarDados::btSalvarClick()
{
    if (!colacao().isNull() && !diplomacao().isNull() && diplomacao().toDate() < colacao().toDate()) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("A data de diplomação não pode ser anterior à data de colação!"));
        return;
    }
    accept();
}

bool TfrmInformarDados::informarDiploma(TSessao &sessao, int cursaCursoId, QWidget *parent)
{
    QSqlQuery q = sessao.Conexao.executar(SqlDadosDiploma, {{QStringLiteral("cc"), cursaCursoId}});
    if (!q.next())
        return false;
    const int academico = q.value(0).toInt();
    TfrmInformarDados dlg(true, parent);
    dlg.definir(q.value(1), q.value(2), q.value(3));
    if (TMensagens::executar(dlg) != QDialog::Accepted)
        return false;
    QVariant serie(QMetaType(QMetaType::Int));
    if (!dlg.numeroSerie().isEmpty()) {
        bool ok = false;
        const int n = dlg.numeroSerie().toInt(&ok);
        if (!ok) {
            TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("O número de série do diploma deve ser um número inteiro."));
            return false;
        }
        serie = n;
        if (sessao.Conexao.valor(SqlSerieUsada, {{QStringLiteral("id"), academico}, {QStringLiteral("nserie"), n}}).toInt() > 0) {
            TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Já existe um diploma registrado com este numero."));
            return false;
        }
    }
    sessao.Conexao.executar(SqlGravarDiploma, {{QStringLiteral("nserie"), serie},
                                               {QStringLiteral("col"), dlg.colacao()},
                                               {QStringLiteral("dpl"), dlg.diplomacao()},
                                               {QStringLiteral("id"), academico}});
    return true;
}
