/*
 * Modal dialog for one row of secretaria.qualificacoes. The type combo holds the codes C and E,
 * and the degree combo lists every grau_formacao row by name. The edit query loads the row whose
 * id matches :id and binds tipo, nome and grau_id to the three controls. A null id is bound as 0,
 * the value the degrees tab passes for a new qualification.
 */
#include "UnQualificacao.h"

#include "UnCamposCadastro.h"
#include "forms/UnConstrutorForm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {
const QString SqlQualificacao = QStringLiteral(
    "SELECT id, tipo, nome, grau_id FROM secretaria.qualificacoes WHERE id = :id");
const QString SqlGraus = QStringLiteral("SELECT id, nome FROM secretaria.grau_formacao ORDER BY nome");
} // namespace

// Opened from the degrees and qualifications register on one record.
const TDescritorTela TFrmqualificacao::Descritor({.controle = QStringLiteral("GRAU"),
                                                  .area = QStringLiteral("GRAU"),
                                                  .modo = ModoAbertura::Modal,
                                                  .fabrica = construirFicha<TFrmqualificacao>});

TFrmqualificacao::TFrmqualificacao(TSessao &sessao, const QVariant &id, QWidget *parent) : TfrmBaseEdit(sessao, parent)
{
    setObjectName(QStringLiteral("Frmqualificacao"));
    setWindowTitle(QStringLiteral("Qualificação"));
    using namespace TCamposCadastro;
    using namespace TConstrutorForm;
    auto *form = new QFormLayout(corpo);
    form->setContentsMargins(16, 12, 16, 16);
    cbTipo = lista(form, "cbTipo", QStringLiteral("Tipo"));
    // Each item's data holds the stored code: Comum is 'C' and Formação especifica is 'E'. The
    // degrees tab's list shows these codes as COMUM and ESPECIFICA.
    cbTipo->addItem(QStringLiteral("Comum"), QStringLiteral("C"));
    cbTipo->addItem(QStringLiteral("Formação especifica"), QStringLiteral("E"));
    edtNome = texto(form, "edtNome", QStringLiteral("Nome"), 180);
    cbGrau = lista(form, "cbGrau", QStringLiteral("Grau formação"));
    // The degree combo is filled once, here in the constructor. A degree added while the dialog is
    // open appears only the next time a dialog is opened.
    carregar(cbGrau, sessao.Conexao, SqlGraus);
    QueryEdit.definirTabela(QStringLiteral("secretaria.qualificacoes"));
    QueryEdit.definirSql(SqlQualificacao);
    QueryEdit.definirParametros({{QStringLiteral("id"), id.isNull() ? QVariant(0) : id}});
    QueryEdit.vincular(cbTipo, QStringLiteral("tipo"));
    QueryEdit.vincular(edtNome, QStringLiteral("nome"));
    QueryEdit.vincular(cbGrau, QStringLiteral("grau_id"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}
