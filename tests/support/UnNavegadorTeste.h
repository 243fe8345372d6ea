#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Receives the pages the program asks the desktop to open, while alive.
class TNavegadorTeste : public QObject
{
    Q_OBJECT
public:
    TNavegadorTeste() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abrir"); }
    ~TNavegadorTeste() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QList<QUrl> abertas;
    Q_INVOKABLE void abrir(const QUrl &url) { abertas << url; }
};
