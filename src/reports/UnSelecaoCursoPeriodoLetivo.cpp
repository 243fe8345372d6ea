#include "UnSelecaoCursoPeriodoLetivo.h"

#include "core/UnMensagens.h"
#include "forms/UnCaixaLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {
const QString SqlRegimes = QStringLiteral("SELECT id, descricao FROM secretaria.regimes ORDER BY descricao");
const QString SqlPeriodos = QStringLiteral(
    "SELECT p.id, a.ano || '/' || p.semestre || '-' || CASE WHEN p.tipo = 'RL' THEN 'Regular' ELSE 'Especial' END "
    "FROM secretaria.periodos_letivos p JOIN secretaria.anos_letivos a ON a.id = p.ano_letivo_id "
    "WHERE a.regime_id = :regime ORDER BY a.ano DESC, p.semestre DESC, p.id DESC LIMIT 10");
const QString SqlCursos = QStringLiteral(
    "SELECT c.id, '[' || c.codigo || ']' || r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE c.regime_id = :regime ORDER BY r.nome, c.id");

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
    connect(cbRegime, &QComboBox::activated, this, [this] { TMensagens::proteger([this] { regimeEscolhido(); }); });
}

void TfrmSelecaoCursoPeriodoLetivo::mostrarTodosCursos(bool visivel) { campos->setRowVisible(chkTodosCursos, visivel); }

void TfrmSelecaoCursoPeriodoLetivo::carregar() { preencherCaixa(cbRegime, sessao.Conexao, SqlRegimes); }

void TfrmSelecaoCursoPeriodoLetivo::regimeEscolhido()
{
    const Parametros regime{{QStringLiteral("regime"), cbRegime->currentData()}};
    preencherCaixa(cbPeriodo, sessao.Conexao, SqlPeriodos, regime);
    preencherCaixa(cbCurso, sessao.Conexao, SqlCursos, regime);
}

int TfrmSelecaoCursoPeriodoLetivo::periodo() const { return chave(cbPeriodo); }
int TfrmSelecaoCursoPeriodoLetivo::curso() const { return chave(cbCurso); }
bool TfrmSelecaoCursoPeriodoLetivo::todosCursos() const { return chkTodosCursos->isChecked(); }
