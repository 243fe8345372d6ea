/*
 * Edits the prerequisites of one entry of a curricular structure using two grids: candidates from
 * the same structure, found by code or name, above, and the entry's current prerequisites below.
 * Before adding, it asks the database which refusal applies, so the warning can name the case;
 * then gravar writes in its own transaction. Removing goes straight to gravar. After each
 * successful write, only the prerequisites grid is read again. A double click opens a nested modal
 * dialog on that prerequisite, carrying the chain of entries already open so that a loop in stored
 * data stops instead of opening forever.
 */
#include "UnMontarPreRequisito.h"

#include "calendar_classes/UnCamposCalendario.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnIcones.h"
#include "forms/UnLista.h"
#include "forms/UnPartesBase.h"
#include "students/UnConsultaAcademicos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Column list and joins shared by both grid queries; each query appends its own joins and WHERE
// after it, so this text must end with the join to estruturas_grades aliased e.
const QString SqlCampos = QStringLiteral(
    "dsc.codigo, dsc.nome AS disciplina, g.tipo, g.tipo_unidade, f.sigla AS lotacao, g.ch_teorica, g.ch_pratica "
    "FROM secretaria.disciplinas AS dsc JOIN secretaria.ementas AS emt ON emt.disciplina_id = dsc.id "
    "JOIN secretaria.grade_disciplinar AS g ON g.ementa_id = emt.id "
    "JOIN secretaria.estruturas_grades AS e ON e.grade_disciplinar_id = g.id ");
// Rows are the entries the current entry requires, because r.requisito_id equals e.id. The extra
// requisito_id column is what remover and abrirRequisito read from the current row.
const QString SqlRequisitos = QStringLiteral("SELECT r.requisito_id, e.id, ") + SqlCampos
    + QStringLiteral("JOIN secretaria.requisitos AS r ON r.requisito_id = e.id "
                     "LEFT JOIN secretaria.faculdades f ON f.id = dsc.faculdade_id "
                     "WHERE r.grade_id = :id ORDER BY dsc.nome, e.id");
// Only active entries of structure :id whose upper-cased code or name matches :busca; procurar
// upper-cases the typed text so both sides compare in capitals.
const QString SqlCandidatos = QStringLiteral("SELECT e.id, ") + SqlCampos
    + QStringLiteral("LEFT JOIN secretaria.faculdades f ON f.id = dsc.faculdade_id "
                     "WHERE e.estrutura_curricular_id = :id "
                     "AND (UPPER(dsc.codigo) LIKE :busca OR UPPER(dsc.nome) LIKE :busca) AND e.ativa = TRUE "
                     "ORDER BY dsc.nome, e.id");
// Why the candidate cannot become a prerequisite: 1 itself, 2 already one, 3 it requires the entry
// through some chain; 0 when it can. The database refuses the same rows; asking first lets the
// person read which case it is.
const QString SqlRecusa = QStringLiteral(
    "SELECT CASE WHEN CAST(:entrada AS integer) = CAST(:requisito AS integer) THEN 1 "
    "WHEN EXISTS (SELECT 1 FROM secretaria.requisitos WHERE grade_id = :entrada AND requisito_id = :requisito) "
    "THEN 2 "
    "WHEN EXISTS (WITH RECURSIVE exigidos(id) AS (SELECT CAST(:requisito AS integer) UNION "
    "  SELECT r.requisito_id FROM secretaria.requisitos r JOIN exigidos x ON r.grade_id = x.id) "
    "  SELECT 1 FROM exigidos WHERE id = :entrada) THEN 3 ELSE 0 END");
// The pair (entry, prerequisite) is written as typed; SqlRecusa has already ruled out self,
// duplicate and cycle before this runs.
const QString SqlAdicionar = QStringLiteral(
    "INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (:entrada, :requisito)");
const QString SqlRemover = QStringLiteral(
    "DELETE FROM secretaria.requisitos WHERE grade_id = :entrada AND requisito_id = :requisito");

// Both grids show the same columns, so the candidate and prerequisite rows line up visually.
const QList<TLista::Coluna> Colunas = {
    {QStringLiteral("id"), QStringLiteral("#")},
    {QStringLiteral("codigo"), QStringLiteral("Código")},
    {QStringLiteral("disciplina"), QStringLiteral("Disciplina"), 300},
    {QStringLiteral("tipo"), QStringLiteral("Tipo")},
    {QStringLiteral("tipo_unidade"), QStringLiteral("Unid.")},
    {QStringLiteral("lotacao"), QStringLiteral("Lotação")},
    {QStringLiteral("ch_teorica"), QStringLiteral("C.H.T.")},
    {QStringLiteral("ch_pratica"), QStringLiteral("C.H.P.")},
};

// Whole-row single selection means the current row is always the one acted on, and cells cannot be
// edited in place.
QTableView *grade(const char *nome, QWidget *pai)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}
} // namespace

// Opened through the descriptor, the dialog has structure 0 and entry 0 and is editable.
const TDescritorTela TfrmMontarPreRequisito::Descritor({.modo = ModoAbertura::Modal,
                                                        .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                            return new TfrmMontarPreRequisito(s, 0, 0, false, pai);
                                                        }});

TfrmMontarPreRequisito::TfrmMontarPreRequisito(TSessao &sessao, int estrutura, int entrada, bool somenteLeitura,
                                               QWidget *parent, const QList<int> &caminho)
    : QDialog(parent), FSessao(sessao), FEstrutura(estrutura), FEntrada(entrada), FSomenteLeitura(somenteLeitura),
      FCaminho(caminho)
{
    setObjectName(QStringLiteral("frmMontarPreRequisito"));
    setWindowTitle(QStringLiteral("Cadastro de requisitos de disciplinas..."));
    resize(760, 520);
    edtProcurar = new QLineEdit(this);
    edtProcurar->setObjectName(QStringLiteral("edtProcurar"));
    TCamposCalendario::maiusculas(edtProcurar);
    auto *lbProcurar = new QLabel(QStringLiteral("Procurar disciplina"), this);
    auto *busca = new QHBoxLayout;
    busca->addWidget(lbProcurar);
    busca->addWidget(edtProcurar, 1);
    gridDisciplinas = grade("gridDisciplinas", this);
    gridRequisitos = grade("gridRequisitos", this);
    Disciplinas = new TLista(sessao.Conexao, gridDisciplinas, this);
    Disciplinas->setObjectName(QStringLiteral("Disciplinas"));
    Disciplinas->definirSql(SqlCandidatos);
    Disciplinas->definirColunas(Colunas);
    Requisitos = new TLista(sessao.Conexao, gridRequisitos, this);
    Requisitos->setObjectName(QStringLiteral("Requisitos"));
    Requisitos->definirSql(SqlRequisitos);
    Requisitos->definirColunas(Colunas);
    btAdicionar = TConstrutorForm::botao("btAdicionar", QStringLiteral("[Adicionar]"), this);
    btAdicionar->setToolTip(QStringLiteral("Adicionar"));
    btAdicionar->setIcon(icone(TIcone::Novo));
    btRemover = TConstrutorForm::botao("btRemover", QStringLiteral("[Remover]"), this);
    btRemover->setToolTip(QStringLiteral("Remover"));
    btRemover->setIcon(icone(TIcone::Excluir));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btAdicionar);
    botoes->addWidget(btRemover);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(busca);
    raiz->addWidget(gridDisciplinas, 1);
    raiz->addLayout(botoes);
    raiz->addWidget(gridRequisitos, 1);
    // Read-only mode hides everything used for changes, leaving only the prerequisites grid, and
    // shortens the window to fit it.
    if (FSomenteLeitura) {
        for (QWidget *w :
             std::initializer_list<QWidget *>{lbProcurar, edtProcurar, gridDisciplinas, btAdicionar, btRemover})
            w->hide();
        resize(width(), 210);
    }
    // The search runs only when Enter is pressed, not on each keystroke.
    connect(edtProcurar, &QLineEdit::returnPressed, this, [this] { TMensagens::proteger([this] { procurar(); }); });
    conectarProtegido(btAdicionar, &QPushButton::clicked, this, &TfrmMontarPreRequisito::adicionar);
    conectarProtegido(btRemover, &QPushButton::clicked, this, &TfrmMontarPreRequisito::remover);
    conectarProtegido(gridRequisitos, &QTableView::doubleClicked, this, &TfrmMontarPreRequisito::abrirRequisito);
    // The first load runs inside proteger, so a failure is reported by that wrapper instead of
    // escaping the constructor.
    TMensagens::proteger([this] { carregar(); });
}

void TfrmMontarPreRequisito::carregar()
{
    Requisitos->abrir({{QStringLiteral("id"), FEntrada}});
    // Candidates are hidden when read-only, so they are not queried then.
    if (!FSomenteLeitura)
        procurar();
}

void TfrmMontarPreRequisito::procurar()
{
    Disciplinas->abrir({{QStringLiteral("id"), FEstrutura},
                        {QStringLiteral("busca"), TConsultaAcademicos::padraoBusca(edtProcurar->text().toUpper())}});
}

void TfrmMontarPreRequisito::adicionar()
{
    if (FSomenteLeitura || !Disciplinas->temRegistro())
        return;
    // For example, entry 10 and candidate 12, where 12 already requires 10 through a stored row
    // (grade_id 12, requisito_id 10): the recursive set starts at {12}, adds 10, contains the
    // entry, and the answer is 3.
    const int requisito = Disciplinas->chaveAtual().toInt();
    int recusa = 0;
    try {
        recusa = FSessao.Conexao
                     .valor(SqlRecusa,
                            {{QStringLiteral("entrada"), FEntrada}, {QStringLiteral("requisito"), requisito}})
                     .toInt();
    } catch (const ErroBanco &e) {
        // Lost connections are rethrown to the outer protected handler; any other database error
        // is reported here and nothing is written.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"), MensagemErro);
        return;
    }
    if (recusa != 0) {
        // Refusal codes 1 to 3 index this array from zero, so code 2 shows MensagemRepetido.
        const QString motivo[] = {MensagemProprio, MensagemRepetido, MensagemCiclo};
        TMensagens::avisar(QStringLiteral("Atenção"), motivo[recusa - 1]);
        return;
    }
    if (!gravar(SqlAdicionar, requisito))
        return;
    // Only the prerequisites are reread; the candidate grid keeps its rows until the next search,
    // and the search box is cleared for the next entry.
    Requisitos->abrir({{QStringLiteral("id"), FEntrada}});
    edtProcurar->clear();
    edtProcurar->setFocus();
}

void TfrmMontarPreRequisito::remover()
{
    if (FSomenteLeitura || !Requisitos->temRegistro())
        return;
    // The key written is the row's requisito_id, which equals the prerequisite entry's id.
    if (gravar(SqlRemover, Requisitos->valorAtual(QStringLiteral("requisito_id")).toInt()))
        Requisitos->abrir({{QStringLiteral("id"), FEntrada}});
}

bool TfrmMontarPreRequisito::gravar(const QString &sql, int requisito)
{
    try {
        // confirmar is reached only when executar did not throw, so a refused write is never
        // committed by this method.
        TTransacao transacao(FSessao.Conexao);
        FSessao.Conexao.executar(sql,
                                 {{QStringLiteral("entrada"), FEntrada}, {QStringLiteral("requisito"), requisito}});
        transacao.confirmar();
    } catch (const ErroBanco &e) {
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro"), MensagemErro);
        return false;
    }
    return true;
}

void TfrmMontarPreRequisito::abrirRequisito()
{
    // toInt yields 0 for an empty or non-numeric value, so nothing is opened then.
    const int requisito = Requisitos->valorAtual(QStringLiteral("requisito_id")).toInt();
    if (requisito == 0)
        return;
    // data kept from before loops were refused may still hold one: stop instead of going round
    if (requisito == FEntrada || FCaminho.contains(requisito)) {
        TMensagens::avisar(QStringLiteral("Atenção"), MensagemCicloAberto);
        return;
    }
    // The child receives this entry appended to the chain: opening 5, then 7 from it, gives the
    // child the chain [5]; a double click on 5 there is refused by the check above.
    TfrmMontarPreRequisito proximo(FSessao, FEstrutura, requisito, FSomenteLeitura, this, FCaminho + QList{FEntrada});
    TMensagens::executar(proximo);
    // The grid is refreshed after the nested dialog closes, since it may have changed data.
    Requisitos->atualizar();
}
