#pragma once

class TConexao;

// The period the office is working in: every dialog that proposes a year and a semester proposes
// this one, so two screens never disagree.
struct TPeriodoAberto
{
    int ano = 0;
    int semestre = 0;

    // The newest regular period that has begun by today's date on the server (the one in course, or
    // the last one when between periods); with none begun, the earliest to come; with no period in
    // the calendar at all, today's year and half-year. Throws ErroBanco.
    static TPeriodoAberto ler(TConexao &conexao);
};
