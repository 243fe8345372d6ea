/*
 * Shows every lesson of the class to which a group belongs, in a dialog with one tab per month.
 * The constructor loads the class header and all dated lessons once into FAulas. It then adds a
 * tab each time a lesson falls in a month different from the previous tab's. mostrarMes rebuilds
 * the table from FAulas for the selected month without querying again.
 */
#include "UnAulas.h"

#include "UnCabecalhoTurma.h"
#include "UnGradesEncerramento.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The group is used only to find its class, so lessons of all the class's groups appear. Lessons
// without a date are excluded. The date order is what the month tab loop depends on.
const QString SqlAulas = QStringLiteral(
    "SELECT a.data, g.nome || ' - ' || CASE WHEN g.tipo = 'P' THEN 'Prática' ELSE 'Teórica' END, "
    "COALESCE(pe.nome, ''), COALESCE(ra.conteudo, '') FROM secretaria.aulas a "
    "JOIN secretaria.modulos_aula ma ON ma.id = a.modulo_aula_id JOIN secretaria.grupos g ON g.id = ma.grupo_id "
    "LEFT JOIN cogep.funcionarios f ON f.id = ma.docente_id LEFT JOIN public.estatus e ON e.id = f.estatus_id "
    "LEFT JOIN public.pessoas pe ON pe.id = e.pessoa_id "
    "LEFT JOIN secretaria.registros_aula ra ON ra.id = a.registro_aula_id "
    "WHERE g.turma_id = (SELECT turma_id FROM secretaria.grupos WHERE id = :grupo) AND a.data IS NOT NULL "
    "ORDER BY a.data, a.hora, a.id");
const QStringList Meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                           QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                           QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                           QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
const QStringList DiasSemana = {QStringLiteral("Segunda-feira"), QStringLiteral("Terça-feira"),
                                QStringLiteral("Quarta-feira"),  QStringLiteral("Quinta-feira"),
                                QStringLiteral("Sexta-feira"),   QStringLiteral("Sábado"),
                                QStringLiteral("Domingo")};
// Key as year * 100 + month, so the same month in different years gives different keys; month 3 of
// year Y gives Y * 100 + 3.
int mes(const QDate &d) { return d.year() * 100 + d.month(); }
} // namespace

const TDescritorTela TfrmAulas::Descritor({.modo = ModoAbertura::Modal, .fabrica = construirFicha<TfrmAulas>});

TfrmAulas::TfrmAulas(TSessao &sessao, const QVariant &grupo, QWidget *parent) : QDialog(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("frmAulas"));
    setWindowTitle(QStringLiteral("Aulas..."));
    resize(1000, 600);
    cabecalho = new TCabecalhoTurma(this);
    tabMeses = new QTabBar(this);
    tabMeses->setObjectName(QStringLiteral("tabMeses"));
    tabMeses->setExpanding(false);
    modelo = TGradesEncerramento::modelo({QStringLiteral("Dia"), QStringLiteral("Dia semana"), QStringLiteral("Turma"),
                                          QStringLiteral("Docente"), QStringLiteral("Conteúdo")},
                                         this);
    grid = TGradesEncerramento::grade(this, "grid", modelo);
    btSair = TConstrutorForm::botao("btSair", QStringLiteral("Sair"), this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(cabecalho);
    raiz->addWidget(tabMeses);
    raiz->addWidget(grid, 1);
    raiz->addWidget(btSair, 0, Qt::AlignRight);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    TMensagens::proteger([this, grupo] {
        // false asks for the header even when the class has no teaching plan.
        cabecalho->carregar(FSessao, grupo.toInt(), false);
        QSqlQuery q = FSessao.Conexao.executar(SqlAulas, {{QStringLiteral("grupo"), grupo.toInt()}});
        while (q.next())
            FAulas << Aula{q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    });
    const QSignalBlocker bloqueio(tabMeses);
    // A tab is added only when a lesson's month key differs from the last tab's, which depends on
    // FAulas being in date order. Labels show only the month name, so two years can share a label
    // while keeping distinct keys.
    for (const Aula &a : std::as_const(FAulas))
        if (tabMeses->count() == 0 || tabMeses->tabData(tabMeses->count() - 1).toInt() != mes(a.data))
            tabMeses->setTabData(tabMeses->addTab(Meses[a.data.month() - 1]), mes(a.data));
    connect(tabMeses, &QTabBar::currentChanged, this, [this] { mostrarMes(); });
    // Signals were blocked while the first tab became current, so the first month is shown here
    // explicitly. With no lessons there is no tab and the table stays empty.
    mostrarMes();
}

void TfrmAulas::mostrarMes()
{
    // The table is cleared first, so that with no tab it ends empty instead of keeping the
    // previous month.
    modelo->removeRows(0, modelo->rowCount());
    if (tabMeses->currentIndex() < 0)
        return;
    const int escolhido = tabMeses->tabData(tabMeses->currentIndex()).toInt();
    for (const Aula &a : std::as_const(FAulas))
        if (mes(a.data) == escolhido)
            modelo->appendRow({new QStandardItem(QString::number(a.data.day())),
                               new QStandardItem(DiasSemana[a.data.dayOfWeek() - 1]), new QStandardItem(a.turma),
                               new QStandardItem(a.docente), new QStandardItem(a.conteudo)});
    grid->resizeColumnsToContents();
}
