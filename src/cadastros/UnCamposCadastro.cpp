/*
 * Small helpers used by the reference-table registers. Combo helpers carry ids in item data, with
 * 0 or index -1 meaning no choice. The check and save helpers wrap TConexao and TRegistro so that
 * every register reports errors the same way.
 */
#include "UnCamposCadastro.h"

#include "core/UnMensagens.h"
#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnRegistro.h"

#include <QComboBox>

namespace TCamposCadastro {

void carregar(QComboBox *combo, TConexao &conexao, const QString &sql, const Parametros &parametros)
{
    // The current id is read before clearing. Signals are blocked so that the clear and refill do
    // not fire currentIndexChanged handlers. For example, if id 5 was chosen and is still among
    // the rows, findData gives its new index; otherwise the combo ends at -1.
    const QVariant atual = combo->currentData();
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    QSqlQuery q = conexao.executar(sql, parametros);
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0));
    combo->setCurrentIndex(atual.isValid() ? combo->findData(atual) : -1);
}

void escolher(QComboBox *combo, const QVariant &id)
{
    combo->setCurrentIndex(id.isNull() || !id.isValid() ? -1 : combo->findData(id));
}

// An index of -1 gives 0, so callers can pass the result straight into an id parameter.
int idEscolhido(const QComboBox *combo) { return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt(); }

bool existeOutro(TConexao &conexao, const QString &sql, Parametros parametros, const QVariant &id)
{
    // a new record has no key yet: compare with no row instead of NULL (which would match nothing)
    parametros.insert(QStringLiteral("id"), id.isNull() || !id.isValid() ? QVariant(0) : id);
    return conexao.valor(sql, parametros).toInt() != 0;
}

void gravarOuAvisar(TRegistro &registro, const QString &titulo, const QString &mensagem)
{
    try {
        registro.gravar();
    } catch (const ErroBanco &) {
        TMensagens::erro(titulo, mensagem);
        throw ErroExplicado();
    }
}

bool abrirDeOutraTela(TfrmBaseSimplesCadastros &cadastro, QWidget *chamador)
{
    // The form lives on the caller's stack; delete-on-close would make Qt delete a stack object
    // when it closes.
    cadastro.setAttribute(Qt::WA_DeleteOnClose, false);
    cadastro.setWindowModality(Qt::ApplicationModal);
    cadastro.nomeFormulario(chamador, chamador->objectName());
    return TMensagens::executar(cadastro) == QDialog::Accepted;
}

} // namespace TCamposCadastro
