#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>

class QAction;
class QMenu;
class QWidget;
class TSessao;

// The official documents of a bond (certificate, declarations, histories, diploma), each a report
// request with its own questions and checks. The "Imprimir" menu of the student record and the
// rows of the student list run them.
class TDocumentosAcademico : public QObject
{
    Q_OBJECT
public:
    TDocumentosAcademico(TSessao &sessao, int cursaCursoId, QObject *parent = nullptr);

    // The "Imprimir" menu of a bond, owned by pai; its items are enabled again each time it opens.
    static QMenu *montarMenu(TSessao &sessao, int cursaCursoId, QWidget *pai);
    // The documents in the menu's order: object name and caption.
    static QList<QPair<QString, QString>> itens();
    // Requests the document of the menu item named nome for a bond, under the menu's own rules.
    static void imprimir(TSessao &sessao, int cursaCursoId, const QString &nome, QWidget *pai);

    // A concluded bond whose conclusion or diploma was recorded by the legacy system.
    static bool registroLegado(TSessao &sessao, int cursaCursoId);

    void atestadoMatricula();
    void declaracaoConclusao();
    void declaracaoColacao();
    // tipo: "simples", "completo", "documento" or "folha"
    void historico(const QString &tipo);
    void historicoFormando();
    void diploma();

    // Checks that only inform: every missing item is shown at once.
    void conferirDadosDiploma();
    void conferirDadosHistoricoDocumento();

    // Enables the menu's items from the record as it is now.
    void habilitar(QMenu *menu);

private:
    struct Dados
    {
        bool achou = false;
        QString nome;
        bool nomeSocial = false;
        QDate conclusao;
        QDate diplomacao;
    };
    Dados ler() const;
    // "&&nomesocial=true|false" when the record uses a social name, asked each time.
    QString parteNomeSocial(const Dados &dados) const;
    void pedir(const QString &relatorio, const QString &titulo, const QString &parametros,
               const QString &tituloAba = QString());

    TSessao &FSessao;
    int FCursaCurso;
};
