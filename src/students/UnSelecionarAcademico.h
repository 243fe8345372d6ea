#pragma once

#include "forms/UnFrmSelecaoBase.h"

#include <functional>

// "Selecionar Acadêmico": picks a bond by part of the student's name (accents and case ignored),
// among bonds whose current occurrence lies after 2006. The opener reads cursa_curso_id (and tipo,
// sigla, periodo) of the chosen row after "Continuar".
class TfrmSelecionarAcademico : public TfrmSelecaoBase
{
    Q_OBJECT
public:
    explicit TfrmSelecionarAcademico(TSessao &sessao, QWidget *parent = nullptr);

    // The bond of the current row, 0 when none.
    int cursaCursoSelecionado() const { return valor(QStringLiteral("cursa_curso_id")).toInt(); }
    // For an opener that adds bonds one by one ("Alunos por Registro Curso"): a double-click hands
    // the row's bond to atribuir and searches again, leaving the dialog open.
    void definirAtribuicao(std::function<void(int cursaCurso)> atribuir);

    QPushButton *btContinuar, *btCancelar;

    static inline const QString SqlProcurar = QStringLiteral(
        "SELECT acd.nome, COALESCE(cc.rga, cc.rga_anterior) AS rga, '[' || c.codigo || '] ' || rc.nome AS curso, "
        "tu.nome AS ultima_ocorrencia, cc.id AS cursa_curso_id, tu.tipo, tu.sigla, "
        "(al.ano::text || pl.semestre::text)::integer AS periodo "
        "FROM secretaria.cursa_curso cc "
        "JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
        "JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
        "JOIN secretaria.cursos c ON c.id = rc.curso_id "
        "JOIN secretaria.tipos_ocorrencia tu ON tu.id = cc.ultima_ocorrencia_id "
        "JOIN secretaria.ocorrencias oa ON oa.id = cc.ocorrencia_atual_id "
        "JOIN secretaria.periodos_letivos pl ON pl.id = oa.periodo_letivo_id "
        "JOIN secretaria.anos_letivos al ON al.id = pl.ano_letivo_id "
        "WHERE secretaria.f_unaccent(acd.nome) ILIKE secretaria.f_unaccent(:txt) AND al.ano > 2006");

protected:
    // Blanks become "%" so the words may stand apart in the name.
    QString padraoBusca(const QString &texto) const override;

private:
    void atribuirAtual();
    std::function<void(int)> FAtribuir;
};
