/*
 * Lists the rows of secretaria.sys_mensagens with the name of their target unit, and opens the
 * notice editor in a dialog for a new notice or for the current row. The base list's own editing
 * path is disconnected and replaced, and the list is refreshed after each editor closes. The
 * search box and printing are hidden, so filtering just reopens the full list.
 */
#include "UnListaMensagens.h"

#include "UnCadastroMensagens.h"
#include "core/UnMensagens.h"
#include "forms/UnBarraFerramentas.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {
// the target unit's name: "[code]name" of a course, the initials of the university or of a faculty
const QString SqlLista = QStringLiteral(
    "SELECT m.id, m.tipo_mensagem, m.sistema, m.titulo, m.texto, m.data_cadastro, m.data_inicio, m.hora_inicio, "
    "m.data_fim, m.hora_fim, "
    "CASE m.tipo WHEN 'C' THEN '[' || c.codigo || ']' || r.nome WHEN 'U' THEN un.sigla WHEN 'F' THEN f.sigla END "
    "AS unidade "
    "FROM secretaria.sys_mensagens m "
    "LEFT JOIN secretaria.unidades_kwen u ON u.id = m.unidade_id "
    "LEFT JOIN secretaria.cursos c ON c.id = u.curso_id "
    "LEFT JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "LEFT JOIN secretaria.faculdades f ON f.id = u.faculdade_id "
    "LEFT JOIN secretaria.universidades un ON un.id = u.universidade_id "
    "ORDER BY m.data_cadastro DESC NULLS LAST, m.id DESC");
} // namespace

// Opens as a tab, with its rights read from control and area MENSAGEM.
const TDescritorTela TfrmListaMensagens::Descritor({.itens = {"btImagensSistema"},
                                                    .controle = QStringLiteral("MENSAGEM"),
                                                    .area = QStringLiteral("MENSAGEM"),
                                                    .modo = ModoAbertura::Aba,
                                                    .fabrica = construirTela<TfrmListaMensagens>});

TfrmListaMensagens::TfrmListaMensagens(TSessao &sessao, QWidget *parent) : TfrmBase(sessao, parent)
{
    setObjectName(QStringLiteral("frmListaMensagens"));
    setWindowTitle(QStringLiteral("Lista de Mensagens"));
    txtProcurar->parentWidget()->hide();
    btImprimir->hide();
    Lista->definirSql(SqlLista);
    Lista->definirTabela(QStringLiteral("secretaria.sys_mensagens"));
    Lista->definirColunas({{QStringLiteral("tipo_mensagem"), QStringLiteral("Tipo mensagem")},
                           {QStringLiteral("sistema"), QStringLiteral("Sistema")},
                           {QStringLiteral("titulo"), QStringLiteral("Titulo")},
                           {QStringLiteral("texto"), QStringLiteral("Texto"), 320},
                           {QStringLiteral("data_cadastro"), QStringLiteral("Data cadastro")},
                           {QStringLiteral("data_inicio"), QStringLiteral("Data inicio")},
                           {QStringLiteral("hora_inicio"), QStringLiteral("Hora inicio")},
                           {QStringLiteral("data_fim"), QStringLiteral("Data fim")},
                           {QStringLiteral("hora_fim"), QStringLiteral("Hora fim")}});
    // a notice is edited in its own dialog, not on the detail page
    disconnect(grid, &QTableView::doubleClicked, this, nullptr);
    // Removes whatever this form had connected to these two signals, then connects the editor in
    // their place, so both go through editarAtual.
    disconnect(mnEditar, &QAction::triggered, this, nullptr);
    // Wrapped in TMensagens::proteger because the editor loads its record from the database.
    const auto editar = [this] { TMensagens::proteger([this] { editarAtual(); }); };
    connect(grid, &QTableView::doubleClicked, this, editar);
    connect(mnEditar, &QAction::triggered, this, editar);
    AdicionarPermissoes(Descritor.controle, Descritor.area);
}

// With no search box there is nothing to filter on, so filtering reopens the whole query.
void TfrmListaMensagens::filtrar() { Lista->abrir(); }

void TfrmListaMensagens::btNovoClick() { abrirEditor(QVariant()); }

// The Edit action's enabled state is honoured here too, so a double click cannot edit when that
// entry is disabled, nor on an empty list.
void TfrmListaMensagens::editarAtual()
{
    if (mnEditar->isEnabled() && Lista->temRegistro())
        abrirEditor(Lista->chaveAtual());
}

void TfrmListaMensagens::abrirEditor(const QVariant &id)
{
    // The editor lives in this stack frame and is destroyed when the method returns; the list is
    // then refreshed whether or not the notice was saved.
    TfrmCadastroMensagens editor(sessao, id, this);
    TMensagens::executar(editor);
    Lista->atualizar();
}
