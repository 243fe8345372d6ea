/*
 * Shows the active enrolments of the class behind one group so that chosen closed ones can be
 * reopened, together with the class when that leaves none closed. The constructor builds the
 * header labels, a checkable grid and the buttons, then carregar fills both from the database.
 * Ticking a row, by hand, through marcarTodos or through marcarMatricula, fires itemChanged, which
 * makes pintar recolour that row. reabrir collects the ticked ids and runs both reopening
 * operations in one transaction. Which rows count as closed is read back from the Situação
 * column's text, written once by carregar.
 */
#include "UnReabrirTurmas.h"

#include "UnGradesEncerramento.h"
#include "UnOperacoesEncerramento.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// carregar reads these columns by position: class id, discipline, group name, responsible course
// (empty when the class has none, through the LEFT JOINs and COALESCE) and 'Sim' or 'Não' for
// closed.
const QString SqlTurma = QStringLiteral(
    "SELECT t.id, d.codigo || ' - ' || d.nome, g.nome, COALESCE(c.codigo || ' - ' || rc.nome, ''), "
    "CASE WHEN t.encerrado THEN 'Sim' ELSE 'Não' END FROM secretaria.grupos g "
    "JOIN secretaria.turmas t ON t.id = g.turma_id "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = t.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id JOIN secretaria.disciplinas d ON d.id = em.disciplina_id "
    "LEFT JOIN secretaria.cursos c ON c.id = t.curso_resp_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual WHERE g.id = :grupo");
// the whole class's enrolments: its closing took every group, so its reopening answers for all of them
const QString SqlMatriculas = QStringLiteral(
    "SELECT m.id, tp.sigla, cc.rga, a.nome, m.resultado, m.nota_fechada FROM secretaria.matriculas m "
    "JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id "
    "JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "LEFT JOIN secretaria.tipos_ocorrencia tp ON tp.id = cc.ultima_ocorrencia_id "
    "WHERE g.turma_id = :turma AND m.situacao = 1 ORDER BY a.nome, m.id");
// Background of every cell in a ticked row, set by pintar.
const QColor FundoMarcada(0x7F, 0x9D, 0xB9);
// Situação text of a closed enrolment. marcarTodos, marcarMatricula and reabrir compare against it
// to tell closed rows from open ones.
const QString Fechada = QStringLiteral("Fechada");
} // namespace

const TDescritorTela TfrmReabrirTurmas::Descritor({.modo = ModoAbertura::Modal,
                                                   .fabrica = construirFicha<TfrmReabrirTurmas>});

// A grupo that does not convert to an int becomes 0.
TfrmReabrirTurmas::TfrmReabrirTurmas(TSessao &sessao, const QVariant &grupo, QWidget *parent)
    : QDialog(parent), FSessao(sessao), FGrupo(grupo.toInt())
{
    setObjectName(QStringLiteral("frmReabrirTurmas"));
    setWindowTitle(QStringLiteral("Reabertura de turmas..."));
    resize(800, 560);
    auto *cabecalho = TConstrutorForm::grupo("gbTurma", QStringLiteral("Turma"), this);
    auto *form = new QFormLayout(cabecalho);
    lbDisciplina = TConstrutorForm::valor(form, "lbDisciplina", QStringLiteral("Disciplina"));
    lbTurma = TConstrutorForm::valor(form, "lbTurma", QStringLiteral("Turma"));
    lbCurso = TConstrutorForm::valor(form, "lbCurso", QStringLiteral("Curso"));
    lbEncerrada = TConstrutorForm::valor(form, "lbEncerrada", QStringLiteral("Encerrada"));
    // Seven headers in the order of the Coluna enum. The first is blank because that column only
    // holds the check box.
    modelo = TGradesEncerramento::modelo({QString(), QStringLiteral("#"), QStringLiteral("Ocr."), QStringLiteral("RGA"),
                                          QStringLiteral("Nome"), QStringLiteral("Res."), QStringLiteral("Situação")},
                                         this);
    grid = TGradesEncerramento::grade(this, "grid", modelo);
    chkMarcarTodos = new QCheckBox(QStringLiteral("Marcar todos"), this);
    chkMarcarTodos->setObjectName(QStringLiteral("chkMarcarTodos"));
    btReabrir = TConstrutorForm::botao("btReabrir", QStringLiteral("Reabrir"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("Fechar"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(chkMarcarTodos);
    rodape->addStretch();
    rodape->addWidget(btReabrir);
    rodape->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho);
    raiz->addWidget(grid, 1);
    raiz->addLayout(rodape);
    conectarProtegido(chkMarcarTodos, &QCheckBox::toggled, this, [this] { marcarTodos(chkMarcarTodos->isChecked()); });
    acionarProtegido({btReabrir}, this, &TfrmReabrirTurmas::reabrir);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Each tick change recolours its row. carregar and pintar block the model's signals while they
    // work, so only changes made after loading reach this.
    connect(modelo, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) { pintar(item->row()); });
    TMensagens::proteger([this] { carregar(); });
}

// If the group has no row, FTurma stays 0 and btReabrir is disabled. reabrir also returns early in
// that case.
void TfrmReabrirTurmas::carregar()
{
    QSqlQuery turma = FSessao.Conexao.executar(SqlTurma, {{QStringLiteral("grupo"), FGrupo}});
    if (turma.next()) {
        FTurma = turma.value(0).toInt();
        lbDisciplina->setText(turma.value(1).toString());
        lbTurma->setText(turma.value(2).toString());
        lbCurso->setText(turma.value(3).toString());
        lbEncerrada->setText(turma.value(4).toString());
    }
    btReabrir->setEnabled(FTurma > 0);
    // Blocks itemChanged while rows are built, so setCheckState on each new check item does not
    // call pintar.
    const QSignalBlocker bloqueio(modelo);
    QSqlQuery q = FSessao.Conexao.executar(SqlMatriculas, {{QStringLiteral("turma"), FTurma}});
    while (q.next()) {
        // Column 5 (nota_fechada) only decides whether the row can be ticked and what its Situação
        // column shows. It is not displayed itself.
        const bool fechada = q.value(5).toInt() != 0;
        auto *marca = new QStandardItem;
        // an enrolment already open has nothing to reopen
        marca->setFlags(fechada ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                                : Qt::ItemIsSelectable);
        marca->setCheckState(Qt::Unchecked);
        // The enrolment id travels in the check item, so marcarMatricula and reabrir need no other
        // column.
        marca->setData(q.value(0), Qt::UserRole);
        QList<QStandardItem *> linha{marca};
        // Query columns 0 to 4 (id, occurrence code, RGA, name, result) fill ColId to
        // ColResultado.
        for (int c = 0; c < 5; ++c)
            linha << new QStandardItem(q.value(c).toString());
        linha << new QStandardItem(fechada ? Fechada : QStringLiteral("Aberta"));
        modelo->appendRow(linha);
    }
    grid->resizeColumnsToContents();
}

void TfrmReabrirTurmas::pintar(int linha)
{
    // setBackground would emit itemChanged again and re-enter this method. Because the view also
    // misses the change while signals are blocked, the viewport is repainted by hand.
    const QSignalBlocker bloqueio(modelo);
    const bool marcada = modelo->item(linha, ColMarca)->checkState() == Qt::Checked;
    for (int c = 0; c < Colunas; ++c)
        modelo->item(linha, c)->setBackground(marcada ? QBrush(FundoMarcada) : QBrush());
    grid->viewport()->update();
}

// Open rows are skipped by their text, not by their flags. Each setCheckState emits itemChanged,
// so every affected row is recoloured.
void TfrmReabrirTurmas::marcarTodos(bool marcar)
{
    for (int l = 0; l < modelo->rowCount(); ++l)
        if (modelo->item(l, ColSituacao)->text() == Fechada)
            modelo->item(l, ColMarca)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

// Stops at the first closed row with that id. A matching row that is open returns false and stays
// unticked.
bool TfrmReabrirTurmas::marcarMatricula(int matricula)
{
    for (int l = 0; l < modelo->rowCount(); ++l)
        if (modelo->item(l, ColMarca)->data(Qt::UserRole).toInt() == matricula
            && modelo->item(l, ColSituacao)->text() == Fechada) {
            modelo->item(l, ColMarca)->setCheckState(Qt::Checked);
            return true;
        }
    return false;
}

void TfrmReabrirTurmas::reabrir()
{
    if (FTurma == 0)
        return;
    if (TMensagens::perguntar(QStringLiteral("ATENÇÃO"),
                              QStringLiteral("A turma será reaberta e os alunos matriculados selecionados terão sua "
                                             "situação alterada para ABERTO\r\nDeseja realmente reabrir a turma?"),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    QList<int> marcadas;
    bool todasAbertas = true;
    // todasAbertas stays true only if every row is either ticked or already open. Example: two
    // closed rows and one open row with one ticked gives false, so only that enrolment is
    // reopened. With both closed rows ticked, the class is reopened too.
    for (int l = 0; l < modelo->rowCount(); ++l) {
        const bool marcada = modelo->item(l, ColMarca)->checkState() == Qt::Checked;
        if (marcada)
            marcadas << modelo->item(l, ColMarca)->data(Qt::UserRole).toInt();
        todasAbertas = todasAbertas && (marcada || modelo->item(l, ColSituacao)->text() != Fechada);
    }
    TTransacao transacao(FSessao.Conexao);
    if (!marcadas.isEmpty())
        TOperacoesEncerramento::reabrirMatriculas(FSessao.Conexao, marcadas);
    if (todasAbertas)
        TOperacoesEncerramento::reabrir(FSessao.Conexao, FTurma);
    // Reached only after both operations have returned. The dialog is then accepted.
    transacao.confirmar();
    accept();
}
