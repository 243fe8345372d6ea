/*
 * Selection form for a regime and then one period and one course of that regime, plus an "all
 * courses" tick that stays hidden unless the caller shows it. Choosing a regime refills both
 * dependent boxes from the same parameter. The readers return 0 while a box has nothing chosen.
 */
#include "UnSelecaoCursoPeriodoLetivo.h"

#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "forms/UnCaixaLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {

// A box with no current item gives 0. Data that does not convert to an int also gives 0.
int chave(const QComboBox *caixa) { return caixa->currentIndex() < 0 ? 0 : caixa->currentData().toInt(); }
} // namespace

TfrmSelecaoCursoPeriodoLetivo::TfrmSelecaoCursoPeriodoLetivo(TSessao &sessao, QWidget *parent)
    : TfrmSelecaoRelatorio(sessao, QStringLiteral("btVerRelatorio"), QStringLiteral("Ver relatório"), parent)
{
    setObjectName(QStringLiteral("frmSelecaoCursoPeriodoLetivo"));
    cbRegime = new QComboBox(this);
    cbRegime->setObjectName(QStringLiteral("cbRegime"));
    cbPeriodo = new QComboBox(this);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    cbCurso = new QComboBox(this);
    cbCurso->setObjectName(QStringLiteral("cbCurso"));
    cbCurso->setMinimumWidth(360);
    chkTodosCursos = new QCheckBox(QStringLiteral("Todos os cursos"), this);
    chkTodosCursos->setObjectName(QStringLiteral("chkTodosCursos"));
    campos->addRow(QStringLiteral("Regime :"), cbRegime);
    campos->addRow(QStringLiteral("Periodo :"), cbPeriodo);
    campos->addRow(QStringLiteral("Curso :"), cbCurso);
    campos->addRow(QString(), chkTodosCursos);
    mostrarTodosCursos(false);
    avisarEnquantoVazia(cbPeriodo, cbRegime, QStringLiteral("Escolha o regime"));
    avisarEnquantoVazia(cbCurso, cbRegime, QStringLiteral("Escolha o regime"));
    connect(cbRegime, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { regimeEscolhido(); }); });
}

void TfrmSelecaoCursoPeriodoLetivo::mostrarTodosCursos(bool visivel) { campos->setRowVisible(chkTodosCursos, visivel); }

void TfrmSelecaoCursoPeriodoLetivo::carregar()
{
    preencherCaixa(cbRegime, sessao.Conexao, TListasReferencia::SqlRegimes);
}

void TfrmSelecaoCursoPeriodoLetivo::regimeEscolhido()
{
    // The current regime is read directly because activated fires only after an item has been
    // chosen. The one parameter set feeds both queries below.
    const Parametros regime{{QStringLiteral("regime"), cbRegime->currentData()}};
    preencherCaixa(cbPeriodo, sessao.Conexao, TListasReferencia::SqlPeriodosRecentesDoRegime, regime);
    preencherCaixa(cbCurso, sessao.Conexao, TListasReferencia::SqlCursosDoRegime, regime);
}

int TfrmSelecaoCursoPeriodoLetivo::periodo() const { return chave(cbPeriodo); }
int TfrmSelecaoCursoPeriodoLetivo::curso() const { return chave(cbCurso); }
bool TfrmSelecaoCursoPeriodoLetivo::todosCursos() const { return chkTodosCursos->isChecked(); }
