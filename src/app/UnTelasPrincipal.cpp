// Which screen each item of the main window opens. One line per item, for example
//   registrarItem(QStringLiteral("btCurso"), ModoAbertura::Aba,
//                 [](TSessao &s, QWidget *pai) { return new TfrmCursos(s, pai); });
// Items not listed here keep their state from the item table and do nothing when clicked.
// A register window (JanelaCadastro) needs nothing of its own: when it is destroyed the main
// window shows the menu again if no tab is open.
#include "UnPrincipal.h"
#include "cadastros/UnCidade.h"
#include "cadastros/UnEstado.h"
#include "cadastros/UnEstadoCivil.h"
#include "cadastros/UnGrauqualificacao.h"
#include "cadastros/UnNacionalidade.h"
#include "cadastros/UnOrgaoDocumento.h"
#include "cadastros/UnPais.h"
#include "cadastros/UnRacaCor.h"
#include "cadastros/UnTipoAcaoJudicial.h"
#include "cadastros/UnTipoNacionalidade.h"
#include "cadastros/UnTipoOcorrencia.h"
#include "cadastros/UnTiposDisciplina.h"
#include "cadastros/UnUniversidade.h"

#include "students/UnLigacoesAcademico.h"
#include "students/UnListaAcademicos.h"

#include "admin/UnListaMensagens.h"
#include "admin/UnPropriedades.h"
#include "reports/UnLinksRelatorios.h"

// Fills the main window's item-to-screen table. ligarTelasAcademico runs first, then each call
// pairs an item's object name (the name item() looks up, such as "btCidade") with an opening mode
// and a factory. The factory gets the session and a parent widget and returns the new screen. M is
// only a short alias for ModoAbertura; the later calls spell the enum out, and both forms name the
// same values.
void TfrmPrincipal::registrarTelas()
{
    using M = ModoAbertura;
    // The academic screens are wired by their own function before any of the single items below
    // are registered.
    ligarTelasAcademico();
    // The student list opens as a tab (Aba), so it lives in the main window's tab bar and is
    // closed with the tab's close button. This lambda names its return type as QWidget *, while
    // the others let it be deduced from the new expression.
    registrarItem(QStringLiteral("btAcademico"), M::Aba,
                  [](TSessao &s, QWidget *pai) -> QWidget * { return new TfrmListaAcademicos(s, pai); });
    // From here to btTipoOcorrencia each reference-table register opens as a JanelaCadastro, a
    // window of its own outside the tabs. Each factory only forwards the session and the given
    // parent to the form's constructor.
    registrarItem(QStringLiteral("btCidade"), M::JanelaCadastro, [](TSessao &s, QWidget *p) { return new TfrmCidade(s, p); });
    registrarItem(QStringLiteral("btPais"), M::JanelaCadastro, [](TSessao &s, QWidget *p) { return new TfrmPais(s, p); });
    registrarItem(QStringLiteral("btEstado"), M::JanelaCadastro, [](TSessao &s, QWidget *p) { return new TfrmEstado(s, p); });
    registrarItem(QStringLiteral("btNacionalidade"), M::JanelaCadastro,
                  [](TSessao &s, QWidget *p) { return new TfrmNacionalidade(s, p); });
    registrarItem(QStringLiteral("btTipoNacionalidade"), M::JanelaCadastro,
                  [](TSessao &s, QWidget *p) { return new TfrmTipoNacionalidade(s, p); });
    registrarItem(QStringLiteral("btRacaCor"), M::JanelaCadastro, [](TSessao &s, QWidget *p) { return new TfrmRacaCor(s, p); });
    registrarItem(QStringLiteral("btOrgaoDocumento"), M::JanelaCadastro,
                  [](TSessao &s, QWidget *p) { return new TfrmOrgaoDocumento(s, p); });
    registrarItem(QStringLiteral("btUniversidade"), M::JanelaCadastro,
                  [](TSessao &s, QWidget *p) { return new TfrmUniversidade(s, p); });
    registrarItem(QStringLiteral("btEstadoCivil"), M::JanelaCadastro,
                  [](TSessao &s, QWidget *p) { return new TfrmEstadoCivil(s, p); });
    registrarItem(QStringLiteral("btTipoAcaoJudicial"), M::JanelaCadastro,
                  [](TSessao &s, QWidget *p) { return new TfrmTipoAcaoJudicial(s, p); });
    registrarItem(QStringLiteral("btTipoDisciplina"), M::JanelaCadastro,
                  [](TSessao &s, QWidget *p) { return new TfrmTiposDisciplina(s, p); });
    registrarItem(QStringLiteral("btTipoOcorrencia"), M::JanelaCadastro,
                  [](TSessao &s, QWidget *p) { return new TfrmTipoOcorrencia(s, p); });
    // btGrauCurso is the one register of this group that opens in a tab (Aba) instead of a
    // register window. Closing it therefore goes through the tab's close button rather than
    // through the register-window path.
    registrarItem(QStringLiteral("btGrauCurso"), M::Aba, [](TSessao &s, QWidget *p) { return new TFrmGrauqualificacao(s, p); });
    // This item opens an address, not a screen: registrarEndereco takes a function of the session
    // that returns the URL. Here the session is ignored. The prefix macro and the fixed path are
    // joined by adjacent string-literal concatenation at compile time, so the macro has to expand
    // to a string literal.
    registrarEndereco(QStringLiteral("btAnaliseAproveitamento"), [](TSessao &) {
        return QUrl(QStringLiteral(TORVELO_PORTAL_SISTEMAS "/torvelo"));
    });
    // Properties open as a register window, while the message list behind btImagensSistema opens
    // in a tab.
    registrarItem(QStringLiteral("btPropriedades"), ModoAbertura::JanelaCadastro,
                  [](TSessao &s, QWidget *pai) { return new TfrmPropriedades(s, pai); });
    registrarItem(QStringLiteral("btImagensSistema"), ModoAbertura::Aba,
                  [](TSessao &s, QWidget *pai) { return new TfrmListaMensagens(s, pai); });

    using namespace TLinksRelatorios;
    // Report items: the factories are functions from TLinksRelatorios passed by name instead of
    // lambdas. Every call from here to turmasReprovacoes uses ModoAbertura::Relatorio.
    registrarItem(QStringLiteral("AcademicosMatriculadosSeguradora"), ModoAbertura::Relatorio,
                  academicosMatriculadosSeguradora);
    registrarItem(QStringLiteral("btRel11"), ModoAbertura::Relatorio, acompanhamentoAlunosCursos);
    registrarItem(QStringLiteral("W7ActiveLabel8"), ModoAbertura::Relatorio, matriculasEvasoesExclusoes);
    registrarItem(QStringLiteral("W7ActiveLabel10"), ModoAbertura::Relatorio, pingifes1);
    registrarItem(QStringLiteral("btPossiveisJubilacoes"), ModoAbertura::Relatorio, possiveisJubilacoes);
    registrarItem(QStringLiteral("W7ActiveLabel15"), ModoAbertura::Relatorio, academicosComIDA);
    registrarItem(QStringLiteral("W7ActiveLabel16"), ModoAbertura::Relatorio, desempenhoAnoIngresso);
    registrarItem(QStringLiteral("W7ActiveLabel22"), ModoAbertura::Relatorio, perfilIngressantes);
    registrarItem(QStringLiteral("W7ActiveLabel23"), ModoAbertura::Relatorio, perfilVinculados);
    registrarItem(QStringLiteral("btRel315"), ModoAbertura::Relatorio, utilizacaoDisciplinas);
    registrarItem(QStringLiteral("W7ActiveLabel4"), ModoAbertura::Relatorio, totalizadorOcorrencias);
    registrarItem(QStringLiteral("W7ActiveLabel11"), ModoAbertura::Relatorio, vinculosCursos);
    registrarItem(QStringLiteral("W7ActiveLabel7"), ModoAbertura::Relatorio, perfilSocioeconomico);
    registrarItem(QStringLiteral("W7ActiveLabel12"), ModoAbertura::Relatorio, alunosSemMatricula);
    registrarItem(QStringLiteral("W7ActiveLabel13"), ModoAbertura::Relatorio, alunosRepetentes);
    registrarItem(QStringLiteral("W7ActiveLabel17"), ModoAbertura::Relatorio, turmasReprovacoes);
    // From academicosEvadidos to the end, the report functions are registered with
    // ModoAbertura::Modal instead of Relatorio.
    registrarItem(QStringLiteral("W7ActiveLabel19"), ModoAbertura::Modal, academicosEvadidos);
    registrarItem(QStringLiteral("W7ActiveLabel24"), ModoAbertura::Modal, academicosConcluintes);
    registrarItem(QStringLiteral("W7ActiveLabel25"), ModoAbertura::Modal, inicioFuncionamentoCursos);
    registrarItem(QStringLiteral("W7ActiveLabel26"), ModoAbertura::Modal, ingressosPorCurso);
    registrarItem(QStringLiteral("W7ActiveLabel28"), ModoAbertura::Modal, ofertaPorDocente);
    registrarItem(QStringLiteral("W7ActiveLabel31"), ModoAbertura::Modal, matriculadosTrancados);
    // The item names are used exactly as they stand, whatever their prefix (bt, lb or
    // W7ActiveLabel); only the object name has to match the item.
    registrarItem(QStringLiteral("lbRelatorioOfertaOutrasFaculdades"), ModoAbertura::Modal, ofertaOutrasFaculdades);
    registrarItem(QStringLiteral("W7ActiveLabel29"), ModoAbertura::Modal, academicosCursoSexo);
    registrarItem(QStringLiteral("W7ActiveLabel30"), ModoAbertura::Modal, academicosEspeciais);
    registrarItem(QStringLiteral("btAcademicosComPendencias"), ModoAbertura::Modal, academicosComPendencias);
    registrarItem(QStringLiteral("W7ActiveLabel5"), ModoAbertura::Modal, academicosEleicao);
    registrarItem(QStringLiteral("btRel01"), ModoAbertura::Modal, alunosSituacao);
    registrarItem(QStringLiteral("W7ActiveLabel32"), ModoAbertura::Modal, academicosPNE);
    registrarItem(QStringLiteral("lbRelacaoMensalSeguro"), ModoAbertura::Modal, relacaoMensalSeguro);
    registrarItem(QStringLiteral("W7ActiveLabel27"), ModoAbertura::Modal, turmasAbertasSecretaria);
}
