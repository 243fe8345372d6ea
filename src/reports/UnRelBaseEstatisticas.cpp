/*
 * Builds the filter dialog of the statistics report in three layouts chosen by a Campos value:
 * course only, semester and course, or semester without course. Year, regime and faculty always
 * exist; the optional boxes stay null when absent, and each method that touches them checks for
 * null first. Choosing or clearing a regime reloads faculties and then courses, while choosing or
 * clearing a faculty reloads only courses. parametros turns whatever is chosen into the request
 * string sent on each confirm.
 */
#include "UnRelBaseEstatisticas.h"

#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnCaixaLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Gives 0 when the box has no selection, so the list queries always receive a value for :regime
// and :faculdade.
QVariant chave(const QComboBox *caixa) { return caixa->currentIndex() < 0 ? QVariant(0) : caixa->currentData(); }
} // namespace

// The public constructor delegates to the course-only layout, so this dialog has no semester box.
TfrmRelBaseEstatisticas::TfrmRelBaseEstatisticas(TSessao &sessao, QWidget *parent)
    : TfrmRelBaseEstatisticas(sessao, parent, Campos::Curso)
{
}

TfrmRelBaseEstatisticas::TfrmRelBaseEstatisticas(TSessao &sessao, QWidget *parent, Campos quais)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent)
{
    setObjectName(QStringLiteral("frmRelBaseEstatisticas"));
    setWindowTitle(QStringLiteral("Filtros do relatório..."));
    edtAno = new QSpinBox(this);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    // The range starts at 0; carregar proposes a year through proporPeriodoAberto.
    edtAno->setRange(0, 9999);
    campos->addRow(QStringLiteral("Ano:"), edtAno);
    if (quais != Campos::Curso) {
        cbSemestre = new QComboBox(this);
        cbSemestre->setObjectName(QStringLiteral("cbSemestre"));
        cbSemestre->addItems({QStringLiteral("Todos"), QStringLiteral("1"), QStringLiteral("2")});
        // "Todos" is what shows, yet only a semester picked by hand is sent
        cbSemestre->setPlaceholderText(QStringLiteral("Todos"));
        cbSemestre->setCurrentIndex(-1);
        campos->addRow(QStringLiteral("Semestre:"), cbSemestre);
    }
    cbRegime = adicionarLista(QStringLiteral("Regime:"), QStringLiteral("cbRegime"), QStringLiteral("btLimparRegime"),
                              btLimparRegime);
    cbFaculdade = adicionarLista(QStringLiteral("Faculdade:"), QStringLiteral("cbFaculdade"),
                                 QStringLiteral("btLimparFaculdade"), btLimparFaculdade);
    // SemestreSemCurso is the only layout without a course box, which leaves cbCurso and
    // btLimparCurso null.
    if (quais != Campos::SemestreSemCurso) {
        cbCurso = adicionarLista(QStringLiteral("Curso:"), QStringLiteral("cbCurso"), QStringLiteral("btLimparCurso"),
                                 btLimparCurso);
        connect(btLimparCurso, &QToolButton::clicked, this, [this] { cbCurso->setCurrentIndex(-1); });
    }
    // Faculties are reloaded before courses because the course query reads the faculty box's
    // current selection.
    connect(cbRegime, &QComboBox::activated, this, [this] {
        TMensagens::proteger([this] {
            carregarFaculdades();
            carregarCursos();
        });
    });
    connect(cbFaculdade, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { carregarCursos(); }); });
    connect(btLimparRegime, &QToolButton::clicked, this, [this] { TMensagens::proteger([this] { limparRegime(); }); });
    connect(btLimparFaculdade, &QToolButton::clicked, this,
            [this] { TMensagens::proteger([this] { limparFaculdade(); }); });
}

TfrmRelBaseEstatisticasComSemestre::TfrmRelBaseEstatisticasComSemestre(TSessao &sessao, QWidget *parent)
    : TfrmRelBaseEstatisticas(sessao, parent, Campos::SemestreECurso)
{
    setObjectName(QStringLiteral("frmRelBaseEstatisticasComSemestre"));
}

TfrmRelBaseEstatisticasSemCurso::TfrmRelBaseEstatisticasSemCurso(TSessao &sessao, QWidget *parent)
    : TfrmRelBaseEstatisticas(sessao, parent, Campos::SemestreSemCurso)
{
    setObjectName(QStringLiteral("frmRelBaseEstatisticasSemCurso"));
}

void TfrmRelBaseEstatisticas::carregar()
{
    // Faculties and courses are loaded last, after regimes, because both of their queries read the
    // regime box.
    proporPeriodoAberto(edtAno);
    preencherCaixa(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimes);
    carregarFaculdades();
    carregarCursos();
}

void TfrmRelBaseEstatisticas::carregarFaculdades()
{
    preencherCaixa(cbFaculdade, sessao.Conexao, TListasReferencia::SqlFaculdadesEstatistica,
                   {{QStringLiteral("regime"), chave(cbRegime)}, {QStringLiteral("excluida"), 0}});
}

void TfrmRelBaseEstatisticas::carregarCursos()
{
    // Returns early in the layout that has no course box.
    if (!cbCurso)
        return;
    preencherCaixa(cbCurso, sessao.Conexao, TListasReferencia::SqlCursosEstatistica,
                   {{QStringLiteral("regime"), chave(cbRegime)},
                    {QStringLiteral("faculdade"), chave(cbFaculdade)},
                    {QStringLiteral("excluida"), 0}});
}

// Setting the index in code does not emit activated, so the reloads that the regime handler would
// run are repeated here.
void TfrmRelBaseEstatisticas::limparRegime()
{
    cbRegime->setCurrentIndex(-1);
    carregarFaculdades();
    carregarCursos();
}

void TfrmRelBaseEstatisticas::limparFaculdade()
{
    cbFaculdade->setCurrentIndex(-1);
    carregarCursos();
}

QString TfrmRelBaseEstatisticas::parametros() const
{
    using R = TRelatorioClass;
    QString p = R::parametro(QStringLiteral("numero"), pNumeroRelatorio) + TRelatorioClass(sessao).usuario()
        + R::parametro(QStringLiteral("ano"), edtAno->value());
    if (cbSemestre && cbSemestre->currentIndex() >= 0)
        p += R::parametro(QStringLiteral("semestre"), cbSemestre->currentIndex());
    // Shared guard for optional boxes: a null box, such as cbCurso in SemestreSemCurso, or an
    // empty selection adds nothing.
    const auto escolhido = [&p](const QString &nome, const QComboBox *caixa) {
        if (caixa && caixa->currentIndex() >= 0)
            p += R::parametro(nome, caixa->currentData());
    };
    escolhido(QStringLiteral("regime"), cbRegime);
    escolhido(QStringLiteral("faculdade"), cbFaculdade);
    escolhido(QStringLiteral("curso"), cbCurso);
    return p;
}

// Requests the report with the current parameters on every press; nothing is validated, so a year
// of 0 is passed on as is.
void TfrmRelBaseEstatisticas::confirmar()
{
    pedirRelatorio(QStringLiteral("Estatisticas"), pNomeRelatorio, parametros());
}
