#pragma once

#include <QDialog>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QToolButton;
class QVBoxLayout;
class QWebEngineDownloadRequest;
class QWebEngineView;
class TSessao;

// The report viewer: an embedded browser showing what the report server answers for this
// viewer's own request. The browser is created by the first render, so nothing pays for its
// start-up before a report is asked for. Closing it destroys it (and so removes its tab).
class TfrmRelatorios : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmRelatorios(TSessao &sessao, QWidget *parent = nullptr);
    ~TfrmRelatorios() override;
    // A new viewer already showing the request: what a report link hands to a tab.
    // tituloFormulario, when given, is the caption until the report's own title replaces it.
    static TfrmRelatorios *criar(TSessao &sessao, const QString &relatorio, const QString &titulo,
                                 const QString &parametros, const QString &tituloFormulario = QString());

    // Keeps the request and renders it as PDF or HTML, as the toggles say.
    void buscarRelatorio(const QString &relatorio, const QString &titulo, const QString &parametros);
    // Empty fabrica: PDF or HTML, as the toggles say.
    void renderizar(const QString &fabrica = QString());

    QString relatorio() const { return Frelatorio; }
    QString titulo() const { return Ftitulo; }
    QString parametros() const { return Fparametros; }
    // The URL last sent to the browser, as the status panel shows it.
    QString urlAtual() const;
    // Null until the first render.
    QWebEngineView *navegador() const { return FNavegador; }

    QToolButton *btImpressaoRapida;
    QToolButton *btPdf;
    QToolButton *btHtml;
    QToolButton *btExportar;
    QAction *mnArquivoDoc;
    QAction *mnArquivoXls;
    QToolButton *btConfigImpressao;
    QToolButton *btFechar;
    QLabel *lbUrl;

private:
    void criarNavegador();
    void imprimir();
    void configurarImpressao();
    void oferecerArquivo(QWebEngineDownloadRequest *arquivo);
    QPrinter &impressora();

    TSessao &FSessao;
    QString Frelatorio;
    QString Ftitulo;
    QString Fparametros;
    QVBoxLayout *FCorpo;
    QWebEngineView *FNavegador = nullptr;
    std::unique_ptr<QPrinter> FImpressora;
};

// The same viewer as an ordinary window beside its owner. Closing only hides it: its creator
// shows it modally and destroys it afterwards, or leaves it open.
class TfrmRelatorioNaoModal : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRelatorioNaoModal(TSessao &sessao, QWidget *parent = nullptr);

    void buscarRelatorio(const QString &relatorio, const QString &titulo, const QString &parametros);
    TfrmRelatorios *visualizador() const { return FVisualizador; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TfrmRelatorios *FVisualizador;
};
