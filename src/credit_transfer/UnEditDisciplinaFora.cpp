/*
 * A modal dialog that fills one outside discipline in memory. The constructor builds five fields
 * and three buttons, shows the given record through mostrar and wires the buttons. "Salvar e
 * Fechar" accepts only when validar passes, and the caller then reads dados(). "Salvar e Novo"
 * validates, hands dados() to the callback, then clears the fields and the id so the next entry
 * counts as new. The id given at construction travels unchanged into dados() until such a reset
 * sets it to 0.
 */
#include "UnEditDisciplinaFora.h"

#include "core/UnClassePermissoes.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"
#include "forms/UnPartesBase.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// digits only; a field emptied by the person reads "0"
void numerico(QLineEdit *campo, int digitos)
{
    // The pattern \d{0,N} allows up to N digits and also an empty text, so the field can be
    // emptied while typing; with digitos 4, "2019" is accepted while "20190" and "20a" are
    // refused.
    campo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digitos)), campo));
    // An empty text matches the pattern, so editingFinished still fires for it. Writing "0" makes
    // toInt read 0, which validar then refuses by range, since 0 is below both minimums.
    QObject::connect(campo, &QLineEdit::editingFinished, campo, [campo] {
        if (campo->text().isEmpty())
            campo->setText(QStringLiteral("0"));
    });
}
} // namespace

// opened by the credit-transfer editor; declared here without rights
const TDescritorTela TfrmEditDisciplinaFora::Descritor({.modo = ModoAbertura::Modal,
                                                        .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                            // An empty record and no callback, so the dialog
                                                            // opens blank with "Salvar e Novo" hidden.
                                                            return new TfrmEditDisciplinaFora(TPermissoes(s), {}, {},
                                                                                              pai);
                                                        }});

TfrmEditDisciplinaFora::TfrmEditDisciplinaFora(const TPermissoes &permissoes, const TDisciplinaFora &dados,
                                               std::function<void(const TDisciplinaFora &)> aoSalvarNovo,
                                               QWidget *parent)
    : QDialog(parent), FId(dados.id), FAoSalvarNovo(std::move(aoSalvarNovo))
{
    setObjectName(QStringLiteral("frmEditDisciplinaFora"));
    setWindowTitle(QStringLiteral("Cadastro de Disciplinas de outras universidades"));
    auto *campos = new QFormLayout;
    edtAno = TConstrutorForm::texto(campos, "edtAno", QStringLiteral("Ano"), 4);
    edtCargaHoraria = TConstrutorForm::texto(campos, "edtCargaHoraria", QStringLiteral("Carga Horária"), 3);
    edtInstituicao = TConstrutorForm::texto(campos, "edtInstituicao", QStringLiteral("Instituição"), 230);
    edtCurso = TConstrutorForm::texto(campos, "edtCurso", QStringLiteral("Curso"), 150);
    edtDisciplina = TConstrutorForm::texto(campos, "edtDisciplina", QStringLiteral("Disciplina"), 180);
    numerico(edtAno, 4);
    numerico(edtCargaHoraria, 3);
    btSalvarFechar = TConstrutorForm::botao("btSalvarFechar", QStringLiteral("Salvar e Fechar"), this);
    btSalvarNovo = TConstrutorForm::botao("btSalvarNovo", QStringLiteral("Salvar e Novo"), this);
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("Cancelar"), this);
    // Calling an empty std::function throws std::bad_function_call, so the button is shown only
    // when btSalvarNovoClick has a callback to call.
    btSalvarNovo->setVisible(bool(FAoSalvarNovo));
    // All three buttons, Cancelar included, go through the same editar condition.
    for (QPushButton *b : {btSalvarFechar, btSalvarNovo, btCancelar})
        habilitarComMotivo(b, {{permissoes.editar, TMotivo::semPermissao(QStringLiteral("alterar"))}});
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btSalvarFechar);
    botoes->addWidget(btSalvarNovo);
    botoes->addWidget(btCancelar);
    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(campos);
    coluna->addLayout(botoes);
    resize(520, 240);
    mostrar(dados);

    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSalvarFechar, &QPushButton::clicked, this, [this] {
        if (validar())
            accept();
    });
    conectarProtegido(btSalvarNovo, &QPushButton::clicked, this, &TfrmEditDisciplinaFora::btSalvarNovoClick);
}

void TfrmEditDisciplinaFora::mostrar(const TDisciplinaFora &dados)
{
    edtAno->setText(QString::number(dados.ano));
    edtCargaHoraria->setText(QString::number(dados.ch));
    edtInstituicao->setText(dados.instituicao);
    edtCurso->setText(dados.curso);
    edtDisciplina->setText(dados.disciplina);
}

TDisciplinaFora TfrmEditDisciplinaFora::dados() const
{
    // Empty numeric texts give 0 through toInt. The texts are trimmed the same way validar checks
    // them, so what passed validation is what is handed over.
    return {FId,
            edtAno->text().toInt(),
            edtInstituicao->text().trimmed(),
            edtCurso->text().trimmed(),
            edtDisciplina->text().trimmed(),
            edtCargaHoraria->text().toInt()};
}

bool TfrmEditDisciplinaFora::validar() const
{
    // Every check is collected in v, and the result holds only when all of them passed.
    TValidacao v;
    // The year must lie between 1950 and the current year; "0" from an emptied field fails here.
    v.validarInteiro(QStringLiteral("Ano"), QVariant(edtAno->text()), 1950, QDate::currentDate().year());
    v.validarString(QStringLiteral("Instituição"), QVariant(edtInstituicao->text().trimmed()));
    v.validarString(QStringLiteral("Curso"), QVariant(edtCurso->text().trimmed()));
    v.validarString(QStringLiteral("Disciplina"), QVariant(edtDisciplina->text().trimmed()));
    // The hours must be 10 to 999, and the validator already caps the field at three digits.
    v.validarInteiro(QStringLiteral("Carga Horária"), QVariant(edtCargaHoraria->text()), 10, 999);
    return v.Resultado();
}

void TfrmEditDisciplinaFora::btSalvarNovoClick()
{
    if (!validar())
        return;
    // The callback receives the record with its current id before FId is reset. mostrar({}) then
    // shows "0" in Ano and Carga Horária, and empty texts elsewhere.
    FAoSalvarNovo(dados());
    FId = 0;
    mostrar({});
    edtAno->setFocus();
}
