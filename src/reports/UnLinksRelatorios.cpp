/*
 * Builds the main window's report links. Most factories run a picker dialog on the stack and, once
 * it is accepted, pass TfrmRelatorios::criar a report name, a title and a parameter string joined
 * from R::parametro pieces. A cancelled picker yields nullptr and no request. The rest create a
 * report dialog on the heap under pai, and that dialog asks for the report itself. The Links table
 * at the end ties each factory to a main-window item.
 */
#include "UnLinksRelatorios.h"

#include "UnRelAcademicosEleicao.h"
#include "UnRelAlunosPeriodo.h"
#include "UnRelBaseEstatisticas.h"
#include "UnRelFaculdadeCurso.h"
#include "UnRelMensalSeguro.h"
#include "UnRelatorios.h"
#include "UnSelecaoCursoDisciplinaDaEstrutura.h"
#include "UnSelecaoCursoPeriodoLetivo.h"
#include "UnSelecaoDisciplinaOfertada.h"
#include "UnSelecaoRel4_10.h"
#include "UnSelecionarAcademicoIDA.h"
#include "UnSelecionarAnoCurso.h"
#include "UnSelecionarAnoSemestre.h"
#include "UnSelecionarAnoSemestreCurso.h"
#include "calendar_classes/UnSelecaoPeriodoLetivo.h"
#include "core/UnMensagens.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnSelecaoFaculdades.h"

#include <QSpinBox>

namespace {
using R = TRelatorioClass;

// Runs the picker through TMensagens::executar and is true only for QDialog::Accepted. Any other
// result, such as a cancel or a close, counts as refusal, and every caller then returns nullptr.
bool aceito(QDialog &picker) { return TMensagens::executar(picker) == QDialog::Accepted; }

// The query piece from R::cacheBuster, bounded by R::LimiteRDLinks. Only the matrículas, PINGIFES,
// totalizador and vínculos requests append it; the others go without it.
QString cacheBuster() { return R::cacheBuster(R::LimiteRDLinks); }

// an index as the server reads it: two decimals and a point, whatever the locale
QString indice(double valor) { return QString::number(valor, 'f', 2); }

// Shared by the two profile links: tipo is 0 for perfilIngressantes and 1 for perfilVinculados. It
// is sent between the course and the year of a year-and-course picker, and the title is left
// empty.
QWidget *perfilAcademicos(TSessao &sessao, QWidget *pai, int tipo)
{
    // The picker is parented to the top-level window of pai and lives on the stack, so its values
    // must be read before the function returns, as the criar call does.
    TFrmSelecionarAnoCurso picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("PerfilAcademicos"), QString(),
                                 R::parametro(QStringLiteral("curso"), picker.curso())
                                     + R::parametro(QStringLiteral("tipo"), tipo)
                                     + R::parametro(QStringLiteral("ano"), picker.ano()));
}
// Backs the statistics links. It creates the dialog on the heap under pai with no picker first,
// stores the report number and title in pNumeroRelatorio and pNomeRelatorio, and returns it. The
// numbers are plain ASCII literals, so fromLatin1 reads them unchanged.
template <class Dialogo> QWidget *estatisticas(TSessao &sessao, QWidget *pai, const char *numero, const QString &titulo)
{
    auto *d = new Dialogo(sessao, pai);
    d->pNumeroRelatorio = QString::fromLatin1(numero);
    d->pNomeRelatorio = titulo;
    return d;
}
} // namespace

namespace TLinksRelatorios {

// The only link with neither a picker nor parameters: the parent is ignored and an empty parameter
// string is sent.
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
    // Year and semester come straight from the picker's spin boxes, with the cache-busting piece
    // appended after them.
    return TfrmRelatorios::criar(
        sessao, QStringLiteral("MatriculasAbandonoExclusoes"), QStringLiteral("Matriculas, Abandonos e Exclusões"),
        R::parametro(QStringLiteral("ano"), picker.edtAno->value())
            + R::parametro(QStringLiteral("semestre"), picker.edtSemestre->value()) + cacheBuster());
}

QWidget *pingifes1(TSessao &sessao, QWidget *pai)
{
    TfrmSelecionarAnoSemestre picker(sessao, pai->window());
    // Only the year is asked for: the semester field is hidden and its value is never sent.
    picker.mostrarSemestre(false);
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("PINGIFES_1"), QStringLiteral("PINGIFES 01"),
                                 R::parametro(QStringLiteral("ano"), picker.edtAno->value()) + cacheBuster());
}

QWidget *possiveisJubilacoes(TSessao &sessao, QWidget *pai)
{
    TFrmSelecionarAnoSemestreCurso picker(sessao, pai->window());
    // The year and semester fields are hidden and an all-courses option is shown. When that option
    // is ticked, the request carries curso_id 0 in place of a course; QVariant(0) gives both
    // branches of the conditional one type.
    picker.mostrarAnoSemestre(false);
    picker.mostrarTodosCursos(true);
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(
        sessao, QStringLiteral("PossiveisJubilacoes"), QStringLiteral("Possiveis Jubilações"),
        R::parametro(QStringLiteral("curso_id"), picker.todosCursos() ? QVariant(0) : picker.curso()));
}

QWidget *academicosComIDA(TSessao &sessao, QWidget *pai)
{
    TfrmSelecionarAcademicoIDA picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    // The IDA bounds pass through indice, so a minimum of 6.5 goes as "6.50" and a maximum of 10
    // as "10.00".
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
    // An accepted picker whose "id" value is not valid also yields nullptr, just like a cancel, so
    // no request goes out without a faculty.
    if (!aceito(picker) || !picker.valor(QStringLiteral("id")).isValid())
        return nullptr;
    return TfrmRelatorios::criar(sessao, QStringLiteral("UtilizacaoDisciplinasDeFaculdade"),
                                 QStringLiteral("Utilização de disciplinas"),
                                 R::parametro(QStringLiteral("faculdade_id"), picker.valor(QStringLiteral("id"))));
}

QWidget *totalizadorOcorrencias(TSessao &sessao, QWidget *pai)
{
    TFrmSelecaoPeriodoLetivo picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    // The chosen period goes as prdId, followed by the cache-busting piece.
    return TfrmRelatorios::criar(sessao, QStringLiteral("TotalizadorOcorrencias"),
                                 QStringLiteral("Totalizador/Ocorrências"),
                                 R::parametro(QStringLiteral("prdId"), picker.periodoId()) + cacheBuster());
}

QWidget *vinculosCursos(TSessao &sessao, QWidget *pai)
{
    TFrmSelecaoPeriodoLetivo picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    // Here the cache-busting piece comes before the period parameter, unlike the other links that
    // use it.
    return TfrmRelatorios::criar(sessao, QStringLiteral("VinculosCursos"), QStringLiteral("Vinculos nos cursos"),
                                 cacheBuster() + R::parametro(QStringLiteral("periodo_letivo_id"), picker.periodoId()));
}

QWidget *perfilSocioeconomico(TSessao &sessao, QWidget *pai)
{
    TfrmSelecaoCursoPeriodoLetivo picker(sessao, pai->window());
    // With the all-courses option shown, a ticked option sends curso_id 0; prd_id is sent either
    // way.
    picker.mostrarTodosCursos(true);
    if (!aceito(picker))
        return nullptr;
    return TfrmRelatorios::criar(
        sessao, QStringLiteral("PerfilSocioeconomico"), QStringLiteral("Perfil Socioeconômico"),
        R::parametro(QStringLiteral("prd_id"), picker.periodo())
            + R::parametro(QStringLiteral("curso_id"), picker.todosCursos() ? 0 : picker.curso()));
}

QWidget *alunosSemMatricula(TSessao &sessao, QWidget *pai)
{
    TfrmSelecaoDisciplinaOfertada picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    // The parameters come from the record the picker holds, read while the picker is still alive.
    // Six of its fields go out, each under its own name.
    const auto &r = picker.registro();
    return TfrmRelatorios::criar(sessao, QStringLiteral("AlunosSemMatricula"), QStringLiteral("Alunos sem matricula"),
                                 R::parametro(QStringLiteral("curso_id"), r.curso_id)
                                     + R::parametro(QStringLiteral("periodo_id"), r.periodo_letivo_id)
                                     + R::parametro(QStringLiteral("disciplina_id"), r.disciplina_id)
                                     + R::parametro(QStringLiteral("faculdade_id"), r.faculdade_id)
                                     + R::parametro(QStringLiteral("ano"), r.ano)
                                     + R::parametro(QStringLiteral("semestre"), r.semestre));
}

QWidget *alunosRepetentes(TSessao &sessao, QWidget *pai)
{
    TfrmSelecaoCursoDisciplinaDaEstrutura picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    // gd carries the picker's gradeDisciplinar choice next to the course.
    return TfrmRelatorios::criar(sessao, QStringLiteral("AlunosRepetentes"), QStringLiteral("Alunos repetentes"),
                                 R::parametro(QStringLiteral("curso"), picker.curso())
                                     + R::parametro(QStringLiteral("gd"), picker.gradeDisciplinar()));
}

QWidget *turmasReprovacoes(TSessao &sessao, QWidget *pai)
{
    TfrmSelecaoDisciplinaOfertada picker(sessao, pai->window());
    if (!aceito(picker))
        return nullptr;
    const auto &r = picker.registro();
    // Uses the same picker as alunosSemMatricula but sends another set of fields: curso_id,
    // periodo_letivo_id and grade_id, under the short names curso, pl and gd.
    return TfrmRelatorios::criar(sessao, QStringLiteral("TurmasReprovacoes"), QStringLiteral("Turmas reprovações"),
                                 R::parametro(QStringLiteral("curso"), r.curso_id)
                                     + R::parametro(QStringLiteral("pl"), r.periodo_letivo_id)
                                     + R::parametro(QStringLiteral("gd"), r.grade_id));
}

// The statistics links differ only in dialog type, number and title. Numbers 1 to 4 and 7 use
// TfrmRelBaseEstatisticas, number 5 uses the ComSemestre type and number 8 the SemCurso type.
QWidget *academicosEvadidos(TSessao &sessao, QWidget *pai)
{
    return estatisticas<TfrmRelBaseEstatisticas>(sessao, pai, "1", QStringLiteral("Relatório de Acadêmicos evadidos"));
}

QWidget *academicosConcluintes(TSessao &sessao, QWidget *pai)
{
    return estatisticas<TfrmRelBaseEstatisticas>(sessao, pai, "2",
                                                 QStringLiteral("Relatório de Acadêmicos concluintes"));
}

QWidget *inicioFuncionamentoCursos(TSessao &sessao, QWidget *pai)
{
    return estatisticas<TfrmRelBaseEstatisticas>(
        sessao, pai, "3", QStringLiteral("Relatório de início de funcionamento e reconhecimento de curso"));
}

QWidget *ingressosPorCurso(TSessao &sessao, QWidget *pai)
{
    return estatisticas<TfrmRelBaseEstatisticas>(
        sessao, pai, "4", QStringLiteral("Relatório de início de funcionamento e reconhecimento de curso"));
}

QWidget *ofertaPorDocente(TSessao &sessao, QWidget *pai)
{
    return estatisticas<TfrmRelBaseEstatisticasComSemestre>(
        sessao, pai, "5", QStringLiteral("Relatório de oferta no semestre por docente e índice gerais"));
}

QWidget *matriculadosTrancados(TSessao &sessao, QWidget *pai)
{
    return estatisticas<TfrmRelBaseEstatisticas>(
        sessao, pai, "7", QStringLiteral("Relatório de acadêmicos matriculados e trancados por curso"));
}

QWidget *ofertaOutrasFaculdades(TSessao &sessao, QWidget *pai)
{
    return estatisticas<TfrmRelBaseEstatisticasSemCurso>(
        sessao, pai, "8",
        QStringLiteral("Relatório de oferta para outras faculdades no semestre por docente e índice gerais"));
}

// The remaining links return their own dialog class built from the session and pai, with no number
// or title set from here.
QWidget *academicosCursoSexo(TSessao &sessao, QWidget *pai) { return new TfrmRelAcademicosCursoSexo(sessao, pai); }

QWidget *academicosEspeciais(TSessao &sessao, QWidget *pai) { return new TfrmRelAcademicosEspeciais(sessao, pai); }

QWidget *academicosComPendencias(TSessao &sessao, QWidget *pai)
{
    return new TfrmRelAcademicosComPendencias(sessao, pai);
}

QWidget *academicosEleicao(TSessao &sessao, QWidget *pai)
{
    return new TfrmRelAcademicosMatriculadosParaEleicao(sessao, pai);
}

QWidget *alunosSituacao(TSessao &sessao, QWidget *pai) { return new TfrmRelAlunosSituacao(sessao, pai); }

QWidget *academicosPNE(TSessao &sessao, QWidget *pai) { return new TfrmRelAcademicosPNE(sessao, pai); }

QWidget *relacaoMensalSeguro(TSessao &sessao, QWidget *pai) { return new TfrmRelMensalSeguro(sessao, pai); }

QWidget *turmasAbertasSecretaria(TSessao &sessao, QWidget *pai) { return new TfrmSelecaoRel4_10(sessao, pai); }

} // namespace TLinksRelatorios

namespace {
// The links load no rights of their own: the main window enables them by the report controls.
TDadosTela link(const char *item, ModoAbertura modo, TFabricaTela fabrica)
{
    // Each descriptor holds a single item name, the opening mode and the factory, which is moved
    // into it.
    return {.itens = {QString::fromLatin1(item)}, .modo = modo, .fabrica = std::move(fabrica)};
}

using namespace TLinksRelatorios;
// Ties each main-window item, by its object name, to a factory. The links that return a viewer or
// nullptr open as Relatorio, and those that return a dialog open as Modal.
const TDescritorTela Links[] = {
    link("AcademicosMatriculadosSeguradora", ModoAbertura::Relatorio, academicosMatriculadosSeguradora),
    link("btRel11", ModoAbertura::Relatorio, acompanhamentoAlunosCursos),
    link("W7ActiveLabel8", ModoAbertura::Relatorio, matriculasEvasoesExclusoes),
    link("W7ActiveLabel10", ModoAbertura::Relatorio, pingifes1),
    link("btPossiveisJubilacoes", ModoAbertura::Relatorio, possiveisJubilacoes),
    link("W7ActiveLabel15", ModoAbertura::Relatorio, academicosComIDA),
    link("W7ActiveLabel16", ModoAbertura::Relatorio, desempenhoAnoIngresso),
    link("W7ActiveLabel22", ModoAbertura::Relatorio, perfilIngressantes),
    link("W7ActiveLabel23", ModoAbertura::Relatorio, perfilVinculados),
    link("btRel315", ModoAbertura::Relatorio, utilizacaoDisciplinas),
    link("W7ActiveLabel4", ModoAbertura::Relatorio, totalizadorOcorrencias),
    link("W7ActiveLabel11", ModoAbertura::Relatorio, vinculosCursos),
    link("W7ActiveLabel7", ModoAbertura::Relatorio, perfilSocioeconomico),
    link("W7ActiveLabel12", ModoAbertura::Relatorio, alunosSemMatricula),
    link("W7ActiveLabel13", ModoAbertura::Relatorio, alunosRepetentes),
    link("W7ActiveLabel17", ModoAbertura::Relatorio, turmasReprovacoes),
    link("W7ActiveLabel19", ModoAbertura::Modal, academicosEvadidos),
    link("W7ActiveLabel24", ModoAbertura::Modal, academicosConcluintes),
    link("W7ActiveLabel25", ModoAbertura::Modal, inicioFuncionamentoCursos),
    link("W7ActiveLabel26", ModoAbertura::Modal, ingressosPorCurso),
    link("W7ActiveLabel28", ModoAbertura::Modal, ofertaPorDocente),
    link("W7ActiveLabel31", ModoAbertura::Modal, matriculadosTrancados),
    link("lbRelatorioOfertaOutrasFaculdades", ModoAbertura::Modal, ofertaOutrasFaculdades),
    link("W7ActiveLabel29", ModoAbertura::Modal, academicosCursoSexo),
    link("W7ActiveLabel30", ModoAbertura::Modal, academicosEspeciais),
    link("btAcademicosComPendencias", ModoAbertura::Modal, academicosComPendencias),
    link("W7ActiveLabel5", ModoAbertura::Modal, academicosEleicao),
    link("btRel01", ModoAbertura::Modal, alunosSituacao),
    link("W7ActiveLabel32", ModoAbertura::Modal, academicosPNE),
    link("lbRelacaoMensalSeguro", ModoAbertura::Modal, relacaoMensalSeguro),
    link("W7ActiveLabel27", ModoAbertura::Modal, turmasAbertasSecretaria),
};
} // namespace
