#pragma once

class TSessao;

// Interns may not run the changing actions that their screens reserve: shows "Você não tem acesso
// a este recurso." and returns true for an intern.
bool recusarEstagiario(const TSessao &sessao);
