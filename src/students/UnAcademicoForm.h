#pragma once

#include "UnDadosAcademico.h"
#include "UnDestinosAcademico.h"
#include "forms/UnTemplateForm.h"

#include <array>
#include <functional>

class QFrame;
class QLabel;
class QScrollArea;
class QTableWidget;
class QTabWidget;
class TFotoAcademico;
class TPaginaAcademico;
class TPaginaAcademicoContato;
class TPaginaAcademicoDadosPessoais;
class TPaginaAcademicoDocumentos;
class TPaginaAcademicoGeral;
class TPaginaAcademicoIngresso;
class TPaginaAcademicoObservacoes;
class TSessao;

// "Cadastro de acadêmico": one course bond with its student record, entry data and the person's
// documents and contacts, and the hub to the bond's other screens. Opened by the bond id. Each page
// of the record is a widget of its own, built the first time it is shown; the window reads the rows
// they share, and saves every built page in one transaction.
class TfrmAcademicoForm : public TfrmTemplateForm
{
    Q_OBJECT
public:
    TfrmAcademicoForm(TSessao &sessao, int cursaCursoId, QWidget *parent = nullptr);

    // Opens the window (not modal) for a bond; it frees itself when closed.
    static TfrmAcademicoForm *abrir(TSessao &sessao, int cursaCursoId, QWidget *pai);

    // The screens this window leads to come from TDestinosAcademico; a button whose screen is not
    // registered stays disabled.
    using Destino = TDestinosAcademico::Abrir TDestinosAcademico::*;

    static inline const QString MsgSemPermissao = QStringLiteral("Você não tem permissão para esta funcionalidade.");

    bool editando() const { return FDados.editando; }

    // The pages, in the order of pcAcademico; each is built on its first call (or when first shown).
    TPaginaAcademicoGeral *paginaGeral();
    TPaginaAcademicoDadosPessoais *paginaDadosPessoais();
    TPaginaAcademicoIngresso *paginaIngresso();
    TPaginaAcademicoDocumentos *paginaDocumentos();
    TPaginaAcademicoContato *paginaContato();
    TPaginaAcademicoObservacoes *paginaObservacoes();

    // ribbon
    QToolButton *btCancelar, *btSalvar, *btAlterar, *btMudarCurso, *btMobilidadeInterna;
    QToolButton *btGeral, *btDadosPessoais, *btIngresso, *btDocumentos, *btContato, *btObservacoes;
    QToolButton *btHistorico, *btOcorrencias, *btMatriculas, *btMatriculasNaoAtivas, *btImportarHistorico,
        *btOcorrenciasFinais, *btCompilacao, *btEnade, *btDadosDiploma;
    QToolButton *btImprimirDocumentos, *btVeldra, *btMatriculaOnline;
    QToolButton *btUf, *btCidade, *btPais, *btNacionalidade;
    // side panel
    TFotoAcademico *imgFoto;
    QLabel *lbRga, *lbIdaComDs, *lbIdaSemDs, *lbConcluida, *lbComMat;
    QTableWidget *tbCargaHoraria;
    // alert panel
    QFrame *pnAlerta;
    QLabel *lbAlerta;
    QToolButton *btFecharAlerta;
    // the pages' frames; a page is put into its frame when built
    QTabWidget *pcAcademico;

protected:
    void alterar() override;
    bool salvar() override;
    void novo() override { close(); }
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    static constexpr int NumeroPaginas = 6;

    // UnAcademicoFormMontagem.cpp
    void montarRibbon();
    void montarTela();
    QWidget *montarLateral();
    QWidget *montarAlerta();
    void montarPaginas();
    // The page at that index of pcAcademico, built and put into its frame on the first call.
    TPaginaAcademico *pagina(int indice);
    // The built pages, in order.
    QList<TPaginaAcademico *> paginasMontadas() const;

    // UnAcademicoForm.cpp
    void ligarBotoes();
    void carregar();
    // The bond's figures in the side panel.
    void mostrarVinculo();
    // Every built page shows the rows again (after they were read or put back).
    void mostrarPaginas();
    void carregarCargaHoraria();
    void avisarNotasAbertas();
    void aplicarPermissoes();
    void recarregarListas();
    void mostrarNacionalidade();
    void definirEdicao(bool editando);
    void cancelar();
    void mudarCurso();
    void mobilidadeInterna();
    void abrirDestino(Destino destino, bool modal);
    bool podeMudarCurso();
    void dadosDiploma();
    void conferirFormacao();

    // UnAcademicoFormGravacao.cpp
    bool podeGravar();
    void gravar();

    TSessao &FSessao;
    const int FCursaCursoId;
    TDadosAcademico FDados;
    std::array<QScrollArea *, NumeroPaginas> FMolduras{};
    std::array<TPaginaAcademico *, NumeroPaginas> FPaginas{};
    bool FCarregado = false;
    bool FAvisouFormacao = false;
    bool FPodeMatricular = true;
    bool FPodeEditar = false;
    QSqlRecord FAntesAcademico, FAntesIngresso, FAntesVinculo;
};
