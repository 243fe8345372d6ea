/*
 * Register of recurring holidays kept as a day and a month with a description. The list is
 * filtered by description and sorted by month and day. Saving checks that the two numbers form a
 * real date and turns a repeated day and month into the register's own message.
 */
#include "UnFeriados.h"

#include "UnCamposCalendario.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QDate>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace {
// A null description is compared as empty text, so it still passes both ILIKE filters. Accents are
// stripped from both sides before matching.
const QString SqlLista = QStringLiteral(
    "SELECT f.id, f.dia, f.mes, f.descricao FROM secretaria.feriados f"
    " WHERE secretaria.f_unaccent(COALESCE(f.descricao, '')) ILIKE secretaria.f_unaccent(:letra) AND "
    "secretaria.f_unaccent(COALESCE(f.descricao, '')) ILIKE secretaria.f_unaccent(:busca)"
    " ORDER BY f.mes, f.dia");
// a recurring holiday must exist in every year, so it is tried in a year that is not a leap year
constexpr int AnoComum = 2010;

// The validator takes 0 to 99 while typing; the real ranges of day and month are checked only in
// validar.
QLineEdit *numeroDoisDigitos(QFormLayout *form, const char *nome, const QString &rotulo)
{
    QLineEdit *e = TConstrutorForm::texto(form, nome, rotulo, 2);
    e->setValidator(new QIntValidator(0, 99, e));
    return e;
}

// The typed number, or NULL when the field is blank.
QVariant inteiro(const QLineEdit *e) { return e->text().isEmpty() ? QVariant() : QVariant(e->text().toInt()); }
} // namespace

const TDescritorTela TfrmFeriados::Descritor({.itens = {"btFeriados"},
                                              .controle = QStringLiteral("feriados"),
                                              .area = QStringLiteral("Cadastro"),
                                              .modo = ModoAbertura::JanelaCadastro,
                                              .fabrica = construirTela<TfrmFeriados>});

TfrmFeriados::TfrmFeriados(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmFeriados"));
    setWindowTitle(QStringLiteral("Cadastro de feriados..."));
    // The register's table and log table are the same.
    definirTabela(QStringLiteral("secretaria.feriados"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("dia"), QStringLiteral("Dia")},
                                {QStringLiteral("mes"), QStringLiteral("Mês")},
                                {QStringLiteral("descricao"), QStringLiteral("Descrição")}});
    auto *form = new QFormLayout(pCampos);
    edtDia = numeroDoisDigitos(form, "edtDia", QStringLiteral("Dia:"));
    edtMes = numeroDoisDigitos(form, "edtMes", QStringLiteral("Mês:"));
    edtDescricao = TConstrutorForm::texto(form, "edtDescricao", QStringLiteral("Descrição:"), 100);
    Registro.vincular(edtDia, QStringLiteral("dia"));
    Registro.vincular(edtMes, QStringLiteral("mes"));
    Registro.vincular(edtDescricao, QStringLiteral("descricao"));
    definirMensagensExclusao(QStringLiteral("O Feriado foi removido com sucesso!"),
                             QStringLiteral("O Feriado não pode ser excluído, pois está sendo usado!"));
    ativarLog(QStringLiteral("secretaria.feriados"), QStringLiteral("Cadastro de Feriado"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TfrmFeriados::validar()
{
    TValidacao v;
    v.validarString(QStringLiteral("Descrição"), edtDescricao->text());
    // A blank field becomes a null value, and validarInteiro then receives a null rather than a
    // zero.
    const QVariant mes = inteiro(edtMes), dia = inteiro(edtDia);
    v.validarInteiro(QStringLiteral("Mês"), mes, 1, 12);
    v.validarInteiro(QStringLiteral("Dia"), dia, 1, 31);
    // The date test runs only when both numbers are present and in range. That way, an
    // out-of-range or blank field gets only its own message and not a second one about the date.
    const bool numerosValidos = !mes.isNull() && !dia.isNull() && mes.toInt() >= 1 && mes.toInt() <= 12
        && dia.toInt() >= 1 && dia.toInt() <= 31;
    // 29/2 fails because AnoComum is not a leap year, and 31/4 fails in any year; 28/2 and 31/12
    // pass.
    if (numerosValidos && !QDate(AnoComum, mes.toInt(), dia.toInt()).isValid())
        v.AdicionarMensagemErro(QStringLiteral("O dia e mês inserido não corresponde a uma data válida!"));
    return v.Resultado();
}

void TfrmFeriados::gravar()
{
    // Two holidays with the same day and month are refused by the table's unique key, and this
    // shows the matching message.
    TCamposCalendario::gravarSemRepetir(
        Registro, QStringLiteral("Erro: "),
        QStringLiteral("O Feriado não pode ser adicionado, pois já existe um feriado com o mesmo dia e mês!"));
}
