/*
 * Builds the personal data page in two columns (names and CPF on the left, identity and census
 * fields on the right), binds them to the student row and adds what plain binding lacks. The CPF
 * is handled apart from the bound fields. mostrarCpf shows the stored document, the field opens
 * for typing only when the stored value is not a valid CPF, and cpf(), validar and gravar all go
 * through that same read-only test. The social-name tick enables its two fields and may prefill
 * the justification from a system property; the two cities are shown and written back by id.
 */
#include "UnPaginaAcademicoDadosPessoais.h"

#include "cadastros/UnCampoCidade.h"
#include "core/UnPropriedadesSistema.h"
#include "core/UnSessao.h"
#include "core/UnValidacao.h"
#include "forms/UnCampoData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

using namespace TCamposAcademico;

TPaginaAcademicoDadosPessoais::TPaginaAcademicoDadosPessoais(TDadosAcademico &dados, QWidget *moldura)
    : TPaginaAcademico(dados, QStringLiteral("tsDadosPessoais"), moldura)
{
    auto *grade = new QGridLayout(this);
    grade->setHorizontalSpacing(18);
    grade->addWidget(montarNomes(), 0, 0);
    grade->addWidget(montarPessoa(), 0, 1);
    grade->setRowStretch(1, 1);
    // The nationality-kind combo is forwarded as this page's own signal, so a listener can react
    // to it without reaching into this page's widgets.
    connect(cbTipoNacionalidade, &QComboBox::currentIndexChanged, this,
            &TPaginaAcademicoDadosPessoais::tipoNacionalidadeAlterado);
    // The CPF is checked when editing finishes (Enter or leaving the field), not on each
    // keystroke.
    connect(edtCpf, &QLineEdit::editingFinished, this, &TPaginaAcademicoDadosPessoais::cpfEditado);
    // The clear button resets the needs list to index 0, the empty item that preencher puts first.
    connect(btLimparNecessidades, &QToolButton::clicked, cbNecessidades,
            [this] { cbNecessidades->setCurrentIndex(0); });
}

QWidget *TPaginaAcademicoDadosPessoais::montarNomes()
{
    auto *esq = new QWidget(this);
    auto *fe = formulario(esq);
    edtNomeCivil = texto("edtNomeCivil", esq);
    chkNomeSocial = new QCheckBox(QStringLiteral("Utiliza nome social?"), esq);
    chkNomeSocial->setObjectName(QStringLiteral("chkNomeSocial"));
    edtNomeSocial = texto("edtNomeSocial", esq);
    edtJustificativa = texto("edtJustificativa", esq);
    edtNomePai = texto("edtNomePai", esq);
    edtNomeMae = texto("edtNomeMae", esq);
    auto *cpf = new QWidget(esq);
    auto *lc = new QHBoxLayout(cpf);
    lc->setContentsMargins(0, 0, 0, 0);
    edtCpf = texto("edtCpf", cpf);
    // This mask is only a starting value; mostrarCpf sets or drops it for each stored document.
    edtCpf->setInputMask(QStringLiteral("999.999.999-99"));
    lbCpfInvalido = new QLabel(QStringLiteral("*CPF não informado ou inválido"), cpf);
    lbCpfInvalido->setObjectName(QStringLiteral("lbCpfInvalido"));
    // Stays hidden until a CPF is found invalid.
    lbCpfInvalido->hide();
    lc->addWidget(edtCpf);
    lc->addWidget(lbCpfInvalido, 1);
    fe->addRow(QStringLiteral("Nome:"), edtNomeCivil);
    fe->addRow(QString(), chkNomeSocial);
    fe->addRow(QStringLiteral("Nome Social:"), edtNomeSocial);
    fe->addRow(QStringLiteral("Justificativa:"), edtJustificativa);
    fe->addRow(QStringLiteral("Nome do Pai:"), edtNomePai);
    fe->addRow(QStringLiteral("Nome da Mãe:"), edtNomeMae);
    fe->addRow(QStringLiteral("CPF:"), cpf);
    return esq;
}

QWidget *TPaginaAcademicoDadosPessoais::montarPessoa()
{
    auto *dir = new QWidget(this);
    auto *fd = formulario(dir);
    // Read-only at all times; mostrar fills it from the row's key.
    edtAcademicoId = texto("edtAcademicoId", dir, true);
    dtNascimento = novaDataOpcional(QStringLiteral("dtNascimento"), dir);
    // A fixed list that preencherListas never refills; its first item carries a null value for no
    // choice.
    cbSexo = combo("cbSexo", dir,
                   {{QString(), QVariant()},
                    {QStringLiteral("Masculino"), QStringLiteral("M")},
                    {QStringLiteral("Feminino"), QStringLiteral("F")}});
    // These start empty; preencherListas fills each one after an empty item.
    cbEstadoCivil = combo("cbEstadoCivil", dir);
    cbNacionalidade = combo("cbNacionalidade", dir);
    cbTipoNacionalidade = combo("cbTipoNacionalidade", dir);
    cbRacaCor = combo("cbRacaCor", dir);
    cbNecessidades = combo("cbNecessidades", dir);
    btLimparNecessidades = limpar("btLimparNecessidades", dir);
    cidNascimento = new TCampoCidade(FDados.sessao, QStringLiteral("cidNascimento"), dir);
    cidOrigem = new TCampoCidade(FDados.sessao, QStringLiteral("cidOrigem"), dir);
    chkQuilombola = new QCheckBox(QStringLiteral("Quilombola?"), dir);
    chkQuilombola->setObjectName(QStringLiteral("chkQuilombola"));
    fd->addRow(QStringLiteral("#:"), edtAcademicoId);
    fd->addRow(QStringLiteral("Nascimento:"), dtNascimento);
    fd->addRow(QStringLiteral("Sexo:"), cbSexo);
    fd->addRow(QStringLiteral("Estado Civil:"), cbEstadoCivil);
    fd->addRow(QStringLiteral("Nacionalidade:"), cbNacionalidade);
    fd->addRow(QStringLiteral("Tipo:"), cbTipoNacionalidade);
    fd->addRow(QStringLiteral("Raça/Cor:"), cbRacaCor);
    fd->addRow(QStringLiteral("Necessidades Especiais:"), comBotao(cbNecessidades, btLimparNecessidades));
    fd->addRow(QStringLiteral("Cidade Nascimento:"), cidNascimento);
    fd->addRow(QStringLiteral("Cidade Origem:"), cidOrigem);
    fd->addRow(QString(), chkQuilombola);
    return dir;
}

void TPaginaAcademicoDadosPessoais::preencherListas()
{
    preencher(cbEstadoCivil, FDados.lista(QStringLiteral("estado_civil")));
    preencher(cbNacionalidade, FDados.lista(QStringLiteral("nacionalidade")));
    preencher(cbTipoNacionalidade, FDados.lista(QStringLiteral("tipo_nacionalidade")));
    preencher(cbRacaCor, FDados.lista(QStringLiteral("raca_cor")));
    preencher(cbNecessidades, FDados.lista(QStringLiteral("necessidade")));
}

void TPaginaAcademicoDadosPessoais::vincularCampos()
{
    // The column nome holds the social name and nome_rg the civil one, so edtNomeSocial binds to
    // nome.
    vincular(FDados.rgAcademico,
             {{edtNomeSocial, "nome"},
              {edtNomeCivil, "nome_rg"},
              {chkNomeSocial, "possui_nome_social"},
              {edtJustificativa, "motivo_nome_social"},
              {cbNacionalidade, "nacionalidade_id"},
              {cbTipoNacionalidade, "tipo_nacionalidade_id"},
              {edtNomePai, "nome_pai"},
              {edtNomeMae, "nome_mae"},
              {cbEstadoCivil, "estado_civil_id"},
              {dtNascimento, "data_nascimento"},
              {cbNecessidades, "necessidade_especial_id"},
              {cbRacaCor, "raca_cor_id"},
              {cbSexo, "sexo"},
              {chkQuilombola, "quilombola"}});
    // only a person's tick suggests a justification, not the stored value shown above
    connect(chkNomeSocial, &QCheckBox::toggled, this, &TPaginaAcademicoDadosPessoais::nomeSocialMarcado);
}

void TPaginaAcademicoDadosPessoais::mostrar()
{
    // A null key turns into an empty text.
    edtAcademicoId->setText(FDados.rgAcademico.chave().toString());
    FDados.mostrarCidade(cidNascimento, FDados.rgAcademico.valor(QStringLiteral("cidade_nascimento_id")));
    FDados.mostrarCidade(cidOrigem, FDados.rgAcademico.valor(QStringLiteral("cidade_origem_id")));
}

void TPaginaAcademicoDadosPessoais::definirEdicao(bool editando)
{
    // The base call comes first and makes every field read-only or writable; the lines below then
    // narrow that for the social-name and CPF fields.
    TPaginaAcademico::definirEdicao(editando);
    if (editando) {
        // While editing, the social name and justification follow the tick.
        edtNomeSocial->setEnabled(chkNomeSocial->isChecked());
        edtJustificativa->setEnabled(chkNomeSocial->isChecked());
        // a valid stored CPF is never retyped
        edtCpf->setReadOnly(TValidacao::cpfValido(FDados.rgAcademico.valor(QStringLiteral("documento")).toString()));
    }
    // Runs in both modes, so the CPF text and the invalid label are refreshed at each change of
    // mode.
    mostrarCpf();
}

namespace {
// The rule that paints an invalid field lives in the style sheet, keyed on this property.
void marcarInvalido(QWidget *campo, bool invalido)
{
    // An unchanged state skips the style pass. Unpolish followed by polish makes the style re-read
    // the property; without them the new value would not repaint the field.
    if (campo->property("invalido").toBool() == invalido)
        return;
    campo->setProperty("invalido", invalido);
    campo->style()->unpolish(campo);
    campo->style()->polish(campo);
}
} // namespace

void TPaginaAcademicoDadosPessoais::mostrarCpf()
{
    // The document counts as a CPF when its type is C or it has 11 characters. The mask is set
    // only when it also has 11, so a type-C value of 10 characters is shown as plain text rather
    // than reshaped by the mask.
    const QString doc = FDados.rgAcademico.valor(QStringLiteral("documento")).toString();
    const bool cpf = FDados.rgAcademico.valor(QStringLiteral("tipo_documento")).toString() == QLatin1String("C")
        || doc.size() == 11;
    edtCpf->setInputMask(cpf && doc.size() == 11 ? QStringLiteral("999.999.999-99") : QString());
    edtCpf->setText(doc);
    // The label shows whenever the stored value is not a valid CPF, in either mode, but the field
    // is painted invalid only while editing.
    const bool invalido = !TValidacao::cpfValido(doc);
    lbCpfInvalido->setVisible(invalido);
    marcarInvalido(edtCpf, FDados.editando && invalido);
}

void TPaginaAcademicoDadosPessoais::cpfEditado()
{
    // A read-only field holds the stored, valid CPF, so there is nothing to recheck.
    if (edtCpf->isReadOnly())
        return;
    // The field is writable only while editing, so the mark is set here without testing
    // FDados.editando.
    const bool valido = TValidacao::cpfValido(edtCpf->text());
    lbCpfInvalido->setVisible(!valido);
    marcarInvalido(edtCpf, !valido);
}

void TPaginaAcademicoDadosPessoais::nomeSocialMarcado(bool marcado)
{
    // Ticks outside editing, such as the stored value being shown, change nothing.
    if (!FDados.editando)
        return;
    edtNomeSocial->setEnabled(marcado);
    edtJustificativa->setEnabled(marcado);
    if (!marcado)
        return;
    // An empty property leaves the justification as it is.
    const QString formato = propriedadeSistema(FDados.sessao.Conexao, QStringLiteral("Motivo Nome Social"));
    // A template with %s has every %s replaced by the civil name. Otherwise QString::arg fills its
    // lowest numbered marker, so "... %1" gets the civil name in place of %1. A template with
    // neither marker is set unchanged.
    if (!formato.isEmpty())
        edtJustificativa->setText(formato.contains(QStringLiteral("%s"))
                                      ? QString(formato).replace(QStringLiteral("%s"), edtNomeCivil->text())
                                      : formato.arg(edtNomeCivil->text()));
}

QString TPaginaAcademicoDadosPessoais::cpf() const
{
    // When read-only, the stored document is returned, not the masked text the field shows.
    return edtCpf->isReadOnly() ? FDados.rgAcademico.valor(QStringLiteral("documento")).toString() : edtCpf->text();
}

void TPaginaAcademicoDadosPessoais::validar(TValidacao &v) const
{
    // Names are trimmed first, so a name of only spaces fails too.
    if (edtNomeCivil->text().trimmed().isEmpty())
        v.AdicionarMensagemErro(QStringLiteral("O campo nome não pode ficar vazio!"));
    // The social name and justification are required only while the tick is set.
    if (chkNomeSocial->isChecked()) {
        if (edtNomeSocial->text().trimmed().isEmpty())
            v.AdicionarMensagemErro(QStringLiteral("O campo nome social não pode ficar vazio!"));
        if (edtJustificativa->text().trimmed().isEmpty())
            v.AdicionarMensagemErro(QStringLiteral("O campo Justificativa não pode ficar vazio!"));
    }
    // Given cpf(), so a read-only field checks the stored document and an open one checks the
    // typed text.
    validarDocumentos(FDados, cpf(), v);
}

void TPaginaAcademicoDadosPessoais::validarDocumentos(const TDadosAcademico &dados, const QString &cpf, TValidacao &v)
{
    // the one CPF rule, given the value as typed
    if (!TValidacao::cpfValido(cpf))
        v.AdicionarMensagemErro(MsgCpfInvalido);
    // The birth date is read from the row, to which the date editor is bound, so this static rule
    // also works when the page was never built.
    if (dados.rgAcademico.valor(QStringLiteral("data_nascimento")).isNull())
        v.AdicionarMensagemErro(MsgSemNascimento);
}

void TPaginaAcademicoDadosPessoais::gravar()
{
    TRegistro &academico = FDados.rgAcademico;
    // a CPF is only typed here when the stored one was invalid; it is stored as its digits
    if (!edtCpf->isReadOnly())
        academico.definirValor(QStringLiteral("documento"), cpf().remove(u'.').remove(u'-'));
    // a city keeps its stored value when none is chosen
    for (const auto &[campo, coluna] :
         {std::pair{cidNascimento, "cidade_nascimento_id"}, std::pair{cidOrigem, "cidade_origem_id"}})
        if (campo->cidadeId() > 0)
            academico.definirValor(QString::fromLatin1(coluna), campo->cidadeId());
}
