#pragma once

#include "UnDestinosAcademico.h"
#include "core/UnClassePermissoes.h"
#include "forms/UnDescritorTela.h"
#include "forms/UnTemplateLista.h"

#include <optional>

class QAction;
class QMenu;

// "Acadêmicos": the bonds found by RGA, name or CPF, narrowed by stacked filters, with the row's
// screens one click away. The screens themselves come from TDestinosAcademico::registrados().
class TfrmListaAcademicos : public TfrmTemplateLista
{
    Q_OBJECT
public:
    static const TDescritorTela Descritor;

    explicit TfrmListaAcademicos(TSessao &sessao, QWidget *parent = nullptr);

    void filtrar() override;
    // Takes the filter array (as the filter dialog hands it back), rebuilds the tabs and searches.
    void definirFiltros(const QList<TTipoFiltro> &filtros);
    TVinculoAcademico vinculoAtual() const;
    // Enables the row menu, "Novo" and the record commands by row, right and registered screen.
    void atualizarMenus();

    // "Novo": one item per entry kind, with the pattern handed to the registration.
    QMenu *popNovo;
    QAction *mnVestibular, *mnAlunoEspecial, *mnPortadorDiploma, *mnTransferencia, *mnVagaRemanescente,
        *mnComplementacaoVagas, *mnReingressoAutomatico, *mnReingressoExAluno, *mnOutros;
    // Row menu additions.
    QMenu *mnImprimir;
    QAction *mnMatriculas, *mnHistorico, *mnOcorrencias, *mnCompilacao, *mnEnade;

    TPermissoes permissoes;

    static inline const QString SqlMatriculavel = QStringLiteral(
        "SELECT tp.tipo FROM secretaria.cursa_curso cc "
        "JOIN secretaria.academicos a ON a.id = cc.academico_id "
        "JOIN secretaria.tipos_ocorrencia tp ON tp.id = cc.ultima_ocorrencia_id "
        "WHERE cc.id = :cc");

protected:
    void abrirRegistro() override;
    void alterar() override;
    void adicionarFiltro() override;
    // The filter dialog builds any filter, so its button always shows.
    bool ofereceFiltros() const override { return true; }
    // The first screen: the list opens with the first rows by name.

private:
    QAction *itemNovo(const QString &nome, const QString &texto, const QString &padrao, bool pedeCpf);
    QAction *itemLinha(const QString &nome, const QString &texto);
    // Runs a registered screen for the current row, when the item is enabled.
    void abrirDestino(QAction *item, TDestinosAcademico::Abrir TDestinosAcademico::*destino);
    void imprimir(const QString &documento);
    void novoAcademico(const QString &padrao, bool pedeCpf);
    std::optional<QString> perguntarCpf();
    void matriculas();
    void historico();
};
