#pragma once

// What the program does to its own process before it handles any secret.
namespace TProcesso {

// The environment variable that keeps core dumps on, for a developer chasing a crash.
inline constexpr const char *VariavelPermitirCore = "TORVELO_PERMITIR_CORE";

// Switches core dumps off for this process (a core would hold the database password and the
// library's account), unless TORVELO_PERMITIR_CORE=1. Does nothing where the system has no such
// thing. True when dumps are off afterwards.
bool desligarDespejoDeMemoria();

} // namespace TProcesso
