#pragma once

#include "forms/UnDescritorTela.h"

#include <QDialog>

class QWebEngineView;
class TSessao;

// Shows a syllabus, titled "[code]name". The stored text is HTML; it is shown from memory with
// scripts and plugins off, and the page may load nothing from anywhere (no remote image, style or
// frame, no local file).
class TFrmVerEmenta : public QDialog
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    TFrmVerEmenta(TSessao &sessao, int ementa, QWidget *parent = nullptr);

    // The page of a stored syllabus: "&lt;" and "&gt;" become the brackets they stand for, comments
    // go (an unclosed one to the end), and the text is wrapped in html and body.
    static QString pagina(const QString &ementa);

    QWebEngineView *wbEmenta;
};
