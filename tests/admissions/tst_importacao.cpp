// Importing a file of classified candidates: each candidate is written as the file says, called with
// a place the process really holds, and any refusal, failure or cancel leaves the database as it was.
#include "UnArquivoClassificadosTeste.h"
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "admissions/UnImportacaoClassificados.h"
#include "admissions/UnImportacoes.h"
#include "admissions/UnImportarArquivo.h"
#include "core/UnSessao.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace A = TArquivoClassificadosTeste;

// Qt Test fixture for the classified-candidates import. The test runner calls each private slot in
// declaration order, and each `_data` slot supplies the rows for the test slot of the same name.
// The shared employee, period and courses are built once, while every test creates its own
// process.
class TstImportacao : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the employee, rights, period and courses built here
    // outlive every cleanup.
    void initTestCase();
    // Runs after each test function and after each data row, so every test starts with no process,
    // import, call or place.
    void cleanup();

    void sisu_grava_classificados_chamada_e_vagas();
    void cada_tipo_de_processo_chama_como_deve_data();
    void cada_tipo_de_processo_chama_como_deve();
    void texto_hostil_e_gravado_como_veio();
    void mapeamento_repetido_ou_faltando_nao_grava_nada();
    void arquivo_com_linha_errada_nao_carrega_nem_grava();
    void importacao_recusada_nao_grava_nada_data();
    void importacao_recusada_nao_grava_nada();
    void reimportar_com_chamados_e_recusado();
    void cancelar_desfaz_a_importacao();
    void copia_que_falha_so_avisa();
    void visao_geral_libera_as_importacoes_que_faltam();

private:
    // A process of type tipo (tipos_vestibular id) offering MEDICINA (two universal places and one of
    // list 5) and DIREITO (one universal place).
    int processo(int tipo) const;
    // Opens the file screen on the process, loads the lines (a header goes first), maps each course
    // to its name in the file and saves, answering Yes. Returns what was shown.
    QStringList importar(int processo, int numero, const QStringList &linhas, bool mapear = true,
                         const std::function<void(TfrmImportarArquivo &)> &antes = {});
    QString lista(const QString &sql) const;
    QStringList foto() const;

    // Test database: it runs SQL for the helpers and opens the session.
    TBancoTeste FBanco;
    // Session of user "sec" (registration 1001), opened after that user has rights on VESTIBULAR;
    // every screen in these tests runs under it.
    std::unique_ptr<TSessao> FSessao;
    // Holds the CSV being imported and the "arquivo" folder the screen copies imported files into.
    QTemporaryDir FPasta;
    // Single file path, overwritten by each call to importar.
    QString FArquivo;
    int FPeriodo = 0;
    // Each course keeps both its course id and its registration id; course links use the first,
    // places use the second.
    TFabricaTeste::Curso FMedicina, FDireito;
};

void TstImportacao::initTestCase()
{
    // Stops the whole run with the database's own error text if it cannot start.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    QVERIFY(FPasta.isValid());
    TFabricaTeste f(FBanco);
    f.funcionario("sec", "1001");
    const int grupo = f.grupo("VESTIBULAR", 1);
    f.membro(grupo, "1001");
    f.direito(grupo, "1001", "VESTIBULAR", "VESTIBULAR", true, true, true, true);
    FPeriodo = f.periodo(2025, 1);
    FMedicina = f.cursoComEstrutura("MED", "MEDICINA");
    FDireito = f.cursoComEstrutura("DIR", "DIREITO");
    // Destination folder for the copies; its path is stored below under the screen's property key,
    // so copies never leave the temporary folder.
    QDir(FPasta.path()).mkdir("arquivo");
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES ('%1', '%2')")
                        .arg(TfrmImportarArquivo::PropriedadePasta, FPasta.filePath("arquivo")));
    FArquivo = FPasta.filePath("classificados.csv");
    FSessao = FBanco.novaSessao("sec", "1001");
}

void TstImportacao::cleanup()
{
    // Rows that point to others in the joins these tests use (calls, candidates, places, files)
    // are deleted before the rows they point to.
    FBanco.executar("DELETE FROM secretaria.lista_chamada; DELETE FROM secretaria.chamadas;"
                    "DELETE FROM secretaria.classificados; DELETE FROM secretaria.arquivos;"
                    "DELETE FROM secretaria.importacoes; DELETE FROM secretaria.vagas;"
                    "DELETE FROM secretaria.vestibulares_cursos; DELETE FROM secretaria.vestibulares;");
    // The folder is emptied and recreated so a test that checks for a copy sees only its own file.
    QDir(FPasta.filePath("arquivo")).removeRecursively();
    QDir(FPasta.path()).mkdir("arquivo");
}

int TstImportacao::processo(int tipo) const
{
    // Type and period go in as bound parameters, and RETURNING gives the new process id without a
    // second query.
    const int id = FBanco.conexao()
                       .valor("INSERT INTO secretaria.vestibulares (titulo, tipo_vestibular_id, "
                              "periodo_letivo_ingresso_id) VALUES ('SELEÇÃO 2025', :t, :p) RETURNING id",
                              {{"t", tipo}, {"p", FPeriodo}})
                       .toInt();
    // The arguments fill %1 to %6 in order: process, the two course ids, the two registration ids,
    // period. Each place has this process as both origin and occupant; list 1 is universal and
    // list 5 is the quota list of the single MEDICINA place.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.vestibulares_cursos (vestibular_id, curso_id) VALUES "
                                   "(%1, %2), (%1, %3);"
                                   "INSERT INTO secretaria.vagas (registro_curso_id, periodo_letivo_id, "
                                   "vestibular_id_origem, tipo_lista_id_origem, vestibular_id_ocupacao, "
                                   "tipo_lista_id_ocupacao) VALUES (%4, %6, %1, 1, %1, 1), (%4, %6, %1, 1, %1, 1), "
                                   "(%4, %6, %1, 5, %1, 5), (%5, %6, %1, 1, %1, 1)")
                        .arg(id)
                        .arg(FMedicina.curso)
                        .arg(FDireito.curso)
                        .arg(FMedicina.registro)
                        .arg(FDireito.registro)
                        .arg(FPeriodo));
    return id;
}

QString TstImportacao::lista(const QString &sql) const
{
    // Joins the single text column of any query, sorted, with " | ", so comparisons do not depend
    // on row order. For example, rows "DAVI" and "ANA" give "ANA | DAVI". string_agg yields NULL
    // over zero rows, so COALESCE turns an empty result into "".
    return FBanco
        .valor(QStringLiteral("SELECT COALESCE(string_agg(x, ' | ' ORDER BY x), '') FROM (%1) AS t(x)").arg(sql))
        .toString();
}

// Every table an import writes, as text.
QStringList TstImportacao::foto() const
{
    // Each entry is "count:rows", with every whole row cast to text, sorted and joined with ';'.
    // Two snapshots are equal only if no row was added, removed or changed in any of these tables.
    QStringList r;
    for (const char *t : {"importacoes", "arquivos", "classificados", "chamadas", "lista_chamada", "vagas",
                          "vestibulares_cursos"})
        r << FBanco
                 .valor(QStringLiteral("SELECT count(*) || ':' || COALESCE(string_agg(x::text, ';' ORDER BY x::text), "
                                       "'') FROM secretaria.%1 x")
                            .arg(QString::fromLatin1(t)))
                 .toString();
    return r;
}

QStringList TstImportacao::importar(int processo, int numero, const QStringList &linhas, bool mapear,
                                    const std::function<void(TfrmImportarArquivo &)> &antes)
{
    // qFatal aborts the whole run, not just this test, because nothing that follows could mean
    // anything without the file.
    if (!A::gravar(FArquivo, linhas))
        qFatal("cannot write %s", qPrintable(FArquivo));
    TMensagensTeste msgs;
    TfrmImportarArquivo tela(*FSessao, processo, numero);
    tela.show();
    // The answer is queued before the click because the click opens the file dialog at once.
    msgs.responderArquivo(FArquivo);
    tela.btAbrirArquivo->click();
    // Column 0 of the grid holds the secretaria course. A "[MED]" row is paired with the file's
    // MEDICINA-Integral, and any other row with DIREITO-Integral. If the file lacks that name,
    // findText returns -1 and the combo is left with nothing selected.
    if (mapear)
        for (int i = 0; i < tela.gdCursos->rowCount(); ++i) {
            const QString curso = tela.gdCursos->item(i, 0)->text();
            QComboBox *c = tela.cursoArquivo(i);
            c->setCurrentIndex(c->findText(curso.startsWith("[MED]") ? "MEDICINA-Integral" : "DIREITO-Integral"));
        }
    // Runs after the mapping and before saving; tests use it to read labels, undo the mapping or
    // schedule a cancel.
    if (antes)
        antes(tela);
    // Queued before the save click, so the confirmation asked while saving is answered Yes. If
    // saving stops before asking, the answer is never used and no confirmation text appears in the
    // result.
    msgs.responder(QMessageBox::Yes);
    tela.btSalvar->click();
    return msgs.textos().mid(1); // after the question for the file
}

void TstImportacao::sisu_grava_classificados_chamada_e_vagas()
{
    // Type 2 is the unified selection system (see the overview test), whose files use ';'. ANA and
    // BIA fill both universal MEDICINA places, CAIO the list-5 place and DAVI the single DIREITO
    // place.
    const int id = processo(2);
    QString resumo;
    const QStringList textos = importar(id, 1,
                                        {A::linha(';', "MEDICINA", "ANA", "111", 1),
                                         A::linha(';', "MEDICINA", "CAIO", "333", 1, "IPP MENOR"),
                                         A::linha(';', "DIREITO", "DAVI", "444", 1),
                                         A::linha(';', "MEDICINA", "BIA", "222", 2)},
                                        true, [&](TfrmImportarArquivo &tela) { resumo = tela.lbResumo->text(); });
    // what will be written is in sight before the question
    QCOMPARE(resumo, "Serão gravados 4 classificados:\n[DIR]DIREITO - UNIVERSAL: 1\n[MED]MEDICINA - IPP MENOR: 1\n"
                     "[MED]MEDICINA - UNIVERSAL: 2");
    // Exactly two texts after the file question: the confirmation and the success alert.
    QCOMPARE(textos, QStringList({"Confirmar / Tem certeza que deseja salvar esta importação?",
                                  "Alerta / Candidatos importados com sucesso"}));
    QCOMPARE(lista("SELECT c.nome || ' ' || cu.codigo || ' ' || c.tipo_lista_id || ' ' || c.colocacao_curso || ' ' "
                   "|| c.nota_curso FROM secretaria.classificados c JOIN secretaria.vestibulares_cursos vc ON vc.id = "
                   "c.vestibulares_cursos_id JOIN secretaria.cursos cu ON cu.id = vc.curso_id"),
             "ANA MED 1 1 700.25 | BIA MED 1 2 700.25 | CAIO MED 5 1 700.25 | DAVI DIR 1 1 700.25");
    // A single first call of type CSI, still open.
    QCOMPARE(lista("SELECT numero || ' ' || tipo || ' ' || finalizada FROM secretaria.chamadas"), "1 CSI false");
    // each candidate holds a place of its own list and course, and only those places are taken
    QCOMPARE(lista("SELECT c.nome || ' ' || v.tipo_lista_id_ocupacao || ' ' || (v.registro_curso_id = cu.registro_atual)"
                   " || ' ' || lc.suplente || ' ' || lc.chamado_cota || ' ' || (lc.chamada_id = ch.id) "
                   "FROM secretaria.lista_chamada lc JOIN secretaria.classificados c ON c.id = lc.classificado_id "
                   "JOIN secretaria.vagas v ON v.id = lc.vaga_id JOIN secretaria.vestibulares_cursos vc "
                   "ON vc.id = c.vestibulares_cursos_id JOIN secretaria.cursos cu ON cu.id = vc.curso_id "
                   "CROSS JOIN secretaria.chamadas ch"),
             "ANA 1 true false false true | BIA 1 true false false true | CAIO 5 true false true true | "
             "DAVI 1 true false false true");
    // All four places of the process are taken, one per candidate.
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.vagas WHERE ocupada").toInt(), 4);
    // Expected values: first import, by user sec, 4 candidates, 2 courses, 2 lists (universal and
    // IPP MENOR), process type 2.
    QCOMPARE(lista("SELECT i.numero_importacao || ' ' || i.usuario || ' ' || a.nome_arquivo || ' ' || "
                   "a.quantidade_classificados || ' ' || a.quantidade_cursos || ' ' || a.quantidade_listas || ' ' || "
                   "a.tipo_processo_seletivo_id FROM secretaria.importacoes i JOIN secretaria.arquivos a "
                   "ON a.importacao_id = i.id"),
             QStringLiteral("1 sec %1 4 2 2 2").arg(FArquivo));
    // Each course link keeps the file name it was mapped to.
    QCOMPARE(lista("SELECT nome_curso_origem FROM secretaria.vestibulares_cursos"),
             "DIREITO-Integral | MEDICINA-Integral");
    const int arquivo = FBanco.valor("SELECT id FROM secretaria.arquivos").toInt();
    // The copy is named after the new file row's id and today's date.
    QVERIFY(QFile::exists(FPasta.filePath(QStringLiteral("arquivo/id_%1_%2.csv")
                                              .arg(arquivo)
                                              .arg(QDate::currentDate().toString("dd_MM_yyyy")))));
}

void TstImportacao::cada_tipo_de_processo_chama_como_deve_data()
{
    // One row per process type and call number; types 4, 5 and 1 are transfer, diploma holders and
    // entrance exam, as the row names say.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("chamadas");
    QTest::addColumn<QString>("classificados"); // name and list
    QTest::addColumn<QString>("entradas");      // name, list, reserve, with a place
    // transfer and diploma holders: reserves, each holding the place it was counted on
    QTest::newRow("transferência, primeira") << 4 << 1 << "1 TRAN" << "ANA 1 | CAIO 5"
                                             << "ANA 1 true true | CAIO 5 true true";
    QTest::newRow("portadores de diploma") << 5 << 1 << "1 PRD" << "ANA 1 | CAIO 5"
                                           << "ANA 1 true true | CAIO 5 true true";
    // The call row is created, but a waiting-list call for transfers writes no entries.
    QTest::newRow("transferência, lista de espera") << 4 << 3 << "3 TRAN" << "ANA 1 | CAIO 5" << "";
    // the waiting list: quota candidates also compete in the universal list, and the server calls them
    QTest::newRow("SISU, lista de espera") << 2 << 3 << "3 CSI" << "ANA 1 | CAIO 1 | CAIO 5"
                                           << "ANA 1 false true | CAIO 1 false true";
    // An entrance-exam import creates no call and no entries, only the candidates.
    QTest::newRow("vestibular: sem chamada") << 1 << 1 << "" << "ANA 1 | CAIO 5" << "";
}

void TstImportacao::cada_tipo_de_processo_chama_como_deve()
{
    QFETCH(int, tipo);
    QFETCH(int, numero);
    QFETCH(QString, chamadas);
    QFETCH(QString, classificados);
    QFETCH(QString, entradas);
    // SISU files separate fields with ';'; every other type uses '$'.
    const QChar separador = tipo == 2 ? ';' : '$';
    const QStringList textos = importar(processo(tipo), numero,
                                        {A::linha(separador, "MEDICINA", "ANA", "111", 1),
                                         A::linha(separador, "MEDICINA", "CAIO", "333", 1, "IPP MENOR")});
    QCOMPARE(textos.last(), "Alerta / Candidatos importados com sucesso");
    QCOMPARE(lista("SELECT numero || ' ' || tipo FROM secretaria.chamadas"), chamadas);
    QCOMPARE(lista("SELECT nome || ' ' || tipo_lista_id FROM secretaria.classificados"), classificados);
    // Columns are name, quota type, reserve and whether a place is held; the row order matches the
    // data column.
    QCOMPARE(lista("SELECT c.nome || ' ' || lc.tipo_cota_id || ' ' || lc.suplente || ' ' || (lc.vaga_id IS NOT NULL) "
                   "FROM secretaria.lista_chamada lc JOIN secretaria.classificados c ON c.id = lc.classificado_id"),
             entradas);
    // a place is taken only together with the entry that holds it
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.vagas v WHERE ocupada AND NOT EXISTS (SELECT 1 FROM "
                          "secretaria.lista_chamada lc WHERE lc.vaga_id = v.id)")
                 .toInt(),
             0);
}

void TstImportacao::texto_hostil_e_gravado_como_veio()
{
    // Transfer process, so fields are separated with '$'.
    const int id = processo(4);
    const QString nome = "ANA'); DROP TABLE secretaria.vagas;-- \"X\"";
    const QString mae = "MARIA; SELECT pg_sleep(10)";
    const QString email = "a@b.c' OR '1'='1";
    // The extra pairs replace file fields 17, 27 and 22, which the query below reads back as
    // mother's name, email and municipality.
    const QStringList textos = importar(id, 1, {A::linha('$', "MEDICINA", nome, "111", 1, "UNIVERSAL",
                                                         {{17, mae}, {27, email}, {22, "%_\\"}})});
    QCOMPARE(textos.last(), "Alerta / Candidatos importados com sucesso");
    // apostrophes become spaces and double quotes go, as the file format says; the rest is kept
    QCOMPARE(lista("SELECT nome || '|' || nome_mae || '|' || email || '|' || municipio FROM secretaria.classificados"),
             "ANA ); DROP TABLE secretaria.vagas;-- X|MARIA; SELECT pg_sleep(10)|a@b.c  OR  1 = 1|%_\\");
    // The places table still exists and still has the four rows the process created.
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.vagas").toInt(), 4);
}

void TstImportacao::mapeamento_repetido_ou_faltando_nao_grava_nada()
{
    const int id = processo(2);
    const QStringList antes = foto();
    const QStringList textos = importar(id, 1,
                                        {A::linha(';', "MEDICINA", "ANA", "111", 1),
                                         A::linha(';', "DIREITO", "DAVI", "444", 1)},
                                        true, [](TfrmImportarArquivo &tela) {
                                            // Both grid rows point at the same file course, so
                                            // DIREITO-Integral is left without a match.
                                            for (int i = 0; i < 2; ++i)
                                                tela.cursoArquivo(i)->setCurrentText("MEDICINA-Integral");
                                        });
    // A single text means saving stopped before asking for confirmation; both problems are
    // reported in one alert.
    QCOMPARE(textos, QStringList({"Alerta /  O curso MEDICINA-Integral está repetido na lista de cursos.Corrija as "
                                  "informações para prosseguir.\n O curso DIREITO-Integral do arquivo não esta "
                                  "relacionado com nenhum curso da secretaria."}));
    QCOMPARE(foto(), antes);
}

void TstImportacao::arquivo_com_linha_errada_nao_carrega_nem_grava()
{
    const int id = processo(2);
    const QStringList antes = foto();
    QString classificados;
    const QStringList textos = importar(id, 1,
                                        {A::linha(';', "MEDICINA", "ANA", "111", 1),
                                         A::linha(';', "MEDICINA", "BIA", "222", 2, "UNIVERSAL", {{47, "sete"}})},
                                        true, [&](TfrmImportarArquivo &tela) {
                                            // Read before saving: the refused file leaves the
                                            // loaded count at zero.
                                            classificados = tela.lbQtdeClassificados->text();
                                        });
    // The load is refused with the line and field. Saving then refuses too, without asking for
    // confirmation, because nothing was loaded.
    QCOMPARE(textos, QStringList({"Alerta / Linha 2, campo 47: \"sete\" não é um valor válido para nota no curso.\n"
                                  "O arquivo não foi carregado; corrija a linha e abra-o de novo.",
                                  "Alerta / Abra um arquivo com ao menos um classificado."}));
    QCOMPARE(classificados, "0");
    QCOMPARE(foto(), antes);
}

void TstImportacao::importacao_recusada_nao_grava_nada_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<bool>("chamadaAberta");
    QTest::addColumn<QString>("mensagem");
    // An unfinished call already exists; the import targets call 2 (see the test).
    QTest::newRow("chamada aberta") << QStringList{A::linha(';', "MEDICINA", "ANA", "111", 1)} << true
                                    << "Alerta / " + TImportacaoClassificados::MsgChamadaAberta;
    // two universal places in MEDICINA, three universal candidates
    QTest::newRow("sem vaga livre") << QStringList{A::linha(';', "MEDICINA", "ANA", "111", 1),
                                                   A::linha(';', "MEDICINA", "BIA", "222", 2),
                                                   A::linha(';', "MEDICINA", "EVA", "555", 3)}
                                    << false
                                    << "Alerta / Não há vaga livre da lista UNIVERSAL no curso [MED]MEDICINA para o "
                                       "candidato EVA (linha 3 do arquivo). Nada foi importado.";
    // FÍSICA-Integral exists only in the file. Neither grid row finds it, so both combos stay
    // empty and the file course has no match.
    QTest::newRow("curso sem relação") << QStringList{A::linha(';', "FÍSICA", "ANA", "111", 1)} << false
                                       << "Alerta /  O curso FÍSICA-Integral do arquivo não esta relacionado com "
                                          "nenhum curso da secretaria.";
}

void TstImportacao::importacao_recusada_nao_grava_nada()
{
    QFETCH(QStringList, linhas);
    QFETCH(bool, chamadaAberta);
    QFETCH(QString, mensagem);
    const int id = processo(2);
    // Inserted before the snapshot, so the snapshot already holds it and only the import's own
    // writes would show up as a difference.
    if (chamadaAberta)
        FBanco.executar(QStringLiteral("INSERT INTO secretaria.chamadas (vestibular_id, numero, tipo) "
                                       "VALUES (%1, 1, 'CCV')")
                            .arg(id));
    const QStringList antes = foto();
    const QStringList textos = importar(id, chamadaAberta ? 2 : 1, linhas);
    QCOMPARE(textos.last(), mensagem);
    QCOMPARE(foto(), antes);
}

void TstImportacao::reimportar_com_chamados_e_recusado()
{
    const int id = processo(2);
    // The first import creates call 1 and its entries; marking the call finished below shows the
    // refusal does not depend on the call being open.
    importar(id, 1, {A::linha(';', "MEDICINA", "ANA", "111", 1)});
    FBanco.executar("UPDATE secretaria.chamadas SET finalizada = true");
    const QStringList antes = foto();
    // Same call number as the first import, with a different candidate.
    const QStringList textos = importar(id, 1, {A::linha(';', "MEDICINA", "BIA", "222", 1)});
    QCOMPARE(textos.last(), "Alerta / " + TImportacaoClassificados::MsgJaChamados);
    QCOMPARE(foto(), antes);
}

void TstImportacao::cancelar_desfaz_a_importacao()
{
    const int id = processo(2);
    const QStringList antes = foto();
    // the cancel arrives while the bar starts, as a click would
    const QStringList textos = importar(id, 1,
                                        {A::linha(';', "MEDICINA", "ANA", "111", 1),
                                         A::linha(';', "DIREITO", "DAVI", "444", 1)},
                                        true, [](TfrmImportarArquivo &tela) {
                                            // A zero timer fires only when an event loop next
                                            // runs, that is, once saving has started after the
                                            // click, not at the moment the timer is scheduled.
                                            QTimer::singleShot(0, tela.btCancelar, &QPushButton::click);
                                        });
    QCOMPARE(textos.last(), "Alerta / Importação cancelada. Nada foi gravado.");
    QCOMPARE(foto(), antes);
}

void TstImportacao::copia_que_falha_so_avisa()
{
    const int id = processo(1);
    // Predicts the id the import's file row will get. The sequence is not reset by cleanup, so ids
    // keep growing across tests. If the sequence was never used (is_called false) the next value
    // is last_value itself; otherwise, with last_value 3 and is_called true, it is 3 + 1 = 4.
    const QString destino = FPasta.filePath(QStringLiteral("arquivo/id_%1_%2.csv")
                                                .arg(FBanco.valor("SELECT last_value + is_called::int FROM "
                                                                  "secretaria.arquivos_id_seq")
                                                         .toInt())
                                                .arg(QDate::currentDate().toString("dd_MM_yyyy")));
    // An empty file at that exact path makes the copy fail.
    QFile ocupado(destino);
    QVERIFY(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    const QStringList textos = importar(id, 1, {A::linha('$', "MEDICINA", "ANA", "111", 1)});
    // The first text is the confirmation; the success alert comes first, then the copy warning.
    QCOMPARE(textos.mid(1), QStringList({"Alerta / Candidatos importados com sucesso",
                                         "Alerta / Os candidatos foram importados, mas a cópia do arquivo não foi "
                                         "guardada: já existe o arquivo "
                                             + destino + "."}));
    // The candidate stays written even though the copy failed.
    QCOMPARE(FBanco.valor("SELECT count(*) FROM secretaria.classificados").toInt(), 1);
}

void TstImportacao::visao_geral_libera_as_importacoes_que_faltam()
{
    const int sisu = processo(2);
    {
        TMensagensTeste msgs;
        TfrmImportacoes tela(*FSessao, sisu);
        tela.show();
        QCOMPARE(tela.lbTipo->text(), "SISTEMA DE SELEÇÃO UNIFICADA");
        // The third panel is shown for SISU; the entrance exam below hides the second one.
        QVERIFY(tela.paineis[2].grupo->isVisible());
        QVERIFY(tela.paineis[0].btImportar->isEnabled());
        QVERIFY(!tela.paineis[1].btImportar->isEnabled());
        // The import dialog opened from panel 0 is checked for the SISU label and rejected, so
        // nothing is imported here.
        msgs.aoAbrirDialogo([](QDialog &d) {
            auto &arquivo = static_cast<TfrmImportarArquivo &>(d);
            QCOMPARE(arquivo.lbSigla->text(), "SISU");
            d.reject();
        });
        tela.paineis[0].btImportar->click();
    }
    importar(sisu, 1, {A::linha(';', "MEDICINA", "ANA", "111", 1)});
    TMensagensTeste msgs;
    TfrmImportacoes tela(*FSessao, sisu);
    tela.show();
    // After one import, panel 0 shows who imported, how many candidates and when, and can no
    // longer import. The later panels become available.
    QCOMPARE(tela.paineis[0].usuario->text(), "sec");
    QCOMPARE(tela.paineis[0].qtdeClassificados->text(), "1");
    QCOMPARE(tela.paineis[0].data->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    QVERIFY(tela.paineis[0].ok->isVisible());
    QVERIFY(!tela.paineis[0].btImportar->isEnabled());
    QVERIFY(tela.paineis[1].btImportar->isEnabled() && tela.paineis[2].btImportar->isEnabled());

    TfrmImportacoes vestibular(*FSessao, processo(1));
    vestibular.show();
    QVERIFY(!vestibular.paineis[1].grupo->isVisible());
    QVERIFY(vestibular.paineis[0].btImportar->isEnabled());
}

// Creates the application object and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstImportacao)
#include "tst_importacao.moc"
