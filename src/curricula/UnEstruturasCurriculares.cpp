/*
 * Lists the curriculum structures of every course, filtered by course name or code, with locked
 * rows tinted, and drives their life cycle. A new structure comes from TfrmNovaEstrutura and goes
 * straight into TfrmEstruturaCurso. Concluding sets estado to 1 and reopening sets it back to 0,
 * and deleting removes the structure and everything hanging on it in one transaction.
 * aplicarEstado works out which buttons are enabled from the current row, the screen rights and
 * FPodeReabrir. It runs on each row change and after each action that rereads the list.
 */
#include "UnEstruturasCurriculares.h"

#include "UnAlunosNaEstrutura.h"
#include "UnEstruturaCurso.h"
#include "UnNovaEstrutura.h"
#include "core/UnRelatorioClass.h"
#include "forms/UnDestaqueLinhas.h"
#include "forms/UnGradeBusca.h"
#include "students/UnConsultaAcademicos.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {
// The current course record gives the name, and the faculty join is LEFT, so courses without a
// faculty still appear. :txt is matched against both the name and the code. Each course's
// structures are listed newest year and number first. The locked status text must match Bloqueada
// exactly for the tint.
const QString SqlLista = QStringLiteral(
    "SELECT DISTINCT e.id AS e_id, e.ano || '-' || e.numero AS estrutura, "
    "'[' || c.codigo || '] - ' || r.nome AS nome, "
    "CASE WHEN e.estado = 0 THEN ' Aberta para edição' ELSE 'Bloqueada para edição' END AS status, "
    "c.id AS unidade, c.codigo, e.id, e.estado, e.ano, e.numero, e.curso_id, f.sigla, r.nome AS nm "
    "FROM secretaria.cursos c "
    "JOIN secretaria.registros_curso r ON r.id = c.registro_atual "
    "JOIN secretaria.estruturas_curriculares e ON e.curso_id = c.id "
    "LEFT JOIN secretaria.faculdades f ON f.id = c.faculdade_id "
    "WHERE r.nome LIKE :txt OR c.codigo LIKE :txt "
    "ORDER BY nm, e.ano DESC, e.numero DESC, e.id");
// Counts the students linked to the structure; excluir refuses to delete while this is above zero.
const QString SqlAlunos = QStringLiteral("SELECT COUNT(id) FROM secretaria.cursa_curso cc "
                                         "WHERE estrutura_curricular_id = :id");
// What hangs on the structure's entries goes with them; equivalences left without a side go too.
const QStringList SqlExcluir = {
    QStringLiteral("DELETE FROM secretaria.equivalencias_de de USING secretaria.estruturas_grades eg "
                   "WHERE de.estrutura_grade_id = eg.id AND eg.estrutura_curricular_id = :id"),
    QStringLiteral("DELETE FROM secretaria.equivalencias_para pr USING secretaria.estruturas_grades eg "
                   "WHERE pr.estrutura_grade_id = eg.id AND eg.estrutura_curricular_id = :id"),
    QStringLiteral("DELETE FROM secretaria.equivalencias eq "
                   "WHERE NOT EXISTS (SELECT 1 FROM secretaria.equivalencias_de d WHERE d.equivalencia_id = eq.id) "
                   "AND NOT EXISTS (SELECT 1 FROM secretaria.equivalencias_para p WHERE p.equivalencia_id = eq.id)"),
    QStringLiteral("DELETE FROM secretaria.requisitos rq USING secretaria.estruturas_grades eg "
                   "WHERE rq.grade_id = eg.id AND eg.estrutura_curricular_id = :id"),
    QStringLiteral("DELETE FROM secretaria.estruturas_grades WHERE estrutura_curricular_id = :id"),
    QStringLiteral("DELETE FROM secretaria.estruturas_curriculares WHERE id = :id"),
};
// estado 1 means locked; 0 means open for editing.
const QString SqlEstado = QStringLiteral("UPDATE secretaria.estruturas_curriculares SET estado = :estado "
                                         "WHERE id = :id");
// "Newest" means the highest id for the course, not the highest year or number.
const QString SqlMaisNova = QStringLiteral(
    "SELECT id FROM secretaria.estruturas_curriculares WHERE curso_id = :curso ORDER BY id DESC LIMIT 1");

// The delegate compares the status column with this text, so any change must be made in SqlLista
// too.
const QString Bloqueada = QStringLiteral("Bloqueada para edição");
// A locked structure's row, as the office has always seen it.
const QColor CorBloqueada(0xE7, 0xE1, 0xB8);

} // namespace

const TDescritorTela TfrmEstruturasCurriculares::Descritor({.itens = {"btEstruturas"},
                                                            .controle = QStringLiteral("ESTRUTURA"),
                                                            .area = QStringLiteral("ESTRUTURA"),
                                                            .modo = ModoAbertura::Aba,
                                                            .fabrica = construirTela<TfrmEstruturasCurriculares>});

TfrmEstruturasCurriculares::TfrmEstruturasCurriculares(TSessao &sessao, QWidget *parent)
    : TfrmListaComEditor(sessao, parent)
{
    setObjectName(QStringLiteral("frmEstruturasCurriculares"));
    setWindowTitle(QStringLiteral("Estruturas curriculares"));
    Lista->definirSql(SqlLista);
    Lista->definirColunas({{QStringLiteral("e_id"), QStringLiteral("#")},
                           {QStringLiteral("estrutura"), QStringLiteral("Estrutura")},
                           {QStringLiteral("nome"), QStringLiteral("Curso"), 320},
                           {QStringLiteral("status"), QStringLiteral("Situação")}});
    // The delegate receives the status column, the text to look for, and a callback that paints
    // the matching rows' background.
    grid->setItemDelegate(new TDestaqueLinhas(
        QStringLiteral("status"), Bloqueada, [](QStyleOptionViewItem &opcao) { opcao.backgroundBrush = CorBloqueada; },
        grid));
    TGradeBusca::pintarLinhasImpares(grid);
    btNovo->setText(QStringLiteral("&Nova estrutura"));
    btAbrirAlterar = adicionarBotao(QStringLiteral("btAbrirAlterar"), QStringLiteral("&Abrir para alterar"),
                                    TIcone::Editar, QStringLiteral("Libera a estrutura bloqueada para edição"),
                                    [this] { abrirParaAlterar(); });
    btConcluirBloquear = adicionarBotao(QStringLiteral("btConcluirBloquear"), QStringLiteral("Concluir e Bloquear"),
                                        TIcone::Cancelar, QStringLiteral("Bloqueia a estrutura e a libera para oferta"),
                                        [this] { concluirBloquear(); });
    btAcademicos = adicionarBotao(QStringLiteral("btAcademicos"), QStringLiteral("Acadêmicos na estrutura"),
                                  TIcone::Procurar, QStringLiteral("Os acadêmicos com vínculo na estrutura"),
                                  [this] { verAcademicos(); });
    btImprimirEstrutura = adicionarBotao(QStringLiteral("btImprimirEstrutura"), QStringLiteral("&Imprimir a estrutura"),
                                         TIcone::Imprimir, QStringLiteral("Imprime a estrutura selecionada"),
                                         [this] { imprimir(); });
    for (QToolButton *b : {btAbrirAlterar, btConcluirBloquear})
        b->setProperty("direito", QStringLiteral("editar"));
    AdicionarPermissoes(Descritor.controle, Descritor.area);
    TMensagens::proteger([this] {
        // Reopening needs all four rights on ESTRUTURA_ENCERRAR; if any one is missing,
        // FPodeReabrir stays false.
        TPermissoes encerrar(this->sessao, this->sessao.Fusuario, QStringLiteral("ESTRUTURA_ENCERRAR"),
                             QStringLiteral("Gerência"), TSessao::NomeSistema);
        FPodeReabrir = encerrar.consultar && encerrar.novo && encerrar.editar && encerrar.remover;
        filtrar();
    });
    // Moving to another row recomputes the buttons, since both the lock and the presence of a row
    // decide them.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmEstruturasCurriculares::aplicarEstado);
    aplicarEstado();
}

void TfrmEstruturasCurriculares::filtrar()
{
    // The search text is upper-cased and turned into a pattern before it is bound to :txt.
    Lista->abrir({{QStringLiteral("txt"), TConsultaAcademicos::padraoBusca(txtProcurar->text().toUpper())}});
    aplicarEstado();
}

// Returns the list's current key as an int.
int TfrmEstruturasCurriculares::estruturaAtual() const { return Lista->chaveAtual().toInt(); }

// Only estado 1 counts as locked; any other value is treated as open.
bool TfrmEstruturasCurriculares::bloqueada() const { return Lista->valorAtual(QStringLiteral("estado")).toInt() == 1; }

// Each button gets pairs of a condition and the reason to show when that condition fails. For
// example, with a locked row selected but without the closing rights, "Abrir para alterar" stays
// disabled with the permission reason.
void TfrmEstruturasCurriculares::aplicarEstado()
{
    const bool linha = Lista->temRegistro();
    habilitarComMotivo(
        btAbrirAlterar,
        {{FPodeReabrir, TMotivo::semPermissao(QStringLiteral("reabrir"), QStringLiteral("ESTRUTURA_ENCERRAR"))},
         {linha, TMotivo::ComRegistro},
         {bloqueada(), QStringLiteral("A estrutura já está aberta para edição")}});
    habilitarComMotivo(btConcluirBloquear,
                       {{permissoes.editar, TMotivo::semPermissao(QStringLiteral("alterar"), Descritor.controle)},
                        {linha, TMotivo::ComRegistro},
                        {!bloqueada(), QStringLiteral("A estrutura já está bloqueada para edição")}});
    for (QToolButton *b : {btAcademicos, btImprimirEstrutura})
        habilitarComMotivo(b, {{linha, TMotivo::ComRegistro}});
}

// The editor can change the structure's state, so the list is refreshed and the buttons recomputed
// after it closes.
void TfrmEstruturasCurriculares::abrirEditor(int estrutura)
{
    TfrmEstruturaCurso editor(sessao, estrutura, this);
    TMensagens::executar(editor);
    Lista->atualizar();
    aplicarEstado();
}

// Only an accepted dialog goes on. The list is refreshed before the editor opens so the new
// structure is already listed on return.
void TfrmEstruturasCurriculares::btNovoClick()
{
    TfrmNovaEstrutura nova(sessao, this);
    if (TMensagens::executar(nova) != QDialog::Accepted)
        return;
    Lista->atualizar();
    abrirEditor(nova.estrutura());
}

void TfrmEstruturasCurriculares::alterar() { abrirEditor(estruturaAtual()); }

void TfrmEstruturasCurriculares::concluirBloquear()
{
    // The right and the lock are checked again here, and the user must confirm before the
    // structure is locked.
    if (!permissoes.editar || bloqueada()
        || !TMensagens::confirmar(QStringLiteral("Confirmação"),
                                  QStringLiteral("Tem certeza que deseja bloquear a alteração nesta estrutura e "
                                                 "liberar para oferta?")))
        return;
    sessao.Conexao.executar(SqlEstado, {{QStringLiteral("estado"), 1}, {QStringLiteral("id"), estruturaAtual()}});
    Lista->atualizar();
    aplicarEstado();
}

void TfrmEstruturasCurriculares::abrirParaAlterar()
{
    // Reopening needs the closing rights and a locked structure.
    if (!FPodeReabrir || !bloqueada())
        return;
    const int estrutura = estruturaAtual();
    // If a course has structures 10 and 14, reopening 10 asks nothing, while reopening 14 asks
    // first, because 14 is the newest.
    const int maisNova = sessao.Conexao
                             .valor(SqlMaisNova,
                                    {{QStringLiteral("curso"), Lista->valorAtual(QStringLiteral("curso_id"))}})
                             .toInt();
    // while the course's newest structure is open, no class can be offered on it
    const bool abrir = estrutura != maisNova
        || TMensagens::perguntar(QStringLiteral("Atenção"),
                                 QStringLiteral("Ao liberar esta estrutura para edição não sera possivel fazer nova "
                                                "oferta até que esta estrutura esteja bloqueada. Deseja continuar?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No, TMensagens::Icone::Aviso)
            == QMessageBox::Yes;
    // When the user declines, estado is not changed, but the editor below still opens with the
    // structure locked.
    if (abrir)
        sessao.Conexao.executar(SqlEstado, {{QStringLiteral("estado"), 0}, {QStringLiteral("id"), estrutura}});
    abrirEditor(estrutura);
}

void TfrmEstruturasCurriculares::verAcademicos()
{
    // Shows the students linked to the current structure, modally.
    TFrmAlunosNaEstrutura alunos(sessao, estruturaAtual(), this);
    TMensagens::executar(alunos);
}

void TfrmEstruturasCurriculares::imprimir()
{
    // The report gets the structure id and an empty usuario, joined into one parameter string.
    TRelatorioClass(sessao).ShowRelatorio(QStringLiteral("EstruturaCurricular"),
                                          QStringLiteral("EstruturaCurricular de "),
                                          TRelatorioClass::parametro(QStringLiteral("id"), estruturaAtual())
                                              + TRelatorioClass::parametro(QStringLiteral("usuario"), QString()));
}

// The checks run in order: lock, then linked students, then confirmation. Only a structure that
// passes all three is deleted.
void TfrmEstruturasCurriculares::excluir()
{
    const int estrutura = estruturaAtual();
    if (bloqueada()) {
        TMensagens::avisar(QStringLiteral("Informação..."),
                           QStringLiteral("Esta estrutura está bloqueada para edição: abra-a para alterar antes de "
                                          "removê-la."));
        return;
    }
    const int alunos = sessao.Conexao.valor(SqlAlunos, {{QStringLiteral("id"), estrutura}}).toInt();
    if (alunos > 0) {
        TMensagens::informar(QStringLiteral("Informação..."),
                             QStringLiteral("Não é possível remover a estrutura curricular pois há %1 acadêmico(s) "
                                            "com vínculo na estrutura!\nÉ necessário mover os acadêmicos para uma "
                                            "outra estrutura para poder remover!")
                                 .arg(alunos));
        return;
    }
    if (!TMensagens::confirmar(QStringLiteral("Confirmação..."),
                               QStringLiteral("Deseja realmente excluir a estrutura curricular %1/%2 do curso [%3] - "
                                              "%4?")
                                   .arg(Lista->valorAtual(QStringLiteral("ano")).toString(),
                                        Lista->valorAtual(QStringLiteral("numero")).toString(),
                                        Lista->valorAtual(QStringLiteral("codigo")).toString(),
                                        Lista->valorAtual(QStringLiteral("nome")).toString())))
        return;
    {
        // confirmar is reached only after every statement has run. The scope ends the transaction
        // object before the list is refreshed.
        TTransacao transacao(sessao.Conexao);
        // Child rows go before their parents, and the orphan-equivalence delete has no :id, so it
        // gets no parameters; nomesParametros makes that choice.
        for (const QString &sql : SqlExcluir)
            sessao.Conexao.executar(sql,
                                    TConexao::nomesParametros(sql).isEmpty()
                                        ? Parametros{}
                                        : Parametros{{QStringLiteral("id"), estrutura}});
        transacao.confirmar();
    }
    // After a deletion the list is refreshed and the buttons recomputed for whatever row is now
    // current.
    Lista->atualizar();
    aplicarEstado();
}
