/*
 * Shows a group's attendance in a dialog with one tab per month. The constructor reads three
 * things once: the group's enrolments, the lessons of that group and of its class's theory groups,
 * and every recorded absence of those enrolments. Lessons are kept in FAulas in date order, and
 * absences are kept in FFaltas as (lesson id, enrolment id) pairs. One tab is made for each
 * calendar month found among the lessons. mostrarFrequencia rebuilds the lower grid from memory
 * whenever the selected student or month changes, and nothing is written back.
 */
#include "UnFrequenciaDiario.h"

#include "UnCabecalhoTurma.h"
#include "UnGradesEncerramento.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Seven fields: the enrolment id (kept as the row key, not shown), the five displayed columns, and
// the raw situation code used to grey out cancelled enrolments.
const QString SqlAlunos = QStringLiteral(
    "SELECT m.id, m.cursa_curso_id, cc.rga, a.nome, m.faltas, "
    "CASE m.situacao WHEN 1 THEN 'Ativa' WHEN 2 THEN 'Cancelada' ELSE m.situacao::text END, m.situacao "
    "FROM secretaria.matriculas m JOIN secretaria.cursa_curso cc ON cc.id = m.cursa_curso_id "
    "JOIN secretaria.academicos a ON a.id = cc.academico_id WHERE m.grupo_id = :grupo ORDER BY a.nome, m.id");
// the group's own lessons and the theory's
const QString SqlAulas = QStringLiteral(
    "SELECT a.id, a.data, COALESCE(a.hora, ma.horario), g.nome FROM secretaria.aulas a "
    "JOIN secretaria.modulos_aula ma ON ma.id = a.modulo_aula_id JOIN secretaria.grupos g ON g.id = ma.grupo_id "
    "WHERE g.turma_id = (SELECT turma_id FROM secretaria.grupos WHERE id = :grupo) "
    "AND (g.id = :grupo OR g.tipo = 'T') AND a.data IS NOT NULL ORDER BY a.data, 3, a.id");
// Every absence of the group's enrolments, whatever group the lesson belongs to, so absences in
// the theory lessons listed by SqlAulas are found too.
const QString SqlFaltas = QStringLiteral(
    "SELECT f.aula_id, f.matricula_id FROM secretaria.faltas f "
    "JOIN secretaria.matriculas m ON m.id = f.matricula_id WHERE m.grupo_id = :grupo");
// Indexed by month - 1 to title the tabs.
const QStringList Meses = {QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
                           QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
                           QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
                           QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
// Background of an absent ("F") cell.
const QColor FundoFalta(0xFF, 0x71, 0x71);
// Text colour of every cell in a cancelled enrolment's row.
const QColor TextoCancelada(0x99, 0x99, 0x99);
// Month key used both as tab data and as the lesson filter: year * 100 + month. December of year Y
// gives Y*100+12 and the next January gives (Y+1)*100+1, so keys stay unique and in calendar
// order.
int mes(const QDate &d) { return d.year() * 100 + d.month(); }
} // namespace

const TDescritorTela TfrmFrequenciaDiario::Descritor({.modo = ModoAbertura::Modal,
                                                      .fabrica = construirFicha<TfrmFrequenciaDiario>});

TfrmFrequenciaDiario::TfrmFrequenciaDiario(TSessao &sessao, const QVariant &grupo, QWidget *parent)
    : QDialog(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("frmFrequenciaDiario"));
    setWindowTitle(QStringLiteral("Frequencia"));
    resize(1000, 650);
    cabecalho = new TCabecalhoTurma(this);
    tabMeses = new QTabBar(this);
    tabMeses->setObjectName(QStringLiteral("tabMeses"));
    tabMeses->setExpanding(false);
    modeloAlunos = TGradesEncerramento::modelo({QStringLiteral("#cc"), QStringLiteral("RGA"), QStringLiteral("Nome"),
                                                QStringLiteral("Faltas"), QStringLiteral("Situação")},
                                               this);
    gridAlunos = TGradesEncerramento::grade(this, "gridAlunos", modeloAlunos);
    modeloFrequencia = TGradesEncerramento::modelo({QStringLiteral("Dia"), QStringLiteral("Aula"),
                                                    QStringLiteral("Turma"), QStringLiteral("Frequência")},
                                                   this);
    gridFrequencia = TGradesEncerramento::grade(this, "gridFrequencia", modeloFrequencia);
    btSair = TConstrutorForm::botao("btSair", QStringLiteral("Sair"), this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho);
    raiz->addWidget(tabMeses);
    raiz->addWidget(gridAlunos, 1);
    raiz->addWidget(gridFrequencia, 1);
    raiz->addWidget(btSair, 0, Qt::AlignRight);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    TMensagens::proteger([this, grupo] {
        const Parametros p{{QStringLiteral("grupo"), grupo.toInt()}};
        cabecalho->carregar(FSessao, grupo.toInt(), true);
        QSqlQuery a = FSessao.Conexao.executar(SqlAlunos, p);
        while (a.next()) {
            QList<QStandardItem *> linha;
            for (int c = 1; c <= 5; ++c)
                linha << new QStandardItem(a.value(c).toString());
            // The enrolment id goes on the first cell's Qt::UserRole, which is where
            // TGradesEncerramento::chave reads it in mostrarFrequencia.
            linha.first()->setData(a.value(0), Qt::UserRole);
            // Code 2 is the situation the query labels 'Cancelada'; the whole row is struck out
            // and greyed but can still be selected.
            if (a.value(6).toInt() == 2)
                for (QStandardItem *item : linha) {
                    QFont f = item->font();
                    f.setStrikeOut(true);
                    item->setFont(f);
                    item->setForeground(TextoCancelada);
                }
            modeloAlunos->appendRow(linha);
        }
        QSqlQuery q = FSessao.Conexao.executar(SqlAulas, p);
        // Lessons arrive sorted by date, time and id; the tab loop below relies on that order to
        // add each month only once.
        while (q.next())
            FAulas << Aula{q.value(0).toInt(), q.value(1).toDate(), q.value(2).toString(), q.value(3).toString()};
        QSqlQuery f = FSessao.Conexao.executar(SqlFaltas, p);
        while (f.next())
            FFaltas.insert({f.value(0).toInt(), f.value(1).toInt()});
    });
    {
        // The tab bar's signals stay blocked while tabs are added and the last one is selected.
        const QSignalBlocker bloqueio(tabMeses);
        // A tab is added only when a lesson's month differs from the last tab's, so sorted lessons
        // give one tab per month. Lessons in months 3, 3 and 4 yield two tabs, and a month with no
        // lesson gets no tab.
        for (const Aula &a : std::as_const(FAulas))
            if (tabMeses->count() == 0 || tabMeses->tabData(tabMeses->count() - 1).toInt() != mes(a.data))
                tabMeses->setTabData(tabMeses->addTab(Meses[a.data.month() - 1] + u'/' + QString::number(a.data.year())),
                                     mes(a.data));
        // The latest month is selected; with no lessons the index becomes -1, which
        // mostrarFrequencia treats as nothing to show.
        tabMeses->setCurrentIndex(tabMeses->count() - 1);
    }
    connect(tabMeses, &QTabBar::currentChanged, this, [this] { mostrarFrequencia(); });
    connect(gridAlunos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostrarFrequencia(); });
    // Selecting the first student fires currentRowChanged, and that fills the lesson grid.
    if (modeloAlunos->rowCount() > 0)
        gridAlunos->setCurrentIndex(modeloAlunos->index(0, 0));
    // The explicit call covers an empty student list, where no row change fires but the lesson
    // grid must still be cleared.
    mostrarFrequencia();
}

void TfrmFrequenciaDiario::mostrarFrequencia()
{
    // The grid is emptied first, so an early return below leaves it blank rather than showing the
    // previous student's lessons.
    modeloFrequencia->removeRows(0, modeloFrequencia->rowCount());
    const QModelIndex aluno = gridAlunos->currentIndex();
    if (!aluno.isValid() || tabMeses->currentIndex() < 0)
        return;
    const int matricula = TGradesEncerramento::chave(modeloAlunos, aluno.row());
    const int escolhido = tabMeses->tabData(tabMeses->currentIndex()).toInt();
    // Keeps only lessons whose month key matches the tab's data, one row each, present unless the
    // (lesson id, enrolment id) pair is in FFaltas. If FFaltas holds (7, 3), lesson 7 shows "F" on
    // the absence background for enrolment 3 and "P" for everyone else.
    for (const Aula &a : std::as_const(FAulas)) {
        if (mes(a.data) != escolhido)
            continue;
        const bool falta = FFaltas.contains({a.id, matricula});
        auto *frequencia = new QStandardItem(falta ? QStringLiteral("F") : QStringLiteral("P"));
        if (falta)
            frequencia->setBackground(FundoFalta);
        modeloFrequencia->appendRow({new QStandardItem(QString::number(a.data.day())), new QStandardItem(a.hora),
                                     new QStandardItem(a.turma), frequencia});
    }
}
