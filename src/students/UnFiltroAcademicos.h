#pragma once

#include "core/UnSessao.h"
#include "forms/UnTemplateFiltro.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;

// "Filtrar...": the student list's filters as choices; receives the list's filter array, shows it,
// and on "Confirmar" rebuilds it from the controls.
class TfrmFiltroAcademicos : public TfrmTemplateFiltro
{
    Q_OBJECT
public:
    TfrmFiltroAcademicos(TSessao &sessao, const QList<TTipoFiltro> &filtros, QWidget *parent = nullptr);

    // The array after "Confirmar": status, F, R, C, RC, EC, RA, NS, IN, each only when chosen.
    QList<TTipoFiltro> filtros() const { return FFiltros; }

    QGroupBox *gbOrganizacao, *gbStatus, *gbDadosAluno, *gbIngresso;
    QComboBox *cbFaculdade, *cbRegime, *cbCurso, *cbReconhecimento, *cbEstrutura;
    QRadioButton *rbCursosAtivos, *rbCursosVestibular, *rbCursosInativos;
    QRadioButton *rbApenasAtivos, *rbApenasInativos, *rbPorOcorrencia;
    QComboBox *cbOcorrencia, *cbRacaCor, *cbNecessidade, *cbIngresso;
    QSpinBox *spAno, *spSemestre;

protected:
    bool confirmar() override;

private:
    void mostrar(const QList<TTipoFiltro> &filtros);
    void carregarRegimes();
    void carregarCursos();
    void carregarDoCurso();
    void carregarOcorrencias();
    // Fills a combo from a statement with the columns id, texto (shown) and rotulo (the tab caption),
    // after an empty first item meaning "any".
    void carregar(QComboBox *combo, const QString &sql, const Parametros &parametros = {});

    TSessao &sessao;
    QList<TTipoFiltro> FFiltros;
};
