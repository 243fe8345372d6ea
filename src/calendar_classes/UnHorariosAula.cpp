/*
 * Register of class times per regime, each with a time, a period of the day and a Saturday clash
 * flag. The regime filter limits the list and also sets the regime that new records start with. A
 * time is checked in two steps: while typing, an impossible time is reset to midnight, and on
 * save, an invalid or, for a new record, midnight time is refused. A repeated regime and time
 * shows the register's own message.
 */
#include "UnHorariosAula.h"

#include "UnCamposCalendario.h"
#include "cadastros/UnCamposCadastro.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTime>
#include <QToolButton>

namespace {
// :regime of 0 lists every regime. verifica_choque turns the boolean into Sim or Não for display,
// while permite_choque stays as the boolean.
const QString SqlLista = QStringLiteral(
    "SELECT ha.id, ha.regime_id, r.descricao, ha.horario, ha.periodo_dia, ha.permite_choque,"
    " CASE WHEN ha.permite_choque THEN 'Sim' ELSE 'Não' END AS verifica_choque"
    " FROM secretaria.horarios_aula ha JOIN secretaria.regimes r ON r.id = ha.regime_id"
    " WHERE (:regime = 0 OR r.id = :regime) AND secretaria.f_unaccent(r.descricao) ILIKE secretaria.f_unaccent(:letra)"
    " AND secretaria.f_unaccent(r.descricao) ILIKE secretaria.f_unaccent(:busca) ORDER BY r.descricao, ha.horario");
const QString TituloErro = QStringLiteral("Erro: ");
// Meianoite is the default time of a new record and the value an impossible time is reset to. On
// insert it counts as not filled.
const QString Meianoite = QStringLiteral("00:00");
const QString FormatoHora = QStringLiteral("HH:mm");
} // namespace

const TDescritorTela TfrmHorariosAula::Descritor({.itens = {"btHorariosAula"},
                                                  .controle = QStringLiteral("horario_aula"),
                                                  .area = QStringLiteral("cadastro"),
                                                  .modo = ModoAbertura::JanelaCadastro,
                                                  .fabrica = construirTela<TfrmHorariosAula>});

TfrmHorariosAula::TfrmHorariosAula(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmHorariosAula"));
    setWindowTitle(QStringLiteral("Cadastro de horários de aula..."));
    definirTabela(QStringLiteral("secretaria.horarios_aula"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("descricao"), QStringLiteral("Regime")},
                                {QStringLiteral("horario"), QStringLiteral("Horário")},
                                {QStringLiteral("periodo_dia"), QStringLiteral("Período")},
                                {QStringLiteral("verifica_choque"), QStringLiteral("Verifica choque sábado")}});
    cbFiltroRegime = TCamposCalendario::filtro(this, QStringLiteral("Regime:"), "cbFiltroRegime",
                                               "btLimparFiltroRegime", &btLimparFiltroRegime);

    using namespace TConstrutorForm;
    auto *form = new QFormLayout(pCampos);
    cbRegime = lista(form, "cbRegime", QStringLiteral("Regime:"));
    edtHorario = texto(form, "edtHorario", QStringLiteral("Horário:"));
    // The mask takes only digits, so 24:30 or 12:75 can still be typed; edtHorarioChange catches
    // those.
    edtHorario->setInputMask(QStringLiteral("99:99;_"));
    cbPeriodoDia = lista(form, "cbPeriodoDia", QStringLiteral("Período:"));
    cbPeriodoDia->addItems({QString(), QStringLiteral("MANHA"), QStringLiteral("TARDE"), QStringLiteral("NOITE")});
    chkPermiteChoque = new QCheckBox(QStringLiteral("Verifica choque no sábado"), pCampos);
    chkPermiteChoque->setObjectName(QStringLiteral("chkPermiteChoque"));
    form->addRow(QString(), chkPermiteChoque);
    Registro.vincular(cbRegime, QStringLiteral("regime_id"));
    Registro.vincular(edtHorario, QStringLiteral("horario"));
    Registro.vincular(cbPeriodoDia, QStringLiteral("periodo_dia"));
    Registro.vincular(chkPermiteChoque, QStringLiteral("permite_choque"));

    TCamposCadastro::carregar(cbFiltroRegime, sessao.Conexao, TListasReferencia::SqlRegimes);
    TCamposCadastro::carregar(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimes);
    // This runs once before the signal is connected, so the defaults are already set when the
    // window opens. The list is not filtered yet because the window is still hidden.
    cbFiltroRegimeChange();
    conectarProtegido(cbFiltroRegime, &QComboBox::currentIndexChanged, this, &TfrmHorariosAula::cbFiltroRegimeChange);
    conectarProtegido(edtHorario, &QLineEdit::textEdited, this, &TfrmHorariosAula::edtHorarioChange);

    // the class-time register keeps its own wording of the audit observations
    ativarLog(QStringLiteral("secretaria.horarios_aula"), QStringLiteral("Cadastro de Horário"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmHorariosAula::filtrar()
{
    Parametros p = parametrosBusca();
    p.insert(QStringLiteral("regime"), TCamposCadastro::idEscolhido(cbFiltroRegime));
    QueryLista->abrir(p);
}

void TfrmHorariosAula::filtrarRegime(int regime)
{
    // The panel is shown with the regime chosen. A reload then depends on the selection's change
    // signal reaching cbFiltroRegimeChange.
    TCamposCadastro::escolher(cbFiltroRegime, regime);
    btFiltrar->setChecked(true);
    pFiltrar->show();
}

void TfrmHorariosAula::cbFiltroRegimeChange()
{
    const int regime = TCamposCadastro::idEscolhido(cbFiltroRegime);
    // A new record takes the filtered regime, 00:00 and the clash check on. With no regime
    // filtered, the id is 0 and the regime stays null, so the person must pick one.
    Registro.definirPadroes({{QStringLiteral("horario"), Meianoite},
                             {QStringLiteral("permite_choque"), true},
                             {QStringLiteral("regime_id"), regime ? QVariant(regime) : QVariant()}});
    // The list is reloaded only while the window is shown, which skips the call made during
    // construction.
    if (isVisible())
        filtrar();
}

void TfrmHorariosAula::edtHorarioChange()
{
    // The check returns while the mask is still incomplete, and when the time is valid. Only a
    // complete but impossible time is reset: 24:30 shows the message and becomes 00:00.
    if (!edtHorario->hasAcceptableInput() || QTime::fromString(edtHorario->text(), FormatoHora).isValid())
        return;
    TMensagens::erro(TituloErro, QStringLiteral("O Horário não pode ser maior que 23:59h!"));
    edtHorario->setText(Meianoite);
}

bool TfrmHorariosAula::validar()
{
    TValidacao v;
    v.validarTextoComboBox(QStringLiteral("Regime"), cbRegime->currentText());
    v.validarTextoComboBox(QStringLiteral("Período"), cbPeriodoDia->currentText());
    // 00:00 is refused only when inserting, so an existing record at midnight can still be saved
    // after editing. Incomplete text fails the fromString test in either state.
    const bool novo = Registro.estado() == TRegistro::Estado::Inserindo;
    if (!QTime::fromString(edtHorario->text(), FormatoHora).isValid() || (novo && edtHorario->text() == Meianoite))
        v.AdicionarMensagemErro(QStringLiteral("O campo Horário não foi preenchido!"));
    return v.Resultado();
}

void TfrmHorariosAula::gravar()
{
    // A second class time with the same regime and time breaks the table's unique key, and this
    // shows the message instead.
    TCamposCalendario::gravarSemRepetir(Registro, TituloErro,
                                        QStringLiteral("O Horário de Aula não pode ser adicionado, pois já existe um "
                                                       "horário de aula com o mesmo regime e horário!"));
}
