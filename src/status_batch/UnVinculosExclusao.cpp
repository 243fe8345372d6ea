/*
 * Data side of the batch exclusion/conclusion screen: a table model shared by the candidate list
 * (with a library-pendency column) and the selected list (without it), plus the checks and the
 * writer of TExclusaoAlunos. The checks send the bond list as one integer-array parameter and
 * return student names in the list's order. registrar removes repeated bonds and writes one
 * occurrence per bond. Depending on the occurrence's sigla it then stores the diploma dates,
 * stores the conclusion date or cancels the period's enrolments, all in one transaction with a
 * cancellable progress bar.
 */
#include "UnVinculosExclusao.h"

#include "db/UnConexao.h"
#include "enrolment/UnMatricularEmLoteProgresso.h"
#include "students/UnOcorrenciaEdit.h"

#include <QColor>
#include <QSet>
#include <QSqlQuery>

#include <memory>

namespace {
// Coluna indexes Titulos and the candidate model's columns; its last value, Colunas, is the count
// (8). The selected list shows 7 columns by skipping Pendencias.
enum Coluna { Nome, Pendencias, Rga, Ocorrencia, Periodo, Conclusao, Diplomacao, Colacao, Colunas };
const char *const Titulos[Colunas] = {"Nome",          "Pendencia Bibl.", "RGA",            "Ocorrência",
                                      "Periodo ocorrência", "Dt. Conclusão", "Dt. diplomação", "Dt. colação grau"};

// The bonds, in the list's order, as an array for unnest.
Parametros vetor(const QList<TVinculoAcademico> &vinculos)
{
    // Builds a PostgreSQL array literal that the SQL casts to integer[], e.g. bonds 10 and 42 give
    // "{10,42}" and an empty list gives "{}".
    QStringList cc;
    for (const TVinculoAcademico &v : vinculos)
        cc << QString::number(v.cursaCurso);
    return {{QStringLiteral("vinculos"), u'{' + cc.join(u',') + u'}'}};
}

// Takes the executed query by value and collects its first column as text.
QStringList nomes(QSqlQuery q)
{
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Names of the bonds that have no occurrence whose type sigla is 'ECC'; WITH ORDINALITY keeps the
// order of the list that was passed in.
const QString SqlSemConclusao = QStringLiteral(
    "SELECT acd.nome FROM unnest(CAST(:vinculos AS integer[])) WITH ORDINALITY v(id, ordem) "
    "JOIN secretaria.cursa_curso cc ON cc.id = v.id JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
    "WHERE NOT EXISTS (SELECT 1 FROM secretaria.ocorrencias o JOIN secretaria.tipos_ocorrencia t "
    "ON t.id = o.tipo_ocorrencia_id WHERE o.cursa_curso_id = cc.id AND t.sigla = 'ECC') ORDER BY v.ordem");
// The occurrence the run would write again, which the database refuses as a whole.
const QString SqlJaRegistrados = QStringLiteral(
    "SELECT acd.nome FROM unnest(CAST(:vinculos AS integer[])) WITH ORDINALITY v(id, ordem) "
    "JOIN secretaria.cursa_curso cc ON cc.id = v.id JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
    "WHERE EXISTS (SELECT 1 FROM secretaria.ocorrencias o WHERE o.cursa_curso_id = cc.id "
    "AND o.tipo_ocorrencia_id = :tipo AND o.periodo_letivo_id = :periodo AND o.ano = :ano "
    "AND o.semestre = :semestre) ORDER BY v.ordem");
// One count over all the bonds together: their enrolments in classes of the chosen period whose
// situacao is one of the listed codes.
const QString SqlMatriculasACancelar = QStringLiteral(
    "SELECT count(*) FROM secretaria.matriculas m JOIN secretaria.grupos g ON g.id = m.grupo_id "
    "JOIN secretaria.turmas t ON t.id = g.turma_id WHERE m.cursa_curso_id = ANY (CAST(:vinculos AS integer[])) "
    "AND t.periodo_letivo_id = :periodo AND m.situacao IN (0, 1, 5)");
// data_cadastro is taken from the server's CURRENT_DATE, not from the request.
const QString SqlInserir = QStringLiteral(
    "INSERT INTO secretaria.ocorrencias (cursa_curso_id, data, tipo_ocorrencia_id, obs, ano, semestre, "
    "data_cadastro, periodo_letivo_id) VALUES (:cc, :data, :tipo, :obs, :ano, :semestre, CURRENT_DATE, :periodo)");
// Keyed by the student id, so two bonds of the same student update the same row.
const QString SqlDatasDiploma =
    QStringLiteral("UPDATE secretaria.academicos SET data_colacao_grau= :col,data_diplomacao= :dpl WHERE id= :id ");
const QString SqlConclusao = QStringLiteral("UPDATE secretaria.academicos SET data_conclusao= :dt WHERE id= :id ");

// Keeps the first occurrence of each bond id and the original order, e.g. bonds [7, 9, 7] give [7,
// 9].
QList<TVinculoAcademico> semRepetidos(const QList<TVinculoAcademico> &vinculos)
{
    QList<TVinculoAcademico> r;
    QSet<int> vistos;
    for (const TVinculoAcademico &v : vinculos)
        if (!vistos.contains(v.cursaCurso)) {
            vistos.insert(v.cursaCurso);
            r << v;
        }
    return r;
}
} // namespace

// rga joins rga and rga_anterior with nulls as empty text, and the period is that of the bond's
// last occurrence (highest ordem, nulls last, then highest id). pend counts the student's
// unreturned loans past their expected date in the listed states. An intake or enrolment year of 0
// turns that filter off.
const QString TExclusaoAlunos::SqlCandidatos = QStringLiteral(
    "SELECT acd.id, cc.id, COALESCE(cc.rga, '') || COALESCE(cc.rga_anterior, '') AS rga, acd.nome, "
    "to_char(acd.data_conclusao, 'DD/MM/YYYY'), to_char(acd.data_colacao_grau, 'DD/MM/YYYY'), "
    "to_char(acd.data_diplomacao, 'DD/MM/YYYY'), t.nome, ult.periodo, pend.total "
    "FROM secretaria.cursa_curso cc "
    "JOIN secretaria.registros_curso rc ON rc.id = cc.registro_curso_id "
    "JOIN secretaria.academicos acd ON acd.id = cc.academico_id "
    "JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id "
    "LEFT JOIN LATERAL (SELECT o.ano || '/' || o.semestre AS periodo FROM secretaria.ocorrencias o "
    "    WHERE o.cursa_curso_id = cc.id ORDER BY o.ordem DESC NULLS LAST, o.id DESC LIMIT 1) ult ON true "
    "LEFT JOIN LATERAL (SELECT count(*) AS total FROM biblioteca.emprestimos e "
    "    JOIN biblioteca.exemplares ex ON ex.id = e.exemplar_id JOIN biblioteca.materiais m ON m.id = ex.material_id "
    "    WHERE e.estatus_id = acd.estatus_id AND e.data_devolucao IS NULL AND e.data_previsao < CURRENT_DATE "
    "    AND e.estado IN (1, 2)) pend ON true "
    "WHERE rc.curso_id = :curso AND COALESCE(acd.nome, '') ILIKE :nome "
    "AND (:ingresso = 0 OR EXISTS (SELECT 1 FROM secretaria.ocorrencias oi JOIN secretaria.tipos_ocorrencia ti "
    "    ON ti.id = oi.tipo_ocorrencia_id WHERE oi.cursa_curso_id = cc.id AND ti.tipo = 'ING' AND oi.ano = :ingresso)) "
    "AND (:matricula = 0 OR EXISTS (SELECT 1 FROM secretaria.ocorrencias om JOIN secretaria.tipos_ocorrencia tm "
    "    ON tm.id = om.tipo_ocorrencia_id WHERE om.cursa_curso_id = cc.id AND tm.tipo = 'MAT' "
    "    AND om.ano = :matricula)) "
    "ORDER BY acd.nome, cc.id");

// comPendencias decides whether the Pendencias column and the red background are shown.
TModeloVinculosExclusao::TModeloVinculosExclusao(bool comPendencias, QObject *parent)
    : QAbstractTableModel(parent), FComPendencias(comPendencias)
{
}

void TModeloVinculosExclusao::definir(const QList<TVinculoExclusao> &linhas)
{
    beginResetModel();
    FLinhas = linhas;
    endResetModel();
}

void TModeloVinculosExclusao::acrescentar(const TVinculoExclusao &linha)
{
    beginInsertRows({}, int(FLinhas.size()), int(FLinhas.size()));
    FLinhas << linha;
    endInsertRows();
}

// linha must be an existing row; the removed bond is returned so the caller can add it to the
// other list.
TVinculoExclusao TModeloVinculosExclusao::retirar(int linha)
{
    beginRemoveRows({}, linha, linha);
    const TVinculoExclusao r = FLinhas.takeAt(linha);
    endRemoveRows();
    return r;
}

bool TModeloVinculosExclusao::contem(int cursaCurso) const
{
    return std::any_of(FLinhas.cbegin(), FLinhas.cend(),
                       [cursaCurso](const TVinculoExclusao &l) { return l.cursaCurso == cursaCurso; });
}

// A flat table: a valid parent has no children.
int TModeloVinculosExclusao::rowCount(const QModelIndex &pai) const { return pai.isValid() ? 0 : int(FLinhas.size()); }

int TModeloVinculosExclusao::columnCount(const QModelIndex &pai) const
{
    // 8 columns with pendencies, 7 without.
    return pai.isValid() ? 0 : FComPendencias ? Colunas : Colunas - 1;
}

// Without pendencies, view columns from Pendencias on are shifted by one, e.g. view column 1 shows
// Rga and column 3 shows Periodo. The background is red only for candidates that owe loans; every
// other row is white.
QVariant TModeloVinculosExclusao::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= FLinhas.size())
        return {};
    const TVinculoExclusao &l = FLinhas[indice.row()];
    if (papel == Qt::BackgroundRole)
        return FComPendencias && l.pendencias > 0 ? QColor(Qt::red) : QColor(Qt::white);
    if (papel != Qt::DisplayRole)
        return {};
    // the selected list has no pendency column
    const int coluna = FComPendencias || indice.column() < Pendencias ? indice.column() : indice.column() + 1;
    switch (coluna) {
    case Nome: return l.nome;
    case Pendencias: return l.pendencias;
    case Rga: return l.rga;
    case Ocorrencia: return l.ocorrencia;
    case Periodo: return l.periodoOcorrencia;
    case Conclusao: return l.conclusao;
    case Diplomacao: return l.diplomacao;
    case Colacao: return l.colacao;
    default: return {};
    }
}

// Titles use the same shift as data, so the header of the 7-column list starts Nome, RGA,
// Ocorrência.
QVariant TModeloVinculosExclusao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= columnCount())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return QString::fromUtf8(Titulos[FComPendencias || secao < Pendencias ? secao : secao + 1]);
}

QStringList TExclusaoAlunos::semConclusao(TConexao &conexao, const QList<TVinculoAcademico> &vinculos)
{
    return nomes(conexao.executar(SqlSemConclusao, vetor(vinculos)));
}

// A bond counts as already registered when an occurrence matches type, period, year and semester
// all at once.
QStringList TExclusaoAlunos::jaRegistrados(TConexao &conexao, const Pedido &pedido)
{
    Parametros p = vetor(pedido.vinculos);
    p.insert({{QStringLiteral("tipo"), pedido.tipo},
              {QStringLiteral("periodo"), pedido.periodo},
              {QStringLiteral("ano"), pedido.ano},
              {QStringLiteral("semestre"), pedido.semestre}});
    return nomes(conexao.executar(SqlJaRegistrados, p));
}

// Every sigla other than conclusion and diploma cancels enrolments.
bool TExclusaoAlunos::cancelaMatriculas(const QString &sigla) { return sigla != SiglaConclusao && sigla != SiglaDiploma; }

// Conclusion and diploma return 0 without querying.
int TExclusaoAlunos::matriculasACancelar(TConexao &conexao, const Pedido &pedido)
{
    if (!cancelaMatriculas(pedido.sigla))
        return 0;
    Parametros p = vetor(pedido.vinculos);
    p.insert(QStringLiteral("periodo"), pedido.periodo);
    return conexao.valor(SqlMatriculasACancelar, p).toInt();
}

// `fim` is declared before `transacao`, so the transaction ends before terminar runs; a cancelled
// run returns before confirmar.
bool TExclusaoAlunos::registrar(TConexao &conexao, const Pedido &pedido, TProgressoLote &progresso)
{
    const QList<TVinculoAcademico> vinculos = semRepetidos(pedido.vinculos);
    progresso.iniciar(int(vinculos.size()));
    const std::unique_ptr<TProgressoLote, void (*)(TProgressoLote *)> fim(&progresso,
                                                                          [](TProgressoLote *p) { p->terminar(); });
    TTransacao transacao(conexao);
    for (const TVinculoAcademico &v : vinculos) {
        conexao.executar(SqlInserir, {{QStringLiteral("cc"), v.cursaCurso},
                                      {QStringLiteral("data"), pedido.data},
                                      {QStringLiteral("tipo"), pedido.tipo},
                                      {QStringLiteral("obs"), pedido.obs},
                                      {QStringLiteral("ano"), pedido.ano},
                                      {QStringLiteral("semestre"), pedido.semestre},
                                      {QStringLiteral("periodo"), pedido.periodo}});
        // The dates go to the student row, so they are shared by all of that student's bonds.
        if (pedido.sigla == SiglaDiploma)
            conexao.executar(SqlDatasDiploma, {{QStringLiteral("col"), pedido.colacao},
                                               {QStringLiteral("dpl"), pedido.diplomacao},
                                               {QStringLiteral("id"), v.academico}});
        else if (pedido.sigla == SiglaConclusao)
            conexao.executar(SqlConclusao, {{QStringLiteral("dt"), pedido.data}, {QStringLiteral("id"), v.academico}});
        else
            // an excluded student keeps no place in the period's classes, as when the exclusion is
            // registered on its own
            conexao.executar(TfrmEditOcorrencias::SqlCancelarMatriculas,
                             {{QStringLiteral("obs"), TfrmEditOcorrencias::ObsExclusao},
                              {QStringLiteral("id"), v.cursaCurso},
                              {QStringLiteral("periodo"), pedido.periodo}});
        // Checked after each bond's statements have run inside the open transaction.
        if (!progresso.avancar())
            return false;
    }
    transacao.confirmar();
    return true;
}
