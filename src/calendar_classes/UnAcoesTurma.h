#pragma once

#include <QString>

class TSessao;

// What the offering and a teacher's class list do alike with one class.
namespace TAcoesTurma {

// The two class reports, for the class and the group its row shows.
void alunosMatriculados(TSessao &sessao, int grupo, int turma);
void ataFinal(TSessao &sessao, int grupo, int turma);

} // namespace TAcoesTurma
