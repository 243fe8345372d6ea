#include "UnCamposCadastro.h"

#include "core/UnMensagens.h"
#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnRegistro.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace TCamposCadastro {

QLineEdit *texto(QFormLayout *form, const char *nome, const QString &rotulo, int maximo)
{
    auto *e = new QLineEdit(form->parentWidget());
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    form->addRow(rotulo, e);
    return e;
}

QComboBox *lista(QFormLayout *form, const char *nome, const QString &rotulo, const char *nomeBotao,
                 const QString &textoBotao, QToolButton **botao)
{
    auto *c = new QComboBox(form->parentWidget());
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(260);
    if (!nomeBotao) {
        form->addRow(rotulo, c);
        return c;
    }
    auto *b = new QToolButton(form->parentWidget());
    b->setObjectName(QString::fromLatin1(nomeBotao));
    b->setText(textoBotao);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *linha = new QHBoxLayout;
    linha->addWidget(c, 1);
    linha->addWidget(b);
    form->addRow(rotulo, linha);
    if (botao)
        *botao = b;
    return c;
}

QLabel *nota(QFormLayout *form, const QString &texto)
{
    auto *l = new QLabel(texto, form->parentWidget());
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #5b6b7d; font-size: 8pt;"));
    form->addRow(QString(), l);
    return l;
}

void carregar(QComboBox *combo, TConexao &conexao, const QString &sql, const Parametros &parametros)
{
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

int idEscolhido(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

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
    cadastro.setAttribute(Qt::WA_DeleteOnClose, false);
    cadastro.setWindowModality(Qt::ApplicationModal);
    cadastro.nomeFormulario(chamador, chamador->objectName());
    return TMensagens::executar(cadastro) == QDialog::Accepted;
}

} // namespace TCamposCadastro
