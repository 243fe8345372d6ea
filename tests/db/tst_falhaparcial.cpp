// Every operation that writes several tables, with each of its statements failing in turn: a failure
// leaves the database as it was (or, once the operation committed, as the whole operation leaves it)
// and the person sees one message. An operation joins by adding its row to operacoes().
#include "UnArquivoClassificadosTeste.h"
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnFalhaTeste.h"
#include "UnMensagensTeste.h"
#include "UnVistoriaTeste.h"
#include "admin/UnFuncionarioLogin.h"
#include "admissions/UnEditListaChamada.h"
#include "admissions/UnEditVestibular.h"
#include "admissions/UnGradeOferta.h"
#include "admissions/UnImportarArquivo.h"
#include "admissions/UnListaChamada.h"
#include "admissions/UnTransferirVagas.h"
#include "calendar_classes/UnInformarResolucao.h"
#include "calendar_classes/UnTurmaOferta.h"
#include "calendar_classes/UnTurmas.h"
#include "class_closing/UnEncerramentoTurma.h"
#include "class_closing/UnReabrirTurmas.h"
#include "credit_transfer/UnConferirAproveitamento.h"
#include "credit_transfer/UnEditDispensas.h"
#include "curricula/UnCadastrarEquivalencia.h"
#include "curricula/UnDesenhoMapa.h"
#include "curricula/UnEstruturasCurriculares.h"
#include "curricula/UnImportarEstrutura.h"
#include "curricula/UnMapaEquivalencia.h"
#include "curricula/UnMontarPreRequisito.h"
#include "curricula/UnNovaEstrutura.h"
#include "curricula/UnSelecionarAcademicosParaEstrutura.h"
#include "enrolment/UnAcademicosSemMatricula.h"
#include "enrolment/UnMatriculaTurma.h"
#include "enrolment/UnMatricular.h"
#include "enrolment/UnMatricularEmLote.h"
#include "enrolment/UnProcessarMatricula.h"
#include "faculties/UnCoordenadores.h"
#include "faculties/UnEditCoordenadores.h"
#include "faculties/UnEditCurso.h"
#include "faculties/UnFaculdade.h"
#include "faculties/UnFormacaoQualificacaoCurso.h"
#include "faculties/UnHistoricoCurso.h"
#include "faculties/UnPoloCurso.h"
#include "faculties/UnRegistrosCurso.h"
#include "faculties/UnSelecaoFuncionario.h"
#include "forms/UnLista.h"
#include "history/UnEditHistorico.h"
#include "history/UnHistoricos.h"
#include "history/UnPaginasHistorico.h"
#include "status_batch/UnExclusaoConclusaoDiplomacao.h"
#include "students/UnAcademicoForm.h"
#include "students/UnOcorrenciaEdit.h"
#include "students/UnOcorrencias.h"
#include "students/UnPaginaAcademicoContato.h"
#include "students/UnPaginaAcademicoObservacoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// A data-driven test: the _data slot gives one row per entry of operacoes(), and the test slot
// hands that entry to TFalhaTeste::verificar. Each TOperacaoFalha holds a name, a preparation that
// resets the rows it depends on and returns the open window, an action that queues message-box
// answers and then clicks, and the tables to compare. Because an operation is tried once per
// failing statement, every preparation first deletes what an earlier try could have left and then
// writes rows with fixed ids, so each try starts from the same state.
class TstFalhaParcial : public QObject
{
    Q_OBJECT
private slots:
    // Builds the fixture every operation shares: course, students, period, classes, staff member
    // with rights, and the teacher João Lima.
    void initTestCase();
    // Adds an int column and one row per operation, named after it.
    void falha_em_cada_instrucao_nao_deixa_nada_pela_metade_data();
    void falha_em_cada_instrucao_nao_deixa_nada_pela_metade();

private:
    // The entries of every group joined in a fixed order; the test slot calls this again and takes
    // the entry by index, so the list must come out the same on every call.
    QList<TOperacaoFalha> operacoes() const;
    // Fills the occurrence dialog with a new occurrence of sigla in the fixture's period and saves it.
    void lancar(QDialog &dialogo, const QString &sigla) const;
    // The structure operations, run on the fixture's course.
    QList<TOperacaoFalha> operacoesEstruturas() const;
    // The faculty and coordination operations, on the fixture's registration.
    QList<TOperacaoFalha> operacoesFaculdades() const;
    // Changing and removing a history entry, and removing an hours record.
    QList<TOperacaoFalha> operacoesHistorico() const;
    // A new distance-learning course with its pole, and a new registration in a course's history.
    QList<TOperacaoFalha> operacoesCursos() const;
    // The credit-transfer operations on a resolution of the fixture's student.
    QList<TOperacaoFalha> operacoesAproveitamento() const;
    // The formations of the fixture's course and the hours of its registrations.
    QList<TOperacaoFalha> operacoesCursos2() const;
    // The fixture's course back to its one registration, which its bonds and the course point at.
    void soORegistroDaFixture() const;
    // Cancelling, processing and removing a second enrolment of the fixture's student.
    QList<TOperacaoFalha> operacoesMatricula() const;
    // Batch enrolment and the registration of the students who did not renew.
    QList<TOperacaoFalha> operacoesLote() const;
    // A new selection process with its offer, and a move of its places.
    QList<TOperacaoFalha> operacoesVestibular() const;
    // Closing and reopening João Lima's class in bulk, and reopening its enrolments one by one.
    QList<TOperacaoFalha> operacoesEncerramento() const;
    // A new call of a process with its list, and the close and the delete of a call.
    QList<TOperacaoFalha> operacoesChamadas() const;
    // A prerequisite, an equivalence between courses and the links of the equivalence map.
    QList<TOperacaoFalha> operacoesRequisitos() const;
    // An import of classified candidates into a national-selection process of the fixture's course.
    QList<TOperacaoFalha> operacoesImportacao() const;
    // The fixture's student closed by the batch exclusion, as a drop-out and as a conclusion.
    QList<TOperacaoFalha> operacoesExclusao() const;
    // João Lima's class open again, its enrolments active; closed into the history when fechada.
    void reabrirTurma(bool fechada) const;
    // A coordination term of the fixture's registration (its id), open when fim is empty.
    int termo(const QString &inicio, const QString &fim) const;

    // The one database for all operations, started in initTestCase.
    TBancoTeste FBanco;
    // Ana Lima's person, student and bond ids; several operations change her rows and their
    // preparations put them back.
    TFabricaTeste::Aluno FAluno;
    TFabricaTeste::Curso FCurso;
    // FPeriodo is semester 1 of 2020; FMatricula is Ana's enrolment in the CÁLCULO class; FGrade
    // is CÁLCULO's grade entry; FDestino is the open 2024 structure of the course.
    int FPeriodo = 0, FMatricula = 0, FGrade = 0, FDestino = 0;
    int FTurma = 0; // a class of another student, closed into the history
    // FRegistro is the course's registration from the builder; FDocente is the staff member with
    // siape 2001.
    int FRegistro = 0, FDocente = 0;
};

void TstFalhaParcial::initTestCase()
{
    // Without the database none of the fixture can be built, so a failure stops here with the
    // database's message.
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    // Chained assignment: the const local and the member hold the same course.
    const auto curso = FCurso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FAluno = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), curso, "2020ENG11");
    FPeriodo = f.periodo(2020, 1);
    const int grade = FGrade = f.disciplinaNaEstrutura(curso.estrutura, "ET101", "CÁLCULO", 60);
    // The CÁLCULO class in the fixture's period and Ana's enrolment in it.
    FMatricula = f.matricula(FAluno.cursaCurso, f.turma(grade, FPeriodo, curso.curso));
    // Ana's MCA occurrence; the occurrence preparations delete every other type of hers and keep
    // this one.
    f.ocorrencia(FAluno.cursaCurso, "MCA", FPeriodo, QDate(2020, 2, 10));
    // The staff member whose login, "sec", the test slot passes to verificar as the user of each
    // try.
    f.funcionario("sec", "1001");
    // A group the staff member joins, through which every right below is granted.
    const int grupo = f.grupo("SECRETARIA", 1);
    f.membro(grupo, "1001");
    // Each screen checks its own control name and section, so the same four true flags are granted
    // for each pair the operations open.
    for (const char *controle : {"academicos", "OCORRENCIAS_ACADEMICO", "turmas_ofertas", "HISTORICO_ACADEMICO",
                                 "MATRICULAS_ACADEMICO", "MATRICULAR_TURMAS", "PROCESSAR_NOTA"})
        f.direito(grupo, "1001", controle, "Gerência", true, true, true, true);
    f.direito(grupo, "1001", "ESTRUTURA", "ESTRUTURA", true, true, true, true);
    for (const char *controle : {"faculdades", "coordenadores", "cursos", "aproveitamento_estudos"})
        f.direito(grupo, "1001", controle, "Cadastro", true, true, true, true);
    for (const char *controle : {"VESTIBULAR", "GERENCIAR_VAGAS"})
        f.direito(grupo, "1001", controle, "VESTIBULAR", true, true, true, true);
    // Later SQL needs the registration id as a plain int.
    FRegistro = curso.registro;
    // The teacher used as coordinator in the coordination-term operations.
    FDocente = f.funcionario("doc", "2001", "D");
    // an open structure offering the discipline the student passed, and one to import into
    FDestino = FBanco.conexao()
                   .valor("INSERT INTO secretaria.estruturas_curriculares (curso_id, ano, numero, estado) "
                          "VALUES (:c, 2024, 1, 0) RETURNING id",
                          {{"c", curso.curso}})
                   .toInt();
    // Links CÁLCULO into FDestino, creates the empty 2016 structure 9700 that the import operation
    // fills, and writes Ana's passed CÁLCULO history (grade 8, AP) with the discipline id reached
    // through grade and syllabus; the four arg calls fill %1 to %4 in turn, and %2 is replaced in
    // both places it occurs.
    FBanco.executar(QStringLiteral("INSERT INTO secretaria.estruturas_grades (estrutura_curricular_id, "
                                   "grade_disciplinar_id) VALUES (%1, %2);"
                                   "INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, numero, estado) "
                                   "VALUES (9700, %3, 2016, 1, 0);"
                                   "INSERT INTO secretaria.historicos (cursa_curso_id, disciplina_id, "
                                   "codigo_disciplina, nome_disciplina, ch_total, ano, semestre, nota, resultado) "
                                   "SELECT %4, e.disciplina_id, 'ET101', 'CÁLCULO', 60, 2020, 1, 8, 'AP' FROM "
                                   "secretaria.grade_disciplinar g JOIN secretaria.ementas e ON e.id = g.ementa_id "
                                   "WHERE g.id = %2")
                        .arg(FDestino)
                        .arg(grade)
                        .arg(curso.curso)
                        .arg(FAluno.cursaCurso));
    // the staff member whose login changes
    FBanco.executar("INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo, login) VALUES (910, 'João Lima',"
                    " 'João Lima', '910', 'M', 'jlima');"
                    "INSERT INTO public.estatus (id, pessoa_id, tipo_estatus_id) VALUES (910, 910, 1);"
                    "INSERT INTO cogep.funcionarios (id, estatus_id, siape, login, tecnico_docente_estagiario)"
                    "  VALUES (910, 910, '7654321', 'jlima', 'D');");
    // João Lima's class, with a practical group; its student is not the one the other operations change
    const auto outro = f.alunoComVinculo("BRUNO DIAS", TFabricaTeste::cpf(2), curso, "2020ENG12");
    // A FÍSICA class in the same period, taught by 910 and attended by Bruno, so closing and
    // cancelling it never touch Ana's rows.
    FTurma = f.turma(f.disciplinaNaEstrutura(curso.estrutura, "ET102", "FÍSICA", 60), FPeriodo, curso.curso);
    f.matricula(outro.cursaCurso, FTurma);
    // The practical group P1 with five places and Bruno's enrolment in it (active, final grade 7);
    // the SELECT yields one row because the class has just this one practical group.
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.turmas SET docente_resp_id = 910 WHERE id = %1;"
                       "INSERT INTO secretaria.grupos (turma_id, nome, tipo, vagas) VALUES (%1, 'P1', 'P', 5);"
                       "INSERT INTO secretaria.matriculas (cursa_curso_id, grupo_id, situacao, nota_final)"
                       "  SELECT %2, id, 1, 7 FROM secretaria.grupos WHERE turma_id = %1 AND tipo = 'P'")
            .arg(FTurma)
            .arg(outro.cursaCurso));
}

// Inserts a coordination term of FRegistro with FDocente as coordinator and vice 0, and returns
// its id through RETURNING; an empty fim binds a null QVariant, so the term's end is NULL and the
// term stays open, while the date strings are cast to date in SQL.
int TstFalhaParcial::termo(const QString &inicio, const QString &fim) const
{
    return FBanco.conexao()
        .valor("INSERT INTO secretaria.coordenadores (registro_curso_id, coordenador_id, vice_coordenador_id, "
               "data_inicio, data_fim) VALUES (:r, :d, 0, CAST(:i AS date), CAST(:f AS date)) RETURNING id",
               {{"r", FRegistro}, {"d", FDocente}, {"i", inicio}, {"f", fim.isEmpty() ? QVariant() : fim}})
        .toInt();
}

// Used as the dialog hook of the withdrawal operation: picks the fixture's period and the
// occurrence type sigla, then saves.
void TstFalhaParcial::lancar(QDialog &dialogo, const QString &sigla) const
{
    // a dialog that could not open its record has closed itself
    auto *d = qobject_cast<TfrmEditOcorrencias *>(&dialogo);
    // The cast also fails for any dialog that is not the occurrence editor, which then is left
    // alone.
    if (!d || !d->isVisible())
        return;
    // setCurrentIndex does not emit activated, which Qt keeps for user choices, so the signal is
    // emitted by hand to run the dialog's handling of a chosen period.
    const int periodo = d->cbPeriodo->findData(FPeriodo);
    d->cbPeriodo->setCurrentIndex(periodo);
    emit d->cbPeriodo->activated(periodo);
    // Every row whose first column equals sigla is selected in turn, so the last match wins; with
    // no match the type stays as it was.
    for (int i = 0; i < d->cbTipo->count(); ++i)
        if (d->cbTipo->model()->index(i, 0).data().toString() == sigla)
            d->cbTipo->setCurrentIndex(i);
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
}

// Puts FTurma back to open: removes the history entries its enrolments produced (their equivalence
// links first, as they name the entries), its cancellation rows and closing fields, unfinalizes
// its groups, and sets each enrolment back to active with result MA.
void TstFalhaParcial::reabrirTurma(bool fechada) const
{
    FBanco.executar(
        QStringLiteral(
            "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id IN (SELECT h.id FROM "
            "secretaria.historicos h JOIN secretaria.matriculas m ON m.id = h.matricula_id JOIN secretaria.grupos "
            "g "
            "ON g.id = m.grupo_id WHERE g.turma_id = %1);"
            "DELETE FROM secretaria.historicos WHERE matricula_id IN (SELECT m.id FROM secretaria.matriculas m "
            "JOIN secretaria.grupos g ON g.id = m.grupo_id WHERE g.turma_id = %1);"
            "DELETE FROM secretaria.turmas_cancelamento WHERE turma_id = %1;"
            "UPDATE secretaria.turmas SET cancelada = false, encerrado = false, data_encerramento = NULL, "
            "hora_encerramento = NULL, tipo_encerramento = NULL WHERE id = %1;"
            "UPDATE secretaria.grupos SET finalizado = false WHERE turma_id = %1;"
            "UPDATE secretaria.matriculas m SET situacao = 1, resultado = 'MA', nota_fechada = 0, "
            "data_cancelamento = NULL, tipo_cancelamento = NULL, justificativa = NULL "
            "FROM secretaria.grupos g WHERE g.id = m.grupo_id AND g.turma_id = %1;")
            .arg(FTurma));
    // With fechada, the database's own closing routine runs on the class's lowest group id, so the
    // class starts closed with the history that closing writes.
    if (fechada)
        FBanco.executar(QStringLiteral("SELECT secretaria.encerrar_turma_secretaria(min(id)) FROM "
                                       "secretaria.grupos WHERE turma_id = %1")
                            .arg(FTurma));
}

QList<TOperacaoFalha> TstFalhaParcial::operacoes() const
{
    // Text forms of the ids for QString::arg in the SQL below.
    const QString cc = QString::number(FAluno.cursaCurso), academico = QString::number(FAluno.academico);
    // Opens Ana's occurrence list; delete-on-close is turned off so the unique_ptr stays the only
    // owner and the window is not deleted twice when it closes.
    const auto ocorrencias = [this](TSessao &s) -> std::unique_ptr<QWidget> {
        auto *tela = TfrmOcorrencias::abrir(s, FAluno.cursaCurso, nullptr);
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        return std::unique_ptr<QWidget>(tela);
    };
    // Selects the row of FTurma in a list screen; when several rows hold it, the last one stays
    // selected.
    const auto linhaDaTurma = [this](TLista *lista, QTableView *grade) {
        for (int i = 0; i < lista->quantidade(); ++i)
            if (lista->modelo()->record(i).value("turma_id").toInt() == FTurma)
                grade->selectRow(i);
    };
    // Each entry gives the name, the preparation, the action and the tables compared after each
    // try.
    QList<TOperacaoFalha> lista{
        {"ficha do acadêmico: salvar",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // Puts the address back to RUA A and empties every observation and social-name log
             // row, so the save below writes the same rows on every try.
             FBanco.executar(QStringLiteral("UPDATE secretaria.academicos SET endereco = 'RUA A' WHERE id = %1;"
                                            "DELETE FROM secretaria.observacao_cursa_curso; "
                                            "DELETE FROM public.nome_social_log;")
                                 .arg(academico));
             auto janela = std::make_unique<TfrmAcademicoForm>(s, FAluno.cursaCurso);
             janela->show();
             // The form opens read-only; Alterar enables editing before the fields are changed.
             janela->btAlterar->click();
             janela->paginaContato()->edtEndereco->setText("RUA NOVA");
             janela->paginaObservacoes()->txtObsHistorico->setPlainText("observação do histórico");
             return janela;
         },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TfrmAcademicoForm &>(tela).btSalvar->click(); },
         {"secretaria.academicos", "secretaria.ingressos", "secretaria.cursa_curso",
          "secretaria.observacao_cursa_curso", "public.pessoas", "public.nome_social_log"}},

        {"ocorrências: lançar uma desistência",
         [=, this](TSessao &s) {
             // Leaves Ana with only her MCA occurrence and reopens her enrolment, undoing what a
             // withdrawal saved by an earlier try would have left.
             FBanco.executar(QStringLiteral("DELETE FROM secretaria.ocorrencias WHERE cursa_curso_id = %1 AND "
                                            "tipo_ocorrencia_id <> (SELECT id FROM secretaria.tipos_ocorrencia "
                                            "WHERE sigla = 'MCA');"
                                            "UPDATE secretaria.matriculas SET situacao = 1, observacao = NULL, "
                                            "data_cancelamento = NULL, tipo_cancelamento = NULL WHERE id = %2;")
                                 .arg(cc)
                                 .arg(FMatricula));
             return ocorrencias(s);
         },
         [this](QWidget &tela, TMensagensTeste &msgs) {
             // The answers and the dialog hook are queued before the click, since the boxes and
             // the occurrence dialog open inside it.
             msgs.responder(QMessageBox::Yes); // cancel the period's enrolments
             msgs.aoAbrirDialogo([this](QDialog &d) { lancar(d, "EDE"); });
             QTest::mouseClick(static_cast<TfrmOcorrencias &>(tela).btNovaOcorrencia, Qt::LeftButton);
         },
         {"secretaria.ocorrencias", "secretaria.matriculas", "secretaria.cursa_curso", "secretaria.academicos"}},

        {"ocorrências: remover a conclusão",
         [=, this](TSessao &s) {
             // Leaves only the MCA occurrence, gives Ana a conclusion date and adds the ECC
             // conclusion occurrence of the same day, which the removal must undo.
             FBanco.executar(QStringLiteral("DELETE FROM secretaria.ocorrencias WHERE cursa_curso_id = %1 AND "
                                            "tipo_ocorrencia_id <> (SELECT id FROM secretaria.tipos_ocorrencia "
                                            "WHERE sigla = 'MCA');"
                                            "UPDATE secretaria.academicos SET data_conclusao = '2024-12-20' "
                                            "WHERE id = %2;")
                                 .arg(cc, academico));
             TFabricaTeste(FBanco).ocorrencia(FAluno.cursaCurso, "ECC", FPeriodo, QDate(2024, 12, 20));
             // the list opens on its last row: the conclusion
             return ocorrencias(s);
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmOcorrencias &>(tela).btRemover, Qt::LeftButton);
         },
         {"secretaria.ocorrencias", "secretaria.cursa_curso", "secretaria.academicos"}},

        {"Alterar Login",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             // Both the staff and the person rows go back to jlima, so every try changes the same
             // login to joao.lima.
             FBanco.executar("UPDATE cogep.funcionarios SET login = 'jlima' WHERE id = 910;"
                             "UPDATE public.pessoas SET login = 'jlima' WHERE id = 910;");
             // The ids follow the rows initTestCase wrote with id 910 in both tables.
             auto d = std::make_unique<TfrmFuncionarioLogin>(s, "João Lima", 910, 910);
             d->show();
             d->edtLogin->setText("joao.lima");
             return d;
         },
         [](QWidget &tela, TMensagensTeste &) {
             QTest::mouseClick(static_cast<TfrmFuncionarioLogin &>(tela).btSalvar, Qt::LeftButton);
         },
         {"cogep.funcionarios", "public.pessoas"}},

        {"oferta: cancelar uma turma",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // The class starts closed into the history, so cancelling it has history entries and
             // links to remove.
             reabrirTurma(true);
             auto tela = std::make_unique<TfrmTurmaOferta>(s);
             tela->setAttribute(Qt::WA_DeleteOnClose, false);
             tela->show();
             // Regime 3, year 2020 and the fixture's period fill the offer list in which the class
             // row is then selected.
             tela->cbRegime->setCurrentIndex(tela->cbRegime->findData(3));
             tela->cbAno->setCurrentIndex(tela->cbAno->findData(2020));
             tela->cbPeriodoLetivo->setCurrentIndex(tela->cbPeriodoLetivo->findData(FPeriodo));
             linhaDaTurma(tela->Lista, tela->grid);
             return tela;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             // Two confirmations are answered Yes, and the resolution dialog that opens between
             // them gets RES 7/2020 and continues.
             msgs.responder(QMessageBox::Yes);
             msgs.aoAbrirDialogo([](QDialog &d) {
                 static_cast<TfrmInformarResolucao &>(d).edtResolucao->setText("RES 7/2020");
                 static_cast<TfrmInformarResolucao &>(d).btContinuar->click();
             });
             msgs.responder(QMessageBox::Yes);
             static_cast<TfrmTurmaOferta &>(tela).btCancelarOferta->click();
         },
         {"secretaria.turmas", "secretaria.turmas_cancelamento", "secretaria.matriculas", "secretaria.historicos",
          "secretaria.historicos_equivalencia"}},

        // the class row's closing time (hours and minutes) may differ from one try to the next, so the
        // class's own table is left out of the comparison; its groups tell it was closed
        {"turmas do professor: encerrar uma turma",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // The class starts open, and the teacher's screen for 910 lists it.
             reabrirTurma(false);
             auto tela = std::make_unique<TfrmTurmas>(s, 910);
             tela->show();
             linhaDaTurma(tela->Lista, tela->grid);
             return tela;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             // The closing is acknowledged with Ok.
             msgs.responder(QMessageBox::Ok);
             static_cast<TfrmTurmas &>(tela).btEncerrarTurma->click();
         },
         {"secretaria.grupos", "secretaria.matriculas", "secretaria.historicos", "secretaria.historicos_equivalencia"}},
    };
    // The order here is the order of the data rows; a new group appended at the end leaves the
    // indices of earlier operations unchanged.
    return lista + operacoesEstruturas() + operacoesFaculdades() + operacoesHistorico() + operacoesCursos()
        + operacoesAproveitamento() + operacoesCursos2() + operacoesMatricula() + operacoesLote()
        + operacoesVestibular() + operacoesEncerramento() + operacoesChamadas() + operacoesRequisitos()
        + operacoesImportacao() + operacoesExclusao();
}

// Operations on Ana's history screen and its editor, each starting from fixed rows 9800 or 9810.
QList<TOperacaoFalha> TstFalhaParcial::operacoesHistorico() const
{
    // an entry of the student's history with one link, and an hours record with one programme
    const QString entrada =
        QStringLiteral("DELETE FROM secretaria.historicos_equivalencia WHERE historico_id = 9800;"
                       "DELETE FROM secretaria.historicos WHERE id = 9800;"
                       "INSERT INTO secretaria.historicos (id, cursa_curso_id, codigo_disciplina, nome_disciplina, "
                       "ch_total, tipo_disciplina, ano, semestre, nota, resultado) VALUES (9800, %1, 'ET101', "
                       "'CÁLCULO AVULSO', 60, 'OBR', 2019, 2, 6, 'AP');"
                       "INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id) "
                       "VALUES (9800, %2);")
            .arg(FAluno.cursaCurso)
            .arg(FGrade);
    // Deletes the hours record's programme and state rows before the record, then inserts the
    // record before the rows that name it: 20 approved hours with one 20-hour programme.
    const QString horas =
        QStringLiteral("DELETE FROM secretaria.programas_complementares WHERE horas_complementares_id = 9810;"
                       "DELETE FROM secretaria.situacao_horas_complementares WHERE horas_complementares_id = 9810;"
                       "DELETE FROM secretaria.horas_complementares WHERE id = 9810;"
                       "INSERT INTO secretaria.horas_complementares (id, cursa_curso_id, horas_aprovadas) "
                       "VALUES (9810, %1, 20);"
                       "INSERT INTO secretaria.situacao_horas_complementares (horas_complementares_id) VALUES (9810);"
                       "INSERT INTO secretaria.programas_complementares (id, horas_complementares_id, titulo, inicio, "
                       "fim, carga_horaria) VALUES (9811, 9810, 'MONITORIA', '2020-03-01', '2020-06-30', 20);")
            .arg(FAluno.cursaCurso);
    // Moves the list cursor until its key is 9800; the count bound stops the loop after every row
    // even when 9800 is absent.
    auto abrirHistorico = [this](TSessao &s) {
        auto tela = std::make_unique<TfrmHistoricos>(s, FAluno.cursaCurso);
        tela->show();
        for (int i = 0; i < tela->Lista->quantidade() && tela->Lista->chaveAtual().toInt() != 9800; ++i)
            tela->Lista->mover(1);
        return tela;
    };
    return {
        {"histórico: alterar uma disciplina",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // The entry is rewritten before opening the editor, so its grade always goes from 6
             // to 9.5.
             FBanco.executar(entrada);
             auto d = std::make_unique<TfrmEditHistorico>(s, FCurso.estrutura, 9800, FAluno.cursaCurso,
                                                          QStringLiteral("ANA LIMA"));
             d->show();
             d->edtNota->setValue(9.5);
             return d;
         },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TfrmEditHistorico &>(tela).btSalvar->click(); },
         {"secretaria.historicos", "secretaria.historicos_equivalencia"}},

        {"histórico: remover uma disciplina",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // The same entry 9800 is rebuilt, then selected on the history screen for removal.
             FBanco.executar(entrada);
             return abrirHistorico(s);
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TfrmHistoricos &>(tela).btRemoverDisciplina->click();
         },
         {"secretaria.historicos", "secretaria.historicos_equivalencia", "secretaria.dispensas_historico"}},

        {"histórico: remover horas complementares",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             FBanco.executar(horas);
             return abrirHistorico(s);
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             // findChild returns the first hours page found among the screen's children.
             tela.findChild<THorasComplementaresPagina *>()->btExcluir->click();
         },
         {"secretaria.programas_complementares", "secretaria.horas_complementares",
          "secretaria.situacao_horas_complementares"}},
    };
}

// Operations on Ana's credit-transfer resolution 9900, each starting from resolucao with a given
// situation.
QList<TOperacaoFalha> TstFalhaParcial::operacoesAproveitamento() const
{
    const QString cc = QString::number(FAluno.cursaCurso);
    // resolution 9900 in a given state, with nothing credited, and the student's enrolment active again
    const auto resolucao = [=, this](int situacao) {
        FBanco.executar(
            QStringLiteral(
                "DELETE FROM secretaria.requisicao_disciplina WHERE requisicao_dispensa_id = 9900;"
                "DELETE FROM secretaria.dispensas_historico WHERE dispensa_id IN (SELECT id FROM "
                "secretaria.dispensas WHERE dispensa_resolucao_id = 9900);"
                "DELETE FROM secretaria.historicos_equivalencia WHERE historico_id IN (SELECT id FROM "
                "secretaria.historicos WHERE cursa_curso_id = %1 AND resultado = 'DS');"
                "DELETE FROM secretaria.historicos WHERE cursa_curso_id = %1 AND resultado = 'DS';"
                "DELETE FROM secretaria.dispensas WHERE dispensa_resolucao_id = 9900;"
                "DELETE FROM secretaria.requisicao_dispensa WHERE id = 9900;"
                "DELETE FROM secretaria.dispensas_resolucao WHERE id = 9900;"
                "INSERT INTO secretaria.dispensas_resolucao (id, cursa_curso_id, situacao, resolucao) "
                "VALUES (9900, %1, %2, 'RES 1/2020');"
                "INSERT INTO secretaria.requisicao_dispensa (id, numero, cursa_curso_id, periodo_letivo_id, "
                "dispensa_resolucao_id) VALUES (9900, 9900, %1, %3, 9900);"
                "INSERT INTO secretaria.requisicao_disciplina (requisicao_dispensa_id, disciplina, ch_total, "
                "deferido) VALUES (9900, 'CÁLCULO I', 60, true);"
                "UPDATE secretaria.matriculas SET situacao = 1, observacao = NULL WHERE id = %4;"
                "UPDATE secretaria.cursa_curso SET prc_concluida_com_mat = NULL, prc_concluida_sem_mat = NULL "
                "WHERE id = %1;")
                .arg(cc)
                .arg(situacao)
                .arg(FPeriodo)
                .arg(FMatricula));
    };
    // CÁLCULO credited under resolution 9900 by one outside discipline
    const QString creditada =
        QStringLiteral("INSERT INTO secretaria.dispensas (id, dispensa_resolucao_id, instituicao, curso, disciplina, "
                       "ch_total, ano) VALUES (9901, 9900, 'UNIVERSIDADE DO LITORAL', 'ENGENHARIA', 'CÁLCULO I', 60, "
                       "2019);"
                       "INSERT INTO secretaria.historicos (id, cursa_curso_id, disciplina_id, codigo_disciplina, "
                       "nome_disciplina, ch_total, tipo_disciplina, ano, semestre, resultado) SELECT 9902, %1, "
                       "e.disciplina_id, 'ET101', 'CÁLCULO', 30, 'ELT', 2020, 1, 'DS' FROM "
                       "secretaria.grade_disciplinar g JOIN secretaria.ementas e ON e.id = g.ementa_id WHERE g.id = %2;"
                       "INSERT INTO secretaria.historicos_equivalencia (historico_id, grade_disciplinar_id) "
                       "VALUES (9902, %2);"
                       "INSERT INTO secretaria.dispensas_historico (dispensa_id, historico_id) VALUES (9901, 9902);")
            .arg(cc)
            .arg(FGrade);
    // The review screen of resolution 9900 for Ana in 2020, semester 1.
    const auto revisao = [this](TSessao &s) {
        auto tela = std::make_unique<TFrmConferirAproveitamento>(s, FAluno.cursaCurso, 2020, 1, 9900);
        tela->show();
        return tela;
    };
    // The tables a credit changes; several operations compare these with more added.
    const QStringList credito{"secretaria.dispensas", "secretaria.dispensas_historico", "secretaria.historicos",
                              "secretaria.historicos_equivalencia"};
    return {
        {"aproveitamento: salvar dispensas",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // State 3 with no credit yet; the dialog is given the rights the session user holds
             // on the transfer screen.
             resolucao(3);
             TPermissoes p(s);
             p.carregar(s.Fusuario, "aproveitamento_estudos", "Cadastro", TSessao::NomeSistema);
             auto d = std::make_unique<TfrmEditDispensas>(s, FAluno.cursaCurso, 9900, 2020, 1, QStringList(), p);
             d->show();
             // Ticks the row whose grade is CÁLCULO's; the grid row r is taken to match entry r of
             // disciplinasKwen.
             for (int r = 0; r < d->disciplinasKwen().size(); ++r)
                 if (d->disciplinasKwen()[r].grade == FGrade)
                     d->gridKwen->item(r, 0)->setCheckState(Qt::Checked);
             // Two outside disciplines of the same institution, of 60 and 30 hours.
             d->adicionarFora({0, 2019, "UNIVERSIDADE DO LITORAL", "ENGENHARIA", "CÁLCULO I", 60});
             d->adicionarFora({0, 2019, "UNIVERSIDADE DO LITORAL", "ENGENHARIA", "CÁLCULO II", 30});
             return d;
         },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TfrmEditDispensas &>(tela).btSalvarFechar->click(); },
         credito},

        {"aproveitamento: encerrar processo",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // A credited resolution in state 3 is the one that gets closed.
             resolucao(3);
             FBanco.executar(creditada);
             return revisao(s);
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TFrmConferirAproveitamento &>(tela).btEncerrar->click();
         },
         {"secretaria.dispensas_resolucao", "secretaria.matriculas", "secretaria.cursa_curso"}},

        {"aproveitamento: reabrir processo",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // State 2 with a credit in place; reopening touches the credit tables as well as the
             // resolution, its request and the bond.
             resolucao(2);
             FBanco.executar(creditada);
             return revisao(s);
         },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TFrmConferirAproveitamento &>(tela).btReabrir->click(); },
         credito
             + QStringList{"secretaria.dispensas_resolucao", "secretaria.requisicao_disciplina",
                           "secretaria.cursa_curso"}},

        {"aproveitamento: remover disciplina",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // A credited resolution in state 3 whose one credit is removed after a Yes.
             resolucao(3);
             FBanco.executar(creditada);
             return revisao(s);
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TFrmConferirAproveitamento &>(tela).btRemover->click();
         },
         credito},
    };
}

// Operations on curricular structures of the fixture's course.
QList<TOperacaoFalha> TstFalhaParcial::operacoesEstruturas() const
{
    const QString cc = QString::number(FAluno.cursaCurso);
    // the structure to delete, with entries tied by a prerequisite and an equivalence
    const QString estruturaParaExcluir =
        QStringLiteral(
            "DELETE FROM secretaria.equivalencias_de WHERE equivalencia_id = 960;"
            "DELETE FROM secretaria.equivalencias_para WHERE equivalencia_id = 960;"
            "DELETE FROM secretaria.equivalencias WHERE id = 960;"
            "DELETE FROM secretaria.requisitos WHERE grade_id IN (9601, 9602);"
            "DELETE FROM secretaria.estruturas_grades WHERE estrutura_curricular_id = 9600;"
            "DELETE FROM secretaria.estruturas_curriculares WHERE id = 9600;"
            "INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, numero, estado) VALUES (9600, %1, "
            "2015, 1, 0);"
            "INSERT INTO secretaria.estruturas_grades (id, estrutura_curricular_id, grade_disciplinar_id) "
            "VALUES (9601, 9600, %2), (9602, 9600, %2);"
            "INSERT INTO secretaria.requisitos (grade_id, requisito_id) VALUES (9602, 9601);"
            "INSERT INTO secretaria.equivalencias (id, tipo) VALUES (960, 'E');"
            "INSERT INTO secretaria.equivalencias_de (equivalencia_id, estrutura_grade_id) VALUES (960, 9601);"
            "INSERT INTO secretaria.equivalencias_para (equivalencia_id, estrutura_grade_id) VALUES (960, 9602);")
            .arg(FCurso.curso)
            .arg(FGrade);
    return {
        {"estruturas: mover acadêmicos para uma estrutura",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // Clears every history link, puts Ana back on the fixture's structure and removes her
             // IVE occurrences before one is added again.
             FBanco.executar(
                 QStringLiteral("DELETE FROM secretaria.historicos_equivalencia;"
                                "UPDATE secretaria.cursa_curso SET estrutura_curricular_id = %1 WHERE id = %2;"
                                "DELETE FROM secretaria.ocorrencias WHERE cursa_curso_id = %2 AND "
                                "tipo_ocorrencia_id = (SELECT id FROM secretaria.tipos_ocorrencia "
                                "WHERE sigla = 'IVE');")
                     .arg(FCurso.estrutura)
                     .arg(cc));
             // the entry occurrence the list looks for
             TFabricaTeste(FBanco).ocorrencia(FAluno.cursaCurso, "IVE", FPeriodo, QDate(2020, 2, 1));
             // Moves students of the course from their structure to FDestino; the 2020 action of
             // the entry-year menu filters the list before all of it is selected.
             auto d = std::make_unique<TFrmSelecionarAcademicosParaEstrutura>(s, FCurso.curso, FDestino);
             d->show();
             for (QAction *a : d->btAnoIngresso->menu()->actions())
                 if (a->text() == QLatin1String("2020"))
                     a->trigger();
             d->btSelecionarTodos->click();
             return d;
         },
         [](QWidget &tela, TMensagensTeste &) {
             static_cast<TFrmSelecionarAcademicosParaEstrutura &>(tela).btMoverSelecionados->click();
         },
         {"secretaria.cursa_curso", "secretaria.historicos_equivalencia"}},

        {"estruturas: nova estrutura",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             // With no 2031 structure left, every try creates the same first structure of that
             // year.
             FBanco.executar("DELETE FROM secretaria.estruturas_curriculares WHERE ano = 2031");
             auto d = std::make_unique<TfrmNovaEstrutura>(s);
             d->show();
             d->cbCurso->setCurrentIndex(d->cbCurso->findData(FCurso.curso));
             d->edtAno->setValue(2031);
             // Only the first hours field is filled, with 3000.
             d->edtHoras.first()->setValue(3000);
             return d;
         },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TfrmNovaEstrutura &>(tela).btSalvar->click(); },
         // its audit row goes in the same transaction, but the row keeps the minute it was written in,
         // so two whole runs would differ: the structure row stands for both
         {"secretaria.estruturas_curriculares"}},

        {"estruturas: excluir uma estrutura",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             FBanco.executar(estruturaParaExcluir);
             auto l = std::make_unique<TfrmEstruturasCurriculares>(s);
             l->show();
             // Selects the row whose first column holds 9600.
             const QAbstractItemModel *m = l->grid->model();
             for (int r = 0; r < m->rowCount(); ++r)
                 if (m->index(r, 0).data().toInt() == 9600)
                     l->grid->setCurrentIndex(m->index(r, 0));
             return l;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TfrmEstruturasCurriculares &>(tela).btExcluir->click();
         },
         {"secretaria.estruturas_curriculares", "secretaria.estruturas_grades", "secretaria.requisitos",
          "secretaria.equivalencias", "secretaria.equivalencias_de", "secretaria.equivalencias_para"}},

        {"estruturas: importar outra estrutura",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             // Structure 9700 is emptied so the import always fills it from scratch.
             FBanco.executar("DELETE FROM secretaria.estruturas_grades WHERE estrutura_curricular_id = 9700");
             auto d = std::make_unique<TfrmImportarEstrutura>(s, 9700);
             d->show();
             // Selects, as the source, the search row whose id is the fixture's structure.
             const TModeloLista *m = d->QProcurar->modelo();
             for (int r = 0; r < m->rowCount(); ++r)
                 if (m->record(r).value("id").toInt() == FCurso.estrutura)
                     d->grid->setCurrentIndex(m->index(r, 0));
             return d;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TfrmImportarEstrutura &>(tela).btImportar->click();
         },
         {"secretaria.estruturas_grades"}},
    };
}

// Creating a faculty and creating or removing a coordination term.
QList<TOperacaoFalha> TstFalhaParcial::operacoesFaculdades() const
{
    return {
        {"faculdade: nova faculdade da universidade",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             // Code 77 must be free for the new faculty on every try.
             FBanco.executar("DELETE FROM secretaria.faculdades WHERE codigo = '77'");
             auto t = std::make_unique<TfrmFaculdade>(s, TfrmFaculdade::Modo::Proprias);
             t->setAttribute(Qt::WA_DeleteOnClose, false);
             t->show();
             // Novo clears the form for a new record before the fields are typed.
             t->btNovo->click();
             t->edtCodigo->setText("77");
             t->edtSigla->setText("FNOVA");
             t->memNome->setPlainText("FACULDADE NOVA");
             t->memArea->setPlainText("HUMANAS");
             return t;
         },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TfrmFaculdade &>(tela).btSalvar->click(); },
         {"secretaria.faculdades", "secretaria.unidades_kwen"}},

        {"coordenadores: salvar um termo",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             // Registrations stop pointing at coordinator rows before those rows are deleted; then
             // one open term from 2020 becomes FRegistro's coordinator.
             FBanco.executar("UPDATE secretaria.registros_curso SET coordenador_id = NULL;"
                             "DELETE FROM secretaria.coordenadores;");
             FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = %1 WHERE id = %2")
                                 .arg(termo("2020-01-01", {}))
                                 .arg(FRegistro));
             // A new term (no id) for FRegistro with FDocente starting 2024-03-01, while the 2020
             // term is still open.
             auto e = std::make_unique<TfrmEditCoordenadores>(s, QVariant(), true);
             e->setAttribute(Qt::WA_DeleteOnClose, false);
             e->show();
             e->cbCurso->setCurrentIndex(e->cbCurso->findData(FRegistro));
             e->edtCoordenador->definir(s.Conexao, FDocente);
             e->dtInicio->setDate(QDate(2024, 3, 1));
             return e;
         },
         [](QWidget &tela, TMensagensTeste &) {
             QTest::mouseClick(static_cast<TfrmEditCoordenadores &>(tela).btSalvar, Qt::LeftButton);
         },
         {"secretaria.coordenadores", "secretaria.registros_curso"}},

        {"coordenadores: remover o termo vigente",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             FBanco.executar("UPDATE secretaria.registros_curso SET coordenador_id = NULL;"
                             "DELETE FROM secretaria.coordenadores;");
             // A closed term of 2018-2019 and an open one from 2020; only the open one is the
             // registration's coordinator and gets removed.
             termo("2018-01-01", "2019-12-31");
             const int vigente = termo("2020-01-01", {});
             FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = %1 WHERE id = %2")
                                 .arg(vigente)
                                 .arg(FRegistro));
             auto l = std::make_unique<TfrmCoordenadores>(s);
             l->show();
             // Selects the list row of the open term.
             for (int i = 0; i < l->Lista->quantidade(); ++i)
                 if (l->Lista->modelo()->record(i).value("id").toInt() == vigente)
                     l->grid->setCurrentIndex(l->Lista->modelo()->index(i, 0));
             return l;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmCoordenadores &>(tela).btExcluir, Qt::LeftButton);
         },
         {"secretaria.coordenadores", "secretaria.registros_curso"}},
    };
}

// A new EAD course with its pole, and a new registration in a course's history.
QList<TOperacaoFalha> TstFalhaParcial::operacoesCursos() const
{
    return {
        {"cursos: novo curso EAD com o seu polo",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             // Clears the EAD01 course's current registration and then deletes its poles, units,
             // registrations and the course, children first; makes sure the fixture's faculty has
             // a unit row and that a pole exists for the lowest city id, both only when missing.
             FBanco.executar(
                 QStringLiteral("UPDATE secretaria.cursos SET registro_atual = NULL WHERE codigo = 'EAD01';"
                                "DELETE FROM secretaria.curso_polo WHERE curso_id IN (SELECT id FROM secretaria.cursos "
                                "WHERE codigo = 'EAD01');"
                                "DELETE FROM secretaria.unidades_kwen WHERE curso_id IN (SELECT id FROM "
                                "secretaria.cursos WHERE codigo = 'EAD01');"
                                "DELETE FROM secretaria.registros_curso WHERE curso_id IN (SELECT id FROM "
                                "secretaria.cursos WHERE codigo = 'EAD01');"
                                "DELETE FROM secretaria.cursos WHERE codigo = 'EAD01';"
                                "INSERT INTO secretaria.unidades_kwen (tipo, faculdade_id) SELECT 'F', %1 WHERE NOT "
                                "EXISTS (SELECT 1 FROM secretaria.unidades_kwen WHERE faculdade_id = %1);"
                                "INSERT INTO secretaria.polos_ead (cidade_id) SELECT min(id) FROM public.cidade "
                                "ON CONFLICT DO NOTHING;")
                     .arg(FCurso.faculdade));
             // An empty id opens the editor for a new course.
             auto e = std::make_unique<TfrmEditCurso>(s, QVariant());
             e->setAttribute(Qt::WA_DeleteOnClose, false);
             e->show();
             e->cbFaculdade->setCurrentIndex(e->cbFaculdade->findData(FCurso.faculdade));
             e->cbRegime->setCurrentIndex(e->cbRegime->findText("EAD"));
             e->edtCodigo->setText("EAD01");
             e->edtNome->setText("PEDAGOGIA EAD");
             e->dtInicio->setDate(QDate(2022, 2, 1));
             return e;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             // Saving opens the pole dialog, where one pole is added before it is closed.
             msgs.aoAbrirDialogo([](QDialog &d) {
                 auto &p = static_cast<TfrmPoloCurso &>(d);
                 p.btAdicionar->click();
                 p.btFechar->click();
             });
             QTest::mouseClick(static_cast<TfrmEditCurso &>(tela).btSalvar, Qt::LeftButton);
         },
         {"secretaria.cursos", "secretaria.registros_curso", "secretaria.unidades_kwen", "secretaria.curso_polo"}},

        {"cursos: novo registro no histórico do curso",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             // One registration only, closed at the end of 2023, so the new one starting
             // 2024-02-01 follows it.
             soORegistroDaFixture();
             FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET fim_funcionamento = '2023-12-31' "
                                            "WHERE id = %1")
                                 .arg(FRegistro));
             auto h = std::make_unique<TfrmHistoricoCurso>(s, FCurso.curso);
             h->setAttribute(Qt::WA_DeleteOnClose, false);
             h->show();
             h->btNovo->click();
             h->dtInicio->setDate(QDate(2024, 2, 1));
             return h;
         },
         [](QWidget &tela, TMensagensTeste &) {
             QTest::mouseClick(static_cast<TfrmHistoricoCurso &>(tela).btSalvar, Qt::LeftButton);
         },
         {"secretaria.registros_curso", "secretaria.cursos", "secretaria.cursa_curso"}},
    };
}

// Points the course's bonds and its current registration at FRegistro before deleting every other
// registration of the course, since those rows may still name them.
void TstFalhaParcial::soORegistroDaFixture() const
{
    FBanco.executar(
        QStringLiteral("UPDATE secretaria.cursa_curso SET registro_curso_id = %1 WHERE registro_curso_id IN "
                       "(SELECT id FROM secretaria.registros_curso WHERE curso_id = %2);"
                       "UPDATE secretaria.cursos SET registro_atual = %1 WHERE id = %2;"
                       "DELETE FROM secretaria.registros_curso WHERE curso_id = %2 AND id <> %1;")
            .arg(FRegistro)
            .arg(FCurso.curso));
}

// Formations of the fixture's course and the hours of two of its registrations.
QList<TOperacaoFalha> TstFalhaParcial::operacoesCursos2() const
{
    // the course's formations gone, and a degree with one qualification to add
    const auto semFormacoes = [this] {
        FBanco.executar(QStringLiteral("DELETE FROM secretaria.estruturas_carga_horaria WHERE curso_formacao_id IN "
                                       "(SELECT id FROM secretaria.cursos_formacao WHERE curso_id = %1);"
                                       "DELETE FROM secretaria.cursos_formacao WHERE curso_id = %1;"
                                       "INSERT INTO secretaria.grau_formacao (id, nome) VALUES (9800, 'LICENCIATURA') "
                                       "ON CONFLICT DO NOTHING;"
                                       "INSERT INTO secretaria.qualificacoes (id, nome, tipo, grau_id) VALUES "
                                       "(9800, 'PROFESSOR', 'E', 9800) ON CONFLICT DO NOTHING;")
                            .arg(FCurso.curso));
    };
    // The tables a formation change touches.
    const QStringList tabelasFormacao{"secretaria.cursos_formacao", "secretaria.estruturas_carga_horaria"};
    return {
        {"cursos: formação adicionada com as horas de cada estrutura",
         [this, semFormacoes](TSessao &s) -> std::unique_ptr<QWidget> {
             semFormacoes();
             auto t = std::make_unique<TfrmFormacaoQualificacaoCurso>(s, FCurso.curso);
             t->show();
             // activated is emitted by hand, as setCurrentIndex does not emit it, so the screen
             // reacts as to a chosen formation before the qualification 9800 is picked.
             t->cbFormacao->setCurrentIndex(t->cbFormacao->findData(9800));
             emit t->cbFormacao->activated(t->cbFormacao->currentIndex());
             t->cbQualificacao->setCurrentIndex(t->cbQualificacao->findData(9800));
             return t;
         },
         [](QWidget &tela, TMensagensTeste &) {
             QTest::mouseClick(static_cast<TfrmFormacaoQualificacaoCurso &>(tela).btAdicionar, Qt::LeftButton);
         },
         tabelasFormacao},

        {"cursos: formação removida com as suas horas",
         [this, semFormacoes](TSessao &s) -> std::unique_ptr<QWidget> {
             semFormacoes();
             // Formation 9800 of the course and one hours row for each of the course's structures,
             // which the removal must take with it.
             FBanco.executar(QStringLiteral("INSERT INTO secretaria.cursos_formacao (curso_id, qualificacao_id) VALUES "
                                            "(%1, 9800);"
                                            "INSERT INTO secretaria.estruturas_carga_horaria (estrutura_curricular_id, "
                                            "curso_formacao_id) SELECT ec.id, cf.id FROM "
                                            "secretaria.estruturas_curriculares ec JOIN secretaria.cursos_formacao cf "
                                            "ON cf.curso_id = ec.curso_id WHERE ec.curso_id = %1;")
                                 .arg(FCurso.curso));
             auto t = std::make_unique<TfrmFormacaoQualificacaoCurso>(s, FCurso.curso);
             t->show();
             return t;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmFormacaoQualificacaoCurso &>(tela).btRemover, Qt::LeftButton);
         },
         tabelasFormacao},

        {"cursos: horas de dois registros alteradas juntas",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             // FRegistro with 2000 hours and open, plus an older closed registration ANTIGO with
             // 1800 hours.
             soORegistroDaFixture();
             FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET ch_obrigatoria = 2000, "
                                            "fim_funcionamento = NULL WHERE id = %1;"
                                            "INSERT INTO secretaria.registros_curso (curso_id, nome, ch_obrigatoria, "
                                            "inicio_funcionamento, fim_funcionamento) VALUES (%2, 'ANTIGO', 1800, "
                                            "'2005-02-01', '2015-12-31');")
                                 .arg(FRegistro)
                                 .arg(FCurso.curso));
             auto t = std::make_unique<TfrmRegistrosCurso>(s, FCurso.curso);
             t->setAttribute(Qt::WA_DeleteOnClose, false);
             t->show();
             t->btAlterar->click();
             // Column 2 of rows 0 and 1 gets 2400 plus the row number: 2400 and 2401.
             for (int linha : {0, 1})
                 t->modelo->item(linha, 2)->setData(2400 + linha, Qt::EditRole);
             return t;
         },
         [](QWidget &tela, TMensagensTeste &) {
             QTest::mouseClick(static_cast<TfrmRegistrosCurso &>(tela).btSalvar, Qt::LeftButton);
         },
         {"secretaria.registros_curso"}},
    };
}

// A second enrolment 9900 of Ana, acted on from the enrolment screen and from the class list.
QList<TOperacaoFalha> TstFalhaParcial::operacoesMatricula() const
{
    // a second enrolment of the student in the group of the first, with a history entry and its link when asked
    const auto preparar = [this](bool comHistorico) {
        // Deletes 9900 with its history first, then copies FMatricula's bond and group into a new
        // 9900 that is active, with closed grade 0 and final grade 7.
        FBanco.executar(
            QStringLiteral("DELETE FROM secretaria.historicos_equivalencia WHERE historico_id IN (SELECT id FROM "
                           "secretaria.historicos WHERE matricula_id = 9900);"
                           "DELETE FROM secretaria.historicos WHERE matricula_id = 9900;"
                           "DELETE FROM secretaria.matriculas WHERE id = 9900;"
                           "INSERT INTO secretaria.matriculas (id, cursa_curso_id, grupo_id, situacao, nota_fechada, "
                           "nota_final) SELECT 9900, cursa_curso_id, grupo_id, 1, 0, 7 FROM secretaria.matriculas "
                           "WHERE id = %1;")
                .arg(FMatricula));
        // Entry 9901 marked AP for 9900 with its link to CÁLCULO, for the cancellation that must
        // remove it.
        if (comHistorico)
            FBanco.executar(QStringLiteral("INSERT INTO secretaria.historicos (id, cursa_curso_id, matricula_id, "
                                           "codigo_disciplina, ano, semestre, resultado) VALUES (9901, %1, 9900, "
                                           "'ET101', 2020, 1, 'AP');"
                                           "INSERT INTO secretaria.historicos_equivalencia (historico_id, "
                                           "grade_disciplinar_id) VALUES (9901, %2);")
                                .arg(FAluno.cursaCurso)
                                .arg(FGrade));
    };
    // the enrolment screen with the second enrolment selected (its group has no timetable)
    const auto abrirMatriculas = [this](TSessao &s) {
        auto tela = std::make_unique<TFrmMatricular>(s, FAluno.cursaCurso);
        tela->show();
        for (int i = 0; i < tela->lstSemHorario->count(); ++i)
            if (tela->lstSemHorario->item(i)->data(Qt::UserRole).toInt() == 9900)
                tela->lstSemHorario->setCurrentRow(i);
        return tela;
    };
    // The tables an enrolment change touches.
    const QStringList tabelas = {"secretaria.matriculas", "secretaria.historicos",
                                 "secretaria.historicos_equivalencia"};
    return {
        {"matrícula: cancelar com a entrada do histórico",
         [=](TSessao &s) -> std::unique_ptr<QWidget> {
             preparar(true);
             return abrirMatriculas(s);
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             // The cancellation asks once (Yes) and then reports (Ok).
             msgs.responder(QMessageBox::Yes);
             msgs.responder(QMessageBox::Ok);
             static_cast<TFrmMatricular &>(tela).btCancelarMatricula->click();
         },
         tabelas},

        {"matrícula: processar a nota",
         [=](TSessao &s) -> std::unique_ptr<QWidget> {
             preparar(false);
             return abrirMatriculas(s);
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TFrmMatricular &>(tela).btProcessarNota->click();
         },
         tabelas},

        {"matrícula: remover pela lista da turma",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             preparar(false);
             // The class list opens on 9900's group and moves to 9900; the count bound stops the
             // walk when it is absent.
             const int grupo =
                 FBanco.valor(QStringLiteral("SELECT grupo_id FROM secretaria.matriculas WHERE id = 9900")).toInt();
             auto tela = std::make_unique<TfrmMatriculaTurma>(s, grupo);
             tela->show();
             for (int i = 0; i < tela->Lista->quantidade() && tela->Lista->chaveAtual().toInt() != 9900; ++i)
                 tela->Lista->mover(1);
             return tela;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TfrmMatriculaTurma &>(tela).btRemoverMatricula->click();
         },
         tabelas},
    };
}

// Batch enrolment and the exclusion of students who did not renew.
QList<TOperacaoFalha> TstFalhaParcial::operacoesLote() const
{
    // A class of its own for the batch, rights on the batch and exclusion controls, and the period after
    // the fixture's, in which Bruno (enrolled in the fixture's period) did not renew.
    const auto cenario = [this] {
        const int grupo = FBanco.valor("SELECT min(grupo_id) FROM public.funcionario_grupo WHERE siape = '1001'")
                              .toInt();
        TFabricaTeste f(FBanco);
        f.direito(grupo, "1001", "matricular_lote", "Operacoes", true, true, true, true);
        f.direito(grupo, "1001", "EXCLUIR_SEM_MATRICULA", "Operacoes", true, true, true, true);
        f.direito(grupo, "1001", "lista_chamada", "Operacoes", true, true, true, true);
        FBanco.executar(
            QStringLiteral(
                "INSERT INTO secretaria.periodos_letivos (ano_letivo_id, semestre, tipo) SELECT ano_letivo_id, 2, 'RL' "
                "FROM secretaria.periodos_letivos WHERE id = %1 ON CONFLICT DO NOTHING;"
                "INSERT INTO secretaria.ocorrencias (cursa_curso_id, tipo_ocorrencia_id, data, ano, semestre, "
                "periodo_letivo_id) SELECT cc.id, 42, DATE '2020-02-10', 2020, 1, %1 FROM secretaria.cursa_curso cc "
                "WHERE cc.rga = '2020ENG12' ON CONFLICT DO NOTHING;"
                "DELETE FROM secretaria.ocorrencias WHERE tipo_ocorrencia_id = 7;")
                .arg(FPeriodo));
        // The class is created only when no grade of ET150 exists yet, so repeated tries reuse it.
        if (FBanco
                .valor("SELECT count(*) FROM secretaria.grade_disciplinar g JOIN secretaria.ementas e ON e.id = "
                       "g.ementa_id JOIN secretaria.disciplinas d ON d.id = e.disciplina_id WHERE d.codigo = 'ET150'")
                .toInt()
            == 0)
            f.turma(f.disciplinaNaEstrutura(FCurso.estrutura, "ET150", "LÓGICA", 60), FPeriodo, FCurso.curso);
        FBanco.executar("DELETE FROM secretaria.matriculas WHERE grupo_id IN (SELECT g.id FROM secretaria.grupos g "
                        "JOIN secretaria.turmas t ON t.id = g.turma_id JOIN secretaria.grade_disciplinar gd ON gd.id = "
                        "t.grade_disciplinar_id JOIN secretaria.ementas e ON e.id = gd.ementa_id JOIN "
                        "secretaria.disciplinas d ON d.id = e.disciplina_id WHERE d.codigo = 'ET150')");
        return FBanco
            .valor(QStringLiteral("SELECT id FROM secretaria.periodos_letivos WHERE ano_letivo_id = (SELECT "
                                  "ano_letivo_id FROM secretaria.periodos_letivos WHERE id = %1) AND semestre "
                                  "= 2")
                       .arg(FPeriodo))
            .toInt();
    };
    // Selects by data and emits activated by hand, as setCurrentIndex does not emit it and the
    // screens fill their next box on it.
    const auto escolher = [](QComboBox *caixa, const QVariant &chave) {
        const int i = caixa->findData(chave);
        caixa->setCurrentIndex(i);
        emit caixa->activated(i);
    };
    return {
        {"lote: matricular Ana e Bruno em lote",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             cenario();
             auto t = std::make_unique<TfrmMatricularEmLote>(s);
             t->setAttribute(Qt::WA_DeleteOnClose, false);
             t->show();
             escolher(t->cbFaculdade, FCurso.faculdade);
             escolher(t->cbCurso, FCurso.curso);
             escolher(t->cbPeriodo, FPeriodo);
             // Ticks column 0 of every row whose column 1 reads LÓGICA.
             for (int l = 0; l < t->modeloDisciplinas->rowCount(); ++l)
                 if (t->modeloDisciplinas->item(l, 1)->text() == QStringLiteral("LÓGICA"))
                     t->modeloDisciplinas->item(l, 0)->setCheckState(Qt::Checked);
             // Each student is picked by the start of the name and added to the batch.
             for (const char *nome : {"ANA LIMA", "BRUNO DIAS"}) {
                 t->cbAcademico->setCurrentIndex(t->cbAcademico->findText(nome, Qt::MatchStartsWith));
                 t->btIncluir->click();
             }
             return t;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmMatricularEmLote &>(tela).btSalvar, Qt::LeftButton);
         },
         {"secretaria.matriculas"}},

        {"lote: excluir os alunos sem matrícula da lista",
         [=](TSessao &s) -> std::unique_ptr<QWidget> {
             // The screen lists the students without enrolment in the period cenario returns.
             auto t = std::make_unique<TfrmAcademicosSemMatricula>(s, cenario());
             t->show();
             return t;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Ok);
             QTest::mouseClick(static_cast<TfrmAcademicosSemMatricula &>(tela).btExcluir, Qt::LeftButton);
         },
         {"secretaria.ocorrencias", "secretaria.cursa_curso"}},

        {"lote: processar as matrículas não renovadas",
         [=](TSessao &s) -> std::unique_ptr<QWidget> {
             const int periodo = cenario();
             auto t = std::make_unique<TfrmProcessarMatricula>(s);
             t->show();
             // Regime 3 and the semester 2 period from cenario.
             escolher(t->cbRegime, 3);
             escolher(t->cbPeriodo, periodo);
             return t;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmProcessarMatricula &>(tela).btExcluir, Qt::LeftButton);
         },
         {"secretaria.ocorrencias", "secretaria.cursa_curso"}},
    };
}

// A new selection process, and the move of free places between two processes.
QList<TOperacaoFalha> TstFalhaParcial::operacoesVestibular() const
{
    // what an earlier try left, and two processes of the fixture's period, the first with three places
    const QString limpar = QStringLiteral(
        "DELETE FROM secretaria.vagas WHERE vestibular_id_origem IN (SELECT id FROM secretaria.vestibulares "
        "WHERE titulo LIKE 'FALHA%');"
        "DELETE FROM secretaria.vestibulares_cursos WHERE vestibular_id IN (SELECT id FROM secretaria.vestibulares "
        "WHERE titulo LIKE 'FALHA%');"
        "DELETE FROM secretaria.vestibulares WHERE titulo LIKE 'FALHA%';");
    return {
        {"vestibular: novo processo com os cursos e as vagas",
         [this, limpar](TSessao &s) -> std::unique_ptr<QWidget> {
             FBanco.executar(limpar);
             auto e = std::make_unique<TfrmEditVestibular>(s, QVariant());
             e->setAttribute(Qt::WA_DeleteOnClose, false);
             e->show();
             e->edtTitulo->setText("FALHA NOVO");
             // Type 1, the fixture's period with activated emitted so the screen reacts, and for
             // every course row the values 2 and 1 in columns 3 and 4.
             e->cbTipo->setCurrentIndex(e->cbTipo->findData(1));
             const int periodo = e->cbPeriodo->findData(FPeriodo);
             e->cbPeriodo->setCurrentIndex(periodo);
             emit e->cbPeriodo->activated(periodo);
             e->mmDisciplinas->setPlainText("QUIMICA");
             e->edtPeriodoProva->setText("01/12/2019 - 02/12/2019");
             for (int linha = 0; linha < e->gdCursos->rowCount(); ++linha) {
                 e->gdCursos->item(linha, 3)->setData(Qt::EditRole, 2);
                 e->gdCursos->item(linha, 4)->setData(Qt::EditRole, 1);
             }
             return e;
         },
         [](QWidget &tela, TMensagensTeste &) {
             QTest::mouseClick(static_cast<TfrmEditVestibular &>(tela).btSalvar, Qt::LeftButton);
         },
         {"secretaria.vestibulares", "secretaria.vestibulares_cursos", "secretaria.vagas"}},

        {"vestibular: transferir vagas livres",
         [this, limpar](TSessao &s) -> std::unique_ptr<QWidget> {
             // Processes 9950 (type 1) and 9951 (type 2) in the period, and three places of
             // FRegistro held by 9950 list 1, one per row of generate_series(1, 3).
             FBanco.executar(
                 limpar
                 + QStringLiteral(
                       "INSERT INTO secretaria.vestibulares (id, titulo, tipo_vestibular_id, "
                       "periodo_letivo_ingresso_id) VALUES (9950, 'FALHA DE', 1, %1), (9951, 'FALHA PARA', 2, %1);"
                       "INSERT INTO secretaria.vagas (registro_curso_id, periodo_letivo_id, vestibular_id_origem, "
                       "tipo_lista_id_origem, vestibular_id_ocupacao, tipo_lista_id_ocupacao) "
                       "SELECT %2, %1, 9950, 1, 9950, 1 FROM generate_series(1, 3);")
                       .arg(FPeriodo)
                       .arg(FRegistro));
             // Moves 2 of those 3 places from list 1 of 9950 to list 5 of 9951, leaving one.
             auto t = std::make_unique<TfrmTransferirVagas>(s, 9950, FRegistro, 0);
             t->setAttribute(Qt::WA_DeleteOnClose, false);
             t->show();
             t->cbTipoDe->setCurrentIndex(t->cbTipoDe->findData(1));
             emit t->cbTipoDe->activated(t->cbTipoDe->currentIndex());
             t->cbPara->setCurrentIndex(t->cbPara->findData(9951));
             t->cbTipoPara->setCurrentIndex(t->cbTipoPara->findData(5));
             t->edtQtde->setValue(2);
             return t;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmTransferirVagas &>(tela).btTransferir, Qt::LeftButton);
         },
         {"secretaria.vagas"}},
    };
}

// Closing and reopening João Lima's class in bulk, and reopening its enrolments.
QList<TOperacaoFalha> TstFalhaParcial::operacoesEncerramento() const
{
    // Adds the closing right to the group of siape 1001.
    const auto direito = [this] {
        const int grupo = FBanco.valor("SELECT min(grupo_id) FROM public.funcionario_grupo WHERE siape = '1001'")
                              .toInt();
        TFabricaTeste(FBanco).direito(grupo, "1001", "encerrar_turmas", "Gerência", true, true, true, true);
    };
    // the closing screen on the fixture's period with João Lima's class ticked
    const auto tela = [this](TSessao &s) {
        auto t = std::make_unique<TfrmEncerramentoTurma>(s);
        t->show();
        t->cbRegime->setCurrentIndex(t->cbRegime->findData(3));
        // The year box is keyed by the period's academic-year id.
        t->cbAno->setCurrentIndex(t->cbAno->findData(FBanco.valor(
            QStringLiteral("SELECT ano_letivo_id FROM secretaria.periodos_letivos WHERE id = %1").arg(FPeriodo))));
        t->cbPeriodoLetivo->setCurrentIndex(t->cbPeriodoLetivo->findData(FPeriodo));
        // Marks the class's practical group.
        t->marcarGrupo(
            FBanco
                .valor(
                    QStringLiteral("SELECT id FROM secretaria.grupos WHERE turma_id = %1 AND tipo = 'P'").arg(FTurma))
                .toInt());
        return t;
    };
    // The tables every closing change touches; the class row joins them only where its closing
    // fields are fixed.
    const QStringList tabelas{"secretaria.grupos", "secretaria.matriculas", "secretaria.historicos",
                              "secretaria.historicos_equivalencia"};
    return {
        // the closing time may differ from one try to the next: the class's own row is left out
        {"encerramento: encerrar as turmas selecionadas",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             // The right, and the class open before closing.
             direito();
             reabrirTurma(false);
             return tela(s);
         },
         [](QWidget &t, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmEncerramentoTurma &>(t).btEncerrarSelecionadas, Qt::LeftButton);
         },
         tabelas},

        {"encerramento: reabrir as turmas selecionadas",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             direito();
             // The class is closed into the history, then its closing fields are set to fixed
             // values (2020-07-01, 18:00, type S), so the class row starts the same on every try
             // and can be compared.
             reabrirTurma(true);
             FBanco.executar(QStringLiteral("UPDATE secretaria.turmas SET encerrado = true, tipo_encerramento = 'S', "
                                            "data_encerramento = DATE '2020-07-01', hora_encerramento = '18:00' "
                                            "WHERE id = %1")
                                 .arg(FTurma));
             return tela(s);
         },
         [](QWidget &t, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmEncerramentoTurma &>(t).btReabrirSelecionadas, Qt::LeftButton);
         },
         QStringList{"secretaria.turmas"} + tabelas},

        {"encerramento: reabrir as matrículas de uma turma",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             reabrirTurma(true);
             FBanco.executar(QStringLiteral("UPDATE secretaria.turmas SET encerrado = true, tipo_encerramento = 'S', "
                                            "data_encerramento = DATE '2020-07-01', hora_encerramento = '18:00' "
                                            "WHERE id = %1")
                                 .arg(FTurma));
             // The reopening dialog opens on the class's lowest group id, with every enrolment
             // ticked.
             auto d = std::make_unique<TfrmReabrirTurmas>(
                 s,
                 FBanco.valor(QStringLiteral("SELECT min(id) FROM secretaria.grupos WHERE turma_id = %1").arg(FTurma)));
             d->setAttribute(Qt::WA_DeleteOnClose, false);
             d->show();
             d->chkMarcarTodos->setChecked(true);
             return d;
         },
         [](QWidget &t, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Ok);
             QTest::mouseClick(static_cast<TfrmReabrirTurmas &>(t).btReabrir, Qt::LeftButton);
         },
         QStringList{"secretaria.turmas"} + tabelas},
    };
}

void TstFalhaParcial::falha_em_cada_instrucao_nao_deixa_nada_pela_metade_data()
{
    // A single int column: the index into operacoes().
    QTest::addColumn<int>("indice");
    const QList<TOperacaoFalha> lista = operacoes();
    for (int i = 0; i < lista.size(); ++i)
        QTest::newRow(qPrintable(lista[i].nome)) << i;
}

void TstFalhaParcial::falha_em_cada_instrucao_nao_deixa_nada_pela_metade()
{
    QFETCH(int, indice);
    // Rebuilds the list and takes entry indice, which names the same operation the row was created
    // from since the list is built the same way each time; "sec" is the staff login from
    // initTestCase.
    TFalhaTeste::verificar(FBanco, operacoes()[indice], QStringLiteral("sec"));
}

// A new call with its list, and closing or deleting a call of process 9961.
QList<TOperacaoFalha> TstFalhaParcial::operacoesChamadas() const
{
    // a process with two places and three candidates, and (when asked for) an open call with its list
    const auto preparar = [this](bool comChamada) {
        // Deletes every row tied to 9961, children first, then recreates the process with 2
        // universal places, two places of FRegistro, import 9961 and three candidates 99611 to
        // 99613 placed 1 to 3; each CPF is the placement padded to 11 digits, so g = 1 gives
        // 00000000001. The args fill %1 period, %2 course, %3 registration.
        FBanco.executar(
            QStringLiteral(
                "DELETE FROM secretaria.lista_chamada WHERE chamada_id IN (SELECT id FROM secretaria.chamadas "
                "WHERE vestibular_id = 9961);"
                "DELETE FROM secretaria.chamadas WHERE vestibular_id = 9961;"
                "DELETE FROM secretaria.classificados WHERE importacao_id = 9961;"
                "DELETE FROM secretaria.importacoes WHERE id = 9961;"
                "DELETE FROM secretaria.vagas WHERE vestibular_id_origem = 9961;"
                "DELETE FROM secretaria.vestibulares_cursos WHERE vestibular_id = 9961;"
                "DELETE FROM secretaria.vestibulares WHERE id = 9961;"
                "INSERT INTO secretaria.vestibulares (id, titulo, tipo_vestibular_id, periodo_letivo_ingresso_id) "
                "VALUES (9961, 'CHAMADAS', 1, %1);"
                "INSERT INTO secretaria.vestibulares_cursos (id, vestibular_id, curso_id, vagas_universal) VALUES "
                "(9961, 9961, %2, 2);"
                "INSERT INTO secretaria.vagas (registro_curso_id, periodo_letivo_id, vestibular_id_origem, "
                "tipo_lista_id_origem, vestibular_id_ocupacao, tipo_lista_id_ocupacao) "
                "SELECT %3, %1, 9961, 1, 9961, 1 FROM generate_series(1, 2);"
                "INSERT INTO secretaria.importacoes (id, vestibular_id, numero_importacao) VALUES (9961, 9961, 1);"
                "INSERT INTO secretaria.classificados (id, importacao_id, vestibulares_cursos_id, tipo_lista_id, "
                "colocacao_curso, cpf) SELECT 99610 + g, 9961, 9961, 1, g, lpad(g::text, 11, '0') "
                "FROM generate_series(1, 3) g;")
                .arg(FPeriodo)
                .arg(FCurso.curso)
                .arg(FRegistro));
        // An open call number 1 of type CVE with multiplier 2, whose list the database routine
        // generates for the newest call of 9961.
        if (comChamada)
            FBanco.executar(QStringLiteral(
                "INSERT INTO secretaria.chamadas (vestibular_id, numero, tipo, multiplicador) "
                "VALUES (9961, 1, 'CVE', 2);"
                "SELECT secretaria.gerar_lista_chamada(max(id)) FROM secretaria.chamadas WHERE vestibular_id = 9961;"));
    };
    // The call list screen with an open call, shared by the close and delete operations.
    const auto lista = [preparar](TSessao &s) -> std::unique_ptr<QWidget> {
        preparar(true);
        auto l = std::make_unique<TfrmListaChamada>(s, 9961);
        l->show();
        return l;
    };
    // The tables a call change touches.
    const QStringList tabelas = {"secretaria.chamadas", "secretaria.lista_chamada", "secretaria.vagas"};
    return {
        {"chamada: nova chamada com a sua lista",
         [preparar](TSessao &s) -> std::unique_ptr<QWidget> {
             preparar(false);
             auto e = std::make_unique<TfrmEditListaChamada>(s, 9961);
             e->setAttribute(Qt::WA_DeleteOnClose, false);
             e->show();
             // the same period on every try
             e->edtDataInicio->setDate(QDate(2031, 2, 1));
             e->edtDataFim->setDate(QDate(2031, 2, 10));
             return e;
         },
         [](QWidget &tela, TMensagensTeste &) {
             QTest::mouseClick(static_cast<TfrmEditListaChamada &>(tela).btSalvar, Qt::LeftButton);
         },
         tabelas},

        {"chamada: encerrar e liberar as vagas", lista,
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             QTest::mouseClick(static_cast<TfrmListaChamada &>(tela).btEncerrar, Qt::LeftButton);
         },
         tabelas},

        {"chamada: excluir a última", lista,
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Ok);
             QTest::mouseClick(static_cast<TfrmListaChamada &>(tela).btExcluir, Qt::LeftButton);
         },
         tabelas},
    };
}

// A prerequisite, an equivalence between courses and the links of the equivalence map.
QList<TOperacaoFalha> TstFalhaParcial::operacoesRequisitos() const
{
    // An older structure of the fixture's course (9801, entries 9811 and 9812) before the open one (entries
    // 9821 and 9822), and another course whose latest structure has 9852, of another discipline; no
    // prerequisite or equivalence among them. com adds equivalence 9890: 9811 for 9821.
    const auto base = [this](bool com) {
        // Deletes the requirements and equivalences that touch 9821 or 9822: the CTE deletes the
        // "to" rows, uses their returned ids to delete the "from" rows and then the equivalences;
        // the other rows are inserted with ON CONFLICT DO NOTHING, so they are created once and
        // reused. The args fill %1 course, %2 grade, %3 FDestino, %4 faculty.
        FBanco.executar(
            QStringLiteral(
                "DELETE FROM secretaria.requisitos WHERE grade_id IN (9821, 9822);"
                "WITH p AS (DELETE FROM secretaria.equivalencias_para WHERE estrutura_grade_id IN (9821, 9822) "
                "RETURNING equivalencia_id), d AS (DELETE FROM secretaria.equivalencias_de WHERE equivalencia_id IN "
                "(SELECT equivalencia_id FROM p)) DELETE FROM secretaria.equivalencias WHERE id IN "
                "(SELECT equivalencia_id FROM p);"
                "INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, numero, estado) VALUES "
                "(9801, %1, 2013, 1, 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO secretaria.estruturas_grades (id, estrutura_curricular_id, grade_disciplinar_id) VALUES "
                "(9811, 9801, %2), (9812, 9801, %2), (9821, %3, %2), (9822, %3, %2) ON CONFLICT DO NOTHING;"
                "INSERT INTO secretaria.disciplinas (id, codigo, nome, ch_total) VALUES (9850, 'AR101', 'DESENHO', 60) "
                "ON CONFLICT DO NOTHING;"
                "INSERT INTO secretaria.ementas (id, disciplina_id) VALUES (9850, 9850) ON CONFLICT DO NOTHING;"
                "INSERT INTO secretaria.grade_disciplinar (id, ementa_id, tipo) VALUES (9850, 9850, 'OBR') "
                "ON CONFLICT DO NOTHING;"
                "INSERT INTO secretaria.cursos (id, codigo, faculdade_id) VALUES (9850, 'AR9', %4) ON CONFLICT DO "
                "NOTHING;"
                "INSERT INTO secretaria.registros_curso (id, curso_id, nome) VALUES (9850, 9850, 'ARQUITETURA') "
                "ON CONFLICT DO NOTHING;"
                "UPDATE secretaria.cursos SET registro_atual = 9850 WHERE id = 9850;"
                "INSERT INTO secretaria.estruturas_curriculares (id, curso_id, ano, numero, estado) VALUES "
                "(9851, 9850, 2020, 1, 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO secretaria.estruturas_grades (id, estrutura_curricular_id, grade_disciplinar_id) VALUES "
                "(9852, 9851, 9850) ON CONFLICT DO NOTHING;")
                .arg(FCurso.curso)
                .arg(FGrade)
                .arg(FDestino)
                .arg(FCurso.faculdade));
        // Equivalence 9890 from 9811 to 9821, for the operations that add to or take from an
        // existing link.
        if (com)
            FBanco.executar("INSERT INTO secretaria.equivalencias (id, tipo) VALUES (9890, 'E');"
                            "INSERT INTO secretaria.equivalencias_de VALUES (9890, 9811);"
                            "INSERT INTO secretaria.equivalencias_para VALUES (9890, 9821)");
    };
    // The tables an equivalence change touches.
    const QStringList equivalencias = {"secretaria.equivalencias", "secretaria.equivalencias_de",
                                       "secretaria.equivalencias_para"};
    // the map with 9811 or 9812 on the left and 9821 on the right selected
    const auto mapa = [this, base](TSessao &s, bool com, int de, const char *tipo) -> std::unique_ptr<QWidget> {
        base(com);
        auto m = std::make_unique<TfrmMapaEquivalencia>(s, FDestino, 9801, true);
        m->show();
        // The left click comes first, then the right one.
        for (const auto &[esquerda, entrada] : {std::pair{true, de}, {false, 9821}})
            QTest::mouseClick(m->Desenho, Qt::LeftButton, {}, m->Desenho->area(esquerda, entrada).center());
        m->cbTipo->setCurrentText(QString::fromLatin1(tipo));
        return m;
    };
    return {
        {"requisitos: adicionar pré-requisito",
         [this, base](TSessao &s) -> std::unique_ptr<QWidget> {
             base(false);
             // 9822 is the entry receiving a requirement; the row whose id is 9821 is selected as
             // that requirement.
             auto d = std::make_unique<TfrmMontarPreRequisito>(s, FDestino, 9822, false);
             d->show();
             const int linha = valoresDaColuna(d->Disciplinas->modelo(), "id").indexOf("9821");
             d->gridDisciplinas->setCurrentIndex(d->Disciplinas->modelo()->index(linha, 1));
             return d;
         },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TfrmMontarPreRequisito &>(tela).btAdicionar->click(); },
         {"secretaria.requisitos"}},

        {"equivalências: salvar equivalência entre cursos",
         [this, base](TSessao &s) -> std::unique_ptr<QWidget> {
             base(false);
             auto d = std::make_unique<TfrmCadastrarEquivalencia>(s, FDestino);
             d->show();
             // Structure 9851 of the other course with activated emitted by hand, then 9852 ticked
             // as source and 9821 as target.
             const int i = d->cbEstruturas->findData(9851);
             d->cbEstruturas->setCurrentIndex(i);
             emit d->cbEstruturas->activated(i);
             TfrmCadastrarEquivalencia::marcar(d->gridDe, 9852);
             TfrmCadastrarEquivalencia::marcar(d->gridPara, 9821);
             return d;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TfrmCadastrarEquivalencia &>(tela).btSalvar->click();
         },
         equivalencias},

        {"equivalências: nova ligação no mapa", [mapa](TSessao &s) { return mapa(s, false, 9811, "E"); },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TfrmMapaEquivalencia &>(tela).btDefinirLigacao->click(); },
         equivalencias},

        {"equivalências: mais uma ligação no mapa", [mapa](TSessao &s) { return mapa(s, true, 9812, "OU"); },
         [](QWidget &tela, TMensagensTeste &) { static_cast<TfrmMapaEquivalencia &>(tela).btDefinirLigacao->click(); },
         equivalencias},

        {"equivalências: retirar a última ligação do mapa", [mapa](TSessao &s) { return mapa(s, true, 9811, "E"); },
         [](QWidget &tela, TMensagensTeste &msgs) {
             // With 9890 in place, the link 9811 to 9821 is removed after a Yes.
             msgs.responder(QMessageBox::Yes);
             static_cast<TfrmMapaEquivalencia &>(tela).btRetirarLigacao->click();
         },
         equivalencias},
    };
}

// An import of two classified candidates into process 9960.
QList<TOperacaoFalha> TstFalhaParcial::operacoesImportacao() const
{
    namespace A = TArquivoClassificadosTeste;
    // A fixed file in the temp directory, written again on every try.
    const QString arquivo = QDir::temp().filePath(QStringLiteral("tst_falhaparcial_classificados.csv"));
    return {
        {"importação: classificados do SISU chamados com vaga",
         [this, arquivo](TSessao &s) -> std::unique_ptr<QWidget> {
             // Deletes everything tied to process 9960, children first, then recreates it as type
             // 2 with the fixture's course and one place of the course's current registration for
             // each of list types 1 and 5, one row per element of the unnest.
             FBanco.executar(
                 QStringLiteral(
                     "DELETE FROM secretaria.lista_chamada WHERE chamada_id IN (SELECT id FROM secretaria.chamadas "
                     "WHERE vestibular_id = 9960);"
                     "DELETE FROM secretaria.chamadas WHERE vestibular_id = 9960;"
                     "DELETE FROM secretaria.classificados WHERE importacao_id IN (SELECT id FROM "
                     "secretaria.importacoes WHERE vestibular_id = 9960);"
                     "DELETE FROM secretaria.arquivos WHERE importacao_id IN (SELECT id FROM secretaria.importacoes "
                     "WHERE vestibular_id = 9960);"
                     "DELETE FROM secretaria.importacoes WHERE vestibular_id = 9960;"
                     "DELETE FROM secretaria.vagas WHERE vestibular_id_origem = 9960;"
                     "DELETE FROM secretaria.vestibulares_cursos WHERE vestibular_id = 9960;"
                     "DELETE FROM secretaria.vestibulares WHERE id = 9960;"
                     "INSERT INTO secretaria.vestibulares (id, titulo, tipo_vestibular_id, periodo_letivo_ingresso_id) "
                     "VALUES (9960, 'IMPORTACAO SISU', 2, %1);"
                     "INSERT INTO secretaria.vestibulares_cursos (vestibular_id, curso_id) VALUES (9960, %2);"
                     "INSERT INTO secretaria.vagas (registro_curso_id, periodo_letivo_id, vestibular_id_origem, "
                     "tipo_lista_id_origem, vestibular_id_ocupacao, tipo_lista_id_ocupacao) "
                     "SELECT c.registro_atual, %1, 9960, t, 9960, t FROM secretaria.cursos c, "
                     "unnest(ARRAY[1, 5]) AS t WHERE c.id = %2;")
                     .arg(FPeriodo)
                     .arg(FCurso.curso));
             // Two candidates both placed 1 in ENGENHARIA, the second with the extra value IPP
             // MENOR.
             A::gravar(arquivo,
                       {A::linha(u';', "ENGENHARIA", "ANA", "111", 1),
                        A::linha(u';', "ENGENHARIA", "CAIO", "333", 1, "IPP MENOR")});
             auto t = std::make_unique<TfrmImportarArquivo>(s, 9960, 1);
             t->setAttribute(Qt::WA_DeleteOnClose, false);
             t->show();
             t->carregarArquivo(arquivo);
             // The first course box of the file is set to its second entry before saving.
             t->cursoArquivo(0)->setCurrentIndex(1);
             return t;
         },
         [](QWidget &tela, TMensagensTeste &msgs) {
             msgs.responder(QMessageBox::Yes);
             static_cast<TfrmImportarArquivo &>(tela).btSalvar->click();
         },
         {"secretaria.importacoes", "secretaria.arquivos", "secretaria.classificados", "secretaria.chamadas",
          "secretaria.lista_chamada", "secretaria.vagas", "secretaria.vestibulares_cursos"}},
    };
}

// The batch exclusion of Ana, as a withdrawal and as a conclusion.
QList<TOperacaoFalha> TstFalhaParcial::operacoesExclusao() const
{
    // the right on the screen, Ana without exclusions in the fixture's period, her conclusion date empty
    // and her enrolment of the period open
    const auto cenario = [this] {
        const int grupo = FBanco.valor("SELECT min(grupo_id) FROM public.funcionario_grupo WHERE siape = '1001'")
                              .toInt();
        TFabricaTeste(FBanco).direito(grupo, "1001", "exclusao_conclusao_diplomacao", "Operacoes", true, true, true,
                                      true);
        // USING joins the occurrence types, so only Ana's EXC occurrences in the fixture's period
        // are deleted.
        FBanco.conexao().executar(
            "DELETE FROM secretaria.ocorrencias o USING secretaria.tipos_ocorrencia t WHERE t.id = "
            "o.tipo_ocorrencia_id AND t.tipo = 'EXC' AND o.cursa_curso_id = :cc AND o.periodo_letivo_id = :p",
            {{"cc", FAluno.cursaCurso}, {"p", FPeriodo}});
        FBanco.conexao().executar("UPDATE secretaria.academicos SET data_conclusao = NULL WHERE id = :a",
                                  {{"a", FAluno.academico}});
        FBanco.conexao().executar("UPDATE secretaria.matriculas SET situacao = 1, observacao = NULL, "
                                  "data_cancelamento = NULL, tipo_cancelamento = NULL WHERE id = :m",
                                  {{"m", FMatricula}});
    };
    // Rebuilds the state, selects faculty and course, lists the candidates, selects Ana's row,
    // then sets the type by its text, the period and the date 10/07/2020.
    const auto abrir = [=, this](TSessao &s, const QString &tipo) -> std::unique_ptr<QWidget> {
        cenario();
        auto t = std::make_unique<TFrmExclusaoConclusaoDiplomacao>(s);
        t->setAttribute(Qt::WA_DeleteOnClose, false);
        t->show();
        const auto escolher = [](QComboBox *caixa, const QVariant &chave) {
            const int i = caixa->findData(chave);
            caixa->setCurrentIndex(i);
            emit caixa->activated(i);
        };
        escolher(t->cbFaculdade, FCurso.faculdade);
        escolher(t->cbCurso, FCurso.curso);
        t->btMostrar->click();
        // Only the row whose bond is Ana's is selected.
        for (int l = 0; l < t->candidatos->rowCount(); ++l)
            if (t->candidatos->linhas()[l].cursaCurso == FAluno.cursaCurso)
                t->selecionar(t->candidatos->index(l, 0));
        t->cbTipo->setCurrentIndex(t->cbTipo->findText(tipo));
        escolher(t->cbPeriodo, FPeriodo);
        t->edtDataConclusao->setText(QStringLiteral("10/07/2020"));
        return t;
    };
    // The same Yes and click for both operations.
    const auto agir = [](QWidget &tela, TMensagensTeste &msgs) {
        msgs.responder(QMessageBox::Yes);
        QTest::mouseClick(static_cast<TFrmExclusaoConclusaoDiplomacao &>(tela).btExcluir, Qt::LeftButton);
    };
    return {
        {"exclusão: desistência de Ana cancela sua matrícula do período",
         [=](TSessao &s) { return abrir(s, QStringLiteral("Desistência do curso")); },
         agir,
         {"secretaria.ocorrencias", "secretaria.matriculas", "secretaria.cursa_curso"}},
        {"exclusão: conclusão de Ana grava a data no cadastro",
         [=](TSessao &s) { return abrir(s, QStringLiteral("Conclusão de curso")); },
         agir,
         {"secretaria.ocorrencias", "secretaria.academicos", "secretaria.cursa_curso"}},
    };
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TstFalhaParcial)
#include "tst_falhaparcial.moc"
#include <QDir>
