/*
 * Lists the teaching plans of the classes in which a student's course bond has a passed history
 * entry, and prints the chosen ones in one report. carregar fills the student header and the
 * available list once, from the bond id given to the constructor. The buttons and double-clicks
 * move entries between the available and chosen lists through mover, which moves the item itself,
 * plan id included. imprimir turns the chosen list into a comma-separated id string for the
 * "PlanoEnsino" report, together with the bond id.
 */
#include "UnSelecionarDisciplinaPlanoEnsino.h"

#include "core/UnRelatorioClass.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// Columns are name, RGA and "[code]name" of the course, in the order of the label loop in
// carregar.
const QString SqlAluno = QStringLiteral(
    "SELECT a.nome, cc.rga, '[' || c.codigo || ']' || rc.nome FROM secretaria.cursa_curso cc "
    "JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "JOIN secretaria.cursos c ON c.id = rc.curso_id WHERE cc.id = :cc_id");
// the plans of the classes behind the bond's passed history entries
const QString SqlPlanos = QStringLiteral(
    "SELECT DISTINCT pl.id, '[' || dsc.codigo || ']' || dsc.nome, dsc.nome FROM secretaria.historicos hst "
    "JOIN secretaria.matriculas m ON m.id = hst.matricula_id JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "JOIN secretaria.planos_ensino pl ON pl.turma_id = g.turma_id "
    "JOIN secretaria.disciplinas dsc ON dsc.id = hst.disciplina_id "
    "WHERE hst.resultado IN ('AP', 'DS', 'APE') AND hst.cursa_curso_id = :cc_id ORDER BY dsc.nome, pl.id");

// An out-of-range row does nothing, so adicionar and retirar are harmless when no entry is current
// (currentRow is -1). takeItem detaches the item and addItem appends it to the end of the other
// list, which then owns it.
void mover(QListWidget *de, QListWidget *para, int linha)
{
    if (linha >= 0 && linha < de->count())
        para->addItem(de->takeItem(linha));
}
} // namespace

// Opened modally, built through construirFicha.
const TDescritorTela TfrmSelecionarDisciplinaPlanoEnsino::Descritor(
    {.modo = ModoAbertura::Modal, .fabrica = construirFicha<TfrmSelecionarDisciplinaPlanoEnsino>});

// A cursaCurso that does not convert to an int becomes 0.
TfrmSelecionarDisciplinaPlanoEnsino::TfrmSelecionarDisciplinaPlanoEnsino(TSessao &sessao, const QVariant &cursaCurso,
                                                                         QWidget *parent)
    : QDialog(parent), FSessao(sessao), FCursaCurso(cursaCurso.toInt())
{
    setObjectName(QStringLiteral("frmSelecionarDisciplinaPlanoEnsino"));
    setWindowTitle(QStringLiteral("Planos de ensino"));
    resize(820, 520);
    auto *aluno = TConstrutorForm::grupo("gbAcademico", QStringLiteral("Acadêmico"), this);
    auto *form = new QFormLayout(aluno);
    lbNome = TConstrutorForm::valor(form, "lbNome", QStringLiteral("Nome"));
    lbRga = TConstrutorForm::valor(form, "lbRga", QStringLiteral("RGA"));
    lbCurso = TConstrutorForm::valor(form, "lbCurso", QStringLiteral("Curso"));
    lstDisponiveis = new QListWidget(this);
    lstDisponiveis->setObjectName(QStringLiteral("lstDisponiveis"));
    lstEscolhidos = new QListWidget(this);
    lstEscolhidos->setObjectName(QStringLiteral("lstEscolhidos"));
    btAdicionar = TConstrutorForm::botao("btAdicionar", QStringLiteral("Adicionar"), this);
    btRetirar = TConstrutorForm::botao("btRetirar", QStringLiteral("Retirar"), this);
    btAdicionarTodos = TConstrutorForm::botao("btAdicionarTodos", QStringLiteral("Adicionar todos"), this);
    btLimparTodos = TConstrutorForm::botao("btLimparTodos", QStringLiteral("Limpar todos"), this);
    btImprimir = TConstrutorForm::botao("btImprimir", QStringLiteral("Imprimir"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("Fechar"), this);
    auto *meio = new QVBoxLayout;
    meio->addStretch();
    for (QPushButton *b : {btAdicionar, btRetirar, btAdicionarTodos, btLimparTodos})
        meio->addWidget(b);
    meio->addStretch();
    auto *listas = new QHBoxLayout;
    listas->addWidget(lstDisponiveis, 1);
    listas->addLayout(meio);
    listas->addWidget(lstEscolhidos, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btImprimir);
    rodape->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(aluno);
    raiz->addLayout(listas, 1);
    raiz->addLayout(rodape);
    using T = TfrmSelecionarDisciplinaPlanoEnsino;
    connect(btAdicionar, &QPushButton::clicked, this, &T::adicionar);
    connect(btRetirar, &QPushButton::clicked, this, &T::retirar);
    connect(btAdicionarTodos, &QPushButton::clicked, this, &T::adicionarTodos);
    connect(btLimparTodos, &QPushButton::clicked, this, &T::limparTodos);
    // itemDoubleClicked carries the item, but adicionar and retirar take no argument and act on
    // currentRow. A double-click also sets the clicked entry as current.
    connect(lstDisponiveis, &QListWidget::itemDoubleClicked, this, &T::adicionar);
    connect(lstEscolhidos, &QListWidget::itemDoubleClicked, this, &T::retirar);
    acionarProtegido({btImprimir}, this, &T::imprimir);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    TMensagens::proteger([this] { carregar(); });
}

void TfrmSelecionarDisciplinaPlanoEnsino::carregar()
{
    // Both queries take the same :cc_id parameter, so one Parametros serves both.
    const Parametros p{{QStringLiteral("cc_id"), FCursaCurso}};
    QSqlQuery a = FSessao.Conexao.executar(SqlAluno, p);
    // With no row, the three labels keep the empty text they were created with. The loop pairs
    // lbNome, lbRga and lbCurso with query columns 0, 1 and 2.
    if (a.next())
        for (int i = 0; QLabel * l : {lbNome, lbRga, lbCurso})
            l->setText(a.value(i++).toString());
    // Column 2 (the bare discipline name) is never read. PostgreSQL requires ORDER BY expressions
    // to appear in the select list of a SELECT DISTINCT query.
    QSqlQuery q = FSessao.Conexao.executar(SqlPlanos, p);
    while (q.next()) {
        auto *item = new QListWidgetItem(q.value(1).toString(), lstDisponiveis);
        // The plan id rides in UserRole through every move, and planosEscolhidos reads it back
        // from there.
        item->setData(Qt::UserRole, q.value(0));
    }
}

void TfrmSelecionarDisciplinaPlanoEnsino::adicionar() { mover(lstDisponiveis, lstEscolhidos, lstDisponiveis->currentRow()); }

void TfrmSelecionarDisciplinaPlanoEnsino::retirar() { mover(lstEscolhidos, lstDisponiveis, lstEscolhidos->currentRow()); }

// Always takes row 0, so entries reach the chosen list in their original order. Example: A, B, C
// available gives A, B, C appended after whatever was already chosen.
void TfrmSelecionarDisciplinaPlanoEnsino::adicionarTodos()
{
    while (lstDisponiveis->count() > 0)
        mover(lstDisponiveis, lstEscolhidos, 0);
}

void TfrmSelecionarDisciplinaPlanoEnsino::limparTodos()
{
    while (lstEscolhidos->count() > 0)
        mover(lstEscolhidos, lstDisponiveis, 0);
}

// The string starts with "-1", so every plan id follows a comma. Example: chosen plans 12 and 40
// give "-1,12,40". An empty chosen list gives "-1".
QString TfrmSelecionarDisciplinaPlanoEnsino::planosEscolhidos() const
{
    QString r = QStringLiteral("-1");
    for (int i = 0; i < lstEscolhidos->count(); ++i)
        r += u',' + lstEscolhidos->item(i)->data(Qt::UserRole).toString();
    return r;
}

void TfrmSelecionarDisciplinaPlanoEnsino::imprimir()
{
    // Printing needs at least one chosen plan. Without one, only the warning is shown.
    if (lstEscolhidos->count() == 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Escolha ao menos um plano de ensino."));
        return;
    }
    TRelatorioClass relatorio(FSessao);
    // The plan list and the bond id go as report parameters, followed by the user part and a
    // cache-busting parameter limited by LimiteRDDocumentos.
    relatorio.ShowRelatorio(QStringLiteral("PlanoEnsino"), QString(),
                            TRelatorioClass::parametro(QStringLiteral("planoEnsino"), planosEscolhidos())
                                + TRelatorioClass::parametro(QStringLiteral("cursaCurso"), FCursaCurso)
                                + relatorio.usuario()
                                + TRelatorioClass::cacheBuster(TRelatorioClass::LimiteRDDocumentos));
}
