/*
 * A modal pick-list of joint-degree registrations for one course. The constructor binds the course
 * to :id, so the search only narrows by description within that course. It also adds OK and
 * Cancelar buttons to the base layout. OK accepts only while the list has a current row, and
 * escolher returns that row's record.
 */
#include "UnSelecionarRegistroFormacaoConjunta.h"

#include "core/UnMensagens.h"
#include "forms/UnConstrutorForm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// COALESCE keeps rows with a NULL description in play: the NULL becomes '', which a pattern such
// as "%%" still matches.
const QString SqlRegistros = QStringLiteral(
    "SELECT * FROM secretaria.registro_formacao_conjunta WHERE UPPER(COALESCE(descricao, '')) LIKE :busca "
    "AND curso_id = :id ORDER BY id DESC");
} // namespace

const TDescritorTela TFrmSelecionarRegistroFormacaoConjunta::Descritor(
    {.modo = ModoAbertura::Modal, .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
         // The descriptor's factory has no course to give, so it passes 0.
         return new TFrmSelecionarRegistroFormacaoConjunta(s, 0, pai);
     }});

TFrmSelecionarRegistroFormacaoConjunta::TFrmSelecionarRegistroFormacaoConjunta(TSessao &sessao, const QVariant &curso,
                                                                               QWidget *parent)
    : TfrmSelecaoBase(sessao, parent)
{
    setObjectName(QStringLiteral("FrmSelecionarRegistroFormacaoConjunta"));
    setWindowTitle(QStringLiteral("Selecione o registro..."));
    definirSql(SqlRegistros);
    // A null course is bound as 0 rather than NULL, because "curso_id = NULL" is never true in
    // SQL.
    definirParametro(QStringLiteral("id"), curso.isNull() ? QVariant(0) : curso);
    definirColunas({{QStringLiteral("descricao"), QStringLiteral("Descrição"), 200},
                    {QStringLiteral("reconhecimento_mec"), QStringLiteral("Reconhecimento MEC"), 160},
                    {QStringLiteral("aprovacao_kwen"), QStringLiteral("Aprovação KWEN"), 160},
                    {QStringLiteral("ano_inicio"), QStringLiteral("Ano")}});
    btOK = TConstrutorForm::botao("btOK", QStringLiteral("OK"), this);
    btCancelar = TConstrutorForm::botao("btCancelar", QStringLiteral("Cancelar"), this);
    auto *botoes = new QHBoxLayout;
    botoes->setContentsMargins(6, 6, 6, 6);
    botoes->addStretch();
    botoes->addWidget(btOK);
    botoes->addWidget(btCancelar);
    // above the status bar
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    // The code relies on the base layout being a QVBoxLayout. Inserting at count() - 1 places the
    // buttons before its last item.
    raiz->insertLayout(raiz->count() - 1, botoes);
    connect(btOK, &QPushButton::clicked, this, [this] {
        // With no current row, OK does nothing, so the dialog is not accepted with an empty
        // selection.
        if (QProcurar->temRegistro())
            accept();
    });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QSqlRecord TFrmSelecionarRegistroFormacaoConjunta::escolher()
{
    if (TMensagens::executar(*this) != QDialog::Accepted)
        return {};
    return registroAtual();
}
