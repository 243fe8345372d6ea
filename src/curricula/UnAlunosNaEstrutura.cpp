/*
 * Dialog listing the student bonds (cursa_curso rows) whose curriculum structure is FEstrutura,
 * showing name, entry year, registration and course, plus a button to add or migrate students into
 * the structure. TDireitos binds the button to the Editar right, and the rights for the
 * descriptor's control and area are loaded when the dialog opens, together with the list.
 * adicionar checks permissoes.editar again, and the list is reloaded only when the selection
 * dialog is accepted.
 */
#include "UnAlunosNaEstrutura.h"

#include "UnSelecionarAcademicosParaEstrutura.h"
#include "core/UnSessao.h"
#include "forms/UnGradeBusca.h"
#include "forms/UnLista.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The inner joins leave out bonds without a course record or course. The LEFT join leaves
// ano_ingresso NULL when there is no entry, and rga falls back to rga_anterior.
const QString SqlAlunos = QStringLiteral(
    "SELECT cc.id, acd.nome, ing.ano AS ano_ingresso, COALESCE(cc.rga, cc.rga_anterior) AS rga, "
    "'[' || c.codigo || ']' || r.nome AS curso FROM secretaria.cursa_curso cc "
    "JOIN secretaria.registros_curso r ON r.id = cc.registro_curso_id "
    "JOIN secretaria.cursos c ON c.id = r.curso_id "
    "JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
    "LEFT JOIN secretaria.ingressos ing ON ing.id = acd.ingresso_id "
    "WHERE cc.estrutura_curricular_id = :id ORDER BY acd.nome, cc.id");
// Reads the structure's course, which the selection dialog receives.
const QString SqlCurso = QStringLiteral("SELECT curso_id FROM secretaria.estruturas_curriculares WHERE id = :id");
} // namespace

const TDescritorTela TFrmAlunosNaEstrutura::Descritor({.controle = QStringLiteral("ESTRUTURA"),
                                                       .area = QStringLiteral("ESTRUTURA"),
                                                       .modo = ModoAbertura::Modal,
                                                       .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                           return new TFrmAlunosNaEstrutura(s, 0, pai);
                                                       }});

TFrmAlunosNaEstrutura::TFrmAlunosNaEstrutura(TSessao &sessao, int estrutura, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FEstrutura(estrutura), FDireitos(sessao, permissoes)
{
    setObjectName(QStringLiteral("FrmAlunosNaEstrutura"));
    setWindowTitle(QStringLiteral("Alunos na estrutura"));
    resize(760, 480);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlAlunos);
    Lista->definirColunas({{QStringLiteral("nome"), QStringLiteral("Nome"), 300},
                           {QStringLiteral("ano_ingresso"), QStringLiteral("Ano de ingresso")},
                           {QStringLiteral("rga"), QStringLiteral("RGA")},
                           {QStringLiteral("curso"), QStringLiteral("Curso")}});
    TGradeBusca::pintarLinhasImpares(grid);
    btAdicionarAcademico = new QPushButton(QStringLiteral("Adicionar/migrar acadêmico"), this);
    btAdicionarAcademico->setObjectName(QStringLiteral("btAdicionarAcademico"));
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btAdicionarAcademico);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(grid, 1);
    raiz->addLayout(botoes);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    conectarProtegido(btAdicionarAcademico, &QPushButton::clicked, this, &TFrmAlunosNaEstrutura::adicionar);
    // Binds the add button to the Editar right.
    FDireitos.vincular({btAdicionarAcademico}, TDireitos::Direito::Editar);
    // The rights are loaded before the list opens; an error in either is handled by
    // TMensagens::proteger.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        Lista->abrir({{QStringLiteral("id"), FEstrutura}});
    });
}

void TFrmAlunosNaEstrutura::adicionar()
{
    // Does nothing without edit rights or for structure 0, which is what the registered factory
    // passes.
    if (!permissoes.editar || FEstrutura == 0)
        return;
    const int curso = FSessao.Conexao.valor(SqlCurso, {{QStringLiteral("id"), FEstrutura}}).toInt();
    TFrmSelecionarAcademicosParaEstrutura selecao(FSessao, curso, FEstrutura, this);
    // The list is refreshed only when the selection dialog is accepted.
    if (TMensagens::executar(selecao) == QDialog::Accepted)
        Lista->atualizar();
}
