#pragma once

#include "UnDestinosAcademico.h"
#include "forms/UnRegistro.h"
#include "forms/UnTemplateForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class TCampoCidade;
class TFotoAcademico;
class TSessao;

// "Cadastro de acadêmico": one course bond with its student record, entry data and the person's
// documents and contacts, and the hub to the bond's other screens. Opened by the bond id.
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

    bool editando() const { return FEditando; }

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
    // pages
    QTabWidget *pcAcademico;
    QWidget *tsGeral, *tsDadosPessoais, *tsIngresso, *tsDocumentos, *tsContato, *tsObservacoes;
    // Geral
    QLineEdit *edtRga, *edtNomeGeral, *edtCurso, *edtCc, *edtOcorrencia, *edtNomeCivilGeral;
    QComboBox *cbAcaoJudicial, *cbEstrutura, *cbReconhecimento, *cbFormacao, *cbCursoAnterior;
    QPlainTextEdit *txtObsJudicial;
    QGroupBox *gbEnsinoMedio, *gbOutras, *gbCursoAnterior;
    QLabel *lbNomeEscola;
    QLineEdit *edtNomeEscola;
    QSpinBox *spAnoConclusao;
    TCampoCidade *cidEnsinoMedio;
    QComboBox *cbComoCursou, *cbTipoEscola, *cbNivelEscolar;
    QLabel *lbConclusao, *lbDiplomacao, *lbColacao;
    QDateEdit *dtConclusao, *dtDiplomacao, *dtColacao;
    QLineEdit *edtPolo, *edtFormacaoConjunta, *edtReconhecimentoMec, *edtAprovacaoKwen;
    QToolButton *btLimparFormacaoConjunta;
    // Dados pessoais
    QLineEdit *edtNomeSocial, *edtNomePai, *edtNomeMae, *edtAcademicoId, *edtCpf, *edtNomeCivil, *edtJustificativa;
    QComboBox *cbNacionalidade, *cbTipoNacionalidade, *cbEstadoCivil, *cbNecessidades, *cbRacaCor, *cbSexo;
    QDateEdit *dtNascimento;
    QToolButton *btLimparNecessidades;
    TCampoCidade *cidNascimento, *cidOrigem;
    QLabel *lbCpfInvalido;
    QCheckBox *chkNomeSocial, *chkQuilombola;
    // Ingresso
    QGroupBox *gbIngresso, *gbTransferencia, *gbVestibular;
    QLineEdit *edtAnoIngresso, *edtSemestreIngresso, *edtTipoIngresso;
    QSpinBox *spTempoCurso, *spAnoOrigem, *spSemestreOrigem, *spAnoTrancamento, *spSemestreTrancamento;
    QLineEdit *edtInstSigla, *edtInstNome, *edtDisciplinasVestibular, *edtAnoIngressoTransf;
    TCampoCidade *cidInstituicao;
    QComboBox *cbPaisInstituicao;
    QDateEdit *dtVestibularInicio, *dtVestibularFim;
    QLineEdit *edtChamada, *edtPontos, *edtClassificacao, *edtVestibular, *edtFormaInscricao, *edtFormaMatricula;
    QCheckBox *chkCotista;
    // Documentos
    QGroupBox *gbTitulo, *gbRg, *gbMilitar;
    QLineEdit *edtTituloNumero, *edtRgNumero, *edtMilitarNumero;
    QDateEdit *dtTituloEmissao, *dtRgEmissao, *dtMilitarEmissao;
    TCampoCidade *cidTitulo;
    QComboBox *cbRgOrgao, *cbRgEspecie, *cbRgUf, *cbMilitarEspecie, *cbMilitarOrgao, *cbMilitarUf;
    QToolButton *btLimparRgOrgao, *btLimparRgUf, *btLimparMilitarOrgao, *btLimparMilitarUf;
    // Contato
    QLineEdit *edtEndereco, *edtNumero, *edtBairro, *edtComplemento, *edtCep, *edtCelular, *edtFoneRes, *edtEmail,
        *edtEmailAlternativo;
    TCampoCidade *cidEndereco;
    // Observações
    QPlainTextEdit *txtObsHistorico, *txtObsColacao, *txtObsConclusao;
    QGroupBox *gbObsColacao, *gbObsConclusao;

protected:
    void alterar() override;
    bool salvar() override;
    void novo() override { close(); }
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // UnAcademicoFormPaginas.cpp
    void montarRibbon();
    void montarTela();
    QWidget *montarGeral();
    QWidget *montarDadosPessoais();
    QWidget *montarIngresso();
    QWidget *montarDocumentos();
    QWidget *montarContato();
    QWidget *montarObservacoes();
    void vincularCampos();

    // UnAcademicoForm.cpp
    void carregar();
    void carregarListas();
    void carregarListasCurso();
    void carregarVinculo();
    void carregarIngresso();
    void carregarOcorrencias();
    void carregarCidades();
    void carregarCargaHoraria();
    void avisarNotasAbertas();
    void aplicarPermissoes();
    void mostrarCpf();
    void mostrarGruposIngresso();
    void mostrarNacionalidade();
    void definirEdicao(bool editando);
    void cancelar();
    void nomeSocialMarcado(bool marcado);
    void formacaoEscolhida();
    void escolherFormacaoConjunta();
    void limparFormacaoConjunta();
    void cpfEditado();
    void mudarCurso();
    void mobilidadeInterna();
    void abrirDestino(Destino destino, bool modal);
    bool podeMudarCurso();
    void dadosDiploma();
    void gravar();
    void conferirFormacao();

    TSessao &FSessao;
    int FCursaCursoId;
    TRegistro rgAcademico, rgIngresso, rgVinculo;
    bool FEditando = false;
    bool FCarregado = false;
    bool FAvisouFormacao = false;
    bool FLegado = false;
    bool FPodeMatricular = true;
    bool FPodeEditar = false;
    bool FTemEcc = false, FTemEdi = false, FTemEch = false;
    int FCursoFormacaoConjuntaId = 0;
    int FEstruturaCarregada = 0;
    QString FSiglaIngresso;
    QSqlRecord FAntesAcademico, FAntesIngresso, FAntesVinculo;
};
