/*
 * Modal dialog that edits one row of secretaria.grau_formacao. The edit query loads the row whose
 * id matches :id and binds its nome column to the single text field. The degrees tab opens it with
 * 0 for a new degree and with the row's grau_id to change one.
 */
#include "UnGrauFormacao.h"

#include "forms/UnConstrutorForm.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {
const QString SqlGrau = QStringLiteral("SELECT id, nome FROM secretaria.grau_formacao WHERE id = :id");
} // namespace

// Opened from the degrees and qualifications register on one record.
const TDescritorTela TfrmGrauFormacao::Descritor({.controle = QStringLiteral("GRAU"),
                                                  .area = QStringLiteral("GRAU"),
                                                  .modo = ModoAbertura::Modal,
                                                  .fabrica = construirFicha<TfrmGrauFormacao>});

TfrmGrauFormacao::TfrmGrauFormacao(TSessao &sessao, const QVariant &id, QWidget *parent) : TfrmBaseEdit(sessao, parent)
{
    setObjectName(QStringLiteral("frmGrauFormacao"));
    setWindowTitle(QStringLiteral("Grau de formação"));
    auto *form = new QFormLayout(corpo);
    form->setContentsMargins(16, 12, 16, 16);
    edtNome = TConstrutorForm::texto(form, "edtNome", QStringLiteral("Grau:"), 180);
    edtNome->setMinimumWidth(320);
    QueryEdit.definirTabela(QStringLiteral("secretaria.grau_formacao"));
    QueryEdit.definirSql(SqlGrau);
    // A null id is bound as 0, so :id always carries a value. TFrmGrauqualificacao passes 0 for
    // "Novo grau".
    QueryEdit.definirParametros({{QStringLiteral("id"), id.isNull() ? QVariant(0) : id}});
    QueryEdit.vincular(edtNome, QStringLiteral("nome"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}
