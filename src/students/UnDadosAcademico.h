#pragma once

#include "forms/UnRegistro.h"

#include <QHash>
#include <QPair>
#include <QSqlRecord>

class TCampoCidade;
class TSessao;

// What the student record window shows, shared by its pages: the bond's three rows (student, entry,
// bond), the pick-lists, the captions of the stored cities and what the bond's occurrences say. All of
// it is read when the window opens, so a page built later costs no statement; the rules of a save read
// the rows, never a page that may not exist.
class TDadosAcademico
{
public:
    using Lista = QList<QPair<QString, QVariant>>;

    TDadosAcademico(TSessao &sessao, int cursaCursoId);

    // The student's row with the bond's keys; throws when the bond does not exist.
    void abrirAcademico();
    // The entry row of that student.
    void abrirIngresso();
    void abrirVinculo();
    // Every reference list of the pages in one statement.
    void carregarListas();
    // The bond's course lists: earlier bonds, tracks, structures, registrations.
    void carregarListasCurso();
    void carregarOcorrencias();
    // Captions of the six cities the rows point at.
    void carregarCidades();

    // A reference list ("estado_civil", "pais", "orgao" ...); a course list ("anterior", "formacao",
    // "estrutura", "registro").
    Lista lista(const QString &nome) const { return FListas.value(nome); }
    Lista listaCurso(const QString &nome) const { return FListasCurso.value(nome); }
    // Shows the stored city of a column in its field.
    void mostrarCidade(TCampoCidade *campo, const QVariant &cidadeId) const;
    // A column of the occurrences' summary (entry, conclusion marks, remarks).
    QVariant ocorrencia(const QString &coluna) const { return FOcorrencias.value(coluna); }

    bool ingressoEncontrado() const { return FIngressoEncontrado; }
    QString siglaIngresso() const { return ocorrencia(QStringLiteral("ingresso_sigla")).toString(); }
    bool legado() const { return ocorrencia(QStringLiteral("legado")).toBool(); }
    // The track whose bonds need a joint-formation registration (0 when the course has none).
    int cursoFormacaoConjuntaId() const { return FCursoFormacaoConjuntaId; }

    TSessao &sessao;
    const int cursaCursoId;
    TRegistro rgAcademico, rgIngresso, rgVinculo;
    // The window is editing: pages built meanwhile open editable.
    bool editando = false;
    // The structure the bond had when last read or saved (a new one regenerates the equivalences).
    int estruturaGravada = 0;

private:
    QHash<QString, Lista> FListas, FListasCurso;
    QHash<int, QPair<int, QString>> FCidades;
    QSqlRecord FOcorrencias;
    bool FIngressoEncontrado = false;
    int FCursoFormacaoConjuntaId = 0;
};
