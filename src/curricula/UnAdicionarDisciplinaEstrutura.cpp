/*
 * Dialog that searches syllabi and their offerings by the typed text and adds one to a curriculum
 * structure as a new estruturas_grades entry. Each user edit reruns the search through localizar.
 * Moving the current row refreshes the label and the TDadosOferta fields through linhaEscolhida.
 * salvar requires a selected row and hours matching the discipline's total. gravar then finds or
 * inserts the offering and inserts the entry in one transaction, collects the logged values and
 * commits before the log is saved. A database error while still connected shows a message and
 * keeps the dialog open; any other error propagates.
 */
#include "UnAdicionarDisciplinaEstrutura.h"

#include "UnEditDisciplina.h"
#include "UnOfertaEstrutura.h"
#include "core/UnLogClass.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"
#include "students/UnConsultaAcademicos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One line per syllabus and offering; a syllabus not offered yet shows once, to be offered now.
const QString SqlLocalizar = QStringLiteral(
    "SELECT emt.id AS ementa_id, grd.id, d.codigo, d.nome, d.ch_total, f.nome AS faculdade, grd.tipo, "
    "grd.tipo_unidade, grd.avaliacao, grd.frequencia_obrigatoria, grd.ch_teorica, grd.ch_pratica, grd.ch_extensao "
    "FROM secretaria.disciplinas d JOIN secretaria.ementas emt ON emt.disciplina_id = d.id "
    "LEFT JOIN secretaria.grade_disciplinar grd ON grd.ementa_id = emt.id "
    "LEFT JOIN secretaria.faculdades f ON f.id = d.faculdade_id "
    "WHERE secretaria.f_unaccent(d.nome) ILIKE secretaria.f_unaccent(:nome) OR d.codigo LIKE :codigo "
    "ORDER BY d.nome, d.id, emt.id, grd.id LIMIT 200");
// The entry is always inserted as active, and a NULL group is stored as an empty string. The
// returned id is not read by gravar.
const QString SqlEntrada = QStringLiteral(
    "INSERT INTO secretaria.estruturas_grades (grade_disciplinar_id, estrutura_curricular_id, ativa, grupo, "
    "curso_formacao_qualificacao_id, complementar_formacao_professores) "
    "VALUES (:grd, :est, true, COALESCE(:g, ''), :q, :cmp) RETURNING id");
} // namespace

// The registered factory opens the dialog with estrutura and curso both 0.
const TDescritorTela TfrmAdicionarDisciplinaEstrutura::Descritor({.modo = ModoAbertura::Modal,
                                                                  .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                                      return new TfrmAdicionarDisciplinaEstrutura(
                                                                          s, 0, 0, pai);
                                                                  }});

TfrmAdicionarDisciplinaEstrutura::TfrmAdicionarDisciplinaEstrutura(TSessao &sessao, int estrutura, int curso,
                                                                   QWidget *parent)
    : QDialog(parent), FSessao(sessao), FEstrutura(estrutura), FCurso(curso)
{
    setObjectName(QStringLiteral("frmAdicionarDisciplinaEstrutura"));
    setWindowTitle(QStringLiteral("Adicionar disciplina na estrutura"));
    resize(820, 640);
    edtLocalizar = new QLineEdit(this);
    edtLocalizar->setObjectName(QStringLiteral("edtLocalizar"));
    btNovaDisciplina = new QToolButton(this);
    btNovaDisciplina->setObjectName(QStringLiteral("btNovaDisciplina"));
    btNovaDisciplina->setText(QStringLiteral("Nova disciplina..."));
    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Localizar[F1]:"), this));
    busca->addWidget(edtLocalizar, 1);
    busca->addWidget(btNovaDisciplina);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    // TLista fills the grid. The SQL is set once here and reopened with new bindings on each
    // search.
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlLocalizar);
    Lista->definirColunas({{QStringLiteral("codigo"), QStringLiteral("Código")},
                           {QStringLiteral("nome"), QStringLiteral("Disciplina"), 320},
                           {QStringLiteral("ch_total"), QStringLiteral("C.H.")},
                           {QStringLiteral("faculdade"), QStringLiteral("Faculdade")}});
    dados = new TDadosOferta(this);
    lbAdicionando = new QLabel(this);
    lbAdicionando->setObjectName(QStringLiteral("lbAdicionando"));
    // The label that names the chosen discipline goes into the TDadosOferta form, and its buttons
    // and button row are placed below the form.
    dados->form->addRow(QStringLiteral("Você esta adicionando:"), lbAdicionando);
    btSalvar = dados->btSalvar;
    btCancelar = dados->btCancelar;
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(busca);
    raiz->addWidget(grid, 1);
    raiz->addWidget(dados);
    raiz->addLayout(dados->botoes);

    // F1 clears and focuses the search box. QLineEdit::clear does not emit textEdited, so the
    // previous results stay listed until the user types.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] {
        edtLocalizar->clear();
        edtLocalizar->setFocus();
    });
    // textEdited fires only on user edits, so every keystroke runs one query. Errors are handled
    // by TMensagens::proteger instead of escaping the slot.
    connect(edtLocalizar, &QLineEdit::textEdited, this, [this] { TMensagens::proteger([this] { localizar(); }); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmAdicionarDisciplinaEstrutura::linhaEscolhida);
    conectarProtegido(btNovaDisciplina, &QToolButton::clicked, this, &TfrmAdicionarDisciplinaEstrutura::novaDisciplina);
    conectarProtegido(btSalvar, &QPushButton::clicked, this, &TfrmAdicionarDisciplinaEstrutura::salvar);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Loads the formation choices for FCurso, with errors handled by TMensagens::proteger.
    TMensagens::proteger([this] { dados->carregarFormacoes(FSessao.Conexao, FCurso); });
}

void TfrmAdicionarDisciplinaEstrutura::localizar()
{
    const QString texto = edtLocalizar->text().trimmed();
    // With blank text the list is emptied, and linhaEscolhida is still called so the label follows
    // the now-empty selection.
    if (texto.isEmpty()) {
        Lista->limpar();
        linhaEscolhida();
        return;
    }
    // the name holds the words, the code starts with the text
    Lista->abrir({{QStringLiteral("nome"), TConsultaAcademicos::padraoBusca(texto)},
                  {QStringLiteral("codigo"), TLista::escaparLike(texto) + u'%'}});
    // Called after every reopen, so the label and offering fields follow the new current row.
    linhaEscolhida();
}

void TfrmAdicionarDisciplinaEstrutura::linhaEscolhida()
{
    // The label shows the current row's discipline name.
    lbAdicionando->setText(Lista->valorAtual(QStringLiteral("nome")).toString());
    // a syllabus not offered yet starts from the usual offering: course, grade, mandatory
    if (Lista->temRegistro())
        dados->mostrarOferta(Lista->registroAtual());
}

void TfrmAdicionarDisciplinaEstrutura::novaDisciplina()
{
    // Opens the discipline editor with empty arguments. Afterwards the search reruns with the
    // current text, so a discipline just created can appear.
    TfrmEditDisciplina editor(FSessao, {}, {}, {}, this);
    TMensagens::executar(editor);
    localizar();
}

void TfrmAdicionarDisciplinaEstrutura::salvar()
{
    // Nothing happens without a selected row.
    if (!Lista->temRegistro())
        return;
    // If the hours entered do not match the discipline's total, nothing is written and the dialog
    // stays open.
    if (!dados->horasConferem(Lista->valorAtual(QStringLiteral("ch_total")).toInt()))
        return;
    try {
        gravar();
    } catch (const ErroBanco &e) {
        // A failure after the connection was lost is rethrown; only errors on a live connection
        // are shown here.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"),
                         QStringLiteral("Não foi possivel realizar esta operação, por favor entre em contato com o "
                                        "suporte\n")
                             + e.mensagem());
        // After a failed write the search box is cleared and focused, and the dialog is not
        // accepted.
        edtLocalizar->clear();
        edtLocalizar->setFocus();
        return;
    }
    accept();
}

void TfrmAdicionarDisciplinaEstrutura::gravar()
{
    // The offering is built from the form values and the selected row's syllabus id.
    const TOferta o = dados->oferta(Lista->valorAtual(QStringLiteral("ementa_id")));
    TTransacao transacao(FSessao.Conexao);
    // A result of 0 means no matching offering exists, so a new one is inserted below; otherwise
    // the existing offering is reused.
    int grade = TDadosOferta::procurar(FSessao.Conexao, o, false);
    const bool nova = grade == 0;
    if (nova)
        grade = TDadosOferta::inserir(FSessao.Conexao, o);
    // the group chosen is kept whether the offering is new or reused
    FSessao.Conexao.executar(SqlEntrada,
                             {{QStringLiteral("grd"), grade},
                              {QStringLiteral("est"), FEstrutura},
                              {QStringLiteral("g"), o.grupo},
                              {QStringLiteral("q"), o.formacao},
                              {QStringLiteral("cmp"), o.complementar}});
    TLogClass log(FSessao);
    // Logs each field as text, with a NULL value written as the word null.
    const auto conteudo = [&](const char *campo, const QVariant &valor) {
        log.ConcatenarConteudo(QString::fromLatin1(campo), valor.isNull() ? QStringLiteral("null") : valor.toString(),
                               true);
    };
    conteudo("id", grade);
    conteudo("ementa_id", o.ementa);
    conteudo("ch_pratica", o.pratica);
    conteudo("ch_teorica", o.teorica);
    conteudo("ch_extensao", o.extensao);
    conteudo("tipo", o.tipo);
    conteudo("tipo_unidade", o.tipoUnidade);
    conteudo("estruturas_grades.grade_disciplinar_id", grade);
    // The active flag and the group are logged only when the offering is new, although the entry
    // is inserted with them in both cases.
    if (nova) {
        conteudo("estruturas_grades.ativa", QStringLiteral("true"));
        conteudo("estruturas_grades.grupo", o.grupo);
    }
    conteudo("estruturas_grades.estrutura_curricular_id", FEstrutura);
    conteudo("estruturas_grades.curso_formacao_qualificacao_id", o.formacao);
    // The commit comes before SalvarLog, so the log is saved only after the commit succeeds.
    transacao.confirmar();
    log.SalvarLog(QStringLiteral("grades_disciplinar"), QStringLiteral("IN"),
                  QStringLiteral("Inserção da grade disciplinar [%1]'%2' na estrutura curricular [%3], do curso [%4].")
                      .arg(grade)
                      .arg(Lista->valorAtual(QStringLiteral("nome")).toString())
                      .arg(FEstrutura)
                      .arg(FCurso));
}
