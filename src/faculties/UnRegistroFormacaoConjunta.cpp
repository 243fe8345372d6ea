/*
 * Lists the joint-degree registrations of one course and lets a person create, edit or delete
 * them. Novo and Alterar open TFrmCadastroFormacaoConjunta modally, on a null id or on the
 * selected key, and reload the list afterwards. Excluir deletes a registration only after
 * confirmation, and only when no student course bond points at it. Each button is bound through
 * FDireitos to one right, and those rights are loaded in the constructor before the course is
 * read.
 */
#include "UnRegistroFormacaoConjunta.h"

#include "UnCadastroFormacaoConjunta.h"
#include "UnPartesCursos.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnLista.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Modality codes become words, so 'GLI' shows as Licenciatura, and any other code shows as stored.
// Ties on start year and semester fall back to the highest id first.
const QString SqlRegistros = QStringLiteral(
    "SELECT id, ano_inicio, semestre_inicio, ano_encerramento, semestre_encerramento, "
    "CASE modalidade WHEN 'GLI' THEN 'Licenciatura' WHEN 'GBA' THEN 'Bacharelado' ELSE modalidade END "
    "AS modalidade_texto, reconhecimento_mec, aprovacao_kwen, descricao "
    "FROM secretaria.registro_formacao_conjunta WHERE curso_id = :curso "
    "ORDER BY ano_inicio DESC, semestre_inicio DESC, id DESC");
// Counts the student course bonds that point at the registration about to be deleted.
const QString SqlAlunos = QStringLiteral(
    "SELECT COUNT(*) FROM secretaria.cursa_curso AS cc WHERE cc.registro_formacao_conjunta_id = :id");
const QString SqlExcluir = QStringLiteral("DELETE FROM secretaria.registro_formacao_conjunta WHERE id = :id");
} // namespace

// Opened from the descriptor, the dialog gets course 0, which leaves the list empty and makes
// editar return at once.
const TDescritorTela TfrmRegistroFormacaoConjunta::Descritor({.controle = QStringLiteral("cursos"),
                                                              .area = QStringLiteral("Cadastro"),
                                                              .modo = ModoAbertura::Modal,
                                                              .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                                  return new TfrmRegistroFormacaoConjunta(s, 0, pai);
                                                              }});

TfrmRegistroFormacaoConjunta::TfrmRegistroFormacaoConjunta(TSessao &sessao, int curso, QWidget *parent)
    : QDialog(parent), permissoes(sessao), FSessao(sessao), FDireitos(sessao, permissoes), FCurso(curso)
{
    setObjectName(QStringLiteral("frmRegistroFormacaoConjunta"));
    setWindowTitle(QStringLiteral("Cadastro dos dados da formação conjunta"));
    resize(1040, 380);
    lbCurso = new QLabel(this);
    lbCurso->setObjectName(QStringLiteral("lbCurso"));
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlRegistros);
    Lista->definirColunas({{QStringLiteral("ano_inicio"), QStringLiteral("Ano inicio")},
                           {QStringLiteral("semestre_inicio"), QStringLiteral("Semestre inicio")},
                           {QStringLiteral("ano_encerramento"), QStringLiteral("Ano encerramento")},
                           {QStringLiteral("semestre_encerramento"), QStringLiteral("Semestre encerramento")},
                           {QStringLiteral("modalidade_texto"), QStringLiteral("Modalidade")},
                           {QStringLiteral("reconhecimento_mec"), QStringLiteral("Rec. MEC"), 160},
                           {QStringLiteral("aprovacao_kwen"), QStringLiteral("Aprov. KWEN"), 160},
                           {QStringLiteral("descricao"), QStringLiteral("Descrição"), 200}});
    btNovo = TConstrutorForm::botao("btNovo", QStringLiteral("Novo"), this);
    btAlterar = TConstrutorForm::botao("btAlterar", QStringLiteral("Alterar"), this);
    btExcluir = TConstrutorForm::botao("btExcluir", QStringLiteral("Excluir"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("&Fechar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btNovo);
    botoes->addWidget(btAlterar);
    botoes->addWidget(btExcluir);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(lbCurso);
    raiz->addWidget(grid, 1);
    raiz->addLayout(botoes);
    // Each button follows one right: Novo creating, Alterar editing and Excluir removing.
    FDireitos.vincular({btNovo}, TDireitos::Direito::Novo);
    FDireitos.vincular({btAlterar}, TDireitos::Direito::Editar);
    FDireitos.vincular({btExcluir}, TDireitos::Direito::Remover);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Novo passes a null id where Alterar passes the selected key.
    aoAcionar(btNovo, this, protegido(this, [this] { editar(QVariant()); }));
    aoAcionar(btAlterar, this, protegido(this, [this] {
                  if (Lista->temRegistro())
                      editar(Lista->chaveAtual());
              }));
    conectarProtegido(btExcluir, &QPushButton::clicked, this, &TfrmRegistroFormacaoConjunta::excluir);
    // Rights are loaded before the course check, so the buttons reflect them even for course 0.
    TMensagens::proteger([this] {
        FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
        if (FCurso == 0) // declared screen, opened on no course
            return;
        const auto [codigo, nome] = TPartesCursos::codigoNomeCurso(FSessao.Conexao, FCurso);
        lbCurso->setText(TPartesCursos::tituloCurso(codigo, nome));
        Lista->abrir({{QStringLiteral("curso"), FCurso}});
    });
}

// Without a course no editor is opened, since a registration belongs to a course. After the editor
// closes, whatever its result, the list is reloaded.
void TfrmRegistroFormacaoConjunta::editar(const QVariant &id)
{
    if (FCurso == 0)
        return;
    TFrmCadastroFormacaoConjunta ficha(FSessao, id, FCurso, this);
    TMensagens::executar(ficha);
    Lista->atualizar();
}

void TfrmRegistroFormacaoConjunta::excluir()
{
    // The remove right is checked here as well as through the button binding, and the question
    // defaults to No.
    if (!permissoes.remover || !Lista->temRegistro()
        || !TMensagens::confirmar(QStringLiteral("Confirmar"),
                                  QStringLiteral("Tem certeza que deseja remover este registro?"), QMessageBox::No))
        return;
    const Parametros id{{QStringLiteral("id"), Lista->chaveAtual()}};
    // A registration with even one student bound, for example a count of 1, is kept, and only the
    // warning is shown.
    if (FSessao.Conexao.valor(SqlAlunos, id).toInt() > 0) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Você não pode excluir este registro pois existem alunos vinculados a ele."));
        return;
    }
    // The delete runs only after the count came back 0; the list is then reloaded to drop the row.
    FSessao.Conexao.executar(SqlExcluir, id);
    Lista->atualizar();
}
