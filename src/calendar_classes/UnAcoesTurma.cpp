/*
 * Opens the two class reports through TRelatorioClass, each with the group, the class and the user
 * as parameters.
 */
#include "UnAcoesTurma.h"

#include "core/UnRelatorioClass.h"

namespace TAcoesTurma {

namespace {
// Both reports share this parameter string, and alunosMatriculados appends a situacao of 1 after
// it.
QString parametros(const TRelatorioClass &relatorio, int grupo, int turma)
{
    return TRelatorioClass::parametro(QStringLiteral("grupo"), grupo)
        + TRelatorioClass::parametro(QStringLiteral("turma"), turma) + relatorio.usuario();
}
} // namespace

void alunosMatriculados(TSessao &sessao, int grupo, int turma)
{
    TRelatorioClass relatorio(sessao);
    relatorio.ShowRelatorio(QStringLiteral("MatriculasPorTurma"), QStringLiteral("Alunos Matriculados"),
                            parametros(relatorio, grupo, turma)
                                + TRelatorioClass::parametro(QStringLiteral("situacao"), 1));
}

void ataFinal(TSessao &sessao, int grupo, int turma)
{
    TRelatorioClass relatorio(sessao);
    relatorio.ShowRelatorio(QStringLiteral("AtaFinal"), QStringLiteral("Ata Final"),
                            parametros(relatorio, grupo, turma));
}

} // namespace TAcoesTurma
