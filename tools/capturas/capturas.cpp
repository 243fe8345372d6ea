// Takes the README's pictures of the program on the local demo: the main window after the demo
// login, the student list as it opens and the record of a current student found through the list.
// It starts the program as a person does (the real login against the demo's directory) and writes
// PNG files; scripts/screenshots runs it under a virtual display, inside the demo's environment.
// Usage: capturas CONFIG_DIR OUTPUT_DIR [ITEM...]   (CONFIG_DIR holds the conf.cfg scripts/run wrote)
//   ITEM: a main-window item (object name) whose screen is also pictured, in ITEM.png
#include "app/UnInicio.h"
#include "app/UnLogin.h"
#include "app/UnPrincipal.h"
#include "core/UnMensagens.h"
#include "students/UnListaAcademicos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// A current student with a library card in use and no loans pending, and the longest history among
// them, so the record shows every part filled.
const QString SqlAlunoExemplo = QStringLiteral(
    "SELECT cc.rga FROM secretaria.cursa_curso cc "
    "JOIN secretaria.academicos a ON a.id = cc.academico_id "
    "JOIN secretaria.tipos_ocorrencia t ON t.id = cc.ultima_ocorrencia_id AND t.sigla = 'MAT' "
    "JOIN public.cartoes c ON c.estatus_id = a.estatus_id AND c.atual AND c.numero NOT LIKE '%9' "
    "ORDER BY (SELECT count(*) FROM secretaria.historicos h WHERE h.cursa_curso_id = cc.id) DESC, cc.id LIMIT 1");

[[noreturn]] void falhar(const QString &texto)
{
    std::fprintf(stderr, "capturas: %s\n", qPrintable(texto));
    std::exit(1);
}

// The person at the keyboard: logs in as the demo user, takes note of the test-database warning,
// cancels any other dialog; an error box means a picture would show a failure.
class TPessoaDemo : public TMensagens::Apresentador
{
public:
    QMessageBox::StandardButton caixa(TMensagens::Icone icone, const QString &titulo, const QString &texto,
                                      QMessageBox::StandardButtons, QMessageBox::StandardButton padrao) override
    {
        if (icone == TMensagens::Icone::Erro)
            falhar(titulo + QStringLiteral(": ") + texto);
        return padrao;
    }
    std::optional<QString> entrada(const QString &, const QString &, const QString &, QLineEdit::EchoMode) override
    {
        return std::nullopt;
    }
    int executar(QDialog &dialogo) override
    {
        auto *login = qobject_cast<TfrmLogin *>(&dialogo);
        if (!login)
            return QDialog::Rejected;
        login->edtUsuario->setText(QStringLiteral("demo"));
        login->edtSenha->setText(QStringLiteral("demo123"));
        login->btEntrar->click();
        // the directory answers on a worker thread; the dialog is accepted once it has
        if (login->aguardandoDiretorio()) {
            QEventLoop laco;
            QObject::connect(login, &TfrmLogin::respostaDiretorio, &laco, &QEventLoop::quit);
            QTimer::singleShot(30000, &laco, &QEventLoop::quit);
            laco.exec();
        }
        return login->result();
    }
    std::optional<QString> arquivoSalvar(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

// Lets the window finish what it does after showing (pick-lists, the photo and the library's answer
// arrive over the network).
void esperar(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// The window shown since antes was taken, or nullptr.
QWidget *janelaNova(const QWidgetList &antes)
{
    QWidget *nova = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!antes.contains(w) && w->isVisible())
            nova = w;
    return nova;
}

void gravar(QWidget *janela, const QString &arquivo)
{
    if (!janela->grab().save(arquivo, "PNG"))
        falhar(QStringLiteral("could not write ") + arquivo);
    std::printf("capturas: %s\n", qPrintable(arquivo));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    if (argc < 3)
        falhar(QStringLiteral("usage: capturas CONFIG_DIR OUTPUT_DIR [ITEM...]"));
    TInicio::prepararAplicacao();
    TPessoaDemo pessoa;
    TMensagens::definirApresentador(&pessoa);
    const QDir saida(QString::fromLocal8Bit(argv[2]));

    auto principal = TInicio::iniciar(QString::fromLocal8Bit(argv[1]));
    if (!principal)
        falhar(QStringLiteral("the demo login did not go through"));
    if (QScreen *tela = QGuiApplication::primaryScreen())
        principal->setGeometry(tela->availableGeometry());
    principal->showMaximized();
    esperar(1500);
    gravar(principal.get(), saida.filePath(QStringLiteral("tela-principal.png")));

    principal->item(QStringLiteral("btAcademico"))->click();
    auto *lista = qobject_cast<TfrmListaAcademicos *>(principal->telaDaAba(principal->tabs->currentIndex()));
    if (!lista)
        falhar(QStringLiteral("the student list did not open"));
    esperar(1500);
    gravar(principal.get(), saida.filePath(QStringLiteral("lista-academicos.png")));

    // the record, opened from the list as a clerk does: the student's RGA in the search box, then
    // "Abrir registro" on the row found
    const QString rga = principal->Conexao().valor(SqlAlunoExemplo).toString();
    if (rga.isEmpty())
        falhar(QStringLiteral("the demo has no current student with a library card"));
    lista->txtBusca->setText(rga);
    lista->filtrar();
    lista->grid->selectRow(0);
    const QWidgetList antes = QApplication::topLevelWidgets();
    lista->mnAbrirRegistro->trigger();
    esperar(3000);
    QWidget *ficha = janelaNova(antes);
    if (!ficha)
        falhar(QStringLiteral("the record of ") + rga + QStringLiteral(" did not open"));
    gravar(ficha, saida.filePath(QStringLiteral("ficha-academico.png")));
    ficha->close();
    principal->fecharTodasAbas();

    for (int i = 3; i < argc; ++i) {
        const QString nome = QString::fromLocal8Bit(argv[i]);
        QAbstractButton *item = principal->item(nome);
        if (!item || !item->isEnabled())
            falhar(nome + QStringLiteral(": no such item, or disabled for the demo user"));
        const QWidgetList anteriores = QApplication::topLevelWidgets();
        item->click();
        esperar(1500);
        QWidget *janela = janelaNova(anteriores);
        gravar(janela ? janela : principal.get(), saida.filePath(nome + QStringLiteral(".png")));
        if (janela)
            janela->close();
        principal->fecharTodasAbas();
    }
    TMensagens::definirApresentador(nullptr);
    return 0;
}
