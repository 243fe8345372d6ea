#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class TSessao;

// Report requests. The report server answers
//   base + "/relatorios/" + fabrica + "?relatorio=" + relatorio + parametros
// where parametros is a run of "&&chave=valor" items built with parametro(), usuario() and
// cacheBuster(), and base is the "Servidor Relatorio" property, read again for every request.
class TRelatorioClass
{
public:
    explicit TRelatorioClass(TSessao &sessao);

    static inline const QString FabricaPDF = QStringLiteral("FabricaPDF");
    static inline const QString FabricaHTML = QStringLiteral("FabricaHTML");
    static inline const QString FabricaDOC = QStringLiteral("FabricaDOC");
    static inline const QString FabricaXLS = QStringLiteral("FabricaXLS");

    // Ranges of the cache-buster: the main window's links and the student screens' documents.
    static constexpr int LimiteRDLinks = 8500;
    static constexpr int LimiteRDDocumentos = 50000;

    // A value as the server expects it: dates year-month-day, everything percent-encoded so that a
    // typed "&", "#", "?" or space cannot break the request or add parameters.
    static QString codificar(const QVariant &valor);
    // "&&" + chave + "=" + the encoded value.
    static QString parametro(const QString &chave, const QVariant &valor);
    // "&&RD=" + a number below limite, drawn again at every render so that no re-render is served
    // from the browser's cache.
    static QString cacheBuster(int limite);
    // "&&usuario=" + the logged-in user.
    QString usuario() const;

    // The base address of the report server; empty when the property is missing.
    QString servidorRelatorio() const;
    // The request URL with the base read now and every cache-buster drawn now.
    QString url(const QString &fabrica, const QString &relatorio, const QString &parametros) const;
    static QString montarUrl(const QString &base, const QString &fabrica, const QString &relatorio,
                             const QString &parametros);

    // Opens a tab viewer on the request; tituloFormulario, when given, is the caption until the
    // report's own title replaces it.
    void ShowRelatorio(const QString &nome, const QString &titulo, const QString &parametros,
                       const QString &tituloFormulario = QString());

    // The main window registers how a viewer becomes one of its tabs.
    using AbridorAba = std::function<void(QWidget *visualizador)>;
    static void definirAbridorAba(AbridorAba abridor);
    // The viewer is a screen, above this layer: the program sets at start-up how one is made,
    // already showing the request (see TInicio::prepararAplicacao).
    using FabricaVisualizador =
        std::function<QWidget *(TSessao &sessao, const QString &relatorio, const QString &titulo,
                                const QString &parametros, const QString &tituloFormulario)>;
    static void definirFabricaVisualizador(FabricaVisualizador fabrica);

private:
    TSessao &FSessao;
};
