/*
 * Passes the command line to TInicio::executar and returns its exit code.
 */
#include "app/UnInicio.h"

int main(int argc, char **argv) { return TInicio::executar(argc, argv); }
