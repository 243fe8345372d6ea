/*
 * Edits one city reference as a small composite widget. It keeps a city id and a state id beside a
 * read-only line edit that shows the caption. Every change of state goes through mostrar: limpar
 * passes ids 0 and an empty caption, and escolher passes what the pick-list dialog returned. A
 * double-click on the text, seen by the event filter installed on it, opens the dialog. The clear
 * button resets the field. Both user paths emit alterada; mostrar alone never does, so loading a
 * stored city stays silent.
 */
#include "UnCampoCidade.h"

#include "UnSelecionarCidade.h"
#include "core/UnMensagens.h"
#include "forms/UnIcones.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TCampoCidade::TCampoCidade(TSessao &sessao, const QString &nome, QWidget *parent) : QWidget(parent), FSessao(sessao)
{
    setObjectName(nome);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    edtCidade = new QLineEdit(this);
    edtCidade->setObjectName(nome + QStringLiteral("Texto"));
    edtCidade->setReadOnly(true);
    edtCidade->setPlaceholderText(TextoVazio);
    // Without this filter, the read-only line edit would swallow the double-click before
    // eventFilter could see it.
    edtCidade->installEventFilter(this);
    btLimpar = new QToolButton(this);
    btLimpar->setObjectName(nome + QStringLiteral("Limpar"));
    btLimpar->setIcon(icone(TIcone::Cancelar));
    btLimpar->setToolTip(QStringLiteral("Limpar"));
    btLimpar->setAutoRaise(true);
    layout->addWidget(edtCidade, 1);
    layout->addWidget(btLimpar);
    connect(btLimpar, &QToolButton::clicked, this, [this] {
        limpar();
        emit alterada();
    });
    limpar();
}

void TCampoCidade::mostrar(int cidadeId, int estadoId, const QString &texto)
{
    FCidadeId = cidadeId;
    FEstadoId = estadoId;
    // With id 0 the text is emptied, so the placeholder shows instead of any caption a caller
    // passed.
    edtCidade->setText(cidadeId > 0 ? texto : QString());
    edtCidade->setCursorPosition(0);
}

void TCampoCidade::limpar() { mostrar(0, 0, QString()); }

QString TCampoCidade::texto() const { return FCidadeId > 0 ? edtCidade->text() : TextoVazio; }

bool TCampoCidade::escolher()
{
    TfrmSelecionarCidade dialogo(FSessao, this);
    // A cancel, or an accepted dialog with no city (id 0 or below), leaves the field unchanged and
    // emits nothing.
    if (TMensagens::executar(dialogo) != QDialog::Accepted || dialogo.cidadeId <= 0)
        return false;
    mostrar(dialogo.cidadeId, dialogo.estadoId, dialogo.toString());
    emit alterada();
    return true;
}

bool TCampoCidade::eventFilter(QObject *objeto, QEvent *evento)
{
    // The double-click is consumed (true) only while the widget is enabled; a disabled field
    // ignores it.
    if (objeto == edtCidade && evento->type() == QEvent::MouseButtonDblClick && isEnabled()) {
        TMensagens::proteger([this] { escolher(); });
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TCampoCidade::changeEvent(QEvent *evento)
{
    // a read-only box that looks disabled when the page is
    if (evento->type() == QEvent::EnabledChange)
        btLimpar->setVisible(isEnabled());
    QWidget::changeEvent(evento);
}
