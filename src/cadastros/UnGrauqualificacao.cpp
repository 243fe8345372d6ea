/*
 * Tab that lists every degree with its qualifications, opens the degree and qualification dialogs,
 * and links a qualification to a running course. The constructor reshapes the base toolbar. Novo
 * and Alterar become drop-down menus, delete and save are hidden, and the grid's context menu
 * becomes a course list. Each menu action runs inside TMensagens::proteger. The dialogs go through
 * abrirDialogo, which reloads the list and refreshes the detail labels. A link is inserted into
 * secretaria.cursos_formacao only after a count shows it is not there yet.
 */
#include "UnGrauqualificacao.h"

#include "UnGrauFormacao.h"
#include "UnQualificacao.h"
#include "core/UnListasReferencia.h"
#include "core/UnMensagens.h"
#include "forms/UnBarraFerramentas.h"
#include "forms/UnConstrutorForm.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {
// The LEFT JOIN keeps degrees that have no qualification. On such rows id, qualificacao and tipo
// are null, which is why alterarQualificacao and atribuirCurso test id for null. tipo 'C' shows as
// COMUM, 'E' as ESPECIFICA, and any other code as null.
const QString SqlLista = QStringLiteral(
    "SELECT q.id, g.id AS grau_id, g.nome AS grau, q.nome AS qualificacao,"
    " CASE q.tipo WHEN 'C' THEN 'COMUM' WHEN 'E' THEN 'ESPECIFICA' END AS tipo"
    " FROM secretaria.grau_formacao g LEFT JOIN secretaria.qualificacoes q ON q.grau_id = g.id"
    " ORDER BY g.nome, q.nome");
// This counts the existing links of course :c and qualification :q. Any non-zero count stops
// atribuirCurso before SqlAtribuir runs.
const QString SqlJaAtribuida = QStringLiteral(
    "SELECT COUNT(id) FROM secretaria.cursos_formacao WHERE curso_id = :c AND qualificacao_id = :q");
const QString SqlAtribuir = QStringLiteral(
    "INSERT INTO secretaria.cursos_formacao(curso_id,qualificacao_id) VALUES (:c,:q)");

// Adds an item with the given text to the menu and gives it an object name. The menu is the parent
// of the returned action.
QAction *acao(QMenu *menu, const char *nome, const QString &texto)
{
    auto *a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

} // namespace

// Opened as a tab from btGrauCurso. Both dialogs use the same GRAU controle and area.
const TDescritorTela TFrmGrauqualificacao::Descritor({.itens = {"btGrauCurso"},
                                                      .controle = QStringLiteral("GRAU"),
                                                      .area = QStringLiteral("GRAU"),
                                                      .modo = ModoAbertura::Aba,
                                                      .fabrica = construirTela<TFrmGrauqualificacao>});

TFrmGrauqualificacao::TFrmGrauqualificacao(TSessao &sessao, QWidget *parent) : TfrmBase(sessao, parent)
{
    setObjectName(QStringLiteral("FrmGrauqualificacao"));
    setWindowTitle(QStringLiteral("Graus e qualificações"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("grau"), QStringLiteral("Grau")},
                           {QStringLiteral("qualificacao"), QStringLiteral("Qualificação")},
                           {QStringLiteral("tipo"), QStringLiteral("TIPO")}});
    // the whole list fits on the screen: no search
    findChild<QWidget *>(QStringLiteral("barraBusca"))->hide();
    // nothing here removes degrees or qualifications
    for (QWidget *w : {static_cast<QWidget *>(btExcluir), static_cast<QWidget *>(btExcluir2)})
        w->hide();
    mnExluir->setVisible(false);
    // The page has only labels, so the detail bar's Salvar group is hidden. Changes are saved
    // inside the two dialogs.
    barraDetalhe->mostrarGrupo(QStringLiteral("Salvar"), false);

    // "Novo" and "Alterar" each open one of the two dialogs
    disconnect(btNovo, &QToolButton::clicked, this, nullptr);
    mnNovos = new QMenu(btNovo);
    mnNovos->setObjectName(QStringLiteral("mnNovos"));
    mnNovoGrau = acao(mnNovos, "mnNovoGrau", QStringLiteral("Novo grau"));
    mnNovaQualificacao = acao(mnNovos, "mnNovaQualificacao", QStringLiteral("Nova qualificação"));
    btNovo->setMenu(mnNovos);
    btNovo->setPopupMode(QToolButton::InstantPopup);
    disconnect(btEditar, &QToolButton::clicked, this, nullptr);
    mnAlterar = new QMenu(btEditar);
    mnAlterar->setObjectName(QStringLiteral("mnAlterar"));
    mnAlterarGrau = acao(mnAlterar, "mnAlterarGrau", QStringLiteral("Alterar os dados de grau"));
    mnAlterarQualificacao = acao(mnAlterar, "mnAlterarQualificacao",
                                 QStringLiteral("Alterar os dados de qualificação"));
    btEditar->setMenu(mnAlterar);
    btEditar->setPopupMode(QToolButton::InstantPopup);

    // the detail page only shows: its texts keep their colour while the page is not editing
    detalhe->setProperty("papel", QStringLiteral("detalhe"));
    auto *form = new QFormLayout(detalhe);
    form->setContentsMargins(16, 16, 16, 16);
    lbGrau = TConstrutorForm::valor(form, "lbGrau", QStringLiteral("Grau:"));
    lbQualificacao = TConstrutorForm::valor(form, "lbQualificacao", QStringLiteral("Qualificação:"));
    lbTipo = TConstrutorForm::valor(form, "lbTipo", QStringLiteral("Tipo na disciplina:"));

    // the grid's menu lists the courses a qualification can be given to
    mnCursos = new QMenu(grid);
    mnCursos->setObjectName(QStringLiteral("mnCursos"));
    // The base handler is removed before the new one is connected, so a right click shows only the
    // course list.
    disconnect(grid, &QWidget::customContextMenuRequested, this, nullptr);
    connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The menu pops up only when proteger returns true for the load, so a failure while
        // filling the courses shows no menu.
        if (TMensagens::proteger([this] { carregarCursos(); }))
            mnCursos->popup(grid->viewport()->mapToGlobal(p));
    });
    // Any course picked in the menu arrives here as its QAction. Its data holds the course id.
    connect(mnCursos, &QMenu::triggered, this,
            [this](QAction *curso) { TMensagens::proteger([this, curso] { atribuirCurso(curso); }); });

    // Turns a member-function pointer into a slot that calls it through TMensagens::proteger. The
    // four menu actions share this one error path.
    const auto protegido = [this](void (TFrmGrauqualificacao::*a)()) {
        return [this, a] { TMensagens::proteger([this, a] { (this->*a)(); }); };
    };
    connect(mnNovoGrau, &QAction::triggered, this, protegido(&TFrmGrauqualificacao::novoGrau));
    connect(mnNovaQualificacao, &QAction::triggered, this, protegido(&TFrmGrauqualificacao::novaQualificacao));
    connect(mnAlterarGrau, &QAction::triggered, this, protegido(&TFrmGrauqualificacao::alterarGrau));
    connect(mnAlterarQualificacao, &QAction::triggered, this, protegido(&TFrmGrauqualificacao::alterarQualificacao));

    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

// SqlLista has no parameters, so filtering just reopens the whole list.
void TFrmGrauqualificacao::filtrar() { Lista->abrir(); }

// The base Novo click is redirected to showing the menu of the two "new" dialogs.
void TFrmGrauqualificacao::btNovoClick() { btNovo->showMenu(); }

// Copies the current row into the detail labels. On a degree with no qualification, id is null, so
// the qualification item of Alterar is disabled.
void TFrmGrauqualificacao::PageViewShow()
{
    lbGrau->setText(Lista->valorAtual(QStringLiteral("grau")).toString());
    lbQualificacao->setText(Lista->valorAtual(QStringLiteral("qualificacao")).toString());
    lbTipo->setText(Lista->valorAtual(QStringLiteral("tipo")).toString());
    mnAlterarQualificacao->setEnabled(!Lista->valorAtual(QStringLiteral("id")).isNull());
}

// The list is reloaded whatever the dialog returned, since it may have saved. The labels are
// redrawn only when the detail page is showing and a row is current.
void TFrmGrauqualificacao::abrirDialogo(TfrmBaseEdit &dialogo)
{
    TMensagens::executar(dialogo);
    Lista->atualizar();
    if (PageControle->currentWidget() == PageView && Lista->temRegistro())
        PageViewShow();
}

void TFrmGrauqualificacao::novoGrau()
{
    // 0 opens an empty degree. The dialog is a local, so it is destroyed when this method returns,
    // after abrirDialogo is done with it.
    TfrmGrauFormacao dialogo(sessao, 0, this);
    abrirDialogo(dialogo);
}

void TFrmGrauqualificacao::novaQualificacao()
{
    TFrmqualificacao dialogo(sessao, 0, this);
    abrirDialogo(dialogo);
}

void TFrmGrauqualificacao::alterarGrau()
{
    // With no current row there is no grau_id to open.
    if (!Lista->temRegistro())
        return;
    TfrmGrauFormacao dialogo(sessao, Lista->valorAtual(QStringLiteral("grau_id")), this);
    abrirDialogo(dialogo);
}

void TFrmGrauqualificacao::alterarQualificacao()
{
    const QVariant id = Lista->valorAtual(QStringLiteral("id"));
    // On a degree-only row the LEFT JOIN left id null, so nothing opens.
    if (id.isNull() || !id.isValid())
        return;
    TFrmqualificacao dialogo(sessao, id, this);
    abrirDialogo(dialogo);
}

void TFrmGrauqualificacao::carregarCursos()
{
    // The menu is rebuilt on each right click, so it follows courses that start or stop running.
    // The shared query is run with faculdade bound to 0.
    mnCursos->clear();
    QSqlQuery q = sessao.Conexao.executar(TListasReferencia::SqlCursosEmFuncionamento,
                                          {{QStringLiteral("faculdade"), 0}});
    while (q.next()) {
        QAction *a = mnCursos->addAction(q.value(1).toString());
        // Column 0's value names the action, e.g. mnCurso12, and is stored in data().
        // atribuirCurso later binds that stored value as :c.
        a->setObjectName(QStringLiteral("mnCurso%1").arg(q.value(0).toInt()));
        a->setData(q.value(0));
        // giving a qualification to a course changes it: only with the "editar" right
        a->setEnabled(editarP);
    }
}

void TFrmGrauqualificacao::atribuirCurso(QAction *curso)
{
    // These checks repeat the menu's state: without the editar right or a current row, nothing is
    // assigned.
    if (!editarP || !Lista->temRegistro())
        return;
    const QVariant qualificacao = Lista->valorAtual(QStringLiteral("id"));
    if (qualificacao.isNull() || !qualificacao.isValid()) {
        TMensagens::avisar(QStringLiteral("Aviso"),
                           QStringLiteral("Escolha uma linha com qualificação para atribuir ao curso!"));
        return;
    }
    // The chosen course's text is appended to the question, and a refusal ends the assignment.
    if (!TMensagens::confirmar(QStringLiteral("TORVELO-Secretaria"),
                               QStringLiteral("Tem certeza que deseja atribuir este registro ao curso:") + curso->text()
                                   + u'?'))
        return;
    const Parametros p{{QStringLiteral("c"), curso->data()}, {QStringLiteral("q"), qualificacao}};
    // the table allows a qualification once per course: say so instead of the server's key error
    if (sessao.Conexao.valor(SqlJaAtribuida, p).toInt() != 0) {
        TMensagens::avisar(QStringLiteral("Aviso"),
                           QStringLiteral("Esta qualificação já está atribuída a este curso!"));
        return;
    }
    // This runs only after the count came back 0. The same p binds both queries, so the checked
    // pair is the inserted pair.
    sessao.Conexao.executar(SqlAtribuir, p);
}
