#pragma once

#include "UnPlanejadorMes.h"
#include "forms/UnBaseSimplesCadastros.h"
#include "forms/UnDescritorTela.h"

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// Academic years of each regime, with the count of their school days and a month planner where
// the optional days off are set.
class TfrmAnoLetivo : public TfrmBaseSimplesCadastros
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmAnoLetivo(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;

    QComboBox *cbFiltroRegime, *cbFiltroAno;
    QToolButton *btLimparFiltroRegime;
    QComboBox *cbRegime;
    QToolButton *btNovoRegime, *btFeriados, *btPeriodoLetivo, *btPontosFacultativos;
    QDateEdit *dtInicio, *dtFim;
    QLineEdit *edtAno;
    std::array<QLabel *, 6> lbDias; // Monday .. Saturday
    QLabel *lbPontosFeriados, *lbDiasUteis;
    TPlanejadorMes *planejador;
    QFrame *pPontoFacultativo;
    QLabel *lbDataPonto;
    QLineEdit *edtDescricaoPonto;
    QToolButton *btSalvarPonto, *btCancelarPonto;

protected:
    bool validar() override;
    void gravar() override;
    void btAlterarClick() override;
    void novoRegistro() override;

private:
    void montarCampos();
    void ligarAcoes();
    void montarContagem(QVBoxLayout *coluna);
    void montarPontoFacultativo(QVBoxLayout *coluna);
    void carregarRegimes();
    void carregarAnosFiltro();
    void dtInicioChange();
    // Counts the school days of the dates shown and, with "Pontos Facultativos" down, puts the
    // days off on the planner.
    void contarDias();
    // The panel that names the optional day off of dia (a new one, or the one it has).
    void abrirPontoFacultativo(const QDate &dia);
    void planejadorDuploClique(const QDate &dia);
    void mnAlterarPontoClick();
    void mnRemoverPontoClick();
    void btSalvarPontoClick();
    void btNovoRegimeClick();
    void btFeriadosClick();
    void btPeriodoLetivoClick();
    void salvarLogPonto(const QString &tipo, const QDate &dia, const QString &descricao);

    // the optional-day-off actions of the planner follow the register's rights
    TDireitos FDireitosPonto;
    QDate FDataPonto;
    bool FPontoNovo = true;
};
