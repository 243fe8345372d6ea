// Awkward text typed into every search box of every screen the walk over the program opens (and of
// the pick-lists those screens show as they open): no message from the server, no crash, and every
// row found holds the text itself once case and accents are folded the database's own way. A new
// screen is covered by being declared; its search box is found by its mark (TGradeBusca).
#include "UnBancoTeste.h"
#include "UnFabricaTeste.h"
#include "UnMensagensTeste.h"
#include "UnPercursoTelas.h"
#include "forms/UnGradeBusca.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

struct Hostil
{
    const char *nome;
    QString texto;
};

QString repetido(const QString &parte, int vezes) { return parte.repeated(vezes); }

const QList<Hostil> Hostis = {
    {"aspas simples", QStringLiteral("O'Brien'")},
    {"aspas duplas", QStringLiteral("\"ana\"")},
    {"SQL", QStringLiteral("x'OR'1'='1")},
    {"comentário SQL", QStringLiteral("ana'--")},
    {"por cento", QStringLiteral("%")},
    {"sublinhado", QStringLiteral("_")},
    {"barra invertida", QStringLiteral("\\")},
    {"curingas juntos", QStringLiteral("%_\\%")},
    {"por cento largo", QStringLiteral("\uff05")},
    {"por cento pequeno", QStringLiteral("\ufe6a")},
    {"sublinhado largo", QStringLiteral("\uff3f")},
    {"barra invertida larga", QStringLiteral("\uff3c")},
    {"diferença de conjuntos", QStringLiteral("\u2216")},
    {"barra invertida pequena", QStringLiteral("\ufe68")},
    {"NUL", QString(QChar(0))},
    {"NUL no meio", QStringLiteral("AN") + QChar(0) + QStringLiteral("QZ")},
    {"controles C0", QStringLiteral("\x01\x02LI\x1b[31m\x7f")},
    {"controles bidi", QStringLiteral("\u202eANIL\u202c\u2066A\u2069\u200f")},
    {"emoji", QStringLiteral("\U0001F600")},
    {"emoji composto", QStringLiteral("\U0001F469\u200d\U0001F469\u200d\U0001F467")},
    {"letras matemáticas", QStringLiteral("\U0001D538\U0001D539")},
    {"surrogate solto", QString(QChar(0xd83d))},
    {"acento decomposto", QStringLiteral("Joa\u0303o")},
    {"acento solto", QStringLiteral("\u0303")},
    {"só brancos", QStringLiteral("   ")},
    {"brancos de outros tipos", QStringLiteral("\u00a0\u3000\t\n")},
    {"dez mil letras", repetido(QStringLiteral("x"), 10000)},
    {"dez mil acentos", repetido(QStringLiteral("\u00e3"), 10000)},
    {"dez mil por cento", repetido(QStringLiteral("%"), 10000)},
};

// The text a search box sends is what it holds without control characters (they never reach the server).
QString semControles(QString texto)
{
    texto.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    return texto;
}

} // namespace

class TstBuscaHostil : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void busca_com_texto_hostil_nao_falha_nem_acha_demais_data();
    void busca_com_texto_hostil_nao_falha_nem_acha_demais();
    void caixas_de_busca_de_cada_tipo_de_tela_sao_achadas();

private:
    // Every marked search box under janela, with each hostile text.
    void verificarJanela(QWidget *janela, TMensagensTeste &msgs, const QString &tela);
    void verificarCaixa(QLineEdit *caixa, TMensagensTeste &msgs, const QString &onde);
    bool dobrado(const QString &sql, const Parametros &p) const { return FBanco.conexao().valor(sql, p).toBool(); }

    TBancoTeste FBanco;
    TFabricaTeste::Aluno FAluno;
    QList<TPercursoTelas::Tela> FTelas;
    QList<QPointer<QWidget>> FAbertas;
    QStringList FComBusca; // screens where a search box was found
};

void TstBuscaHostil::initTestCase()
{
    QVERIFY2(FBanco.iniciar(), qPrintable(FBanco.erro()));
    TFabricaTeste f(FBanco);
    const QString servidor = qEnvironmentVariable("REPORT_SERVER_URL");
    if (!servidor.isEmpty())
        f.propriedade(QStringLiteral("Servidor Relatorio"), servidor);
    const auto curso = f.cursoComEstrutura("ENG", "ENGENHARIA CIVIL");
    // names a broken escape would match too much or too little with
    FAluno = f.alunoComVinculo("ANA O'BRIEN 100%_\\", TFabricaTeste::cpf(1), curso, "2020ENG11");
    f.alunoComVinculo("JOÃO LIMA", TFabricaTeste::cpf(2), curso, "2020ENG21");
    f.alunoComVinculo("LIA ANA", TFabricaTeste::cpf(3), curso, "2020ENG31");
    f.funcionario("todos.direitos", "7000004");
    const int grupo = f.grupo("TODOS OS DIREITOS", 1);
    f.membro(grupo, "7000004");
    f.todosOsDireitos(grupo);
    FTelas = TPercursoTelas::todas({FAluno.academico, FAluno.cursaCurso});
}

void TstBuscaHostil::cleanup()
{
    for (const QPointer<QWidget> &w : std::as_const(FAbertas))
        delete w.data();
    FAbertas.clear();
}

void TstBuscaHostil::busca_com_texto_hostil_nao_falha_nem_acha_demais_data()
{
    QTest::addColumn<int>("indice");
    for (int i = 0; i < FTelas.size(); ++i)
        QTest::addRow("%d %s", i, qPrintable(FTelas[i].nome)) << i;
}

void TstBuscaHostil::busca_com_texto_hostil_nao_falha_nem_acha_demais()
{
    QFETCH(int, indice);
    const TPercursoTelas::Tela &tela = FTelas[indice];
    auto sessao = FBanco.novaSessao("todos.direitos", "7000004");
    TMensagensTeste msgs;
    // a pick-list a screen shows as it opens (a report's parameters) is searched, then cancelled
    for (int i = 0; i < 3; ++i)
        msgs.aoAbrirDialogo([&](QDialog &d) {
            verificarJanela(&d, msgs, tela.nome + QStringLiteral(" > ") + d.windowTitle());
            d.reject();
        });
    const QList<QWidget *> janelas = TPercursoTelas::abrir(tela, *sessao, FAbertas);
    QVERIFY(!QTest::currentTestFailed());
    for (QWidget *j : janelas) {
        verificarJanela(j, msgs, tela.nome);
        if (QTest::currentTestFailed())
            return;
    }
}

void TstBuscaHostil::verificarJanela(QWidget *janela, TMensagensTeste &msgs, const QString &tela)
{
    for (QLineEdit *caixa : janela->findChildren<QLineEdit *>()) {
        if (!caixa->property(TGradeBusca::PropriedadeBusca).isValid())
            continue;
        const QString onde = tela + QStringLiteral(" / ") + janela->windowTitle();
        FComBusca << onde;
        verificarCaixa(caixa, msgs, onde + u' ' + caixa->objectName());
        if (QTest::currentTestFailed())
            return;
    }
}

void TstBuscaHostil::verificarCaixa(QLineEdit *caixa, TMensagensTeste &msgs, const QString &onde)
{
    auto *grade = qobject_cast<QAbstractItemView *>(caixa->property(TGradeBusca::PropriedadeBusca).value<QObject *>());
    QVERIFY2(grade && grade->model(), qPrintable(onde + ": the search box names no grid"));
    for (const Hostil &h : Hostis) {
        const QString caso = onde + QStringLiteral(", ") + QLatin1String(h.nome) + QStringLiteral(": ");
        msgs.limpar();
        caixa->setText(h.texto);
        // as a person ends typing: a box that searches as keys are released, then one that searches on Enter
        QTest::keyClick(caixa, Qt::Key_End);
        emit caixa->returnPressed();
        QVERIFY2(msgs.mostradas().isEmpty(), qPrintable(caso + msgs.textos().join("; ")));
        const QString enviado = semControles(caixa->text());
        const Parametros busca{{QStringLiteral("busca"), enviado}};
        // a text folded away entirely (blanks, a lone accent) may find anything
        if (enviado.trimmed().isEmpty()
            || dobrado(QStringLiteral("SELECT secretaria.f_unaccent(lower(:busca)) = ''"), busca))
            continue;
        const QAbstractItemModel *m = grade->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < m->columnCount(); ++c)
                celulas << m->index(r, c).data().toString();
            // a control character between the cells: a match lies inside one of them
            const QString linha = celulas.join(QChar(1));
            QVERIFY2(dobrado(QStringLiteral("SELECT strpos(secretaria.f_unaccent(lower(:linha)), "
                                            "secretaria.f_unaccent(lower(:busca))) > 0"),
                             {{QStringLiteral("linha"), linha}, {QStringLiteral("busca"), enviado}}),
                     qPrintable(caso + QStringLiteral("row %1 does not hold the text: ").arg(r) + celulas.join(" | ")));
        }
    }
}

void TstBuscaHostil::caixas_de_busca_de_cada_tipo_de_tela_sao_achadas()
{
    // the walk above reached a search box of each kind of screen: a register, a list and a pick-list
    for (const char *tela : {"btEstadoCivil", "btAcademico", "Selecionar cidade", "Selecionar Faculdades"})
        QVERIFY2(std::any_of(FComBusca.cbegin(), FComBusca.cend(),
                             [&](const QString &t) { return t.contains(QLatin1String(tela)); }),
                 qPrintable(QStringLiteral("%1 among: %2").arg(tela, FComBusca.join(", "))));
}

QTEST_MAIN(TstBuscaHostil)
#include "tst_buscahostil.moc"
