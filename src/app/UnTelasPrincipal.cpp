// Which screen each item of the main window opens. One line per item, for example
//   registrarItem(QStringLiteral("btCurso"), ModoAbertura::Aba,
//                 [](TSessao &s, QWidget *pai) { return new TfrmCursos(s, pai); });
// Items not listed here keep their state from the item table and do nothing when clicked.
// A register window (JanelaCadastro) needs nothing of its own: when it is destroyed the main
// window shows the menu again if no tab is open.
#include "UnPrincipal.h"

#include "admin/UnListaMensagens.h"
#include "admin/UnPropriedades.h"
#include "reports/UnLinksRelatorios.h"

void TfrmPrincipal::registrarTelas()
{
    registrarEndereco(QStringLiteral("btAnaliseAproveitamento"), [](TSessao &) {
        return QUrl(QStringLiteral(TORVELO_PORTAL_SISTEMAS "/torvelo"));
    });
    registrarItem(QStringLiteral("btPropriedades"), ModoAbertura::JanelaCadastro,
                  [](TSessao &s, QWidget *pai) { return new TfrmPropriedades(s, pai); });
    registrarItem(QStringLiteral("btImagensSistema"), ModoAbertura::Aba,
                  [](TSessao &s, QWidget *pai) { return new TfrmListaMensagens(s, pai); });

    using namespace TLinksRelatorios;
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
}
