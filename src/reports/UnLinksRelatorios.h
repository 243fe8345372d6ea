#pragma once

class QWidget;
class TSessao;

// The report links of the main window: each shows its picker (when it has one) and returns the viewer
// on the request, or nullptr when the picker was cancelled; or returns the report dialog that asks
// for the report itself. The signature is the main window's screen factory.
namespace TLinksRelatorios {
QWidget *academicosMatriculadosSeguradora(TSessao &sessao, QWidget *pai); // "3"
QWidget *acompanhamentoAlunosCursos(TSessao &sessao, QWidget *pai);       // "1.1"
QWidget *matriculasEvasoesExclusoes(TSessao &sessao, QWidget *pai);       // "4.3"
QWidget *pingifes1(TSessao &sessao, QWidget *pai);                        // "4.5"
QWidget *possiveisJubilacoes(TSessao &sessao, QWidget *pai);              // "4.7"
QWidget *academicosComIDA(TSessao &sessao, QWidget *pai);                 // "5.3"
QWidget *desempenhoAnoIngresso(TSessao &sessao, QWidget *pai);            // "5.4"
QWidget *perfilIngressantes(TSessao &sessao, QWidget *pai);               // "5.6"
QWidget *perfilVinculados(TSessao &sessao, QWidget *pai);                 // "5.7"
QWidget *utilizacaoDisciplinas(TSessao &sessao, QWidget *pai);            // "3.15" (utilização)
QWidget *totalizadorOcorrencias(TSessao &sessao, QWidget *pai);           // "4.2"
QWidget *vinculosCursos(TSessao &sessao, QWidget *pai);                   // "4.6"
QWidget *perfilSocioeconomico(TSessao &sessao, QWidget *pai);             // "2"
QWidget *alunosSemMatricula(TSessao &sessao, QWidget *pai);               // "5.1"
QWidget *alunosRepetentes(TSessao &sessao, QWidget *pai);                 // "5.2"
QWidget *turmasReprovacoes(TSessao &sessao, QWidget *pai);                // "5.5"

// These open their filter dialog (modal), which asks for the report itself.
QWidget *academicosEvadidos(TSessao &sessao, QWidget *pai);        // "6.1"
QWidget *academicosConcluintes(TSessao &sessao, QWidget *pai);     // "6.2"
QWidget *inicioFuncionamentoCursos(TSessao &sessao, QWidget *pai); // "6.3"
QWidget *ingressosPorCurso(TSessao &sessao, QWidget *pai);         // "6.4"
QWidget *ofertaPorDocente(TSessao &sessao, QWidget *pai);          // "6.5"
QWidget *matriculadosTrancados(TSessao &sessao, QWidget *pai);     // "6.7"
QWidget *ofertaOutrasFaculdades(TSessao &sessao, QWidget *pai);    // "6.8"
QWidget *academicosCursoSexo(TSessao &sessao, QWidget *pai);       // "6.6"
QWidget *academicosEspeciais(TSessao &sessao, QWidget *pai);       // "1.3"
QWidget *academicosComPendencias(TSessao &sessao, QWidget *pai);   // "4.21"
QWidget *academicosEleicao(TSessao &sessao, QWidget *pai);         // "1.2"
QWidget *alunosSituacao(TSessao &sessao, QWidget *pai);            // "1"
QWidget *academicosPNE(TSessao &sessao, QWidget *pai);             // "3.19"
QWidget *relacaoMensalSeguro(TSessao &sessao, QWidget *pai);       // "3.1" (seguro)
QWidget *turmasAbertasSecretaria(TSessao &sessao, QWidget *pai);   // "4.10"
} // namespace TLinksRelatorios
