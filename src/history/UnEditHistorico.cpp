/*
 * Edits one history entry of a bond together with the list of curriculum grade entries it counts
 * as. The constructor builds the widgets, binds them to columns of secretaria.historicos through
 * QueryEdit and fills the picker of grade entries on offer. FormShow then either sets defaults for
 * a new entry or records the loaded row for the audit and fills the working list from the
 * database. The list lives only in gridEquivalencias until gravar rewrites the entry's link rows
 * from it, in the same transaction as the entry itself and its audit record.
 */
#include "UnEditHistorico.h"

#include "core/UnMensagens.h"
#include "core/UnValidacao.h"
#include "forms/UnCampoData.h"
#include "forms/UnPartesBase.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Selects every column so the bound widgets and the audit record see the whole row; the
// constructor passes -1 as :id for a new entry.
const QString SqlHistorico = QStringLiteral("SELECT * FROM secretaria.historicos WHERE id = :id");
// Column order matches adicionarLinha's parameters (tipo, codigo, nome, ch, grade id, avaliacao),
// which carregarEquivalencias reads by index; ORDER BY he.id returns the links in link-id order.
const QString SqlEquivalencias = QStringLiteral(
    "SELECT CAST(gd.tipo AS VARCHAR(100)) AS tipo, dc.codigo, dc.nome, dc.ch_total, gd.id, gd.avaliacao "
    "  FROM secretaria.historicos_equivalencia he "
    "  JOIN secretaria.grade_disciplinar gd ON gd.id = he.grade_disciplinar_id "
    "  JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas dc ON dc.id = em.disciplina_id "
    " WHERE he.historico_id = :id ORDER BY he.id");
// the grade entries of the bond's structure and every university-wide one
const QString SqlGrade = QStringLiteral(
    "SELECT DISTINCT gd.id, dc.codigo, CAST(dc.nome AS VARCHAR(180)) AS nome, dc.ch_total, "
    "       CAST(gd.tipo AS VARCHAR(100)) AS tipo, gd.avaliacao "
    "  FROM secretaria.grade_disciplinar gd "
    "  JOIN secretaria.ementas em ON em.id = gd.ementa_id "
    "  JOIN secretaria.disciplinas dc ON dc.id = em.disciplina_id "
    "  LEFT JOIN secretaria.estruturas_grades eg ON eg.grade_disciplinar_id = gd.id "
    " WHERE eg.estrutura_curricular_id = :estrutura OR gd.tipo_unidade = 'U' "
    " ORDER BY nome, gd.id");
// Used only when an existing entry is saved: its old links are dropped so the working list can be
// written back whole.
const QString SqlExcluirLigacoes = QStringLiteral(
    "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id = :id");
// Executed once per working-list row, so a grade entry added twice is linked twice.
const QString SqlLigar = QStringLiteral(
    "INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id) VALUES (:historico, :grade)");

// Column indexes of gridEquivalencias; the ColTipo item of each row also carries the grade id and
// the evaluation kind under the two roles below.
enum ColunaLista { ColTipo, ColCodigo, ColNome, ColCh };
// Qt::UserRole is also the role QComboBox::addItem uses for its user data, so itemData(i) without
// a role in btAdicionarClick reads the grade id that addItem stored.
constexpr int PapelGrade = Qt::UserRole;
// On a grid item it holds the evaluation kind; on a cbDisciplinaSelecionada item it holds the
// whole list tipo, codigo, nome, ch, avaliacao.
constexpr int PapelAvaliacao = Qt::UserRole + 1;

// Each item shows its text and keeps its code as user data; the combo starts with no item
// selected, so an unset column shows blank instead of the first choice.
QComboBox *lista(const QString &nome, const QList<QPair<QString, QString>> &itens, QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    for (const auto &[texto, codigo] : itens)
        c->addItem(texto, codigo);
    c->setCurrentIndex(-1);
    return c;
}

// Named spin box with an inclusive range; callers whose minimum is 0 give it a blank special text,
// so the minimum shows as empty.
QSpinBox *numero(const QString &nome, int minimo, int maximo, QWidget *pai)
{
    auto *s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(minimo, maximo);
    return s;
}
} // namespace

// Order matters: montarCampos creates the field widgets, and montarEquivalencias creates the grid,
// the picker and btAdicionar and lays out the fields. Only after both are the widgets bound and
// connected.
TfrmEditHistorico::TfrmEditHistorico(TSessao &sessao, int estruturaId, const QVariant &idHistorico, int cursaCursoId,
                                     const QString &nomeAluno, QWidget *parent)
    : TfrmBaseEdit(sessao, parent), FEstrutura(estruturaId), FCursaCurso(cursaCursoId), FNomeAluno(nomeAluno),
      FLog(sessao)
{
    setObjectName(QStringLiteral("frmEditHistorico"));
    setWindowTitle(QStringLiteral("Alteração de histórico..."));
    btSalvar->setText(QStringLiteral("&Salvar"));
    btCancelar->setText(QStringLiteral("&Cancelar"));
    btSalvarNovo->hide();
    montarCampos();
    montarEquivalencias();

    QueryEdit.definirTabela(QStringLiteral("secretaria.historicos"));
    QueryEdit.definirSql(SqlHistorico);
    // An invalid idHistorico becomes -1, which SqlHistorico is given instead of a real key.
    QueryEdit.definirParametros({{QStringLiteral("id"), idHistorico.isValid() ? idHistorico : QVariant(-1)}});
    // New rows get the bond id as default; gravar also sets it explicitly before writing.
    QueryEdit.definirPadroes({{QStringLiteral("cursa_curso_id"), cursaCursoId}});
    QueryEdit.vincular(edtAno, QStringLiteral("ano"));
    QueryEdit.vincular(edtSemestre, QStringLiteral("semestre"));
    QueryEdit.vincular(edtCodigo, QStringLiteral("codigo_disciplina"));
    QueryEdit.vincular(edtDisciplina, QStringLiteral("nome_disciplina"));
    QueryEdit.vincular(edtCargaHoraria, QStringLiteral("ch_total"));
    QueryEdit.vincular(cbTipo, QStringLiteral("tipo_disciplina"));
    QueryEdit.vincular(dtProcessamento, QStringLiteral("data_processamento"));
    QueryEdit.vincular(cbResultado, QStringLiteral("resultado"));
    QueryEdit.vincular(edtFaltas, QStringLiteral("faltas"));
    QueryEdit.vincular(edtNota, QStringLiteral("nota"));
    QueryEdit.vincular(cbAvaliacao, QStringLiteral("avaliacao"));

    // editingFinished fires when focus leaves the box or Return is pressed; the handlers only warn
    // and keep the value, and validar refuses it later.
    connect(edtFaltas, &QSpinBox::editingFinished, this, &TfrmEditHistorico::conferirFaltas);
    connect(edtNota, &QDoubleSpinBox::editingFinished, this, &TfrmEditHistorico::conferirNota);
    conectarProtegido(btAdicionar, &QPushButton::clicked, this, &TfrmEditHistorico::btAdicionarClick);
    // currentCellChanged passes the new row first; the lambda ignores the column and the previous
    // cell.
    connect(gridEquivalencias, &QTableWidget::currentCellChanged, this,
            [this](int linha) { linhaAtualMudou(linha); });
}

void TfrmEditHistorico::montarCampos()
{
    // Year ranges from 0 to the current year; 0 shows as a blank and validar treats 0 as empty.
    edtAno = numero(QStringLiteral("edtAno"), 0, QDate::currentDate().year(), corpo);
    edtAno->setSpecialValueText(QStringLiteral(" "));
    // Semester ranges from 0 to 9, also blank at 0 and refused by validar there.
    edtSemestre = numero(QStringLiteral("edtSemestre"), 0, 9, corpo);
    edtSemestre->setSpecialValueText(QStringLiteral(" "));
    edtCodigo = new QLineEdit(corpo);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtDisciplina = new QPlainTextEdit(corpo);
    edtDisciplina->setObjectName(QStringLiteral("edtDisciplina"));
    edtDisciplina->setTabChangesFocus(true);
    edtDisciplina->setFixedHeight(54);
    edtCargaHoraria = numero(QStringLiteral("edtCargaHoraria"), 0, 9999, corpo);
    edtCargaHoraria->setSpecialValueText(QStringLiteral(" "));
    // The codes, not the captions, are what tipo_disciplina holds; btAdicionarClick copies a grade
    // entry's type only if findData finds it among these codes.
    cbTipo = lista(QStringLiteral("cbTipo"),
                   {{QStringLiteral("Obrigatória"), QStringLiteral("OBR")},
                    {QStringLiteral("Eletiva"), QStringLiteral("ELT")},
                    {QStringLiteral("Optativa"), QStringLiteral("OPT")},
                    {QStringLiteral("LEG"), QStringLiteral("LEG")},
                    {QStringLiteral("Enriquecimento Curricular"), QStringLiteral("ENR")},
                    {QStringLiteral("Equivalente"), QStringLiteral("EQV")},
                    {QStringLiteral("Extensão"), QStringLiteral("EXT")}},
                   corpo);
    dtProcessamento = novaDataOpcional(QStringLiteral("dtProcessamento"), corpo);
    cbResultado = lista(QStringLiteral("cbResultado"),
                        {{QStringLiteral("Aprovado"), QStringLiteral("AP")},
                         {QStringLiteral("Aprovado com Exame"), QStringLiteral("APE")},
                         {QStringLiteral("Reprovado"), QStringLiteral("RP")},
                         {QStringLiteral("Reprovado por falta"), QStringLiteral("RF")},
                         {QStringLiteral("Dispensado"), QStringLiteral("DS")}},
                        corpo);
    // out-of-range values can be typed: the person is told, and the save refuses them
    edtFaltas = numero(QStringLiteral("edtFaltas"), -9999, 9999, corpo);
    edtNota = new QDoubleSpinBox(corpo);
    edtNota->setObjectName(QStringLiteral("edtNota"));
    // The range is wider than 0..10 so that wrong values can be typed and then reported by
    // conferirNota and errosFaixa; the pt-BR locale makes the comma the decimal separator, so 7,5
    // is read as 7.5.
    edtNota->setRange(-99.99, 99.99);
    edtNota->setDecimals(2);
    edtNota->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // These codes are the values linhaAtualMudou may copy from a grade entry's avaliacao.
    cbAvaliacao = lista(QStringLiteral("cbAvaliacao"),
                        {{QStringLiteral("Nota"), QStringLiteral("nota")},
                         {QStringLiteral("Conceito"), QStringLiteral("conceito")}},
                        corpo);
}

void TfrmEditHistorico::montarEquivalencias()
{
    // Four columns in ColunaLista order; rows are read-only and selected whole.
    gridEquivalencias = new QTableWidget(0, 4, corpo);
    gridEquivalencias->setObjectName(QStringLiteral("gridEquivalencias"));
    gridEquivalencias->setHorizontalHeaderLabels(
        {QStringLiteral("Tipo"), QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("C.H.")});
    gridEquivalencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridEquivalencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEquivalencias->verticalHeader()->hide();
    gridEquivalencias->horizontalHeader()->setSectionResizeMode(ColNome, QHeaderView::Stretch);
    // ActionsContextMenu shows the grid's own actions on right-click, so Remover appears there
    // once it is added with addAction.
    gridEquivalencias->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *menu = new QMenu(gridEquivalencias);
    menu->setObjectName(QStringLiteral("PopupEquivalencias"));
    QAction *mnRemover = itemMenu(gridEquivalencias, menu, QStringLiteral("mnRemover"), QStringLiteral("Remover"), {});
    gridEquivalencias->addAction(mnRemover);
    conectarProtegido(mnRemover, &QAction::triggered, this, &TfrmEditHistorico::mnRemoverClick);

    cbDisciplinaSelecionada = new QComboBox(corpo);
    cbDisciplinaSelecionada->setObjectName(QStringLiteral("cbDisciplinaSelecionada"));
    cbDisciplinaSelecionada->setMinimumWidth(420);
    // Filled once at construction from SqlGrade for FEstrutura; the picker is not refreshed while
    // the dialog is open.
    QSqlQuery q = sessao.Conexao.executar(SqlGrade, {{QStringLiteral("estrutura"), FEstrutura}});
    while (q.next()) {
        // Each choice reads "tipo - código - nome (ch h)", for example "OBR - X1 - Algebra (60
        // h)", with the grade id as user data.
        cbDisciplinaSelecionada->addItem(QStringLiteral("%1 - %2 - %3 (%4 h)")
                                             .arg(q.value(4).toString(), q.value(1).toString(),
                                                  q.value(2).toString(), q.value(3).toString()),
                                         q.value(0));
        const int i = cbDisciplinaSelecionada->count() - 1;
        // The five texts are kept so btAdicionarClick can build a grid row without another query;
        // it reads them by position in this order.
        cbDisciplinaSelecionada->setItemData(i, QStringList{q.value(4).toString(), q.value(1).toString(),
                                                            q.value(2).toString(), q.value(3).toString(),
                                                            q.value(5).toString()},
                                             PapelAvaliacao);
    }
    // No selection at start, so Adicionar does nothing until an entry is picked.
    cbDisciplinaSelecionada->setCurrentIndex(-1);
    btAdicionar = new QPushButton(QStringLiteral("&Adicionar"), corpo);
    btAdicionar->setObjectName(QStringLiteral("btAdicionar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Ano:"), edtAno);
    campos->addRow(QStringLiteral("Semestre:"), edtSemestre);
    campos->addRow(QStringLiteral("Código:"), edtCodigo);
    campos->addRow(QStringLiteral("Disciplina:"), edtDisciplina);
    campos->addRow(QStringLiteral("Carga horária:"), edtCargaHoraria);
    campos->addRow(QStringLiteral("Tipo:"), cbTipo);
    campos->addRow(QStringLiteral("Data processamento:"), dtProcessamento);
    campos->addRow(QStringLiteral("Resultado:"), cbResultado);
    campos->addRow(QStringLiteral("Faltas:"), edtFaltas);
    campos->addRow(QStringLiteral("Nota:"), edtNota);
    campos->addRow(QStringLiteral("Avaliação:"), cbAvaliacao);
    auto *escolha = new QHBoxLayout;
    escolha->addWidget(cbDisciplinaSelecionada, 1);
    escolha->addWidget(btAdicionar);
    // The column puts the field form first, then the equivalence grid, which takes the spare
    // height, then the picker with its button.
    auto *coluna = new QVBoxLayout(corpo);
    coluna->setContentsMargins(16, 14, 16, 14);
    coluna->addLayout(campos);
    coluna->addWidget(new QLabel(QStringLiteral("Disciplina(s) equivalente(s) na grade curricular:"), corpo));
    coluna->addWidget(gridEquivalencias, 1);
    coluna->addWidget(new QLabel(QStringLiteral("Disciplina selecionada"), corpo));
    coluna->addLayout(escolha);
    resize(720, 640);
}

// The base FormShow runs first. A new entry only gets defaults, so its list starts empty; an
// existing one has its loaded row recorded before any edit, which gravar's audit of a change
// relies on, and its links read.
void TfrmEditHistorico::FormShow()
{
    TfrmBaseEdit::FormShow();
    if (QueryEdit.estado() == TRegistro::Estado::Inserindo) {
        const QDate hoje = QDate::currentDate();
        // Defaults are the current year, today's processing date and zero for grade and absences.
        QueryEdit.definirValor(QStringLiteral("ano"), hoje.year());
        QueryEdit.definirValor(QStringLiteral("data_processamento"), hoje);
        QueryEdit.definirValor(QStringLiteral("nota"), 0);
        QueryEdit.definirValor(QStringLiteral("faltas"), 0);
        return;
    }
    // the entry as loaded, for the audit of a change
    const QSqlRecord linha = QueryEdit.registro();
    FLog.AdicionarConteudo(linha, linha.count());
    // Runs after the record is open, since it reads QueryEdit.chave().
    carregarEquivalencias();
}

void TfrmEditHistorico::carregarEquivalencias()
{
    // Links of the record's key, read in SqlEquivalencias's column order.
    QSqlQuery q = sessao.Conexao.executar(SqlEquivalencias, {{QStringLiteral("id"), QueryEdit.chave()}});
    while (q.next())
        adicionarLinha(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                       q.value(4).toInt(), q.value(5).toString());
}

// Appends at the end; the texts go in ColunaLista order and the grade id and evaluation kind are
// stored on the ColTipo item, which equivalencias and linhaAtualMudou read back.
void TfrmEditHistorico::adicionarLinha(const QString &tipo, const QString &codigo, const QString &nome, int ch,
                                       int grade, const QString &avaliacao)
{
    const int linha = gridEquivalencias->rowCount();
    gridEquivalencias->insertRow(linha);
    const QStringList textos{tipo, codigo, nome, QString::number(ch)};
    for (int c = 0; c < textos.size(); ++c)
        gridEquivalencias->setItem(linha, c, new QTableWidgetItem(textos[c]));
    gridEquivalencias->item(linha, ColTipo)->setData(PapelGrade, grade);
    gridEquivalencias->item(linha, ColTipo)->setData(PapelAvaliacao, avaliacao);
}

// Reads PapelGrade from each row's ColTipo item, top to bottom; an empty grid gives an empty list.
QList<int> TfrmEditHistorico::equivalencias() const
{
    QList<int> ids;
    for (int linha = 0; linha < gridEquivalencias->rowCount(); ++linha)
        ids << gridEquivalencias->item(linha, ColTipo)->data(PapelGrade).toInt();
    return ids;
}

// Nothing happens without a picked entry. The row is always appended, but code, name, hours, type
// and result are taken from it only while the discipline name is blank, so later additions never
// overwrite what the first one set. Example: picking "OBR - X1 - Algebra (60 h)" with the name
// blank sets codigo X1, nome Algebra, ch 60, tipo OBR and resultado RP.
void TfrmEditHistorico::btAdicionarClick()
{
    const int i = cbDisciplinaSelecionada->currentIndex();
    if (i < 0)
        return;
    // d holds tipo, codigo, nome, ch and avaliacao in that order.
    const QStringList d = cbDisciplinaSelecionada->itemData(i, PapelAvaliacao).toStringList();
    adicionarLinha(d[0], d[1], d[2], d[3].toInt(), cbDisciplinaSelecionada->itemData(i).toInt(), d[4]);
    if (!edtDisciplina->toPlainText().trimmed().isEmpty())
        return;
    // the first equivalence of a new entry names it
    QueryEdit.definirValor(QStringLiteral("codigo_disciplina"), d[1]);
    QueryEdit.definirValor(QStringLiteral("nome_disciplina"), d[2]);
    QueryEdit.definirValor(QStringLiteral("ch_total"), d[3].toInt());
    // A grade type that is not one of cbTipo's codes leaves tipo_disciplina as it was.
    if (cbTipo->findData(d[0]) >= 0)
        QueryEdit.definirValor(QStringLiteral("tipo_disciplina"), d[0]);
    // The result always starts as RP and must be changed by hand.
    QueryEdit.definirValor(QStringLiteral("resultado"), QStringLiteral("RP"));
}

// Works on the current row after an Ok/Cancel question, and only Ok removes it. When the last row
// goes, the four columns that btAdicionarClick fills are nulled, so validar refuses the entry
// until they are filled again.
void TfrmEditHistorico::mnRemoverClick()
{
    const int linha = gridEquivalencias->currentRow();
    if (linha < 0)
        return;
    if (TMensagens::perguntar(QStringLiteral("Alerta:"),
                              QStringLiteral("Deseja realmente remover esta equivalencia de grade do histórico?"),
                              QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    gridEquivalencias->removeRow(linha);
    if (gridEquivalencias->rowCount() > 0)
        return;
    for (const char *coluna : {"codigo_disciplina", "nome_disciplina", "tipo_disciplina", "ch_total"})
        QueryEdit.definirValor(QString::fromLatin1(coluna), QVariant());
}

// Copies the current grade entry's evaluation kind into avaliacao, only while QueryEdit.editando()
// holds and only if the kind is one of cbAvaliacao's codes; an empty or unknown kind leaves the
// field alone.
void TfrmEditHistorico::linhaAtualMudou(int linha)
{
    if (linha < 0 || !QueryEdit.editando())
        return;
    const QString avaliacao = gridEquivalencias->item(linha, ColTipo)->data(PapelAvaliacao).toString();
    if (!avaliacao.isEmpty() && cbAvaliacao->findData(avaliacao) >= 0)
        QueryEdit.definirValor(QStringLiteral("avaliacao"), avaliacao);
}

// Zero and above pass; a negative count shows MsgFaltas and puts the cursor back, keeping the
// value.
void TfrmEditHistorico::conferirFaltas()
{
    if (edtFaltas->value() >= 0)
        return;
    TMensagens::erro(QStringLiteral("Erro:"), MsgFaltas);
    edtFaltas->setFocus();
}

// Grades from 0 to 10 inclusive pass; 10.5 shows MsgNotaMaior and -0.5 MsgNotaMenor, and the value
// stays.
void TfrmEditHistorico::conferirNota()
{
    if (edtNota->value() >= 0 && edtNota->value() <= 10)
        return;
    TMensagens::erro(QStringLiteral("Erro:"), edtNota->value() > 10 ? MsgNotaMaior : MsgNotaMenor);
    edtNota->setFocus();
}

// Same limits as the two checks above, as text: at most one message for absences and one for the
// grade, so faltas -2 with nota 11 yields MsgFaltas then MsgNotaMaior.
QStringList TfrmEditHistorico::errosFaixa() const
{
    QStringList erros;
    if (edtFaltas->value() < 0)
        erros << MsgFaltas;
    if (edtNota->value() > 10)
        erros << MsgNotaMaior;
    else if (edtNota->value() < 0)
        erros << MsgNotaMenor;
    return erros;
}

// Collects every problem into one TValidacao so all appear together; the link list must have at
// least one row.
bool TfrmEditHistorico::validar()
{
    TValidacao v;
    // A column counts as empty when null, blank after trimming, or exactly "0", so year 0,
    // semester 0 and hours 0 are refused like blanks.
    auto vazio = [this](const char *coluna) {
        const QVariant valor = QueryEdit.valor(QString::fromLatin1(coluna));
        return valor.isNull() || valor.toString().trimmed().isEmpty() || valor.toString() == QLatin1String("0");
    };
    if (vazio("ano"))
        v.AdicionarMensagemErro(QStringLiteral("O campo ano do histórico não pode ficar vazio!"));
    if (vazio("semestre"))
        v.AdicionarMensagemErro(QStringLiteral("O campo semestre do histórico não pode ficar vazio!"));
    if (gridEquivalencias->rowCount() == 0)
        v.AdicionarMensagemErro(
            QStringLiteral("As disciplinas de equivalência de grade do histórico não pode ficar vazio!"));
    if (vazio("codigo_disciplina"))
        v.AdicionarMensagemErro(QStringLiteral("O campo código da disciplina do histórico não pode ficar vazio!"));
    if (vazio("nome_disciplina"))
        v.AdicionarMensagemErro(QStringLiteral("O campo nome da disciplina do histórico não pode ficar vazio!"));
    if (vazio("ch_total"))
        v.AdicionarMensagemErro(QStringLiteral("O campo carga horária total do histórico não pode ficar vazio!"));
    if (vazio("tipo_disciplina"))
        v.AdicionarMensagemErro(QStringLiteral("O campo tipo da disciplina do histórico não pode ficar vazio!"));
    if (vazio("resultado"))
        v.AdicionarMensagemErro(QStringLiteral("O campo resultado do histórico não pode ficar vazio!"));
    // the range is checked here too: leaving the field only warns
    for (const QString &erro : errosFaixa())
        v.AdicionarMensagemErro(erro);
    return v.Resultado();
}

// Everything runs inside one TTransacao, confirmed only at the end. An existing entry loses its
// old links first, then the row is written and its key is read back for the link inserts.
void TfrmEditHistorico::gravar()
{
    const bool novo = QueryEdit.estado() == TRegistro::Estado::Inserindo;
    TTransacao transacao(sessao.Conexao);
    if (!novo)
        sessao.Conexao.executar(SqlExcluirLigacoes, {{QStringLiteral("id"), QueryEdit.chave()}});
    QueryEdit.definirValor(QStringLiteral("cursa_curso_id"), FCursaCurso);
    QueryEdit.gravar();
    // Read after QueryEdit.gravar so that a new entry's generated key is available.
    const QVariant id = QueryEdit.chave();
    const QList<int> grades = equivalencias();
    for (int grade : grades)
        sessao.Conexao.executar(SqlLigar, {{QStringLiteral("historico"), id}, {QStringLiteral("grade"), grade}});
    const QString vinculo = QStringLiteral("' com o cursa curso [") + QString::number(FCursaCurso) + u']';
    // For a new entry the audit content is rebuilt from the saved row plus the entry id and the
    // first linked grade id (0 if the list were empty); a change keeps the row recorded in
    // FormShow.
    if (novo) {
        FLog.LimparConteudo();
        const QSqlRecord linha = QueryEdit.registro();
        FLog.AdicionarConteudo(linha, linha.count());
        FLog.ConcatenarConteudo(QStringLiteral("hitoricos_equivalencia.historicos"), id.toString(), false);
        FLog.ConcatenarConteudo(QStringLiteral("hitoricos_equivalencia.grade_disciplinar"),
                                QString::number(grades.value(0)), true);
    }
    // The audit text names the student and ends with the bond id; with FCursaCurso 15 it ends "'
    // com o cursa curso [15]".
    const QString observacao = (novo ? QStringLiteral("Inserção de disciplina no histórico do acadêmico '")
                                     : QStringLiteral("Alteração de disciplina no histórico do acadêmico '"))
                               + FNomeAluno + vinculo;
    // a change nobody can trace back is not kept
    if (!FLog.SalvarLog(QStringLiteral("historicos"), novo ? QStringLiteral("IN") : QStringLiteral("AL"), observacao))
        throw ErroExplicado();
    // Reached only when the audit record was stored.
    transacao.confirmar();
}
