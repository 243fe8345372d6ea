#pragma once

#include <QString>
#include <QStyledItemDelegate>

class QHBoxLayout;
class TfrmBase;

// Pieces the faculty and staff screens share.
namespace TPartesFaculdades {

// The university's own faculties (those with a faculty unit row), "abbreviation - name", by name.
inline const QString SqlFaculdadesProprias = QStringLiteral(
    "SELECT f.id, COALESCE(f.sigla, '') || ' - ' || f.nome FROM secretaria.faculdades f "
    "WHERE EXISTS (SELECT 1 FROM secretaria.unidades_kwen u WHERE u.faculdade_id = f.id AND u.tipo = 'F') "
    "ORDER BY f.nome, f.id");

// Current registrations of the courses with a course unit row that run today or have no end,
// "code - name", by name; :faculdade 0 takes every faculty.
inline const QString SqlRegistrosEmFuncionamento = QStringLiteral(
    "SELECT r.id, c.codigo || ' - ' || r.nome FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "WHERE c.nivel = 0 AND (:faculdade = 0 OR c.faculdade_id = :faculdade) "
    "AND EXISTS (SELECT 1 FROM secretaria.unidades_kwen u WHERE u.curso_id = c.id AND u.tipo = 'C') "
    "AND (r.fim_funcionamento IS NULL OR r.fim_funcionamento >= CURRENT_DATE) ORDER BY r.nome, r.id");

// The row of a list screen that holds its search box, for the screen's own filters.
QHBoxLayout *linhaBusca(TfrmBase *tela);

} // namespace TPartesFaculdades

// Paints the cells of one column bold, light green when they read sim and light red otherwise.
class TDelegadoAtivo : public QStyledItemDelegate
{
public:
    TDelegadoAtivo(const QString &campo, const QString &sim, QObject *parent);

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override;

private:
    QString FCampo, FSim;
};
