// Every operation that writes several tables, with each of its statements failing in turn: a failure
// leaves the database as it was (or, once the operation committed, as the whole operation leaves it)
// and the person sees one message. An operation joins by adding its row to operacoes().
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnFalhaTeste.h"
#include "UnMensagensTeste.h"
#include "app/UnFuncionarioLogin.h"
#include "faculties/UnCoordenadores.h"
#include "faculties/UnEditCoordenadores.h"
#include "faculties/UnFaculdade.h"
#include "faculties/UnSelecaoFuncionario.h"
#include "students/UnAcademicoForm.h"
#include "students/UnOcorrenciaEdit.h"
#include "students/UnOcorrencias.h"
#include "students/UnPaginaAcademicoContato.h"
#include "students/UnPaginaAcademicoObservacoes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

class TstFalhaParcial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void falha_em_cada_instrucao_nao_deixa_nada_pela_metade_data();
    void falha_em_cada_instrucao_nao_deixa_nada_pela_metade();

private:
    QList<TOperacaoFalha> operacoes() const;
    // Fills the occurrence dialog with a new occurrence of sigla in the fixture's period and saves it.
    void lancar(QDialog &dialogo, const QString &sigla) const;

    TBancoTeste FBanco;
    // A coordination term of the fixture's registration (its id), open when fim is empty.
    int termo(const QString &inicio, const QString &fim) const;

    TFabricaTeste::Aluno FAluno;
    int FPeriodo = 0, FMatricula = 0, FRegistro = 0, FDocente = 0;
};

void TstFalhaParcial::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FAluno = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), curso, "2020ENG11");
    FPeriodo = f.periodo(2020, 1);
    const int grade = f.disciplinaNaEstrutura(curso.estrutura, "ET101", "CÁLCULO", 60);
    FMatricula = f.matricula(FAluno.cursaCurso, f.turma(grade, FPeriodo, curso.curso));
    f.ocorrencia(FAluno.cursaCurso, "MCA", FPeriodo, QDate(2020, 2, 10));
    f.funcionario("sec", "1001");
    const int grupo = f.grupo("SECRETARIA", 1);
    f.membro(grupo, "1001");
    for (const char *controle : {"academicos", "OCORRENCIAS_ACADEMICO"})
        f.direito(grupo, "1001", controle, "Gerência", true, true, true, true);
    for (const char *controle : {"faculdades", "coordenadores"})
        f.direito(grupo, "1001", controle, "Cadastro", true, true, true, true);
    FRegistro = curso.registro;
    FDocente = f.funcionario("doc", "2001", "D");
    // the staff member whose login changes
    FBanco.executar("INSERT INTO public.pessoas (id, nome, nome_rg, documento, sexo, login) VALUES (910, 'João Lima',"
                    " 'João Lima', '910', 'M', 'jlima');"
                    "INSERT INTO public.estatus (id, pessoa_id, tipo_estatus_id) VALUES (910, 910, 1);"
                    "INSERT INTO cogep.funcionarios (id, estatus_id, siape, login, tecnico_docente_estagiario)"
                    "  VALUES (910, 910, '7654321', 'jlima', 'D');");
}

int TstFalhaParcial::termo(const QString &inicio, const QString &fim) const
{
    return FBanco.conexao()
        .valor("INSERT INTO secretaria.coordenadores (registro_curso_id, coordenador_id, vice_coordenador_id, "
               "data_inicio, data_fim) VALUES (:r, :d, 0, CAST(:i AS date), CAST(:f AS date)) RETURNING id",
               {{"r", FRegistro}, {"d", FDocente}, {"i", inicio}, {"f", fim.isEmpty() ? QVariant() : fim}})
        .toInt();
}

void TstFalhaParcial::lancar(QDialog &dialogo, const QString &sigla) const
{
    // a dialog that could not open its record has closed itself
    auto *d = qobject_cast<TfrmEditOcorrencias *>(&dialogo);
    if (!d || !d->isVisible())
        return;
    const int periodo = d->cbPeriodo->findData(FPeriodo);
    d->cbPeriodo->setCurrentIndex(periodo);
    emit d->cbPeriodo->activated(periodo);
    for (int i = 0; i < d->cbTipo->count(); ++i)
        if (d->cbTipo->model()->index(i, 0).data().toString() == sigla)
            d->cbTipo->setCurrentIndex(i);
    QTest::mouseClick(d->btSalvar, Qt::LeftButton);
}

QList<TOperacaoFalha> TstFalhaParcial::operacoes() const
{
    const QString cc = QString::number(FAluno.cursaCurso), academico = QString::number(FAluno.academico);
    const auto ocorrencias = [this](TSessao &s) -> std::unique_ptr<QWidget> {
        auto *tela = TfrmOcorrencias::abrir(s, FAluno.cursaCurso, nullptr);
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        return std::unique_ptr<QWidget>(tela);
    };
    return {
        {"ficha do acadêmico: salvar",
         [=, this](TSessao &s) -> std::unique_ptr<QWidget> {
             FBanco.executar(QStringLiteral("UPDATE secretaria.academicos SET endereco = 'RUA A' WHERE id = %1;"
                                            "DELETE FROM secretaria.observacao_cursa_curso; "
                                            "DELETE FROM public.nome_social_log;")
                                 .arg(academico));
             auto janela = std::make_unique<TfrmAcademicoForm>(s, FAluno.cursaCurso);
             janela->show();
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
             msgs.responder(QMessageBox::Yes); // cancel the period's enrolments
             msgs.aoAbrirDialogo([this](QDialog &d) { lancar(d, "EDE"); });
             QTest::mouseClick(static_cast<TfrmOcorrencias &>(tela).btNovaOcorrencia, Qt::LeftButton);
         },
         {"secretaria.ocorrencias", "secretaria.matriculas", "secretaria.cursa_curso", "secretaria.academicos"}},

        {"ocorrências: remover a conclusão",
         [=, this](TSessao &s) {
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
             FBanco.executar("UPDATE cogep.funcionarios SET login = 'jlima' WHERE id = 910;"
                             "UPDATE public.pessoas SET login = 'jlima' WHERE id = 910;");
             auto d = std::make_unique<TfrmFuncionarioLogin>(s, "João Lima", 910, 910);
             d->show();
             d->edtLogin->setText("joao.lima");
             return d;
         },
         [](QWidget &tela, TMensagensTeste &) {
             QTest::mouseClick(static_cast<TfrmFuncionarioLogin &>(tela).btSalvar, Qt::LeftButton);
         },
         {"cogep.funcionarios", "public.pessoas"}},

        {"faculdade: nova faculdade da universidade",
         [this](TSessao &s) -> std::unique_ptr<QWidget> {
             FBanco.executar("DELETE FROM secretaria.faculdades WHERE codigo = '77'");
             auto t = std::make_unique<TfrmFaculdade>(s, TfrmFaculdade::Modo::Proprias);
             t->setAttribute(Qt::WA_DeleteOnClose, false);
             t->show();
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
             FBanco.executar("UPDATE secretaria.registros_curso SET coordenador_id = NULL;"
                             "DELETE FROM secretaria.coordenadores;");
             FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = %1 WHERE id = %2")
                                 .arg(termo("2020-01-01", {}))
                                 .arg(FRegistro));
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
             termo("2018-01-01", "2019-12-31");
             const int vigente = termo("2020-01-01", {});
             FBanco.executar(QStringLiteral("UPDATE secretaria.registros_curso SET coordenador_id = %1 WHERE id = %2")
                                 .arg(vigente)
                                 .arg(FRegistro));
             auto l = std::make_unique<TfrmCoordenadores>(s);
             l->show();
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

void TstFalhaParcial::falha_em_cada_instrucao_nao_deixa_nada_pela_metade_data()
{
    QTest::addColumn<int>("indice");
    const QList<TOperacaoFalha> lista = operacoes();
    for (int i = 0; i < lista.size(); ++i)
        QTest::newRow(qPrintable(lista[i].nome)) << i;
}

void TstFalhaParcial::falha_em_cada_instrucao_nao_deixa_nada_pela_metade()
{
    QFETCH(int, indice);
    TFalhaTeste::verificar(FBanco, operacoes()[indice], QStringLiteral("sec"));
}

QTEST_MAIN(TstFalhaParcial)
#include "tst_falhaparcial.moc"
