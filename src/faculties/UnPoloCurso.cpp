/*
 * Shows and edits which distance-learning poles are linked to one course. The constructor builds
 * the widgets and runs abrir. Only when the course exists and its regime is EAD does abrir fill
 * the title, the pole combo and the list of open links; otherwise Adicionar and Remover stay
 * disabled. Every step, from the constructor or a button, goes through acao. In Sozinho mode acao
 * hands the step to TMensagens::proteger; inside a save it keeps the first exception, skips every
 * later step and closes the dialog so that executarNaGravacao can rethrow it.
 */
#include "UnPoloCurso.h"

#include "UnPartesCursos.h"
#include "core/UnMensagens.h"
#include "core/UnSessao.h"
#include "forms/UnCaixaLookup.h"
#include "forms/UnLista.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {
// The first column reads "[code]name", and a missing registration name gives just "[code]". The
// second is the regime description that abrir compares to "EAD".
const QString SqlCurso = QStringLiteral(
    "SELECT '[' || c.codigo || ']' || COALESCE(rc.nome, ''), r.descricao FROM secretaria.cursos c "
    "LEFT JOIN secretaria.registros_curso rc ON rc.id = c.registro_atual "
    "LEFT JOIN secretaria.regimes r ON r.id = c.regime_id WHERE c.id = :curso");
const QString SqlPolos = QStringLiteral(
    "SELECT p.id, UPPER(ci.nome) FROM secretaria.polos_ead p JOIN public.cidade ci ON ci.id = p.cidade_id "
    "ORDER BY ci.nome, p.id");
// Only links with no removal date are listed, so a link ended by remover drops out of the list
// just as a deleted one does.
const QString SqlLinks = QStringLiteral(
    "SELECT cp.id, UPPER(ci.nome) AS polo FROM secretaria.curso_polo cp "
    "JOIN secretaria.polos_ead p ON p.id = cp.polo_id JOIN public.cidade ci ON ci.id = p.cidade_id "
    "WHERE cp.curso_id = :curso AND cp.data_retirada IS NULL ORDER BY ci.nome, cp.id");
// Counts this course's open links to any pole in the same city as the chosen one, so a second pole
// in an already linked city is refused too.
const QString SqlJaVinculado = QStringLiteral(
    "SELECT count(*) FROM secretaria.curso_polo cp JOIN secretaria.polos_ead p ON p.id = cp.polo_id "
    "WHERE cp.curso_id = :curso AND cp.data_retirada IS NULL "
    "AND p.cidade_id = (SELECT cidade_id FROM secretaria.polos_ead WHERE id = :polo)");
const QString SqlVincular =
    QStringLiteral("INSERT INTO secretaria.curso_polo (curso_id, polo_id) VALUES (:curso, :polo)");
const QString SqlUsado =
    QStringLiteral("SELECT count(*) FROM secretaria.cursa_curso_polo WHERE curso_polo_id = :id");
const QString SqlExcluir = QStringLiteral("DELETE FROM secretaria.curso_polo WHERE id = :id");
const QString SqlRetirar =
    QStringLiteral("UPDATE secretaria.curso_polo SET data_retirada = CURRENT_DATE WHERE id = :id");

// Creates a parented push button and sets its object name, the same naming the constructor gives
// every other widget.
QPushButton *botao(const char *nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}
} // namespace

// Opened from the descriptor, the dialog gets course 0, so abrir stops at once and both action
// buttons stay disabled.
const TDescritorTela TfrmPoloCurso::Descritor({.modo = ModoAbertura::Modal,
                                               .fabrica = [](TSessao &s, QWidget *pai) -> QWidget * {
                                                   return new TfrmPoloCurso(s, 0, pai);
                                               }});

TfrmPoloCurso::TfrmPoloCurso(TSessao &sessao, int curso, QWidget *parent, Uso uso)
    : QDialog(parent), sessao(sessao), FCurso(curso), FUso(uso)
{
    setObjectName(QStringLiteral("frmPoloCurso"));
    setWindowTitle(QStringLiteral("Polos do curso"));
    resize(480, 400);
    lbCurso = new QLabel(this);
    lbCurso->setObjectName(QStringLiteral("lbCurso"));
    cbPolo = new QComboBox(this);
    cbPolo->setObjectName(QStringLiteral("cbPolo"));
    btAdicionar = botao("btAdicionar", QStringLiteral("Adicionar"), this);
    btRemover = botao("btRemover", QStringLiteral("Remover"), this);
    btFechar = botao("btFechar", QStringLiteral("&Fechar"), this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    Lista = new TLista(sessao.Conexao, grid, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->definirSql(SqlLinks);
    Lista->definirColunas({{QStringLiteral("polo"), QStringLiteral("Polo"), 300}});
    TPartesCursos::disporDialogo(this, lbCurso, {cbPolo, btAdicionar, btRemover}, grid, btFechar);
    connect(btAdicionar, &QPushButton::clicked, this, [this] { acao([this] { adicionar(); }); });
    connect(btRemover, &QPushButton::clicked, this, [this] { acao([this] { remover(); }); });
    acao([this] { abrir(); });
}

void TfrmPoloCurso::acao(const std::function<void()> &passo)
{
    if (FUso == Uso::Sozinho) {
        TMensagens::proteger(passo);
        return;
    }
    // Once a step has failed inside a save, later clicks and steps do nothing, so only the first
    // failure is kept.
    if (FErro)
        return;
    try {
        passo();
    } catch (...) {
        FErro = std::current_exception();
        // The reject is posted rather than called, so it also takes effect when the failure comes
        // from the abrir step in the constructor, before the dialog is running.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void TfrmPoloCurso::executarNaGravacao()
{
    // If the constructor already failed, the dialog is never shown and the stored failure is
    // thrown straight away.
    if (!FErro)
        TMensagens::executar(*this);
    if (FErro)
        std::rethrow_exception(FErro);
}

void TfrmPoloCurso::abrir()
{
    // Both buttons start disabled and are enabled only after the course is found and is EAD, so
    // every early return leaves them off.
    btAdicionar->setEnabled(false);
    btRemover->setEnabled(false);
    if (FCurso == 0) // declared screen, opened on no course
        return;
    QSqlQuery q = sessao.Conexao.executar(SqlCurso, {{QStringLiteral("curso"), FCurso}});
    const bool achou = q.next();
    if (!achou) {
        TMensagens::avisar(QStringLiteral("Aviso"), QStringLiteral("Curso não encontrado"));
        return;
    }
    setWindowTitle(q.value(0).toString());
    lbCurso->setText(q.value(0).toString());
    // A null regime or any other regime counts as not EAD: the title still shows the course, but
    // no poles are loaded.
    if (q.value(1).toString() != QStringLiteral("EAD")) {
        TMensagens::avisar(QStringLiteral("Aviso"), QStringLiteral("Este curso não é do ensino a distancia"));
        return;
    }
    btAdicionar->setEnabled(true);
    btRemover->setEnabled(true);
    preencherCaixa(cbPolo, sessao.Conexao, SqlPolos);
    Lista->abrir({{QStringLiteral("curso"), FCurso}});
}

void TfrmPoloCurso::adicionar()
{
    // An index below zero means no pole is chosen, for example when the combo is empty.
    if (cbPolo->currentIndex() < 0)
        return;
    const Parametros p{{QStringLiteral("curso"), FCurso}, {QStringLiteral("polo"), cbPolo->currentData()}};
    // A count above zero stops before the insert, so this dialog never adds a second open link for
    // the course in the same city.
    if (sessao.Conexao.valor(SqlJaVinculado, p).toInt() > 0) {
        TMensagens::avisar(QStringLiteral("Alerta"), QStringLiteral("Este polo ja esta vinculado ao curso"));
        return;
    }
    sessao.Conexao.executar(SqlVincular, p);
    // Reloads the list so the new link appears.
    Lista->atualizar();
}

void TfrmPoloCurso::remover()
{
    // Nothing happens without a selected row, or when the question is answered No, which is the
    // default button.
    if (!Lista->temRegistro()
        || !TMensagens::confirmar(QStringLiteral("Alerta"),
                                  QStringLiteral("Tem certeza que deseja desvincular este registro?"),
                                  QMessageBox::No))
        return;
    // Example: a link counted 0 times in cursa_curso_polo is deleted; a link counted 3 times gets
    // today's removal date instead and leaves the open list.
    const Parametros id{{QStringLiteral("id"), Lista->chaveAtual()}};
    // a link students used stays, ended, so their bonds keep their pole
    sessao.Conexao.executar(sessao.Conexao.valor(SqlUsado, id).toInt() == 0 ? SqlExcluir : SqlRetirar, id);
    Lista->atualizar();
}
