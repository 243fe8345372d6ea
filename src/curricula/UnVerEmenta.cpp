/*
 * Loads one syllabus by id with its discipline's code and name, turns the stored text into a page
 * with pagina, and shows it in a web view whose settings and request interceptor keep it from
 * running code or fetching anything.
 */
#include "UnVerEmenta.h"

#include "core/UnMensagens.h"
#include "core/UnSessao.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {
const QString SqlEmenta = QStringLiteral("SELECT d.codigo, d.nome, e.ementa FROM secretaria.ementas e "
                                         "JOIN secretaria.disciplinas d ON d.id = e.disciplina_id WHERE e.id = :id");

// The page is the syllabus alone: every request it would make beyond its own text is refused.
class TSoConteudoProprio : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    // Called for each request the page makes; only the data and about schemes pass, so http,
    // https, file and qrc requests are all blocked.
    void interceptRequest(QWebEngineUrlRequestInfo &pedido) override
    {
        const QString esquema = pedido.requestUrl().scheme();
        pedido.block(esquema != QLatin1String("data") && esquema != QLatin1String("about"));
    }
};
} // namespace

const TDescritorTela TFrmVerEmenta::Descritor({.modo = ModoAbertura::Modal,
                                               .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                   return new TFrmVerEmenta(s, 0, pai);
                                               }});

TFrmVerEmenta::TFrmVerEmenta(TSessao &sessao, int ementa, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVerEmenta"));
    resize(760, 560);
    // created before the interceptor, so the page is gone before its interceptor is
    wbEmenta = new QWebEngineView(this);
    wbEmenta->setObjectName(QStringLiteral("wbEmenta"));
    QWebEngineSettings *ajustes = wbEmenta->settings();
    ajustes->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    ajustes->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    ajustes->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    ajustes->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    ajustes->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    ajustes->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // The interceptor is owned by the dialog and set on this page alone.
    wbEmenta->page()->setUrlRequestInterceptor(new TSoConteudoProprio(this));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(wbEmenta);

    TMensagens::proteger([&] {
        QSqlQuery q = sessao.Conexao.executar(SqlEmenta, {{QStringLiteral("id"), ementa}});
        // When no syllabus has that id, the title and the view stay empty.
        if (!q.next())
            return;
        setWindowTitle(u'[' + q.value(0).toString() + u']' + q.value(1).toString());
        wbEmenta->setHtml(pagina(q.value(2).toString()));
    });
}

QString TFrmVerEmenta::pagina(const QString &ementa)
{
    QString texto = ementa;
    // Brackets are restored before comments are stripped, so an escaped comment goes as well:
    // "a&lt;!--x--&gt;b" gives "ab".
    texto.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Each search restarts at inicio, because the text after a removed comment moves into that
    // place.
    for (qsizetype inicio = texto.indexOf(QStringLiteral("<!--")); inicio >= 0;
         inicio = texto.indexOf(QStringLiteral("<!--"), inicio)) {
        const qsizetype fim = texto.indexOf(QStringLiteral("-->"), inicio + 4);
        // Removes up to the first "-->", so "<!-- a <!-- b --> c -->" leaves " c -->".
        texto.remove(inicio, fim < 0 ? texto.size() - inicio : fim + 3 - inicio);
    }
    return QStringLiteral("<html><body>") + texto + QStringLiteral("</body></html>");
}
