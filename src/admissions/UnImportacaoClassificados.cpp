/*
 * Imports a file of ranked candidates into a selection process. processo, cursos and tiposLista
 * read what the screen needs, and conferirMapeamento and resumo check and summarise the file
 * against the course mapping. gravar does all the writing inside one transaction. It locks the
 * process row, reuses or creates the import with the given number and stores the mapping. It
 * creates a call when the process type has one, then inserts each candidate and, depending on
 * process type and import number, takes a free place and a call-list entry for it. Every refusal
 * or cancellation returns before the transaction is confirmed.
 */
#include "UnImportacaoClassificados.h"

#include "UnArquivoClassificados.h"
#include "UnConsultasVagas.h"
#include "UnTiposLista.h"
#include "db/UnConexao.h"
#include "enrolment/UnMatricularEmLoteProgresso.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSqlQuery>
#include <QTime>

namespace TImportacaoClassificados {

namespace {
const QString SqlProcesso = QStringLiteral(
    "SELECT vst.id, vst.tipo_vestibular_id, %1 AS titulo, tv.descricao, tv.sigla FROM secretaria.vestibulares vst "
    "LEFT JOIN secretaria.tipos_vestibular tv ON tv.id = vst.tipo_vestibular_id WHERE vst.id = :id")
                                .arg(TConsultasVagas::TituloProcesso);
// Label "[code]register name city"; rtrim drops the trailing space left when the course has no
// pole city. The stored source-file name comes back empty instead of null.
const QString SqlCursos = QStringLiteral(
    "SELECT vc.id, c.registro_atual, vc.curso_polo_id, "
    "rtrim('[' || c.codigo || ']' || COALESCE(r.nome, '') || ' ' || COALESCE(ci.nome, '')) AS rotulo, "
    "COALESCE(vc.nome_curso_origem, '') AS nome_curso_origem "
    "FROM secretaria.vestibulares_cursos vc JOIN secretaria.cursos c ON c.id = vc.curso_id "
    "LEFT JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "LEFT JOIN secretaria.curso_polo cp ON cp.id = vc.curso_polo_id "
    "LEFT JOIN secretaria.polos_ead pe ON pe.id = cp.polo_id LEFT JOIN public.cidade ci ON ci.id = pe.cidade_id "
    "WHERE vc.vestibular_id = :vestibular ORDER BY rotulo, vc.id");
const QString SqlTiposLista = QStringLiteral("SELECT id, sigla FROM secretaria.tipos_lista");
// The process row stays locked to the end: a second import, or a call list being built, waits for this one.
const QString SqlChamadaAberta = QStringLiteral(
    "SELECT EXISTS (SELECT 1 FROM secretaria.chamadas ch WHERE ch.vestibular_id = vst.id "
    "AND NOT COALESCE(ch.finalizada, false)) FROM secretaria.vestibulares vst WHERE vst.id = :vestibular "
    "FOR UPDATE OF vst");
// Earliest import of the process with this number, and whether any of its candidates is already on
// a call list.
const QString SqlImportacao = QStringLiteral(
    "SELECT imp.id, EXISTS (SELECT 1 FROM secretaria.lista_chamada lc JOIN secretaria.classificados cl "
    "ON cl.id = lc.classificado_id WHERE cl.importacao_id = imp.id) AS chamados "
    "FROM secretaria.importacoes imp WHERE imp.vestibular_id = :vestibular AND imp.numero_importacao = :numero "
    "ORDER BY imp.id LIMIT 1");
const QString SqlNovaImportacao = QStringLiteral(
    "INSERT INTO secretaria.importacoes (numero_importacao, usuario, vestibular_id) "
    "VALUES (:numero, :usuario, :vestibular) RETURNING id");
// The data-modifying CTE runs even though the DELETE does not use it. The import keeps its id,
// takes the new user and loses its previous candidates.
const QString SqlReimportar = QStringLiteral(
    "WITH u AS (UPDATE secretaria.importacoes SET usuario = :usuario WHERE id = :importacao) "
    "DELETE FROM secretaria.classificados WHERE importacao_id = :importacao");
const QString SqlNomeCurso = QStringLiteral(
    "UPDATE secretaria.vestibulares_cursos SET nome_curso_origem = :nome WHERE id = :id");
// The call opens and closes on the current date, 07:00 to 17:00, and starts unfinished.
const QString SqlNovaChamada = QStringLiteral(
    "INSERT INTO secretaria.chamadas (numero, vestibular_id, data_inicio, hora_inicio, data_fim, hora_fim, "
    "multiplicador, tipo, finalizada) VALUES (:numero, :vestibular, CURRENT_DATE, '07:00', CURRENT_DATE, '17:00', "
    "1, :tipo, false) RETURNING id");
// the first free place of the list, of the course's register and pole, taken at once
const QString SqlOcuparVaga = QStringLiteral(
    "UPDATE secretaria.vagas SET ocupada = true WHERE id = (SELECT vg.id FROM secretaria.vagas vg "
    "WHERE vg.tipo_lista_id_ocupacao = :tipo AND NOT COALESCE(vg.ocupada, false) AND vg.ingresso_id IS NULL "
    "AND vg.vestibular_id_ocupacao = :vestibular AND vg.registro_curso_id = :registro "
    "AND vg.curso_polo_id IS NOT DISTINCT FROM CAST(:polo AS integer) ORDER BY vg.id LIMIT 1 FOR UPDATE) "
    "RETURNING id");
// Enrolment starts neither done nor cancelled.
const QString SqlEntrada = QStringLiteral(
    "INSERT INTO secretaria.lista_chamada (classificado_id, chamado_cota, tipo_cota_id, chamada_id, vaga_id, "
    "matricula_efetivada, matricula_cancelada, suplente) "
    "VALUES (:classificado, :cota, :tipo, :chamada, :vaga, false, false, :suplente)");
// numero_arquivo is always 1; the elapsed time arrives as text and is cast to time.
const QString SqlArquivo = QStringLiteral(
    "INSERT INTO secretaria.arquivos (importacao_id, data, numero_arquivo, nome_arquivo, tempo_importacao, "
    "quantidade_classificados, quantidade_cursos, quantidade_listas, tipo_processo_seletivo_id) "
    "VALUES (:importacao, CURRENT_DATE, 1, :nome, CAST(:tempo AS time), :classificados, :cursos, :listas, :tipo) "
    "RETURNING id");
// Run with the call id, only for the national selection's wait list.
const QString SqlGerarLista = QStringLiteral("SELECT secretaria.gerar_lista_chamada(:chamada)");

// Quota flags cleared on the universal copy of a wait-list candidate.
const QStringList Cotas = {QStringLiteral("optante_pela_lei"), QStringLiteral("renda_inferior_a_1_5"),
                           QStringLiteral("etnia_pretos_ou_pardos"), QStringLiteral("etnia_indigena")};

// Columns are the map's keys, in the map's sorted order, then the three fixed ones, each with a
// placeholder of the same name. Example: keys nome and nota give "(nome, nota, importacao_id,
// vestibulares_cursos_id, tipo_lista_id) VALUES (:nome, :nota, :importacao_id,
// :vestibulares_cursos_id, :tipo_lista_id)".
QString sqlClassificado(const QVariantMap &valores)
{
    QStringList colunas = valores.keys();
    colunas << QStringLiteral("importacao_id") << QStringLiteral("vestibulares_cursos_id")
            << QStringLiteral("tipo_lista_id");
    return QStringLiteral("INSERT INTO secretaria.classificados (%1) VALUES (:%2) RETURNING id")
        .arg(colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :")));
}

int inserirClassificado(TConexao &conexao, QVariantMap valores, int importacao, int vestibularCurso, int tipo)
{
    // The statement is built before the three fixed values join the map, because sqlClassificado
    // appends those columns itself.
    const QString sql = sqlClassificado(valores);
    valores.insert(QStringLiteral("importacao_id"), importacao);
    valores.insert(QStringLiteral("vestibulares_cursos_id"), vestibularCurso);
    valores.insert(QStringLiteral("tipo_lista_id"), tipo);
    return conexao.valor(sql, valores).toInt();
}

// A refusal carries only its message; id and elapsed time are 0.
Resultado recusa(const QString &motivo) { return {Resultado::Recusado, 0, motivo, 0}; }
} // namespace

// An unknown id gives a default-constructed Processo.
Processo processo(TConexao &conexao, int id)
{
    QSqlQuery q = conexao.executar(SqlProcesso, {{QStringLiteral("id"), id}});
    Processo p;
    if (q.next())
        p = {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
             q.value(4).toString()};
    return p;
}

QList<TCursoMapeado> cursos(TConexao &conexao, int processo)
{
    QList<TCursoMapeado> r;
    QSqlQuery q = conexao.executar(SqlCursos, {{QStringLiteral("vestibular"), processo}});
    // The stored source name is passed twice. gravar writes it back only where the two later
    // differ, that is, where the mapping was edited.
    while (q.next())
        r << TCursoMapeado{q.value(0).toInt(), q.value(1).toInt(), q.value(2), q.value(3).toString(),
                           q.value(4).toString(), q.value(4).toString()};
    return r;
}

// List-type id by acronym; a repeated acronym keeps the last row read.
QHash<QString, int> tiposLista(TConexao &conexao)
{
    QHash<QString, int> r;
    QSqlQuery q = conexao.executar(SqlTiposLista);
    while (q.next())
        r.insert(q.value(1).toString(), q.value(0).toInt());
    return r;
}

// SISU and PSTE.
bool tresImportacoes(const QString &sigla) { return sigla == QStringLiteral("SISU") || sigla == QStringLiteral("PSTE"); }

QString tipoChamada(const QString &sigla)
{
    static const QHash<QString, QString> tipos{{QStringLiteral("SISU"), QStringLiteral("CSI")},
                                               {QStringLiteral("PSTE"), QStringLiteral("TRAN")},
                                               {QStringLiteral("PRD"), QStringLiteral("PRD")},
                                               {QStringLiteral("PSVEAD"), QStringLiteral("EAD")}};
    // An unknown acronym gives an empty type, and gravar then creates no call.
    return tipos.value(sigla);
}

QStringList conferirMapeamento(const QList<TCursoMapeado> &cursos, const QStringList &cursosArquivo)
{
    QStringList nomes;
    for (const TCursoMapeado &c : cursos)
        nomes << c.nomeArquivo;
    // Sorting puts equal names next to each other, so one pass finds repeats; a name present three
    // times yields two messages. Empty names, meaning unmapped courses, do not count as repeats.
    nomes.sort();
    QStringList r;
    for (qsizetype i = 1; i < nomes.size(); ++i)
        if (!nomes[i].isEmpty() && nomes[i] == nomes[i - 1])
            r << QStringLiteral(" O curso ") + nomes[i]
                    + QStringLiteral(" está repetido na lista de cursos.Corrija as informações para prosseguir.");
    // Each course name in the file that no mapping carries is reported too.
    for (const QString &nome : cursosArquivo)
        if (!nomes.contains(nome))
            r << QStringLiteral(" O curso ") + nome
                    + QStringLiteral(" do arquivo não esta relacionado com nenhum curso da secretaria.");
    return r;
}

QStringList resumo(const TArquivoClassificados &arquivo, const QList<TCursoMapeado> &cursos,
                   const QHash<int, QString> &siglasLista)
{
    QHash<QString, QString> rotulos;
    for (const TCursoMapeado &c : cursos)
        if (!c.nomeArquivo.isEmpty())
            rotulos.insert(c.nomeArquivo, c.rotulo);
    // QMap keeps the summary sorted by label. An unmapped file course is labelled "(sem curso) "
    // plus its name, and an unknown list id gives an empty acronym.
    QMap<QString, int> contagem;
    for (const TLinhaClassificado &l : arquivo.linhas())
        ++contagem[rotulos.value(l.curso, QStringLiteral("(sem curso) ") + l.curso) + QStringLiteral(" - ")
                   + siglasLista.value(l.tipoLista)];
    QStringList r;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        r << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return r;
}

Resultado gravar(TConexao &conexao, const Processo &processo, int numero, const QString &usuario,
                 const QString &caminho, const TArquivoClassificados &arquivo, const QList<TCursoMapeado> &cursos,
                 TProgressoLote &progresso)
{
    QElapsedTimer relogio;
    relogio.start();
    const QString sigla = processo.sigla;
    // Everything below runs under this transaction, which is confirmed only at the end.
    TTransacao transacao(conexao);
    const QVariant vestibular = processo.id;
    // Besides checking for an unfinished call, this locks the process row until the transaction
    // ends.
    if (conexao.valor(SqlChamadaAberta, {{QStringLiteral("vestibular"), vestibular}}).toBool())
        return recusa(MsgChamadaAberta);

    int importacao = 0;
    QSqlQuery q = conexao.executar(SqlImportacao, {{QStringLiteral("vestibular"), vestibular},
                                                   {QStringLiteral("numero"), numero}});
    // A repeated import number reuses its row, unless its candidates were already called.
    if (q.next()) {
        if (q.value(1).toBool())
            return recusa(MsgJaChamados);
        importacao = q.value(0).toInt();
        conexao.executar(SqlReimportar, {{QStringLiteral("usuario"), usuario},
                                         {QStringLiteral("importacao"), importacao}});
    } else {
        importacao = conexao
                         .valor(SqlNovaImportacao, {{QStringLiteral("numero"), numero},
                                                    {QStringLiteral("usuario"), usuario},
                                                    {QStringLiteral("vestibular"), vestibular}})
                         .toInt();
    }

    // the mapping is remembered for the next import of the process, with this one
    QHash<QString, const TCursoMapeado *> porNome;
    // Mappings with an empty file name are not looked up; a name mapped twice keeps the later
    // course.
    for (const TCursoMapeado &c : cursos) {
        if (c.nomeArquivo != c.nomeGravado)
            conexao.executar(SqlNomeCurso,
                             {{QStringLiteral("nome"), c.nomeArquivo}, {QStringLiteral("id"), c.vestibularCurso}});
        if (!c.nomeArquivo.isEmpty())
            porNome.insert(c.nomeArquivo, &c);
    }

    const QString tipo = tipoChamada(sigla);
    QVariant chamada;
    // With no call type, chamada stays null, and the entries and list generation below receive
    // null.
    if (!tipo.isEmpty())
        chamada = conexao.valor(SqlNovaChamada, {{QStringLiteral("numero"), numero},
                                                 {QStringLiteral("vestibular"), vestibular},
                                                 {QStringLiteral("tipo"), tipo}});
    const bool sisu = sigla == QStringLiteral("SISU");
    // the waiting list of the national selection is called by the server, from both lists
    const bool listaDeEspera = sisu && numero > 2;
    // Example: SISU imports 1 and 2 take places now. SISU import 3 takes none here, but duplicates
    // quota candidates and leaves the list to gerar_lista_chamada. PRD or PSTE import 3 does
    // neither, and PSVEAD always takes places.
    const bool chamar = sigla == QStringLiteral("PSVEAD")
        || ((sisu || sigla == QStringLiteral("PSTE") || sigla == QStringLiteral("PRD")) && numero <= 2);

    progresso.iniciar(int(arquivo.linhas().size()));
    for (const TLinhaClassificado &l : arquivo.linhas()) {
        // A file course with no mapping refuses the whole import, even after earlier lines were
        // written.
        const TCursoMapeado *curso = porNome.value(l.curso);
        if (!curso)
            return recusa(QStringLiteral(" O curso ") + l.curso
                          + QStringLiteral(" do arquivo não esta relacionado com nenhum curso da secretaria."));
        const int classificado = inserirClassificado(conexao, l.valores, importacao, curso->vestibularCurso,
                                                     l.tipoLista);
        // The universal copy lets a quota candidate also compete on the universal wait list.
        if (listaDeEspera && l.tipoLista != TTiposLista::Universal) {
            QVariantMap universal = l.valores;
            for (const QString &c : Cotas)
                universal.insert(c, false);
            inserirClassificado(conexao, universal, importacao, curso->vestibularCurso, TTiposLista::Universal);
        }
        if (chamar) {
            const QVariant vaga = conexao.valor(SqlOcuparVaga, {{QStringLiteral("tipo"), l.tipoLista},
                                                                {QStringLiteral("vestibular"), vestibular},
                                                                {QStringLiteral("registro"), curso->registro},
                                                                {QStringLiteral("polo"), curso->polo}});
            // When no free place is left for that list, register and pole, the import stops,
            // naming the candidate and the file line.
            if (vaga.isNull())
                return recusa(QStringLiteral("Não há vaga livre da lista %1 no curso %2 para o candidato %3 "
                                             "(linha %4 do arquivo). Nada foi importado.")
                                  .arg(l.siglaLista, curso->rotulo.trimmed(),
                                       l.valores.value(QStringLiteral("nome")).toString())
                                  .arg(l.linha));
            // outside the national selection the candidate is a reserve, holding the place it was counted on
            conexao.executar(SqlEntrada, {{QStringLiteral("classificado"), classificado},
                                          {QStringLiteral("cota"), l.valores.value(QStringLiteral("acao_afirmativa"))},
                                          {QStringLiteral("tipo"), l.tipoLista},
                                          {QStringLiteral("chamada"), chamada},
                                          {QStringLiteral("vaga"), vaga},
                                          {QStringLiteral("suplente"), !sisu}});
        }
        // A cancel from the progress display returns Cancelado before confirmation.
        if (!progresso.avancar())
            return {Resultado::Cancelado, 0, {}, 0};
    }

    // Example: 83456 ms is stored as "00:01:23.456".
    const int ms = int(relogio.elapsed());
    const int idArquivo = conexao
                              .valor(SqlArquivo,
                                     {{QStringLiteral("importacao"), importacao},
                                      {QStringLiteral("nome"), caminho},
                                      {QStringLiteral("tempo"), QTime(0, 0).addMSecs(ms).toString(
                                                                    QStringLiteral("HH:mm:ss.zzz"))},
                                      {QStringLiteral("classificados"), int(arquivo.linhas().size())},
                                      {QStringLiteral("cursos"), int(arquivo.cursos().size())},
                                      {QStringLiteral("listas"), arquivo.quantidadeListas()},
                                      {QStringLiteral("tipo"), processo.tipo}})
                              .toInt();
    // The list is generated after all candidates and the file record exist, inside the same
    // transaction.
    if (listaDeEspera)
        conexao.executar(SqlGerarLista, {{QStringLiteral("chamada"), chamada}});
    transacao.confirmar();
    // The returned time is measured again here, so it also covers the file record and list
    // generation and can exceed the stored one.
    return {Resultado::Gravado, idArquivo, {}, int(relogio.elapsed())};
}

} // namespace TImportacaoClassificados
