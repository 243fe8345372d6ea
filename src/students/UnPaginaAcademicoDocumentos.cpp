/*
 * Builds the documents page from three groups (identity card, voter's card and military document),
 * binds their editors to the student row and shows the voter's card city by id. The voter's and
 * military groups are hidden for a foreign national, with the nationality kind read from the row.
 * gravar writes the voter's card city together with its state. Each issuing-body and state combo
 * has a clear button that resets it to its empty first item.
 */
#include "UnPaginaAcademicoDocumentos.h"

#include "core/UnIdsFixos.h"

#include "cadastros/UnCampoCidade.h"
#include "forms/UnCampoData.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

using namespace TCamposAcademico;

namespace {
// Species codes, used as they are in the military list and with one code appended in the identity
// list; the first item is empty with a null value.
const TDadosAcademico::Lista Especies = {{QString(), QVariant()},
                                         {QStringLiteral("CID"), QStringLiteral("CID")},
                                         {QStringLiteral("CI"), QStringLiteral("CI")},
                                         {QStringLiteral("CRE"), QStringLiteral("CRE")},
                                         {QStringLiteral("CDI"), QStringLiteral("CDI")},
                                         {QStringLiteral("PAS"), QStringLiteral("PAS")},
                                         {QStringLiteral("CAM"), QStringLiteral("CAM")},
                                         {QStringLiteral("CMI"), QStringLiteral("CMI")},
                                         {QStringLiteral("CSM"), QStringLiteral("CSM")}};
} // namespace

TPaginaAcademicoDocumentos::TPaginaAcademicoDocumentos(TDadosAcademico &dados, QWidget *moldura)
    : TPaginaAcademico(dados, QStringLiteral("tsDocumentos"), moldura)
{
    auto *grade = new QGridLayout(this);
    // The group builders run before the grid places them, because each builder sets the group
    // pointer that the addWidget calls read.
    montarTitulo();
    montarRg();
    montarMilitar();
    grade->addWidget(gbRg, 0, 0);
    grade->addWidget(gbTitulo, 0, 1);
    grade->addWidget(gbMilitar, 1, 0);
    // The stretch on the empty row 2 keeps the groups at the top.
    grade->setRowStretch(2, 1);
    // Each clear button resets its own combo to index 0, the empty item preencher puts first. The
    // combo is the connection's context, so the link ends when the combo is destroyed.
    for (auto [b, c] : {std::pair{btLimparRgOrgao, cbRgOrgao}, std::pair{btLimparRgUf, cbRgUf},
                        std::pair{btLimparMilitarOrgao, cbMilitarOrgao}, std::pair{btLimparMilitarUf, cbMilitarUf}})
        connect(b, &QToolButton::clicked, c, [c] { c->setCurrentIndex(0); });
}

void TPaginaAcademicoDocumentos::montarTitulo()
{
    gbTitulo = grupo("gbTitulo", QStringLiteral("Título Eleitoral"), this);
    auto *ft = formulario(gbTitulo);
    edtTituloNumero = texto("edtTituloNumero", gbTitulo);
    dtTituloEmissao = novaDataOpcional(QStringLiteral("dtTituloEmissao"), gbTitulo);
    cidTitulo = new TCampoCidade(FDados.sessao, QStringLiteral("cidTitulo"), gbTitulo);
    ft->addRow(QStringLiteral("Número:"), edtTituloNumero);
    ft->addRow(QStringLiteral("Data Emissão:"), dtTituloEmissao);
    ft->addRow(QStringLiteral("Cidade:"), cidTitulo);
}

void TPaginaAcademicoDocumentos::montarRg()
{
    gbRg = grupo("gbRg", QStringLiteral("Registro Geral - RG"), this);
    auto *fr = formulario(gbRg);
    edtRgNumero = texto("edtRgNumero", gbRg);
    // The RG number accepts only letters, digits, dots and hyphens; the validator is parented to
    // the field.
    edtRgNumero->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9.-]*")), edtRgNumero));
    cbRgOrgao = combo("cbRgOrgao", gbRg);
    btLimparRgOrgao = limpar("btLimparRgOrgao", gbRg);
    cbRgEspecie = combo("cbRgEspecie", gbRg,
                        Especies + TDadosAcademico::Lista{{QStringLiteral("CIM"), QStringLiteral("CIM")}});
    dtRgEmissao = novaDataOpcional(QStringLiteral("dtRgEmissao"), gbRg);
    cbRgUf = combo("cbRgUf", gbRg);
    btLimparRgUf = limpar("btLimparRgUf", gbRg);
    fr->addRow(QStringLiteral("Número:"), edtRgNumero);
    fr->addRow(QStringLiteral("Orgão Expedidor:"), comBotao(cbRgOrgao, btLimparRgOrgao));
    fr->addRow(QStringLiteral("Espécie:"), cbRgEspecie);
    fr->addRow(QStringLiteral("Data Emissão:"), dtRgEmissao);
    fr->addRow(QStringLiteral("UF Expedidor:"), comBotao(cbRgUf, btLimparRgUf));
}

void TPaginaAcademicoDocumentos::montarMilitar()
{
    gbMilitar = grupo("gbMilitar", QStringLiteral("Documento Militar"), this);
    auto *fm = formulario(gbMilitar);
    edtMilitarNumero = texto("edtMilitarNumero", gbMilitar);
    cbMilitarEspecie = combo("cbMilitarEspecie", gbMilitar, Especies);
    dtMilitarEmissao = novaDataOpcional(QStringLiteral("dtMilitarEmissao"), gbMilitar);
    cbMilitarOrgao = combo("cbMilitarOrgao", gbMilitar);
    btLimparMilitarOrgao = limpar("btLimparMilitarOrgao", gbMilitar);
    cbMilitarUf = combo("cbMilitarUf", gbMilitar);
    btLimparMilitarUf = limpar("btLimparMilitarUf", gbMilitar);
    fm->addRow(QStringLiteral("Número:"), edtMilitarNumero);
    fm->addRow(QStringLiteral("Espécie:"), cbMilitarEspecie);
    fm->addRow(QStringLiteral("Data Emissão:"), dtMilitarEmissao);
    fm->addRow(QStringLiteral("Orgão Expedidor:"), comBotao(cbMilitarOrgao, btLimparMilitarOrgao));
    fm->addRow(QStringLiteral("UF Expedidor:"), comBotao(cbMilitarUf, btLimparMilitarUf));
}

void TPaginaAcademicoDocumentos::preencherListas()
{
    // The two state boxes share one list and the two issuing-body boxes share another; each refill
    // keeps that box's own current choice.
    for (QComboBox *c : {cbRgUf, cbMilitarUf})
        preencher(c, FDados.lista(QStringLiteral("estado")));
    for (QComboBox *c : {cbRgOrgao, cbMilitarOrgao})
        preencher(c, FDados.lista(QStringLiteral("orgao")));
}

void TPaginaAcademicoDocumentos::vincularCampos()
{
    // The voter's card city and its state are not bound; gravar writes them.
    vincular(FDados.rgAcademico,
             {{edtRgNumero, "rg_numero"},
              {cbRgOrgao, "rg_orgao_expedidor"},
              {cbRgEspecie, "rg_especie"},
              {dtRgEmissao, "rg_data_emissao"},
              {cbRgUf, "rg_uf_expedidor"},
              {edtMilitarNumero, "doc_militar_numero"},
              {cbMilitarEspecie, "doc_militar_especie"},
              {dtMilitarEmissao, "doc_militar_data_emissao"},
              {cbMilitarOrgao, "doc_militar_orgao_expedidor"},
              {cbMilitarUf, "doc_militar_uf_expedidor"},
              {edtTituloNumero, "titulo_eleitor_numero"},
              {dtTituloEmissao, "titulo_eleitor_data_emissao"}});
}

void TPaginaAcademicoDocumentos::mostrar()
{
    FDados.mostrarCidade(cidTitulo, FDados.rgAcademico.valor(QStringLiteral("titulo_eleitor_cidade_id")));
    // mostrar also applies the nationality rule, so a record stored as foreign opens with the two
    // groups already hidden.
    mostrarNacionalidade();
}

void TPaginaAcademicoDocumentos::mostrarNacionalidade()
{
    // The kind is read from the row, so this works even when the personal page was never built.
    const bool estrangeiro = FDados.rgAcademico.valor(QStringLiteral("tipo_nacionalidade_id")).toInt()
        == TIdsFixos::TipoNacionalidadeEstrangeiro;
    gbTitulo->setVisible(!estrangeiro);
    gbMilitar->setVisible(!estrangeiro);
    // The RG group's minimum height is 340 when it stands alone for a foreigner, and 220
    // otherwise.
    gbRg->setMinimumHeight(estrangeiro ? 170 * 2 : 110 * 2);
}

void TPaginaAcademicoDocumentos::gravar()
{
    // the voter's card keeps its city when none is chosen; a chosen one brings its state
    const int cidade = cidTitulo->cidadeId();
    if (cidade <= 0)
        return;
    FDados.rgAcademico.definirValor(QStringLiteral("titulo_eleitor_cidade_id"), cidade);
    // A chosen city with no state (id 0 or below) writes NULL to the state column rather than 0.
    FDados.rgAcademico.definirValor(QStringLiteral("titulo_eleitor_uf_id"), idOuNulo(cidTitulo->estadoId()));
}
