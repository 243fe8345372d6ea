#include "UnProcesso.h"

#include <QString>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#include <sys/resource.h>
#endif

namespace TProcesso {

bool desligarDespejoDeMemoria()
{
    if (qEnvironmentVariable(VariavelPermitirCore) == QLatin1String("1"))
        return false;
#ifdef Q_OS_LINUX
    const rlimit nenhum{0, 0};
    const bool semLimite = setrlimit(RLIMIT_CORE, &nenhum) == 0;
    // also keeps other processes of the same user from reading this one's memory
    const bool semDespejo = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return semLimite && semDespejo;
#else
    return true;
#endif
}

} // namespace TProcesso
