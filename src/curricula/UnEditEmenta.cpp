/*
 * Edits one row of secretaria.ementas in a modal form. The constructor builds a discipline combo
 * with the faculty acronym beside it, a free-text syllabus, a document line and two optional
 * validity dates, and binds each one to a column of the table. The start date defaults to the day
 * the editor is built. When the form is shown, the discipline list is filled before the base show
 * runs. validar requires a discipline and non-blank text. gravar saves, then reports either
 * success or, on a live connection, a generic error that ends the save.
 */
#include "UnEditEmenta.h"

#include "forms/UnCampoData.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// Returns each discipline with its faculty acronym. The LEFT JOIN keeps disciplines that have no
// faculty; their acronym comes back null, so the label stays blank. Sorting by name and then id
// gives disciplines with the same name a stable order.
const QString SqlDisciplinas = QStringLiteral(
    "SELECT d.id, d.nome, f.sigla FROM secretaria.disciplinas d "
    "LEFT JOIN secretaria.faculdades f ON f.id = d.faculdade_id ORDER BY d.nome, d.id");
// The acronym gets its own item role. Qt::UserRole already holds the discipline id, which addItem
// stores as the item's user data.
constexpr int PapelSigla = Qt::UserRole + 1;
} // namespace

const TDescritorTela TfrmEditEmenta::Descritor({.controle = QStringLiteral("ementas"),
                                                .area = QStringLiteral("Cadastro"),
                                                .modo = ModoAbertura::Modal,
                                                .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                    // The registered factory always opens a new
                                                    // syllabus. The list screen opens existing syllabi
                                                    // by passing the selected row's id.
                                                    return new TfrmEditEmenta(s, {}, pai);
                                                }});

TfrmEditEmenta::TfrmEditEmenta(TSessao &sessao, const QVariant &ementa, QWidget *parent) : TfrmBaseEdit(sessao, parent)
{
    setObjectName(QStringLiteral("frmEditEmenta"));
    setWindowTitle(QStringLiteral("Ementa"));
    resize(640, 480);
    auto *form = new QFormLayout(corpo);
    cbDisciplina = new QComboBox(corpo);
    cbDisciplina->setObjectName(QStringLiteral("cbDisciplina"));
    cbDisciplina->setMinimumWidth(360);
    lbSigla = new QLabel(corpo);
    lbSigla->setObjectName(QStringLiteral("lbSigla"));
    auto *linhaDisciplina = new QHBoxLayout;
    linhaDisciplina->addWidget(cbDisciplina, 1);
    linhaDisciplina->addWidget(lbSigla);
    form->addRow(QStringLiteral("Disciplina"), linhaDisciplina);
    edtEmenta = new QPlainTextEdit(corpo);
    edtEmenta->setObjectName(QStringLiteral("edtEmenta"));
    edtEmenta->setTabChangesFocus(true);
    form->addRow(QStringLiteral("Ementa"), edtEmenta);
    edtDocumento = new QLineEdit(corpo);
    edtDocumento->setObjectName(QStringLiteral("edtDocumento"));
    edtDocumento->setMaxLength(150);
    form->addRow(QStringLiteral("Documento"), edtDocumento);
    dtDe = novaDataOpcional(QStringLiteral("dtDe"), corpo);
    dtAte = novaDataOpcional(QStringLiteral("dtAte"), corpo);
    auto *vigencia = new QHBoxLayout;
    vigencia->addWidget(new QLabel(QStringLiteral("De:"), corpo));
    vigencia->addWidget(dtDe);
    vigencia->addWidget(new QLabel(QStringLiteral("Até:"), corpo));
    vigencia->addWidget(dtAte);
    vigencia->addStretch();
    form->addRow(QStringLiteral("Vigência"), vigencia);

    // With no selection (index -1), currentData returns an invalid variant, so the label is
    // cleared.
    connect(cbDisciplina, &QComboBox::currentIndexChanged, this,
            [this] { lbSigla->setText(cbDisciplina->currentData(PapelSigla).toString()); });
    // the end never comes before the start; blank stays blank (the current syllabus)
    connect(dtDe, &QDateEdit::dateChanged, this, [this] {
        // Both dates must be filled in before they are compared. For example, start 10/03 with end
        // 01/03 moves the end to 10/03, while a blank end is left alone.
        if (!dataOuNulo(dtAte).isNull() && !dataOuNulo(dtDe).isNull() && dtAte->date() < dtDe->date())
            dtAte->setDate(dtDe->date());
    });

    QueryEdit.definirTabela(QStringLiteral("secretaria.ementas"));
    QueryEdit.definirParametros({{QStringLiteral("id"), ementa}});
    // This default applies only to vigencia_de; vigencia_ate has none, so a new syllabus starts
    // open-ended.
    QueryEdit.definirPadroes({{QStringLiteral("vigencia_de"), QDate::currentDate()}});
    QueryEdit.vincular(cbDisciplina, QStringLiteral("disciplina_id"));
    QueryEdit.vincular(edtEmenta, QStringLiteral("ementa"));
    QueryEdit.vincular(edtDocumento, QStringLiteral("documento"));
    QueryEdit.vincular(dtDe, QStringLiteral("vigencia_de"));
    QueryEdit.vincular(dtAte, QStringLiteral("vigencia_ate"));
    // Rights come from the same control and area as the descriptor, so this editor and the list
    // screen share them.
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmEditEmenta::FormShow()
{
    // The combo must hold its items before the base show runs, so that the bound disciplina_id has
    // an item to select.
    carregarDisciplinas();
    TfrmBaseEdit::FormShow();
}

void TfrmEditEmenta::carregarDisciplinas()
{
    QSqlQuery q = sessao.Conexao.executar(SqlDisciplinas);
    // Blocking signals stops clearing and refilling from firing currentIndexChanged once per item,
    // which would rewrite the acronym label each time.
    const QSignalBlocker quieto(cbDisciplina);
    cbDisciplina->clear();
    while (q.next()) {
        cbDisciplina->addItem(q.value(1).toString(), q.value(0));
        // The acronym is set on the item just added, which is always the last one (count() - 1).
        cbDisciplina->setItemData(cbDisciplina->count() - 1, q.value(2), PapelSigla);
    }
    // The list ends with no discipline chosen. Unless one is selected afterwards, validar rejects
    // the form.
    cbDisciplina->setCurrentIndex(-1);
}

bool TfrmEditEmenta::validar()
{
    QStringList erros;
    if (cbDisciplina->currentIndex() < 0)
        erros << QStringLiteral("O campo Disciplina não foi selecionado!");
    // Text made only of spaces or line breaks counts as empty.
    if (edtEmenta->toPlainText().trimmed().isEmpty())
        erros << QStringLiteral("O campo Ementa não foi preenchido!");
    if (erros.isEmpty())
        return true;
    // Every missing field is reported in a single message, one per line.
    TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("Erro:\n") + erros.join(u'\n'));
    return false;
}

void TfrmEditEmenta::gravar()
{
    try {
        QueryEdit.gravar();
    } catch (const ErroBanco &e) {
        // An error raised without a connection is passed on unchanged to the outer handler.
        if (!e.conectado())
            throw;
        TMensagens::erro(QStringLiteral("Erro:"), QStringLiteral("Erro ao salvar Ementa!"));
        // The save still fails for the caller, but the user has already seen the message, and the
        // success notice is never reached.
        throw ErroExplicado();
    }
    TMensagens::informar(QStringLiteral("Sucesso:"), QStringLiteral("Ementa salva!"));
}
