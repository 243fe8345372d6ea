/*
 * A register form for occurrence kinds in secretaria.tipos_ocorrencia. The constructor adds a type
 * filter to the filter panel and fills both it and the record's type combo from the one Tipos
 * table. It binds sigla, name, type and the two flags through Registro. filtrar extends the base
 * search parameters with the chosen type, and validar requires sigla, name and type. gravar saves
 * through TCamposCadastro::gravarOuAvisar with the text for a repeated sigla and type.
 */
#include "UnTipoOcorrencia.h"

#include "UnCamposCadastro.h"
#include "core/UnMensagens.h"
#include "core/UnValidacao.h"
#include "forms/UnConstrutorForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Only rows of level 0 are listed, and the :tipo pattern is compared upper-cased on both sides.
const QString SqlLista = QStringLiteral(
    "SELECT t.id, t.sigla, t.nome, t.tipo, t.ativa, t.contabiliza FROM secretaria.tipos_ocorrencia t"
    " WHERE secretaria.f_unaccent(t.nome) ILIKE secretaria.f_unaccent(:letra) AND secretaria.f_unaccent(t.nome) ILIKE "
    "secretaria.f_unaccent(:busca) AND UPPER(t.tipo) LIKE UPPER(:tipo)"
    " AND t.nivel = 0 ORDER BY t.nome");

// One category: the code kept in the table and the label shown in the combos.
struct Tipo
{
    const char *sigla;
    const char *texto;
};
// the categories people choose from, with what the table stores
const Tipo Tipos[] = {
    {"AFA", "AFASTAMENTO"}, {"EXC", "EXCLUSÃO"}, {"ING", "INGRESSO"}, {"MAT", "MATRÍCULA"}, {"OUT", "OUTROS"}};

// Each item shows the label and carries the code as its data.
void preencherTipos(QComboBox *combo)
{
    // The labels hold accented letters, so they are read as UTF-8, while the codes are plain
    // ASCII.
    for (const Tipo &t : Tipos)
        combo->addItem(QString::fromUtf8(t.texto), QString::fromLatin1(t.sigla));
    // Index -1 leaves the combo with nothing chosen until the user picks.
    combo->setCurrentIndex(-1);
}
} // namespace

const TDescritorTela TfrmTipoOcorrencia::Descritor({.itens = {"btTipoOcorrencia"},
                                                    .controle = QStringLiteral("tipos_ocorrencia"),
                                                    .area = QStringLiteral("Tabelas"),
                                                    .modo = ModoAbertura::JanelaCadastro,
                                                    .fabrica = construirTela<TfrmTipoOcorrencia>});

TfrmTipoOcorrencia::TfrmTipoOcorrencia(TSessao &sessao, QWidget *parent) : TfrmBaseSimplesCadastros(sessao, parent)
{
    setObjectName(QStringLiteral("frmTipoOcorrencia"));
    setWindowTitle(QStringLiteral("Tabela de Tipos de Ocorrência"));
    definirTabela(QStringLiteral("secretaria.tipos_ocorrencia"));
    QueryLista->definirSql(SqlLista);
    QueryLista->definirColunas({{QStringLiteral("sigla"), QStringLiteral("Sigla")},
                                {QStringLiteral("nome"), QStringLiteral("Descrição da ocorrencia")},
                                {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                                {QStringLiteral("ativa"), QStringLiteral("Ativa")},
                                {QStringLiteral("contabiliza"), QStringLiteral("Contabiliza")}});

    // The cast relies on the layout of pFiltrar being a QVBoxLayout.
    auto *filtro = static_cast<QVBoxLayout *>(pFiltrar->layout());
    filtro->addWidget(new QLabel(QStringLiteral("Tipo:"), pFiltrar));
    cbFiltroTipo = new QComboBox(pFiltrar);
    cbFiltroTipo->setObjectName(QStringLiteral("cbFiltroTipo"));
    // A leading blank item with no data lets the user return to all types, because its empty code
    // becomes the pattern "%%".
    cbFiltroTipo->addItem(QString());
    preencherTipos(cbFiltroTipo);
    filtro->addWidget(cbFiltroTipo);

    auto *form = new QFormLayout(pCampos);
    edtSigla = TConstrutorForm::texto(form, "edtSigla", QStringLiteral("Sigla:"), 5);
    // a sigla never carries digits
    edtSigla->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^0-9]*")), edtSigla));
    edtNome = TConstrutorForm::texto(form, "edtNome", QStringLiteral("Descrição da ocorrencia:"), 80);
    cbTipo = TConstrutorForm::lista(form, "cbTipo", QStringLiteral("Tipo"));
    preencherTipos(cbTipo);
    ckAtiva = new QCheckBox(QStringLiteral("Ativa"), pCampos);
    ckAtiva->setObjectName(QStringLiteral("ckAtiva"));
    ckContabiliza = new QCheckBox(QStringLiteral("Contabiliza"), pCampos);
    ckContabiliza->setObjectName(QStringLiteral("ckContabiliza"));
    // An empty label puts each checkbox in the field column under the edits.
    form->addRow(QString(), ckAtiva);
    form->addRow(QString(), ckContabiliza);
    Registro.vincular(edtSigla, QStringLiteral("sigla"));
    Registro.vincular(edtNome, QStringLiteral("nome"));
    Registro.vincular(cbTipo, QStringLiteral("tipo"));
    Registro.vincular(ckAtiva, QStringLiteral("ativa"));
    Registro.vincular(ckContabiliza, QStringLiteral("contabiliza"));

    // Every change of the filter combo runs the list again through filtrar.
    connect(cbFiltroTipo, &QComboBox::currentIndexChanged, this,
            [this] { TMensagens::proteger([this] { filtrar(); }); });
    definirMensagensExclusao(QStringLiteral("O Tipo de Ocorrência foi removida com sucesso!"),
                             QStringLiteral("O Tipo de Ocorrência não pode ser excluída, pois está sendo usada!"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

void TfrmTipoOcorrencia::filtrar()
{
    Parametros p = parametrosBusca();
    const QString tipo = cbFiltroTipo->currentData().toString();
    // Trace: the code "ING" gives "%ING%". With no choice, currentData() is invalid and yields an
    // empty string, which gives "%%" and matches every type.
    p.insert(QStringLiteral("tipo"), u'%' + tipo + u'%');
    QueryLista->abrir(p);
}

bool TfrmTipoOcorrencia::validar()
{
    TValidacao v;
    v.validarString(QStringLiteral("Sigla"), edtSigla->text());
    v.validarString(QStringLiteral("Nome"), edtNome->text());
    v.validarTextoComboBox(QStringLiteral("Tipo"), cbTipo->currentText());
    return v.Resultado();
}

void TfrmTipoOcorrencia::gravar()
{
    // The second text is worded for a repeated sigla and type, which is the case this register
    // reports.
    TCamposCadastro::gravarOuAvisar(
        Registro, QStringLiteral("Erro: "),
        QStringLiteral(
            "O Tipo de Ocorrência não pode ser adicionado, pois já existe um tipo com a mesma sigla e tipo!"));
}
