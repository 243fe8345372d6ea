#pragma once

#include <QString>
#include <QStringList>

class TSessao;

// What the enrolment screens do to one enrolment: enrol through the server's rules, remove, cancel and
// process its grade. Every change is one transaction; questions go through TMensagens.
class TOperacoesMatricula
{
public:
    explicit TOperacoesMatricula(TSessao &sessao) : FSessao(sessao) { }

    // Enrols the bond in the group with the justification; the server refuses with its own message
    // (thrown as ErroBanco). Without verificarChoque the timetable clash is not tested.
    void matricular(int cursaCurso, int grupo, const QString &justificativa, bool verificarChoque = true);

    // How the enrolment screens word a removal and its refusal.
    struct TextosRemocao
    {
        QString pergunta;            // "Tem certeza ..."
        QString nota, faltas, acoes; // refusal lines; an empty one is not checked
    };
    static TextosRemocao textosAluno();
    static TextosRemocao textosTurma(const QString &nomeAluno);

    // Asks, then deletes the enrolment when nothing hangs on it; otherwise lists what does and offers
    // the cancellation instead. True when the enrolment was deleted or cancelled.
    bool remover(int matricula, const TextosRemocao &textos);
    // Asks (with warnings about what the enrolment carries), then cancels it and removes its history
    // entry with the entry's links. True when cancelled.
    bool cancelar(int matricula);
    // Asks, then processes the grade into the history. True when something was written.
    bool processarNota(int matricula);

    static inline const QString MensagemJaEncerrada = QStringLiteral(
        "A nota desta matrícula já foi processada ou a matrícula não está ativa; nada foi registrado no histórico.");
    static inline const QString SemSelecao = QStringLiteral(
        "Atenção, você não selecionou uma turma/disciplina. Selecione uma turma/disciplina para continuar");

private:
    // The cancellation itself, in a transaction of its own.
    void gravarCancelamento(int matricula);

    TSessao &FSessao;
};
