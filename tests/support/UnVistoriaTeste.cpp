/*
 * Helpers for widget tests that check, show, capture and read back Qt windows. The unnamed-widget
 * check walks every descendant of a root and skips any control nested inside a composite Qt
 * control, so only controls a form places itself are reported. The screen capture is controlled by
 * an environment variable, and column values come straight from a list model's records.
 */
#include "UnVistoriaTeste.h"

#include "forms/UnModeloLista.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

namespace {
bool interativo(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTextEdit *>(w);
}

// inside a control Qt composes itself (its line edit, header, corner button, scroll bars, tab close buttons)
bool parteInterna(const QWidget *w)
{
    // Every ancestor is checked, not just the direct parent, so a scroll bar nested several levels
    // inside a view is still skipped.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QPlainTextEdit *>(p)
            || qobject_cast<const QTextEdit *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    return false;
}
} // namespace

QStringList widgetsSemNome(QWidget *raiz)
{
    QStringList semNome;
    for (QWidget *w : raiz->findChildren<QWidget *>()) {
        // A named widget passes, and an internal part is ignored even when it has no name.
        if (!interativo(w) || parteInterna(w) || !w->objectName().isEmpty())
            continue;
        // Only buttons contribute text. An unnamed QPushButton "Salvar" whose parent is "pnBotoes"
        // gives: QPushButton "Salvar" in pnBotoes.
        const QString texto = qobject_cast<QAbstractButton *>(w) ? qobject_cast<QAbstractButton *>(w)->text()
                                                                 : QString();
        semNome << QStringLiteral("%1 \"%2\" in %3")
                       .arg(QString::fromLatin1(w->metaObject()->className()), texto,
                            w->parentWidget() ? w->parentWidget()->objectName() : QString());
    }
    return semNome;
}

void capturarTela(QWidget *raiz, const QString &nome)
{
    const QString pasta = qEnvironmentVariable("TORVELO_CAPTURAS");
    // When the variable is unset or empty, nothing is written.
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    raiz->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

bool mostrarAtiva(QWidget *janela)
{
    janela->show();
    QApplication::setActiveWindow(janela);
    // Returns false when the window does not become active within QTest's default wait.
    return QTest::qWaitForWindowActive(janela);
}

QStringList valoresDaColuna(const TModeloLista *modelo, const QString &campo)
{
    QStringList r;
    // Rows are read up to rowCount, so only rows the model holds at the time of the call are read.
    for (int i = 0; i < modelo->rowCount(); ++i)
        r << modelo->record(i).value(campo).toString();
    return r;
}
