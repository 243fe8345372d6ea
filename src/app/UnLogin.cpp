/*
 * Login dialog that checks the user name and password against a directory in the background.
 * TDiretorio::verificarUsuarioAoFundo returns a future, and FVerificacao watches it and hands its
 * int result to concluirEntrada: 1 valid, 0 invalid, anything else no connection. On 1, the siape
 * and link type are looked up in the database, and the dialog is accepted only when a siape is
 * found and TPermissoes grants access. aguardarDiretorio and the FAguardando flag lock the fields
 * while a check runs, so late answers and repeated clicks are ignored. done wipes the password
 * however the dialog closes.
 */
#include "UnLogin.h"

#include "core/UnClassePermissoes.h"
#include "core/UnDiretorio.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "db/UnSegredo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The siape is bound through the named parameter :siape rather than being pasted into the SQL
// text.
const QString SqlTipoVinculo = QStringLiteral(
    "SELECT tecnico_docente_estagiario FROM cogep.funcionarios WHERE siape = :siape");
const QString TituloAcesso = QStringLiteral("ERRO DE ACESSO");
} // namespace

TfrmLogin::TfrmLogin(TSessao &sessao, QWidget *parent) : QDialog(parent), FSessao(sessao)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Entrar no TORVELO"));

    auto *imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("imgLogin"));
    imagem->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(56, 56));
    auto *texto = new QLabel(
        QStringLiteral("Para entrar no sistema TORVELO - Secretaria é necessário digitar um login e senha."), this);
    texto->setObjectName(QStringLiteral("lbInstrucao"));
    texto->setWordWrap(true);

    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    btExibir = new QPushButton(QStringLiteral("Exibir"), this);
    btExibir->setObjectName(QStringLiteral("btExibir"));
    btExibir->setToolTip(QStringLiteral("Pressione e segure o botão esquerdo do mouse para exibir a senha digitada"));
    // With NoFocus, pressing Exibir leaves the cursor in the password field. With autoDefault off,
    // Enter never triggers it.
    btExibir->setFocusPolicy(Qt::NoFocus);
    btExibir->setAutoDefault(false);
    // The button is as wide as its text plus 16 pixels, so the password field keeps the rest of
    // the row.
    btExibir->setFixedWidth(btExibir->fontMetrics().horizontalAdvance(btExibir->text()) + 16);
    // The password is shown in clear only while the button is held; releasing it masks the
    // password again.
    connect(btExibir, &QPushButton::pressed, this, [this] { edtSenha->setEchoMode(QLineEdit::Normal); });
    connect(btExibir, &QPushButton::released, this, [this] { edtSenha->setEchoMode(QLineEdit::Password); });

    auto *linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(edtSenha);
    linhaSenha->addWidget(btExibir);
    auto *campos = new QFormLayout;
    auto *lbUsuario = new QLabel(QStringLiteral("Usuário"), this);
    lbUsuario->setObjectName(QStringLiteral("lbUsuario"));
    lbUsuario->setBuddy(edtUsuario);
    auto *lbSenha = new QLabel(QStringLiteral("Senha"), this);
    lbSenha->setObjectName(QStringLiteral("lbSenha"));
    lbSenha->setBuddy(edtSenha);
    campos->addRow(lbUsuario, edtUsuario);
    campos->addRow(lbSenha, linhaSenha);

    btEntrar = new QPushButton(QStringLiteral("Entrar"), this);
    btEntrar->setObjectName(QStringLiteral("btEntrar"));
    btEntrar->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    connect(btEntrar, &QPushButton::clicked, this, &TfrmLogin::entrar);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *direita = new QVBoxLayout;
    direita->addWidget(texto);
    direita->addLayout(campos);
    auto *topo = new QHBoxLayout;
    topo->addWidget(imagem, 0, Qt::AlignTop);
    topo->addLayout(direita, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btEntrar);
    botoes->addWidget(btCancelar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addLayout(botoes);
    // The height comes from the finished layout's size hint, so this must follow the layout
    // set-up; the width is fixed at 440.
    setFixedSize(440, sizeHint().height());

    edtUsuario->installEventFilter(this);
    edtSenha->installEventFilter(this);
    // Connected once here, so every later setFuture on the same watcher reports through this
    // lambda.
    connect(&FVerificacao, &QFutureWatcher<int>::finished, this,
            [this] { concluirEntrada(FVerificacao.result()); });
}

void TfrmLogin::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    edtSenha->setText(QString());
    // with a user name proposed, the password is what is left to type
    (edtUsuario->text().isEmpty() ? edtUsuario : edtSenha)->setFocus();
}

// Escape in either field clicks Cancelar. Enter in the user field moves focus to the password, and
// Enter in the password field clicks Entrar. Other keys return false so the field handles them,
// and events for other objects go to QDialog.
bool TfrmLogin::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || (objeto != edtUsuario && objeto != edtSenha))
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Escape) {
        btCancelar->click();
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    if (objeto == edtUsuario)
        edtSenha->setFocus(Qt::TabFocusReason);
    else
        btEntrar->click();
    return true;
}

void TfrmLogin::done(int resultado)
{
    // an answer still on its way is of no use once the dialog is closed
    aguardarDiretorio(false);
    // The password lives only while the dialog is open: the field lets go of it (setText also drops the
    // undo history) and its text is wiped, unless a directory check still holds it (it wipes it then).
    QString senha = edtSenha->text();
    edtSenha->setText(QString());
    TSegredo::apagar(senha);
    QDialog::done(resultado);
}

// "T" maps to TECNICO and "D" to DOCENTE; any other value, including an empty one, is reported as
// ESTAGIARIO.
QString TfrmLogin::retornaTipoVinculo(const QString &siapeFuncionario)
{
    const QString tipo = FSessao.Conexao.valor(SqlTipoVinculo, {{QStringLiteral("siape"), siapeFuncionario}})
                             .toString();
    if (tipo == QLatin1String("T"))
        return QStringLiteral("TECNICO");
    if (tipo == QLatin1String("D"))
        return QStringLiteral("DOCENTE");
    return QStringLiteral("ESTAGIARIO");
}

void TfrmLogin::aguardarDiretorio(bool aguardando)
{
    FAguardando = aguardando;
    edtUsuario->setReadOnly(aguardando);
    edtSenha->setReadOnly(aguardando);
    btEntrar->setEnabled(!aguardando);
    if (aguardando)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void TfrmLogin::entrar()
{
    // While a check is pending, a second click or Enter is ignored, so only one future is in
    // flight.
    if (FAguardando)
        return;
    // A blank or whitespace-only password is refused before any directory call.
    if (edtSenha->text().trimmed().isEmpty()) {
        TMensagens::informar(TSessao::NomeSistema, QStringLiteral("Senha não informada"));
        selecionarSenha();
        return;
    }
    // The name is stored now, so the siape lookup uses the exact name that was checked.
    FUsuarioVerificado = edtUsuario->text();
    aguardarDiretorio(true);
    FVerificacao.setFuture(TDiretorio::verificarUsuarioAoFundo(FUsuarioVerificado, edtSenha->text()));
}

void TfrmLogin::concluirEntrada(int resultado)
{
    // An answer is ignored when no check is pending, as happens after done has run.
    if (!FAguardando)
        return;
    aguardarDiretorio(false);
    TMensagens::proteger([this, resultado] {
        switch (resultado) {
        case 1: {
            TPermissoes permissoes(FSessao);
            const QString siapeEncontrado = permissoes.retornaSiape(FUsuarioVerificado);
            // The link type is queried before the siape is tested, so the query also runs when no
            // siape was found.
            const QString tipo = retornaTipoVinculo(siapeEncontrado);
            // Both conditions are needed. accept closes the dialog through done, which also wipes
            // the password.
            if (!siapeEncontrado.isEmpty() && permissoes.temAcesso(siapeEncontrado)) {
                siape = siapeEncontrado;
                tipoVinculo = tipo;
                accept();
                return;
            }
            TMensagens::erro(TituloAcesso, QStringLiteral("Você não tem acesso ao sistema TORVELO - Secretaria!"));
            return;
        }
        case 0:
            TMensagens::erro(TituloAcesso, QStringLiteral("Nome de usúario ou senha inválida"));
            return;
        default:
            TMensagens::erro(TituloAcesso,
                             QStringLiteral("Não foi possivel realizar conexão com o servidor de login no momento, "
                                            "tente novamente mais tarde ou entre em contato com o suporte"));
        }
    });
    // After a refusal the password is selected for retyping. After accept the dialog is hidden, so
    // this is skipped.
    if (isVisible())
        selecionarSenha();
    // Emitted for every answer handled, whether accepted, refused or failed.
    emit respostaDiretorio();
}

void TfrmLogin::selecionarSenha()
{
    edtSenha->setFocus(Qt::OtherFocusReason);
    // Selecting the whole password means the next keystroke replaces it.
    edtSenha->selectAll();
}
