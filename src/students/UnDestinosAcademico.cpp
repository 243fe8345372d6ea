#include "UnDestinosAcademico.h"

TDestinosAcademico &TDestinosAcademico::registrados()
{
    static TDestinosAcademico destinos;
    return destinos;
}
