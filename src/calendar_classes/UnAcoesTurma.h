#pragma once

#include "core/UnMensagens.h"

#include <QString>
#include <QVariant>

class TSessao;

// What the offering and a teacher's class list do alike with one class.
namespace TAcoesTurma {

// The two class reports, for the class and the group its row shows.
void alunosMatriculados(TSessao &sessao, int grupo, int turma);
void ataFinal(TSessao &sessao, int grupo, int turma);

// A view of the class (grades, lessons, attendance...) opened modally on one of its groups.
template <typename Tela> void abrir(TSessao &sessao, int grupo, QWidget *pai)
{
    Tela tela(sessao, QVariant(grupo), pai);
    TMensagens::executar(tela);
}

} // namespace TAcoesTurma
