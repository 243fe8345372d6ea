/*
 * Shows the classes offered in one academic period so that one can be picked for an enrolment. The
 * owner calls carregar with a period: it stores the period, refills the course box with the
 * courses that have classes in it, and loads the offering. Choosing a course reloads the offering
 * through carregarOferta, and procurar moves the selection to a discipline by its name. Matricular
 * only emits matricularPedido; the owner then reads grupoAtual and justificativa. Until carregar
 * runs, FPeriodo stays 0.
 */
#include "UnMatricularAdicionar.h"

#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Courses responsible for at least one class of the period, without repeats, labelled "[code]
// name". COALESCE keeps the bracketed code when the course has no current record, since joining
// text to NULL with || gives NULL. Rows are ordered by record name, then by the label in column 2.
const QString SqlCursos = QStringLiteral(
    "SELECT DISTINCT c.id, '[' || c.codigo || '] ' || COALESCE(rc.nome, '') AS nome, rc.nome AS ordem "
    "  FROM secretaria.turmas t "
    "  JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "  LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    " WHERE t.periodo_letivo_id = :periodo ORDER BY rc.nome, 2");
// Offered rows of the period, leaving out classes marked cancelled; a NULL cancelada counts as not
// cancelled. The closing space lets CondicaoCurso be appended directly.
const QString SqlOferta = QStringLiteral(
    "SELECT v.id, CASE WHEN t.encerrado THEN 'Sim' ELSE 'Não' END AS encerrada, v.semestre_oferta, "
    "       v.cd_disciplina, v.disciplina, v.turma, v.tt_vagas, v.tt_vagas_fora, v.vagas_geral_sobrando, "
    "       v.vagas_fora_sobrando, v.horarios_por_grupo "
    "  FROM secretaria.view_oferta v JOIN secretaria.turmas t ON t.id = v.turma_id "
    " WHERE v.periodo_letivo_id = :periodo AND NOT COALESCE(t.cancelada, false) ");
// Pieces are joined as SqlOferta, then CondicaoCurso if a course is chosen, then OrdemOferta, so
// ORDER BY always comes last.
const QString CondicaoCurso = QStringLiteral("AND v.curso_id = :curso ");
const QString OrdemOferta = QStringLiteral(" ORDER BY v.disciplina, v.turma, v.id");
} // namespace

TPainelAdicionarMatricula::TPainelAdicionarMatricula(TSessao &sessao, QWidget *parent)
    : QWidget(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("pnAdicionar"));
    cbCurso = new QComboBox(this);
    cbCurso->setObjectName(QStringLiteral("cbCurso"));
    auto *grade = new TGradeBusca(FSessao.Conexao, this, QStringLiteral("ListaOferta"));
    gridOferta = grade->grid;
    gridOferta->setObjectName(QStringLiteral("gridOferta"));
    ListaOferta = grade->lista;
    // The optional third value sets a column width, given here only for the name and schedule
    // columns.
    ListaOferta->definirColunas({{QStringLiteral("encerrada"), QStringLiteral("Encerrada")},
                                 {QStringLiteral("semestre_oferta"), QStringLiteral("sem.")},
                                 {QStringLiteral("cd_disciplina"), QStringLiteral("Código")},
                                 {QStringLiteral("disciplina"), QStringLiteral("Nome"), 260},
                                 {QStringLiteral("turma"), QStringLiteral("Turma")},
                                 {QStringLiteral("tt_vagas"), QStringLiteral("Total vagas")},
                                 {QStringLiteral("tt_vagas_fora"), QStringLiteral("Total vagas externas")},
                                 {QStringLiteral("vagas_geral_sobrando"), QStringLiteral("Vagas gerais restantes")},
                                 {QStringLiteral("vagas_fora_sobrando"), QStringLiteral("Vagas externas restantes")},
                                 {QStringLiteral("horarios_por_grupo"), QStringLiteral("Horários"), 220}});
    TGradeBusca::pintarLinhasImpares(gridOferta);
    edtProcurar = new QLineEdit(this);
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    btProcurar = TConstrutorForm::botao("btProcurar", QStringLiteral("Procurar"), this);
    edtJustificativa = new QLineEdit(this);
    edtJustificativa->setObjectName(QStringLiteral("edtJustificativa"));
    edtJustificativa->setPlaceholderText(
        QStringLiteral("Informe uma justificativa para esta matricula extraordinaria"));
    btMatricular = TConstrutorForm::botao("btMatricular", QStringLiteral("Matricular"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("Fechar"), this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Curso"), this));
    topo->addWidget(cbCurso, 1);
    topo->addWidget(edtProcurar);
    topo->addWidget(btProcurar);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Justificativa:"), this));
    rodape->addWidget(edtJustificativa, 1);
    rodape->addWidget(btMatricular);
    rodape->addWidget(btFechar);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addLayout(topo);
    coluna->addWidget(gridOferta, 1);
    coluna->addLayout(rodape);

    using T = TPainelAdicionarMatricula;
    // activated fires only on the user's choice, so refilling the box in carregar does not reload
    // the offering here.
    conectarProtegido(cbCurso, &QComboBox::activated, this, &T::carregarOferta);
    conectarProtegido(btProcurar, &QPushButton::clicked, this, [this] { procurar(edtProcurar->text()); });
    conectarProtegido(edtProcurar, &QLineEdit::returnPressed, this, [this] { procurar(edtProcurar->text()); });
    // Only forwarded as a signal: the panel itself enrols nobody.
    connect(btMatricular, &QPushButton::clicked, this, &T::matricularPedido);
    // Fechar only hides the panel. Its course, offering and justification stay until the next
    // carregar.
    connect(btFechar, &QPushButton::clicked, this, &QWidget::hide);
}

void TPainelAdicionarMatricula::carregar(int periodo)
{
    FPeriodo = periodo;
    // Signals stay blocked while the box is cleared and refilled, and the offering is loaded once,
    // explicitly, at the end.
    const QSignalBlocker bloqueio(cbCurso);
    cbCurso->clear();
    cbCurso->addItem(QStringLiteral("Todos..."), 0);
    QSqlQuery q = FSessao.Conexao.executar(SqlCursos, {{QStringLiteral("periodo"), periodo}});
    while (q.next())
        cbCurso->addItem(q.value(1).toString(), q.value(0));
    carregarOferta();
}

void TPainelAdicionarMatricula::carregarOferta()
{
    Parametros p{{QStringLiteral("periodo"), FPeriodo}};
    QString sql = SqlOferta;
    if (const int curso = cbCurso->currentData().toInt(); curso != 0) {
        sql += CondicaoCurso;
        p.insert(QStringLiteral("curso"), curso);
    }
    ListaOferta->abrir(sql + OrdemOferta, p);
}

int TPainelAdicionarMatricula::grupoAtual() const
{
    // Gives 0 when the list has no current record, such as an empty offering.
    return ListaOferta->temRegistro() ? ListaOferta->chaveAtual().toInt() : 0;
}

QString TPainelAdicionarMatricula::justificativa() const { return edtJustificativa->text(); }

void TPainelAdicionarMatricula::procurar(const QString &texto)
{
    // Empty text changes nothing and keeps the current selection.
    if (texto.isEmpty())
        return;
    const TModeloLista *modelo = ListaOferta->modelo();
    const int coluna = modelo->record().indexOf(QStringLiteral("disciplina"));
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        if (modelo->data(modelo->index(linha, coluna)).toString().startsWith(texto, Qt::CaseInsensitive)) {
            gridOferta->setCurrentIndex(modelo->index(linha, coluna));
            // Brings the selected row into view; return stops at the first match.
            gridOferta->scrollTo(gridOferta->currentIndex());
            return;
        }
}
