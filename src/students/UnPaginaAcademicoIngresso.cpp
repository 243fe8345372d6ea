/*
 * Builds and runs the entry page of a student record. The constructor stacks three group boxes:
 * entry data, transfer/exchange and entrance exam. vincularCampos binds the editable transfer
 * widgets to columns of FDados.rgIngresso. mostrar fills the display-only fields from that record
 * and from the current occurrence, and picks which groups are visible from the entry code, so the
 * layout changes with each record. gravar writes only the institution's city, which is not among
 * the bound fields.
 */
#include "UnPaginaAcademicoIngresso.h"

#include "cadastros/UnCampoCidade.h"
#include "forms/UnCampoData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace TCamposAcademico;

// Each montar call creates the group box that the following addWidget adds, so it must come first;
// the final stretch keeps the groups packed at the top.
TPaginaAcademicoIngresso::TPaginaAcademicoIngresso(TDadosAcademico &dados, QWidget *moldura)
    : TPaginaAcademico(dados, QStringLiteral("tsIngresso"), moldura)
{
    auto *l = new QVBoxLayout(this);
    montarIngresso();
    l->addWidget(gbIngresso);
    montarTransferencia();
    l->addWidget(gbTransferencia);
    montarVestibular();
    l->addWidget(gbVestibular);
    l->addStretch();
}

void TPaginaAcademicoIngresso::montarIngresso()
{
    // These three fields are made through texto with true and are not bound in vincularCampos;
    // only mostrar sets their text, from the occurrence.
    gbIngresso = grupo("gbIngresso", QStringLiteral("Dados de ingresso"), this);
    auto *li = new QHBoxLayout(gbIngresso);
    edtAnoIngresso = texto("edtAnoIngresso", gbIngresso, true);
    edtSemestreIngresso = texto("edtSemestreIngresso", gbIngresso, true);
    edtTipoIngresso = texto("edtTipoIngresso", gbIngresso, true);
    li->addWidget(new QLabel(QStringLiteral("Ano:"), gbIngresso));
    li->addWidget(edtAnoIngresso);
    li->addWidget(new QLabel(QStringLiteral("Semestre:"), gbIngresso));
    li->addWidget(edtSemestreIngresso);
    li->addWidget(new QLabel(QStringLiteral("Tipo:"), gbIngresso));
    // Stretch factor 3 lets the type field take the spare width, since every other item in the row
    // is added with factor 0.
    li->addWidget(edtTipoIngresso, 3);
}

void TPaginaAcademicoIngresso::montarTransferencia()
{
    gbTransferencia = grupo("gbTransferencia", QStringLiteral("Dados de transferência/Permuta"), this);
    // Two inner widgets, each with its own form layout, sit in grid columns 0 and 1: the origin
    // institution on the left, and the exam period, locking term and entry year on the right.
    auto *gt = new QGridLayout(gbTransferencia);
    auto *te = new QWidget(gbTransferencia);
    auto *td = new QWidget(gbTransferencia);
    auto *fte = formulario(te);
    auto *ftd = formulario(td);
    // The last two arguments to ano give the spin box bounds: 0 to 99 for course time, 1900 to
    // 2100 for years, and 1 to 2 for semesters.
    spTempoCurso = ano("spTempoCurso", te, 0, 99);
    spAnoOrigem = ano("spAnoOrigem", te, 1900, 2100);
    spSemestreOrigem = ano("spSemestreOrigem", te, 1, 2);
    edtInstSigla = texto("edtInstSigla", te);
    // Input longer than five characters is cut off, whether typed or pasted.
    edtInstSigla->setMaxLength(5);
    edtInstNome = texto("edtInstNome", te);
    // The city field is built with the session from FDados and is not in the bound list; mostrar
    // and gravar move its value by hand.
    cidInstituicao = new TCampoCidade(FDados.sessao, QStringLiteral("cidInstituicao"), te);
    cbPaisInstituicao = combo("cbPaisInstituicao", te);
    dtVestibularInicio = novaDataOpcional(QStringLiteral("dtVestibularInicio"), td);
    dtVestibularFim = novaDataOpcional(QStringLiteral("dtVestibularFim"), td);
    edtDisciplinasVestibular = texto("edtDisciplinasVestibular", td);
    spAnoTrancamento = ano("spAnoTrancamento", td, 1900, 2100);
    spSemestreTrancamento = ano("spSemestreTrancamento", td, 1, 2);
    // This field is not bound, so its text comes only from mostrar.
    edtAnoIngressoTransf = texto("edtAnoIngressoTransf", td, true);
    fte->addRow(QStringLiteral("Tempo de curso:"), spTempoCurso);
    fte->addRow(QStringLiteral("Ano de origem:"), spAnoOrigem);
    fte->addRow(QStringLiteral("Semestre de origem:"), spSemestreOrigem);
    fte->addRow(QStringLiteral("Sigla:"), edtInstSigla);
    fte->addRow(QStringLiteral("Nome:"), edtInstNome);
    fte->addRow(QStringLiteral("Cidade:"), cidInstituicao);
    fte->addRow(QStringLiteral("Pais:"), cbPaisInstituicao);
    ftd->addRow(QStringLiteral("Período do vestibular:"), dtVestibularInicio);
    ftd->addRow(QStringLiteral("até:"), dtVestibularFim);
    ftd->addRow(QStringLiteral("Disciplinas do vestibular:"), edtDisciplinasVestibular);
    ftd->addRow(QStringLiteral("Ano de trancamento:"), spAnoTrancamento);
    ftd->addRow(QStringLiteral("Semestre de trancamento:"), spSemestreTrancamento);
    ftd->addRow(QStringLiteral("Ano de Ingresso:"), edtAnoIngressoTransf);
    gt->addWidget(te, 0, 0);
    gt->addWidget(td, 0, 1);
}

void TPaginaAcademicoIngresso::montarVestibular()
{
    gbVestibular = grupo("gbVestibular", QStringLiteral("Dados do vestibular"), this);
    auto *fv = formulario(gbVestibular);
    edtChamada = texto("edtChamada", gbVestibular, true);
    edtPontos = texto("edtPontos", gbVestibular, true);
    edtClassificacao = texto("edtClassificacao", gbVestibular, true);
    edtVestibular = texto("edtVestibular", gbVestibular, true);
    edtFormaInscricao = texto("edtFormaInscricao", gbVestibular, true);
    edtFormaMatricula = texto("edtFormaMatricula", gbVestibular, true);
    // The checkbox ignores the mouse and never takes focus, so it only shows the cota value set in
    // mostrar; its form row has an empty label.
    chkCotista = new QCheckBox(QStringLiteral("Cotista?"), gbVestibular);
    chkCotista->setObjectName(QStringLiteral("chkCotista"));
    chkCotista->setAttribute(Qt::WA_TransparentForMouseEvents);
    chkCotista->setFocusPolicy(Qt::NoFocus);
    fv->addRow(QStringLiteral("Vestibular:"), edtVestibular);
    fv->addRow(QStringLiteral("Chamada:"), edtChamada);
    fv->addRow(QStringLiteral("Pontos:"), edtPontos);
    fv->addRow(QStringLiteral("Classificação:"), edtClassificacao);
    fv->addRow(QStringLiteral("Forma inscrição:"), edtFormaInscricao);
    fv->addRow(QStringLiteral("Forma matricula:"), edtFormaMatricula);
    fv->addRow(QString(), chkCotista);
}

// The country combo gets its items from the "pais" list of FDados; the combo itself is bound to
// instituicao_pais_id.
void TPaginaAcademicoIngresso::preencherListas() { preencher(cbPaisInstituicao, FDados.lista(QStringLiteral("pais"))); }

void TPaginaAcademicoIngresso::vincularCampos()
{
    // Each pair ties a widget to a column of rgIngresso. The city field is not in this list.
    vincular(FDados.rgIngresso,
             {{spTempoCurso, "tempo_cursado"},
              {spAnoOrigem, "ano_origem"},
              {spSemestreOrigem, "semestre_origem"},
              {edtInstSigla, "instituicao_sigla"},
              {edtInstNome, "instituicao_nome"},
              {cbPaisInstituicao, "instituicao_pais_id"},
              {dtVestibularInicio, "vestibular_inicio"},
              {dtVestibularFim, "vestibular_fim"},
              {edtDisciplinasVestibular, "disciplinas"},
              {spAnoTrancamento, "ano_trancamento"},
              {spSemestreTrancamento, "semestre_trancamento"}});
}

void TPaginaAcademicoIngresso::mostrar()
{
    const TRegistro &ingresso = FDados.rgIngresso;
    // Six display-only fields are copied from rgIngresso through a braced list of pairs; each
    // column name is turned into a QString with fromLatin1.
    for (const auto &[campo, coluna] :
         {std::pair{edtChamada, "chamada"}, std::pair{edtPontos, "pontos"},
          std::pair{edtClassificacao, "classificacao"}, std::pair{edtVestibular, "vestibular_texto"},
          std::pair{edtFormaInscricao, "forma_inscricao"}, std::pair{edtFormaMatricula, "forma_matricula"}})
        campo->setText(ingresso.valor(QString::fromLatin1(coluna)).toString());
    chkCotista->setChecked(ingresso.valor(QStringLiteral("cota")).toBool());
    // The transfer entry year is shown only when FDados reports that the entry record was found;
    // otherwise the field is cleared, so the previous record's year does not stay on screen.
    edtAnoIngressoTransf->setText(FDados.ingressoEncontrado() ? ingresso.valor(QStringLiteral("ano")).toString()
                                                              : QString());
    // the entry occurrence
    edtTipoIngresso->setText(FDados.ocorrencia(QStringLiteral("ingresso_nome")).toString());
    edtAnoIngresso->setText(FDados.ocorrencia(QStringLiteral("ingresso_ano")).toString());
    edtSemestreIngresso->setText(FDados.ocorrencia(QStringLiteral("ingresso_semestre")).toString());
    // The first two letters of the entry code choose the groups. "IV" shows only the exam group,
    // "IT" or "IP" shows only the transfer group, and any other prefix hides both. For example, a
    // code starting with "IP" shows the transfer group and hides the exam group.
    const QString prefixo = FDados.siglaIngresso().left(2);
    gbVestibular->setVisible(prefixo == QLatin1String("IV"));
    gbTransferencia->setVisible(prefixo == QLatin1String("IT") || prefixo == QLatin1String("IP"));
    // The city is shown from instituicao_cidade_id through FDados.mostrarCidade, matching the
    // column that gravar writes.
    FDados.mostrarCidade(cidInstituicao, ingresso.valor(QStringLiteral("instituicao_cidade_id")));
}

void TPaginaAcademicoIngresso::gravar()
{
    // Stores the city id, passed through idOuNulo, in rgIngresso. The other editable fields go
    // through the bindings made in vincularCampos.
    FDados.rgIngresso.definirValor(QStringLiteral("instituicao_cidade_id"), idOuNulo(cidInstituicao->cidadeId()));
}
