#pragma once

#include <QString>
#include <functional>

class QWidget;
class TSessao;

// The row of a student list: the student record and its course bond.
struct TVinculoAcademico
{
    int academico = 0;  // secretaria.academicos.id
    int cursaCurso = 0; // secretaria.cursa_curso.id
};

// The screens the student lists open for a row. Each screen registers its opener here when it is
// built (at start-up, beside the main window's items); until then the lists keep its item disabled.
// origem is the list asking, for parenting and for closing it when the screen takes over.
struct TDestinosAcademico
{
    using Abrir = std::function<void(TSessao &, QWidget *origem, const TVinculoAcademico &)>;
    // documento: the caption of the chosen item of the "Imprimir" menu
    using Imprimir = std::function<void(TSessao &, QWidget *origem, const TVinculoAcademico &, const QString &documento)>;
    // padraoIngresso: the entry-type pattern ("IVE", "IT%", ...); cpf: eleven digits, or empty
    using Novo = std::function<void(TSessao &, QWidget *origem, const QString &padraoIngresso, const QString &cpf)>;

    Abrir registro;    // the record screen, not modal
    Abrir alterar;     // the record screen switched to editing
    Imprimir imprimir; // a document of the record screen
    Abrir matriculas;  // the enrolment screen, modal
    Abrir historico;   // the history screen
    Abrir ocorrencias; // the occurrence screen
    Abrir compilacao;  // the compilation of the student record
    Abrir enade;       // the ENADE participations, modal
    Novo novo;         // the registration of a new student, modal

    // The one registry the lists read.
    static TDestinosAcademico &registrados();
};
