#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;
class TSessao;

// The row of a student list, or the bond a record window shows: the student record and its course bond.
struct TVinculoAcademico
{
    int academico = 0;  // secretaria.academicos.id
    int cursaCurso = 0; // secretaria.cursa_curso.id
};

// The screens reached from a bond: the student lists' row menus and the record window's buttons.
// Each screen registers its opener beside its class with a static Registro; a menu item or button
// whose screen is not registered stays disabled.
struct TDestinosAcademico
{
    // origem: the list or record asking; the screen is parented to its window (modal over a record
    // when the record passes itself), and a list may close once the screen takes over.
    using Abrir = std::function<void(TSessao &, QWidget *origem, const TVinculoAcademico &)>;
    // documento: the caption of the chosen item of the "Imprimir" menu
    using Imprimir =
        std::function<void(TSessao &, QWidget *origem, const TVinculoAcademico &, const QString &documento)>;
    // padraoIngresso: the entry-type pattern ("IVE", "IT%", ...); cpf: eleven digits, or empty
    using Novo = std::function<void(TSessao &, QWidget *origem, const QString &padraoIngresso, const QString &cpf)>;

    Abrir registro;            // the record screen, not modal
    Abrir alterar;             // the record screen switched to editing
    Imprimir imprimir;         // a document of the record screen
    Abrir matriculas;          // the enrolment screen, modal
    Abrir matriculasNaoAtivas; // the cancelled enrolments, modal
    Abrir historico;           // the history screen
    Abrir importarHistorico;   // the history import of a re-entry, modal
    Abrir ocorrencias;         // the occurrence screen
    Abrir ocorrenciasFinais;   // the final occurrences, modal
    Abrir compilacao;          // the compilation of the student record
    Abrir enade;               // the ENADE participations, modal
    Abrir mudarCurso;          // the course change, modal
    Abrir mobilidadeInterna;   // the internal mobility, modal
    Novo novo;                 // the registration of a new student, modal
    // the registers the record's person data picks from, modal over the record
    Abrir cadastroUf, cadastroCidade, cadastroPais, cadastroNacionalidade;

    // The one registry the lists and the record read.
    static TDestinosAcademico &registrados();
    // The screens of one bond, by the name of their place, for what walks them all (the screen test,
    // the long-use benchmark); the registers picked from the record are reached through their own items.
    static const QList<QPair<const char *, Abrir TDestinosAcademico::*>> &telasDoVinculo();
    // The window a screen opened from origem belongs to.
    static QWidget *janela(QWidget *origem);

    // Registers an opener at start-up, as a static object beside the screen:
    //   const TDestinosAcademico::Registro registro(&TDestinosAcademico::ocorrencias, [](...) { ... });
    struct Registro
    {
        template <typename Destino, typename Abridor> Registro(Destino TDestinosAcademico::*destino, Abridor abrir)
        {
            registrados().*destino = std::move(abrir);
        }
    };
};
