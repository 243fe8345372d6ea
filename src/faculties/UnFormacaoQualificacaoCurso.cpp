/*
 * Dialog that lists the formations attached to one course and lets the user attach or detach a
 * qualification. The degree box is filled when the dialog opens, and choosing a degree refills the
 * qualification box with that degree's qualifications. Adding first checks that the course does
 * not already have the pair. Then, in one transaction, it inserts the cursos_formacao row and a
 * zero-hour row for each curricular structure of the course. Removing deletes the hour rows and
 * then the formation row, also in one transaction. After either one commits, the list is reloaded.
 */
#include "UnFormacaoQualificacaoCurso.h"

#include "UnPartesCursos.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {
// The LEFT JOIN keeps a qualification whose grau_id matches no degree, with an empty Formação. A
// tipo of 'C' reads Comum, and any other value, null included, reads Especifica.
const QString SqlFormacoes = QStringLiteral(
    "SELECT cf.id, g.nome AS grau, q.nome AS qualificacao, "
    "CASE WHEN q.tipo = 'C' THEN 'Comum' ELSE 'Especifica' END AS tipo "
    "FROM secretaria.cursos_formacao cf JOIN secretaria.qualificacoes q ON q.id = cf.qualificacao_id "
    "LEFT JOIN secretaria.grau_formacao g ON g.id = q.grau_id WHERE cf.curso_id = :curso "
    "ORDER BY g.nome, q.nome, cf.id");
// Sorting ties on name fall back to id, so equal names keep a stable order between loads.
const QString SqlGraus = QStringLiteral("SELECT id, nome FROM secretaria.grau_formacao ORDER BY nome, id");
// Each item reads "name-type": a qualification named Matemática with tipo 'E' shows as
// "Matemática-Especifica".
const QString SqlQualificacoes = QStringLiteral(
    "SELECT id, nome || '-' || CASE WHEN tipo = 'C' THEN 'Comum' ELSE 'Especifica' END "
    "FROM secretaria.qualificacoes WHERE grau_id = :grau ORDER BY nome, id");
// A nonzero count means the course already has this qualification, and adicionar refuses a second
// link.
const QString SqlExiste = QStringLiteral(
    "SELECT count(*) FROM secretaria.cursos_formacao WHERE curso_id = :curso AND qualificacao_id = :qualificacao");
// RETURNING hands back the new row's id, which adicionar passes as :formacao to the hour rows.
const QString SqlInserir = QStringLiteral(
    "INSERT INTO secretaria.cursos_formacao (curso_id, qualificacao_id) VALUES (:curso, :qualificacao) RETURNING id");
// One row per structure of the course, in one statement.
const QString SqlHorasZeradas = QStringLiteral(
    "INSERT INTO secretaria.estruturas_carga_horaria (estrutura_curricular_id, curso_formacao_id, "
    "ch_minima_universidade, ch_minima_faculdade, ch_minima_obr, ch_minima_elt, ch_minima_leg, ch_total, "
    "ch_minima_opt) SELECT ec.id, :formacao, 0, 0, 0, 0, 0, 0, 0 FROM secretaria.estruturas_curriculares ec "
    "WHERE ec.curso_id = :curso ORDER BY ec.id");
// The hour rows go first, so no row is left pointing at a formation id that has just been deleted.
const QStringList SqlRemover{
    QStringLiteral("DELETE FROM secretaria.estruturas_carga_horaria WHERE curso_formacao_id = :id"),
    QStringLiteral("DELETE FROM secretaria.cursos_formacao WHERE id = :id")};

// Runs the writes in one transaction; a refusal undoes them and is told in the words of the register.
void emTransacao(TConexao &conexao, const std::function<void()> &escrita)
{
    // If escrita throws, confirmar is never reached and the error goes to the handler below.
    try {
        TTransacao transacao(conexao);
        escrita();
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        // Errors on a lost connection are rethrown untouched; any other database error shows the
        // support message and becomes ErroExplicado.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"), TPartesCursos::MsgErroSuporte);
        throw ErroExplicado();
    }
}
} // namespace

// The registered screen opens with course 0, so only the degree box is filled and the list is
// never opened.
const TDescritorTela TfrmFormacaoQualificacaoCurso::Descritor({.controle = QStringLiteral("cursos"),
                                                               .area = QStringLiteral("Cadastro"),
                                                               .modo = ModoAbertura::Modal,
                                                               .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                                   return new TfrmFormacaoQualificacaoCurso(s, 0, pai);
                                                               }});

// Members start in header order, which puts permissoes before FDireitos, the member that receives
// it.
TfrmFormacaoQualificacaoCurso::TfrmFormacaoQualificacaoCurso(TSessao &sessao, int curso, QWidget *parent)
    : QDialog(parent), permissoes(sessao), sessao(sessao), FDireitos(sessao, permissoes), FCurso(curso)
{
    setObjectName(QStringLiteral("frmFormacaoQualificacaoCurso"));
    setWindowTitle(QStringLiteral("Formação e Qualificação"));
    resize(640, 420);
    lbCurso = new QLabel(this);
    lbCurso->setObjectName(QStringLiteral("lbCurso"));
    cbFormacao = new QComboBox(this);
    cbFormacao->setObjectName(QStringLiteral("cbFormacao"));
    cbFormacao->setPlaceholderText(QStringLiteral("Formação do curso..."));
    cbQualificacao = new QComboBox(this);
    cbQualificacao->setObjectName(QStringLiteral("cbQualificacao"));
    cbQualificacao->setPlaceholderText(QStringLiteral("Qualificação das disciplinas..."));
    btAdicionar = TConstrutorForm::botao("btAdicionar", QStringLiteral("Adicionar ao curso"), this);
    btRemover = TConstrutorForm::botao("btRemover", QStringLiteral("remover do curso"), this);
    btFechar = TConstrutorForm::botao("btFechar", QStringLiteral("&Fechar"), this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    // The list runs SqlFormacoes into the grid; it is given :curso only when abrir opens it.
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlFormacoes);
    // The third column gives no width.
    Lista->definirColunas({{QStringLiteral("grau"), QStringLiteral("Formação"), 180},
                           {QStringLiteral("qualificacao"), QStringLiteral("Qualificação em disciplinas"), 260},
                           {QStringLiteral("tipo"), QStringLiteral("Tipo")}});
    // The combo boxes stretch across the row and the buttons keep their size; fechar accepts the
    // dialog.
    TPartesCursos::disporDialogo(this, lbCurso, {cbFormacao, cbQualificacao, btAdicionar, btRemover}, grid, btFechar);
    // a course's formations change with the rights on the course
    FDireitos.vincular({btAdicionar}, TDireitos::Direito::Novo);
    // The remove button follows the Remover right, in the same way that adding follows Novo.
    FDireitos.vincular({btRemover}, TDireitos::Direito::Remover);
    // activated fires only on a user's choice, so filling the degree box in code does not load
    // qualifications.
    conectarProtegido(cbFormacao, &QComboBox::activated, this, &TfrmFormacaoQualificacaoCurso::formacaoEscolhida);
    conectarProtegido(btAdicionar, &QPushButton::clicked, this, &TfrmFormacaoQualificacaoCurso::adicionar);
    conectarProtegido(btRemover, &QPushButton::clicked, this, &TfrmFormacaoQualificacaoCurso::remover);
    TMensagens::proteger([this] { abrir(); });
}

void TfrmFormacaoQualificacaoCurso::abrir()
{
    // Rights load before the course check, so the buttons are set even on a dialog opened with
    // course 0.
    FDireitos.carregar(Descritor.controle, Descritor.area, TSessao::NomeSistema);
    preencherCaixa(cbFormacao, sessao.Conexao, SqlGraus);
    if (FCurso == 0) // declared screen, opened on no course
        return;
    // An unknown course gives an empty code and name, so the title reads "[]".
    const auto [codigo, nome] = TPartesCursos::codigoNomeCurso(sessao.Conexao, FCurso);
    const QString titulo = TPartesCursos::tituloCurso(codigo, nome);
    setWindowTitle(titulo);
    lbCurso->setText(titulo);
    Lista->abrir({{QStringLiteral("curso"), FCurso}});
}

void TfrmFormacaoQualificacaoCurso::formacaoEscolhida()
{
    // The chosen degree's item data is bound as :grau, and the box is rebuilt on every choice.
    preencherCaixa(cbQualificacao, sessao.Conexao, SqlQualificacoes,
                   {{QStringLiteral("grau"), cbFormacao->currentData()}});
}

void TfrmFormacaoQualificacaoCurso::adicionar()
{
    // The guard repeats the right check and returns silently, in case the handler runs without the
    // button's right.
    if (FCurso == 0 || !permissoes.novo)
        return;
    // Index -1 means only the placeholder shows, with no qualification chosen.
    if (cbQualificacao->currentIndex() < 0) {
        TMensagens::avisar(QStringLiteral("Alerta"),
                           QStringLiteral("Selecione primeiro uma qualificação para continuar"));
        return;
    }
    // The same parameters serve the duplicate check and the insert.
    const Parametros par{{QStringLiteral("curso"), FCurso},
                         {QStringLiteral("qualificacao"), cbQualificacao->currentData()}};
    if (sessao.Conexao.valor(SqlExiste, par).toInt() > 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Este registro já existe"));
        return;
    }
    // the formation and its hour rows go together: a formation without them is missing from every structure
    emTransacao(sessao.Conexao, [&] {
        // The id from RETURNING ties the zero-hour rows to the new formation; a course with 3
        // structures gets 3 rows.
        const QVariant formacao = sessao.Conexao.valor(SqlInserir, par);
        sessao.Conexao.executar(SqlHorasZeradas,
                                {{QStringLiteral("formacao"), formacao}, {QStringLiteral("curso"), FCurso}});
    });
    // If the transaction throws, this refresh is skipped.
    Lista->atualizar();
}

void TfrmFormacaoQualificacaoCurso::remover()
{
    // The confirmation is asked only when the right and a current row are both present, and its
    // default answer is No.
    if (!permissoes.remover || !Lista->temRegistro()
        || !TMensagens::confirmar(QStringLiteral("Confirmação"),
                                  QStringLiteral("Tem certeza que deseja excluir este registro?"), QMessageBox::No))
        return;
    // The key is read once, before the transaction, and both deletes use it.
    const Parametros id{{QStringLiteral("id"), Lista->chaveAtual()}};
    emTransacao(sessao.Conexao, [&] {
        for (const QString &sql : SqlRemover)
            sessao.Conexao.executar(sql, id);
    });
    Lista->atualizar();
}
