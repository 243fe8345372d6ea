#include "UnLinksRelatorios.h"

#include "UnRelatorios.h"
#include "UnSelecionarAcademicoIDA.h"
#include "UnSelecionarAnoCurso.h"
#include "UnSelecionarAnoSemestre.h"
#include "UnSelecionarAnoSemestreCurso.h"
#include "core/UnMensagens.h"
#include "forms/UnSelecaoFaculdades.h"
#include "core/UnRelatorioClass.h"

#include <QSpinBox>

namespace {
using R = TRelatorioClass;

bool aceito(QDialog &picker) { return TMensagens::executar(picker) == QDialog::Accepted; }

QString cacheBuster() { return R::cacheBuster(R::LimiteRDLinks); }

// an index as the server reads it: two decimals and a point, whatever the locale
QString indice(double valor) { return QString::number(valor, 'f', 2); }

QWidget *perfilAcademicos(TSessao &sessao, QWidget *pai, int tipo)
{
    TFrmSelecionarAnoCurso picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("PerfilAcademicos"), QString(),
                                 R::parametro(QStringLiteral("curso"), picker.curso())
                                     + R::parametro(QStringLiteral("tipo"), tipo)
                                     + R::parametro(QStringLiteral("ano"), picker.ano()));
}
} // namespace

namespace TLinksRelatorios {

QWidget *academicosMatriculadosSeguradora(TSessao &sessao, QWidget *)
{
    return TfrmRelatorios::criar(sessao, QStringLiteral("AcademicosMatriculadosSeguradora"),
                                 QStringLiteral("Acadêmicos Matriculados Para Seguradora"), QString());
}

QWidget *acompanhamentoAlunosCursos(TSessao &sessao, QWidget *pai)
{
    TFrmSelecionarAnoCurso picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("SituacaoAlunos"), QString(),
                                 R::parametro(QStringLiteral("curso_id"), picker.curso())
                                     + R::parametro(QStringLiteral("ano"), picker.ano()));
}

QWidget *matriculasEvasoesExclusoes(TSessao &sessao, QWidget *pai)
{
    TfrmSelecionarAnoSemestre picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("MatriculasAbandonoExclusoes"),
                                 QStringLiteral("Matriculas, Abandonos e Exclusões"),
                                 R::parametro(QStringLiteral("ano"), picker.edtAno->value())
                                     + R::parametro(QStringLiteral("semestre"), picker.edtSemestre->value())
                                     + cacheBuster());
}

QWidget *pingifes1(TSessao &sessao, QWidget *pai)
{
    TfrmSelecionarAnoSemestre picker(sessao, pai->window());
    picker.mostrarSemestre(false);
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("PINGIFES_1"), QStringLiteral("PINGIFES 01"),
                                 R::parametro(QStringLiteral("ano"), picker.edtAno->value()) + cacheBuster());
}

QWidget *possiveisJubilacoes(TSessao &sessao, QWidget *pai)
{
    TFrmSelecionarAnoSemestreCurso picker(sessao, pai->window());
    picker.mostrarAnoSemestre(false);
    picker.mostrarTodosCursos(true);
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("PossiveisJubilacoes"), QStringLiteral("Possiveis Jubilações"),
                                 R::parametro(QStringLiteral("curso_id"), picker.todosCursos() ? QVariant(0) : picker.curso()));
}

QWidget *academicosComIDA(TSessao &sessao, QWidget *pai)
{
    TfrmSelecionarAcademicoIDA picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("AcademicosComIDA"), QStringLiteral("Academicos com IDA"),
                                 R::parametro(QStringLiteral("curso"), picker.curso())
                                     + R::parametro(QStringLiteral("inicioIDA"), indice(picker.minimo()))
                                     + R::parametro(QStringLiteral("fimIDA"), indice(picker.maximo())));
}

QWidget *desempenhoAnoIngresso(TSessao &sessao, QWidget *pai)
{
    TFrmSelecionarAnoCurso picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("DesempenhoAcademicoAnoIngresso"), QString(),
                                 R::parametro(QStringLiteral("curso"), picker.curso())
                                     + R::parametro(QStringLiteral("ano"), picker.ano()));
}

QWidget *perfilIngressantes(TSessao &sessao, QWidget *pai) { return perfilAcademicos(sessao, pai, 0); }

QWidget *perfilVinculados(TSessao &sessao, QWidget *pai) { return perfilAcademicos(sessao, pai, 1); }

QWidget *utilizacaoDisciplinas(TSessao &sessao, QWidget *pai)
{
    TfrmSelecaoFaculdades picker(sessao, pai->window());
    if (!aceito(picker) || !picker.valor(QStringLiteral("id")).isValid())
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("UtilizacaoDisciplinasDeFaculdade"),
                                 QStringLiteral("Utilização de disciplinas"),
                                 R::parametro(QStringLiteral("faculdade_id"), picker.valor(QStringLiteral("id"))));
}

} // namespace TLinksRelatorios
