/*
 * Builds the edit form for a joint-degree registration row in
 * secretaria.registro_formacao_conjunta, binding each editor to its column through QueryEdit. New
 * rows get defaults for course, modality, semesters and years. Before saving, validar refuses an
 * end half-year earlier than the start. Years are spin boxes and semesters are combos holding 1 or
 * 2 as data, which the validation relies on.
 */
#include "UnCadastroFormacaoConjunta.h"

#include "UnPartesCursos.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace {
// A year spin box limited to 1900–2100, parented to the widget the form lays out and added as a
// labelled row.
QSpinBox *ano(QFormLayout *form, const char *nome, const QString &rotulo)
{
    auto *s = new QSpinBox(form->parentWidget());
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(1900, 2100);
    form->addRow(rotulo, s);
    return s;
}

QComboBox *semestre(QFormLayout *form, const char *nome, const QString &rotulo)
{
    // The data of each option is the number 1 or 2, which validar reads back and which is bound to
    // the semester columns.
    return TPartesCursos::opcoes(form, nome, rotulo, {{QStringLiteral("1"), 1}, {QStringLiteral("2"), 2}});
}
} // namespace

const TDescritorTela TFrmCadastroFormacaoConjunta::Descritor({.controle = QStringLiteral("cursos"),
                                                              .area = QStringLiteral("Cadastro"),
                                                              .modo = ModoAbertura::Modal,
                                                              .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                                  // Opened from the menu with a null id and course 0,
                                                                  // so it starts a new registration.
                                                                  return new TFrmCadastroFormacaoConjunta(s, QVariant(),
                                                                                                          0, pai);
                                                              }});

TFrmCadastroFormacaoConjunta::TFrmCadastroFormacaoConjunta(TSessao &sessao, const QVariant &id, int curso,
                                                           QWidget *parent)
    : TfrmBaseEdit(sessao, parent)
{
    setObjectName(QStringLiteral("FrmCadastroFormacaoConjunta"));
    setWindowTitle(QStringLiteral("Cadastro dos dados da formação conjunta"));
    btSalvar->setText(QStringLiteral("&Salvar"));
    btCancelar->setText(QStringLiteral("&Cancelar"));
    // Only a single save is offered on this form.
    btSalvarNovo->hide();
    auto *form = new QFormLayout(corpo);
    edtReconhecimentoMec = TConstrutorForm::texto(form, "edtReconhecimentoMec", QStringLiteral("Reconhecimento MEC"),
                                                  1024);
    edtAprovacaoKwen = TConstrutorForm::texto(form, "edtAprovacaoKwen", QStringLiteral("Aprovação KWEN"), 1024);
    edtAnoInicio = ano(form, "edtAnoInicio", QStringLiteral("Ano inicio"));
    cbSemestreInicio = semestre(form, "cbSemestreInicio", QStringLiteral("Semestre inicio"));
    edtAnoFim = ano(form, "edtAnoFim", QStringLiteral("Ano fim"));
    cbSemestreFim = semestre(form, "cbSemestreFim", QStringLiteral("Semestre fim"));
    // The combo shows the full names but stores the codes GLI and GBA in the modalidade column.
    cbModalidade = TPartesCursos::opcoes(form, "cbModalidade", QStringLiteral("Modalidade"),
                                         {{QStringLiteral("Licenciatura"), QStringLiteral("GLI")},
                                          {QStringLiteral("Bacharelado"), QStringLiteral("GBA")}});
    edtDescricao = TConstrutorForm::texto(form, "edtDescricao", QStringLiteral("Descrição"), 100);
    QueryEdit.definirTabela(QStringLiteral("secretaria.registro_formacao_conjunta"));
    QueryEdit.definirParametros({{QStringLiteral("id"), id}});
    // Read once at construction, so both default years are the year the form was opened.
    const int anoAtual = QDate::currentDate().year();
    // Defaults for a new row are the course passed in, Licenciatura, the first semester and the
    // current year at both ends, which passes validar as given.
    QueryEdit.definirPadroes({{QStringLiteral("curso_id"), curso},
                              {QStringLiteral("modalidade"), QStringLiteral("GLI")},
                              {QStringLiteral("semestre_inicio"), 1},
                              {QStringLiteral("semestre_encerramento"), 1},
                              {QStringLiteral("ano_inicio"), anoAtual},
                              {QStringLiteral("ano_encerramento"), anoAtual}});
    // Each pair ties an editor to its column; the end fields map to the encerramento columns even
    // though their editors are named Fim.
    for (auto [editor, coluna] :
         std::initializer_list<std::pair<QWidget *, const char *>>{{edtReconhecimentoMec, "reconhecimento_mec"},
                                                                   {edtAprovacaoKwen, "aprovacao_kwen"},
                                                                   {edtAnoInicio, "ano_inicio"},
                                                                   {cbSemestreInicio, "semestre_inicio"},
                                                                   {edtAnoFim, "ano_encerramento"},
                                                                   {cbSemestreFim, "semestre_encerramento"},
                                                                   {cbModalidade, "modalidade"},
                                                                   {edtDescricao, "descricao"}})
        QueryEdit.vincular(editor, QString::fromLatin1(coluna));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

bool TFrmCadastroFormacaoConjunta::validar()
{
    // Year and semester are packed as year*10+semester so that one comparison orders half-years.
    // Start 2023/2 gives 20232 and end 2024/1 gives 20241, which passes; swapped, 20241 against
    // 20232 fails. This holds only because semesters are single digits.
    const int inicio = edtAnoInicio->value() * 10 + cbSemestreInicio->currentData().toInt();
    const int fim = edtAnoFim->value() * 10 + cbSemestreFim->currentData().toInt();
    // Equal start and end is allowed, covering a course of one half-year.
    if (fim >= inicio)
        return true;
    TMensagens::avisar(QStringLiteral("Alerta"),
                       QStringLiteral("O encerramento não pode ser anterior ao inicio: corrija o ano ou o semestre."));
    return false;
}
