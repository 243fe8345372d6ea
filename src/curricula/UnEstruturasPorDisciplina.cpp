/*
 * Builds a modal dialog that lists every curricular structure holding an entry of any syllabus of
 * one discipline, with the discipline's code and name shown above the list. The constructor lays
 * out the labels, a grid fed by TLista and a close button. It then reads the discipline and opens
 * the list inside TMensagens::proteger, so a failed read leaves the dialog open with blank fields.
 * A double-click on a row opens that structure modally in TfrmEstruturaCurso.
 */
#include "UnEstruturasPorDisciplina.h"

#include "UnEstruturaCurso.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnLista.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString SqlDisciplina = QStringLiteral("SELECT codigo, nome FROM secretaria.disciplinas WHERE id = :id");
// DISTINCT keeps one row per structure when it holds several entries of the discipline. rc.nome,
// ec.ano and ec.numero are selected though not shown because a SELECT DISTINCT may only order by
// columns it returns. The LEFT JOIN keeps a course with no current registration; its "curso" text
// then concatenates a null and comes out empty.
const QString SqlEstruturas = QStringLiteral(
    "SELECT DISTINCT ec.id, ec.ano || '/' || ec.numero AS estrutura, c.codigo || ' - ' || rc.nome AS curso, "
    "rc.nome, ec.ano, ec.numero FROM secretaria.estruturas_curriculares ec "
    "JOIN secretaria.estruturas_grades eg ON eg.estrutura_curricular_id = ec.id "
    "JOIN secretaria.grade_disciplinar gd ON gd.id = eg.grade_disciplinar_id "
    "JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "JOIN secretaria.cursos c ON c.id = ec.curso_id "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "WHERE em.disciplina_id = :id ORDER BY rc.nome, ec.ano, ec.numero, ec.id");
} // namespace

const TDescritorTela TfrmEstruturasPorDisciplina::Descritor({.modo = ModoAbertura::Modal,
                                                             .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                                 // Opened from the descriptor, the dialog gets 0 as
                                                                 // its discipline key.
                                                                 return new TfrmEstruturasPorDisciplina(s, 0, pai);
                                                             }});

TfrmEstruturasPorDisciplina::TfrmEstruturasPorDisciplina(TSessao &sessao, int disciplina, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEstruturasPorDisciplina"));
    setWindowTitle(QStringLiteral("Estruturas curriculares"));
    resize(640, 420);
    auto *form = new QFormLayout;
    lbDisciplina = TConstrutorForm::valor(form, "lbDisciplina", QStringLiteral("Disciplina:"));
    lbCodigo = TConstrutorForm::valor(form, "lbCodigo", QStringLiteral("Codigo:"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    // The columns must be defined before Lista->abrir runs at the end of the constructor.
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirColunas({{QStringLiteral("id"), QStringLiteral("#")},
                           {QStringLiteral("estrutura"), QStringLiteral("Estrutura")},
                           {QStringLiteral("curso"), QStringLiteral("Curso")}});
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // a structure of the list opens in its editor
    connect(grid, &QTableView::doubleClicked, this, [this, s = &sessao] {
        // A double-click on an empty grid does nothing. The editor lives on the stack and is
        // destroyed when its modal run ends.
        if (Lista->temRegistro())
            TMensagens::proteger([&] {
                TfrmEstruturaCurso editor(*s, Lista->chaveAtual().toInt(), this);
                TMensagens::executar(editor);
            });
    });
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addWidget(grid, 1);
    raiz->addLayout(botoes);

    // Both statements bind the same id. When the discipline has no row, the labels stay blank but
    // the list is still opened.
    TMensagens::proteger([&] {
        QSqlQuery q = sessao.Conexao.executar(SqlDisciplina, {{QStringLiteral("id"), disciplina}});
        if (q.next()) {
            lbCodigo->setText(q.value(0).toString());
            lbDisciplina->setText(q.value(1).toString());
        }
        Lista->abrir(SqlEstruturas, {{QStringLiteral("id"), disciplina}});
    });
}
