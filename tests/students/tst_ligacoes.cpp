/*
 * Checks that the student screens reach one another through TDestinosAcademico: the record opener
 * shows the record form, whose occurrences button opens the occurrences window, and the print
 * opener sends a history query to the local report server. One staff member with full rights on
 * academicos and OCORRENCIAS_ACADEMICO and one student bond are created once; cleanup deletes the
 * report viewers and any record or occurrences window left at top level.
 */
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnServidorRelatoriosTeste.h"
#include "core/UnRelatorioClass.h"
#include "students/UnAcademicoForm.h"
#include "students/UnDestinosAcademico.h"
#include "students/UnOcorrencias.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

// The student screens reach each other through the openers they register: list rows open the record
// and its documents, the record opens the occurrences of its bond.
class TstLigacoes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void linha_da_lista_abre_o_registro_e_ele_as_ocorrencias();
    void documento_da_linha_chega_ao_servidor_de_relatorios();

private:
    // Returns the first visible top-level window of type T, or nullptr; the forms open as
    // top-level windows, so this is how the test finds them.
    template <typename T> static T *janelaAberta();

    TBancoTeste FBanco;
    TServidorRelatoriosTeste FServidor;
    TFabricaTeste::Aluno FAluno;
    // Report viewers handed to the tab opener registered in initTestCase; cleanup deletes them.
    QList<QWidget *> FAbas;
};

void TstLigacoes::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    QVERIFY2(FServidor.iniciar(), qPrintable(FServidor.erro()));
    TFabricaTeste f(FBanco);
    const auto curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    FAluno = f.alunoComVinculo("ANA LIMA", TFabricaTeste::cpf(1), curso, "2020ENG11");
    f.funcionario("sec", "1001");
    const int grupo = f.grupo("SECRETARIA", 1);
    f.membro(grupo, "1001");
    for (const char *controle : {"academicos", "OCORRENCIAS_ACADEMICO"})
        f.direito(grupo, "1001", controle, "Gerência", true, true, true, true);
    // Points the report server property at the local test server so the print request shows up in
    // its log.
    FBanco.conexao().executar(
        "INSERT INTO secretaria.sys_propriedades (propriedade, valor) VALUES ('Servidor Relatorio', :url)",
        {{"url", FServidor.url()}});
    TRelatorioClass::definirAbridorAba([this](QWidget *visualizador) { FAbas << visualizador; });
}

void TstLigacoes::cleanup()
{
    qDeleteAll(FAbas);
    FAbas.clear();
    // Record and occurrences windows are top-level and outlive the test function, so they are
    // deleted by type here.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmAcademicoForm *>(w) || qobject_cast<TfrmOcorrencias *>(w))
            delete w;
}

template <typename T> T *TstLigacoes::janelaAberta()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

void TstLigacoes::linha_da_lista_abre_o_registro_e_ele_as_ocorrencias()
{
    TMensagensTeste msgs;
    auto sessao = FBanco.novaSessao("sec", "1001");
    QWidget origem;
    TDestinosAcademico::registrados().registro(*sessao, &origem, {FAluno.academico, FAluno.cursaCurso});
    auto *registro = janelaAberta<TfrmAcademicoForm>();
    QVERIFY(registro);
    // Enabled under the rights granted in initTestCase.
    QVERIFY(registro->btOcorrencias->isEnabled());
    registro->btOcorrencias->click();
    QVERIFY(janelaAberta<TfrmOcorrencias>());
    QVERIFY2(msgs.naoRespondidas().isEmpty(), qPrintable(msgs.naoRespondidas().join("; ")));
}

void TstLigacoes::documento_da_linha_chega_ao_servidor_de_relatorios()
{
    TMensagensTeste msgs;
    msgs.responder(QMessageBox::No); // no table of credit transfers
    auto sessao = FBanco.novaSessao("sec", "1001");
    QWidget origem;
    FServidor.marcar();
    // imprimir takes the document by its menu title and must open exactly one viewer.
    TDestinosAcademico::registrados().imprimir(*sessao, &origem, {FAluno.academico, FAluno.cursaCurso},
                                               QStringLiteral("Histórico Completo"));
    QCOMPARE(FAbas.size(), 1);
    const QString esperado = QStringLiteral("relatorio=HistoricoAcademico&&cursaCurso=%1&&tipo=completo")
                                 .arg(FAluno.cursaCurso);
    // The viewer queries asynchronously; on timeout the whole request log is printed to show what
    // did arrive.
    QTRY_VERIFY2_WITH_TIMEOUT(!FServidor.requisicoes().filter(esperado).isEmpty(),
                              qPrintable(FServidor.requisicoes().join("\n")), 20000);
    QVERIFY(msgs.roteiroCumprido());
}

QTEST_MAIN(TstLigacoes)
#include "tst_ligacoes.moc"
